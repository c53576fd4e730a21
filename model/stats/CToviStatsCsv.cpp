/*
 * Imports body and exercise statistics from CSV into the profile's StatsItem table, and exports
 * them back in the long form it reads. Read or ReadData runs parse, which checks the bytes and
 * splits records, then plan, which fills m_Rows with one row per value. Each row is either to be
 * added or carries a `skipped` reason. plan finds the date column, chooses the long form (name and
 * value columns) or the wide form (one column per statistic), converts each value to its base,
 * refuses values the day already holds, and keeps one row per statistic and day. Store writes the
 * rows still unskipped in one transaction under the profile lock, re-checking what is stored, then
 * marks the days in the calendar. The catalog and the library are read at most once per object.
 */
#include "CToviStatsCsv.h"
#include "toviPrivateFiles.h"

#include "CToviCalendarData.h"
#include "CToviDatabase.h"
#include "CToviLibrary.h"
#include "CToviProfileLock.h"
#include "CToviRecordset.h"
#include "toviCsvRecords.h"
#include "toviUtils.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Columns are scanned before names, so the leftmost matching column wins. With names {"date",
// "day"}, the header {"Day", "Date"} gives 0. The result is -1 when nothing matches.
int column(const QStringList& header, std::initializer_list<const char*> names)
{
    for (int i = 0; i < header.size(); ++i)
        for (const char* name : names)
            if (header[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return i;
    return -1;
}

// An index of -1 (a column the header lacks) or past a short record reads as an empty cell.
QString field(const QStringList& record, int index)
{
    return index >= 0 && index < record.size() ? record[index] : QString();
}

// The order of a date's "a/b/yyyy" parts.
enum class SlashOrder
{
    DayFirst,
    MonthFirst,
};

const QRegularExpression& isoDate()
{
    // Unlike the stored form this accepts one-digit months and days, as in "2026-3-5". QDate turns
    // an impossible day such as 2026-02-30 into an invalid date, which then becomes a bad date.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    return form;
}
const QRegularExpression& dotDate()
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    return form;
}
const QRegularExpression& slashDate()
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    return form;
}

// The date without a time written after it.
QString datePart(const QString& text)
{
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
    {
        static const QRegularExpression time(QStringLiteral("[ T].*$"));
        return QString(text).remove(time);
    }
    // The cut is made at the first space or 'T': "2026-10-14T07:22:12Z" gives "2026-10-14" and
    // "14.10.2026 7:22 PM" gives "14.10.2026".
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('T'))
            return text.left(i);
    return text;
}

QDate parseDate(const QString& text, SlashOrder order)
{
    const QString date = datePart(text);
    // "yyyy-MM-dd", what most files write, without a pattern.
    const QDate stored = CToviDatabase::ParseDate(date);
    if (stored.isValid())
        return stored;
    QRegularExpressionMatch match = isoDate().match(date);
    if (match.hasMatch())
        return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    match = dotDate().match(date);
    if (match.hasMatch())
        return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    match = slashDate().match(date);
    if (!match.hasMatch())
        return QDate();
    // "03/04/2026" is 3 April when the day comes first and 4 March when the month comes first. A
    // part above 12 in the month place makes the date invalid.
    const int first = match.captured(1).toInt();
    const int second = match.captured(2).toInt();
    return order == SlashOrder::DayFirst ? QDate(match.captured(3).toInt(), second, first)
                                         : QDate(match.captured(3).toInt(), first, second);
}

// The order the file's slash dates show (a part above 12 is the day), or
// the locale's.
SlashOrder slashOrder(const QStringList& dates)
{
    // A first part above 12 can only be a day, and a second part above 12 shows month-first. With
    // "25/03/2026" and "04/05/2026" only dayFirst is set, so every slash date is read day-first.
    bool dayFirst = false;
    bool monthFirst = false;
    for (const QString& date : dates)
    {
        if (!date.contains(QLatin1Char('/')))
            continue;
        const QRegularExpressionMatch match = slashDate().match(datePart(date));
        if (!match.hasMatch())
            continue;
        dayFirst = dayFirst || match.captured(1).toInt() > 12;
        monthFirst = monthFirst || match.captured(2).toInt() > 12;
    }
    if (dayFirst != monthFirst)
        return dayFirst ? SlashOrder::DayFirst : SlashOrder::MonthFirst;
    // When the file shows neither order, or shows both, the locale's short format decides:
    // "M/d/yy" puts the month first, "dd.MM.yy" the day. A format without both letters reads
    // day-first.
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(QLatin1Char('d'));
    const qsizetype month = format.indexOf(QLatin1Char('M'));
    return month >= 0 && day >= 0 && month < day ? SlashOrder::MonthFirst : SlashOrder::DayFirst;
}

// A header "Name (unit)" or "Name [unit]" split; no unit when there is none.
void splitHeader(const QString& header, QString& name, QString& unit)
{
    // The name is matched lazily and the unit is the last bracketed group, which has no brackets
    // inside. "Weight (kg)" gives "Weight" and "kg", and "Biceps (Left) (cm)" gives "Biceps
    // (Left)" and "cm". A header without a trailing group keeps its whole text as the name.
    static const QRegularExpression form(QStringLiteral("^(.*?)\\s*[\\(\\[]([^\\(\\)\\[\\]]*)[\\)\\]]$"));
    const QRegularExpressionMatch match = form.match(header);
    name = match.hasMatch() ? match.captured(1) : header;
    unit = match.hasMatch() ? match.captured(2).trimmed() : QString();
}

