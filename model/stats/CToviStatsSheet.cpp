/*
 * Holds one day's StatsItem rows in memory as a tree of two roots, each with groups of rows, and
 * writes the user's changes back. Load and Reload read the day through readDay and place each row
 * with appendRow, which gives it a fresh id from m_nNextId. Edits mark rows as edited. Deleting a
 * row that was read from the database records it in m_Deleted through forgetStored, so that Save
 * can remove it by StatsItemID. Save first compares each row's storedId and storedBase with the
 * day as it is stored now, then writes, then calls Load to rebuild the tree; Reload instead merges
 * the user's non-conflicting changes onto a fresh read.
 */
#include "CToviStatsSheet.h"

#include "CToviCalendarData.h"
#include "CToviDatabase.h"
#include "CToviPathBuilder.h"
#include "CToviProfileLock.h"
#include "CToviRecordset.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"

#include <QLocale>
#include <QSet>

#include <cmath>
#include <limits>

namespace
{
// The unit GetShownUnit gives a row whose storage kind is Unknown.
const QLatin1String kUnknownUnit("(unknown)");

// The category of a stored row: 0 or 1, else -1 (NULL, text, another number).
int categoryOf(const QVariant& value)
{
    // Only integer and double variants count, so a NULL or a text "1" gives -1 and readDay and
    // Save both ignore the row; a double 1.0 counts as category 1.
    const int type = value.typeId();
    if (type != QMetaType::LongLong && type != QMetaType::Int && type != QMetaType::Double)
        return -1;
    const double category = value.toDouble();
    return category == 0 ? 0 : category == 1 ? 1 : -1;
}

// A stored value that is a number (finite or not).
bool numberOf(const QVariant& value, double& number)
{
    // Same type test as categoryOf. NaN is refused, but infinities pass, so readDay keeps them and
    // IsShowable then reports them as not showable.
    const int type = value.typeId();
    if (type != QMetaType::LongLong && type != QMetaType::Int && type != QMetaType::Double)
        return false;
    number = value.toDouble();
    return !std::isnan(number);
}

// A row of the day as the database holds it now.
struct CurrentTag
{
    // The statistic's key, built by toviStatsItemTag::Key from category, group and name; Save uses
    // it to match rows stored by others to the sheet's statistics.
    QString key;
    QVariant value;
};

// An exact comparison with the value read at load, so any difference counts as changed elsewhere,
// and so does a stored value that is no longer a number.
bool sameValue(const QVariant& stored, double read)
{
    double number = 0;
    return numberOf(stored, number) && number == read;
}
} // namespace

CToviStatsSheet::CToviStatsSheet(const QString& login, const toviStatsUnitsTag& units)
    : m_csLogin(login), m_Units(units)
{
}

QString CToviStatsSheet::RootName(int root)
{
    return root == ExerciseRoot ? tr("Exercise Statistics") : tr("Body Statistics");
}

bool CToviStatsSheet::fail(const QString& message)
{
    m_csLastError = message;
    return false;
}

// Reading ----------------------------------------------------------------------------

