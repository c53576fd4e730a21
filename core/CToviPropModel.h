#pragma once

#include "toviCoreGlobal.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// The editor a property's value is changed with.
enum PropCtrlType
{
    PropCtrlText = 0,       // free text, or one of the choices when there are any
    PropCtrlDate = 1,       // a date stored as "dd/mm/yyyy"
    PropCtrlTime = 2,       // a duration stored as "hh:mm:ss"
    PropCtrlGrid = 3,       // one row of cells under the labels of a grid header
    PropCtrlGridHeader = 4, // the column labels of the grid rows that follow it
};

// What a node stands for in an item document.
enum PropNodeKind
{
    PropNodeNone = 0,
    PropNodeHeader = 1,     // the file's general information
    PropNodeHeaderSet = 2,  // a named group of properties inside the header
    PropNodePart = 3,       // a workout or a meal
    PropNodeLibrarySet = 4, // an exercise or a food inside a part
    PropNodeProperty = 5,   // a named value
};

// Everything a node of the property tree holds.
struct PROPITEM_DATA
{
    QString csName;  // the stored name ("$SET_NUM_2"); shown through the display table
    QString csValue; // the stored value: the selected choice of a choice list, empty for grid rows
    // The options of a choice list (text control), or the cells of a grid row
    // or grid header. Empty for a plain value.
    QStringList csaChoices;
    int nCtrlType = PropCtrlText;
    int nItemType = PropNodeNone; // a PropNodeKind
    bool bReadOnly = false;
    quint32 dwData1 = 0; // a value the program attaches (SetExData1)
    quint32 dwData2 = 0; // a second attached value, set only through InsertNode
    bool bFavorite = false;
    bool bNumeric = false; // the value is a number shown with csUnit
    QString csUnit;
    bool bExpanded = false; // kept for the view, moved with the node
};

// The tree of named values that the property control shows: the open file of
// the Workout Builder and the Diet Planner, and the statistics sheet. Column 0
// shows a node's name, column 1 its value.
//
// Names, values and grid cells are shown through the display-text table
// (SetCallBackValue) when it has an entry for them: a dynamic variable's key
// shows its total, "$SET_NUM_2" shows "Set 2". A date value without an entry
// shows in the user's short date format with a four-digit year; one that is no
// date (31/02/2005) shows as stored.
//
// Edits through setData refuse what the item file could not hold (see
// RefusalHint); an accepted change emits valueEdited. Nodes keep a handle, a
// number that stays the same while the node lives, moves included, and is
// never given to another node of the same model.
class TOVICORE_EXPORT CToviPropModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn = 0,
        ValueColumn = 1,
    };

    enum Role
    {
        CtrlTypeRole = Qt::UserRole + 1, // int, a PropCtrlType
        NodeKindRole,                    // int, a PropNodeKind
        ReadOnlyRole,                    // bool
        ChoicesRole,                     // QStringList: stored options or cells
        DisplayCellsRole,                // QStringList: options or cells through the display table
        GridLabelsRole,   // QStringList: a grid row's column labels (display texts), else empty
        FavoriteRole,     // bool
        NumericRole,      // bool
        UnitRole,         // QString
        ExpandedRole,     // bool; the view may set it (no valueEdited)
        Data1Role,        // quint32
        NameRole,         // QString: the stored name
        ValueRole,        // QString: the stored value
        HandleRole,       // quint32
        DisplayNameRole,  // QString: the name through the display table (any column)
        DisplayValueRole, // QString: the value as shown (any column)
        RefusalRole,      // QString: why the model refused its last edit (any index)
    };

    explicit CToviPropModel(QObject* parent = nullptr);
    ~CToviPropModel() override;

    // QAbstractItemModel ----------------------------------------------------
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Column 1, Qt::EditRole: a QString (text, time), a QString or QDate
    // (date), a QStringList of cells (grid row). ExpandedRole on any column.
    // Refused edits return false and leave GetLastRefusal() set.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    // Operations of the property control -------------------------------------
    // Inserts a node under parent (invalid: top level) right after the child
    // after (invalid: as the last child). data1 is the attached value, data2
    // the node kind (PropNodeKind), choices the options of a choice list or
    // the cells of a grid, flag the read-only mark. Returns the new node's
    // index in column 0; invalid when after is not a child of parent.
    QModelIndex InsertItem(const QModelIndex& parent, const QModelIndex& after, const QString& name,
                           const QString& value, quint32 data1, int data2, const QStringList& choices,
                           bool flag);
    // The same with the whole node given; row -1 appends.
    QModelIndex InsertNode(const QModelIndex& parent, int row, const PROPITEM_DATA& data);
    // Removes the node with its subtree.
    bool RemoveItem(const QModelIndex& node);
    // Removes every node; the display-text table stays.
    void Reset();
    // Filling a whole tree at once: BeginFill empties the model, and until
    // EndFill the views hear of nothing (no rows inserted, no data changed),
    // then of one reset. Every operation works as usual in between.
    void BeginFill();
    void EndFill();
    bool IsFilling() const { return m_bFilling; }

    bool SetCtrlType(const QModelIndex& node, int type);
    bool SetNumeric(const QModelIndex& node, bool numeric, const QString& unit);
    bool SetExData1(const QModelIndex& node, quint32 data1);
    bool SetFavoriteIcon(const QModelIndex& node, bool favorite);
    bool ExpandBranch(const QModelIndex& node, bool expand = true);
    bool IsExpanded(const QModelIndex& node) const;
    // Changes made by the program, not by the user: no refusal, no valueEdited.
    bool SetItemName(const QModelIndex& node, const QString& name);
    bool SetItemValue(const QModelIndex& node, const QString& value);
    bool SetItemChoices(const QModelIndex& node, const QStringList& choices);
    bool SetItemReadOnly(const QModelIndex& node, bool readOnly);
    // A copy of the node's data; the default for an invalid index.
    PROPITEM_DATA GetItemData(const QModelIndex& node) const;

    // Moves node with its subtree (expanded marks included) under newParent
    // (invalid: top level), right after the child after (invalid: as the last
    // child), or to row (-1: last) of newParent. Returns the node's index at
    // its new place; invalid, and nothing moves, when after is no child of
    // newParent or newParent lies inside node.
    QModelIndex MoveBranch(const QModelIndex& node, const QModelIndex& newParent, const QModelIndex& after);
    QModelIndex MoveBranch(const QModelIndex& node, const QModelIndex& newParent, int row);

    // The display-text table ----------------------------------------------------
    void SetCallBackValue(const QString& key, const QString& value);
    // "Set %d" for every "$SET_NUM_%d" from 1 to count.
    void AddSetRowTexts(int count = 30);
    bool GetCallBackValue(const QString& key, QString& value) const;
    void RemoveCallBackValue(const QString& key);
    void ClearCallBackValues();
    // text's entry in the table, or text itself.
    QString DisplayText(const QString& text) const;

    // What a node shows ---------------------------------------------------------
    QString GetDisplayName(const QModelIndex& node) const;
    // The value as shown: a grid's cells joined by " | ", a date in the short
    // format, a numeric value followed by its unit.
    QString GetDisplayValue(const QModelIndex& node) const;
    QStringList GetDisplayCells(const QModelIndex& node) const;
    // The labels of the nearest grid header before a grid row among its
    // siblings, through the display table; empty for other nodes.
    QStringList GetGridLabels(const QModelIndex& node) const;

    quint32 GetHandle(const QModelIndex& node) const;
    // Column 0 of the node with that handle; invalid when none.
    QModelIndex FromHandle(quint32 handle) const;
    // Column 0 of the node's parent and siblings, for walking the tree.
    QModelIndex NextSibling(const QModelIndex& node) const;
    QModelIndex PrevSibling(const QModelIndex& node) const;

    // Why the last refused setData was refused; empty after an accepted one.
    QString GetLastRefusal() const { return m_csLastRefusal; }

    // Empty when text may be stored as a value of that control kind, else
    // the hint to show at the editor: a "|" would turn a value into a choice
    // list when the file is read again, "[", "]" or "|" in a grid cell would
    // shift the cells, a numeric value must be a number, and characters that
    // XML cannot hold are never stored. For a grid, text is one cell.
    static QString RefusalHint(int ctrlType, const QString& text, bool numeric = false);

    // Stored dates are "dd/mm/yyyy", read by position as toviParseDateTime
    // reads them; false for a text that is no day of the calendar.
    static bool ParseDateValue(const QString& stored, QDate& date);
    static QString DateValue(const QDate& date);
    // The short-format text of a stored date, or the stored text itself when
    // it is no date.
    static QString DateDisplayText(const QString& stored);

