#include "CToviItemEditor.h"

#include "CToviTemplates.h"
#include "toviBuilderXml.h"
#include "toviUtils.h"

#include <QRegularExpression>

#include <cmath>

namespace
{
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
    QStringList cells = row.isValid() ? model.GetItemData(row).csaChoices : QStringList();
    while (cells.size() < count)
        cells.append(QString());
    return cells;
}

// Exactly one floating-point conversion and no other ("%%" is a percent sign).
bool isNumberFormat(const QString& format)
{
    static const QRegularExpression conversion(QStringLiteral("%(%|[-+ #0]*[0-9]*(\\.[0-9]*)?([A-Za-z]|$))"));
    int floats = 0;
    for (auto it = conversion.globalMatch(format); it.hasNext();)
    {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(1) == QLatin1String("%"))
            continue;
        const QString kind = match.captured(3);
        if (kind.size() != 1 || !QStringLiteral("fFeEgGaA").contains(kind))
            return false;
        ++floats;
    }
    // A "%" the expression could not read ("%*d", "%.*f") leaves a count mismatch.
    return floats == 1 && format.count(QLatin1Char('%')) == 1 + 2 * format.count(QLatin1String("%%"));
}

} // namespace

CToviItemEditor::CToviItemEditor(CToviItemDocument& document)
    : m_Document(document), m_Model(document.Model())
{
    m_Reset =
        QObject::connect(&m_Model, &QAbstractItemModel::modelReset, [this] { ClearRemovedPartNames(); });
}

CToviItemEditor::~CToviItemEditor()
{
    QObject::disconnect(m_Reset);
}

bool CToviItemEditor::IsDiet() const
{
    return m_Document.GetType() == QLatin1String("diet");
}

bool CToviItemEditor::_Editable() const
{
    return !m_Document.IsReadOnly();
}

// An exercise or food: a library set inside a part.
bool CToviItemEditor::_IsEntry(const QModelIndex& node) const
{
    return node.isValid() && kindOf(node) == PropNodeLibrarySet && kindOf(node.parent()) == PropNodePart;
}

QModelIndex CToviItemEditor::_Child(const QModelIndex& node, const QString& name) const
{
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
    if (!_Editable() || !node.isValid())
        return false;
    return (kindOf(node) == PropNodePart && !node.parent().isValid()) || _IsEntry(node);
}

QString CToviItemEditor::DeleteQuestion(const QModelIndex& node) const
{
    return QStringLiteral("Are you sure you want to delete \"%1\"?").arg(nameOf(node));
}

QStringList CToviItemEditor::GetRemovedPartNames() const
{
    QStringList names;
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
        if (parts < 2)
        {
            if (warning)
                *warning = IsDiet() ? QStringLiteral("Your file must contain at least meal.")
                                    : QStringLiteral("Your file must contain at least one workout.");
            return false;
        }
        const QString suffix = QString::asprintf("_%08X", m_Model.GetHandle(node));
        for (const toviDynVarTextTag& var : m_Document.GetDynVars())
            m_Model.RemoveCallBackValue(var.csName + suffix);
    }
    const QModelIndex column0 = node.siblingAtColumn(0);
    if (!m_Model.RemoveItem(column0))
        return false;
    RecomputeTotals();
    m_Document.SetModified(true);
    return true;
}

// Moving ---------------------------------------------------------------------------------

QModelIndex CToviItemEditor::_EntryBefore(const QModelIndex& node) const
{
    for (int row = node.row() - 1; row >= 0; --row)
    {
        const QModelIndex sibling = m_Model.index(row, 0, node.parent());
        if (kindOf(sibling) == PropNodeLibrarySet)
            return sibling;
    }
    return QModelIndex();
}

QModelIndex CToviItemEditor::_EntryAfter(const QModelIndex& node) const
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

QModelIndex CToviItemEditor::_PartBefore(const QModelIndex& part) const
{
    for (int row = part.row() - 1; row >= 0; --row)
        if (kindOf(m_Model.index(row, 0)) == PropNodePart)
            return m_Model.index(row, 0);
    return QModelIndex();
}