bool CToviStatsSheet::readDay(const QDate& day, QList<toviStatsRowTag>& rows)
{
    rows.clear();
    // With no login or no valid path the empty day counts as read, so Load sets m_bRead and a
    // later Save fails with its own "Nobody is logged in."
    if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
        return true;
    CToviDatabase db;
    QString why;
    if (!db.ConnectProfile(m_csLogin, why))
        return fail(tr("The statistics could not be read.\n\n") + why);
    // Ordered by name and then ID, so rows come out by name within each group, and a name stored
    // twice keeps its lower ID first.
    const auto records = db.GetDisconnectedRecordset(
        QStringLiteral("SELECT StatsItemName, StatsItemValue, StatsItemCategory, StatsItemGroup, "
                       "StatsItemStorage, StatsItemID FROM StatsItem WHERE StatsItemDate = ? "
                       "ORDER BY StatsItemName, StatsItemID"),
        {day});
    if (!records)
        return fail(tr("The statistics could not be read.\n\n") + db.GetLastErrorDescription());
    // The date as text is used only in the warning below.
    const QString date = QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd"));
    for (records->MoveFirst(); !records->IsEOF(); records->MoveNext())
    {
        // Rows of other kinds are someone else's: never shown, never touched.
        const QString name = records->GetValue(0).toString();
        const int category = categoryOf(records->GetValue(2));
        if (name.isEmpty() || category < 0)
            continue;
        toviStatsRowTag row;
        // A non-numeric value is not added to the sheet; the warning quotes the stored text so the
        // user can find it.
        if (!numberOf(records->GetValue(1), row.base))
        {
            m_Warnings << tr("The value of \"%1\" on %2 is no number (%3); it is not shown and is "
                             "kept as it is.")
                              .arg(name, date, records->GetValue(1).toString());
            continue;
        }
        row.item = {name, records->GetValue(3).toString(), records->GetValue(4).toString(), category};
        row.storedId = records->GetValue(5).toLongLong();
        // storedBase keeps the value exactly as read; Save compares it with the database to tell
        // whether another program changed the row.
        row.storedBase = row.base;
        rows.append(row);
    }
    return true;
}

// Only the groups and their maps are reset; m_nNextId keeps counting, so ids stay unique for the
// sheet's life.
void CToviStatsSheet::clearRoots()
{
    for (RootTag& root : m_Roots)
        root = RootTag();
}

// A row the user added (storedId 0) has nothing stored to delete, so it is dropped without trace.
void CToviStatsSheet::forgetStored(const toviStatsRowTag& row)
{
    if (row.storedId != 0)
        m_Deleted.append(row);
}

bool CToviStatsSheet::IsShowable(const toviStatsRowTag& row)
{
    return std::isfinite(row.base);
}

quint32 CToviStatsSheet::appendRow(toviStatsRowTag row)
{
    // Any category other than 1 lands under BodyRoot; readDay and AddItems pass only 0 or 1.
    RootTag& root = m_Roots[row.item.category == 1 ? ExerciseRoot : BodyRoot];
    auto found = root.map.constFind(row.item.group);
    int group = 0;
    if (found == root.map.constEnd())
    {
        // The new group's index is the group count before appending, for example 2 when "Arms" and
        // "Legs" exist and "Core" is new.
        group = int(root.groups.size());
        root.groups.append({row.item.group, {}});
        root.map.insert(row.item.group, group);
    }
    else
        group = found.value();
    // The id is set on the by-value copy that is stored, and that same id is returned to the
    // caller.
    row.id = m_nNextId++;
    root.groups[group].rows.append(row);
    return row.id;
}

bool CToviStatsSheet::Load(const QDate& day)
{
    // Everything is reset, including the deletions and conflicts; a failed read leaves an empty
    // sheet with m_bRead false, which makes Save refuse.
    m_csLastError.clear();
    m_Warnings.clear();
    clearRoots();
    m_Deleted.clear();
    m_Conflicts.clear();
    m_Day = day;
    m_bChanged = false;
    QList<toviStatsRowTag> rows;
    m_bRead = readDay(day, rows);
    for (const toviStatsRowTag& row : rows)
        appendRow(row);
    return m_bRead;
}

bool CToviStatsSheet::CopyFrom(const QDate& other)
{
    m_csLastError.clear();
    m_Warnings.clear();
    QList<toviStatsRowTag> rows;
    // Reading happens first, so a failure leaves the sheet exactly as it was.
    if (!readDay(other, rows))
        return false;
    // The day's own rows go; the copies are new rows of the day.
    for (const toviStatsRowTag& row : GetRows())
        forgetStored(row);
    // The day's stored rows are already in m_Deleted, so Save deletes them and inserts the copies
    // in their place.
    clearRoots();
    for (toviStatsRowTag row : rows)
    {
        // A storedId of 0 makes Save insert the row; edited being true makes Save consider it at
        // all.
        row.storedId = 0;
        row.storedBase = 0;
        row.edited = true;
        appendRow(row);
    }
    m_bChanged = true;
    return true;
}

