#pragma once

#include "toviError.h"
#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>

// The day journal: one plain-text note per calendar day, kept in the
// profile database's DayJournal table (JournalDate "yyyy-MM-dd" as the key,
// JournalText). Backups and restores carry it with profile.db.
//
// Each call opens the database named by the connection, does its work with
// bound values and closes it again. Calls return 0, or 27 (the database
// failed; GetLastErrorDescription() says why) or 26 (no database named);
// an invalid date is refused with 27 and changes nothing.
class TOVIMODEL_EXPORT CToviDayJournal
{
    Q_DECLARE_TR_FUNCTIONS(CToviDayJournal)

public:
    // `connection`: the profile database's path
    // (CToviPathBuilder::GetProfileDbPath) or a connection string naming it.
    explicit CToviDayJournal(const QString& connection);

    // The note of `day` in `text`; empty when the day has none.
    toviError GetText(const QDate& day, QString& text);
    // Keeps `text` as the note of `day`, replacing the one it had; a text
    // that is empty or only white space deletes the note instead.
    toviError SetText(const QDate& day, const QString& text);
    // Removes the note of `day`; 0 also when it had none.
    toviError Delete(const QDate& day);
    // The days from `first` to `last` (both included) that have a note, in
    // order, for the marks of a calendar page.
    toviError GetDays(const QDate& first, const QDate& last, QList<QDate>& days);

    const QString& GetLastErrorDescription() const { return m_csLastErrorDescription; }

private:
    toviError execute(const QString& sql, const QVariantList& params);
    toviError invalidDate(const QDate& day);

    QString m_csConnection;
    QString m_csLastErrorDescription;
};
