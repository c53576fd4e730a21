/*
 * Holds a tree of named properties for Qt views as a two-column item model, name and value, each
 * node owning its children and reached through index internal pointers or stable numeric handles.
 * Displayed texts pass through a key-to-text table, m_CallBackValues. m_Shows is a lazily built
 * reverse index from each key to the nodes whose name, value or choices equal it, updated by
 * indexShows around every text change so a changed key repaints just those rows. BeginFill and
 * EndFill bracket bulk loading inside one model reset, during which per-row signals are
 * suppressed. User edits through setData are checked by RefusalHint, and the last refusal reason
 * is offered through RefusalRole.
 */
#include "CToviPropModel.h"

#include "toviUtils.h"

#include <QLocale>
#include <QTime>

#include <algorithm>

// handle is unique among live nodes and never 0; parent is null for top-level nodes, whose owner
// is m_Roots.
struct CToviPropModel::Node
{
    PROPITEM_DATA data;
    quint32 handle = 0;
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
};

namespace
{
// The ranges of the XML 1.0 Char production.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// False for unpaired surrogates and characters XML does not allow.
bool storable(const QString& text)
{
    // toUcs4 replaces an unpaired surrogate with U+FFFD, so a U+FFFD in the result that the text
    // itself lacks reveals one.
    const auto codes = text.toUcs4();
    if (codes.contains(0xFFFDu) && !text.contains(QChar(0xFFFD)))
        return false; // an unpaired surrogate
    return std::all_of(codes.begin(), codes.end(), [](uint c) { return isXmlChar(char32_t(c)); });
}

bool isNumber(const QString& text)
{
    // A blank text counts as a number so a numeric value can be cleared.
    if (text.trimmed().isEmpty())
        return true;
    bool ok = false;
    // Tries the C locale first, as in "1.5", then the system locale, which may accept "1,5" where
    // the comma is the decimal separator.
    QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        QLocale::system().toDouble(text.trimmed(), &ok);
    return ok;
}
} // namespace

CToviPropModel::CToviPropModel(QObject* parent) : QAbstractItemModel(parent) {}

CToviPropModel::~CToviPropModel() = default;

// Tree plumbing ------------------------------------------------------------------

CToviPropModel::Node* CToviPropModel::nodeOf(const QModelIndex& index) const
{
    // Indexes of other models and invalid ones map to null; for ours the internal pointer is the
    // Node.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<Node*>(index.internalPointer());
}

CToviPropModel::Node* CToviPropModel::parentNode(const QModelIndex& parent) const
{
    return nodeOf(parent);
}

int CToviPropModel::rowOf(const Node* node) const
{
    // Linear search among siblings, so its cost grows with the number of siblings; -1 if the node
    // is not among them.
    const auto& siblings = node->parent ? node->parent->children : m_Roots;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [node](const std::unique_ptr<Node>& n) { return n.get() == node; });
    return found == siblings.end() ? -1 : int(found - siblings.begin());
}

QModelIndex CToviPropModel::indexOf(const Node* node, int column) const
{
    if (!node)
        return QModelIndex();
    // A null node yields an invalid index, which stands for the top level.
    return createIndex(rowOf(node), column, const_cast<Node*>(node));
}

QModelIndex CToviPropModel::index(int row, int column, const QModelIndex& parent) const
{
    // Only column-0 indexes have children, and column must lie in 0..ValueColumn.
    if (column < 0 || column > ValueColumn || row < 0 || (parent.isValid() && parent.column() != 0))
        return QModelIndex();
    const Node* owner = parentNode(parent);
    if (parent.isValid() && !owner)
        return QModelIndex();
    const auto& children = owner ? owner->children : m_Roots;
    if (row >= int(children.size()))
        return QModelIndex();
    return createIndex(row, column, children[size_t(row)].get());
}

QModelIndex CToviPropModel::parent(const QModelIndex& child) const
{
    const Node* node = nodeOf(child);
    // A top-level node has a null parent, so its parent index is invalid.
    return node ? indexOf(node->parent) : QModelIndex();
}

int CToviPropModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_Roots.size());
    // Value-column cells never have children.
    if (parent.column() != 0)
        return 0;
    const Node* node = nodeOf(parent);
    return node ? int(node->children.size()) : 0;
}

int CToviPropModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QModelIndex CToviPropModel::NextSibling(const QModelIndex& node) const
{
    // index() returns an invalid index past the last row, which ends iteration.
    return node.isValid() ? index(node.row() + 1, 0, node.parent()) : QModelIndex();
}

QModelIndex CToviPropModel::PrevSibling(const QModelIndex& node) const
{
    return node.isValid() && node.row() > 0 ? index(node.row() - 1, 0, node.parent()) : QModelIndex();
}

quint32 CToviPropModel::GetHandle(const QModelIndex& node) const
{
    const Node* n = nodeOf(node);
    return n ? n->handle : 0;
}

QModelIndex CToviPropModel::FromHandle(quint32 handle) const
{
    // An unknown handle looks up a null pointer, giving an invalid index.
    return indexOf(m_Handles.value(handle));
}

// Data -----------------------------------------------------------------------

QString CToviPropModel::DisplayText(const QString& text) const
{
    const auto found = m_CallBackValues.find(text);
    // A text without a table entry shows as it is.
    return found == m_CallBackValues.end() ? text : found->second;
}

QStringList CToviPropModel::displayCells(const Node* node) const
{
    QStringList cells;
    cells.reserve(node->data.csaChoices.size());
    for (const QString& cell : node->data.csaChoices)
        cells.append(DisplayText(cell));
    return cells;
}

QString CToviPropModel::displayValue(const Node* node) const
{
    const PROPITEM_DATA& d = node->data;
    if (d.nItemType != PropNodeProperty)
        return QString();
    if (d.nCtrlType == PropCtrlGrid || d.nCtrlType == PropCtrlGridHeader)
        return displayCells(node).join(QStringLiteral(" | "));
    QString shown;
    // A table entry wins over date formatting, so a value that is a key is not read as a date.
    if (const auto found = m_CallBackValues.find(d.csValue); found != m_CallBackValues.end())
        shown = found->second;
    else if (d.nCtrlType == PropCtrlDate)
        shown = DateDisplayText(d.csValue);
    else
        shown = d.csValue;
    // The unit follows only a non-empty numeric value: "12" with "kg" shows "12 kg", and an empty
    // value stays empty.
    if (d.bNumeric && !d.csUnit.isEmpty() && !shown.isEmpty())
        shown += QLatin1Char(' ') + d.csUnit;
    return shown;
}

QString CToviPropModel::GetDisplayName(const QModelIndex& node) const
{
    const Node* n = nodeOf(node);
    return n ? DisplayText(n->data.csName) : QString();
}

QString CToviPropModel::GetDisplayValue(const QModelIndex& node) const
{
    const Node* n = nodeOf(node);
    return n ? displayValue(n) : QString();
}

QStringList CToviPropModel::GetDisplayCells(const QModelIndex& node) const
{
    const Node* n = nodeOf(node);
    return n ? displayCells(n) : QStringList();
}

QStringList CToviPropModel::GetGridLabels(const QModelIndex& node) const
{
    const Node* n = nodeOf(node);
    if (!n || n->data.nCtrlType != PropCtrlGrid)
        return QStringList();
    const auto& siblings = n->parent ? n->parent->children : m_Roots;
    // Scans backwards and returns the cells of the closest header above this grid row among its
    // siblings; no header gives an empty list.
    for (int row = rowOf(n) - 1; row >= 0; --row)
    {
        const Node* before = siblings[size_t(row)].get();
        if (before->data.nCtrlType == PropCtrlGridHeader)
            return displayCells(before);
    }
    return QStringList();
}