// The tree -----------------------------------------------------------------------------

const QList<toviStatsGroupTag>& CToviStatsSheet::GetGroups(int root) const
{
    // Any value other than ExerciseRoot reads the body root, so an out-of-range index never
    // reaches the array.
    return m_Roots[root == ExerciseRoot ? ExerciseRoot : BodyRoot].groups;
}

const toviStatsRowTag* CToviStatsSheet::FindRow(quint32 id) const
{
    // The pointer points into a group's list, so any call that adds or removes rows can leave it
    // dangling.
    return const_cast<CToviStatsSheet*>(this)->findRow(id);
}

toviStatsRowTag* CToviStatsSheet::findRow(quint32 id)
{
    for (RootTag& root : m_Roots)
        for (toviStatsGroupTag& group : root.groups)
            for (toviStatsRowTag& row : group.rows)
                if (row.id == id)
                    return &row;
    return nullptr;
}

QList<toviStatsRowTag> CToviStatsSheet::GetRows() const
{
    QList<toviStatsRowTag> rows;
    for (const RootTag& root : m_Roots)
        for (const toviStatsGroupTag& group : root.groups)
            rows += group.rows;
    return rows;
}

int CToviStatsSheet::GetRowCount() const
{
    int count = 0;
    for (const RootTag& root : m_Roots)
        for (const toviStatsGroupTag& group : root.groups)
            count += int(group.rows.size());
    return count;
}

// Changes --------------------------------------------------------------------------------

QList<toviStatsItemTag> CToviStatsSheet::GetMissingBodyItems(const QList<toviStatsItemTag>& offered) const
{
    // Names are compared across every body group, so a name present in any group counts as
    // present.
    QSet<QString> present;
    for (const toviStatsGroupTag& group : m_Roots[BodyRoot].groups)
        for (const toviStatsRowTag& row : group.rows)
            present.insert(row.item.name);
    QList<toviStatsItemTag> missing;
    for (const toviStatsItemTag& item : offered)
        if (item.category == 0 && !present.contains(item.name))
        {
            // Adding the offered name as well drops later duplicates within offered itself.
            present.insert(item.name);
            missing.append(item);
        }
    return missing;
}

QList<quint32> CToviStatsSheet::AddItems(const QList<toviStatsItemTag>& items)
{
    QList<quint32> added;
    for (const toviStatsItemTag& item : items)
    {
        // The category doubles as the root index, so only 0 and 1 are accepted, and empty names
        // are skipped.
        if (item.name.isEmpty() || (item.category != 0 && item.category != 1))
            continue;
        const RootTag& root = m_Roots[item.category];
        const auto group = root.map.constFind(item.group);
        bool present = false;
        if (group != root.map.constEnd())
            for (const toviStatsRowTag& row : root.groups[group.value()].rows)
                present = present || row.item.name == item.name;
        if (present)
            continue;
        toviStatsRowTag row;
        row.item = item;
        row.edited = true;
        added.append(appendRow(row));
        m_bChanged = true;
    }
    return added;
}

bool CToviStatsSheet::Delete(quint32 id)
{
    for (RootTag& root : m_Roots)
        for (qsizetype g = 0; g < root.groups.size(); ++g)
        {
            QList<toviStatsRowTag>& rows = root.groups[g].rows;
            for (qsizetype r = 0; r < rows.size(); ++r)
            {
                if (rows[r].id != id)
                    continue;
                forgetStored(rows[r]);
                rows.removeAt(r);
                // An emptied group goes with its last row.
                if (rows.isEmpty())
                {
                    // Removing a group shifts the indexes of the groups after it, so the
                    // name-to-index map is rebuilt from scratch. Returning right after this keeps
                    // the loop indexes from being used after the removal.
                    root.groups.removeAt(g);
                    root.map.clear();
                    for (int i = 0; i < int(root.groups.size()); ++i)
                        root.map.insert(root.groups[i].name, i);
                }
                m_bChanged = true;
                return true;
            }
        }
    return false;
}

