/*
 * Builds the XML text that report and chart views display from a profile's statistics database.
 * The constructor reads the profile's units and first weekday once. Each public call then connects
 * to the profile database and queries StatsItem rows. It turns stored base values into the user's
 * units through CToviStatsStorage and assembles the XML by hand, passing text through esc.
 * Generate resolves a definition's range and writes one of three things: a single-day part, a
 * listing per item, or, for charts, a header with date ticks plus the axis, moving average and
 * trend of each item from chartPart. The two Latest calls list the newest value of each body item
 * or of each exercise item. On failure they return an empty string, with the reason in
 * GetLastError.
 */
#include "CToviReportGenerator.h"

#include "CToviDatabase.h"
#include "CToviFileException.h"
#include "CToviOptions.h"
#include "CToviPathBuilder.h"
#include "CToviStatsCatalog.h"
#include "toviUtils.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace
{
// The rows of one statistic item, newest first.
const char* const kItemRows = "SELECT StatsItemDate, StatsItemValue FROM StatsItem "
                              "WHERE StatsItemName = ? AND StatsItemGroup = ? AND StatsItemStorage = ? "
                              "AND StatsItemDate >= ? AND StatsItemDate <= ? "
                              "ORDER BY StatsItemDate DESC, StatsItemID DESC";

// One usable row of an item.
struct RowTag
{
    QDate day;
    double value = 0; // in the user's units
    QString text;     // as shown
    QString date;     // the day in the user's short date format
};

// Text for an attribute or element; most texts (numbers, dates) have
// nothing to escape and are passed on as they are.
QString esc(const QString& text)
{
    // Text is returned as it is unless it holds one of the five XML special characters; only then
    // is it passed to toviXMLGetValidString.
    for (const QChar c : text)
        if (c == QLatin1Char('&') || c == QLatin1Char('<') || c == QLatin1Char('>') ||
            c == QLatin1Char('"') || c == QLatin1Char('\''))
            return toviXMLGetValidString(text);
    return text;
}

// A stored date, "YYYY-MM-DD"; invalid for anything else. Read by hand: a
// report reads every row's date.
QDate storedDate(const QVariant& value)
{
    // Only string values are read; a date stored as any other type is skipped by the callers.
    if (value.typeId() != QMetaType::QString)
        return QDate();
    const QString text = value.toString();
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return QDate();
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i)
        {
            const int digit = text[i].unicode() - '0';
            if (digit < 0 || digit > 9)
                return QDate();
            parts[p] = parts[p] * 10 + digit;
        }
    // QDate rejects impossible days, so text such as "2023-02-30" passes the digit checks and
    // still gives an invalid date.
    return QDate(parts[0], parts[1], parts[2]);
}

QString longDate(const QDate& day)
{
    return QLocale::system().toString(day, QLocale::LongFormat);
}

// A number as XPath reads it: a dot, no exponent, no trailing zeros.
QString plainNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Fixed six decimals with trailing zeros trimmed: 2.5 gives "2.500000" and then "2.5"; 3 gives
    // "3." and then "3"; -0.0000001 ends as "-0", which becomes "0".
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// The unit label: the unit shown, without brackets.
QString unitLabel(const CToviStatsStorage& storage, const toviStatsUnitsTag& units)
{
    // A unit such as "(kg)" becomes "kg".
    return storage.GetUnit(units).remove(QLatin1Char('(')).remove(QLatin1Char(')'));
}

// A step of 1, 2 or 5 times a power of ten near span; for times, whole
// seconds, minutes or hours that a clock reads easily.
double niceStep(double span, bool time)
{
    if (time)
    {
        // The first step that covers span is used, so a span of 700 s gives 900 s. Spans beyond
        // ten hours round up to whole multiples of 36000.
        static const double steps[] = {1,   2,   5,   10,   15,   30,   60,    120,
                                       300, 600, 900, 1800, 3600, 7200, 18000, 36000};
        for (const double step : steps)
            if (step >= span)
                return step;
        return std::ceil(span / 36000) * 36000;
    }

    // span is always positive here, because chartPart pads a flat range. A span of 37 gives power
    // 10 and fraction 3.7, so the step is 5 * 10 = 50.
    const double power = std::pow(10.0, std::floor(std::log10(span)));
    const double fraction = span / power;
    return (fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10) * power;
}