QVariant CToviPropModel::data(const QModelIndex& index, int role) const
{
    const Node* node = nodeOf(index);
    if (!node)
        return QVariant();
    const PROPITEM_DATA& d = node->data;
    switch (role)
    {
    case Qt::DisplayRole:
        return index.column() == NameColumn ? DisplayText(d.csName) : displayValue(node);
    case Qt::EditRole:
        // EditRole gives stored texts, not display texts, so editors write back keys and not their
        // translations.
        if (index.column() == NameColumn)
            return d.csName;
        if (d.nCtrlType == PropCtrlGrid || d.nCtrlType == PropCtrlGridHeader)
            return d.csaChoices;
        return d.csValue;
    case Qt::ToolTipRole:
        return index.column() == NameColumn ? DisplayText(d.csName) : displayValue(node);
    case CtrlTypeRole:
        return d.nCtrlType;
    case NodeKindRole:
        return d.nItemType;
    case ReadOnlyRole:
        return d.bReadOnly;
    case ChoicesRole:
        return d.csaChoices;
    case DisplayCellsRole:
        return displayCells(node);
    case GridLabelsRole:
        return GetGridLabels(index);
    case FavoriteRole:
        return d.bFavorite;
    case NumericRole:
        return d.bNumeric;
    case UnitRole:
        return d.csUnit;
    case ExpandedRole:
        return d.bExpanded;
    case Data1Role:
        return d.dwData1;
    case NameRole:
        return d.csName;
    case ValueRole:
        return d.csValue;
    case HandleRole:
        return node->handle;
    case DisplayNameRole:
        return DisplayText(d.csName);
    case DisplayValueRole:
        return displayValue(node);
    case RefusalRole:
        // The same model-wide reason for every index, set by the latest refused setData.
        return m_csLastRefusal;
    default:
        return QVariant();
    }
}

Qt::ItemFlags CToviPropModel::flags(const QModelIndex& index) const
{
    const Node* node = nodeOf(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Leaves are marked childless; InsertNode signals the parent when it gains its first child so
    // views re-read this.
    if (node->children.empty())
        result |= Qt::ItemNeverHasChildren;
    const PROPITEM_DATA& d = node->data;
    // Editable only in the value column of a property that is not read-only and not a grid header,
    // matching the checks in setData.
    if (index.column() == ValueColumn && d.nItemType == PropNodeProperty && !d.bReadOnly &&
        d.nCtrlType != PropCtrlGridHeader)
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant CToviPropModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == NameColumn)
        return tr("Name");
    if (section == ValueColumn)
        return tr("Value");
    return QVariant();
}

// Edits by the user --------------------------------------------------------------

QString CToviPropModel::RefusalHint(int ctrlType, const QString& text, bool numeric)
{
    // Checked first, so this message wins over the others.
    if (!storable(text))
        return tr("This value holds control characters that cannot be stored. Remove them.");
    if (ctrlType == PropCtrlGrid || ctrlType == PropCtrlGridHeader)
    {
        // Grid cells refuse these three characters; other texts refuse only "|".
        if (text.contains(QLatin1Char('|')) || text.contains(QLatin1Char('[')) ||
            text.contains(QLatin1Char(']')))
            return tr("A cell cannot contain the characters \"[\", \"]\" or \"|\".");
        return QString();
    }
    if (text.contains(QLatin1Char('|')))
        return tr("A value cannot contain the character \"|\".");
    if (numeric && !isNumber(text))
        return tr("Enter a number.");
    return QString();
}

bool CToviPropModel::refuseUrl(const QString& why)
{
    // Records the reason for RefusalRole and always returns false, so setData can return its
    // result.
    m_csLastRefusal = why;
    return false;
}

