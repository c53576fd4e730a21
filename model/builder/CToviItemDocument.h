#pragma once

#include "toviModelGlobal.h"

#include "CToviLibrarySet.h"
#include "CToviPropModel.h"
#include "CToviXmlDocument.h"

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QStringList>

struct _xmlNode;

// A dynamic variable as the builder shows it: its name ("$DYNVAR_TOTAL_ENERGY"),
// the text shown before any total is computed ("0 kcal"), the label of the
// nutrient column it sums ("Energy") and the printf format of its sum
// ("%.0f kcal"; empty or unusable: "%.0f").
struct toviDynVarTextTag
{
    QString csName;
    QString csText;
    QString csLabel;
    QString csFormat;
};

// An item document (a workout or diet file, a template, a library entry, a
// calendar snapshot) opened into a property model, and written back from it.
//
// Reading puts the header, its sets, the parts and their exercises or foods
// into the model as nodes of their kind; a value holding a dynamic variable's
// name gets the key "<name>_<handle of its part or header, %08X>" and the
// variable's text as its first display text. Writing gives the item text the
// builder stores: the declaration, the item, its elements one a line, and
// (except for calendar snapshots) the processed copy that printing uses.
class TOVIMODEL_EXPORT CToviItemDocument
{
public:
    // Works on model, which it fills on Read and which the view shows.
    explicit CToviItemDocument(CToviPropModel& model);
    ~CToviItemDocument();
    CToviItemDocument(const CToviItemDocument&) = delete;
    CToviItemDocument& operator=(const CToviItemDocument&) = delete;

    CToviPropModel& Model() const { return m_Model; }

    // The dynamic variables of the installation's definitions file
    // (CToviPathBuilder::GetDynVarDefinitionPath); empty when it cannot be read.
    // The file is installed with the program and never changes while it runs:
    // it is read once per process (every builder document starts with it).
    static QList<toviDynVarTextTag> GetInstalledDynVars();
    // The variables this document recognises; the installed ones by default.
    void SetDynVars(const QList<toviDynVarTextTag>& variables) { m_DynVars = variables; }
    const QList<toviDynVarTextTag>& GetDynVars() const { return m_DynVars; }

    // Empties the display-text table and fills it with every dynamic
    // variable's text and "Set %d" for "$SET_NUM_%d", 1 to 30.
    void ResetDisplayTable();

    // Empties the model, then fills it from the document's item element.
    // false, with the model left empty, when the document has no item root.
    // The file is then not modified.
    bool Read(const CToviXmlDocument& document);
    bool ReadXML(const QString& text);
    // Forgets the open item: empty model and attributes.
    void Clear();

    // Attributes of the item element.
    QString GetId() const { return m_csId; }
    void SetId(const QString& id) { m_csId = id; }
    QString GetType() const { return m_csType; }
    void SetType(const QString& type) { m_csType = type; }
    QString GetName() const { return m_csName; }
    void SetName(const QString& name) { m_csName = name; }
    // readonly="1": a template; every property is read-only.
    bool IsReadOnly() const { return m_bReadOnly; }
    // The identifier begins with "_EVE_": a calendar snapshot, written
    // without a processed copy.
    bool IsSnapshot() const;
    static bool IsSnapshotId(const QString& id);
    // Set by every accepted edit of a value in the model and by the edits
    // of CToviItemEditor; Read and a successful Save clear it.
    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }

    // The item text from the model, with the processed copy unless this is a
    // snapshot. Written with readonly="0".
    QString GetXML() const;
    // The processed form alone: "$ITEM__PROCESSED__" as the name, display
    // texts for names and values, selected options, no grid header names.
    QString GetProcessedXML() const;
    // What printing shows: the processed form with the given name.
    QString GetPrintText(const QString& name) const;
    // Writes the item to path through a temporary file renamed into place:
    // the bytes the XML layer's save writes for GetXML(), made without it;
    // false, with the file untouched and error saying why, when it cannot.
    // Success clears the modified mark.
    bool Save(const QString& path, QString* error = nullptr);

    // The processed form of any item document, read as the builder would
    // open it (for files that carry no processed copy: new, snapshots,
    // imported, made by hand). Empty when the document has no item root.
    static QString BuildProcessedXML(const CToviXmlDocument& document);
    // The print text of a stored document: its processed copy with the
    // markers turned back, else one built from the document; name replaces
    // "$ITEM__PROCESSED__" (escaped, since it lands in an attribute).
    static QString GetPrintText(const CToviXmlDocument& document, const QString& name);
    // The text of the processed copy as it is stored: every "<![CDATA[" as
    // "___$BEGINCDATA$___", every "]]>" as "___$ENDCDATA$___"; and back.
    static QString MarkProcessed(const QString& processed);
    static QString UnmarkProcessed(const QString& stored);
    // The processed form with name in place of "$ITEM__PROCESSED__".
    static QString NameProcessed(const QString& processed, const QString& name);
    // Appends the processed copy to a document lacking it (not to a
    // snapshot). true when the document has one afterwards.
    static bool AddProcessedCopy(CToviXmlDocument& document);

    // Reading a value ------------------------------------------------------------
    // The control kind of a "control" word (any case); words other than
    // "date" and "time" give the text control unless all kinds are allowed.
    static int ControlKind(const QString& word, bool allKinds);
    static QString ControlWord(int ctrlType);
    // Splits a stored choice list or grid row: the options (or cells)
    // without brackets, and the selected one (a piece that lost exactly two
    // bracket characters). A value without "|" is plain text: no choices.
    static void SplitChoices(const QString& stored, QStringList& choices, QString& selected);
    // Inserts a property read from a file or a template under parent, the
    // way Read does: split choice lists (unless splitting is off) and grid
    // cells, and key a dynamic variable's value to the part or header
    // above. Returns the new node.
    QModelIndex InsertProperty(const QModelIndex& parent, const QString& name, const QString& stored,
                               int ctrlType, bool readOnly, bool splitChoices = true);
    // Inserts a set element (an exercise or food of a file or of a library
    // entry) under part at row (-1 or past the end: last) as an exercise or food node, with
    // its properties read as Read reads those of a part's sets: every control
    // kind, choice lists split. Its meta elements are left out. Invalid, and
    // nothing inserted, when set is no set element.
    QModelIndex InsertSet(const CToviLibrarySet& set, const QModelIndex& part, int row);
    // The key "%s_%08X" of a value holding a dynamic variable's name (the
    // longest one it holds) under the node top; value itself otherwise.
    QString KeyDynVar(const QString& value, const QModelIndex& top);

private:
    void readProperties(const _xmlNode* owner, const QModelIndex& node, bool allKinds);
    void readGroup(const _xmlNode* element, const QModelIndex& parent, bool allKinds, int setKind);

    CToviPropModel& m_Model;
    QList<toviDynVarTextTag> m_DynVars;
    QString m_csId;
    QString m_csType;
    QString m_csName;
    bool m_bReadOnly = false;
    bool m_bModified = false;
    QMetaObject::Connection m_Edited;
};