void CToviStatsSheet::DeleteAll()
{
    // Deleting an already empty sheet does not mark it changed.
    if (GetRowCount() > 0)
        m_bChanged = true;
    for (const toviStatsRowTag& row : GetRows())
        forgetStored(row);
    clearRoots();
}

bool CToviStatsSheet::SetShownValue(quint32 id, const QString& text)
{
    m_csLastError.clear();
    toviStatsRowTag* row = findRow(id);
    if (!row)
        return false;
    const CToviStatsStorage storage(row->item.storage);
    double typed = 0;
    // A text that cannot be parsed returns false with the error left empty, since it was cleared
    // above.
    if (!storage.Parse(text, m_Units, typed))
        return false;
    if (const QString refused = storage.Refuse(typed, m_Units); !refused.isEmpty())
        return fail(refused);
    // Typing what is shown already is no change: the stored figure stays.
    double shown = 0;
    // The current value is formatted and parsed back in the user's units; when that equals the
    // typed figure, the exact stored base is kept. For example, typing 80 for a shown 80.0 leaves
    // an unrounded stored value untouched. A row that cannot be shown always takes the typed
    // value.
    if (IsShowable(*row) && storage.Parse(storage.Format(row->base, m_Units), m_Units, shown) &&
        shown == typed)
        return true;
    row->base = typed;
    row->edited = true;
    m_bChanged = true;
    return true;
}

// What a row shows ---------------------------------------------------------------------------

CToviStatsStorage CToviStatsSheet::GetStorage(quint32 id) const
{
    const toviStatsRowTag* row = FindRow(id);
    return CToviStatsStorage(row ? row->item.storage : QString());
}

QString CToviStatsSheet::GetShownNumber(quint32 id) const
{
    const toviStatsRowTag* row = FindRow(id);
    if (!row)
        return QString();
    if (!IsShowable(*row))
        return tr("(cannot be shown)");
    const CToviStatsStorage storage(row->item.storage);
    QString shown = storage.Format(row->base, m_Units);
    // The trailing "%" is removed so the editor holds only the number; GetShownUnit supplies the
    // "%" separately.
    if (storage.GetKind() == CToviStatsStorage::Percentage && shown.endsWith(QLatin1Char('%')))
        shown.chop(1);
    return shown;
}

QString CToviStatsSheet::GetShownUnit(quint32 id) const
{
    const CToviStatsStorage storage = GetStorage(id);
    switch (storage.GetKind())
    {
    case CToviStatsStorage::Percentage:
        return QStringLiteral("%");
    case CToviStatsStorage::Unknown:
        return kUnknownUnit;
    default:
        return storage.GetUnit(m_Units);
    }
}

QString CToviStatsSheet::GetShownText(quint32 id) const
{
    QString number = GetShownNumber(id);
    const QString unit = GetShownUnit(id);
    if (unit.isEmpty())
        return number;
    // A percentage is joined without a space ("18%"); any other unit gets one ("80.0 lb").
    return unit == QLatin1String("%") ? number + unit : number + QLatin1Char(' ') + unit;
}

// Saving -------------------------------------------------------------------------------------

QString CToviStatsSheet::GetConflictText() const
{
    return tr("Some values of this day were changed by another program since the sheet was opened: "
              "%1.")
        .arg(GetConflicts().join(QStringLiteral(", ")));
}

