/*
 * Reads and writes the item documents that calendar entries keep in the profile database's
 * EventItem table. Load and Save both connect through connectProfileDb and address the row through
 * the kFirstRow subquery, so when one identifier has several rows they both act on the row with
 * the lowest EventItemID. Load accepts only stored text that parses and has the root "item". Save
 * makes the same check before it touches the database, and then requires that exactly one row
 * changed. Every failure is reported through the caller's error string.
 */
#include "CToviCalendarSnapshots.h"

#include "CToviDatabase.h"
#include "CToviFileException.h"
#include "CToviItemFiles.h"
#include "CToviPathBuilder.h"

bool CToviCalendarSnapshots::IsSnapshot(const QString& id)
{
    return id.startsWith(QLatin1String("_EVE_"));
}

namespace
{
// Connects only when a login is given and the paths are valid. A failed Connect leaves the
// database's own description in error.
bool connectProfileDb(CToviDatabase& db, const QString& login, QString& error)
{
    try
    {
        if (!login.isEmpty() && CToviPathBuilder::IsValid() &&
            db.Connect(CToviPathBuilder::GetProfileDbPath(login)) == toviSuccess)
            return true;
        error = db.GetLastErrorDescription();
    }
    catch (const CToviFileException& failure)
    {
        error = CToviItemFiles::FileProblem(failure);
    }
    // An empty login, invalid paths, or a failure that gave no text all end up with this message.
    if (error.isEmpty())
        error = CToviCalendarSnapshots::tr("Nobody is logged in.");
    return false;
}

// Of several rows with one identifier, the snapshot is the oldest: it is
// the one read and the one written.
const char* const kFirstRow =
    "(SELECT EventItemID FROM EventItem WHERE EventItemIdentifier = ? ORDER BY EventItemID LIMIT 1)";
} // namespace

CToviXmlDocument CToviCalendarSnapshots::Load(const QString& login, const QString& id, QString& error)
{
    CToviDatabase db;
    if (!connectProfileDb(db, login, error))
        return CToviXmlDocument(nullptr);
    // The identifier is bound as a parameter. Only the fixed text of kFirstRow is spliced in
    // through %1, and its placeholder takes id.
    const std::unique_ptr<CToviRecordset> rows = db.GetDisconnectedRecordset(
        QStringLiteral("SELECT EventItemData FROM EventItem WHERE EventItemID = %1")
            .arg(QLatin1String(kFirstRow)),
        {id});
    if (!rows)
    {
        error = db.GetLastErrorDescription();
        return CToviXmlDocument(nullptr);
    }
    if (rows->IsEmpty())
    {
        error = CToviCalendarSnapshots::tr("The calendar entry \"%1\" could not be found.").arg(id);
        return CToviXmlDocument(nullptr);
    }
    CToviXmlDocument snapshot;
    QString why;
    // Text that parses but has another root is refused just like text that does not parse.
    if (!snapshot.LoadXML(rows->GetValue(0).toString()))
        why = snapshot.GetParseError();
    else if (snapshot.AsNode().Name() != QLatin1String("item"))
        why = CToviCalendarSnapshots::tr("The calendar entry holds no \"item\" element.");
    else
        return snapshot;
    // The message that an unloadable item file gets, followed by the particular reason.
    error = tr(CToviItemFiles::kItemNotLoaded) + QStringLiteral("\n\n") + why;
    return CToviXmlDocument(nullptr);
}

bool CToviCalendarSnapshots::Save(const QString& login, const QString& id, const QString& document,
                                  QString& error)
{
    // Checked before connecting, so text that is not an item document never reaches the database.
    CToviXmlDocument check;
    if (!check.LoadXML(document) || check.AsNode().Name() != QLatin1String("item"))
    {
        error = tr("The calendar entry was not saved: the document is no item document.\n\n") +
                check.GetParseError();
        return false;
    }
    CToviDatabase db;
    if (!connectProfileDb(db, login, error))
        return false;
    if (db.Execute(QStringLiteral("UPDATE EventItem SET EventItemData = ? WHERE EventItemID = %1")
                       .arg(QLatin1String(kFirstRow)),
                   {document, id}) != toviSuccess)
    {
        error = db.GetLastErrorDescription();
        return false;
    }
    // When no row has the identifier, the subquery yields NULL and matches nothing, so no row
    // changes.
    if (db.GetChangedRows() != 1)
    {
        error = tr("The calendar entry \"%1\" no longer exists, so it could not be saved.").arg(id);
        return false;
    }
    return true;
}