QModelIndex CToviItemEditor::_PartAfter(const QModelIndex& part) const
{
    for (int row = part.row() + 1; row < m_Model.rowCount(); ++row)
        if (kindOf(m_Model.index(row, 0)) == PropNodePart)
            return m_Model.index(row, 0);
    return QModelIndex();
}

bool CToviItemEditor::CanMoveUp(const QModelIndex& node) const
{
    if (!_Editable() || !_IsEntry(node))
        return false;
    return _EntryBefore(node.siblingAtColumn(0)).isValid() || _PartBefore(node.parent()).isValid();
}

bool CToviItemEditor::CanMoveDown(const QModelIndex& node) const
{
    if (!_Editable() || !_IsEntry(node))
        return false;
    return _EntryAfter(node.siblingAtColumn(0)).isValid() || _PartAfter(node.parent()).isValid();
}

QModelIndex CToviItemEditor::_Moved(const QModelIndex& node)
{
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
    const QModelIndex before = _EntryBefore(entry);
    if (before.isValid())
        return _Moved(m_Model.MoveBranch(entry, part, before.row()));
    return _Moved(m_Model.MoveBranch(entry, _PartBefore(part), -1));
}

QModelIndex CToviItemEditor::MoveDown(const QModelIndex& node)
{
    if (!CanMoveDown(node))
        return QModelIndex();
    const QModelIndex entry = node.siblingAtColumn(0);
    const QModelIndex part = entry.parent();
    const QModelIndex after = _EntryAfter(entry);
    if (after.isValid())
        return _Moved(m_Model.MoveBranch(entry, part, after));
    // First among the next part's exercises or foods, after its own properties.
    const QModelIndex next = _PartAfter(part);
    const int rows = m_Model.rowCount(next);
    int row = 0;
    while (row < rows && kindOf(m_Model.index(row, 0, next)) != PropNodeLibrarySet)
        ++row;
    return _Moved(m_Model.MoveBranch(entry, next, row));
}

QModelIndex CToviItemEditor::MoveTo(const QModelIndex& node, const QModelIndex& target)
{
    if (!_Editable() || !_IsEntry(node) || !target.isValid())
        return QModelIndex();
    const QModelIndex entry = node.siblingAtColumn(0);
    QModelIndex place = target.siblingAtColumn(0);
    if (kindOf(place) == PropNodeProperty && kindOf(place.parent()) == PropNodePart)
        place = place.parent();
    if (kindOf(place) == PropNodePart && !place.parent().isValid())
        return _Moved(m_Model.MoveBranch(entry, place, -1));
    if (!_IsEntry(place))
        return QModelIndex();
    if (place == entry)
        return entry;
    const bool fromAbove = place.parent() == entry.parent() && place.row() > entry.row();
    return _Moved(m_Model.MoveBranch(entry, place.parent(), fromAbove ? place.row() + 1 : place.row()));
}

// The number of sets --------------------------------------------------------------------------

bool CToviItemEditor::CanModifySets(const QModelIndex& node) const
{
    return _Editable() && _IsEntry(node) &&
           _Child(node.siblingAtColumn(0), IsDiet() ? kNutrientLabels : kSetLabels).isValid();
}

int CToviItemEditor::_SetNumber(const QString& name)
{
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
    return QStringLiteral("Enter the number of sets you want to perform for '") + nameOf(exercise) +
           QLatin1Char('\'');
}