bool CToviPropModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Node* node = nodeOf(index);
    if (!node)
        return false;
    PROPITEM_DATA& d = node->data;
    // Expansion is accepted for any node and column without validation, and signals only on a real
    // change.
    if (role == ExpandedRole)
    {
        if (d.bExpanded != value.toBool())
        {
            d.bExpanded = value.toBool();
            emitChanged(index, {ExpandedRole});
        }
        return true;
    }
    // Other roles and the name column fail without recording a refusal.
    if (role != Qt::EditRole || index.column() != ValueColumn)
        return false;
    if (d.nItemType != PropNodeProperty || d.bReadOnly || d.nCtrlType == PropCtrlGridHeader)
        return refuseUrl(tr("This value cannot be changed."));

    if (d.nCtrlType == PropCtrlGrid)
    {
        // The whole list is checked before anything changes, and the first bad cell's reason is
        // kept.
        if (value.typeId() != QMetaType::QStringList)
            return refuseUrl(tr("A grid row is changed cell by cell."));
        const QStringList cells = value.toStringList();
        for (const QString& cell : cells)
        {
            const QString why = RefusalHint(d.nCtrlType, cell);
            if (!why.isEmpty())
                return refuseUrl(why);
        }
        // Cleared on success so RefusalRole never shows a stale reason.
        m_csLastRefusal.clear();
        if (cells != d.csaChoices)
        {
            // The node leaves the reverse index under its old texts and rejoins under the new
            // ones, keeping m_Shows in step.
            indexShows(node, false);
            d.csaChoices = cells;
            indexShows(node, true);
            emitChanged(index);
            emit valueEdited(index);
        }
        return true;
    }

    QString text;
    // A QDate is stored as dd/MM/yyyy, and a QTime as HH:mm:ss, so 7:05 becomes "07:05:00". Other
    // variants go through toString.
    if (d.nCtrlType == PropCtrlDate && value.typeId() == QMetaType::QDate)
    {
        if (!value.toDate().isValid())
            return refuseUrl(tr("Choose a day of the calendar."));
        text = DateValue(value.toDate());
    }
    else if (d.nCtrlType == PropCtrlTime && value.typeId() == QMetaType::QTime)
        text = value.toTime().toString(QStringLiteral("HH:mm:ss"));
    else
        text = value.toString();
    const QString why = RefusalHint(d.nCtrlType, text, d.bNumeric);
    if (!why.isEmpty())
        return refuseUrl(why);
    // With choices, only an exact stored choice is accepted, not its display text.
    if (!d.csaChoices.isEmpty() && !d.csaChoices.contains(text))
        return refuseUrl(tr("Choose one of the offered values."));
    m_csLastRefusal.clear();
    if (text != d.csValue)
    {
        indexShows(node, false);
        d.csValue = text;
        indexShows(node, true);
        emitChanged(index);
        emit valueEdited(index);
    }
    return true;
}

void CToviPropModel::emitChanged(const QModelIndex& node, const QList<int>& roles)
{
    const Node* n = nodeOf(node);
    // Suppressed while filling, since EndFill's reset repaints everything.
    if (!n || m_bFilling)
        return;
    const QModelIndex first = indexOf(n, NameColumn);
    const QModelIndex last = indexOf(n, ValueColumn);
    emit dataChanged(first, last, roles);
    // The labels of a grid header show in the rows that follow it.
    if (n->data.nCtrlType == PropCtrlGridHeader && roles.isEmpty())
    {
        const QModelIndex parent = first.parent();
        const int rows = rowCount(parent);
        // Header at row 2 of 6: rows 3 to 5 get GridLabelsRole, including any past a later header.
        if (first.row() + 1 < rows)
            emit dataChanged(index(first.row() + 1, 0, parent), index(rows - 1, ValueColumn, parent),
                             {GridLabelsRole});
    }
}

// Changes by the program ----------------------------------------------------------

