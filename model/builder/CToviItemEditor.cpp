#include "CToviItemEditor.h"

#include "CToviTemplates.h"
#include "toviBuilderXml.h"
#include "toviUtils.h"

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

} // namespace

CToviItemEditor::CToviItemEditor(CToviItemDocument& document)
    : m_Document(document), m_Model(document.Model())
{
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
        m_RemovedParts.append(nameOf(node));
        const QString suffix = QString::asprintf("_%08X", m_Model.GetHandle(node));
        for (const toviDynVarTextTag& var : m_Document.GetDynVars())
            m_Model.RemoveCallBackValue(var.csName + suffix);
    }
    const QModelIndex column0 = node.siblingAtColumn(0);
    if (!m_Model.RemoveItem(column0))
        return false;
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
        m_Document.SetModified(true);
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
    m_Document.SetModified(true);
    return part;
}
