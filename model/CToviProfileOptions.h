#pragma once

#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

class CToviOptions;

// The settings of a profile that "Profile Options" edits, as the dialog shows
// them: read from the options store with their shown ranges applied, and
// written back all together in their stored forms.
class TOVIMODEL_EXPORT CToviProfileOptions
{
    Q_DECLARE_TR_FUNCTIONS(CToviProfileOptions)

public:
    // A unit choice text ("kg|[lb]|") as a list: its units in stored order
    // and the index of the bracketed one, -1 when none is.
    struct UnitList
    {
        QStringList m_Units;
        int m_nSelected = -1;

        bool operator==(const UnitList&) const = default;
    };

    static constexpr int ExStatsMin = 7;
    static constexpr int ExStatsMax = 365;
    static constexpr int PreviewMin = 1;
    static constexpr int PreviewMax = 35;

    // Missing or unreadable settings give the lower bounds, Sunday, the time
    // link shown, empty unit lists and no startup page.
    void Read(const CToviOptions& options);
    // Writes every setting; a store that cannot be loaded drops the writes.
    void Write(const CToviOptions& options) const;

    int m_nStartupPage = -1; // index into StartupPages(), -1: none
    int m_nExStatsDays = ExStatsMin;
    int m_nPreviewRange = PreviewMin;
    int m_nWeekday = 0; // 0 Sunday ... 6 Saturday
    bool m_bShowTime = true;
    UnitList m_Weight;
    UnitList m_Distance;
    UnitList m_Length;

    // "Home", "Calendar", "Workout Builder", "Statistic Reports": the
    // "login"/"homepage" value is the index plus 1.
    static QStringList StartupPages();
    // The full weekday names of locale, Sunday first.
    static QStringList WeekdayNames(const QLocale& locale = QLocale());

    // Every piece up to a "|" is a unit; the first piece that loses exactly
    // two characters when its brackets are removed is the selected one. Text
    // after the last "|" is ignored.
    static UnitList ParseUnitList(const QString& text);
    // Every unit followed by "|", the selected one between "[" and "]".
    static QString FormatUnitList(const UnitList& list);

    // Selects unit in the list of the "conversion" setting name (weight,
    // distance, length). The file is written only when unit is listed and
    // another one is selected, so choosing the selected unit changes no byte.
    // true when the unit is selected afterwards.
    static bool SelectUnit(const CToviOptions& options, const QString& name, const QString& unit);
    // Whether the selected units of two settings differ.
    bool UnitsDiffer(const CToviProfileOptions& other) const;

    // Reads the text of an integer field. Empty when it is an integer from
    // min to max (stored in value); otherwise the message to show, and value
    // is left alone.
    static QString CheckInteger(const QString& text, int min, int max, int& value);
};

// Tells every open view of the process that the units of the logged-in
// profile changed, so reports, pages and sheets show their numbers in the new
// units at once instead of at the next login.
class TOVIMODEL_EXPORT CToviUnitsNotifier : public QObject
{
    Q_OBJECT

public:
    static CToviUnitsNotifier& Instance();
    // Emits unitsChanged().
    void Announce() { emit unitsChanged(); }

signals:
    void unitsChanged();

private:
    CToviUnitsNotifier() = default;
};