QModelIndex CToviPropModel::InsertNode(const QModelIndex& parent, int row, const PROPITEM_DATA& data)
{
    if (parent.isValid() && !nodeOf(parent))
        return QModelIndex();
    Node* owner = parentNode(parent);
    auto& children = owner ? owner->children : m_Roots;
    // An out-of-range row appends.
    if (row < 0 || row > int(children.size()))
        row = int(children.size());
    auto node = std::make_unique<Node>();
    node->data = data;
    node->parent = owner;
    node->handle = m_nNextHandle++;
    // Handle 0 means no node in GetHandle, so a wrap skips it.
    if (m_nNextHandle == 0)
        m_nNextHandle = 1;
    Node* raw = node.get();
    indexShows(raw, true);
    // While filling, rows go in without insert signals, since the open reset covers them.
    if (m_bFilling)
    {
        m_Handles.insert(raw->handle, raw);
        children.insert(children.begin() + row, std::move(node));
        return createIndex(row, 0, raw);
    }
    const QModelIndex parentIndex = indexOf(owner);
    beginInsertRows(parentIndex, row, row);
    m_Handles.insert(raw->handle, raw);
    children.insert(children.begin() + row, std::move(node));
    endInsertRows();
    // A first child may give the parent an expand mark and changes its flags.
    if (owner && owner->children.size() == 1)
        emit dataChanged(parentIndex, indexOf(owner, ValueColumn)); // it may have children now
    return createIndex(row, 0, raw);
}

QModelIndex CToviPropModel::InsertItem(const QModelIndex& parent, const QModelIndex& after,
                                       const QString& name, const QString& value, quint32 data1, int data2,
                                       const QStringList& choices, bool flag)
{
    if (parent.isValid() && !nodeOf(parent))
        return QModelIndex();
    // Without after, the item is appended; after must be a child of parent.
    int row = -1;
    if (after.isValid())
    {
        const Node* previous = nodeOf(after);
        if (!previous || previous->parent != parentNode(parent))
            return QModelIndex();
        row = rowOf(previous) + 1;
    }
    PROPITEM_DATA data;
    data.csName = name;
    data.csValue = value;
    data.dwData1 = data1;
    // data2 becomes the node kind and flag the read-only state.
    data.nItemType = data2;
    data.csaChoices = choices;
    data.bReadOnly = flag;
    return InsertNode(parent, row, data);
}

// Recursive: handles and reverse-index entries of the whole subtree go before the nodes are freed.
void CToviPropModel::forget(const Node* node)
{
    m_Handles.remove(node->handle);
    indexShows(node, false);
    for (const auto& child : node->children)
        forget(child.get());
}

bool CToviPropModel::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() && !nodeOf(parent))
        return false;
    Node* owner = parentNode(parent);
    auto& children = owner ? owner->children : m_Roots;
    if (row < 0 || count <= 0 || row + count > int(children.size()))
        return false;
    if (!m_bFilling)
        beginRemoveRows(parent.sibling(parent.row(), 0), row, row + count - 1);
    for (int i = row; i < row + count; ++i)
        forget(children[size_t(i)].get());
    children.erase(children.begin() + row, children.begin() + row + count);
    if (!m_bFilling)
        endRemoveRows();
    return true;
}

bool CToviPropModel::RemoveItem(const QModelIndex& node)
{
    const Node* n = nodeOf(node);
    return n && removeRows(rowOf(n), 1, indexOf(n->parent));
}

void CToviPropModel::Reset()
{
    if (!m_bFilling)
        beginResetModel();
    // During a fill the reset is already open, so no second one starts.
    dropShows();
    m_Roots.clear();
    m_Handles.clear();
    if (!m_bFilling)
        endResetModel();
}

void CToviPropModel::BeginFill()
{
    // A nested BeginFill is ignored, and a single EndFill ends the fill.
    if (m_bFilling)
        return;
    beginResetModel();
    // The reverse index is not kept while filling; shownName rebuilds it on demand afterwards.
    dropShows();
    m_Roots.clear();
    m_Handles.clear();
    m_bFilling = true;
}

void CToviPropModel::EndFill()
{
    if (!m_bFilling)
        return;
    m_bFilling = false;
    endResetModel();
}

bool CToviPropModel::SetCtrlType(const QModelIndex& node, int type)
{
    Node* n = nodeOf(node);
    // Accepts only types in PropCtrlText..PropCtrlGridHeader.
    if (!n || type < PropCtrlText || type > PropCtrlGridHeader)
        return false;
    if (n->data.nCtrlType != type)
    {
        n->data.nCtrlType = type;
        emitChanged(node);
    }
    return true;
}

