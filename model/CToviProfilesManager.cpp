/*
 * Performs the profile administration that needs no windows. Each call opens a fresh
 * CToviProfileCollection on m_csProfilesFile and, for a change, serializes it before returning.
 * The administrator is not stored but derived: it is the profile with the earliest valid creation
 * time. Item lists come from per-profile XML files through readItems, with one filter for each
 * kind of item. DeleteProfile works in three steps: it trashes the profile folder, removes the
 * record, and restores the folder if the save fails, using moveToTrash and putBack for the trash.
 * Both status-returning methods record their message through fail, so GetErrorString matches the
 * last result.
 */
#include "CToviProfilesManager.h"

#include "CToviFileException.h"
#include "CToviPathBuilder.h"
#include "CToviProfile.h"
#include "CToviProfileCollection.h"
#include "CToviXmlDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
using ItemFilter = bool (*)(const CToviXmlNode& item);

// Loads the XML file that pathOf gives for login, runs the path query on it and keeps the name/id
// pairs of the items the filter accepts, in document order. A file that does not load gives an
// empty list. A file or XML exception ends the scan and returns whatever was collected before it,
// so callers never see these exceptions.
QList<toviProfileItemTag> readItems(QString (*pathOf)(const QString&), const QString& login,
                                    const QString& path, ItemFilter keep)
{
    QList<toviProfileItemTag> items;
    try
    {
        CToviXmlDocument document;
        if (!document.Load(pathOf(login)))
            return items;
        CToviXmlNodeList list = document.AsNode().FindNodes(path);
        for (int i = 0; i < list.Count(); ++i)
        {
            const CToviXmlNode item = list.Node(i);
            if (keep(item))
                items.append({item.GetValue(QStringLiteral("name")), item.GetValue(QStringLiteral("id"))});
        }
    }
    catch (const CToviFileException&)
    {
    }
    catch (const CToviXmlException&)
    {
    }
    return items;
}
} // namespace

// Stores why as the error text and passes error through, so one return statement both reports and
// records. Success paths pass an empty text, which clears an earlier message.
toviError CToviProfilesManager::fail(toviError error, const QString& why)
{
    m_csError = why;
    return error;
}

QString CToviProfilesManager::FindAdministrator(CToviProfileCollection& profiles)
{
    // Starts at a sentinel far in the future, so only a profile created before it can win; the
    // strict < below keeps the first of equal times.
    QDateTime earliest(QDate(2040, 1, 1), QTime(0, 0));
    QString administrator;
    for (const CToviProfile* profile = profiles.GetFirst(); profile; profile = profiles.GetNext())
    {
        const QDateTime created = profile->GetTimeCreated();
        // An invalid creation time is skipped rather than compared.
        if (created.isValid() && created < earliest)
        {
            earliest = created;
            administrator = profile->GetLoginName();
        }
    }
    return administrator;
}

QString CToviProfilesManager::FindAdministrator() const
{
    // Reads the profiles file afresh on each call; nothing is cached between calls.
    CToviProfileCollection profiles(m_csProfilesFile);
    return FindAdministrator(profiles);
}

bool CToviProfilesManager::CheckAdministratorPassword(const char* password) const
{
    CToviProfileCollection profiles(m_csProfilesFile);
    // When no profile qualifies, FindAdministrator gives an empty name. If the lookup then finds
    // no profile, the method returns true without checking any password.
    const CToviProfile* administrator = profiles[FindAdministrator(profiles)];
    return !administrator || administrator->IsPasswordValid(password);
}

QList<toviProfileItemTag> CToviProfilesManager::ReadLibraryItems(const QString& login)
{
    return readItems(&CToviPathBuilder::GetProfileLibraryDataPath, login,
                     QStringLiteral("//library/item[@type='workout']"),
                     [](const CToviXmlNode& item)
                     {
                         // A workout is listed only when it has a non-empty name, a non-empty id
                         // and at least one set child.
                         return !item.GetValue(QStringLiteral("name")).isEmpty() &&
                                !item.GetValue(QStringLiteral("id")).isEmpty() &&
                                item.FindNode(QStringLiteral("set")).IsValid();
                     });
}

QList<toviProfileItemTag> CToviProfilesManager::ReadReports(const QString& login)
{
    // Keeps every item of the charts file except those whose type is exactly chart.
    return readItems(&CToviPathBuilder::GetProfileChartsPath, login, QStringLiteral("//charts/item"),
                     [](const CToviXmlNode& item)
                     { return item.GetValue(QStringLiteral("type")) != QLatin1String("chart"); });
}

