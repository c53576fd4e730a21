/*
 * Keeps a profile's index of a module's items (root `data`, with `item` entries carrying id, type,
 * name and readonly) and the folder tree (root `tree`, with `group` elements listing `item` ids),
 * and makes changes to both. Load first streams the index into m_Entries without building a
 * document, and falls back to a document load when the scan refuses the file; look-ups read the
 * document when one is held and the scanned entries otherwise. Every change goes through
 * beginChange, which takes the profile lock and reloads the index as a document. The change is
 * then made on a clone, written through saveAll's journal, and adopted with setIndex only once
 * every file is saved. A file lies in the first group of its module that lists it, and
 * BuildFileTree, GetFolderOfItem and DeleteFolder all follow that rule.
 */
#include "CToviModuleData.h"

#include "CToviFavorites.h"
#include "CToviFileException.h"
#include "CToviFileJournal.h"
#include "CToviTemplates.h"
#include "CToviXmlProc.h"
#include "toviBuilderXml.h"
#include "toviItemIdentifier.h"
#include "toviXmlScan.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// A pseudo folder: findGroup maps this name, in any case, to no group, so a file moved there
// leaves every folder, and no new folder may take the name.
const char* const CToviModuleData::kInbox = "[Inbox]";
// These texts are only marked for extraction here; the code that uses them passes them through
// tr() to translate them.
const char* const CToviModuleData::kFolderExists = QT_TRANSLATE_NOOP(
    "CToviModuleData",
    "A folder with the name you specified already exists. Specify a different folder name.");
const char* const CToviModuleData::kNoFolderToMoveTo =
    QT_TRANSLATE_NOOP("CToviModuleData", "You must create a folder prior to using this option.");
const char* const CToviModuleData::kNotTemplate =
    QT_TRANSLATE_NOOP("CToviModuleData", "This item is not a template.");

namespace
{
// Inserting at position NumNodes() places the new element after all existing children, so file
// order follows the order of the calls.
CToviXmlNode appendElement(CToviXmlNode parent, const QString& name)
{
    return parent.InsertNode(parent.NumNodes(), name);
}

// A file listed by several folders lies in the first.
template <typename T> void keepFirst(QHash<QString, T>& hash, const QString& key, const T& value)
{
    // The first value stored for a key wins and later ones are ignored, so walking the groups in
    // file order records the earliest folder.
    if (!hash.contains(key))
        hash.insert(key, value);
}

// Replaces the builder's variables in every attribute value and text below
// node (the document's own text is never rebuilt, so a login name with "<"
// or "&" in it stays text).
void expandVariables(CToviXmlNode node, const QString& login)
{
    // Only values that the expansion changes are written back, so unchanged attributes are left
    // exactly as they were parsed.
    for (int i = 0; i < node.NumAttributes(); ++i)
    {
        const QString value = node.GetAttribVal(i);
        const QString expanded = CToviTemplates::ExpandVariables(value, login);
        if (expanded != value)
            node.SetValue(node.GetAttribName(i), expanded);
    }
    // Elements are walked recursively, and text and CDATA nodes are expanded; any other node type,
    // such as a comment, is left alone.
    for (CToviXmlNode child = node.GetNode(0); child.IsValid(); child = child.GetNextSibling())
    {
        const QString type = child.NodeType();
        if (type == QLatin1String("element"))
            expandVariables(child, login);
        else if (type == QLatin1String("text") || type == QLatin1String("cdatasection"))
        {
            const QString value = child.GetNodeValue();
            const QString expanded = CToviTemplates::ExpandVariables(value, login);
            if (expanded != value)
                child.SetText(expanded);
        }
    }
}
} // namespace

// The index starts with no document, so look-ups go to the scanned entries until a load or a
// change reads one.
CToviModuleData::CToviModuleData(const QString& login, toviModuleType type)
    : CToviItemFiles(login, type), m_Index(nullptr)
{
}

CToviModuleData::~CToviModuleData() = default;

// The index ---------------------------------------------------------------------

bool CToviModuleData::Load()
{
    // Every piece of state is reset first, so a failed load leaves no stale list or document
    // behind.
    clearMessages();
    m_bLoaded = false;
    m_Index = CToviXmlDocument(nullptr);
    m_Entries.clear();
    if (!checkProfile())
        return false;
    // A file the scan refuses is loaded as a document, for the message.
    m_bLoaded = scanIndex() || loadIndex();
    return m_bLoaded;
}

bool CToviModuleData::loadIndex()
{
    // This is cleared before reading, so a failure leaves no index and no entries rather than the
    // previous ones.
    m_bLoaded = false;
    m_Index = CToviXmlDocument(nullptr);
    m_Entries.clear();
    QString why;
    try
    {
        CToviXmlDocument index;
        if (loadFile(index, CToviPathBuilder::GetProfileModuleRefPath(GetLogin(), GetType()),
                     QLatin1String("data"), why))
        {
            // setIndex keeps the document and rebuilds m_Entries from it, the same fields the scan
            // fills.
            setIndex(index);
            m_bLoaded = true;
            return true;
        }
    }
    catch (const CToviFileException& error)
    {
        why = FileProblem(error);
    }
    // The reason comes either from loadFile, for example a wrong root, or from a file exception;
    // both end up under one heading.
    return fail(tr("The list of %1 could not be read.\n\n%2").arg(filesWord(), why));
}

