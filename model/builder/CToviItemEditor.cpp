/*
 * Carries out the builder's edits on an item document's model: deleting parts and entries, moving
 * entries within and across parts, changing an exercise's set rows, changing a food's serving,
 * inserting library entries and adding parts. Each accepted edit marks the document modified, and
 * every edit except a set-count change recomputes the diet totals. For diets, each part's
 * per-variable sums are cached by part handle in m_PartSums, and m_bSumsKnown says whether that
 * cache still matches the tree; model signals clear it whenever rows or data change. The totals
 * are written into callback values keyed "<variable>_<handle %08X>", and only into keys some
 * property already holds. m_SavedParts holds the top-level part names seen at the last reset, so
 * the names of parts removed or renamed since then can be reported.
 */
#include "CToviItemEditor.h"

#include "CToviTemplates.h"
#include "toviBuilderXml.h"
#include "toviUtils.h"

#include <QRegularExpression>

#include <algorithm>

#include <cmath>

namespace
{
// Set rows are named with this prefix and a number ("$SET_NUM_3"). They are recognised by
// containing it, not by starting with it.
const QString kSetRow = QStringLiteral("$SET_NUM_");
const QString kSetLabels = QStringLiteral("$SET_LABELS");
const QString kNutrientLabels = QStringLiteral("$NUTRIENT_LABELS");

int kindOf(const QModelIndex& node)
{
    return node.data(CToviPropModel::NodeKindRole).toInt();
}

QString nameOf(const QModelIndex& node)
{
    return node.data(CToviPropModel::NameRole).toString();
}

// The cells of a grid row, padded with empty cells (counted as 0) up to count.
QStringList cellsOf(const CToviPropModel& model, const QModelIndex& row, qsizetype count)
{
    // An invalid row, such as a food with no serving row, yields only empty cells, so each of its
    // columns sums as 0.
    QStringList cells = row.isValid() ? model.GetItemData(row).csaChoices : QStringList();
    while (cells.size() < count)
        cells.append(QString());
    return cells;
}

// Exactly one floating-point conversion and no other ("%%" is a percent sign).
bool isNumberFormat(const QString& format)
{
    // Width and precision have at most two digits: a file's format must not
    // make a text of millions of characters out of one number.
    static const QRegularExpression conversion(
        QStringLiteral("%(%|[-+ #0]*[0-9]{0,2}(\\.[0-9]{0,2})?([A-Za-z]|$))"));
    // Counts the floating conversions; each "%%" match is skipped. "%.0f kcal" gives one float
    // conversion and one '%' and passes. "50%% %.1f" has three '%' = 1 + 2·1 and passes. "%d"
    // fails on its letter.
    int floats = 0;
    for (auto it = conversion.globalMatch(format); it.hasNext();)
    {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1) == QLatin1String("%"))
            continue;
        // An empty capture means a '%' at the end of the string, which fails here like any
        // conversion letter outside fFeEgGaA.
        const QString kind = match.captured(3);
        if (kind.size() != 1 || !QStringLiteral("fFeEgGaA").contains(kind))
            return false;
        ++floats;
    }
    // A "%" the expression could not read ("%*d", "%.*f") leaves a count mismatch.
    return floats == 1 && format.count(QLatin1Char('%')) == 1 + 2 * format.count(QLatin1String("%%"));
}

// The name of a reference or serving row: the amount and the unit.
QString rowName(double amount, const QString& unit)
{
    // Two decimals, a space, then the unit: 100 and "g" give "100.00 g". GetServingUnit later
    // splits at that first space.
    return QString::asprintf("%.2f %s", amount, unit.toUtf8().constData());
}

} // namespace

