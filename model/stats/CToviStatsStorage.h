#pragma once

#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QString>

class CToviOptions;

// The units the user chose for the kinds that are converted: the unit
// selected in the options' "conversion" section under "length", "weight"
// and "distance" ("cm"/"inch", "kg"/"lb", "km"/"mile"); empty when none is
// selected, and then values are shown as stored. Read once per sheet,
// report or import, never once per value.
struct TOVIMODEL_EXPORT toviStatsUnitsTag
{
    QString length;
    QString weight;
    QString distance;

    static toviStatsUnitsTag Read(const CToviOptions& options);
};

// A storage kind: how a statistic value is entered, shown, converted and
// stored. Values are stored in base units (kg, cm, km; seconds for times).
//
//   code  storage                       shown as
//   1     "length"                      %.1f, in the user's length unit
//   2     "weight"                      %.1f, in the user's weight unit
//   3     "distance"                    %.2f, in the user's distance unit
//   4     "percentage"                  %.0f%%
//   5     "simple"                      %.0f
//   6     "time"                        HH:MM:SS of the seconds (hours go on past 24)
//   7     "$PRECISION0".."$PRECISION3"  0 to 3 decimals, with an optional unit
//         ("$PRECISION0 (bpm)")
//   0     anything else                 %f (unknown); its text is kept as it is
//
// Numbers are shown and read with a dot, whatever the locale, as the
// statistics files and pages hold them.
class TOVIMODEL_EXPORT CToviStatsStorage
{
    Q_DECLARE_TR_FUNCTIONS(CToviStatsStorage)

public:
    enum Kind
    {
        Unknown = 0,
        Length = 1,
        Weight = 2,
        Distance = 3,
        Percentage = 4,
        Simple = 5,
        Time = 6,
        Precision = 7,
    };

    explicit CToviStatsStorage(const QString& storage = QString());

    // The stored text, unchanged (what is saved back).
    const QString& GetStorage() const { return m_csStorage; }
    Kind GetKind() const { return m_Kind; }
    // The kind's code (the table above).
    int GetCode() const { return int(m_Kind); }
    // Decimals shown: 1, 1, 2, 0, 0, 0 and n for "$PRECISIONn"; 6 unknown.
    int GetDecimals() const { return m_nDecimals; }
    bool IsConverted() const { return m_Kind == Length || m_Kind == Weight || m_Kind == Distance; }
    bool IsTime() const { return m_Kind == Time; }

    // The unit shown behind the value: the user's unit of a converted kind
    // (empty when none is chosen) or the unit written in a "$PRECISIONn
    // (unit)" storage; empty otherwise (a percentage carries its "%").
    QString GetUnit(const toviStatsUnitsTag& units) const;
    // The storage as a person reads it, the unit a value is entered in:
    // the user's unit of a converted kind (its base unit, "cm", "kg" or
    // "km", when none is chosen), "%", "hh:mm:ss", the unit of a
    // "$PRECISIONn (unit)"; empty for a plain number. An unknown storage
    // is shown as it is stored.
    QString GetReadableUnit(const toviStatsUnitsTag& units) const;

    // A stored value in the unit shown, and back.
    double ToShown(double base, const toviStatsUnitsTag& units) const;
    double ToBase(double shown, const toviStatsUnitsTag& units) const;

    // The stored value as shown, without the unit: "80.0", "18%", "01:30:00".
    QString Format(double base, const toviStatsUnitsTag& units) const;
    // The shown value as a number, without rounding (what a chart plots).
    double Value(double base, const toviStatsUnitsTag& units) const { return ToShown(base, units); }
    // A typed value back to its stored value: a number (a trailing unit
    // or "%" is allowed) or, for times, "H:MM:SS", "MM:SS" or seconds.
    // false for anything else, base untouched.
    bool Parse(const QString& text, const toviStatsUnitsTag& units, double& base) const;

    // Why a value in base units cannot be stored, or empty when it can:
    // "bad number" when it or its shown figure is not finite, a negative
    // weight, length, distance or time, a percentage outside 0-100. Every
    // value that reaches the database passes here, so all that is stored
    // can be shown.
    QString Refuse(double base, const toviStatsUnitsTag& units) const;
    // The reason for a value that is no finite number ("bad number").
    static QString BadNumberText();

    // Seconds as "HH:MM:SS" (rounded to whole seconds; hours beyond 24 stay
    // as they are), and back; false for text that is no time.
    static QString FormatTime(double seconds);
    static bool ParseTime(const QString& text, double& seconds);

private:
    QString userUnit(const toviStatsUnitsTag& units) const;

    QString m_csStorage;
    Kind m_Kind = Unknown;
    int m_nDecimals = 6;
    QString m_csUnit; // of "$PRECISIONn (unit)"
};
