/*
 * Holds the rows of one result in memory behind a cursor. Rows are added only through AddRow,
 * which pads or cuts each one to the field count, so a field index in range is in range for every
 * row and GetValue checks bounds only against m_Fields.
 */
#include "CToviRecordset.h"

CToviRecordset::CToviRecordset(const QStringList& fieldNames, const QList<QVariantList>& rows)
    : m_Fields(fieldNames)
{
    m_Rows.reserve(rows.size());
    for (const QVariantList& row : rows)
        AddRow(row);
}

void CToviRecordset::AddRow(const QVariantList& values)
{
    // mid(0, n) keeps at most n values. With 3 fields, a row of 5 values keeps the first 3, and a
    // row of 1 value gets two invalid QVariants appended.
    QVariantList row = values.mid(0, m_Fields.size());
    while (row.size() < m_Fields.size())
        row.append(QVariant());
    m_Rows.append(std::move(row));
}

QString CToviRecordset::GetFieldName(int index) const
{
    return index >= 0 && index < m_Fields.size() ? m_Fields.at(index) : QString();
}

int CToviRecordset::GetFieldIndex(const QString& name) const
{
    for (qsizetype i = 0; i < m_Fields.size(); ++i)
    {
        if (m_Fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

void CToviRecordset::MoveNext()
{
    // The position stops at m_Rows.size(), which is the EOF position, so repeated calls cannot
    // carry it further.
    if (m_nPosition < m_Rows.size())
        ++m_nPosition;
}

bool CToviRecordset::Move(int position)
{
    if (position < 0 || position >= m_Rows.size())
        return false;
    m_nPosition = position;
    return true;
}

QVariant CToviRecordset::GetValue(int field) const
{
    if (IsEOF() || field < 0 || field >= m_Fields.size())
        return QVariant();
    return m_Rows.at(m_nPosition).at(field);
}

QVariant CToviRecordset::GetValue(const QString& field) const
{
    return GetValue(GetFieldIndex(field));
}

bool CToviRecordset::IsNull(int field) const
{
    const QVariant value = GetValue(field);
    return !value.isValid() || value.isNull();
}

bool CToviRecordset::IsNull(const QString& field) const
{
    return IsNull(GetFieldIndex(field));
}

QVariantList CToviRecordset::GetRow() const
{
    return IsEOF() ? QVariantList() : m_Rows.at(m_nPosition);
}