signals:
    // The user changed a value (or the cells of a grid row) through setData.
    void valueEdited(const QModelIndex& index);

private:
    struct Node;

    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node, int column = 0) const;
    Node* parentNode(const QModelIndex& parent) const;
    int rowOf(const Node* node) const;
    void emitChanged(const QModelIndex& node, const QList<int>& roles = {});
    void forget(const Node* node);
    QString displayValue(const Node* node) const;
    QStringList displayCells(const Node* node) const;
    bool refuseUrl(const QString& why);
    void shownName(const QString& key);

    std::vector<std::unique_ptr<Node>> m_Roots;
    QHash<quint32, Node*> m_Handles;
    quint32 m_nNextHandle = 1;
    // Looked up for every name and cell shown or written. QHash's seeded
    // string hash runs on AES instructions, which some virtual machines
    // execute slowly (over 100 ns a lookup); this one does not.
    struct TextHash
    {
        size_t operator()(const QString& text) const noexcept
        {
            return std::hash<std::u16string_view>()(
                std::u16string_view(QStringView(text).utf16(), size_t(text.size())));
        }
    };
    std::unordered_map<QString, QString, TextHash> m_CallBackValues;
    // Which nodes show each key of the table (as their name, value or a
    // cell), so that a changed display text reaches its rows without a walk
    // over the tree: the totals of a meal change after every food put in.
    // Built at the first change of a display text, then kept up to date as
    // nodes come, go and change; dropped with the nodes or the keys.
    std::unordered_map<QString, std::vector<const Node*>, TextHash> m_Shows;
    bool m_bShowsBuilt = false;
    void buildShows();
    void dropShows();
    // Adds node to (or removes it from) the entries of the keys it shows.
    void indexShows(const Node* node, bool add);
    // Every node, depth first.
    void forEachNode(const std::function<void(const Node*)>& visit) const;
    // The nodes that show key, found by a walk over the tree.
    std::vector<const Node*> findShowing(const QString& key) const;
    QString m_csLastRefusal;
    bool m_bFilling = false;
};