// What a chart draws of one item besides its points: the bounds and ticks
// of the value axis, the 7-day moving average of each point (the mean of
// the values of the seven days up to its day) and the least-squares line
// through the points (value per day from the first day of the range).
QString chartPart(const QList<RowTag>& rows, const QDate& first, const CToviStatsStorage& storage,
                  const QString& unit, QString& data)
{
    // No rows gives an empty result; Generate then closes the part tag itself.
    if (rows.isEmpty())
        return QString();
    // Oldest first, for the windows of the moving average.
    QList<const RowTag*> ordered;
    // The query returns the rows newest first, so walking them backwards puts them oldest first.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        ordered.append(&*it);
    double min = ordered.first()->value;
    double max = min;
    double sumX = 0;
    double sumY = 0;
    for (const RowTag* row : ordered)
    {
        min = std::min(min, row->value);
        max = std::max(max, row->value);
        // x is the day offset from the first day of the range, so the intercept is the value on
        // that day.
        sumX += double(first.daysTo(row->day));
        sumY += row->value;
    }
    const double n = double(ordered.size());
    double sxx = 0;
    double sxy = 0;
    for (const RowTag* row : ordered)
    {
        // Centred sums. sxx is zero when all points share one day, or when there is only one
        // point, and then no trend is written.
        const double dx = double(first.daysTo(row->day)) - sumX / n;
        sxx += dx * dx;
        sxy += dx * (row->value - sumY / n);
    }

    // Keyed by the address of the row inside rows, so the final loop over rows finds each average
    // by &row.
    QHash<const RowTag*, double> averages;
    double windowSum = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < ordered.size(); ++i)
    {
        windowSum += ordered[i]->value;
        // Drops rows seven or more days older than the current one, which keeps that day and the
        // six before it. For rows on days 1, 3 and 8, day 1 is dropped at day 8. Rows of the same
        // day are all averaged.
        while (ordered[start]->day.daysTo(ordered[i]->day) >= 7)
            windowSum -= ordered[start++]->value;
        averages.insert(ordered[i], windowSum / double(i - start + 1));
    }

    // Value axis: from a multiple of the step below the least value to one
    // above the greatest, about four steps.
    double low = min;
    double high = max;
    // A flat series is padded by 10% of its value, at least 1. All values 80 give 72..88, then a
    // step of niceStep(4) = 5, so the axis runs from 70 to 90.
    if (high - low < 1e-9)
    {
        const double pad = std::max(std::fabs(max) * 0.1, 1.0);
        low -= pad;
        high += pad;
    }
    const double step = niceStep((high - low) / 4, storage.IsTime());
    // The epsilon keeps a bound that already lies on a multiple of the step from moving a whole
    // step because of rounding.
    low = std::floor(low / step + 1e-9) * step;
    high = std::ceil(high / step - 1e-9) * step;
    // Decimals follow the step: 5 or 50 gives 0 decimals, 0.2 gives 1.
    const int decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    QString ticks;
    // The half-step margin keeps the high bound as a tick despite accumulated rounding; 70 to 90
    // in steps of 5 gives five ticks.
    for (double value = low; value <= high + step / 2; value += step)
    {
        QString text =
            storage.IsTime() ? CToviStatsStorage::FormatTime(value) : QString::number(value, 'f', decimals);
        if (storage.GetKind() == CToviStatsStorage::Percentage)
            text += QLatin1Char('%');
        ticks += QStringLiteral("<tick value=\"%1\" text=\"%2\"/>").arg(plainNumber(value), esc(text));
    }

    QString attributes =
        QStringLiteral(" unit=\"%1\" count=\"%2\" min=\"%3\" max=\"%4\" low=\"%5\" high=\"%6\"")
            .arg(esc(unit))
            .arg(ordered.size())
            .arg(plainNumber(min), plainNumber(max), plainNumber(low), plainNumber(high));
    if (sxx > 0)
    {
        const double slope = sxy / sxx;
        // The value at offset 0, the first day of the range.
        const double intercept = sumY / n - slope * sumX / n;
        const double week = slope * 7;
        // The change per week as the values are shown, signed unless it
        // rounds to nothing.
        const int decimals = std::max(1, std::min(storage.GetDecimals(), 3));
        // Under half a second per week for times, or rounding to zero at the chosen decimals,
        // counts as no change and gets no sign. With 1 decimal, 0.04 kg shows as "0.0 kg" and
        // -1.26 kg as "-1.3 kg".
        const bool none = storage.IsTime() ? std::fabs(week) < 0.5
                                           : qRound64(std::fabs(week) * std::pow(10.0, decimals)) == 0;
        QString change = none ? QString() : week < 0 ? QStringLiteral("-") : QStringLiteral("+");
        if (storage.IsTime())
            change += CToviStatsStorage::FormatTime(std::fabs(week));
        else
        {
            change += QString::number(none ? 0.0 : std::fabs(week), 'f', decimals);
            if (storage.GetKind() == CToviStatsStorage::Percentage)
                change += QLatin1Char('%');
            else if (!unit.isEmpty())
                change += QLatin1Char(' ') + unit;
        }
        attributes += QStringLiteral(" slope=\"%1\" intercept=\"%2\" week=\"%3\" weektext=\"%4\"")
                          .arg(plainNumber(slope), plainNumber(intercept), plainNumber(week), esc(change));
    }

    // Data follows the rows' own order, newest first, each with its day offset and moving average.
    for (const RowTag& row : rows)
        data +=
            QStringLiteral("<data date=\"%1\" iso=\"%2\" value=\"%3\" offset=\"%4\" average=\"%5\">%6</data>")
                .arg(esc(row.date), row.day.toString(Qt::ISODate), plainNumber(row.value))
                .arg(first.daysTo(row.day))
                .arg(plainNumber(averages.value(&row)), esc(row.text));
    // Gives the rest of the part's start tag and its ticks. The data goes out through the data
    // argument, so the caller writes it after them.
    return attributes + QStringLiteral(">") + ticks;
}
} // namespace

