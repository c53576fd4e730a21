#pragma once

#include "toviDataGlobal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The rows of one query, held in memory: what CToviDatabase's recordset
// getters return in place of an ADO recordset. It needs no connection, so it
// stays readable after the database object is gone.
//
// Values keep the type SQLite stored: INTEGER as qlonglong, REAL as double,
// TEXT as QString (dates as "YYYY-MM-DD"), BLOB as QByteArray, NULL as an
// invalid QVariant (IsNull() is true). Field names are matched ignoring case,
// as Jet did. Reading past the end or an unknown field gives an invalid
// QVariant.
//
//   for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext())
//       name = rs->GetValue("StatsItemName").toString();
class TOVIDATA_EXPORT CToviRecordset
{
public:
    CToviRecordset() = default;
    CToviRecordset(const QStringList& fieldNames, const QList<QVariantList>& rows);
    virtual ~CToviRecordset() = default;

    // Appends a row; missing values are null, extra values are dropped. The
    // cursor stays where it is (at the new row when it was past the end).
    void AddRow(const QVariantList& values);

    int GetFieldCount() const { return int(m_Fields.size()); }
    // The name as the query gave it; empty for an index out of range.
    QString GetFieldName(int index) const;
    const QStringList& GetFieldNames() const { return m_Fields; }
    // The index of a field by name, ignoring case; -1 when there is none.
    int GetFieldIndex(const QString& name) const;

    // Number of rows.
    int GetCount() const { return int(m_Rows.size()); }
    bool IsEmpty() const { return m_Rows.isEmpty(); }

    // Cursor: starts on the first row; EOF once it has moved past the last
    // (at once when there are no rows). MoveNext at EOF stays there.
    void MoveFirst() { m_nPosition = 0; }
    void MoveNext();
    bool IsEOF() const { return m_nPosition >= m_Rows.size(); }
    int GetPosition() const { return int(m_nPosition); }
    // Puts the cursor on row `position`; false (cursor unchanged) when out of
    // range.
    bool Move(int position);

    // The value of a field of the current row.
    QVariant GetValue(int field) const;
    QVariant GetValue(const QString& field) const;
    // True for a NULL value, an unknown field and at EOF.
    bool IsNull(int field) const;
    bool IsNull(const QString& field) const;
    // The whole current row; empty at EOF.
    QVariantList GetRow() const;

private:
    QStringList m_Fields;
    QList<QVariantList> m_Rows;
    qsizetype m_nPosition = 0;
};