CToviItemEditor::CToviItemEditor(CToviItemDocument& document)
    : m_Document(document), m_Model(document.Model())
{
    // The sums known for the parts hold until the tree changes in a way
    // that may touch a serving row.
    const auto forget = [this] { m_bSumsKnown = false; };
    // Every connection is kept so the destructor can break them. The lambdas capture this and must
    // not run after the editor is gone.
    m_Watch << QObject::connect(&m_Model, &QAbstractItemModel::rowsInserted, forget)
            << QObject::connect(&m_Model, &QAbstractItemModel::rowsRemoved, forget)
            << QObject::connect(&m_Model, &QAbstractItemModel::rowsMoved, forget)
            << QObject::connect(&m_Model, &QAbstractItemModel::modelReset,
                                [this, forget]
                                {
                                    // A reset means a new item was read, so its current parts
                                    // become the baseline for GetRemovedPartNames.
                                    forget();
                                    ClearRemovedPartNames();
                                })
            << QObject::connect(&m_Model, &QAbstractItemModel::layoutChanged, forget)
            << QObject::connect(
                   &m_Model, &QAbstractItemModel::dataChanged,
                   [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles)
                   {
                       // These roles never touch a serving row. An empty roles list means any role
                       // may have changed, so the cache is dropped.
                       static const QList<int> harmless{CToviPropModel::ExpandedRole,
                                                        CToviPropModel::FavoriteRole, Qt::DecorationRole,
                                                        CToviPropModel::Data1Role};
                       if (roles.isEmpty() || std::any_of(roles.begin(), roles.end(),
                                                          [](int role) { return !harmless.contains(role); }))
                           m_bSumsKnown = false;
                   });
}

CToviItemEditor::~CToviItemEditor()
{
    for (const QMetaObject::Connection& connection : m_Watch)
        QObject::disconnect(connection);
}

bool CToviItemEditor::IsDiet() const
{
    return m_Document.GetType() == QLatin1String("diet");
}

bool CToviItemEditor::editable() const
{
    return !m_Document.IsReadOnly();
}

// An exercise or food: a library set inside a part.
bool CToviItemEditor::isEntry(const QModelIndex& node) const
{
    // Only a library set directly under a part counts as an entry. Sets nested deeper, or sets
    // under the header, do not.
    return node.isValid() && kindOf(node) == PropNodeLibrarySet && kindOf(node.parent()) == PropNodePart;
}

QModelIndex CToviItemEditor::childOf(const QModelIndex& node, const QString& name) const
{
    // Looks among direct children only and returns the first one with that exact name.
    const int rows = m_Model.rowCount(node);
    for (int row = 0; row < rows; ++row)
    {
        const QModelIndex child = m_Model.index(row, 0, node);
        if (nameOf(child) == name)
            return child;
    }
    return QModelIndex();
}

// Deleting ----------------------------------------------------------------------------

bool CToviItemEditor::CanDelete(const QModelIndex& node) const
{
    if (!editable() || !node.isValid())
        return false;
    // Only top-level parts and entries can be deleted, and nothing can be deleted in a read-only
    // template.
    return (kindOf(node) == PropNodePart && !node.parent().isValid()) || isEntry(node);
}

QString CToviItemEditor::DeleteQuestion(const QModelIndex& node) const
{
    return tr("Are you sure you want to delete \"%1\"?").arg(nameOf(node));
}

QStringList CToviItemEditor::GetRemovedPartNames() const
{
    QStringList names;
    // A saved part counts as removed when its handle no longer resolves to a top-level part with
    // the same name. A renamed part therefore reports its old name. The names are deduplicated and
    // sorted.
    for (auto part = m_SavedParts.cbegin(); part != m_SavedParts.cend(); ++part)
    {
        const QModelIndex node = m_Model.FromHandle(part.key());
        const bool kept = node.isValid() && !node.parent().isValid() && kindOf(node) == PropNodePart &&
                          nameOf(node) == part.value();
        if (!kept && !names.contains(part.value()))
            names.append(part.value());
    }
    names.sort();
    return names;
}

void CToviItemEditor::ClearRemovedPartNames()
{
    // Records every top-level part's handle and current name as the baseline for
    // GetRemovedPartNames.
    m_SavedParts.clear();
    for (int row = 0; row < m_Model.rowCount(); ++row)
    {
        const QModelIndex node = m_Model.index(row, 0);
        if (kindOf(node) == PropNodePart)
            m_SavedParts.insert(m_Model.GetHandle(node), nameOf(node));
    }
}

