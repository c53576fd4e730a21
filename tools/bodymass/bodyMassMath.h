#pragma once

// Body-mass index with the World Health Organization's categories for
// adults, and the U.S. Navy estimate of body fat from girths.

#include <string>

// kg / m²; 0 when weight or height is not positive.
double toviBmi(double weightKg, double heightCm);
// "Underweight" below 18.5, "Normal weight" below 25, "Pre-obesity" below 30,
// "Obesity class I" below 35, "Obesity class II" below 40, then "Obesity
// class III"; empty for a BMI that is not positive.
std::string toviBmiCategory(double bmi);

double toviPoundsToKg(double pounds);
double toviInchesToCm(double inches);

// Percent body fat (U.S. Navy, lengths in cm). Men: waist and neck; women
// also the hips. Returns -1 and sets error for a girth or height that is not
// positive, a waist not above the neck, or a result outside 0..75 %.
double toviNavyBodyFat(bool male, double heightCm, double neckCm, double waistCm, double hipCm,
                       std::string& error);