bool CToviStatsSheet::Save(SaveMode mode)
{
    m_csLastError.clear();
    m_Warnings.clear();
    m_Conflicts.clear();
    if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
        return fail(tr("Nobody is logged in."));
    if (!m_Day.isValid())
        return fail(tr("The sheet has no day."));
    // Rows that could not be read must not be replaced unseen.
    if (!m_bRead)
        return fail(tr("The statistics of the day could not be read, so they cannot be replaced. "
                       "Close the sheet and open it again."));
    // No other writer between reading the day as it is now and its mark.
    const CToviProfileLock lock(m_csLogin);
    if (lock.IsBusy())
        return fail(lock.GetErrorString());
    CToviDatabase db;
    QString why;
    if (!db.ConnectProfile(m_csLogin, why))
        return fail(tr("The statistics could not be saved.\n\n") + why);
    // BEGIN IMMEDIATE takes the write lock at once, so the day read next cannot change before the
    // writes below.
    if (db.Execute(QStringLiteral("BEGIN IMMEDIATE")) != toviSuccess)
        return fail(tr("The statistics could not be saved.\n\n") + db.GetLastErrorDescription());
    // Every failure after BEGIN rolls back through this function, leaving the database as it was;
    // the sheet's rows and m_Deleted are kept for another try.
    const auto abandon = [&](const QString& text)
    {
        db.Execute(QStringLiteral("ROLLBACK"));
        return fail(text);
    };
    const auto failed = [&]
    { return abandon(tr("The statistics could not be saved.\n\n") + db.GetLastErrorDescription()); };

    // The day as it is now.
    const auto records = db.GetRecordset(
        QStringLiteral("SELECT StatsItemID, StatsItemName, StatsItemValue, StatsItemCategory, StatsItemGroup "
                       "FROM StatsItem WHERE StatsItemDate = ?"),
        {m_Day});
    if (!records)
        return failed();
    // Keyed by StatsItemID and holding every named row of category 0 or 1, whatever its value's
    // type.
    QHash<qint64, CurrentTag> current;
    for (records->MoveFirst(); !records->IsEOF(); records->MoveNext())
    {
        const int category = categoryOf(records->GetValue(3));
        const QString name = records->GetValue(1).toString();
        if (name.isEmpty() || category < 0)
            continue;
        current.insert(
            records->GetValue(0).toLongLong(),
            {toviStatsItemTag::Key(category, records->GetValue(4).toString(), name), records->GetValue(2)});
    }
    const QList<toviStatsRowTag> rows = GetRows();
    QSet<qint64> known; // rows this sheet read
    for (const toviStatsRowTag& row : rows)
        if (row.storedId != 0)
            known.insert(row.storedId);
    for (const toviStatsRowTag& row : std::as_const(m_Deleted))
        known.insert(row.storedId);
    // Rows stored elsewhere since, by statistic.
    QMultiHash<QString, qint64> foreign;
    // A current row whose ID this sheet never read was stored by someone else after Load; such
    // rows are grouped by statistic key.
    for (auto it = current.cbegin(); it != current.cend(); ++it)
        if (!known.contains(it.key()))
            foreign.insert(it->key, it.key());

    for (const toviStatsRowTag& row : rows)
    {
        if (!row.edited)
            continue;
        const auto now = current.constFind(row.storedId);
        // A row read from the database conflicts when its stored row is gone or holds another
        // value than storedBase. A row the user added conflicts when another row of its statistic
        // has appeared. For example, weight read as 80 and edited to 81 while another program
        // stored 82: sameValue(82, 80) fails, so the weight is listed.
        const bool changedElsewhere = row.storedId != 0
                                          ? now == current.cend() || !sameValue(now->value, row.storedBase)
                                          : foreign.contains(row.item.Key());
        if (changedElsewhere && !m_Conflicts.contains(row.item))
            m_Conflicts << row.item;
    }
    // A deleted row conflicts only when it still exists with another value; one already deleted
    // elsewhere is simply absent.
    for (const toviStatsRowTag& row : std::as_const(m_Deleted))
    {
        const auto now = current.constFind(row.storedId);
        if (now != current.cend() && !sameValue(now->value, row.storedBase) &&
            !m_Conflicts.contains(row.item))
            m_Conflicts << row.item;
    }
    // Under StopOnConflict any conflict rolls everything back; under KeepMine the list is dropped
    // and the writes go ahead.
    if (!m_Conflicts.isEmpty() && mode != KeepMine)
        return abandon(GetConflictText());
    m_Conflicts.clear();

    const QString insert =
        QStringLiteral("INSERT INTO StatsItem (StatsItemDate, StatsItemName, StatsItemValue, "
                       "StatsItemCategory, StatsItemGroup, StatsItemStorage) "
                       "VALUES (?, ?, ?, ?, ?, ?)");
    const QString remove = QStringLiteral("DELETE FROM StatsItem WHERE StatsItemID = ?");
    // The formatted date is bound only in the insert; the queries bind m_Day itself.
    const QVariant day = CToviDatabase::FormatDate(m_Day);
    for (const toviStatsRowTag& row : std::as_const(m_Deleted))
        if (db.Execute(remove, {row.storedId}) != toviSuccess)
            return failed();
    for (const toviStatsRowTag& row : rows)
    {
        if (!row.edited)
            continue;
        // The row is updated only when its stored row still exists; an edited row whose stored row
        // vanished elsewhere is inserted anew.
        if (row.storedId != 0 && current.contains(row.storedId))
        {
            if (db.Execute(QStringLiteral("UPDATE StatsItem SET StatsItemValue = ? WHERE StatsItemID = ?"),
                           {row.base, row.storedId}) != toviSuccess)
                return failed();
            continue;
        }
        // One value per statistic and day: the user's takes the place of
        // one stored elsewhere meanwhile.
        for (const qint64 other : foreign.values(row.item.Key()))
            if (db.Execute(remove, {other}) != toviSuccess)
                return failed();
        if (db.Execute(insert, {day, row.item.name, row.base, row.item.category, row.item.group,
                                row.item.storage}) != toviSuccess)
            return failed();
    }
    // The day's named rows of category 0 or 1 are counted after the writes and before COMMIT, so
    // the mark matches what is committed, including rows the sheet does not show.
    const auto count = db.GetRecordset(
        QStringLiteral(
            "SELECT COUNT(*) FROM StatsItem WHERE StatsItemDate = ? AND StatsItemCategory IN (0, 1) "
            "AND StatsItemName IS NOT NULL AND StatsItemName <> ''"),
        {m_Day});
    if (!count)
        return failed();
    count->MoveFirst();
    const bool hasRows = !count->IsEOF() && count->GetValue(0).toLongLong() > 0;
    if (db.Execute(QStringLiteral("COMMIT")) != toviSuccess)
        return failed();
    // The connection is closed before the calendar and Load, which use their own.
    db.Disconnect();

    CToviCalendarData calendar(m_csLogin);
    QStringList warnings;
    // A mark that cannot be set is only a warning, because the rows are already committed.
    if (!calendar.SetStatistics(m_Day, hasRows))
        warnings << tr("The calendar could not mark the day.\n\n") + calendar.GetLastError();
    // The sheet shows the day as stored now, with what others stored too.
    Load(m_Day);
    // Load clears m_Warnings, so the calendar warning is kept aside and put before the warnings of
    // the new read.
    m_Warnings = warnings + m_Warnings;
    return true;
}