bool CToviItemEditor::SetSetCount(const QModelIndex& exercise, int count)
{
    const QModelIndex node = exercise.siblingAtColumn(0);
    const QModelIndex labels = _Child(node, kSetLabels);
    if (!_Editable() || !_IsEntry(node) || !labels.isValid() || count < 1 || count > kMaxSets)
        return false;
    const int current = GetSetCount(node);
    if (count > current)
    {
        int anchor = labels.row();
        for (int row = 0; row < m_Model.rowCount(node); ++row)
            if (nameOf(m_Model.index(row, 0, node)).contains(kSetRow))
                anchor = row;
        PROPITEM_DATA data;
        data.nItemType = PropNodeProperty;
        data.nCtrlType = PropCtrlGrid;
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
        for (int row = m_Model.rowCount(node) - 1; row >= 0; --row)
            if (_SetNumber(nameOf(m_Model.index(row, 0, node))) > count)
                m_Model.RemoveItem(m_Model.index(row, 0, node));
    }
    if (count != current)
        m_Document.SetModified(true);
    return true;
}

// The serving amount ------------------------------------------------------------------------

QString CToviItemEditor::FormatNumber(const QString& format, double value)
{
    if (isNumberFormat(format))
        return QString::asprintf(format.toUtf8().constData(), value);
    return QString::asprintf("%.0f", value);
}

double CToviItemEditor::LeadingNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    const double value = match.captured(0).trimmed().toDouble();
    return std::isfinite(value) ? value : 0;
}

QString CToviItemEditor::_FormatOfLabel(const QString& label) const
{
    for (const toviDynVarTextTag& var : m_Document.GetDynVars())
        if (!var.csLabel.isEmpty() && var.csLabel == label)
            return var.csFormat;
    return QString();
}

bool CToviItemEditor::_ServingRows(const QModelIndex& food, QModelIndex& labels, QModelIndex& reference,
                                   QModelIndex& serving) const
{
    const QModelIndex node = food.siblingAtColumn(0);
    labels = _Child(node, kNutrientLabels);
    if (!labels.isValid())
        return false;
    const auto gridRow = [this](const QModelIndex& row)
    { return row.isValid() && m_Model.GetItemData(row).nCtrlType == PropCtrlGrid; };
    reference = m_Model.index(labels.row() + 1, 0, node);
    serving = m_Model.index(labels.row() + 2, 0, node);
    if (!gridRow(reference))
        reference = QModelIndex();
    if (!gridRow(serving))
        serving = QModelIndex();
    return reference.isValid() && serving.isValid();
}

bool CToviItemEditor::CanChangeServing(const QModelIndex& food) const
{
    QModelIndex labels, reference, serving;
    return _Editable() && IsDiet() && _IsEntry(food) && _ServingRows(food, labels, reference, serving);
}

double CToviItemEditor::GetServingAmount(const QModelIndex& food) const
{
    QModelIndex labels, reference, serving;
    if (!_ServingRows(food, labels, reference, serving))
        return 0;
    return LeadingNumber(nameOf(serving));
}

QString CToviItemEditor::GetServingUnit(const QModelIndex& food) const
{
    QModelIndex labels, reference, serving;
    if (!_ServingRows(food, labels, reference, serving))
        return QString();
    const QString name = nameOf(serving);
    const qsizetype space = name.indexOf(QLatin1Char(' '));
    if (space < 0 || name.size() < 4)
        return QString();
    return name.mid(space + 1);
}

QString CToviItemEditor::ServingPrompt(const QModelIndex& food) const
{
    return QStringLiteral("Indicate the serving amount for '") + nameOf(food) + QLatin1Char('\'');
}

bool CToviItemEditor::SetServingAmount(const QModelIndex& food, double amount)
{
    if (!CanChangeServing(food) || !(amount >= 0 && amount <= kMaxServing))
        return false;
    QModelIndex labels, reference, serving;
    _ServingRows(food, labels, reference, serving);
    double referenceAmount = LeadingNumber(nameOf(reference));
    if (referenceAmount <= 0)
        referenceAmount = 1;
    const QString unit = GetServingUnit(food);
    const QStringList names = m_Model.GetItemData(labels).csaChoices;
    const QStringList base = cellsOf(m_Model, reference, names.size());
    QStringList cells;
    for (qsizetype i = 0; i < names.size(); ++i)
        cells.append(
            FormatNumber(_FormatOfLabel(names[i]), LeadingNumber(base[i]) * amount / referenceAmount));
    m_Model.SetItemChoices(serving, cells);
    m_Model.SetItemName(serving, QString::asprintf("%.2f %s", amount, unit.toUtf8().constData()));
    RecomputeTotals();
    m_Document.SetModified(true);
    return true;
}