CToviReportGenerator::CToviReportGenerator(const QString& login) : m_csLogin(login)
{
    // Without a login, or with the path builder not ready, the defaults stay.
    if (login.isEmpty() || !CToviPathBuilder::IsValid())
        return;
    try
    {
        const CToviOptions options =
            CToviOptions::ForFile(CToviPathBuilder::GetProfileOptionsDataPath(login));
        m_Units = toviStatsUnitsTag::Read(options);
        options.GetNumber(QStringLiteral("calendar"), QStringLiteral("weekday"), m_nWeekday);
    }
    catch (const CToviFileException&)
    {
        // Without options: values as stored, weeks from Sunday.
    }
}

const QString& CToviReportGenerator::GetLastError() const
{
    return m_csLastError;
}

bool CToviReportGenerator::connectSignals(CToviDatabase& db)
{
    // Clears the last error, then opens the profile's database into db.
    m_csLastError.clear();
    if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
    {
        m_csLastError = tr("Nobody is logged in.");
        return false;
    }
    if (db.Connect(CToviPathBuilder::GetProfileDbPath(m_csLogin)) == toviSuccess)
        return true;
    m_csLastError = tr("The statistics could not be read.\n\n") + db.GetLastErrorDescription();
    return false;
}

QString CToviReportGenerator::dateText(const QDate& day)
{
    // Short dates are cached per Julian day for as long as the generator lives, so a long report
    // formats each day only once.
    auto it = m_DateTexts.constFind(day.toJulianDay());
    if (it == m_DateTexts.cend())
        it = m_DateTexts.insert(day.toJulianDay(), QLocale::system().toString(day, QLocale::ShortFormat));
    return *it;
}