QStringList CToviStatsSheet::GetConflicts() const
{
    QStringList names;
    // Only the names are listed; the groups and categories of the conflicting items are dropped.
    for (const toviStatsItemTag& item : m_Conflicts)
        names << item.name;
    return names;
}

bool CToviStatsSheet::Reload()
{
    m_csLastError.clear();
    m_Warnings.clear();
    QList<toviStatsRowTag> stored;
    // The day is read first, so a failure changes nothing.
    if (!readDay(m_Day, stored))
        return false;
    QSet<QString> conflicts;
    for (const toviStatsItemTag& item : std::as_const(m_Conflicts))
        conflicts.insert(item.Key());
    // These pointers point into stored, which is left unchanged until the method returns.
    QHash<qint64, const toviStatsRowTag*> byId;
    for (const toviStatsRowTag& row : stored)
        byId.insert(row.storedId, &row);
    // The user's changes, except those of rows changed elsewhere.
    QHash<qint64, toviStatsRowTag> edited;
    QList<toviStatsRowTag> added;
    for (const toviStatsRowTag& row : GetRows())
    {
        // Edits of rows whose statistic was in conflict are dropped, so those rows show the value
        // stored now.
        if (!row.edited || conflicts.contains(row.item.Key()))
            continue;
        if (row.storedId == 0)
            added.append(row);
        else
            edited.insert(row.storedId, row);
    }
    QSet<qint64> deleted;
    QList<toviStatsRowTag> stillDeleted;
    // A deletion is kept only while its row still exists, and the row as read now replaces it, so
    // its storedBase matches the database.
    for (const toviStatsRowTag& row : std::as_const(m_Deleted))
        if (!conflicts.contains(row.item.Key()) && byId.contains(row.storedId))
        {
            deleted.insert(row.storedId);
            stillDeleted.append(*byId.value(row.storedId));
        }

    clearRoots();
    m_Deleted = stillDeleted;
    QSet<QString> present;
    for (toviStatsRowTag row : stored)
    {
        if (deleted.contains(row.storedId))
            continue;
        // An edited row takes the user's value but keeps the storedId and storedBase just read, so
        // the next Save compares against the present state.
        if (const auto mine = edited.constFind(row.storedId); mine != edited.cend())
        {
            row.base = mine->base;
            row.edited = true;
        }
        present.insert(row.item.Key());
        appendRow(row);
    }
    // A row the user added is kept only when the day holds no row of its statistic now.
    for (const toviStatsRowTag& row : std::as_const(added))
        if (!present.contains(row.item.Key()))
            appendRow(row);
    m_Conflicts.clear();
    m_bRead = true;
    // m_bChanged counts the edits of rows still in the day as well as those whose stored row has
    // vanished.
    m_bChanged = !m_Deleted.isEmpty() || !edited.isEmpty() || !added.isEmpty();
    return true;
}