// After a scan-only Load, m_bLoaded is true but no document is held; this reads the document on
// demand. When the profile check fails it marks the index unloaded and empties the entries. The
// document returned stays invalid when reading fails.
const CToviXmlDocument& CToviModuleData::GetIndex()
{
    if (m_bLoaded && !m_Index.IsValid())
    {
        clearMessages();
        if (checkProfile())
            loadIndex();
        else
        {
            m_bLoaded = false;
            m_Entries.clear();
        }
    }
    return m_Index;
}

// A successful scan counts as loaded, so this loads only the first time or after a failure.
bool CToviModuleData::ensureLoaded()
{
    clearMessages();
    return m_bLoaded || Load();
}

// The lock lives in the caller's optional, so it is held until the caller returns and covers the
// reload and every later save. Reloading the index as a document means a change works on the
// current file, not on an earlier scan.
bool CToviModuleData::beginChange(std::optional<CToviProfileLock>& lock)
{
    clearMessages();
    if (!checkProfile())
        return false;
    lock.emplace(GetLogin());
    if (lock->IsBusy())
        return fail(lock->GetErrorString());
    return loadIndex();
}

namespace
{
// One index entry as libxml2 holds it.
struct RawEntryTag
{
    // The views point into libxml2's attribute text or into forEachEntry's storage, so they are
    // valid only during the callback.
    std::string_view id;
    std::string_view type;
    std::string_view name;
    bool isTemplate;
};

// Calls f with every entry of the index, in index order. The attributes of
// an entry are read in one walk over them (the first of each name counts).
template <typename F> void forEachEntry(const CToviXmlDocument& index, F&& f)
{
    // This holds any text toviRawAttributeValue has to build. A deque keeps its earlier strings in
    // place as it grows, so the views already handed out stay valid for the whole walk.
    std::deque<std::string> storage;
    toviForEachRawChild(
        index.AsNode(), "item",
        [&](const xmlNode* item)
        {
            static constexpr const char* kNames[] = {"id", "type", "name", "readonly"};
            std::string_view values[std::size(kNames)];
            // Bit n is set once kNames[n] has been taken. With id="a" then id="b", id stays "a";
            // the break lets one attribute fill at most one slot.
            unsigned found = 0;
            for (const xmlAttr* attribute = item->properties; attribute; attribute = attribute->next)
                for (unsigned n = 0; n < std::size(kNames); ++n)
                    if (!(found & (1u << n)) && xmlStrEqual(attribute->name, BAD_CAST kNames[n]))
                    {
                        found |= 1u << n;
                        values[n] = toviRawAttributeValue(attribute, storage);
                        break;
                    }
            // A missing attribute gives an empty view; an entry is a template only when readonly
            // is exactly "1".
            f(RawEntryTag{values[0], values[1], values[2], values[3] == "1"});
        });
}

std::string_view viewOf(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), size_t(bytes.size()));
}

// This takes the span between the scanner's begin and end pointers of an attribute value.
std::string_view viewOf(const unsigned char* begin, const unsigned char* end)
{
    return std::string_view(reinterpret_cast<const char*>(begin), size_t(end - begin));
}
} // namespace

// Streams the index file without building a tree and fills m_Entries directly. The scan is
// accepted only when the root is an unprefixed `data` and no `item` child or attribute of one has
// a namespace prefix. Anything else clears the entries and returns false, so Load reads the file
// as a document instead.
bool CToviModuleData::scanIndex()
{
    const QByteArray word = GetTypeWord().toLatin1();
    bool isIndex = false;
    bool plain = true;
    const bool scanned = toviXmlScanFile(
        CToviPathBuilder::GetProfileModuleRefPath(GetLogin(), GetType()),
        [&](const toviXmlScanElementTag& element)
        {
            // Only the depth-0 element decides isIndex; the root has to be an unprefixed `data`.
            if (element.depth == 0)
                isIndex = element.prefix.empty() && element.name == "data";
            // Only direct `item` children are read. Once anything carries a prefix, every later
            // element is skipped, because the scan will be refused anyway.
            if (element.depth != 1 || !isIndex || !plain || element.name != "item")
                return;
            plain = element.prefix.empty();
            // As forEachEntry: one walk over the attributes, the first of
            // each name counts (a well-formed file has one).
            static constexpr const char* kNames[] = {"id", "type", "name", "readonly"};
            std::string_view values[std::size(kNames)];
            bool present[std::size(kNames)] = {};
            for (int i = 0; i < element.attributeCount && plain; ++i)
            {
                // Each attribute takes five pointers, laid out as in libxml2's SAX2 namespace
                // callback: local name, prefix, namespace URI, value begin and value end.
                const unsigned char* const* attribute = element.attributes + 5 * i;
                plain = attribute[1] == nullptr;
                for (unsigned n = 0; n < std::size(kNames); ++n)
                    if (!present[n] &&
                        std::strcmp(reinterpret_cast<const char*>(attribute[0]), kNames[n]) == 0)
                    {
                        present[n] = true;
                        values[n] = viewOf(attribute[3], attribute[4]);
                        break;
                    }
            }
            // The fields are id, name, whether a type is given, whether it equals this module's
            // word byte for byte, and the template flag.
            if (plain)
                m_Entries.push_back({std::string(values[0]), toviFromUtf8(values[2]), !values[1].empty(),
                                     values[1] == viewOf(word), values[3] == "1"});
        });
    // A scan that read a root other than `data`, found a prefix or failed to read must not leave a
    // partial list behind.
    if (scanned && isIndex && plain)
        return true;
    m_Entries.clear();
    return false;
}

