#pragma once

#include "toviModelGlobal.h"

#include "CToviItemFiles.h"
#include "CToviProfileLock.h"
#include "CToviXmlDocument.h"

#include <QCollator>
#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One node of a builder's file tree, as plain data that the view shows.
struct toviFileTreeNodeTag
{
    int kind = 0; // CToviModuleData::NodeKind
    QString text; // what the node shows
    QString id;   // the item's identifier (Item nodes only)
    std::vector<toviFileTreeNodeTag> children;
};

// What the calendar lists of an item: its name (the index's when the file
// has none) and the names of its parts (workouts or meals), in file order.
struct toviItemOutlineTag
{
    QString name;
    QStringList partNames;
};

// One entry of a module data index.
struct toviModuleEntryTag
{
    QString id;
    QString name;
    bool isTemplate = false;
};

// The index and the folders of one builder module (workouts or diets) of one
// profile: the module data index ("modsw.xml" or "modsd.xml"), which lists an
// item file (CToviItemFiles) per entry, and the folders of the tree file
// ("tree.xml", shared by both modules). Adding, renaming and deleting items
// change the three together. The view asks the user its questions and hands
// the answers in; nothing here shows a window.
//
// Load reads the index's entries in one pass, without building its document:
// showing a module needs no more. A change reads the index as a document
// again under the profile's lock, so it applies to the file as it is then,
// and writes it back; this object then keeps that document. Every
// change is all or nothing: the files it writes are saved through temporary
// files, and when one of them fails the others are put back as they were and
// the loaded index stays as before. Names and identifiers are compared in
// code, never put into a selection path, so any text works as a name.
//
// Operations return false (or an empty result) on failure; GetLastError()
// then holds the message for the user, empty when there is nothing to tell
// (an item of the other module handed to AddItem). GetWarnings() lists what
// the last operation skipped in damaged files.
class TOVIMODEL_EXPORT CToviModuleData : public CToviItemFiles
{
    Q_DECLARE_TR_FUNCTIONS(CToviModuleData)

public:
    enum NodeKind
    {
        PersonalFolders = 0,
        UserFolder = 1,
        Inbox = 2,
        Templates = 3,
        Item = 4,
    };

    CToviModuleData(const QString& login, toviModuleType type);
    ~CToviModuleData() override;

    // The index ---------------------------------------------------------------

    // (Re)reads the index. False when it is not XML or its root is not
    // `data`; the loaded index is then empty.
    bool Load();
    bool IsLoaded() const { return m_bLoaded; }
    // The loaded index as a document. Load does not build one: it is read
    // then from the file as it is now (and the entries with it). A null
    // document when nothing is loaded or the file can no longer be read
    // (GetLastError() says why).
    const CToviXmlDocument& GetIndex();
    // The entries of the module's type with an identifier, in index order.
    QList<toviModuleEntryTag> GetEntries() const;
    bool Contains(const QString& id) const;
    QString GetName(const QString& id) const;
    // True when the entry's `readonly` is "1".
    bool IsTemplate(const QString& id) const;
    int CountFiles() const;
    int CountTemplates() const;
    // The identifier the next added item gets.
    QString NewIdentifier() const;

    // Items ---------------------------------------------------------------------

    // (Loading items and their pages: CToviItemFiles.)
    // The item's name and part names; none when it cannot be loaded
    // (GetLastError() says why).
    std::optional<toviItemOutlineTag> LoadOutline(const QString& id);
    // Writes an open item's document text back: a calendar snapshot into its
    // database row (CToviCalendarSnapshots), an item of the index into its
    // item file.
    // The index does not change.
    bool SaveItem(const QString& id, const QString& document);

    // Stores the item document text as a new file (asFile: its variables
    // replaced and `readonly` set to "0") or template (asFile false: it must
    // be one), listed in the index and put into folder (the inbox when that
    // folder does not exist). Returns the new identifier, empty on failure.
    // The document must be of the module's type (else false with no
    // message) and valid against the item schema.
    QString AddItem(const QString& document, bool asFile, const QString& folder);
    // Sets the item's name in its file and in the index.
    bool RenameItem(const QString& id, const QString& name);
    // Takes the items out of the index, out of the module's folders and out
    // of the favorites; their files stay on disk. Each file is saved once
    // however many items go.
    bool DeleteItem(const QString& id);
    bool DeleteItems(const QStringList& ids);

    // Folders -------------------------------------------------------------------