QString CToviReportGenerator::Generate(const toviReportDefinitionTag& definition, const QDate& today)
{
    QDate first;
    QDate last;
    if (!CToviReportDefinitions::ResolveRange(definition.from, definition.to, today, m_nWeekday, first, last))
    {
        m_csLastError = tr("The report \"%1\" has no valid range: its From date must be a date "
                           "on or before its To date.")
                            .arg(definition.name);
        return QString();
    }
    CToviDatabase db;
    if (!connectSignals(db))
        return QString();

    // A chart whose range is a single day is written as a report.
    const bool oneDay = first == last;
    const bool chart = definition.IsChart() && !oneDay;
    QString xml = toviXMLGetEncodingString(true) + QStringLiteral("<item name=\"") + esc(definition.name) +
                  (chart ? QStringLiteral("\" type=\"chart\">") : QStringLiteral("\">"));
    const QString range = oneDay ? longDate(first) : longDate(first) + QStringLiteral(" - ") + longDate(last);
    if (!chart)
        xml += QStringLiteral("<header name=\"") + esc(range) + QStringLiteral("\"/>");
    else
    {
        // The date axis: five dates spread over the range.
        const qint64 days = first.daysTo(last);
        xml += QStringLiteral("<header name=\"%1\" first=\"%2\" last=\"%3\" days=\"%4\">")
                   .arg(esc(range), first.toString(Qt::ISODate), last.toString(Qt::ISODate))
                   .arg(days);
        qint64 previous = -1;
        for (int i = 0; i <= 4; ++i)
        {
            const qint64 offset = qRound64(double(days) * i / 4);
            if (offset == previous)
                continue;
            previous = offset;
            xml += QStringLiteral("<tick offset=\"%1\" date=\"%2\"/>")
                       .arg(offset)
                       .arg(esc(dateText(first.addDays(offset))));
        }
        xml += QStringLiteral("</header>");
    }
    // For a single day, all items go into one "All Statistics Data" part. It is opened only when
    // there are items, matching the close below.
    if (oneDay && !definition.items.isEmpty())
        xml += QStringLiteral("<part name=\"All Statistics Data\" group=\"General\">");
    const QVariant from(first);
    const QVariant to(last);
    for (const toviStatsItemTag& item : definition.items)
    {
        const CToviStatsStorage storage(item.storage);
        const QString unit = unitLabel(storage, m_Units);
        const auto rows =
            db.GetRecordset(QLatin1String(kItemRows), {item.name, item.group, item.storage, from, to});
        if (!rows)
        {
            m_csLastError = tr("The statistics could not be read.\n\n") + db.GetLastErrorDescription();
            return QString();
        }
        QList<RowTag> list;
        list.reserve(rows->GetCount());
        for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
        {
            const QDate day = storedDate(rows->GetValue(0));
            const QVariant value = rows->GetValue(1);
            bool number = false;
            const double base = value.toDouble(&number);
            // Rows with an unreadable date, or a value that is null, not a number or not finite,
            // are left out.
            if (!day.isValid() || value.isNull() || !number || !std::isfinite(base))
                continue;
            // The value in the user's units feeds the chart maths; the formatted text is what the
            // report shows.
            list.append({day, storage.Value(base, m_Units), storage.Format(base, m_Units), dateText(day)});
        }
        if (oneDay)
        {
            // Every row of that day becomes a data element named by its item, with the unit after
            // the value.
            for (const RowTag& row : list)
                xml += QStringLiteral("<data date=\"") + esc(item.name) + QStringLiteral("\">") +
                       esc(row.text + QLatin1Char(' ') + unit) + QStringLiteral("</data>");
            continue;
        }
        // The unit is shown in brackets after the item name when there is one.
        xml += QStringLiteral("<part name=\"") +
               esc(unit.isEmpty() ? item.name : item.name + QStringLiteral(" (") + unit + QLatin1Char(')')) +
               QStringLiteral("\" group=\"") + esc(item.group) + QLatin1Char('"');
        if (chart)
        {
            QString data;
            const QString attributes = chartPart(list, first, storage, unit, data);
            xml += (attributes.isEmpty() ? QStringLiteral(">") : attributes) + data;
        }
        else
        {
            xml += QLatin1Char('>');
            for (const RowTag& row : list)
                xml += QStringLiteral("<data date=\"") + esc(row.date) + QStringLiteral("\">") +
                       esc(row.text) + QStringLiteral("</data>");
        }
        xml += QStringLiteral("</part>");
    }
    if (oneDay && !definition.items.isEmpty())
        xml += QStringLiteral("</part>");
    return xml + QStringLiteral("</item>");
}

QString CToviReportGenerator::latestData(const QString& name, const QDate& day, const QString& storageText,
                                         double base)
{
    const CToviStatsStorage storage(storageText);
    // The formatted value goes into CDATA rather than through esc.
    return QStringLiteral("<data name=\"%1\" date=\"%2\" unit=\"%3\"><![CDATA[%4]]></data>")
        .arg(esc(name), esc(dateText(day)), esc(unitLabel(storage, m_Units)), storage.Format(base, m_Units));
}