void CToviModuleData::setIndex(const CToviXmlDocument& index)
{
    m_Index = index;
    m_Entries.clear();
    const QByteArray word = GetTypeWord().toLatin1();
    forEachEntry(index,
                 [&](const RawEntryTag& entry)
                 {
                     m_Entries.push_back({std::string(entry.id), toviFromUtf8(entry.name),
                                          !entry.type.empty(), entry.type == viewOf(word), entry.isTemplate});
                 });
}

// Entries without an identifier and entries of the other module are left out; identifiers are
// converted from UTF-8 on each call.
QList<toviModuleEntryTag> CToviModuleData::GetEntries() const
{
    QList<toviModuleEntryTag> entries;
    for (const IndexEntry& entry : m_Entries)
    {
        if (!entry.id.empty() && entry.ofModule)
            entries.append({toviFromUtf8(entry.id), entry.name, entry.isTemplate});
    }
    return entries;
}

// A linear search over every scanned entry, other modules included, compared on UTF-8 bytes; the
// first match in index order is returned, and an empty identifier matches nothing.
const CToviModuleData::IndexEntry* CToviModuleData::findScanned(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    const QByteArray wanted = id.toUtf8();
    const std::string_view key = viewOf(wanted);
    const auto found = std::find_if(m_Entries.begin(), m_Entries.end(),
                                    [&](const IndexEntry& entry) { return entry.id == key; });
    return found == m_Entries.end() ? nullptr : &*found;
}

namespace
{
// An empty identifier gives an invalid node rather than the first entry whose id attribute is
// empty.
CToviXmlNode findEntry(const CToviXmlDocument& index, const QString& id)
{
    return id.isEmpty() ? CToviXmlNode()
                        : toviFindChild(index.AsNode(), QLatin1String("item"), QStringLiteral("id"), id);
}
} // namespace

// With a document loaded (a change read it), the look-ups read it; after a
// scan, the entries, which then hold no entry with a prefix.
bool CToviModuleData::Contains(const QString& id) const
{
    if (m_Index.IsValid())
        return findEntry(m_Index, id).IsValid();
    return findScanned(id) != nullptr;
}

QString CToviModuleData::GetName(const QString& id) const
{
    if (m_Index.IsValid())
        return findEntry(m_Index, id).GetValue(QStringLiteral("name"));
    const IndexEntry* entry = findScanned(id);
    return entry ? entry->name : QString();
}

bool CToviModuleData::IsTemplate(const QString& id) const
{
    // As in the scan, a template is an entry whose readonly is exactly "1".
    if (m_Index.IsValid())
        return findEntry(m_Index, id).GetValue(QStringLiteral("readonly")) == QLatin1String("1");
    const IndexEntry* entry = findScanned(id);
    return entry && entry->isTemplate;
}

// Counting over GetEntries means only identified entries of this module count.
int CToviModuleData::CountFiles() const
{
    const QList<toviModuleEntryTag> entries = GetEntries();
    return int(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e.isTemplate; }));
}

int CToviModuleData::CountTemplates() const
{
    const QList<toviModuleEntryTag> entries = GetEntries();
    return int(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.isTemplate; }));
}

// Both paths consider every identifier in the index, other modules included, so the new identifier
// is unused in the shared index.
QString CToviModuleData::NewIdentifier() const
{
    if (m_Index.IsValid())
        return toviNewItemIdentifier(m_Index);
    QSet<QString> used;
    used.reserve(qsizetype(m_Entries.size()));
    for (const IndexEntry& entry : m_Entries)
        used.insert(toviFromUtf8(entry.id));
    return toviNewItemIdentifier(used);
}

// Items ---------------------------------------------------------------------------

std::optional<toviItemOutlineTag> CToviModuleData::LoadOutline(const QString& id)
{
    // The item document is read through LoadItem; when it is invalid nothing is returned.
    const CToviXmlDocument item = LoadItem(id);
    if (!item.IsValid())
        return std::nullopt;
    toviItemOutlineTag outline;
    outline.name = item.AsNode().GetValue(QStringLiteral("name"));
    // The dialog asks before it has shown the tree: the index may not be
    // read yet.
    if (outline.name.isEmpty() && ensureLoaded())
        outline.name = GetName(id);
    // Part names are collected from each `part` child in file order.
    toviForEachChild(item.AsNode(), QLatin1String("part"),
                     [&](const CToviXmlNode& part)
                     { outline.partNames << part.GetValue(QStringLiteral("name")); });
    return outline;
}