bool CToviItemEditor::Delete(const QModelIndex& node, QString* warning)
{
    if (!CanDelete(node))
        return false;
    if (kindOf(node) == PropNodePart)
    {
        int parts = 0;
        for (int row = 0; row < m_Model.rowCount(); ++row)
            parts += kindOf(m_Model.index(row, 0)) == PropNodePart ? 1 : 0;
        // The last remaining part is refused with a warning, so a file always keeps at least one
        // part.
        if (parts < 2)
        {
            if (warning)
                *warning = IsDiet() ? tr("Your file must contain at least meal.")
                                    : tr("Your file must contain at least one workout.");
            return false;
        }
        // Drops the part's dynamic-variable values. With handle 0x1A, "$DYNVAR_TOTAL_ENERGY"
        // becomes "$DYNVAR_TOTAL_ENERGY_0000001A".
        const QString suffix = QString::asprintf("_%08X", m_Model.GetHandle(node));
        for (const toviDynVarTextTag& var : m_Document.GetDynVars())
            m_Model.RemoveCallBackValue(var.csName + suffix);
    }
    // The node may come from any column; the row is removed through its first column.
    const QModelIndex column0 = node.siblingAtColumn(0);
    if (!m_Model.RemoveItem(column0))
        return false;
    // Totals are recomputed because a deleted food or meal changes the part and day sums.
    RecomputeTotals();
    m_Document.SetModified(true);
    return true;
}

// Moving ---------------------------------------------------------------------------------

QModelIndex CToviItemEditor::entryBefore(const QModelIndex& node) const
{
    // Skips property rows and returns the nearest earlier library set in the same parent, or
    // invalid when there is none.
    for (int row = node.row() - 1; row >= 0; --row)
    {
        const QModelIndex sibling = m_Model.index(row, 0, node.parent());
        if (kindOf(sibling) == PropNodeLibrarySet)
            return sibling;
    }
    return QModelIndex();
}

QModelIndex CToviItemEditor::entryAfter(const QModelIndex& node) const
{
    const int rows = m_Model.rowCount(node.parent());
    for (int row = node.row() + 1; row < rows; ++row)
    {
        const QModelIndex sibling = m_Model.index(row, 0, node.parent());
        if (kindOf(sibling) == PropNodeLibrarySet)
            return sibling;
    }
    return QModelIndex();
}

QModelIndex CToviItemEditor::partBefore(const QModelIndex& part) const
{
    // Looks at top-level rows only and skips the header and anything that is not a part.
    for (int row = part.row() - 1; row >= 0; --row)
        if (kindOf(m_Model.index(row, 0)) == PropNodePart)
            return m_Model.index(row, 0);
    return QModelIndex();
}

QModelIndex CToviItemEditor::partAfter(const QModelIndex& part) const
{
    for (int row = part.row() + 1; row < m_Model.rowCount(); ++row)
        if (kindOf(m_Model.index(row, 0)) == PropNodePart)
            return m_Model.index(row, 0);
    return QModelIndex();
}

bool CToviItemEditor::CanMoveUp(const QModelIndex& node) const
{
    if (!editable() || !isEntry(node))
        return false;
    // An entry can move up inside its part, or, when it is already the first entry, to the end of
    // the previous part.
    return entryBefore(node.siblingAtColumn(0)).isValid() || partBefore(node.parent()).isValid();
}

bool CToviItemEditor::CanMoveDown(const QModelIndex& node) const
{
    if (!editable() || !isEntry(node))
        return false;
    return entryAfter(node.siblingAtColumn(0)).isValid() || partAfter(node.parent()).isValid();
}

QModelIndex CToviItemEditor::moved(const QModelIndex& node)
{
    // An invalid index from MoveBranch means nothing moved, so the document is not marked
    // modified.
    if (node.isValid())
    {
        RecomputeTotals();
        m_Document.SetModified(true);
    }
    return node;
}

QModelIndex CToviItemEditor::MoveUp(const QModelIndex& node)
{
    if (!CanMoveUp(node))
        return QModelIndex();
    const QModelIndex entry = node.siblingAtColumn(0);
    const QModelIndex part = entry.parent();
    const QModelIndex before = entryBefore(entry);
    // Takes the row of the previous entry, putting the moved entry in its place. With no previous
    // entry, -1 appends it to the end of the previous part.
    if (before.isValid())
        return moved(m_Model.MoveBranch(entry, part, before.row()));
    return moved(m_Model.MoveBranch(entry, partBefore(part), -1));
}