QString CToviReportGenerator::LatestBodyStatistics(const QDate& today)
{
    CToviDatabase db;
    if (!connectSignals(db))
        return QString();
    QList<toviStatsItemTag> items;
    CToviStatsCatalog catalog(m_csLogin);
    if (!catalog.GetBodyItems(items))
    {
        m_csLastError = catalog.GetLastError();
        return QString();
    }
    // A fixed earliest day, so the newest entry of each body item is found however old it is.
    const QDate first(1999, 12, 31);
    QString xml = toviXMLGetEncodingString(true) +
                  QStringLiteral("<item name=\"%1\"><header name=\"%2\"/><part name=\"%3\">")
                      .arg(esc(tr("Profile Statistics")),
                           esc(tr("Latest entries from %1 to %2").arg(longDate(first), longDate(today))),
                           esc(tr("My Latest Body Statistics")));
    const QString sql = QLatin1String(kItemRows) + QStringLiteral(" LIMIT 1");
    for (const toviStatsItemTag& item : items)
    {
        const auto rows =
            db.GetRecordset(sql, {item.name, item.group, item.storage, QVariant(first), QVariant(today)});
        if (!rows)
        {
            m_csLastError = tr("The statistics could not be read.\n\n") + db.GetLastErrorDescription();
            return QString();
        }
        bool number = false;
        // The value and the date are read before the end check, but they are used only when a row
        // is there. Items without rows are left out.
        const double base = rows->GetValue(1).toDouble(&number);
        const QDate day = storedDate(rows->GetValue(0));
        if (!rows->IsEOF() && number && std::isfinite(base) && day.isValid())
            xml += latestData(item.name, day, item.storage, base);
    }
    return xml + QStringLiteral("</part></item>");
}

QString CToviReportGenerator::LatestExerciseStatistics(int days, const QDate& today)
{
    CToviDatabase db;
    if (!connectSignals(db))
        return QString();
    // A negative day count is taken as 0, which covers only today.
    const QDate first = today.addDays(-std::max(days, 0));
    QString xml = toviXMLGetEncodingString(true) +
                  QStringLiteral("<item name=\"%1\"><header name=\"%2\"/><part name=\"%3\">")
                      .arg(esc(tr("Profile Statistics")),
                           esc(tr("Latest entries from %1 to %2").arg(longDate(first), longDate(today))),
                           esc(tr("My Latest Exercise Statistics")));
    // Only category 1 (exercise) rows. They are sorted so that each group's names come together,
    // with the newest row of each name first.
    const auto rows = db.GetRecordset(
        QStringLiteral(
            "SELECT StatsItemGroup, StatsItemName, StatsItemDate, StatsItemValue, StatsItemStorage "
            "FROM StatsItem WHERE StatsItemCategory = 1 AND StatsItemDate >= ? AND StatsItemDate <= ? "
            "ORDER BY StatsItemGroup, StatsItemName, StatsItemDate DESC, StatsItemID DESC"),
        {QVariant(first), QVariant(today)});
    if (!rows)
    {
        m_csLastError = tr("The statistics could not be read.\n\n") + db.GetLastErrorDescription();
        return QString();
    }
    bool open = false;
    QString group;
    QString name;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
    {
        bool number = false;
        const double base = rows->GetValue(3).toDouble(&number);
        const QDate day = storedDate(rows->GetValue(2));
        // Unusable rows are skipped before the name check, so the newest usable row of a name is
        // the one written.
        if (!number || !std::isfinite(base) || !day.isValid() || rows->IsNull(3))
            continue;
        const QString rowGroup = rows->GetValue(0).toString();
        const QString rowName = rows->GetValue(1).toString();
        // A new group closes the previous set and clears name, so the first row of every group is
        // written.
        if (!open || rowGroup != group)
        {
            xml += (open ? QStringLiteral("</set>") : QString()) + QStringLiteral("<set name=\"") +
                   esc(rowGroup) + QStringLiteral("\">");
            open = true;
            group = rowGroup;
            name.clear();
        }
        else if (rowName == name)
            continue; // an older row of a name written already
        name = rowName;
        xml += latestData(rowName, day, rows->GetValue(4).toString(), base);
    }
    if (open)
        xml += QStringLiteral("</set>");
    return xml + QStringLiteral("</part></item>");
}