bool CToviModuleData::SaveItem(const QString& id, const QString& document)
{
    // Calendar snapshots are not listed in the index; they are saved by their own store, which
    // reports into m_csLastError.
    if (CToviCalendarSnapshots::IsSnapshot(id))
    {
        clearMessages();
        return CToviCalendarSnapshots::Save(GetLogin(), id, document, m_csLastError);
    }
    if (!ensureLoaded())
        return false;
    const QString path = GetItemPath(id);
    // The item must have a path and be listed in the index before its file is touched.
    if (path.isEmpty() || !Contains(id))
        return fail(tr("\"%1\" is not in the list of %2.").arg(id, filesWord()));
    CToviXmlDocument item;
    if (!item.LoadXML(document))
        return fail(tr("The file could not be saved.\n\n") + item.GetParseError());
    // Only the root's name is checked here; the document is then written whole to the item's path,
    // without the lock or the journal.
    if (item.AsNode().Name() != QLatin1String("item"))
        return fail(tr("The file could not be saved.\n\nThe document holds no \"item\" element."));
    if (!item.Save(path))
        return fail(tr("The file could not be saved.\n\n") + item.GetSaveError());
    return true;
}

// Parses and checks the document, gives it a new identifier, then writes the item, an index entry
// and, when needed, the tree as one journaled change. Returns the new identifier, or an empty
// string on any refusal.
QString CToviModuleData::AddItem(const QString& document, bool asFile, const QString& folder)
{
    std::optional<CToviProfileLock> lock;
    if (!beginChange(lock))
        return QString();
    const QString word = GetTypeWord();
    try
    {
        // Checked against the item schema as parsed, then stored: the check
        // changes nothing in it, and a large document is parsed only once.
        CToviXmlDocument item;
        // When a root exists the element name is wrong, so the message says so; otherwise it gives
        // the parse error.
        if (!item.LoadXML(document) || item.AsNode().Name() != QLatin1String("item"))
        {
            fail(tr(kItemNotLoaded) + QStringLiteral("\n\n") +
                 (item.AsNode().IsValid() ? tr("The document holds no \"item\" element.")
                                          : item.GetParseError()));
            return QString();
        }
        CToviXmlNode root = item.AsNode();
        if (root.GetValue(QStringLiteral("type")).compare(word, Qt::CaseInsensitive) != 0)
            return QString(); // an item of the other module: the caller says so if it must
        // The document is checked against the validation schema before any file is written, so an
        // invalid item leaves every file as it was.
        const toviXmlResultTag valid =
            CToviXmlProc::GetDocValidation(item.Interface(), CToviPathBuilder::GetXmlValidationPath(1));
        if (valid.error != toviSuccess)
        {
            fail(valid.description);
            return QString();
        }
        const bool isTemplate = root.GetValue(QStringLiteral("readonly")) == QLatin1String("1");
        // Added as a file, builder variables are expanded with the login and readonly is forced to
        // "0", so a template added this way becomes an ordinary, editable file.
        if (asFile)
        {
            expandVariables(root, GetLogin());
            root.SetValue(QStringLiteral("readonly"), "0");
        }
        else if (!isTemplate)
        {
            fail(tr(kNotTemplate));
            return QString();
        }
        // The index was just reloaded as a document by beginChange, so the identifier is checked
        // against the current file.
        QString id = NewIdentifier();
        root.SetValue(QStringLiteral("id"), id);
        // An item without a name is listed as "unnamed".
        if (root.GetValue(QStringLiteral("name")).isEmpty())
            root.SetValue(QStringLiteral("name"), "unnamed");

        CToviXmlDocument tree;
        // The tree is read before anything is written; when it cannot be read, no file changes.
        if (!loadTree(tree))
            return QString();
        // Edits go into a clone, so m_Index keeps the file as read until every save has succeeded.
        CToviXmlDocument index = m_Index.Clone();
        CToviXmlNode entry = appendElement(index.AsNode(), QStringLiteral("item"));
        entry.SetValue(QStringLiteral("id"), id);
        entry.SetValue(QStringLiteral("type"), word);
        entry.SetValue(QStringLiteral("name"), root.GetValue(QStringLiteral("name")));
        // The index entry's readonly mirrors asFile, so the item and its entry agree on being a
        // template.
        entry.SetValue(QStringLiteral("readonly"), asFile ? "0" : "1");

        // A reused identifier may still be listed in a folder by a damaged tree.
        const bool treeChanged = moveInTree(tree, {id}, asFile ? findGroup(tree, folder) : CToviXmlNode());
        // Steps run in this order; the tree step carries no document when nothing changed and is
        // then skipped.
        if (!saveAll({itemStep(item, id), indexStep(index), treeStep(tree, treeChanged)}))
            return QString();
        // The clone is adopted only after every file is saved, so a failed save leaves the loaded
        // index as it was.
        setIndex(index);
        return id;
    }
    catch (const CToviXmlException& error)
    {
        fail(tr(kItemNotLoaded) + QStringLiteral("\n\n") + error.Description());
    }
    catch (const CToviFileException& error)
    {
        fail(FileProblem(error));
    }
    return QString();
}

