/*
 * Shows fields as checkable rows and returns them with the user's ticks. SetFields keeps a copy of
 * the fields and adds one row per field in the same order. GetFields pairs row i with field i to
 * copy each check state back, so every other member of a field comes back as it was given.
 */
#include "CToviFieldList.h"

#include "toviReadableCodes.h"

#include <QHeaderView>

CToviFieldList::CToviFieldList(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderLabels({tr("Fields"), tr("ReadOnly"), tr("Ctrl"), tr("Value")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(true);
    setMinimumHeight(110);
}

void CToviFieldList::SetFields(const QList<toviTemplateFieldTag>& fields)
{
    clear();
    m_Fields = fields;
    QList<QTreeWidgetItem*> rows;
    for (const toviTemplateFieldTag& field : fields)
    {
        // The value as a person reads it; the field keeps the stored text.
        auto* row = new QTreeWidgetItem(QStringList{field.Label(), field.readonly, field.control,
                                                    CToviReadableCodes::FieldValue(field.value)});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, field.checked ? Qt::Checked : Qt::Unchecked);
        rows.append(row);
    }
    addTopLevelItems(rows);
    // Only the first three columns are fitted to their text; the value column fills the rest,
    // because the header stretches its last section.
    for (int column = 0; column < 3; ++column)
        resizeColumnToContents(column);
}

QList<toviTemplateFieldTag> CToviFieldList::GetFields() const
{
    QList<toviTemplateFieldTag> fields = m_Fields;
    // Bounded by both counts, so a field without a row keeps its stored check.
    for (int i = 0; i < fields.size() && i < topLevelItemCount(); ++i)
        fields[i].checked = topLevelItem(i)->checkState(0) == Qt::Checked;
    return fields;
}

bool CToviFieldList::SetChecked(const QString& label, bool checked)
{
    // Compares the shown label exactly, and the first matching row wins; returns false when no row
    // has that label.
    for (int i = 0; i < topLevelItemCount(); ++i)
    {
        if (topLevelItem(i)->text(0) == label)
        {
            topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
            return true;
        }
    }
    return false;
}
