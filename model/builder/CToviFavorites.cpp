/*
 * Reads and rewrites one profile's favorites file, where each favorite is an item element holding
 * an id, a name and a module type word. Every public call loads the whole document again through
 * loadUrl and keeps only the items whose type matches the word fixed at construction. Toggle and
 * the removals (through removeWhere) hold the profile lock across load, edit and save. Failures
 * never propagate: loadUrl catches file exceptions and the editing calls catch XML exceptions, and
 * each leaves its reason in m_csLastError.
 */
#include "CToviFavorites.h"

#include "CToviFileException.h"
#include "CToviModuleData.h"
#include "CToviProfileLock.h"
#include "CToviXmlDocument.h"
#include "toviBuilderXml.h"

// The module type is turned into its word once, so every filter below compares plain strings.
CToviFavorites::CToviFavorites(const QString& login, toviModuleType type)
    : m_csLogin(login), m_csType(CToviModuleData::TypeWord(type))
{
}

bool CToviFavorites::loadUrl(CToviXmlDocument& favorites)
{
    // Cleared first so the result reflects only this call; a stale message would make a good load
    // report failure.
    m_csLastError.clear();
    if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
    {
        m_csLastError = tr("Nobody is logged in.");
        return false;
    }
    try
    {
        const QString path = CToviPathBuilder::GetProfileFavoritesPath(m_csLogin);
        // Two failures are told apart: text that does not parse, and a parsed file whose root is
        // not named favorites.
        if (!favorites.Load(path))
            m_csLastError = tr("The favorites could not be read.\n\n") + favorites.GetParseError();
        else if (favorites.AsNode().Name() != QLatin1String("favorites"))
            m_csLastError = tr("The favorites could not be read.\n\n\"%1\" holds no \"favorites\" "
                               "element.")
                                .arg(path);
    }
    catch (const CToviFileException& error)
    {
        m_csLastError = error.GetFileName() + QStringLiteral(": ") + error.GetReason();
    }
    return m_csLastError.isEmpty();
}

bool CToviFavorites::saveFile(CToviXmlDocument& favorites)
{
    // Without favorites the file is written as a new profile has it, so a
    // part marked and unmarked leaves the very same bytes.
    CToviXmlNode root = favorites.AsNode();
    if (root.NumNodes() == 0)
        root.SetText(QStringLiteral("\n"));
    if (favorites.Save(CToviPathBuilder::GetProfileFavoritesPath(m_csLogin)))
        return true;
    m_csLastError = tr("The favorites could not be saved.\n\n") + favorites.GetSaveError();
    return false;
}

QSet<QString> CToviFavorites::GetNames(const QString& id)
{
    QSet<QString> names;
    CToviXmlDocument favorites;
    // An empty id gives no names without reading the file; a failed load also gives an empty set,
    // with the reason left for GetLastError.
    if (id.isEmpty() || !loadUrl(favorites))
        return names;
    toviForEachChild(favorites.AsNode(), QLatin1String("item"),
                     [&](const CToviXmlNode& item)
                     {
                         // Duplicate items with the same id and name collapse into one set entry.
                         if (item.GetValue(QStringLiteral("id")) == id &&
                             item.GetValue(QStringLiteral("type")) == m_csType)
                             names.insert(item.GetValue(QStringLiteral("name")));
                     });
    return names;
}

bool CToviFavorites::GetAll(QList<toviFavoriteTag>& all)
{
    all.clear();
    CToviXmlDocument favorites;
    if (!loadUrl(favorites))
        return false;
    toviForEachChild(
        favorites.AsNode(), QLatin1String("item"),
        [&](const CToviXmlNode& item)
        {
            // Items of other modules share the file and are skipped; file order is kept.
            if (item.GetValue(QStringLiteral("type")) == m_csType)
                all.append({item.GetValue(QStringLiteral("id")), item.GetValue(QStringLiteral("name"))});
        });
    return true;
}

bool CToviFavorites::Toggle(const QString& id, const QString& name, bool& favorite)
{
    // The lock lives until return, so no other writer can change the file between this load and
    // the save below.
    const CToviProfileLock lock(m_csLogin);
    if (lock.IsBusy())
    {
        m_csLastError = lock.GetErrorString();
        return false;
    }
    CToviXmlDocument favorites;
    if (!loadUrl(favorites))
        return false;
    try
    {
        CToviXmlNode root = favorites.AsNode();
        // Only the first matching item is taken, so with duplicates one toggle removes just one of
        // them.
        CToviXmlNode found;
        toviForEachChild(root, QLatin1String("item"),
                         [&](const CToviXmlNode& item)
                         {
                             if (!found.IsValid() && item.GetValue(QStringLiteral("id")) == id &&
                                 item.GetValue(QStringLiteral("type")) == m_csType &&
                                 item.GetValue(QStringLiteral("name")) == name)
                                 found = item;
                         });
        if (found.IsValid())
            root.RemoveNode(found);
        else
        {
            // Inserted at index NumNodes(), after every existing child, so GetAll lists it last.
            CToviXmlNode item = root.InsertNode(root.NumNodes(), QStringLiteral("item"));
            item.SetValue(QStringLiteral("id"), id);
            item.SetValue(QStringLiteral("name"), name);
            item.SetValue(QStringLiteral("type"), m_csType);
        }
        if (!saveFile(favorites))
            return false;
        // Assigned only after a successful save, so a failure leaves the caller's value untouched;
        // an item that was found was removed, giving false.
        favorite = !found.IsValid();
        return true;
    }
    catch (const CToviXmlException& error)
    {
        m_csLastError = error.Description();
        return false;
    }
}

template <typename Match> bool CToviFavorites::removeWhere(Match&& match)
{
    const CToviProfileLock lock(m_csLogin);
    if (lock.IsBusy())
    {
        m_csLastError = lock.GetErrorString();
        return false;
    }
    CToviXmlDocument favorites;
    if (!loadUrl(favorites))
        return false;
    try
    {
        CToviXmlNode root = favorites.AsNode();
        bool changed = false;
        toviForEachChild(root, QLatin1String("item"),
                         [&](const CToviXmlNode& item)
                         {
                             if (item.GetValue(QStringLiteral("type")) == m_csType && match(item))
                             {
                                 root.RemoveNode(item);
                                 changed = true;
                             }
                         });
        // With no match the file is not rewritten and the call succeeds; otherwise the save
        // decides.
        return !changed || saveFile(favorites);
    }
    catch (const CToviXmlException& error)
    {
        m_csLastError = error.Description();
        return false;
    }
}

bool CToviFavorites::RemoveNames(const QString& id, const QStringList& names)
{
    // An empty list returns true without taking the lock or reading the file.
    if (names.isEmpty())
        return true;
    return removeWhere(
        [&](const CToviXmlNode& item)
        {
            return item.GetValue(QStringLiteral("id")) == id &&
                   names.contains(item.GetValue(QStringLiteral("name")));
        });
}

bool CToviFavorites::RemoveFile(const QString& id)
{
    return RemoveFiles({id});
}

bool CToviFavorites::RemoveFiles(const QSet<QString>& ids)
{
    // As in RemoveNames, an empty set does no file work.
    if (ids.isEmpty())
        return true;
    return removeWhere([&](const CToviXmlNode& item)
                       { return ids.contains(item.GetValue(QStringLiteral("id"))); });
}