// The new name must pass CheckName, and the identifier must be listed in the freshly loaded index,
// before the item is read.
bool CToviModuleData::RenameItem(const QString& id, const QString& name)
{
    std::optional<CToviProfileLock> lock;
    if (!beginChange(lock))
        return false;
    if (const QString refused = CheckName(name); !refused.isEmpty())
        return fail(refused);
    try
    {
        CToviXmlDocument index = m_Index.Clone();
        CToviXmlNode entry = findEntry(index, id);
        if (!entry.IsValid())
            return fail(tr("\"%1\" is not in the list of %2.").arg(id, filesWord()));
        CToviXmlDocument item = LoadItem(id);
        if (!item.IsValid())
            return false;
        // The name is written both to the index entry and to the item's root, and both files are
        // saved in one journal so they stay in step.
        entry.SetValue(QStringLiteral("name"), name);
        item.AsNode().SetValue(QStringLiteral("name"), name);

        if (!saveAll({itemStep(item, id), indexStep(index)}))
            return false;
        setIndex(index);
        return true;
    }
    catch (const CToviXmlException& error)
    {
        return fail(error.Description());
    }
    catch (const CToviFileException& error)
    {
        return fail(FileProblem(error));
    }
}

// Each step pairs a document with its path and the heading of its failure message.
CToviModuleData::SaveStep CToviModuleData::itemStep(CToviXmlDocument& item, const QString& id) const
{
    return {&item, GetItemPath(id), tr("The file could not be saved.")};
}

CToviModuleData::SaveStep CToviModuleData::indexStep(CToviXmlDocument& index) const
{
    return {&index, CToviPathBuilder::GetProfileModuleRefPath(GetLogin(), GetType()),
            tr("The list of %1 could not be saved.").arg(filesWord())};
}

CToviModuleData::SaveStep CToviModuleData::treeStep(CToviXmlDocument& tree, bool changed) const
{
    // When the tree is unchanged the step has no document, and saveAll then does not rewrite the
    // tree file.
    return {changed ? &tree : nullptr, CToviPathBuilder::GetProfileModulesTreePath(GetLogin()),
            tr("The folders could not be saved.")};
}

// Saves the steps in order through one journal. At the first failure the files already written are
// undone and the heading and reason are reported; Commit runs only when every step has been saved.
bool CToviModuleData::saveAll(const std::vector<SaveStep>& steps)
{
    CToviFileJournal journal;
    for (const SaveStep& step : steps)
    {
        QString why;
        if (step.document && !journal.Save(*step.document, step.path, why))
        {
            journal.Undo();
            return fail(step.failure + QStringLiteral("\n\n") + why);
        }
    }
    journal.Commit();
    return true;
}

bool CToviModuleData::DeleteItem(const QString& id)
{
    return DeleteItems({id});
}

// Every identifier is checked against all `item` entries of the index, whatever their type; one
// empty or unknown identifier refuses the whole batch before anything changes.
bool CToviModuleData::DeleteItems(const QStringList& ids)
{
    std::optional<CToviProfileLock> lock;
    if (!beginChange(lock))
        return false;
    QSet<QString> known;
    toviForEachChild(m_Index.AsNode(), QLatin1String("item"),
                     [&](const CToviXmlNode& item) { known.insert(item.GetValue(QStringLiteral("id"))); });
    for (const QString& id : ids)
    {
        if (id.isEmpty() || !known.contains(id))
            return fail(tr("\"%1\" is not in the list of %2.").arg(id, filesWord()));
    }
    CToviXmlDocument tree;
    if (!loadTree(tree))
        return false;
    // No folder is passed, so only the files go; the folders stay.
    return deleteItems(QSet<QString>(ids.begin(), ids.end()), tree, CToviXmlNode());
}

// Removes the entries from a clone of the index and the identifiers from every folder of the
// module, and, when a group is given, removes that group too. The tree and then the index are
// saved in one journal, and the clone is adopted only after both saves succeed.
bool CToviModuleData::deleteItems(const QSet<QString>& ids, CToviXmlDocument& tree, const CToviXmlNode& group)
{
    try
    {
        CToviXmlDocument index = m_Index.Clone();
        CToviXmlNode indexRoot = index.AsNode();
        toviForEachChild(indexRoot, QLatin1String("item"),
                         [&](const CToviXmlNode& item)
                         {
                             if (ids.contains(item.GetValue(QStringLiteral("id"))))
                                 indexRoot.RemoveNode(item);
                         });
        bool treeChanged = moveInTree(tree, ids, CToviXmlNode());
        if (group.IsValid())
        {
            tree.AsNode().RemoveNode(group);
            treeChanged = true;
        }

        if (!saveAll({treeStep(tree, treeChanged), indexStep(index)}))
            return false;
        setIndex(index);
    }
    catch (const CToviXmlException& error)
    {
        return fail(error.Description());
    }
    catch (const CToviFileException& error)
    {
        return fail(FileProblem(error));
    }
    // Favorites are cleaned only after the deletion has been saved.
    removeFavorites(ids);
    return true;
}

// Favorites of deleted files only point at nothing: a favorites file that
// cannot be read or written is left as it is, and the deletion stands.
void CToviModuleData::removeFavorites(const QSet<QString>& ids)
{
    CToviFavorites favorites(GetLogin(), GetType());
    if (!favorites.RemoveFiles(ids))
        m_Warnings.append(
            tr("The favorites of the deleted files were kept: %1").arg(favorites.GetLastError()));
}

// Folders ---------------------------------------------------------------------------

bool CToviModuleData::loadTree(CToviXmlDocument& tree)
{
    // The tree file must have a `tree` root; both a refusal and a file exception end up under one
    // heading.
    if (!checkProfile())
        return false;
    QString why;
    try
    {
        if (loadFile(tree, CToviPathBuilder::GetProfileModulesTreePath(GetLogin()), QLatin1String("tree"),
                     why))
            return true;
    }
    catch (const CToviFileException& error)
    {
        why = FileProblem(error);
    }
    return fail(tr("The folders could not be read.\n\n") + why);
}