QString CToviStatsSheet::GetDocument(const QString& caption) const
{
    try
    {
        CToviXmlDocument document;
        if (!document.LoadXML(QStringLiteral("<item/>")))
            return QString();
        CToviXmlNode item = document.AsNode();
        item.SetValue(QStringLiteral("id"), "0");
        item.SetValue(QStringLiteral("type"), "stats");
        item.SetValue(QStringLiteral("name"), caption);
        item.SetValue(QStringLiteral("readonly"), "0");
        for (int r = 0; r < RootCount; ++r)
        {
            CToviXmlNode part = item.InsertNode(item.NumNodes(), QStringLiteral("part"));
            part.SetValue(QStringLiteral("name"), RootName(r));
            for (const toviStatsGroupTag& group : m_Roots[r].groups)
            {
                // Rows of the unnamed group go straight under the part; a named group gets a set
                // node of its own.
                CToviXmlNode parent = part;
                if (!group.name.isEmpty())
                {
                    parent = part.InsertNode(part.NumNodes(), QStringLiteral("set"));
                    parent.SetValue(QStringLiteral("name"), group.name);
                }
                for (const toviStatsRowTag& row : group.rows)
                {
                    CToviXmlNode property = parent.InsertNode(parent.NumNodes(), QStringLiteral("property"));
                    property.SetValue(QStringLiteral("name"), row.item.name);
                    property.SetValue(QStringLiteral("readonly"), "0");
                    property.SetValue(QStringLiteral("control"), "default");
                    // The property holds the same text as the sheet's page, for example "80.0 lb"
                    // or "(cannot be shown)".
                    property.AppendCData(GetShownText(row.id));
                }
            }
        }
        return document.GetXML();
    }
    catch (const CToviXmlException&)
    {
        // A name that XML cannot hold (a control character).
        return QString();
    }
}