bool CToviPropModel::SetNumeric(const QModelIndex& node, bool numeric, const QString& unit)
{
    Node* n = nodeOf(node);
    if (!n)
        return false;
    // Always signals, even when nothing changed.
    n->data.bNumeric = numeric;
    n->data.csUnit = unit;
    emitChanged(node);
    return true;
}

bool CToviPropModel::SetExData1(const QModelIndex& node, quint32 data1)
{
    Node* n = nodeOf(node);
    if (!n)
        return false;
    n->data.dwData1 = data1;
    emitChanged(node, {Data1Role});
    return true;
}

bool CToviPropModel::SetFavoriteIcon(const QModelIndex& node, bool favorite)
{
    Node* n = nodeOf(node);
    if (!n)
        return false;
    if (n->data.bFavorite != favorite)
    {
        n->data.bFavorite = favorite;
        emitChanged(node, {FavoriteRole, Qt::DecorationRole});
    }
    return true;
}

bool CToviPropModel::ExpandBranch(const QModelIndex& node, bool expand)
{
    // Goes through setData, so the signal fires only on a change.
    return nodeOf(node) && setData(node, expand, ExpandedRole);
}

bool CToviPropModel::IsExpanded(const QModelIndex& node) const
{
    const Node* n = nodeOf(node);
    return n && n->data.bExpanded;
}

bool CToviPropModel::SetItemName(const QModelIndex& node, const QString& name)
{
    Node* n = nodeOf(node);
    if (!n)
        return false;
    indexShows(n, false);
    n->data.csName = name;
    indexShows(n, true);
    emitChanged(node);
    return true;
}

bool CToviPropModel::SetItemValue(const QModelIndex& node, const QString& value)
{
    Node* n = nodeOf(node);
    if (!n)
        return false;
    indexShows(n, false);
    n->data.csValue = value;
    indexShows(n, true);
    emitChanged(node);
    return true;
}

bool CToviPropModel::SetItemChoices(const QModelIndex& node, const QStringList& choices)
{
    Node* n = nodeOf(node);
    if (!n)
        return false;
    indexShows(n, false);
    n->data.csaChoices = choices;
    indexShows(n, true);
    emitChanged(node);
    return true;
}

bool CToviPropModel::SetItemReadOnly(const QModelIndex& node, bool readOnly)
{
    Node* n = nodeOf(node);
    if (!n)
        return false;
    n->data.bReadOnly = readOnly;
    emitChanged(node);
    return true;
}

PROPITEM_DATA CToviPropModel::GetItemData(const QModelIndex& node) const
{
    const Node* n = nodeOf(node);
    // A copy; an invalid node gives a default-constructed one.
    return n ? n->data : PROPITEM_DATA();
}

// Moving ---------------------------------------------------------------------------

QModelIndex CToviPropModel::MoveBranch(const QModelIndex& node, const QModelIndex& newParent,
                                       const QModelIndex& after)
{
    // after must be a child of newParent; its row plus one counts positions before removal, and
    // the other overload corrects that.
    if (newParent.isValid() && !nodeOf(newParent))
        return QModelIndex();
    int row = -1;
    if (after.isValid())
    {
        const Node* previous = nodeOf(after);
        if (!previous || previous->parent != parentNode(newParent))
            return QModelIndex();
        row = rowOf(previous) + 1;
    }
    return MoveBranch(node, newParent, row);
}

