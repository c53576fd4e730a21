/*
 * Keeps a profile's calendar in two places: one XML month file per month, whose `calendar` root
 * holds `date` elements (id in ddMMyyyy, reminder, remindertext, statistics) with `item` entries,
 * and one EventItem database row per entry holding a saved copy of the scheduled part under
 * SnapshotId. ReadMonth, ReadDay, ReadGrid and OpenItem turn a month into day tags and report
 * damaged parts as warnings instead of failing. Month changes run under a CToviProfileLock:
 * loadMonth reads the month, the change is made in memory and saveMonth writes it. Schedule and
 * PasteDays both build a per-day plan that addItems carries out, storing each saved copy before
 * the entry that names it. Errors go to m_csLastError through fail, warnings to m_Warnings, and
 * ReadMonth clears both first.
 */
#include "CToviCalendarData.h"

#include "CToviDatabase.h"
#include "CToviFileException.h"
#include "CToviProfileLock.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"
#include "CToviXmlNodeList.h"
#include "toviUtils.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>

#include "toviRawXml.h"

#include <cctype>
#include <memory>

namespace
{
const QLatin1String kCalendar("calendar");
const QString kMonthFile = QStringLiteral("modsc.xml"); // the default content of a month file
const QLatin1String kDate("date");
const QLatin1String kItem("item");
const QLatin1String kWorkout("workout");
const QLatin1String kDiet("diet");
// The one format times are read in by parseTime and written in by SetTime; addItems writes the
// same pattern.
const QString kTimeFormat = QStringLiteral("HH:mm:ss");

// The children of node named name, in document order, without an XPath.
template <typename Visit> void forEachChild(const CToviXmlNode& node, QLatin1String name, Visit visit)
{
    // Walks the siblings from the first child node; visit returns false to stop, so a search ends
    // at its first match. The next sibling is read only after visit returns, so visit must not
    // remove child, and callers that delete gather the nodes first.
    for (CToviXmlNode child = node.GetNode(0); child.IsValid(); child = child.GetNextSibling())
    {
        if (toviIsRawElement(child, name.data()) && !visit(child))
            return;
    }
}

// True when text is count ASCII characters of which each passes check.
template <typename Check> bool allOf(const QString& text, qsizetype count, Check check)
{
    // The length is tested first, so a text one character short or long is refused before any
    // character check. A character above 0x7f fails at once, so the check only ever receives ASCII
    // values.
    if (text.size() != count)
        return false;
    for (const QChar c : text)
        if (c.unicode() > 0x7f || !check(static_cast<unsigned char>(c.unicode())))
            return false;
    return true;
}

// An absent time means midnight. Any other text must match HH:mm:ss exactly, so "9:05" gives an
// invalid QTime, which readDays then turns into midnight.
QTime parseTime(const QString& text)
{
    if (text.isEmpty())
        return QTime(0, 0);
    return QTime::fromString(text, kTimeFormat);
}

// Only "workout" maps to the workout module; any other word, valid or not, gives the diet module,
// so a caller that cares checks the word first.
toviModuleType moduleOf(const QString& type)
{
    return type == kWorkout ? toviModuleWorkout : toviModuleDiet;
}

// The first day of the month of day.
QDate monthOf(const QDate& day)
{
    // Groups days by month, and is the key that tells addItems when to switch month files.
    return QDate(day.year(), day.month(), 1);
}
} // namespace

CToviCalendarData::CToviCalendarData(const QString& login) : m_csLogin(login) {}

// Day values ---------------------------------------------------------------------

QDate CToviCalendarData::DayFromSeconds(qint64 seconds)
{
    // Local time both ways: any second within a local day maps back to that day.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime).date();
}

qint64 CToviCalendarData::SecondsFromDay(const QDate& day)
{
    // QDate::startOfDay gives the first valid moment of the day when local midnight is skipped by
    // a clock change.
    return day.startOfDay(Qt::LocalTime).toSecsSinceEpoch();
}