// Totals -----------------------------------------------------------------------------------------

void CToviItemEditor::RecomputeTotals()
{
    if (!IsDiet())
        return;
    const QList<toviDynVarTextTag>& vars = m_Document.GetDynVars();
    QList<double> all(vars.size(), 0.0);
    QList<QModelIndex> headers;
    const auto show = [this](const toviDynVarTextTag& var, const QModelIndex& top, double sum)
    {
        // Only the keys a property of that part or header holds.
        const QString key = var.csName + QString::asprintf("_%08X", m_Model.GetHandle(top));
        QString shown;
        if (m_Model.GetCallBackValue(key, shown))
            m_Model.SetCallBackValue(key, FormatNumber(var.csFormat, sum));
    };
    for (int row = 0; row < m_Model.rowCount(); ++row)
    {
        const QModelIndex part = m_Model.index(row, 0);
        if (kindOf(part) == PropNodeHeader)
            headers.append(part);
        if (kindOf(part) != PropNodePart)
            continue;
        QList<double> sums(vars.size(), 0.0);
        for (int r = 0; r < m_Model.rowCount(part); ++r)
        {
            const QModelIndex food = m_Model.index(r, 0, part);
            QModelIndex labels, reference, serving;
            if (kindOf(food) != PropNodeLibrarySet)
                continue;
            _ServingRows(food, labels, reference, serving);
            if (!labels.isValid())
                continue;
            const QStringList names = m_Model.GetItemData(labels).csaChoices;
            const QStringList cells = cellsOf(m_Model, serving, names.size());
            for (qsizetype v = 0; v < vars.size(); ++v)
            {
                const qsizetype column = vars[v].csLabel.isEmpty() ? -1 : names.indexOf(vars[v].csLabel);
                if (column >= 0)
                    sums[v] += LeadingNumber(cells[column]);
            }
        }
        for (qsizetype v = 0; v < vars.size(); ++v)
        {
            show(vars[v], part, sums[v]);
            all[v] += sums[v];
        }
    }
    for (const QModelIndex& header : headers)
        for (qsizetype v = 0; v < vars.size(); ++v)
            show(vars[v], header, all[v]);
}

// Adding a part -----------------------------------------------------------------------------

QModelIndex CToviItemEditor::AddPart(const QString& name, const QList<toviTemplateFieldTag>& fields,
                                     const QString& loginName, QString* warning)
{
    if (!_Editable() || name.isEmpty())
        return QModelIndex();
    for (int row = 0; row < m_Model.rowCount(); ++row)
    {
        const QModelIndex part = m_Model.index(row, 0);
        if (kindOf(part) == PropNodePart && nameOf(part) == name)
        {
            if (warning)
                *warning = IsDiet() ? QStringLiteral("A meal with the name you specified already exists. "
                                                     "Specify a different meal name.")
                                    : QStringLiteral("A workout with the name you specified already exists. "
                                                     "Specify a different workout name.");
            return QModelIndex();
        }
    }
    const QModelIndex part = m_Model.InsertItem(QModelIndex(), QModelIndex(), name, QString(), 0,
                                                PropNodePart, QStringList(), false);
    for (const toviTemplateFieldTag& field : fields)
    {
        if (!field.checked)
            continue;
        m_Document.InsertProperty(part, field.name, CToviTemplates::ExpandVariables(field.value, loginName),
                                  CToviItemDocument::ControlKind(field.control, true),
                                  field.readonly == QLatin1String("1"));
    }
    m_Model.ExpandBranch(part);
    RecomputeTotals();
    m_Document.SetModified(true);
    return part;
}