// The unit name toviUnitToBase knows for a unit written in a file.
QString knownUnit(CToviStatsStorage::Kind kind, const QString& unit)
{
    struct
    {
        CToviStatsStorage::Kind kind;
        const char* unit;
        QStringList spellings;
    } static const units[] = {
        {CToviStatsStorage::Weight, "kg", {"kg", "kgs", "kilogram", "kilograms"}},
        {CToviStatsStorage::Weight, "lb", {"lb", "lbs", "pound", "pounds"}},
        {CToviStatsStorage::Length, "cm", {"cm", "centimetre", "centimeter", "centimetres", "centimeters"}},
        {CToviStatsStorage::Length, "inch", {"in", "inch", "inches"}},
        {CToviStatsStorage::Distance, "km", {"km", "kilometre", "kilometer", "kilometres", "kilometers"}},
        {CToviStatsStorage::Distance, "mile", {"mi", "mile", "miles"}},
    };
    // A spelling counts only for its kind, so "lbs" on a length item gives no unit and the row is
    // refused as an unknown unit.
    for (const auto& known : units)
        if (known.kind == kind && known.spellings.contains(unit, Qt::CaseInsensitive))
            return QLatin1String(known.unit);
    return QString();
}

// A statistic of a day: the day holds one value of it.
QString dayKey(const QDate& day, const toviStatsItemTag& item)
{
    // Body items leave the group out of Key(), so a body statistic matches on day and name
    // whatever group a file wrote.
    return QString::number(day.toJulianDay()) + QLatin1Char('\n') + item.Key();
}