// Returns an invalid node, meaning the inbox, for an empty name or "[Inbox]" in any case.
// Otherwise it returns the first group of this module whose name matches exactly, with case
// counting.
CToviXmlNode CToviModuleData::findGroup(const CToviXmlDocument& tree, const QString& name) const
{
    CToviXmlNode found;
    if (name.isEmpty() || name.compare(QLatin1String(kInbox), Qt::CaseInsensitive) == 0)
        return found;
    const QString word = GetTypeWord();
    toviForEachChild(tree.AsNode(), QLatin1String("group"),
                     [&](const CToviXmlNode& group)
                     {
                         if (!found.IsValid() && group.GetValue(QStringLiteral("type")) == word &&
                             group.GetValue(QStringLiteral("name")) == name)
                             found = group;
                     });
    return found;
}

// Removes each identifier from every group of this module, leaving other modules' groups alone,
// then appends them to group when it is valid. For example, a file listed in A and B and moved to
// C leaves both and joins C; one listed nowhere and moved to the inbox changes nothing, so the
// tree is not saved.
bool CToviModuleData::moveInTree(CToviXmlDocument& tree, const QSet<QString>& ids, const CToviXmlNode& group)
{
    bool changed = false;
    const QString word = GetTypeWord();
    toviForEachChild(tree.AsNode(), QLatin1String("group"),
                     [&](CToviXmlNode folder)
                     {
                         if (folder.GetValue(QStringLiteral("type")) != word)
                             return;
                         toviForEachChild(folder, QLatin1String("item"),
                                          [&](const CToviXmlNode& item)
                                          {
                                              if (ids.contains(item.GetValue(QStringLiteral("id"))))
                                              {
                                                  folder.RemoveNode(item);
                                                  changed = true;
                                              }
                                          });
                     });
    if (group.IsValid())
    {
        for (const QString& id : ids)
            appendElement(group, QStringLiteral("item")).SetValue(QStringLiteral("id"), id);
        // Appending counts as a change only when there was an identifier to append.
        changed = changed || !ids.isEmpty();
    }
    return changed;
}

// Holds the lock, reloads the index and reads the tree, then lets change edit the tree. change
// returns false to refuse, with its message already set, and may clear changed to skip the save.
// changed starts true, so a callback that does not set it always saves. The tree is saved on its
// own, not through the journal.
bool CToviModuleData::editTree(const std::function<bool(CToviXmlDocument&, bool&)>& change)
{
    std::optional<CToviProfileLock> lock;
    if (!beginChange(lock))
        return false;
    CToviXmlDocument tree;
    if (!loadTree(tree))
        return false;
    try
    {
        bool changed = true;
        if (!change(tree, changed))
            return false;
        if (!changed || tree.Save())
            return true;
        return fail(tr("The folders could not be saved.\n\n") + tree.GetSaveError());
    }
    catch (const CToviXmlException& error)
    {
        return fail(error.Description());
    }
}

bool CToviModuleData::SetFolderOfItem(const QString& id, const QString& folder)
{
    return editTree(
        [&](CToviXmlDocument& tree, bool& changed)
        {
            changed = moveInTree(tree, {id}, findGroup(tree, folder));
            return true;
        });
}

// Uses the same first-folder rule as BuildFileTree. An empty result means the inbox, or a tree
// that could not be read, in which case the message is set.
QString CToviModuleData::GetFolderOfItem(const QString& id)
{
    clearMessages();
    CToviXmlDocument tree;
    if (!loadTree(tree))
        return QString();
    const QString word = GetTypeWord();
    QString folder;
    bool found = false;
    toviForEachChild(tree.AsNode(), QLatin1String("group"),
                     [&](const CToviXmlNode& group)
                     {
                         if (found || group.GetValue(QStringLiteral("type")) != word)
                             return;
                         toviForEachChild(group, QLatin1String("item"),
                                          [&](const CToviXmlNode& item)
                                          { found = found || item.GetValue(QStringLiteral("id")) == id; });
                         if (found)
                             folder = group.GetValue(QStringLiteral("name"));
                     });
    return folder;
}

// "[Inbox]" comes first even when the tree cannot be read. Unnamed groups are skipped, as the file
// tree skips them.
QStringList CToviModuleData::GetFolderNames()
{
    clearMessages();
    QStringList names{QLatin1String(kInbox)};
    CToviXmlDocument tree;
    if (!loadTree(tree))
        return names;
    const QString word = GetTypeWord();
    toviForEachChild(tree.AsNode(), QLatin1String("group"),
                     [&](const CToviXmlNode& group)
                     {
                         const QString name = group.GetValue(QStringLiteral("name"));
                         if (group.GetValue(QStringLiteral("type")) == word && !name.isEmpty())
                             names.append(name);
                     });
    return names;
}

// Refuses names that break the item name rules, "[Inbox]" in any case, and the exact name of an
// existing folder of this module.
bool CToviModuleData::checkNewFolderName(const CToviXmlDocument& tree, const QString& name)
{
    if (const QString refused = CheckName(name); !refused.isEmpty())
        return fail(refused);
    if (name.compare(QLatin1String(kInbox), Qt::CaseInsensitive) == 0 || findGroup(tree, name).IsValid())
        return fail(tr(kFolderExists));
    return true;
}