QModelIndex CToviItemEditor::MoveDown(const QModelIndex& node)
{
    if (!CanMoveDown(node))
        return QModelIndex();
    const QModelIndex entry = node.siblingAtColumn(0);
    const QModelIndex part = entry.parent();
    const QModelIndex after = entryAfter(entry);
    if (after.isValid())
        return moved(m_Model.MoveBranch(entry, part, after));
    // First among the next part's exercises or foods, after its own properties.
    const QModelIndex next = partAfter(part);
    // firstEntryRow(next) places the entry after the next part's own properties and before its
    // existing entries.
    return moved(m_Model.MoveBranch(entry, next, firstEntryRow(next)));
}

int CToviItemEditor::firstEntryRow(const QModelIndex& part) const
{
    const int rows = m_Model.rowCount(part);
    int row = 0;
    // Returns the row of the first library set, or the row count when the part has none. Inserting
    // there keeps properties above entries.
    while (row < rows && kindOf(m_Model.index(row, 0, part)) != PropNodeLibrarySet)
        ++row;
    return row;
}

QModelIndex CToviItemEditor::MoveTo(const QModelIndex& node, const QModelIndex& target)
{
    if (!editable() || !isEntry(node) || !target.isValid())
        return QModelIndex();
    const QModelIndex entry = node.siblingAtColumn(0);
    QModelIndex place = target.siblingAtColumn(0);
    // Dropping on a property of a part counts as dropping on the part itself.
    if (kindOf(place) == PropNodeProperty && kindOf(place.parent()) == PropNodePart)
        place = place.parent();
    if (kindOf(place) == PropNodePart && !place.parent().isValid())
        return moved(m_Model.MoveBranch(entry, place, -1));
    if (!isEntry(place))
        return QModelIndex();
    if (place == entry)
        return entry;
    // When moving down within the same parent, the target's row plus one puts the entry just after
    // the target. Entry 1 dropped on row 3 goes to destination 4. From anywhere else the entry
    // lands just before the target.
    const bool fromAbove = place.parent() == entry.parent() && place.row() > entry.row();
    return moved(m_Model.MoveBranch(entry, place.parent(), fromAbove ? place.row() + 1 : place.row()));
}

// The number of sets --------------------------------------------------------------------------

bool CToviItemEditor::CanModifySets(const QModelIndex& node) const
{
    // Diets need the nutrient-labels row and workouts the set-labels row before sets can be
    // changed.
    return editable() && isEntry(node) &&
           childOf(node.siblingAtColumn(0), IsDiet() ? kNutrientLabels : kSetLabels).isValid();
}

int CToviItemEditor::setNumber(const QString& name)
{
    // "$SET_NUM_12" gives 12. A name without the prefix, or with no number after it, gives -1, so
    // it is never removed by SetSetCount.
    const qsizetype at = name.indexOf(kSetRow);
    if (at < 0)
        return -1;
    bool ok = false;
    const int number = name.mid(at + kSetRow.size()).toInt(&ok);
    return ok ? number : -1;
}

int CToviItemEditor::GetSetCount(const QModelIndex& exercise) const
{
    const QModelIndex node = exercise.siblingAtColumn(0);
    int count = 0;
    for (int row = 0; row < m_Model.rowCount(node); ++row)
        count += nameOf(m_Model.index(row, 0, node)).contains(kSetRow) ? 1 : 0;
    return count;
}

QString CToviItemEditor::SetCountPrompt(const QModelIndex& exercise) const
{
    return SetCountPromptFor(nameOf(exercise));
}

QString CToviItemEditor::SetCountPromptFor(const QString& name)
{
    return tr("Enter the number of sets you want to perform for '%1'").arg(name);
}