// The time of day written after a date ("2026-10-14 07:22:12",
// "14.10.2026 7:22 PM", "2026-10-14T07:22:12Z"); invalid when there is none.
QTime timeOf(const QString& text)
{
    // The pattern is not anchored and needs a space or 'T' before the hour, so a bare date has no
    // time. Seconds and a fraction are optional, and the fraction is dropped.
    static const QRegularExpression form(
        QStringLiteral("[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?(?:[.,]\\d+)?\\s*([AaPp][Mm])?"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return QTime();
    int hour = match.captured(1).toInt();
    const QString half = match.captured(4).toLower();
    if (!half.isEmpty())
    {
        if (hour < 1 || hour > 12)
            return QTime();
        // "7:22 PM" gives 19:22, "12:05 AM" gives 0:05 and "12:30 PM" gives 12:30. An hour outside
        // 1 to 12 with AM or PM, or a value QTime refuses such as 25:00, gives an invalid time.
        hour = hour % 12 + (half == QLatin1String("pm") ? 12 : 0);
    }
    return QTime(hour, match.captured(2).toInt(), match.captured(3).toInt());
}

// The decimals a figure is written with ("79.60" has 2, "1e3" counts as 6).
int decimalsOf(const QString& figure)
{
    // The count sets the rounding of the already-stored comparison: "79.60" has 2, "80" has 0, and
    // exponent notation is compared at six decimals.
    if (figure.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return 6;
    const qsizetype point = figure.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int decimals = 0;
    for (qsizetype i = point + 1; i < figure.size() && figure[i].isDigit(); ++i)
        ++decimals;
    return decimals;
}

// A value and the unit written beside it, as the preview shows them.
QString withUnit(const QString& value, const QString& unit)
{
    return unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
}

// Whether a cell holds a number (a time, a percentage) rather than text.
bool isNumber(QString text, bool decimalComma)
{
    // Used only for unknown columns, to tell figures from free text. A trailing '%', a decimal
    // comma when the file uses one, and anything ParseTime accepts all count as numbers;
    // infinities do not.
    text = text.trimmed();
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    if (decimalComma)
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = text.toDouble(&ok);
    double seconds = 0;
    return (ok && std::isfinite(number)) || CToviStatsStorage::ParseTime(text, seconds);
}

// A column of remarks: its text is no statistic, and is left out silently.
bool isRemarks(const QString& name)
{
    static const QStringList names = {"comments", "comment", "notes", "note"};
    return names.contains(name.trimmed(), Qt::CaseInsensitive);
}

// Marked for translation in the context "CToviStatsCsv" and translated where tr() is applied, so
// each reason reads the same on every row.
constexpr const char* kUnknownName = QT_TRANSLATE_NOOP("CToviStatsCsv", "unknown name");
constexpr const char* kBadNumber = QT_TRANSLATE_NOOP("CToviStatsCsv", "bad number");
constexpr const char* kBadDate = QT_TRANSLATE_NOOP("CToviStatsCsv", "bad date");
constexpr const char* kUnknownUnit = QT_TRANSLATE_NOOP("CToviStatsCsv", "unknown unit");
constexpr const char* kAlreadyImported = QT_TRANSLATE_NOOP("CToviStatsCsv", "already imported");
constexpr const char* kOutsideCalendar = QT_TRANSLATE_NOOP("CToviStatsCsv", "date outside the calendar");
} // namespace

// The records with the header first, as split, and the separator the split detected. A comma
// separator rules out decimal commas.
struct CToviStatsCsv::FileTag
{
    QList<QStringList> records;
    char separator = ',';
};

// A wide file's column: the statistic its values are, or what else
// becomes of them.
struct CToviStatsCsv::ColumnTag
{
    enum Use
    {
        Ignored,   // the date, a column without a name, remarks
        Statistic, // the values of item
        Unknown,   // no statistic of that name: listed once
        FatMass,   // gives Body Fat with the weight of its record
    };
    QString name; // the header without its unit
    QString unit;
    toviStatsItemTag item;
    Use use = Ignored;
    // Only counted for Unknown columns, and only their non-empty data cells, to give the count in
    // the column's skip message.
    int values = 0; // the cells that hold a value (counted for an unknown column)
};

CToviStatsCsv::CToviStatsCsv(const QString& login, const toviStatsUnitsTag& units)
    : m_csLogin(login), m_Units(units)
{
}

// Sets the error and returns false, so a failing step can `return fail(...)` in one line.
bool CToviStatsCsv::fail(const QString& message)
{
    m_csLastError = message;
    return false;
}

int CToviStatsCsv::GetAddedCount() const
{
    // Whole-column rows for unknown columns always carry a reason, so they are never counted as
    // added.
    return int(std::count_if(m_Rows.cbegin(), m_Rows.cend(),
                             [](const toviStatsCsvRowTag& row) { return row.skipped.isEmpty(); }));
}

bool CToviStatsCsv::Read(const QString& path)
{
    m_Rows.clear();
    m_csLastError.clear();
    QFile file(path);
    const QString name = QFileInfo(path).fileName();
    if (file.size() > kMaxFileSize)
        return fail(tr("\"%1\" is too large to import: a statistics file may hold at most %2 MB.")
                        .arg(name)
                        .arg(kMaxFileSize / (1024 * 1024)));
    if (!file.open(QIODevice::ReadOnly))
        return fail(tr("\"%1\" could not be read.\n\n%2").arg(name, file.errorString()));
    // As many bytes as the file holds, and one more (past the limit: a file
    // grown meanwhile is still refused); a small file does not take a buffer
    // of the limit's size.
    const QByteArray data = file.read(qMin(file.size(), kMaxFileSize) + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(tr("\"%1\" could not be read.\n\n%2").arg(name, file.errorString()));
    // ReadData checks the size again on the bytes actually read, so a file that grew past the
    // limit after the first check is refused there.
    return ReadData(data);
}

bool CToviStatsCsv::ReadData(const QByteArray& data)
{
    m_Rows.clear();
    m_csLastError.clear();
    FileTag file;
    // m_Rows is emptied first, so a failed read leaves no rows from the previous file.
    return parse(data, file) && plan(file);
}

bool CToviStatsCsv::parse(const QByteArray& data, FileTag& file)
{
    if (data.size() > kMaxFileSize)
        return fail(tr("The file is too large to import: a statistics file may hold at most %1 MB.")
                        .arg(kMaxFileSize / (1024 * 1024)));
    // A UTF-8 byte-order mark is dropped before the emptiness test, so a file holding only the
    // mark counts as empty.
    QByteArray bytes = data.startsWith("\xef\xbb\xbf") ? data.mid(3) : data;
    if (bytes.trimmed().isEmpty())
        return fail(tr("The file is empty: there are no statistics to import."));
    if (bytes.contains('\0'))
        return fail(tr("The file is not a CSV file: it holds binary data. Export the "
                       "statistics as CSV (text separated by commas) and import that file."));
    bytes = toviCsvUtf8(bytes);
    toviCsvRecordsTag split;
    // A non-empty text is the splitter's reason for failing. `tooMany` reports more records than
    // kMaxRecords.
    const QString why = toviCsvSplit(bytes, kMaxRecords, split);
    if (!why.isEmpty())
        return fail(tr("The file could not be read: %1.").arg(why));
    if (split.tooMany)
        return fail(tr("The file is too large to import: a statistics file may hold at most "
                       "%1 rows.")
                        .arg(kMaxRecords));
    // Byte-order marks alone leave no line, or only empty ones.
    if (std::all_of(split.records.cbegin(), split.records.cend(),
                    [](const QStringList& record) { return record.join(QString()).isEmpty(); }))
        return fail(tr("The file is empty: there are no statistics to import."));
    file.separator = split.separator;
    file.records = std::move(split.records);
    return true;
}

bool CToviStatsCsv::plan(const FileTag& file)
{
    // parse refuses a file whose records are all empty, so there is always a first record to read.
    const QStringList header = file.records.first();
    const int dateColumn = column(header, {"date", "day", "datetime", "date/time", "date time"});
    if (dateColumn < 0)
    {
        // Fewer than two named cells suggests the line did not split at all, so the message points
        // at the format rather than at a missing date.
        if (header.size() - header.count(QString()) < 2)
            return fail(tr("The file is not a CSV file: its first row names no columns "
                           "separated by commas, semicolons or tabs."));
        return fail(tr("The file has no date column: its first row must name the columns, "
                       "one of them \"Date\"."));
    }
    // Body names are lowered so lookups ignore case. A catalog failure leaves the flag unset, so
    // the next read tries again.
    if (!m_bCatalogRead)
    {
        CToviStatsCatalog catalog(m_csLogin);
        QList<toviStatsItemTag> body;
        if (!catalog.GetBodyItems(body))
            return fail(catalog.GetLastError());
        for (const toviStatsItemTag& item : body)
            m_BodyItems.insert(item.name.toLower(), item);
        m_bCatalogRead = true;
    }

    const int nameColumn = column(header, {"name", "item", "measurement"});
    const int valueColumn = column(header, {"value"});
    // Both a name and a value column are needed for the long form. Without them the file is read
    // wide, and unit and group columns are not looked for.
    const bool longForm = nameColumn >= 0 && valueColumn >= 0;
    const int unitColumn = longForm ? column(header, {"unit"}) : -1;
    const int groupColumn = longForm ? column(header, {"group"}) : -1;

    // What the file's numbers and dates tell.
    QStringList dates;
    m_bDecimalComma = false;
    // With semicolons or tabs, one cell such as "79,6" or "-0,5%" makes every value in the file
    // read its comma as a point. "1,234.5" does not match. With a comma separator a decimal comma
    // would already have split the cell, so no cell is checked.
    static const QRegularExpression decimalComma(QStringLiteral("^[-+]?\\d*,\\d+%?$"));
    for (qsizetype r = 1; r < file.records.size(); ++r)
    {
        const QStringList& record = file.records[r];
        dates << field(record, dateColumn);
        if (file.separator == ',')
            continue;
        for (int c = 0; c < record.size() && !m_bDecimalComma; ++c)
            if (c != dateColumn && (!longForm || c == valueColumn))
                m_bDecimalComma = decimalComma.match(record[c]).hasMatch();
    }
    // Dates from blank records are empty and have no slash, so they do not sway the order.
    const SlashOrder order = slashOrder(dates);

    // The wide form's columns; one that matches no statistic is listed
    // once, as of the header row, with the number of its values.
    QList<ColumnTag> columns;
    int weightColumn = -1;
    int fatMassColumn = -1;
    if (!longForm)
        columns = wideColumns(file, dateColumn, weightColumn, fatMassColumn);
    // Each unknown numeric column gives one row at record 1, ahead of the data rows, so the
    // preview lists it once instead of once per cell.
    for (const ColumnTag& tag : std::as_const(columns))
        if (tag.use == ColumnTag::Unknown)
        {
            toviStatsCsvRowTag row;
            row.record = 1;
            row.wholeColumn = true;
            row.name = tag.name;
            row.item.name = tag.name;
            row.skipped = tag.values == 1 ? tr("no statistic named %1; its value is left out").arg(tag.name)
                                          : tr("no statistic named %1; its %2 values are left out")
                                                .arg(tag.name, QString::number(tag.values));
            m_Rows.append(row);
        }

    // A row of the file's record, its day read or refused.
    auto newRow = [&](int record, const QString& date, const QString& name, const QString& value)
    {
        toviStatsCsvRowTag row;
        row.record = record;
        row.date = date;
        row.name = name;
        row.value = value;
        // A bad date or a day outside the calendar is marked here. Later steps test `skipped`
        // first, so such a row gets no lookup or conversion.
        row.day = parseDate(date, order);
        row.time = timeOf(date);
        if (!row.day.isValid())
            row.skipped = tr(kBadDate);
        else if (!CToviCalendarData::IsInRange(row.day))
            row.skipped = tr(kOutsideCalendar);
        return row;
    };
    // A wide column's item was looked up once; a long record's is looked up
    // from its name and group.
    auto addRow = [&](int record, const QString& date, const QString& name, const QString& group,
                      const QString& value, const QString& unit, const toviStatsItemTag* item)
    {
        // A column's item is copied even onto a skipped row, so the preview still names the
        // statistic. Conversion runs only when the date and name passed. A name that matched
        // nothing is shown as the file wrote it.
        toviStatsCsvRowTag row = newRow(record, date, name, withUnit(value, unit));
        if (row.skipped.isEmpty() && !item && !findItem(name, group, row.item))
            row.skipped = tr(kUnknownName);
        if (item)
            row.item = *item;
        if (row.skipped.isEmpty())
            row.skipped = convert(row, value, unit);
        if (row.item.name.isEmpty())
            row.item.name = name;
        m_Rows.append(row);
    };
    // Body Fat as the share of the record's weight its fat mass is, both
    // read as the weight column's statistic (any unit of weight).
    auto addBodyFat = [&](int record, const QString& date, const QStringList& cells)
    {
        // Fat mass and weight are both converted as the weight item, so they share one base unit
        // and the ratio holds whatever units the two columns use. For example, 18 kg of fat mass
        // and 80 kg of weight give 18 / 80 * 100 = 22.5.
        const ColumnTag& fat = columns[fatMassColumn];
        const ColumnTag& weight = columns[weightColumn];
        const QString fatValue = field(cells, fatMassColumn);
        const QString weightValue = field(cells, weightColumn);
        const toviStatsItemTag bodyFat = m_BodyItems.value(QStringLiteral("body fat"));
        toviStatsCsvRowTag row =
            newRow(record, date, tr("%1 from %2 and %3").arg(bodyFat.name, fat.name, weight.name),
                   withUnit(fatValue, fat.unit) + QStringLiteral(" / ") + withUnit(weightValue, weight.unit));
        row.item = bodyFat;
        toviStatsCsvRowTag mass;
        mass.item = weight.item;
        toviStatsCsvRowTag whole;
        whole.item = weight.item;
        if (row.skipped.isEmpty())
            row.skipped = convert(mass, fatValue, fat.unit);
        // An empty or unreadable weight, or one the weight storage refuses, gives the same reason.
        // A weight of exactly 0 is refused before the division.
        if (row.skipped.isEmpty() &&
            (weightValue.isEmpty() || !convert(whole, weightValue, weight.unit).isEmpty()))
            row.skipped = tr("no weight in that row");
        else if (row.skipped.isEmpty() && whole.base == 0)
            row.skipped = tr("the weight of that row is 0");
        if (row.skipped.isEmpty())
        {
            row.base = mass.base / whole.base * 100;
            // Compared with a stored value as it was computed.
            row.figure = row.base;
            // figure is already in base units and figureUnit stays empty, so skipStored compares
            // the stored value unconverted, to six decimals.
            row.decimals = 6;
            const CToviStatsStorage storage(bodyFat.storage);
            row.skipped = storage.Refuse(row.base, m_Units);
            // What is stored, then what it comes from.
            if (row.skipped.isEmpty())
                row.value = QStringLiteral("%1 (%2)").arg(storage.Format(row.base, m_Units), row.value);
        }
        m_Rows.append(row);
    };
    // Data records start after the header. The number shown is the record's position counting the
    // header as 1.
    for (qsizetype r = 1; r < file.records.size(); ++r)
    {
        const QStringList& record = file.records[r];
        if (record.join(QString()).isEmpty())
            continue;
        const QString date = field(record, dateColumn);
        if (longForm)
        {
            addRow(int(r + 1), date, field(record, nameColumn), field(record, groupColumn),
                   field(record, valueColumn), field(record, unitColumn), nullptr);
            continue;
        }
        // Only Statistic columns with a non-empty cell give rows. Cells past the header's width
        // are ignored, and the fat mass column is handled by addBodyFat.
        for (int c = 0; c < record.size() && c < columns.size(); ++c)
            if (columns[c].use == ColumnTag::Statistic && !record[c].isEmpty())
                addRow(int(r + 1), date, columns[c].name, QString(), record[c], columns[c].unit,
                       &columns[c].item);
        if (fatMassColumn >= 0 && !field(record, fatMassColumn).isEmpty())
            addBodyFat(int(r + 1), date, record);
        // A wide file gives several values a row: they are limited as rows are.
        if (m_Rows.size() > kMaxRecords)
        {
            m_Rows.clear();
            return fail(tr("The file is too large to import: a statistics file may hold at most "
                           "%1 values.")
                            .arg(kMaxRecords));
        }
    }

    // A statistic the day holds already is not stored again.
    QDate first;
    QDate last;
    // The database is opened only when some row is still to be added, and only for the span of
    // those rows' days.
    if (plannedDays(first, last))
    {
        CToviDatabase db;
        QString why;
        QHash<QString, double> stored;
        if (!db.ConnectProfile(m_csLogin, why) || !readStored(db, first, last, stored))
        {
            // Rows are cleared on failure so no half-checked plan can be stored.
            m_Rows.clear();
            return fail(tr("The statistics could not be read.\n\n") +
                        (why.isEmpty() ? db.GetLastErrorDescription() : why));
        }
        skipStored(stored);
    }

    // Of several rows of one statistic and day, the first by time of day
    // (a morning weigh-in), else the first of the file.
    QHash<QString, qsizetype> kept;
    kept.reserve(m_Rows.size());
    for (qsizetype i = 0; i < m_Rows.size(); ++i)
    {
        const toviStatsCsvRowTag& row = m_Rows[i];
        if (!row.skipped.isEmpty())
            continue;
        auto winner = kept.find(dayKey(row.day, row.item));
        if (winner == kept.end())
            kept.insert(dayKey(row.day, row.item), i);
        else if (row.time.isValid() && (!m_Rows[*winner].time.isValid() || row.time < m_Rows[*winner].time))
            *winner = i;
    }
    for (qsizetype i = 0; i < m_Rows.size(); ++i)
    {
        toviStatsCsvRowTag& row = m_Rows[i];
        if (!row.skipped.isEmpty())
            continue;
        // Every unskipped row's key was inserted above, so the lookup always finds a winner.
        const qsizetype winner = kept.value(dayKey(row.day, row.item));
        if (winner == i)
            continue;
        const toviStatsCsvRowTag& other = m_Rows[winner];
        row.skipped = other.time.isValid()
                          ? tr("another measurement of that day; kept the one of %1")
                                .arg(other.time.toString(QStringLiteral("HH:mm")))
                          : tr("another measurement of that day; kept the one of row %1").arg(other.record);
    }
    return true;
}

// Marks each unskipped row whose statistic the day already holds. A stored value equal to the
// file's value gives "already imported"; any other stored value gives a reason that shows it.
void CToviStatsCsv::skipStored(const QHash<QString, double>& stored)
{
    for (toviStatsCsvRowTag& row : m_Rows)
    {
        if (!row.skipped.isEmpty())
            continue;
        const auto found = stored.constFind(dayKey(row.day, row.item));
        if (found == stored.cend())
            continue;
        // The stored value as the file would write it.
        const CToviStatsStorage storage(row.item.storage);
        bool same = false;
        if (storage.IsTime())
            same = std::llround(*found) == std::llround(row.base);
        else
        {
            double figure = *found;
            // The stored value is turned into the unit the file used, then both are rounded at the
            // file's decimals. Example: a file value of 175.3 lb against a stored base that
            // converts to 175.2999 lb gives 1753 and 1753, which match. If the conversion fails,
            // the values never count as the same.
            if (row.figureUnit.isEmpty() || toviBaseToUnit(row.figureUnit, *found, figure))
            {
                const double scale = std::pow(10.0, row.decimals);
                same = std::llround(figure * scale) == std::llround(row.figure * scale);
            }
        }
        if (same)
        {
            row.skipped = tr(kAlreadyImported);
            continue;
        }
        // Shown in the user's units. A percentage gets no unit appended here.
        QString shown = storage.Format(*found, m_Units);
        const QString unit = storage.GetUnit(m_Units);
        if (!unit.isEmpty() && storage.GetKind() != CToviStatsStorage::Percentage)
            shown += QLatin1Char(' ') + unit;
        row.skipped = tr("the day already has a value: %1").arg(shown);
    }
}

QList<CToviStatsCsv::ColumnTag> CToviStatsCsv::wideColumns(const FileTag& file, int dateColumn,
                                                           int& weightColumn, int& fatMassColumn)
{
    const QStringList& header = file.records.first();
    const toviStatsItemTag weight = m_BodyItems.value(QStringLiteral("weight"));
    const toviStatsItemTag bodyFat = m_BodyItems.value(QStringLiteral("body fat"));
    bool ownBodyFat = false;
    weightColumn = fatMassColumn = -1;
    // One tag per header cell, so a column index reads its own tag. The date column and nameless
    // columns stay Ignored.
    QList<ColumnTag> columns(header.size());
    for (int c = 0; c < header.size(); ++c)
    {
        if (c == dateColumn || header[c].isEmpty())
            continue;
        ColumnTag& tag = columns[c];
        // A name may hold parentheses itself ("Biceps (Left)").
        tag.name = header[c];
        // The whole header is tried before splitting, so a statistic whose own name ends in
        // brackets, such as "Biceps (Left)", is still found.
        bool found = findItem(tag.name, QString(), tag.item);
        if (!found)
        {
            splitHeader(header[c], tag.name, tag.unit);
            found = findItem(tag.name, QString(), tag.item);
        }
        if (found)
        {
            tag.use = ColumnTag::Statistic;
            // The first column of the Weight item supplies the weight for Body Fat. A column that
            // is Body Fat itself marks the file as carrying its own figure.
            if (weightColumn < 0 && !weight.name.isEmpty() && tag.item == weight)
                weightColumn = c;
            ownBodyFat = ownBodyFat || (!bodyFat.name.isEmpty() && tag.item == bodyFat);
        }
        else if (!isRemarks(tag.name))
        {
            tag.use = ColumnTag::Unknown;
            if (fatMassColumn < 0 && tag.name.compare(QLatin1String("fat mass"), Qt::CaseInsensitive) == 0)
                fatMassColumn = c;
        }
    }
    // A file's own Body Fat is taken as it is.
    if (weightColumn >= 0 && fatMassColumn >= 0 && !ownBodyFat && !bodyFat.name.isEmpty())
        columns[fatMassColumn].use = ColumnTag::FatMass;
    else
        fatMassColumn = -1;

    // An unknown column none of whose values is a number is free text.
    for (int c = 0; c < columns.size(); ++c)
    {
        ColumnTag& tag = columns[c];
        if (tag.use != ColumnTag::Unknown)
            continue;
        bool numbers = false;
        for (qsizetype r = 1; r < file.records.size(); ++r)
        {
            const QString cell = field(file.records[r], c);
            if (cell.isEmpty())
                continue;
            ++tag.values;
            numbers = numbers || isNumber(cell, m_bDecimalComma);
        }
        // A column that is neither a statistic nor numeric, such as free text, is dropped without
        // a message.
        if (!numbers)
            tag.use = ColumnTag::Ignored;
    }
    return columns;
}

bool CToviStatsCsv::findItem(const QString& name, const QString& group, toviStatsItemTag& item)
{
    QString exercise = group;
    QString itemName = name;
    // With no group or a body group, the name is tried as a body item first. Otherwise it may be
    // "Exercise: Item", split at the last colon: "Bench Press: Max Weight" gives "Bench Press" and
    // "Max Weight", and "A: B: C" gives "A: B" and "C".
    if (exercise.isEmpty() || exercise.compare(QLatin1String("Measurements"), Qt::CaseInsensitive) == 0 ||
        exercise.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
    {
        const auto body = m_BodyItems.constFind(name.toLower());
        if (body != m_BodyItems.cend())
        {
            item = *body;
            return true;
        }
        const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
        if (colon < 0)
            return false;
        exercise = name.left(colon).trimmed();
        itemName = name.mid(colon + 1).trimmed();
    }
    if (!m_bExercisesRead)
    {
        // The library is read once per import, with the items of every
        // exercise that has any: a file names many exercises.
        m_bExercisesRead = true;
        CToviStatsCatalog catalog(m_csLogin);
        CToviLibrary library(m_csLogin, toviModuleWorkout);
        QList<toviStatsExerciseTag> exercises;
        if (library.Load())
            catalog.GetExercises(library, exercises);
        for (const toviStatsExerciseTag& tag : exercises)
        {
            // Names are lowered. Two exercises whose names differ only in case map to the id
            // inserted last.
            m_Exercises.insert(tag.name.toLower(), tag.id);
            QList<toviStatsItemTag> items;
            catalog.GetExerciseItems(library, tag.id, items);
            m_ExerciseItems.insert(tag.id, items);
        }
    }
    const QString id = m_Exercises.value(exercise.toLower());
    if (id.isEmpty())
        return false;
    const auto items = m_ExerciseItems.constFind(id);
    if (items == m_ExerciseItems.cend())
        return false;
    for (const toviStatsItemTag& candidate : *items)
        if (candidate.name.compare(itemName, Qt::CaseInsensitive) == 0)
        {
            item = candidate;
            return true;
        }
    return false;
}

QString CToviStatsCsv::convert(toviStatsCsvRowTag& row, QString value, QString unit) const
{
    // Fills the row's base, figure, decimals and figureUnit. It returns the skip reason, or the
    // storage's refusal text, which is empty when the value is accepted.
    const CToviStatsStorage storage(row.item.storage);
    double& base = row.base;
    unit = unit.trimmed();
    if (storage.IsTime())
    {
        static const QStringList timeUnits = {"s", "sec", "seconds", "h:mm:ss", "hh:mm:ss", "time"};
        // Time items accept no unit or one of these spellings. The cell itself is parsed by
        // ParseTime.
        if (!unit.isEmpty() && !timeUnits.contains(unit, Qt::CaseInsensitive))
            return tr(kUnknownUnit);
        if (!CToviStatsStorage::ParseTime(value, base))
            return tr(kBadNumber);
        row.figure = base;
        return storage.Refuse(base, m_Units);
    }
    // "22.5%" on a percentage item becomes 22.5 with unit "%". On any other kind the '%' stays in
    // the value and fails as a bad number.
    if (storage.GetKind() == CToviStatsStorage::Percentage && value.endsWith(QLatin1Char('%')))
    {
        value.chop(1);
        unit = unit.isEmpty() ? QStringLiteral("%") : unit;
    }
    if (m_bDecimalComma)
        value.replace(QLatin1Char(','), QLatin1Char('.'));
    value = value.trimmed();
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return tr(kBadNumber);
    row.figure = number;
    row.decimals = decimalsOf(value);
    if (unit.isEmpty())
    {
        // A value without a unit is taken to be in the user's units. When the storage converts,
        // figureUnit records that unit, so the stored value is compared in it.
        base = storage.ToBase(number, m_Units);
        if (storage.IsConverted())
            row.figureUnit = storage.GetUnit(m_Units);
        return storage.Refuse(base, m_Units);
    }
    switch (storage.GetKind())
    {
    case CToviStatsStorage::Length:
    case CToviStatsStorage::Weight:
    case CToviStatsStorage::Distance:
    {
        // A spelling is reduced to the name toviUnitToBase knows, so "lbs" is stored in figureUnit
        // as "lb".
        const QString known = knownUnit(storage.GetKind(), unit);
        if (known.isEmpty() || !toviUnitToBase(known, number, base))
            return tr(kUnknownUnit);
        row.figureUnit = known;
        return storage.Refuse(base, m_Units);
    }
    case CToviStatsStorage::Percentage:
        base = number;
        // A percentage accepts only "%", and a precision value only its storage's own unit,
        // ignoring case. Any other kind that carries a unit is refused.
        return unit == QLatin1String("%") ? storage.Refuse(base, m_Units) : tr(kUnknownUnit);
    case CToviStatsStorage::Precision:
        base = number;
        return unit.compare(storage.GetUnit(m_Units), Qt::CaseInsensitive) == 0
                   ? storage.Refuse(base, m_Units)
                   : tr(kUnknownUnit);
    default:
        return tr(kUnknownUnit);
    }
}

std::unique_ptr<CToviRecordset> CToviStatsCsv::query(const QString& sql, const QDate& from, const QDate& to)
{
    // Each call opens its own connection. Null is returned with the error set when connecting or
    // querying fails.
    CToviDatabase db;
    QString why;
    std::unique_ptr<CToviRecordset> rows;
    if (db.ConnectProfile(m_csLogin, why))
        rows = db.GetDisconnectedRecordset(sql, {from, to});
    if (!rows)
        fail(tr("The statistics could not be read.\n\n") +
             (why.isEmpty() ? db.GetLastErrorDescription() : why));
    return rows;
}

bool CToviStatsCsv::plannedDays(QDate& first, QDate& last) const
{
    first = last = QDate();
    for (const toviStatsCsvRowTag& row : m_Rows)
        if (row.skipped.isEmpty())
        {
            // Only unskipped rows count. No such row leaves both dates invalid and returns false.
            first = first.isValid() ? std::min(first, row.day) : row.day;
            last = last.isValid() ? std::max(last, row.day) : row.day;
        }
    return first.isValid();
}

bool CToviStatsCsv::readStored(CToviDatabase& db, const QDate& from, const QDate& to,
                               QHash<QString, double>& stored)
{
    stored.clear();
    const std::unique_ptr<CToviRecordset> rows = db.GetRecordset(
        QStringLiteral(
            "SELECT StatsItemDate, StatsItemName, StatsItemGroup, StatsItemCategory, StatsItemValue "
            "FROM StatsItem WHERE StatsItemDate BETWEEN ? AND ? ORDER BY StatsItemID"),
        {from, to});
    if (!rows)
        return false;
    // The first value of a statistic and day is the one the day shows.
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
    {
        // Storage is left empty because Key() does not use it. Ordering by id and keeping the
        // first value per key matches the value the day shows.
        const toviStatsItemTag item{rows->GetValue(1).toString(), rows->GetValue(2).toString(), QString(),
                                    rows->GetValue(3).toInt()};
        const QString key = dayKey(CToviDatabase::ParseDate(rows->GetValue(0)), item);
        if (!stored.contains(key))
            stored.insert(key, rows->GetValue(4).toDouble());
    }
    return true;
}

// Whole sentences for each count, so that a translation never has to agree
// with pieces it cannot see.
QString CToviStatsCsv::GetPlanText(const QString& fileName) const
{
    // Each count picks a whole translated sentence for one value or for many.
    const int added = GetAddedCount();
    const int skipped = GetSkippedCount();
    const QString adds = added == 1
                             ? QCoreApplication::translate("CToviStatsCsv", "%1 value will be added,")
                             : QCoreApplication::translate("CToviStatsCsv", "%1 values will be added,");
    const QString skips = skipped == 1 ? QCoreApplication::translate("CToviStatsCsv", "%1 row is skipped.")
                                       : QCoreApplication::translate("CToviStatsCsv", "%1 rows are skipped.");
    return QStringLiteral("%1: %2 %3").arg(fileName, adds.arg(added), skips.arg(skipped));
}

QString CToviStatsCsv::GetStoredText(int stored)
{
    return (stored == 1 ? QCoreApplication::translate("CToviStatsCsv", "%1 value was added.")
                        : QCoreApplication::translate("CToviStatsCsv", "%1 values were added."))
        .arg(stored);
}

bool CToviStatsCsv::Store(int& stored)
{
    stored = 0;
    m_csLastError.clear();
    QDate first;
    QDate last;
    // Nothing to add is a success with no value stored.
    if (!plannedDays(first, last))
        return true;

    // One writer at a time: the rows and the days' marks are stored against
    // the profile as it is now.
    const CToviProfileLock lock(m_csLogin);
    if (lock.IsBusy())
        return fail(tr("The statistics could not be imported; nothing was stored.\n\n") +
                    lock.GetErrorString());
    CToviDatabase db;
    QString why;
    if (!db.ConnectProfile(m_csLogin, why))
        return fail(tr("The statistics could not be imported; nothing was stored.\n\n") + why);
    const auto failed = [&]
    {
        const QString reason = db.GetLastErrorDescription();
        db.Execute(QStringLiteral("ROLLBACK"));
        return fail(tr("The statistics could not be imported; nothing was stored.\n\n") + reason);
    };
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so the re-read below and the inserts see
    // the same data. Every later failure rolls back through failed().
    if (db.Execute(QStringLiteral("BEGIN IMMEDIATE")) != toviSuccess)
        return failed();
    // What another import stored since the file was read is there already.
    QHash<QString, double> now;
    if (!readStored(db, first, last, now))
        return failed();
    // skipStored may mark more rows below. The copy restores the preview if the write fails, so
    // the plan the user saw can be tried again.
    const QList<toviStatsCsvRowTag> planned = m_Rows;
    skipStored(now);

    // One statement compiled once, bound once per row.
    const QString insert =
        QStringLiteral("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                       "StatsItemCategory, StatsItemGroup, StatsItemStorage) VALUES (?, ?, ?, ?, ?, ?)");
    QList<QVariantList> values;
    values.reserve(m_Rows.size());
    QList<QDate> days;
    QSet<QDate> seen;
    // Days are gathered in the order they first appear, each once, for the calendar marks.
    for (const toviStatsCsvRowTag& row : std::as_const(m_Rows))
        if (row.skipped.isEmpty())
        {
            values.append({CToviDatabase::FormatDate(row.day), row.item.name, row.base, row.item.category,
                           row.item.group, row.item.storage});
            if (!seen.contains(row.day))
            {
                seen.insert(row.day);
                days.append(row.day);
            }
        }
    // COMMIT runs even with no values, so the transaction opened above is always closed.
    if ((!values.isEmpty() && db.ExecuteRows(insert, values) != toviSuccess) ||
        db.Execute(QStringLiteral("COMMIT")) != toviSuccess)
    {
        m_Rows = planned;
        return failed();
    }
    // The values are committed at this point. A calendar failure returns false but still reports
    // the stored count.
    db.Disconnect();
    const int count = int(values.size());
    stored = count;
    CToviCalendarData calendar(m_csLogin);
    if (!calendar.SetStatistics(days))
        return fail(tr("%1 values were imported, but the calendar could not show the days that "
                       "have statistics.\n\n%2")
                        .arg(count)
                        .arg(calendar.GetLastError()));
    return true;
}

bool CToviStatsCsv::ExportData(const QDate& from, const QDate& to, QByteArray& data)
{
    m_csLastError.clear();
    data.clear();
    const std::unique_ptr<CToviRecordset> rows =
        query(QStringLiteral("SELECT StatsItemDate, StatsItemGroup, StatsItemName, StatsItemValue, "
                             "StatsItemStorage FROM StatsItem WHERE StatsItemDate BETWEEN ? AND ? AND "
                             "StatsItemValue IS NOT NULL "
                             "ORDER BY StatsItemDate, StatsItemGroup, StatsItemName, StatsItemID"),
              from, to);
    if (!rows)
        return false;
    // The header names the long form's columns, so plan reads an exported file back. Rows are
    // ordered by date, group, name and id, and NULL values are left out.
    data = "Date,Group,Name,Value,Unit\r\n";
    QHash<QString, CToviStatsStorage> storages;
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
    {
        const QString kind = rows->GetValue(4).toString();
        // One storage object is built per storage kind and reused for every row of that kind.
        auto storage = storages.find(kind);
        if (storage == storages.end())
            storage = storages.insert(kind, CToviStatsStorage(kind));
        const double base = rows->GetValue(3).toDouble();
        // A value no file could bring back (an infinite one of an older
        // version) stays in the profile, where the sheet shows it.
        if (!std::isfinite(base) || !std::isfinite(storage->ToShown(base, m_Units)))
            continue;
        QString value = storage->Format(base, m_Units);
        QString unit = storage->GetUnit(m_Units);
        // The percentage text loses its last character and the unit column gets "%". A converted
        // storage whose shown unit is empty gets an explicit kg, cm or km, so the value can be
        // read back.
        if (storage->GetKind() == CToviStatsStorage::Percentage)
        {
            value.chop(1);
            unit = QStringLiteral("%");
        }
        else if (unit.isEmpty() && storage->IsConverted())
            unit = storage->GetKind() == CToviStatsStorage::Weight   ? QStringLiteral("kg")
                   : storage->GetKind() == CToviStatsStorage::Length ? QStringLiteral("cm")
                                                                     : QStringLiteral("km");
        data += toviCsvLine({rows->GetValue(0).toString(), rows->GetValue(1).toString(),
                             rows->GetValue(2).toString(), value, unit});
    }
    return true;
}

bool CToviStatsCsv::Export(const QString& path, const QDate& from, const QDate& to)
{
    QByteArray data;
    if (!ExportData(from, to, data))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves any existing file as it was.
    QSaveFile file(path);
    if (!toviOpenExport(file) || file.write(data) != data.size() || !file.commit())
        return fail(tr("The statistics could not be written to \"%1\".\n\n%2").arg(path, file.errorString()));
    return true;
}