toviError CToviProfilesManager::ResetPassword(const QString& login)
{
    CToviProfileCollection profiles(m_csProfilesFile);
    // A collection that failed to read is reported with its own code and text before any lookup.
    if (profiles.GetLastError() != toviSuccess)
        return fail(profiles.GetLastError(), profiles.GetErrorString());
    CToviProfile* profile = profiles[login];
    if (!profile)
        return fail(toviErrUnknownProfile, tr("There is no profile '%1'.").arg(login));
    // The new password exists only in memory until Serialize writes it.
    profile->SetPassword(DefaultPassword);
    if (profiles.Serialize() != toviSuccess)
        return fail(profiles.GetLastError(), profiles.GetErrorString());
    // Success still goes through fail so that any earlier error text is cleared.
    return fail(toviSuccess, QString());
}

toviError CToviProfilesManager::DeleteProfile(const QString& login)
{
    CToviProfileCollection profiles(m_csProfilesFile);
    if (profiles.GetLastError() != toviSuccess)
        return fail(profiles.GetLastError(), profiles.GetErrorString());
    if (!profiles[login])
        return fail(toviErrUnknownProfile, tr("There is no profile '%1'.").arg(login));

    // Not GetProfilePath: that one would make the folders it is asked about.
    const QString folder =
        CToviPathBuilder::GetDataPath() + QLatin1Char('/') + CToviPathBuilder::GetProfileFolderName(login);
    QString trashed;
    const QFileInfo info(folder);
    // A dangling link reports exists() false but isSymLink() true, so it is trashed too. A folder
    // that is simply absent leaves trashed empty, and nothing is restored later.
    if ((info.exists() || info.isSymLink()) && !moveToTrash(folder, trashed))
        return fail(toviErrFileOpen, tr("%1 could not be moved to the trash.").arg(folder));

    // The record names the profile's picture, a copy in the data folder.
    CToviProfile removed(*profiles[login]->GetData());
    profiles.DeleteEntity(login);
    const toviError saved = profiles.Serialize();
    // Deleting the last profile removes the profiles file: that is success.
    if (saved == toviSuccess || saved == toviErrNoProfile)
    {
        // Only now that no record names it; a picture outside the data
        // folder (a damaged record) is never touched.
        removed.SetPicture(QString());
        return fail(toviSuccess, QString());
    }

    // Only a folder that this call trashed is moved back.
    if (!trashed.isEmpty())
        putBack(trashed, folder);
    return fail(saved, profiles.GetErrorString());
}

bool CToviProfilesManager::moveToTrash(const QString& path, QString& trashed)
{
    const QDir current = QDir::current();
    // Records whether these two folders were already there, so the clean-up below removes only
    // ones the trash call created.
    const bool hadFiles = current.exists(QStringLiteral("files"));
    const bool hadInfo = current.exists(QStringLiteral("info"));
    if (!QFile::moveToTrash(path, &trashed))
        return false;
    // When no trash folder can be made, Qt 6.4 still reports success, having
    // moved the folder to "files" under the current folder.
    if (QFileInfo(trashed).isAbsolute())
        return true;
    // The relative result is resolved against the current folder before the item is moved back.
    // rmdir then removes the helper folders only if they are empty.
    putBack(current.absoluteFilePath(trashed), path);
    if (!hadFiles)
        current.rmdir(QStringLiteral("files"));
    if (!hadInfo)
        current.rmdir(QStringLiteral("info"));
    // The caller gets failure with no trashed location, so DeleteProfile will not try to put
    // anything back.
    trashed.clear();
    return false;
}

void CToviProfilesManager::putBack(const QString& trashed, const QString& path)
{
    // When the rename fails, the trash note is kept, since the item is still in the trash.
    if (!QDir().rename(trashed, path))
        return;
    // The trash's note about the folder would otherwise describe nothing.
    const QFileInfo inTrash(trashed);
    // For a trashed item .../Trash/files/x, this removes .../Trash/info/x.trashinfo, the note of
    // the same name in the sibling info folder.
    QFile::remove(QDir::cleanPath(inTrash.absolutePath() + QStringLiteral("/../info/") + inTrash.fileName() +
                                  QStringLiteral(".trashinfo")));
}