bool CToviItemEditor::SetSetCount(const QModelIndex& exercise, int count)
{
    const QModelIndex node = exercise.siblingAtColumn(0);
    const QModelIndex labels = childOf(node, kSetLabels);
    // The count must be from 1 to kMaxSets, and the entry must carry a set-labels row.
    if (!editable() || !isEntry(node) || !labels.isValid() || count < 1 || count > kMaxSets)
        return false;
    const int current = GetSetCount(node);
    if (count > current)
    {
        // New rows go after the last existing set row, or just after the labels row when there is
        // none. With labels at row 2, sets at rows 3 and 4, and count 4, the rows "$SET_NUM_3" and
        // "$SET_NUM_4" are inserted at rows 5 and 6.
        int anchor = labels.row();
        for (int row = 0; row < m_Model.rowCount(node); ++row)
            if (nameOf(m_Model.index(row, 0, node)).contains(kSetRow))
                anchor = row;
        PROPITEM_DATA data;
        data.nItemType = PropNodeProperty;
        data.nCtrlType = PropCtrlGrid;
        // Each new row gets one empty cell per label column.
        const qsizetype cells = m_Model.GetItemData(labels).csaChoices.size();
        for (qsizetype i = 0; i < cells; ++i)
            data.csaChoices.append(QString());
        for (int number = current + 1; number <= count; ++number)
        {
            data.csName = kSetRow + QString::number(number);
            m_Model.InsertNode(node, ++anchor, data);
        }
    }
    else if (count < current)
    {
        // Walks backwards so removals do not shift rows still to be visited. Rows are removed by
        // their number, not their position.
        for (int row = m_Model.rowCount(node) - 1; row >= 0; --row)
            if (setNumber(nameOf(m_Model.index(row, 0, node))) > count)
                m_Model.RemoveItem(m_Model.index(row, 0, node));
    }
    if (count != current)
        m_Document.SetModified(true);
    return true;
}

// The serving amount ------------------------------------------------------------------------

QString CToviItemEditor::FormatNumber(const QString& format, double value)
{
    // Formats that fail isNumberFormat fall back to "%.0f": "%.1f g" with 12.34 gives "12.3 g",
    // while "%s" with 12.34 gives "12".
    if (isNumberFormat(format))
        return QString::asprintf(format.toUtf8().constData(), value);
    return QString::asprintf("%.0f", value);
}

double CToviItemEditor::LeadingNumber(const QString& text)
{
    // Parses only the leading number and ignores the rest of the text: " 250 kcal" gives 250, and
    // "abc" or an empty text gives 0. Values that are not finite also give 0.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(0).trimmed().toDouble();
    return std::isfinite(value) ? value : 0;
}

QString CToviItemEditor::formatOfLabel(const QString& label) const
{
    // The first variable with this non-empty label supplies the format. An unmatched label yields
    // an empty format, and FormatNumber then prints "%.0f".
    for (const toviDynVarTextTag& var : m_Document.GetDynVars())
        if (!var.csLabel.isEmpty() && var.csLabel == label)
            return var.csFormat;
    return QString();
}

bool CToviItemEditor::servingRows(const QModelIndex& food, QModelIndex& labels, QModelIndex& reference,
                                  QModelIndex& serving) const
{
    const QModelIndex node = food.siblingAtColumn(0);
    labels = childOf(node, kNutrientLabels);
    if (!labels.isValid())
        return false;
    const auto gridRow = [this](const QModelIndex& row)
    { return row.isValid() && m_Model.GetItemData(row).nCtrlType == PropCtrlGrid; };
    // The reference and serving rows must sit directly after the labels row and be grid controls.
    // The labels index is still returned when they are not.
    reference = m_Model.index(labels.row() + 1, 0, node);
    serving = m_Model.index(labels.row() + 2, 0, node);
    if (!gridRow(reference))
        reference = QModelIndex();
    if (!gridRow(serving))
        serving = QModelIndex();
    return reference.isValid() && serving.isValid();
}

QStringList CToviItemEditor::servingCells(const QStringList& labels, const QStringList& reference,
                                          double amount, double referenceAmount) const
{
    // A reference amount of zero or less is treated as 1, which avoids a division by zero.
    if (referenceAmount <= 0)
        referenceAmount = 1;
    QStringList cells;
    cells.reserve(labels.size());
    for (qsizetype i = 0; i < labels.size(); ++i)
    {
        // Each cell is scaled by amount/reference: a reference cell of "200 kcal" for 100 g, with
        // a 50 g serving, gives 100 formatted with the column's format.
        const double base = i < reference.size() ? LeadingNumber(reference[i]) : 0;
        cells.append(FormatNumber(formatOfLabel(labels[i]), base * amount / referenceAmount));
    }
    return cells;
}

bool CToviItemEditor::CanChangeServing(const QModelIndex& food) const
{
    QModelIndex labels, reference, serving;
    return editable() && IsDiet() && isEntry(food) && servingRows(food, labels, reference, serving);
}

double CToviItemEditor::GetServingAmount(const QModelIndex& food) const
{
    QModelIndex labels, reference, serving;
    if (!servingRows(food, labels, reference, serving))
        return 0;
    // The number at the start of the serving row's name: "50.00 g" gives 50.
    return LeadingNumber(nameOf(serving));
}