bool CToviModuleData::NewFolder(const QString& name)
{
    return editTree(
        [&](CToviXmlDocument& tree, bool&)
        {
            if (!checkNewFolderName(tree, name))
                return false;
            // The new group goes last in the tree, so it appears after the other folders.
            CToviXmlNode group = appendElement(tree.AsNode(), QStringLiteral("group"));
            group.SetValue(QStringLiteral("name"), name);
            group.SetValue(QStringLiteral("type"), GetTypeWord());
            return true;
        });
}

bool CToviModuleData::RenameFolder(const QString& name, const QString& newName)
{
    return editTree(
        [&](CToviXmlDocument& tree, bool&)
        {
            CToviXmlNode group = findGroup(tree, name);
            if (!group.IsValid())
                return fail(tr("The folder \"%1\" does not exist.").arg(name));
            // The new name is checked as a new folder's would be, so renaming a folder to its own
            // exact name finds itself and is refused as existing.
            if (!checkNewFolderName(tree, newName))
                return false;
            group.SetValue(QStringLiteral("name"), newName);
            return true;
        });
}

// What goes is what the folder shows: its files, not a template that it
// happens to list nor a file that an earlier folder lists too.
bool CToviModuleData::DeleteFolder(const QString& name)
{
    std::optional<CToviProfileLock> lock;
    if (!beginChange(lock))
        return false;
    CToviXmlDocument tree;
    if (!loadTree(tree))
        return false;
    const CToviXmlNode group = findGroup(tree, name);
    if (!group.IsValid())
        return fail(tr("The folder \"%1\" does not exist.").arg(name));

    const QString word = GetTypeWord();
    // Maps each identifier to the first group of this module that lists it, in file order.
    QHash<QString, CToviXmlNode> firstGroup;
    toviForEachChild(tree.AsNode(), QLatin1String("group"),
                     [&](const CToviXmlNode& folder)
                     {
                         if (folder.GetValue(QStringLiteral("type")) != word)
                             return;
                         toviForEachChild(
                             folder, QLatin1String("item"),
                             [&](const CToviXmlNode& item)
                             { keepFirst(firstGroup, item.GetValue(QStringLiteral("id")), folder); });
                     });
    QSet<QString> ids;
    for (const toviModuleEntryTag& entry : GetEntries())
    {
        const auto listed = firstGroup.constFind(entry.id);
        // Node equality means the same element, so only files whose first folder is this very
        // group are chosen.
        if (!entry.isTemplate && listed != firstGroup.constEnd() && *listed == group)
            ids.insert(entry.id);
    }
    // The files and the group are removed from the tree in one journaled change, and the group
    // goes even when it lists no file.
    return deleteItems(ids, tree, group);
}

