#pragma once

#include "CToviPathBuilder.h"
#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>

#include <functional>
#include <utility>
#include <vector>

class CToviXmlDocument;
class CToviXmlNode;

// One scheduled workout or meal of a day.
struct toviCalendarItemTag
{
    QString id;       // eight lower-case hexadecimal digits, unique in the month
    QString parentId; // the name of the file it was taken from
    QString name;     // the workout's or meal's name
    QString type;     // "workout" or "diet"
    QTime time;       // 00:00:00 when none was set
    bool done = false;
    bool noRef = false;           // its source is gone: it can only be deleted
    bool snapshotMissing = false; // its saved copy is gone from the database
};

// One day of a month file.
struct toviCalendarDayTag
{
    QDate date;
    int reminder = 0; // 0 none, 1 set, 2 done
    QString reminderText;
    bool statistics = false;
    std::vector<toviCalendarItemTag> items; // in the order they were added
};

// One cell of the month grid.
struct toviCalendarDayCountTag
{
    QDate date;
    int reminder = 0;
    bool statistics = false;
    int workouts = 0;
    int meals = 0;
};

// What to schedule: a part of a workout or diet file.
struct toviCalendarEntryTag
{
    QString sourceId; // the file's identifier
    QString name;     // the part's name
    QString type;     // "workout" or "diet"
};

// The calendar of one profile, without windows: one XML file per month
// ("modsc/MMyyyy") with a `date` element per day that has anything, and a
// frozen copy of every scheduled part in the profile database (EventItem,
// "_EVE_" + "ddMMyyyy" + "_" + item id).
//
// Days are QDates; the seconds the calendar control speaks are converted at
// the edge (DayFromSeconds, SecondsFromDay), so a daylight-saving change never
// repeats or skips a day. Nothing a user typed or a file holds is put into an
// XPath: days and items are found by comparing attributes in code.
//
// Operations return false on failure with GetLastError() saying why; reading
// a damaged month file gives what can be read and a message per broken part
// in GetWarnings(). Month files are saved whole through the XML layer (a
// temporary file renamed into place); a failure leaves them as they were.
class TOVIMODEL_EXPORT CToviCalendarData
{
    Q_DECLARE_TR_FUNCTIONS(CToviCalendarData)

public:
    explicit CToviCalendarData(const QString& login);

    const QString& GetLogin() const { return m_csLogin; }

    // Day values --------------------------------------------------------------

    // The days the calendar can show: what is stored for a day outside them
    // could never be seen.
    static QDate FirstDay() { return QDate(1970, 1, 1); }
    static QDate LastDay() { return QDate(2037, 12, 31); }
    static bool IsInRange(const QDate& day) { return day.isValid() && day >= FirstDay() && day <= LastDay(); }

    static QDate DayFromSeconds(qint64 seconds);
    // The day's start, local time.
    static qint64 SecondsFromDay(const QDate& day);
    // "ddMMyyyy", the day's id inside its month file.
    static QString DateId(const QDate& day);
    // The day of a date id; invalid for anything else.
    static QDate DayFromDateId(const QString& id);
    // "_EVE_ddMMyyyy_<item id>".
    static QString SnapshotId(const QDate& day, const QString& itemId);
    // True for eight hexadecimal digits.
    static bool IsItemId(const QString& id);
    // The month file of the day; with create a missing one is made empty.
    // An invalid day gives the folder of the month files.
    QString MonthPath(const QDate& day, bool create) const;

    // Reading -----------------------------------------------------------------

    // The days of the month holding `day`, in file order, from one parse of
    // its file. With checkSnapshots the items whose saved copy is gone are
    // marked (one query for the month); without it the items carry only
    // their ids and types. A missing month file is an empty
    // month; a damaged one gives what can be read, with warnings.
    std::vector<toviCalendarDayTag> ReadMonth(const QDate& day, bool checkSnapshots = true);
    // One day (a day with nothing is empty, not an error).
    toviCalendarDayTag ReadDay(const QDate& day);
    // The 42 cells of a 6x7 grid starting at first, each month file involved
    // read once.
    std::vector<toviCalendarDayCountTag> ReadGrid(const QDate& first);

    // Scheduling --------------------------------------------------------------