QString CToviItemEditor::GetServingUnit(const QModelIndex& food) const
{
    QModelIndex labels, reference, serving;
    if (!servingRows(food, labels, reference, serving))
        return QString();
    const QString name = nameOf(serving);
    const qsizetype space = name.indexOf(QLatin1Char(' '));
    // The unit is everything after the first space. Names shorter than four characters give no
    // unit.
    if (space < 0 || name.size() < 4)
        return QString();
    return name.mid(space + 1);
}

QString CToviItemEditor::ServingPrompt(const QModelIndex& food) const
{
    return ServingPromptFor(nameOf(food));
}

QString CToviItemEditor::ServingPromptFor(const QString& name)
{
    return tr("Indicate the serving amount for '%1'").arg(name);
}

bool CToviItemEditor::SetServingAmount(const QModelIndex& food, double amount)
{
    // Written this way, the comparison also rejects NaN, since every comparison with NaN is false.
    if (!CanChangeServing(food) || !(amount >= 0 && amount <= kMaxServing))
        return false;
    QModelIndex labels, reference, serving;
    servingRows(food, labels, reference, serving);
    // The serving row's cells are rebuilt from the reference row, and its name becomes the new
    // amount and the old unit.
    const double referenceAmount = LeadingNumber(nameOf(reference));
    const QString unit = GetServingUnit(food);
    const QStringList names = m_Model.GetItemData(labels).csaChoices;
    m_Model.SetItemChoices(
        serving, servingCells(names, m_Model.GetItemData(reference).csaChoices, amount, referenceAmount));
    m_Model.SetItemName(serving, rowName(amount, unit));
    RecomputeTotals();
    m_Document.SetModified(true);
    return true;
}

// Totals -----------------------------------------------------------------------------------------

// A part's sums add its foods from the last to the first. A food put in
// goes first, so adding it to the sums known for its part gives the very
// numbers a new walk over the part would: sum + food, added last.
void CToviItemEditor::RecomputeTotals()
{
    // Workouts have no totals; only diets sum their foods.
    if (!IsDiet())
        return;
    const qsizetype count = m_Document.GetDynVars().size();
    m_PartSums.clear();
    for (int row = 0; row < m_Model.rowCount(); ++row)
    {
        const QModelIndex part = m_Model.index(row, 0);
        if (kindOf(part) != PropNodePart)
            continue;
        // The sums are indexed like the document's dynamic variables, one per variable.
        QList<double> sums(count, 0.0);
        for (int r = m_Model.rowCount(part) - 1; r >= 0; --r)
            addFood(m_Model.index(r, 0, part), sums);
        showTotals(part, sums);
        // Caches the part's sums by handle for showDayTotals and for adding a single food later.
        m_PartSums.insert(m_Model.GetHandle(part), sums);
    }
    showDayTotals();
    m_bSumsKnown = true;
}

void CToviItemEditor::addFood(const QModelIndex& food, QList<double>& sums) const
{
    QModelIndex labels, reference, serving;
    // Property rows of a part are skipped; only library sets are foods.
    if (kindOf(food) != PropNodeLibrarySet)
        return;
    servingRows(food, labels, reference, serving);
    if (!labels.isValid())
        return;
    const QList<toviDynVarTextTag>& vars = m_Document.GetDynVars();
    const QStringList names = m_Model.GetItemData(labels).csaChoices;
    const QStringList cells = cellsOf(m_Model, serving, names.size());
    for (qsizetype v = 0; v < vars.size() && v < sums.size(); ++v)
    {
        // A variable adds the column whose label equals its own. A variable with an empty label,
        // or a label with no column, adds nothing for this food.
        const qsizetype column = vars[v].csLabel.isEmpty() ? -1 : names.indexOf(vars[v].csLabel);
        if (column >= 0)
            sums[v] += LeadingNumber(cells[column]);
    }
}