    // Moves the item into the folder; empty, "[Inbox]" (any case) or an
    // unknown name put it into the inbox.
    bool SetFolderOfItem(const QString& id, const QString& folder);
    // The folder the item lies in; empty for the inbox (and on failure).
    QString GetFolderOfItem(const QString& id);
    // "[Inbox]", then the module's folders in file order.
    QStringList GetFolderNames();
    bool NewFolder(const QString& name);
    bool RenameFolder(const QString& name, const QString& newName);
    // Deletes the folder and the files that lie in it (as DeleteItems).
    bool DeleteFolder(const QString& name);

    // The file tree, built from the index and the tree file: "Personal
    // Folders" holding "[Inbox]" and the module's folders, then "Templates".
    // The files of each folder are sorted by text (TextCollator); templates
    // keep index order.
    std::vector<toviFileTreeNodeTag> BuildFileTree();

    // Names -------------------------------------------------------------------

    // The characters no folder or item name may hold, for the name fields.
    static const QString& IllegalNameCharacters();
    // The message that refuses a name typed for a folder or an item; empty
    // when the name may be used.
    static QString CheckName(const QString& name);
    // The order of the files in a folder: the user's locale (English for the
    // C locale), ignoring case.
    static QCollator TextCollator();
    static void SortByText(std::vector<toviFileTreeNodeTag>& nodes);

    // Texts of the view's questions and messages.
    static QString DeleteItemQuestion(const QString& name);
    static QString DeleteFolderQuestion(const QString& name);
    static const char* const kInbox;
    static const char* const kFolderExists;
    static const char* const kNoFolderToMoveTo;
    static const char* const kNotTemplate;

protected:
    bool ensureLoaded();
    // A change of the index or the folders: takes the profile's lock and
    // reads the index again, so the change applies to the files as they are
    // now, not as this object read them earlier. False when the profile is
    // busy or the index cannot be read.
    bool beginChange(std::optional<CToviProfileLock>& lock);
    // The tree file loaded; false with the message when it cannot be.
    bool loadTree(CToviXmlDocument& tree);
    // Loads the tree file, lets change alter it and saves it when change
    // says it changed; change returns false, with the message set, to stop.
    bool editTree(const std::function<bool(CToviXmlDocument& tree, bool& changed)>& change);
    // Removes the identifiers from the module's groups of the tree, and
    // adds them to the group, when given; true when the tree changed.
    bool moveInTree(CToviXmlDocument& tree, const QSet<QString>& ids, const CToviXmlNode& group);
    CToviXmlNode findGroup(const CToviXmlDocument& tree, const QString& name) const;
    bool checkNewFolderName(const CToviXmlDocument& tree, const QString& name);
    // One file of a change that is saved all or nothing: document (none when
    // it did not change) to path, with the message when that fails.
    struct SaveStep
    {
        CToviXmlDocument* document;
        QString path;
        QString failure;
    };
    SaveStep itemStep(CToviXmlDocument& item, const QString& id) const;
    SaveStep indexStep(CToviXmlDocument& index) const;
    SaveStep treeStep(CToviXmlDocument& tree, bool changed) const;
    // Saves the files in order; when one fails, puts back those saved before.
    bool saveAll(const std::vector<SaveStep>& steps);
    // Deletes the items, and the group when given, from the loaded tree too.
    bool deleteItems(const QSet<QString>& ids, CToviXmlDocument& tree, const CToviXmlNode& group);
    void removeFavorites(const QSet<QString>& ids);

private:
    // One `item` child of the index's root, its attributes as the walk over
    // the document reads them (the first of each local name).
    struct IndexEntry
    {
        std::string id; // UTF-8
        QString name;
        bool hasType = false;
        bool ofModule = false; // its type is the module's
        bool isTemplate = false;
    };
    // Reads the entries without building the document; false, with nothing
    // read, when the file needs the document: it does not load, its root
    // is not `data`, or an entry has a namespace prefix (the look-ups by
    // identifier and the walk over the entries would see it differently).
    bool scanIndex();
    // Reads the index as a document and keeps it; false with the message.
    bool loadIndex();
    // Keeps index as the loaded index and reads its entries.
    void setIndex(const CToviXmlDocument& index);
    const IndexEntry* findScanned(const QString& id) const;

    // The index document: null after a Load that scanned the file, and the
    // look-ups by identifier then use the entries.
    CToviXmlDocument m_Index;
    std::vector<IndexEntry> m_Entries;
    bool m_bLoaded = false;
};
