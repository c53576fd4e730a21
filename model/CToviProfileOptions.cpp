/*
 * Maps the settings of the profile dialog to and from option entries. Read presets each field to
 * its default, lets GetNumber or GetYesNo overwrite it when found, then forces the result into
 * range; Write stores each field back, turning zero-based indices into one-based stored values.
 * Unit lists pass through ParseUnitList and FormatUnitList, which share the "unit|" format of
 * CToviOptions::SplitUnitList with the selected unit bracketed. CToviUnitsNotifier is one
 * process-wide object whose signal announces unit changes.
 */
#include "CToviProfileOptions.h"

#include "CToviOptions.h"

#include <QDate>
#include <algorithm>

namespace
{
const QString kLogin = QStringLiteral("login");
const QString kHomepage = QStringLiteral("homepage");
const QString kExStatsDays = QStringLiteral("exstatsdays");
const QString kReminder = QStringLiteral("reminder");
const QString kPreviewRange = QStringLiteral("previewrange");
const QString kCalendar = QStringLiteral("calendar");
const QString kWeekday = QStringLiteral("weekday");
const QString kShowTime = QStringLiteral("showtime");
const QString kConversion = QStringLiteral("conversion");
const QString kWeight = QStringLiteral("weight");
const QString kDistance = QStringLiteral("distance");
const QString kLength = QStringLiteral("length");

CToviProfileOptions::UnitList readUnits(const CToviOptions& options, const QString& name)
{
    QString text;
    // A missing setting gives an empty list with nothing selected.
    if (!options.GetText(kConversion, name, text))
        return {};
    return CToviProfileOptions::ParseUnitList(text);
}
} // namespace

void CToviProfileOptions::Read(const CToviOptions& options)
{
    // The preset is needed because GetNumber leaves the value alone when nothing is found; the
    // clamp then fixes stored values out of range, so a stored 50 becomes 35 and 0 becomes 1.
    m_nPreviewRange = PreviewMin;
    options.GetNumber(kReminder, kPreviewRange, m_nPreviewRange);
    m_nPreviewRange = std::clamp(m_nPreviewRange, PreviewMin, PreviewMax);
    m_nExStatsDays = ExStatsMin;
    options.GetNumber(kHomepage, kExStatsDays, m_nExStatsDays);
    m_nExStatsDays = std::clamp(m_nExStatsDays, ExStatsMin, ExStatsMax);

    int weekday = 1;
    options.GetNumber(kCalendar, kWeekday, weekday);
    // Stored 1..7 map to 0..6; anything else, such as 0 or 8, falls back to Sunday.
    m_nWeekday = weekday >= 1 && weekday <= 7 ? weekday - 1 : 0;

    m_bShowTime = true;
    options.GetYesNo(kCalendar, kShowTime, m_bShowTime);

    m_Weight = readUnits(options, kWeight);
    m_Distance = readUnits(options, kDistance);
    m_Length = readUnits(options, kLength);

    int homepage = 0;
    options.GetNumber(kLogin, kHomepage, homepage);
    // Stored 1..4 give indices 0..3; any other value gives -1, which Write stores back as 0.
    m_nStartupPage = homepage >= 1 && homepage <= int(StartupPages().size()) ? homepage - 1 : -1;
}

void CToviProfileOptions::Write(const CToviOptions& options) const
{
    options.SetNumber(kReminder, kPreviewRange, m_nPreviewRange);
    options.SetNumber(kHomepage, kExStatsDays, m_nExStatsDays);
    // Indices are stored one-based, the inverse of the mapping in Read.
    options.SetNumber(kCalendar, kWeekday, m_nWeekday + 1);
    options.SetNumber(kLogin, kHomepage, m_nStartupPage + 1);
    options.SetText(kConversion, kWeight, FormatUnitList(m_Weight));
    options.SetText(kConversion, kLength, FormatUnitList(m_Length));
    options.SetText(kConversion, kDistance, FormatUnitList(m_Distance));
    options.SetYesNo(kCalendar, kShowTime, m_bShowTime);
}

bool CToviProfileOptions::SelectUnit(const CToviOptions& options, const QString& name, const QString& unit)
{
    UnitList list = readUnits(options, name);
    // indexOf matches exactly and case-sensitively, so "LB" does not find "lb".
    const int index = int(list.m_Units.indexOf(unit));
    if (index < 0)
        return false;
    if (index == list.m_nSelected)
        return true;
    list.m_nSelected = index;
    options.SetText(kConversion, name, FormatUnitList(list));
    // Reading the file back confirms the write took effect; a write that SetText dropped, for
    // example on an unloadable file, yields false.
    return readUnits(options, name).m_nSelected == index;
}

bool CToviProfileOptions::UnitsDiffer(const CToviProfileOptions& other) const
{
    const auto selected = [](const UnitList& list)
    { return list.m_nSelected >= 0 ? list.m_Units.value(list.m_nSelected) : QString(); };
    return selected(m_Weight) != selected(other.m_Weight) ||
           selected(m_Distance) != selected(other.m_Distance) ||
           selected(m_Length) != selected(other.m_Length);
}

CToviUnitsNotifier& CToviUnitsNotifier::Instance()
{
    // The function-local static is created on the first call and shared by every later caller.
    static CToviUnitsNotifier notifier;
    return notifier;
}

QStringList CToviProfileOptions::StartupPages()
{
    return {tr("Home"), tr("Calendar"), tr("Workout Builder"), tr("Statistic Reports")};
}

QStringList CToviProfileOptions::WeekdayNames(const QLocale& locale)
{
    // 11 June 2006 was a Sunday.
    QStringList names;
    // Days 11 to 17 run Sunday to Saturday, matching the order of m_nWeekday; "dddd" asks the
    // locale for the full name.
    for (int day = 11; day <= 17; ++day)
        names << locale.toString(QDate(2006, 6, day), QStringLiteral("dddd"));
    return names;
}

CToviProfileOptions::UnitList CToviProfileOptions::ParseUnitList(const QString& text)
{
    UnitList list;
    list.m_nSelected = CToviOptions::SplitUnitList(text, &list.m_Units);
    return list;
}

QString CToviProfileOptions::FormatUnitList(const UnitList& list)
{
    QString text;
    for (int i = 0; i < list.m_Units.size(); ++i)
    {
        // Example: units kg and lb with selected 1 give "kg|[lb]|"; a selected index of -1 or past
        // the end brackets nothing.
        if (i == list.m_nSelected)
            text += QLatin1Char('[') + list.m_Units[i] + QLatin1Char(']');
        else
            text += list.m_Units[i];
        text += QLatin1Char('|');
    }
    return text;
}

QString CToviProfileOptions::CheckInteger(const QString& text, int min, int max, int& value)
{
    bool ok = false;
    // toInt fails on text like "12abc" and on values beyond int, so those get the integer message
    // rather than the range message.
    const int number = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return tr("Please enter an integer.");
    // Example: "400" with bounds 7 and 365 returns the range message and keeps value as it was.
    if (number < min || number > max)
        return tr("Please enter an integer between %1 and %2.").arg(min).arg(max);
    value = number;
    return QString();
}