// Day, then month, then the four-digit year: day 7, month 9, year 1234 gives "07091234". An
// invalid date, or a year outside 1 to 9999, falls back to QDate's own formatting of the same
// pattern.
QString CToviCalendarData::DateId(const QDate& day)
{
    int year = 0, month = 0, date = 0;
    day.getDate(&year, &month, &date);
    if (!day.isValid() || year < 1 || year > 9999)
        return day.toString(QStringLiteral("ddMMyyyy"));
    // Written digit by digit: marking a month looks up every day of it.
    const char16_t text[8] = {char16_t('0' + date / 10),      char16_t('0' + date % 10),
                              char16_t('0' + month / 10),     char16_t('0' + month % 10),
                              char16_t('0' + year / 1000),    char16_t('0' + year / 100 % 10),
                              char16_t('0' + year / 10 % 10), char16_t('0' + year % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 8);
}

// The inverse of DateId: exactly eight ASCII digits read as dd, MM and yyyy. "31021234" passes the
// digit test but gives an invalid QDate, because the month has no such day.
QDate CToviCalendarData::DayFromDateId(const QString& id)
{
    if (!allOf(id, 8, [](unsigned char c) { return std::isdigit(c) != 0; }))
        return QDate();
    return QDate(id.mid(4, 4).toInt(), id.mid(2, 2).toInt(), id.left(2).toInt());
}

// Item "0000001a" on the day "07091234" gives "_EVE_07091234_0000001a". snapshotIds matches the
// month from character 8 on, and DeleteAllEvents deletes by the prefix up to the second
// underscore.
QString CToviCalendarData::SnapshotId(const QDate& day, const QString& itemId)
{
    return QStringLiteral("_EVE_") + DateId(day) + QLatin1Char('_') + itemId;
}

// Exactly eight hexadecimal ASCII digits in either case; freeItemId only writes lowercase ones.
bool CToviCalendarData::IsItemId(const QString& id)
{
    return allOf(id, 8, [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// An invalid day gives the path for second 0 and creates nothing. May throw CToviFileException,
// and every caller here catches it.
QString CToviCalendarData::MonthPath(const QDate& day, bool create) const
{
    if (!day.isValid())
        return CToviPathBuilder::GetProfileModulesCalendarPath(m_csLogin, 0, false);
    // Noon of the month's first day names the month in any time zone.
    const QDate first = monthOf(day);
    const long seconds = long(QDateTime(first, QTime(12, 0), Qt::LocalTime).toSecsSinceEpoch());
    return CToviPathBuilder::GetProfileModulesCalendarPath(m_csLogin, seconds, create);
}

// Month and year in the user's locale, used only in messages.
QString CToviCalendarData::monthName(const QDate& day) const
{
    return QLocale().toString(day, QStringLiteral("MMMM yyyy"));
}

// Keeps message as the last error and returns false, so a failing step can end in one `return
// fail(...)`.
bool CToviCalendarData::fail(const QString& message)
{
    m_csLastError = message;
    return false;
}

// Month files --------------------------------------------------------------------

bool CToviCalendarData::loadMonth(const QDate& day, bool create, CToviXmlDocument& document)
{
    // Checks in order: a login and a usable path builder, a path (creating the month's folders
    // when create is set), the file's presence when not creating, the parse, and a `calendar`
    // root. Each failure sets a message naming the month.
    if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
        return fail(tr("Nobody is logged in."));
    QString path;
    try
    {
        path = MonthPath(day, create);
    }
    catch (const CToviFileException& failure)
    {
        return fail(tr("The calendar of %1 could not be created.\n\n%2: %3")
                        .arg(monthName(day), failure.GetFileName(), failure.GetReason()));
    }
    // Without create, a missing month is an error here; callers that treat a missing month as
    // empty ask monthExists first.
    if (!create && !QFileInfo::exists(path))
        return fail(tr("Nothing is planned in %1.").arg(monthName(day)));
    if (!document.Load(path))
        return fail(
            tr("The calendar of %1 could not be read.\n\n%2").arg(monthName(day), document.GetParseError()));
    if (document.AsNode().Name() != kCalendar)
        return fail(tr("The calendar of %1 could not be read: it holds no \"calendar\" element.")
                        .arg(monthName(day)));
    return true;
}

bool CToviCalendarData::monthExists(const QDate& day) const
{
    try
    {
        // Asks without creating, so checking a month never makes folders.
        return QFileInfo::exists(MonthPath(day, false));
    }
    catch (const CToviFileException&)
    {
        return false; // the profile's folders cannot be made: nothing is there
    }
}

bool CToviCalendarData::saveMonth(CToviXmlDocument& document, const QDate& day, const QString& path)
{
    // The path is passed on to CToviXmlDocument::Save; SetStatistics gives one for a month file
    // not yet on disk.
    if (document.Save(path))
        return true;
    return fail(
        tr("The calendar of %1 could not be saved.\n\n%2").arg(monthName(day), document.GetSaveError()));
}

CToviXmlNode CToviCalendarData::findDate(CToviXmlDocument& document, const QDate& day, bool append)
{
    // Only the first date with the id is taken, the same one readDays keeps, so a duplicated day
    // never receives changes.
    const QString id = DateId(day);
    const CToviXmlNode calendar = document.AsNode();
    CToviXmlNode found;
    forEachChild(calendar, kDate,
                 [&](const CToviXmlNode& date)
                 {
                     if (date.GetValue(QStringLiteral("id")) != id)
                         return true;
                     found = date;
                     return false;
                 });
    if (found.IsValid() || !append)
        return found;
    // A missing day is made only when append is set; otherwise the invalid node tells the caller
    // that the day has nothing.
    return appendDate(document, id);
}

CToviXmlNode CToviCalendarData::appendDate(CToviXmlDocument& document, const QString& id)
{
    // A new day starts with reminder "0" and no statistics or remindertext, which readDays reads
    // as not set and not marked.
    CToviXmlNode date = document.AsNode().InsertBefore(CToviXmlNode(), QString(kDate));
    date.SetValue(QStringLiteral("id"), id);
    date.SetValue(QStringLiteral("reminder"), "0");
    return date;
}

// The entry the calendar shows under that id: a damaged one (neither a
// workout nor a diet, so left out when reading) that shares the id is never
// the one changed or deleted.
CToviXmlNode CToviCalendarData::findItem(const CToviXmlNode& date, const QString& itemId)
{
    CToviXmlNode found;
    forEachChild(date, kItem,
                 [&](const CToviXmlNode& item)
                 {
                     if (item.GetValue(QStringLiteral("id")) != itemId)
                         return true;
                     const QString type = item.GetValue(QStringLiteral("type"));
                     if (type != kWorkout && type != kDiet)
                         return true;
                     found = item;
                     return false;
                 });
    return found;
}

// Reading ------------------------------------------------------------------------

void CToviCalendarData::readDays(const CToviXmlDocument& document, const QDate& day,
                                 std::vector<toviCalendarDayTag>& days, bool details)
{
    // Turns each usable date of the month into a tag, in file order. details decides whether name,
    // parentid, time, done and noref are read; without it each entry carries only its id and type.
    const QString month = monthName(day);
    // Day id to index; only presence is used, so the first copy of a duplicated day wins.
    QHash<QString, size_t> seen;
    forEachChild(
        document.AsNode(), kDate,
        [&](const CToviXmlNode& date)
        {
            const QString id = date.GetValue(QStringLiteral("id"));
            const QDate when = DayFromDateId(id);
            // A date of another month is left out like an unreadable one, because changes to that
            // day go to its own month's file, not this one.
            if (!when.isValid() || when.year() != day.year() || when.month() != day.month())
            {
                m_Warnings << tr("A day of the calendar of %1 has no valid date (\"%2\"); it is left out.")
                                  .arg(month, id);
                return true;
            }
            if (seen.contains(id))
            {
                m_Warnings << tr("The day %1 appears twice in the calendar of %2; the second is left out.")
                                  .arg(QLocale().toString(when, QStringLiteral("d MMMM yyyy")), month);
                return true;
            }
            seen.insert(id, days.size());
            toviCalendarDayTag tag;
            tag.date = when;
            // A missing or non-numeric reminder reads as 0 through toInt, and a value outside 0 to
            // 2 is treated as not set.
            tag.reminder = date.GetValue(QStringLiteral("reminder")).toInt();
            if (tag.reminder < 0 || tag.reminder > 2)
                tag.reminder = 0;
            tag.reminderText = date.GetValue(QStringLiteral("remindertext"));
            tag.statistics = date.GetValue(QStringLiteral("statistics")) == QLatin1String("1");
            forEachChild(
                date, kItem,
                [&](const CToviXmlNode& item)
                {
                    toviCalendarItemTag entry;
                    entry.id = item.GetValue(QStringLiteral("id"));
                    entry.type = item.GetValue(QStringLiteral("type"));
                    if (details)
                    {
                        entry.name = item.GetValue(QStringLiteral("name"));
                        entry.parentId = item.GetValue(QStringLiteral("parentid"));
                        entry.time = parseTime(item.GetValue(QStringLiteral("time")));
                        entry.done = item.GetValue(QStringLiteral("done")) == QLatin1String("y");
                        entry.noRef = item.GetValue(QStringLiteral("noref")) == QLatin1String("true");
                        if (!entry.time.isValid())
                            entry.time = QTime(0, 0);
                    }
                    QString why;
                    // Only entries with an eight-digit hexadecimal id and a workout or diet type
                    // are kept; the warning gives the first reason found.
                    if (!IsItemId(entry.id))
                        why = tr("it has no valid id");
                    else if (entry.type != kWorkout && entry.type != kDiet)
                        why = tr("its type is neither workout nor diet");
                    if (!why.isEmpty())
                    {
                        m_Warnings << tr("An entry \"%1\" of %2 is damaged (%3); it is left out.")
                                          .arg(item.GetValue(QStringLiteral("name")),
                                               QLocale().toString(when, QStringLiteral("d MMMM yyyy")), why);
                        return true;
                    }
                    tag.items.push_back(std::move(entry));
                    return true;
                });
            days.push_back(std::move(tag));
            return true;
        });
}

// The ids of every saved copy in the month of day, found by one query; the parameter is the
// month's MMyyyy, "091234" for month 9 of year 1234.
bool CToviCalendarData::snapshotIds(const QDate& day, QStringList& ids)
{
    CToviDatabase db;
    QString why;
    if (!db.ConnectProfile(m_csLogin, why))
        return fail(why);
    // "_EVE_" + "dd" + "MMyyyy": the month is the text at position 8.
    const std::unique_ptr<CToviRecordset> rows =
        db.GetDisconnectedRecordset(QStringLiteral("SELECT EventItemIdentifier FROM EventItem WHERE "
                                                   "substr(EventItemIdentifier, 1, 5) = '_EVE_' AND "
                                                   "substr(EventItemIdentifier, 8, 6) = ?"),
                                    {day.toString(QStringLiteral("MMyyyy"))});
    // A null recordset means the query failed, and the database's message becomes the error.
    if (!rows)
        return fail(db.GetLastErrorDescription());
    for (rows->MoveFirst(); !rows->IsEOF(); rows->MoveNext())
        ids << rows->GetValue(0).toString();
    return true;
}

// Returns no days and no warning when the day is invalid, nobody is logged in or the month has no
// file; a file that cannot be read becomes a warning, not an error. checkSnapshots also decides
// whether details are read, since the missing-copy warnings use the name and parent.
std::vector<toviCalendarDayTag> CToviCalendarData::ReadMonth(const QDate& day, bool checkSnapshots)
{
    m_Warnings.clear();
    m_csLastError.clear();
    std::vector<toviCalendarDayTag> days;
    if (!day.isValid() || m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
        return days;
    if (!monthExists(day))
        return days;
    CToviXmlDocument document;
    if (!loadMonth(day, false, document))
    {
        m_Warnings << m_csLastError;
        return days;
    }
    readDays(document, day, days, checkSnapshots);
    if (!checkSnapshots)
        return days;
    QStringList stored;
    if (!snapshotIds(day, stored))
    {
        m_Warnings
            << tr("The saved copies of %1 could not be checked.\n\n%2").arg(monthName(day), m_csLastError);
        return days;
    }
    // A set of the stored ids, so each entry's check is one lookup whatever the month's size.
    const QSet<QString> present(stored.begin(), stored.end());
    for (toviCalendarDayTag& tag : days)
        for (toviCalendarItemTag& item : tag.items)
            if (!present.contains(SnapshotId(tag.date, item.id)))
            {
                // The entry stays in the result, marked, so it can still be deleted; OpenItem
                // refuses it and PasteDays skips it.
                item.snapshotMissing = true;
                m_Warnings << tr("The saved copy of \"%1\" (%2) on %3 is gone; the entry can "
                                 "only be deleted.")
                                  .arg(item.name, item.parentId,
                                       QLocale().toString(tag.date, QStringLiteral("d MMMM yyyy")));
            }
    return days;
}

// Reads the whole month each call. A day with no date element gives an empty tag carrying the
// requested day.
toviCalendarDayTag CToviCalendarData::ReadDay(const QDate& day)
{
    for (toviCalendarDayTag& tag : ReadMonth(day))
        if (tag.date == day)
            return tag;
    toviCalendarDayTag empty;
    empty.date = day;
    return empty;
}

// Fills 42 cells (six weeks from first) from every month the cells touch. Cells starting on the
// 28th of a month end 41 days later, in the month after next, so three month files are read. Only
// counts, reminder and statistics are taken, without details or copy checks.
std::vector<toviCalendarDayCountTag> CToviCalendarData::ReadGrid(const QDate& first)
{
    std::vector<toviCalendarDayCountTag> cells(42);
    QStringList warnings;
    QHash<QDate, size_t> index;
    for (int i = 0; i < 42; ++i)
    {
        cells[size_t(i)].date = first.addDays(i);
        index.insert(cells[size_t(i)].date, size_t(i));
    }
    // The first.isValid() test stops the loop for an invalid start, so no month is read and the
    // cells are left unfilled.
    for (QDate month = monthOf(first); first.isValid() && month <= cells.back().date;
         month = month.addMonths(1))
    {
        // A month file also holds days outside the grid; the index lookup drops them.
        for (const toviCalendarDayTag& day : ReadMonth(month, false))
        {
            const auto it = index.constFind(day.date);
            if (it == index.constEnd())
                continue;
            toviCalendarDayCountTag& cell = cells[*it];
            cell.reminder = day.reminder;
            cell.statistics = day.statistics;
            for (const toviCalendarItemTag& item : day.items)
                ++(item.type == kWorkout ? cell.workouts : cell.meals);
        }
        // ReadMonth clears m_Warnings on each call, so they are gathered here and put back once at
        // the end.
        warnings << m_Warnings;
    }
    m_Warnings = warnings;
    return cells;
}

// Scheduling ---------------------------------------------------------------------

namespace
{
// The first free id of a loaded month file.
QString freeItemId(const CToviXmlDocument& document, const QStringList& batch)
{
    // Counts every id already used on any day of the file, plus batch, the ids the caller has
    // handed out in this run.
    QSet<QString> taken(batch.begin(), batch.end());
    forEachChild(document.AsNode(), kDate,
                 [&](const CToviXmlNode& date)
                 {
                     forEachChild(date, kItem,
                                  [&](const CToviXmlNode& item)
                                  {
                                      taken.insert(item.GetValue(QStringLiteral("id")));
                                      return true;
                                  });
                     return true;
                 });
    // Counts up from the number after kFirstItemNumber and takes the first that is not taken, as
    // eight lowercase hex digits: number 26 gives "0000001a". A free number turns up within
    // taken.size() + 1 steps.
    for (uint number = CToviCalendarData::kFirstItemNumber + 1;; ++number)
    {
        QString candidate = QStringLiteral("%1").arg(number, 8, 16, QLatin1Char('0'));
        if (!taken.contains(candidate))
            return candidate;
    }
}
} // namespace

// Loads the month of day, creating it if needed, and picks a free id in it. The file is not
// changed, so the id is free only until the month is written with another entry.
bool CToviCalendarData::AllocateItemId(const QDate& day, const QStringList& batch, QString& id)
{
    CToviXmlDocument document;
    if (!loadMonth(day, true, document))
        return false;
    id = freeItemId(document, batch);
    return true;
}

// The same for a month the caller has already loaded.
QString CToviCalendarData::AllocateItemId(const CToviXmlDocument& month, const QStringList& batch)
{
    return freeItemId(month, batch);
}

// The name attribute of the workout or diet file sourceId. Empty for an invalid id, no login, a
// missing or unreadable file, or a path that throws.
QString CToviCalendarData::GetSourceName(const QString& sourceId, toviModuleType type) const
{
    if (!IsItemId(sourceId) || m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
        return QString();
    CToviXmlDocument source;
    try
    {
        if (!source.Load(CToviPathBuilder::GetProfileModuleDataPath(m_csLogin, sourceId, type)))
            return QString();
    }
    catch (const CToviFileException&)
    {
        return QString();
    }
    return source.AsNode().GetValue(QStringLiteral("name"));
}

// Copies the source file's `part` named entry.name into a self-contained item document and stores
// it as the saved copy of entry itemId on day; the month file is not touched.
bool CToviCalendarData::StoreSnapshot(const QDate& day, const QString& itemId,
                                      const toviCalendarEntryTag& entry)
{
    if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
        return fail(tr("Nobody is logged in."));
    if (!day.isValid() || !IsItemId(itemId))
        return fail(tr("There is no calendar entry \"%1\" to store.").arg(itemId));
    if (!IsItemId(entry.sourceId))
        return fail(tr("\"%1\" names no workout or diet file.").arg(entry.sourceId));
    if (entry.type != kWorkout && entry.type != kDiet)
        return fail(tr("\"%1\" is neither a workout nor a meal.").arg(entry.name));
    const toviModuleType type = moduleOf(entry.type);
    CToviXmlDocument source;
    QString why;
    try
    {
        if (!source.Load(CToviPathBuilder::GetProfileModuleDataPath(m_csLogin, entry.sourceId, type)))
            why = source.GetParseError();
    }
    catch (const CToviFileException& failure)
    {
        why = failure.GetFileName() + QStringLiteral(": ") + failure.GetReason();
    }
    // A failed load and a loaded document without a root are refused with the same message.
    if (!why.isEmpty() || !source.AsNode().IsValid())
        return fail(tr("The file of \"%1\" could not be read.\n\n%2").arg(entry.name, why));
    CToviXmlNode part;
    // The first part with exactly that name; a part renamed or removed since scheduling is
    // reported by name.
    forEachChild(source.AsNode(), QLatin1String("part"),
                 [&](const CToviXmlNode& node)
                 {
                     if (node.GetValue(QStringLiteral("name")) != entry.name)
                         return true;
                     part = node;
                     return false;
                 });
    if (!part.IsValid())
        return fail(tr("\"%1\" is no longer in %2.")
                        .arg(entry.name, source.AsNode().GetValue(QStringLiteral("name"))));

    // The sheet title is translated here and stored in the copy, passed through
    // toviXMLGetValidString before it goes into the name attribute.
    const QString sheet = type == toviModuleWorkout ? tr("Workout Sheet") : tr("Meal Sheet");
    // The copy is a whole document: a declaration from toviXMLGetEncodingString, an `item` root
    // with id "0", the entry's type and readonly "0", and the part's XML as its child.
    const QString data = toviXMLGetEncodingString(true) +
                         QStringLiteral("<item id=\"0\" type=\"%1\" name=\"%2\" readonly=\"0\">\n")
                             .arg(entry.type, toviXMLGetValidString(sheet)) +
                         part.GetXML() + QStringLiteral("</item>");

    const QString id = SnapshotId(day, itemId);
    return replaceSnapshotRow(id,
                              QStringLiteral("INSERT INTO EventItem (EventItemIdentifier, EventItemData) "
                                             "VALUES (?, ?)"),
                              {id, data});
}

// Swaps the row of id for the one insert makes. BEGIN IMMEDIATE takes SQLite's write lock at once,
// so no other writer comes between the delete and the insert.
bool CToviCalendarData::replaceSnapshotRow(const QString& id, const QString& insert,
                                           const QVariantList& params)
{
    CToviDatabase db;
    QString why;
    if (!db.ConnectProfile(m_csLogin, why))
        return fail(tr("The program could not create the data file.\n\n") + why);
    // One transaction: an identifier never has two rows, and a failure
    // leaves the old row.
    bool stored = db.Execute(QStringLiteral("BEGIN IMMEDIATE")) == toviSuccess &&
                  db.Execute(QStringLiteral("DELETE FROM EventItem WHERE EventItemIdentifier = ?"), {id}) ==
                      toviSuccess &&
                  db.Execute(insert, params) == toviSuccess;
    // Taken before COMMIT, so a failed statement's message is not replaced by a later one.
    why = db.GetLastErrorDescription();
    // The insert must change exactly one row. copySnapshot's INSERT ... SELECT changes none when
    // the source copy is missing, and that counts as a failure.
    if (stored && db.GetChangedRows() != 1)
    {
        stored = false;
        why = tr("There was nothing to store as \"%1\".").arg(id);
    }
    stored = stored && db.Execute(QStringLiteral("COMMIT")) == toviSuccess;
    if (!stored)
    {
        if (why.isEmpty())
            why = db.GetLastErrorDescription();
        // Rolls back on a failed statement and on a failed COMMIT alike, so the old row, if any,
        // remains.
        db.Execute(QStringLiteral("ROLLBACK"));
        return fail(tr("The program could not create the data file.\n\n") + why);
    }
    return true;
}

// Puts every entry on every day: each day gets the same list of new items, and each item stores
// its own copy through StoreSnapshot when addItems reaches it.
bool CToviCalendarData::Schedule(const QList<QDate>& days, const QList<toviCalendarEntryTag>& entries)
{
    // Each file's name is read once, whatever the number of days.
    QList<NewItemTag> items;
    QHash<QString, QString> sourceNames;
    for (const toviCalendarEntryTag& entry : entries)
    {
        // The key joins type and id, so a workout and a diet that share an id are looked up
        // separately.
        const QString key = entry.type + QLatin1Char('/') + entry.sourceId;
        if (!sourceNames.contains(key))
            sourceNames.insert(key, GetSourceName(entry.sourceId, moduleOf(entry.type)));
        // The source name becomes the new entry's parentid, and the time is midnight. The lambda
        // captures entry by value because it runs later, inside addItems.
        items.append({sourceNames.value(key), entry.name, entry.type, QTime(0, 0),
                      [this, entry](const QDate& day, const QString& id)
                      { return StoreSnapshot(day, id, entry); }});
    }
    QList<std::pair<QDate, QList<NewItemTag>>> plan;
    for (const QDate& day : days)
        plan.append({day, items});
    return addItems(plan);
}

bool CToviCalendarData::PasteDays(const QList<QDate>& copied, const QList<QDate>& targets)
{
    m_csLastError.clear();
    if (copied.isEmpty() || targets.isEmpty())
        return true;
    // One copied day goes onto every target; several keep their spacing
    // from the first target on.
    QList<std::pair<QDate, QDate>> pairs;
    // Spacing example: copied days 3, 5 and 10 of a month, with day 20 as the first target, give
    // 3→20, 5→22 and 10→27. Offsets count from copied.first(), so an earlier copied day lands
    // before the first target. Targets after the first are not used.
    if (copied.size() == 1)
        for (const QDate& target : targets)
            pairs.append({copied.first(), target});
    else
        for (const QDate& day : copied)
            pairs.append({day, targets.first().addDays(copied.first().daysTo(day))});

    QStringList failures;
    QList<std::pair<QDate, QList<NewItemTag>>> plan;
    for (const auto& [from, to] : pairs)
    {
        QList<NewItemTag> items;
        // ReadDay reads the whole source month and resets m_Warnings and m_csLastError, so its
        // warnings are collected right after each day.
        for (const toviCalendarItemTag& item : ReadDay(from).items)
        {
            // An entry without a reference, or whose copy is gone, has nothing to copy from; it is
            // reported and the rest of the day still goes.
            if (item.noRef || item.snapshotMissing)
            {
                failures << tr("\"%1\" (%2) has no saved copy to paste.").arg(item.name, item.parentId);
                continue;
            }
            const QString source = SnapshotId(from, item.id);
            // Keeps parent, name, type and time; copySnapshot makes the new copy from the source
            // row under the new day and id.
            items.append({item.parentId, item.name, item.type, item.time,
                          [this, source](const QDate& day, const QString& id)
                          { return copySnapshot(source, SnapshotId(day, id)); }});
        }
        failures << m_Warnings;
        plan.append({to, items});
    }
    // Reading warnings also make the call fail, even when every entry was pasted. Duplicates from
    // reading one month for several days are merged and empty texts dropped.
    const bool pasted = addItems(plan);
    if (!pasted)
        failures.prepend(m_csLastError);
    failures.removeDuplicates();
    failures.removeAll(QString());
    if (failures.isEmpty())
        return true;
    return fail(failures.join(QStringLiteral("\n\n")));
}

// Duplicates the data of the row from; when several rows share that id, the one with the lowest
// EventItemID is used. No source row means no inserted row, which replaceSnapshotRow refuses.
bool CToviCalendarData::copySnapshot(const QString& from, const QString& to)
{
    return replaceSnapshotRow(to,
                              QStringLiteral("INSERT INTO EventItem (EventItemIdentifier, EventItemData) "
                                             "SELECT ?, EventItemData FROM EventItem WHERE "
                                             "EventItemIdentifier = ? ORDER BY EventItemID LIMIT 1"),
                              {to, from});
}

// Carries out a plan under the profile lock. Consecutive days of one month share one loaded
// document, written once when the plan moves to another month or ends. A month that cannot be
// loaded has its days skipped; all failures are gathered into the error, while everything that
// succeeded stays written.
bool CToviCalendarData::addItems(const QList<std::pair<QDate, QList<NewItemTag>>>& plan)
{
    const CToviProfileLock lock(m_csLogin);
    if (lock.IsBusy())
        return fail(lock.GetErrorString());
    m_csLastError.clear();
    QStringList failures;
    // A document made from nullptr is not valid, and here it means no month is loaded.
    CToviXmlDocument document(nullptr);
    QDate loadedMonth;
    QStringList storedIds; // snapshots of the loaded month not yet saved in it
    QStringList batch;

    // Writes the loaded month and resets the per-month state. When the write fails, the copies
    // stored for its new entries are deleted again, so no row is left that no file names.
    const auto flushMonth = [&]()
    {
        if (!document.IsValid())
            return;
        if (!saveMonth(document, loadedMonth))
        {
            failures << m_csLastError;
            deleteSnapshots(storedIds, false);
        }
        document = CToviXmlDocument(nullptr);
        storedIds.clear();
        batch.clear();
    };

    for (const auto& [day, items] : plan)
    {
        if (!day.isValid())
            continue;
        if (monthOf(day) != loadedMonth)
        {
            flushMonth();
            // Set before loading, so the following days of a month that failed to load are not
            // retried; the IsValid test skips them.
            loadedMonth = monthOf(day);
            CToviXmlDocument month;
            if (!loadMonth(day, true, month))
            {
                failures << m_csLastError;
                continue;
            }
            document = month;
        }
        if (!document.IsValid())
            continue;
        try
        {
            // The day is created when missing, so it gets a date element even if all its entries
            // then fail.
            CToviXmlNode date = findDate(document, day, true);
            for (const NewItemTag& entry : items)
            {
                // The saved copy first: an item is added only with one.
                const QString id = freeItemId(document, batch);
                // freeItemId rescans the whole document for each entry. A failed store adds
                // nothing to batch, so its id goes to the next entry.
                if (!entry.store(day, id))
                {
                    failures << m_csLastError;
                    continue;
                }
                CToviXmlNode item = date.InsertBefore(CToviXmlNode(), QString(kItem));
                item.SetValue(QStringLiteral("id"), id);
                item.SetValue(QStringLiteral("parentid"), entry.parentId);
                item.SetValue(QStringLiteral("name"), entry.name);
                item.SetValue(QStringLiteral("type"), entry.type);
                item.SetValue(QStringLiteral("time"), entry.time.toString(QStringLiteral("HH:mm:ss")));
                // batch and storedIds grow together; flushMonth deletes storedIds if the month
                // cannot be written.
                batch << id;
                storedIds << SnapshotId(day, id);
            }
        }
        catch (const CToviXmlException& failure)
        {
            failures << QString::fromUtf8(failure.what());
        }
    }
    flushMonth();
    failures.removeDuplicates();
    if (failures.isEmpty())
        return true;
    return fail(failures.join(QStringLiteral("\n\n")));
}

// Changes ------------------------------------------------------------------------

bool CToviCalendarData::deleteSnapshots(const QStringList& ids, bool prefix)
{
    // Deletes the rows in one transaction: exact ids or, with prefix, every identifier that starts
    // with the given text (the ?1 parameter is used twice). Any failing statement rolls back all
    // of them.
    if (ids.isEmpty())
        return true;
    CToviDatabase db;
    QString why;
    if (!db.ConnectProfile(m_csLogin, why))
        return fail(why);
    const QString sql = prefix ? QStringLiteral("DELETE FROM EventItem WHERE substr(EventItemIdentifier, 1, "
                                                "length(?1)) = ?1")
                               : QStringLiteral("DELETE FROM EventItem WHERE EventItemIdentifier = ?");
    bool ok = db.Execute(QStringLiteral("BEGIN IMMEDIATE")) == toviSuccess;
    for (const QString& id : ids)
        ok = ok && db.Execute(sql, {id}) == toviSuccess;
    why = db.GetLastErrorDescription();
    ok = ok && db.Execute(QStringLiteral("COMMIT")) == toviSuccess;
    if (ok)
        return true;
    db.Execute(QStringLiteral("ROLLBACK"));
    return fail(tr("The saved copies could not be deleted.\n\n") + why);
}

template <typename Change>
bool CToviCalendarData::changeItem(const QDate& day, const QString& itemId, Change change)
{
    // Runs change on the first valid entry with itemId on day and writes the month only when
    // change returns true. A missing month, day or entry is an error, and nothing is created.
    const CToviProfileLock lock(m_csLogin);
    if (lock.IsBusy())
        return fail(lock.GetErrorString());
    m_csLastError.clear();
    CToviXmlDocument document;
    if (!loadMonth(day, false, document))
        return false;
    try
    {
        const CToviXmlNode date = findDate(document, day, false);
        CToviXmlNode item = date.IsValid() ? findItem(date, itemId) : CToviXmlNode();
        if (!item.IsValid())
            return fail(tr("The entry is no longer in the calendar."));
        // A change that returns false ends the call, and the file is not written.
        if (!change(date, item))
            return false;
    }
    catch (const CToviXmlException& failure)
    {
        return fail(QString::fromUtf8(failure.what()));
    }
    return saveMonth(document, day);
}

bool CToviCalendarData::DeleteItem(const QDate& day, const QString& itemId)
{
    const CToviProfileLock lock(m_csLogin);
    if (lock.IsBusy())
        return fail(lock.GetErrorString());
    const bool removed = changeItem(day, itemId,
                                    [](CToviXmlNode date, const CToviXmlNode& item)
                                    {
                                        date.RemoveNode(item);
                                        return true;
                                    });
    // The row goes only once the file no longer names it.
    return removed && deleteSnapshots({SnapshotId(day, itemId)}, false);
}

// Removes every entry of the given days and all their saved copies, a month at a time. The date
// elements stay, with their reminder and statistics.
bool CToviCalendarData::DeleteAllEvents(const QList<QDate>& days)
{
    const CToviProfileLock lock(m_csLogin);
    if (lock.IsBusy())
        return fail(lock.GetErrorString());
    m_csLastError.clear();
    QStringList failures;
    QMap<QDate, QList<QDate>> byMonth;
    // Days are grouped by month with duplicates dropped; QMap walks the months in date order.
    for (const QDate& day : days)
        if (day.isValid() && !byMonth[monthOf(day)].contains(day))
            byMonth[monthOf(day)] << day;
    for (auto it = byMonth.cbegin(); it != byMonth.cend(); ++it)
    {
        // A month without a file has nothing to clear and is skipped without error.
        if (!monthExists(it.key()))
            continue;
        CToviXmlDocument document;
        if (!loadMonth(it.key(), false, document))
        {
            failures << m_csLastError;
            continue;
        }
        QStringList cleared;
        try
        {
            for (const QDate& day : it.value())
            {
                CToviXmlNode date = findDate(document, day, false);
                if (!date.IsValid())
                    continue;
                // The entries are gathered first and removed afterwards, because forEachChild
                // reads the next sibling after its visit.
                QList<CToviXmlNode> items;
                forEachChild(date, kItem,
                             [&](const CToviXmlNode& item)
                             {
                                 items << item;
                                 return true;
                             });
                for (const CToviXmlNode& item : items)
                    date.RemoveNode(item);
                // With an empty item, SnapshotId gives "_EVE_" + DateId + "_", the prefix of every
                // copy of that day. This includes copies whose entry was damaged or is already
                // gone from the file.
                cleared << SnapshotId(day, QString());
            }
        }
        catch (const CToviXmlException& failure)
        {
            // An error while removing skips the month without writing it, so its file and copies
            // stay as they were.
            failures << QString::fromUtf8(failure.what());
            continue;
        }
        if (cleared.isEmpty())
            continue;
        // Copies are deleted only after the month is written; when the write fails they are kept.
        if (!saveMonth(document, it.key()) || !deleteSnapshots(cleared, true))
            failures << m_csLastError;
    }
    if (failures.isEmpty())
        return true;
    return fail(failures.join(QStringLiteral("\n\n")));
}

// "y" becomes "n"; any other value, or none, becomes "y".
bool CToviCalendarData::ToggleDone(const QDate& day, const QString& itemId)
{
    return changeItem(day, itemId,
                      [](const CToviXmlNode&, CToviXmlNode item)
                      {
                          const bool done = item.GetValue(QStringLiteral("done")) == QLatin1String("y");
                          item.SetValue(QStringLiteral("done"), done ? "n" : "y");
                          return true;
                      });
}

bool CToviCalendarData::SetTime(const QDate& day, const QString& itemId, const QTime& time)
{
    if (!time.isValid())
        return fail(tr("The time is not valid."));
    return changeItem(day, itemId,
                      [&time](const CToviXmlNode&, CToviXmlNode item)
                      {
                          // Written in the HH:mm:ss format that readDays parses back.
                          item.SetValue(QStringLiteral("time"), time.toString(kTimeFormat));
                          return true;
                      });
}

// Looks for the entry among what ReadMonth shows, so a damaged entry is not found. Returns the
// database id of its saved copy and its type word.
bool CToviCalendarData::OpenItem(const QDate& day, const QString& itemId, QString& snapshotId, QString& type)
{
    m_csLastError.clear();
    for (const toviCalendarDayTag& tag : ReadMonth(day))
    {
        if (tag.date != day)
            continue;
        for (const toviCalendarItemTag& item : tag.items)
        {
            if (item.id != itemId)
                continue;
            if (item.snapshotMissing)
                return fail(tr("The saved copy of \"%1\" is gone; it cannot be opened.").arg(item.name));
            snapshotId = SnapshotId(day, item.id);
            type = item.type;
            return true;
        }
    }
    return fail(tr("The entry is no longer in the calendar."));
}

// State 0 removes a reminder and its text, 1 sets one with text, and 2 keeps the text. Only state
// 1 may create the month file and the day.
bool CToviCalendarData::SetReminder(const QDate& day, int state, const QString& text)
{
    const CToviProfileLock lock(m_csLogin);
    if (lock.IsBusy())
        return fail(lock.GetErrorString());
    m_csLastError.clear();
    if (state < 0 || state > 2)
        return fail(tr("A reminder is either not set, set or done."));
    // The limit counts Unicode code points, so a character outside the Basic Multilingual Plane
    // counts once, not twice as with QString::size().
    if (state == 1 && text.toUcs4().size() > kMaxReminderText)
        return fail(tr("A reminder holds at most %1 characters.").arg(kMaxReminderText));
    // Without a month file there is nothing to delete or mark done.
    if (state != 1 && !monthExists(day))
        return true;
    CToviXmlDocument document;
    if (!loadMonth(day, state == 1, document))
        return false;
    try
    {
        CToviXmlNode date = findDate(document, day, state == 1);
        if (!date.IsValid())
            return true; // nothing to delete or mark done
        date.SetValue(QStringLiteral("reminder"), state);
        if (state == 1)
            date.SetValue(QStringLiteral("remindertext"), text);
        else if (state == 0)
            date.SetValue(QStringLiteral("remindertext"), "");
    }
    catch (const CToviXmlException& failure)
    {
        return fail(QString::fromUtf8(failure.what()));
    }
    return saveMonth(document, day);
}

// Marks each valid day as having statistics, month by month in date order. The first failure ends
// the call, and months already handled stay written.
bool CToviCalendarData::SetStatistics(const QList<QDate>& days)
{
    const CToviProfileLock lock(m_csLogin);
    if (lock.IsBusy())
        return fail(lock.GetErrorString());
    m_csLastError.clear();
    QMap<QDate, QList<QDate>> months;
    for (const QDate& day : days)
        if (day.isValid())
            months[monthOf(day)].append(day);
    for (auto month = months.cbegin(); month != months.cend(); ++month)
    {
        // A month without a file starts from the empty calendar in memory
        // and is written once, with its marks.
        CToviXmlDocument document;
        QString newPath;
        if (!monthExists(month.key()))
        {
            try
            {
                newPath = MonthPath(month.key(), false);
            }
            catch (const CToviFileException& failure)
            {
                return fail(tr("The calendar of %1 could not be created.\n\n%2: %3")
                                .arg(monthName(month.key()), failure.GetFileName(), failure.GetReason()));
            }
            // The default content is parsed as UTF-8; nothing is on disk until saveMonth writes it
            // to newPath.
            if (!document.LoadXML(QString::fromUtf8(CToviPathBuilder::GetDefaultContent(kMonthFile))))
                return fail(tr("The calendar of %1 could not be created.\n\n%2")
                                .arg(monthName(month.key()), document.GetParseError()));
        }
        else if (!loadMonth(month.key(), true, document))
            return false;
        bool changed = !newPath.isEmpty();
        try
        {
            // The month's days by id, read in one pass (the first of an id
            // is the one the calendar uses).
            QHash<QString, CToviXmlNode> dates;
            forEachChild(document.AsNode(), kDate,
                         [&](const CToviXmlNode& date)
                         {
                             const QString id = date.GetValue(QStringLiteral("id"));
                             if (!dates.contains(id))
                                 dates.insert(id, date);
                             return true;
                         });
            for (const QDate& day : month.value())
            {
                const QString id = DateId(day);
                auto date = dates.find(id);
                // A day missing from the file is appended and added to dates, so a day listed
                // twice in days is marked only once.
                if (date == dates.end())
                    date = dates.insert(id, appendDate(document, id));
                else if (date->GetValue(QStringLiteral("statistics")) == QLatin1String("1"))
                    continue;
                date->SetValue(QStringLiteral("statistics"), "1");
                changed = true;
            }
        }
        catch (const CToviXmlException& failure)
        {
            return fail(QString::fromUtf8(failure.what()));
        }
        // A month whose days are all marked already is left as it is.
        if (changed && !saveMonth(document, month.key(), newPath))
            return false;
    }
    return true;
}

// Sets or clears one day's statistics flag, creating the month file and the day when absent, even
// when clearing.
bool CToviCalendarData::SetStatistics(const QDate& day, bool stored)
{
    const CToviProfileLock lock(m_csLogin);
    if (lock.IsBusy())
        return fail(lock.GetErrorString());
    m_csLastError.clear();
    CToviXmlDocument document;
    if (!loadMonth(day, true, document))
        return false;
    try
    {
        CToviXmlNode date = findDate(document, day, true);
        date.SetValue(QStringLiteral("statistics"), stored ? "1" : "0");
    }
    catch (const CToviXmlException& failure)
    {
        return fail(QString::fromUtf8(failure.what()));
    }
    return saveMonth(document, day);
}