QModelIndex CToviPropModel::MoveBranch(const QModelIndex& node, const QModelIndex& newParent, int row)
{
    Node* moved = nodeOf(node);
    if (!moved || (newParent.isValid() && !nodeOf(newParent)))
        return QModelIndex();
    Node* target = parentNode(newParent);
    // Walks the target's ancestors: moving a node into itself or its own subtree is refused.
    for (const Node* up = target; up; up = up->parent)
        if (up == moved)
            return QModelIndex(); // into its own subtree
    auto& to = target ? target->children : m_Roots;
    if (row < 0 || row > int(to.size()))
        row = int(to.size());
    Node* from = moved->parent;
    // Same parent with fromRow 3: a row of 3 or 4 leaves the node in place and returns its index
    // without signals.
    const int fromRow = rowOf(moved);
    // Staying where it is: before itself or right after itself.
    if (from == target && (row == fromRow || row == fromRow + 1))
        return indexOf(moved);

    const QModelIndex sourceParent = indexOf(from);
    const QModelIndex destinationParent = indexOf(target);
    // beginMoveRows refuses moves it finds invalid; then nothing changes and an invalid index
    // returns.
    if (!m_bFilling && !beginMoveRows(sourceParent, fromRow, fromRow, destinationParent, row))
        return QModelIndex();
    auto& source = from ? from->children : m_Roots;
    std::unique_ptr<Node> owned = std::move(source[size_t(fromRow)]);
    source.erase(source.begin() + fromRow);
    // The row was counted before removal: moving row 1 to row 4 of the same parent inserts at 3
    // after the erase.
    if (from == target && row > fromRow)
        --row;
    owned->parent = target;
    to.insert(to.begin() + row, std::move(owned));
    if (!m_bFilling)
        endMoveRows();
    return indexOf(moved);
}

// The display-text table --------------------------------------------------------

void CToviPropModel::SetCallBackValue(const QString& key, const QString& value)
{
    // A changed value of a known key repaints its nodes through shownName, which builds the
    // reverse index if needed.
    const auto found = m_CallBackValues.find(key);
    if (found != m_CallBackValues.end())
    {
        if (found->second == value)
            return;
        found->second = value;
        shownName(key);
        return;
    }
    m_CallBackValues.emplace(key, value);
    // BeginFill dropped the reverse index, and it is not rebuilt while filling, so there is
    // nothing to update.
    if (m_bFilling)
        return;
    // A new key: its rows are looked for once.
    std::vector<const Node*> showing = findShowing(key);
    for (const Node* node : showing)
        emitChanged(indexOf(node));
    // The one full scan is kept only if the reverse index exists; otherwise buildShows will find
    // these nodes later.
    if (m_bShowsBuilt)
        m_Shows.insert_or_assign(key, std::move(showing));
}

void CToviPropModel::forEachNode(const std::function<void(const Node*)>& visit) const
{
    // Iterative depth-first walk with an explicit stack, so deep trees do not deepen the call
    // stack; the visit order is not row order.
    std::vector<const Node*> pending;
    for (const auto& root : m_Roots)
        pending.push_back(root.get());
    while (!pending.empty())
    {
        const Node* node = pending.back();
        pending.pop_back();
        visit(node);
        for (const auto& child : node->children)
            pending.push_back(child.get());
    }
}

std::vector<const CToviPropModel::Node*> CToviPropModel::findShowing(const QString& key) const
{
    std::vector<const Node*> showing;
    forEachNode(
        [&](const Node* node)
        {
            const PROPITEM_DATA& d = node->data;
            // Exact stored text in name, value or any choice.
            if (d.csName == key || d.csValue == key || d.csaChoices.contains(key))
                showing.push_back(node);
        });
    return showing;
}

void CToviPropModel::buildShows()
{
    m_Shows.clear();
    // Only table keys get entries, and indexShows ignores texts that are not keys.
    for (const auto& [key, shown] : m_CallBackValues)
        m_Shows.emplace(key, std::vector<const Node*>());
    m_bShowsBuilt = true;
    forEachNode([this](const Node* node) { indexShows(node, true); });
}

void CToviPropModel::dropShows()
{
    m_Shows.clear();
    m_bShowsBuilt = false;
}