void CToviItemEditor::showTotals(const QModelIndex& top, const QList<double>& sums)
{
    const QList<toviDynVarTextTag>& vars = m_Document.GetDynVars();
    const QString suffix = QString::asprintf("_%08X", m_Model.GetHandle(top));
    for (qsizetype v = 0; v < vars.size() && v < sums.size(); ++v)
    {
        // Only the keys a property of that part or header holds.
        const QString key = vars[v].csName + suffix;
        QString shown;
        // GetCallBackValue fails when no property of this part or header displays the variable,
        // and then no value is created.
        if (m_Model.GetCallBackValue(key, shown))
            m_Model.SetCallBackValue(key, FormatNumber(vars[v].csFormat, sums[v]));
    }
}

void CToviItemEditor::showDayTotals()
{
    QList<double> all(m_Document.GetDynVars().size(), 0.0);
    for (int row = 0; row < m_Model.rowCount(); ++row)
    {
        const QModelIndex part = m_Model.index(row, 0);
        if (kindOf(part) != PropNodePart)
            continue;
        // A part missing from the cache gives an empty list and adds nothing to the day totals.
        const QList<double> sums = m_PartSums.value(m_Model.GetHandle(part));
        for (qsizetype v = 0; v < all.size() && v < sums.size(); ++v)
            all[v] += sums[v];
    }
    for (int row = 0; row < m_Model.rowCount(); ++row)
        if (kindOf(m_Model.index(row, 0)) == PropNodeHeader)
            showTotals(m_Model.index(row, 0), all);
}

void CToviItemEditor::addToTotals(const QModelIndex& part, const QModelIndex& food, bool known)
{
    if (!IsDiet())
        return;
    const auto sums = m_PartSums.find(m_Model.GetHandle(part));
    // Without cached sums that were still valid before the insertion, the whole tree is summed
    // again.
    if (!known || sums == m_PartSums.end())
    {
        RecomputeTotals();
        return;
    }
    // Adds only the new food to the cached sums, then refreshes this part's values and the day
    // totals.
    addFood(food, *sums);
    showTotals(part, *sums);
    showDayTotals();
    m_bSumsKnown = true;
}

// Inserting library entries ---------------------------------------------------------------------

namespace
{
const QString kNutrientReference = QStringLiteral("$NUTRIENT_REFVALS");
} // namespace

QModelIndex CToviItemEditor::TargetPart(const QModelIndex& node) const
{
    if (!editable())
        return QModelIndex();
    QModelIndex part = node.siblingAtColumn(0);
    // Climbs to the top-level ancestor. The target is valid only when that ancestor is a part and
    // the document is editable.
    while (part.isValid() && part.parent().isValid())
        part = part.parent();
    return part.isValid() && kindOf(part) == PropNodePart ? part : QModelIndex();
}

QList<QModelIndex> CToviItemEditor::GetParts() const
{
    QList<QModelIndex> parts;
    for (int row = 0; row < m_Model.rowCount(); ++row)
        if (kindOf(m_Model.index(row, 0)) == PropNodePart)
            parts.append(m_Model.index(row, 0));
    return parts;
}

bool CToviItemEditor::NeedsSetCount(const CToviLibrarySet& set) const
{
    // Only workout entries with set labels ask for a set count.
    return !IsDiet() && set.HasProperty(kSetLabels);
}

bool CToviItemEditor::NeedsServingAmount(const CToviLibrarySet& set) const
{
    // Only diet entries carrying both nutrient labels and reference values ask for a serving
    // amount.
    return IsDiet() && set.HasProperty(kNutrientLabels) && set.HasProperty(kNutrientReference);
}

QString CToviItemEditor::GetSetName(const CToviLibrarySet& set)
{
    return set.Name();
}

double CToviItemEditor::GetServingDefault(const CToviLibrarySet& set)
{
    // The entry's default serving is clamped to 0 through kMaxServing. A missing or non-numeric
    // default gives 0.
    return std::clamp(LeadingNumber(set.MetaText(QStringLiteral("$SERVING_DEF"))), 0.0, kMaxServing);
}

double CToviItemEditor::GetServingReference(const CToviLibrarySet& set)
{
    return LeadingNumber(set.MetaText(QStringLiteral("$SERVING_REF")));
}

QString CToviItemEditor::GetServingUnit(const CToviLibrarySet& set)
{
    return set.MetaText(QStringLiteral("$SERVING_UNI"));
}