    // The first free item id of the day's month from 00002af9 up, skipping
    // those in batch. False when the month file cannot be loaded.
    bool AllocateItemId(const QDate& day, const QStringList& batch, QString& id);
    // Likewise in a month file loaded already.
    static QString AllocateItemId(const CToviXmlDocument& month, const QStringList& batch);
    // Each entry on each day: the snapshot is stored first and the item is
    // added only when that succeeded. Each month file is saved once. Days
    // with no entries still get their `date` element. False when anything
    // failed (GetLastError() lists what); the rest is done.
    bool Schedule(const QList<QDate>& days, const QList<toviCalendarEntryTag>& entries);
    // Paste: the workouts and meals of the copied days onto the target days,
    // each with a copy of its day's frozen copy, its time and not done. One
    // copied day goes onto every target; several keep their spacing from
    // the first target on. Reminders, statistics marks and entries without
    // a saved copy are not pasted (the latter are reported). False when
    // anything failed; the rest is done.
    bool PasteDays(const QList<QDate>& copied, const QList<QDate>& targets);
    // Stores the frozen copy of the part as the snapshot row of the item,
    // replacing any row of that identifier.
    bool StoreSnapshot(const QDate& day, const QString& itemId, const toviCalendarEntryTag& entry);
    // The display name of a workout or diet file; empty when it cannot be read.
    QString GetSourceName(const QString& sourceId, toviModuleType type) const;

    // Changes -----------------------------------------------------------------

    // Removes the item, and its snapshot row once the month file is saved.
    bool DeleteItem(const QDate& day, const QString& itemId);
    // Removes every item of the days and their snapshot rows; reminders and
    // statistics marks stay.
    bool DeleteAllEvents(const QList<QDate>& days);
    bool ToggleDone(const QDate& day, const QString& itemId);
    // Stored as 24-hour "HH:MM:SS".
    bool SetTime(const QDate& day, const QString& itemId, const QTime& time);
    // State 0 deletes the reminder, 1 sets it with text (at most 150
    // characters), 2 marks it done keeping its text.
    bool SetReminder(const QDate& day, int state, const QString& text);
    // The statistics sheet's mark: false when a save begins, true after each
    // stored value.
    bool SetStatistics(const QDate& day, bool stored);
    // The mark "1" on each of the days, each month file read and saved once
    // and only when some day of it was not marked yet (what an import of
    // many days' values sets).
    bool SetStatistics(const QList<QDate>& days);
    // What opening the item loads: its snapshot identifier and its type.
    bool OpenItem(const QDate& day, const QString& itemId, QString& snapshotId, QString& type);

    const QString& GetLastError() const { return m_csLastError; }
    const QStringList& GetWarnings() const { return m_Warnings; }

    static constexpr int kMaxReminderText = 150;
    static constexpr int kFirstItemNumber = 11000; // the first id is one above

protected:
    // One item to add: its attributes and how its saved copy is stored
    // under the day and the new id.
    struct NewItemTag
    {
        QString parentId;
        QString name;
        QString type;
        QTime time;
        std::function<bool(const QDate& day, const QString& id)> store;
    };
    // Adds the items to their days, each month file loaded and saved once;
    // an item is added only when its saved copy was stored, and the copies
    // of a month whose file cannot be saved are removed again.
    bool addItems(const QList<std::pair<QDate, QList<NewItemTag>>>& plan);
    // Replaces the snapshot row of id by the one row that insert (with
    // params) adds, in one transaction.
    bool replaceSnapshotRow(const QString& id, const QString& insert, const QVariantList& params);
    // Copies a snapshot row to another identifier, replacing its row.
    bool copySnapshot(const QString& from, const QString& to);
    bool fail(const QString& message);
    // The month file of the day loaded; with create a missing one is made.
    bool loadMonth(const QDate& day, bool create, CToviXmlDocument& document);
    // Into its own file, or into path when it has none yet.
    bool saveMonth(CToviXmlDocument& document, const QDate& day, const QString& path = QString());
    bool monthExists(const QDate& day) const;
    // The day's `date` element; invalid when missing (made when append).
    CToviXmlNode findDate(CToviXmlDocument& document, const QDate& day, bool append);
    // A new `date` element of the id at the end of the month.
    CToviXmlNode appendDate(CToviXmlDocument& document, const QString& id);
    CToviXmlNode findItem(const CToviXmlNode& date, const QString& itemId);
    // Loads the month, finds the item and applies change, then saves.
    template <typename Change> bool changeItem(const QDate& day, const QString& itemId, Change change);
    // Reads the days of a loaded month file of the month of `day`; without
    // details only the items' ids and types (what the grid counts).
    void readDays(const CToviXmlDocument& document, const QDate& day, std::vector<toviCalendarDayTag>& days,
                  bool details);
    // The snapshot identifiers of the month present in the database.
    bool snapshotIds(const QDate& day, QStringList& ids);
    // Deletes the snapshot rows of the identifiers, or of a whole day when
    // prefix is true.
    bool deleteSnapshots(const QStringList& ids, bool prefix);
    QString monthName(const QDate& day) const;

private:
    QString m_csLogin;
    QString m_csLastError;
    QStringList m_Warnings;
};