void CToviPropModel::indexShows(const Node* node, bool add)
{
    if (!m_bShowsBuilt)
        return;
    const auto index = [&](const QString& text)
    {
        const auto found = m_Shows.find(text);
        if (found == m_Shows.end())
            return;
        std::vector<const Node*>& nodes = found->second;
        // A node's texts come one after the other: it is listed once.
        if (add && (nodes.empty() || nodes.back() != node))
            nodes.push_back(node);
        else if (!add)
            nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
    };
    // Texts of one node are indexed back to back, which lets the back() check list a node once
    // even when name and value share a key.
    index(node->data.csName);
    index(node->data.csValue);
    for (const QString& cell : node->data.csaChoices)
        index(cell);
}

// Tells the views about every node that shows key.
void CToviPropModel::shownName(const QString& key)
{
    if (m_bFilling)
        return;
    if (!m_bShowsBuilt)
        buildShows();
    const auto found = m_Shows.find(key);
    if (found == m_Shows.end())
        return;
    // A copy: whoever hears of the change may change the tree.
    const std::vector<const Node*> showing = found->second;
    for (const Node* node : showing)
        emitChanged(indexOf(node));
}

void CToviPropModel::AddSetRowTexts(int count)
{
    // A count of 3 adds keys "$SET_NUM_1" to "$SET_NUM_3" showing "Set 1" to "Set 3"; zero or less
    // adds nothing.
    for (int n = 1; n <= count; ++n)
        SetCallBackValue(QStringLiteral("$SET_NUM_%1").arg(n), tr("Set %1").arg(n));
}

bool CToviPropModel::GetCallBackValue(const QString& key, QString& value) const
{
    const auto found = m_CallBackValues.find(key);
    if (found == m_CallBackValues.end())
        return false;
    value = found->second;
    return true;
}

void CToviPropModel::RemoveCallBackValue(const QString& key)
{
    // An unknown key does nothing; while filling, the erase alone suffices.
    if (m_CallBackValues.erase(key) == 0 || m_bFilling)
        return;
    std::vector<const Node*> showing;
    // With the index built, the key's list is taken and its entry removed; otherwise one full scan
    // finds the nodes.
    if (const auto found = m_Shows.find(key); m_bShowsBuilt && found != m_Shows.end())
    {
        showing = std::move(found->second);
        m_Shows.erase(found);
    }
    else
        showing = findShowing(key);
    for (const Node* node : showing)
        emitChanged(indexOf(node));
}

void CToviPropModel::ClearCallBackValues()
{
    if (m_CallBackValues.empty())
        return;
    m_CallBackValues.clear();
    dropShows();
    if (m_bFilling)
        return;
    // Every row may show differently now: one signal per group of siblings.
    std::vector<const Node*> parents{nullptr};
    // A null entry stands for the top level; each group of siblings gets one signal spanning both
    // columns.
    while (!parents.empty())
    {
        const Node* owner = parents.back();
        parents.pop_back();
        const auto& children = owner ? owner->children : m_Roots;
        if (children.empty())
            continue;
        emit dataChanged(indexOf(children.front().get(), NameColumn),
                         indexOf(children.back().get(), ValueColumn));
        for (const auto& child : children)
            parents.push_back(child.get());
    }
}

// Dates -----------------------------------------------------------------------------

bool CToviPropModel::ParseDateValue(const QString& stored, QDate& date)
{
    int day = 0;
    int month = 0;
    int year = 0;
    // A parsed day, month and year still fail when QDate rejects them, such as day 31 of month 2.
    if (!toviParseDateTime(stored, day, month, year, true))
        return false;
    date = QDate(year, month, day);
    return date.isValid();
}

QString CToviPropModel::DateValue(const QDate& date)
{
    // The C locale keeps the stored form independent of the system settings; an invalid date
    // stores as empty.
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("dd/MM/yyyy")) : QString();
}

QString CToviPropModel::DateDisplayText(const QString& stored)
{
    QDate date;
    if (!ParseDateValue(stored, date))
        return stored;
    // Text that does not parse as a date shows as it is; a parsed one uses the system short date
    // format.
    return QLocale::system().toString(date, toviGetShortDateFormat());
}
