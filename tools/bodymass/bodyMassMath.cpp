/*
 * Pure arithmetic behind the body-mass tool: body-mass index and its adult category, pound and
 * inch conversions, and a body-fat percentage from girths. Every text it returns is an
 * untranslated English source string, marked with the "toviBodyMass" context so the dialog can
 * translate it under that same context. Failure never throws. The BMI is 0, the category is empty,
 * and the body-fat estimate is -1 with the reason in `error`.
 */
#include "bodyMassMath.h"

#include <cmath>

// Marks the texts the tool translates where it shows them; the arithmetic
// itself needs no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

double toviBmi(double weightKg, double heightCm)
{
    // Guards the division below. A zero or negative input gives 0, the value toviBmiCategory and
    // the dialog treat as "no result".
    if (weightKg <= 0 || heightCm <= 0)
        return 0;
    const double metres = heightCm / 100.0;
    // Example: 70 kg and 175 cm give 70 / (1.75 * 1.75) = 22.86.
    return weightKg / (metres * metres);
}

std::string toviBmiCategory(double bmi)
{
    if (bmi <= 0)
        return {};
    // Each bound is strict, so exactly 25 falls in "Pre-obesity" and 22.86 in "Normal weight".
    if (bmi < 18.5)
        return QT_TRANSLATE_NOOP("toviBodyMass", "Underweight");
    if (bmi < 25)
        return QT_TRANSLATE_NOOP("toviBodyMass", "Normal weight");
    if (bmi < 30)
        return QT_TRANSLATE_NOOP("toviBodyMass", "Pre-obesity");
    if (bmi < 35)
        return QT_TRANSLATE_NOOP("toviBodyMass", "Obesity class I");
    if (bmi < 40)
        return QT_TRANSLATE_NOOP("toviBodyMass", "Obesity class II");
    return QT_TRANSLATE_NOOP("toviBodyMass", "Obesity class III");
}

double toviPoundsToKg(double pounds)
{
    // Kilograms per pound, exact by definition.
    return pounds * 0.45359237;
}

double toviInchesToCm(double inches)
{
    return inches * 2.54;
}

double toviNavyBodyFat(bool male, double heightCm, double neckCm, double waistCm, double hipCm,
                       std::string& error)
{
    // Cleared first, so an empty error after the call means success.
    error.clear();
    if (heightCm <= 0 || neckCm <= 0 || waistCm <= 0 || (!male && hipCm <= 0))
    {
        error = QT_TRANSLATE_NOOP("toviBodyMass", "Height and girths must be greater than zero.");
        return -1;
    }
    // For a man the logarithm below needs waist minus neck above zero.
    if (waistCm <= neckCm)
    {
        error = QT_TRANSLATE_NOOP("toviBodyMass", "The waist must be larger than the neck.");
        return -1;
    }
    // Example, man of 175 cm with neck 38 and waist 86: log10(48) = 1.681 and log10(175) = 2.243,
    // so the denominator is 1.0583 and 495 / 1.0583 - 450 gives 17.7 %.
    const double fat =
        male ? 495.0 / (1.0324 - 0.19077 * std::log10(waistCm - neckCm) + 0.15456 * std::log10(heightCm)) -
                   450.0
             : 495.0 / (1.29579 - 0.35004 * std::log10(waistCm + hipCm - neckCm) +
                        0.22100 * std::log10(heightCm)) -
                   450.0;
    // Written as a negated range test so that a NaN result is rejected as well.
    if (!(fat >= 0 && fat <= 75))
    {
        error =
            QT_TRANSLATE_NOOP("toviBodyMass", "These measurements give no sensible estimate; check them.");
        return -1;
    }
    return fat;
}