QModelIndex CToviItemEditor::InsertLibrarySet(const QModelIndex& target, const CToviLibrarySet& set,
                                              double answer)
{
    const QModelIndex part = TargetPart(target);
    if (!part.isValid() || !set.IsValid())
        return QModelIndex();
    const bool sets = NeedsSetCount(set);
    const bool serving = NeedsServingAmount(set);
    // The answer is checked only against the question the entry asks. An entry needing neither
    // ignores it.
    if ((sets && !(answer >= 1 && answer <= kMaxSets)) ||
        (serving && !(answer >= 0 && answer <= kMaxServing)))
        return QModelIndex();
    // Whatever changes on the way, the sums known before still hold for the
    // part's other foods.
    const bool known = m_bSumsKnown;
    // The new entry goes before the part's existing entries, the order RecomputeTotals' summing
    // relies on.
    const QModelIndex node = m_Document.InsertSet(set, part, firstEntryRow(part));
    if (!node.isValid())
        return QModelIndex();
    if (sets)
    {
        // The rows the user asked for replace any the entry brings.
        for (int row = m_Model.rowCount(node) - 1; row >= 0; --row)
            if (nameOf(m_Model.index(row, 0, node)).contains(kSetRow))
                m_Model.RemoveItem(m_Model.index(row, 0, node));
        // The answer is truncated: 3.7 gives three set rows.
        SetSetCount(node, int(answer));
    }
    if (serving)
    {
        const QModelIndex labels = childOf(node, kNutrientLabels);
        const QModelIndex reference = childOf(node, kNutrientReference);
        const double referenceAmount = GetServingReference(set);
        const QString unit = GetServingUnit(set);
        // Whatever control words the entry gave them, these are the food's grid.
        m_Model.SetCtrlType(labels, PropCtrlGridHeader);
        m_Model.SetCtrlType(reference, PropCtrlGrid);
        m_Model.SetItemReadOnly(labels, true);
        m_Model.SetItemReadOnly(reference, true);
        m_Model.SetItemName(reference, rowName(referenceAmount, unit));
        PROPITEM_DATA row;
        row.csName = rowName(answer, unit);
        row.nItemType = PropNodeProperty;
        row.nCtrlType = PropCtrlGrid;
        row.bReadOnly = true;
        row.csaChoices = servingCells(m_Model.GetItemData(labels).csaChoices,
                                      m_Model.GetItemData(reference).csaChoices, answer, referenceAmount);
        // The serving row goes directly after the reference row, where servingRows and
        // SetServingAmount look for it.
        m_Model.InsertNode(node, reference.row() + 1, row);
    }
    m_Model.ExpandBranch(node);
    // known was taken before the insertion, whose row signals cleared m_bSumsKnown.
    addToTotals(part, node, known);
    m_Document.SetModified(true);
    return node;
}

// Adding a part -----------------------------------------------------------------------------

QModelIndex CToviItemEditor::AddPart(const QString& name, const QList<toviTemplateFieldTag>& fields,
                                     const QString& loginName, QString* warning)
{
    if (!editable() || name.isEmpty())
        return QModelIndex();
    // Part names must be unique among parts, compared exactly. A duplicate is refused with a
    // warning.
    for (int row = 0; row < m_Model.rowCount(); ++row)
    {
        const QModelIndex part = m_Model.index(row, 0);
        if (kindOf(part) == PropNodePart && nameOf(part) == name)
        {
            if (warning)
                *warning = IsDiet() ? tr("A meal with the name you specified already exists. "
                                         "Specify a different meal name.")
                                    : tr("A workout with the name you specified already exists. "
                                         "Specify a different workout name.");
            return QModelIndex();
        }
    }
    const QModelIndex part = m_Model.InsertItem(QModelIndex(), QModelIndex(), name, QString(), 0,
                                                PropNodePart, QStringList(), false);
    for (const toviTemplateFieldTag& field : fields)
    {
        // Unchecked template fields are skipped. Each value has its variables expanded for
        // loginName, and every control kind is allowed.
        if (!field.checked)
            continue;
        m_Document.InsertProperty(part, field.name, CToviTemplates::ExpandVariables(field.value, loginName),
                                  CToviItemDocument::ControlKind(field.control, true),
                                  field.readonly == QLatin1String("1"));
    }
    m_Model.ExpandBranch(part);
    // Recomputing fills any total values the new part's fields display, for example
    // "$DYNVAR_TOTAL_ENERGY" gets 0 formatted.
    RecomputeTotals();
    m_Document.SetModified(true);
    return part;
}
