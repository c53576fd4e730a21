#pragma once

#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class CToviLibrarySet;

// A household measure of a food: "1 cup" that weighs 244 g, in the unit
// the food's amounts are in.
struct TOVIMODEL_EXPORT toviServingPortionTag
{
    double count = 0;  // the measure's own count ("0.5" cup)
    QString measure;   // "cup", "fl oz", "pat (1\" sq, 1/3\" high)"
    double amount = 0; // what it weighs, in the food's unit
    QString unit;      // that unit ("g")

    // "1 cup (244 g)".
    QString Label() const;
};

// The household measures a library food offers besides its amount, and
// what a number of them amounts to. A food lists them in its "Portions"
// meta as "1 cup (244 g); 1 fl oz (30.5 g)": each measure with what it
// weighs in the food's unit ("$SERVING_UNI"). What is served is stored as
// an amount in that unit, as it always was; a measure only fills it in.
class TOVIMODEL_EXPORT CToviServingPortions
{
    Q_DECLARE_TR_FUNCTIONS(CToviServingPortions)

public:
    // The measures of text in the food's unit; those given in another unit
    // and those that do not read are left out.
    static QList<toviServingPortionTag> Parse(const QString& text, const QString& unit);
    // The measures of a library food's set.
    static QList<toviServingPortionTag> OfSet(const CToviLibrarySet& set);

    // count times portion in the food's unit, when that is a serving of at
    // most maximum; else false with why saying what is wrong (a count of 0,
    // a measure that weighs nothing, more than maximum).
    static bool Amount(const toviServingPortionTag& portion, double count, double maximum, double& amount,
                       QString& why);

    // "244", "30.5": a figure of a label, without trailing zeros.
    static QString Figure(double value);
};
