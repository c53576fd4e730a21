/*
 * Keeps one free-text journal entry per day in the DayJournal table of the database named by the
 * connection. Each call opens its own CToviDatabase connection, runs one statement and copies that
 * database's error description into m_csLastErrorDescription, so the description always belongs to
 * the latest call. Invalid dates are rejected with toviErrDb before any connection is made.
 */
#include "CToviDayJournal.h"

#include "CToviDatabase.h"

CToviDayJournal::CToviDayJournal(const QString& connection) : m_csConnection(connection) {}

// Sets the description and returns toviErrDb without touching the database, so callers see an
// invalid day as a database error.
toviError CToviDayJournal::invalidDate(const QDate& day)
{
    m_csLastErrorDescription = tr("The day %1 is not a valid date.").arg(day.toString(Qt::ISODate));
    return toviErrDb;
}

toviError CToviDayJournal::execute(const QString& sql, const QVariantList& params)
{
    CToviDatabase db;
    toviError error = db.Connect(m_csConnection);
    if (error == toviSuccess)
        error = db.Execute(sql, params);
    // Copied even when Connect failed, so the description of a connection error is kept too.
    m_csLastErrorDescription = db.GetLastErrorDescription();
    return error;
}

toviError CToviDayJournal::GetText(const QDate& day, QString& text)
{
    text.clear();
    if (!day.isValid())
        return invalidDate(day);
    CToviDatabase db;
    toviError error = db.Connect(m_csConnection);
    if (error == toviSuccess)
    {
        const auto rows = db.GetRecordset(
            QStringLiteral("SELECT JournalText FROM DayJournal WHERE JournalDate = ?"), {day});
        // A null recordset or no row leaves text empty; with toviSuccess that simply means the day
        // has no entry.
        error = db.GetLastError();
        if (rows && !rows->IsEOF())
            text = rows->GetValue(0).toString();
    }
    m_csLastErrorDescription = db.GetLastErrorDescription();
    return error;
}

toviError CToviDayJournal::SetText(const QDate& day, const QString& text)
{
    if (!day.isValid())
        return invalidDate(day);
    // Blank or whitespace-only text removes the day's row instead of storing it, e.g. "  " deletes
    // the entry.
    if (text.trimmed().isEmpty())
        return Delete(day);
    // On a JournalDate conflict the existing row's text is overwritten, so saving a day twice
    // replaces rather than fails.
    return execute(
        QStringLiteral("INSERT INTO DayJournal (JournalDate, JournalText) VALUES (?, ?) "
                       "ON CONFLICT (JournalDate) DO UPDATE SET JournalText = excluded.JournalText"),
        {day, text});
}

toviError CToviDayJournal::Delete(const QDate& day)
{
    if (!day.isValid())
        return invalidDate(day);
    return execute(QStringLiteral("DELETE FROM DayJournal WHERE JournalDate = ?"), {day});
}

toviError CToviDayJournal::GetDays(const QDate& first, const QDate& last, QList<QDate>& days)
{
    days.clear();
    // A first later than last is not an error: BETWEEN then matches nothing and days stays empty.
    if (!first.isValid())
        return invalidDate(first);
    if (!last.isValid())
        return invalidDate(last);
    CToviDatabase db;
    toviError error = db.Connect(m_csConnection);
    if (error == toviSuccess)
    {
        const auto rows =
            db.GetRecordset(QStringLiteral("SELECT JournalDate FROM DayJournal WHERE JournalDate "
                                           "BETWEEN ? AND ? ORDER BY JournalDate"),
                            {first, last});
        error = db.GetLastError();
        for (; rows && !rows->IsEOF(); rows->MoveNext())
            days.append(CToviDatabase::ParseDate(rows->GetValue(0)));
    }
    m_csLastErrorDescription = db.GetLastErrorDescription();
    return error;
}