// Builds two top nodes: Personal Folders, with the inbox first and then this module's folders in
// file order, and Templates. Each file of the index goes to its first folder or to the inbox, and
// each template goes under Templates.
std::vector<toviFileTreeNodeTag> CToviModuleData::BuildFileTree()
{
    if (!ensureLoaded())
        return {};
    const QByteArray word = GetTypeWord().toLatin1();
    toviFileTreeNodeTag personal{PersonalFolders, tr("Personal Folders"), QString(), {}};
    toviFileTreeNodeTag templates{Templates, tr("Templates"), QString(), {}};
    personal.children.push_back({Inbox, QLatin1String(kInbox), QString(), {}});

    // Which folder each file lies in: the first group of the module that
    // lists it. The tree file is scanned without building its document; when
    // the scan fails it is loaded as a document, for the message.
    std::unordered_map<std::string, size_t> folderOf;
    // As many as the index lists, most of them in some folder.
    folderOf.reserve(m_Entries.size());
    const std::string_view type(word.constData(), size_t(word.size()));
    // Only groups of this module count. An unnamed group is skipped with a warning, and a false
    // result makes the items that follow it count for no folder.
    const auto addGroup = [&](std::string_view groupType, std::string_view groupName)
    {
        if (groupType != type)
            return false;
        const QString name = toviFromUtf8(groupName);
        if (name.isEmpty())
        {
            m_Warnings.append(tr("A folder without a name was left out."));
            return false;
        }
        personal.children.push_back({UserFolder, name, QString(), {}});
        return true;
    };
    // An item belongs to the folder added last; try_emplace keeps its first folder. With children
    // [Inbox, A, B], an item listed in B gets 2, unless A listed it first.
    const auto addItem = [&](std::string_view id)
    { folderOf.try_emplace(std::string(id), personal.children.size() - 1); };
    // Set again at each depth-1 element, so items of a skipped or non-group element are ignored.
    bool inGroup = false;
    bool isTree = false;
    // The warnings count is recorded so that warnings the scan added can be taken back if the scan
    // is refused.
    const qsizetype warnings = m_Warnings.size();
    const bool scanned =
        checkProfile() &&
        toviXmlScanFile(CToviPathBuilder::GetProfileModulesTreePath(GetLogin()),
                        [&](const toviXmlScanElementTag& element)
                        {
                            if (element.depth == 0)
                                isTree = element.prefix.empty() && element.name == "tree";
                            else if (!isTree)
                                return;
                            else if (element.depth == 1)
                                inGroup = element.name == "group" &&
                                          addGroup(element.Attribute("type"), element.Attribute("name"));
                            else if (element.depth == 2 && inGroup && element.name == "item")
                                addItem(element.Attribute("id"));
                        }) &&
        isTree;
    // Everything the scan gathered is discarded first, so the document walk does not add folders
    // or warnings twice.
    if (!scanned)
    {
        while (m_Warnings.size() > warnings)
            m_Warnings.removeLast();
        personal.children.resize(1);
        folderOf.clear();
        std::deque<std::string> storage;
        CToviXmlDocument tree;
        if (loadTree(tree))
        {
            toviForEachRawChild(tree.AsNode(), "group",
                                [&](const xmlNode* group)
                                {
                                    if (addGroup(toviRawAttribute(group, "type", storage),
                                                 toviRawAttribute(group, "name", storage)))
                                        toviForEachRawChild(
                                            group, "item",
                                            [&](const xmlNode* item)
                                            { addItem(toviRawAttribute(item, "id", storage)); });
                                });
        }
        else
        {
            // A tree that cannot be read does not fail the build: the error becomes a warning, and
            // every file falls to the inbox because folderOf stays empty.
            m_Warnings.append(m_csLastError + tr("\n\nEvery file is shown in the inbox."));
            m_csLastError.clear();
        }
    }

    int unusable = 0;
    for (const IndexEntry& entry : m_Entries)
    {
        // Entries without an identifier or without any type are counted for one warning; entries
        // of the other module are skipped silently.
        if (entry.id.empty() || !entry.hasType)
        {
            ++unusable;
            continue;
        }
        if (!entry.ofModule)
            continue;
        toviFileTreeNodeTag node{Item, entry.name, toviFromUtf8(entry.id), {}};
        // Templates go under Templates whatever folder lists them.
        if (entry.isTemplate)
        {
            templates.children.push_back(std::move(node));
            continue;
        }
        const auto folder = folderOf.find(entry.id);
        // A file that no folder lists, or whose folder was skipped, goes to the inbox at position
        // 0.
        personal.children[folder == folderOf.end() ? 0 : folder->second].children.push_back(std::move(node));
    }
    if (unusable > 0)
        m_Warnings.append(tr("%1 entries of the list of %2 have no identifier or no type and "
                             "were left out.")
                              .arg(unusable)
                              .arg(filesWord()));
    // The items inside each personal folder are sorted; the folders keep file order, and the
    // templates keep index order.
    for (toviFileTreeNodeTag& folder : personal.children)
        SortByText(folder.children);

    std::vector<toviFileTreeNodeTag> top;
    top.push_back(std::move(personal));
    top.push_back(std::move(templates));
    return top;
}

// Names ---------------------------------------------------------------------------

const QString& CToviModuleData::IllegalNameCharacters()
{
    static const QString characters = QStringLiteral("\\/:*?\"|'<>&%_$;");
    return characters;
}

// Refuses an empty name, or a name with any of the illegal characters; "Leg day" passes and "A/B"
// is refused. The message lists every illegal character, separated by spaces.
QString CToviModuleData::CheckName(const QString& name)
{
    if (name.isEmpty())
        return tr("The name field is empty. Please enter a name.");
    const QString& illegal = IllegalNameCharacters();
    if (std::any_of(name.begin(), name.end(), [&](QChar c) { return illegal.contains(c); }))
    {
        QStringList shown;
        for (QChar c : illegal)
            shown.append(QString(c));
        return tr("A name cannot contain any of these characters:\n") + shown.join(QLatin1Char(' '));
    }
    return QString();
}

QCollator CToviModuleData::TextCollator()
{
    // A bare POSIX environment (LANG=C or C.UTF-8) gives the C locale, whose
    // collation is code point order, capitals first, whatever the case
    // setting; a user there still expects "bench" before "Row".
    QLocale locale = QLocale::system();
    // When the system locale is C, US English is used instead.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

void CToviModuleData::SortByText(std::vector<toviFileTreeNodeTag>& nodes)
{
    // With fewer than two nodes there is nothing to order, and no collator is built.
    if (nodes.size() < 2)
        return;
    // Comparing two texts is cheaper than making their sort keys and gives
    // the same order, but for an empty text, which compares below one that
    // the collation ignores wholly although their keys are equal.
    const QCollator collator = TextCollator();
    // A stable sort keeps nodes whose texts compare equal in their input order, which is index
    // order.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [&](const toviFileTreeNodeTag& a, const toviFileTreeNodeTag& b)
                     {
                         if (a.text.isEmpty() || b.text.isEmpty())
                             return collator.sortKey(a.text).compare(collator.sortKey(b.text)) < 0;
                         return collator.compare(a.text, b.text) < 0;
                     });
}

QString CToviModuleData::DeleteItemQuestion(const QString& name)
{
    return tr("Are you sure you want to delete \"%1\"?\n\nIf this item is in use in any part of "
              "the calendar, its references will be deleted.")
        .arg(name);
}

QString CToviModuleData::DeleteFolderQuestion(const QString& name)
{
    return tr("Are you sure you want to delete %1 and all its content?").arg(name);
}
