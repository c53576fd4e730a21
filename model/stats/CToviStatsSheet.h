#pragma once

#include "CToviStatsCatalog.h"
#include "CToviStatsStorage.h"
#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One value of the sheet: an item and its stored value.
struct toviStatsRowTag
{
    quint32 id = 0; // the row's own while the sheet lives, never reused
    toviStatsItemTag item;
    double base = 0;     // the value in base units, exactly as stored or as the user typed it
    bool edited = false; // the user changed it since it was read
    // Where it came from: its StatsItemID and the value it had when read
    // (0 for a row the user added).
    qint64 storedId = 0;
    double storedBase = 0;
};

// Rows of one group branch under a root; a group without a name holds the
// rows that sit straight under the root.
struct toviStatsGroupTag
{
    QString name;
    QList<toviStatsRowTag> rows;
};

// The statistics sheet of one day, without windows: the day's body and
// exercise values (StatsItem rows of the profile database) under two roots,
// "Body Statistics" (category 0) and "Exercise Statistics" (category 1), each
// root with its own groups, so a body group and an exercise group of the same
// name stay apart.
//
// Values are kept as stored, in base units, and shown in the units given at
// construction (read once per sheet). A value the user did not change is
// saved back exactly as it was read, so saving again and again never moves it
// (200 miles stay 200 miles, 18.5 % stays 18.5 %); one the user typed is
// stored as the typed figure converted to base units.
//
// The sheet shows the day's named rows of category 0 or 1 with a numeric
// value; one whose value cannot be shown (an infinite value stored by an
// older version) is shown as such, and can be given a value or deleted.
// Other rows of the day (another category, no name, a text as value) are
// never shown and never touched by a save; those that look like the sheet's
// are reported in GetWarnings().
//
// Saving stores what the user changed and nothing else: rows the user did
// not touch are left as they are, and rows that another program stored
// while the sheet was open are kept. When a row the user changed was
// changed elsewhere meanwhile (or another program stored a value of an item
// the user added), Save() stores nothing and lists the rows in
// GetConflicts(); the user then keeps theirs (Save(KeepMine)) or takes the
// stored values (Reload()).
class TOVIMODEL_EXPORT CToviStatsSheet
{
    Q_DECLARE_TR_FUNCTIONS(CToviStatsSheet)

public:
    enum Root
    {
        BodyRoot = 0,
        ExerciseRoot = 1,
        RootCount = 2,
    };

    CToviStatsSheet(const QString& login, const toviStatsUnitsTag& units);

    static QString RootName(int root);
    static QString AllIncludedText() { return tr("All fields are already included."); }

    const QString& GetLogin() const { return m_csLogin; }
    const QDate& GetDay() const { return m_Day; }
    const toviStatsUnitsTag& GetUnits() const { return m_Units; }

    // The day's rows, ordered by name within their groups; the sheet is
    // unchanged afterwards. An empty sheet when nobody is logged in; false,
    // with an empty sheet and GetLastError(), when the database cannot be
    // read.
    bool Load(const QDate& day);
    // The rows stored for another day take the place of the sheet's rows, as
    // changes; the sheet stays the sheet of its day. false, changing
    // nothing, when they cannot be read.
    bool CopyFrom(const QDate& other);

    // The tree ----------------------------------------------------------------
    // The groups of a root, in the order they were made.
    const QList<toviStatsGroupTag>& GetGroups(int root) const;
    const toviStatsRowTag* FindRow(quint32 id) const;
    // Every row, depth first (roots, then their groups, then their rows).
    QList<toviStatsRowTag> GetRows() const;
    int GetRowCount() const;
    bool IsChanged() const { return m_bChanged; }

    // Changes -------------------------------------------------------------------
    // The body items among offered that are not on the sheet yet (compared
    // by name), in the order offered; when it is empty, tell the user
    // AllIncludedText().
    QList<toviStatsItemTag> GetMissingBodyItems(const QList<toviStatsItemTag>& offered) const;
    // Adds a row of value 0 for each item, under the root of its category and
    // in its group; an item already on the sheet (same root, group and name)
    // or of another category is left out. Returns the new rows' ids.
    QList<quint32> AddItems(const QList<toviStatsItemTag>& items);
    bool Delete(quint32 id);
    void DeleteAll();
    // The value typed for the row, read as its storage reads it (a number,
    // a trailing unit allowed; times as "H:MM:SS"). false, changing nothing,
    // for a text it cannot read, and for a value that cannot be stored
    // (GetLastError() says why: "a percentage lies between 0 and 100"). A
    // text that reads as the value shown
    // already ("80" for "80.0") leaves the stored value as it is.
    bool SetShownValue(quint32 id, const QString& text);

    // What a row shows ----------------------------------------------------------
    CToviStatsStorage GetStorage(quint32 id) const;
    // The value as shown, without a unit ("80.0", "18", "01:30:00"): what the
    // value's editor holds.
    QString GetShownNumber(quint32 id) const;
    // The unit shown behind the number: the user's unit, the unit of a
    // "$PRECISIONn (unit)" storage, "%" for percentages, "(unknown)" for a
    // storage the program does not know; empty otherwise.
    QString GetShownUnit(quint32 id) const;
    // Number and unit as the sheet's page shows them ("80.0 lb", "18%").
    QString GetShownText(quint32 id) const;

    // Saving ----------------------------------------------------------------------
    // Stores the user's changes (new, changed and deleted rows) in one
    // transaction under the profile's lock, every value bound; then sets the
    // day's statistics mark ("1" while the day has rows, "0" without) and
    // reads the day again, so the sheet shows what is stored now. false,
    // with the database as it was, the sheet's changes kept and
    // GetLastError() saying why, when anything fails, when the profile is
    // busy, when a changed row was changed elsewhere (GetConflicts()), and
    // when the day's rows could not be read by Load. A mark that cannot be
    // set is reported in GetWarnings(), the rows being stored.
    enum SaveMode
    {
        StopOnConflict, // a row changed elsewhere stops the save
        KeepMine,       // the user's values replace those changed elsewhere
    };
    bool Save(SaveMode mode = StopOnConflict);
    // The items of the rows that stopped the last save (empty when none did).
    QStringList GetConflicts() const;
    // Reads the day again and puts the user's changes back on it, except
    // those of rows changed elsewhere, which show the stored value. false,
    // changing nothing, when the day cannot be read.
    bool Reload();
    // "Some values of this day were changed by another program ..."
    QString GetConflictText() const;
    // Whether the row's stored value can be shown (an infinite one cannot).
    static bool IsShowable(const toviStatsRowTag& row);

    // The sheet as an item document of type "stats" (for printing and
    // export): a part per root, a set per group, a property per row holding
    // the shown text.
    QString GetDocument(const QString& caption) const;

    const QString& GetLastError() const { return m_csLastError; }
    const QStringList& GetWarnings() const { return m_Warnings; }

protected:
    struct RootTag
    {
        QList<toviStatsGroupTag> groups;
        QHash<QString, int> map; // group name to its index in groups
    };

    // The valid rows stored for day; false with GetLastError() when they
    // cannot be read. Rows that cannot be shown go to the warnings.
    bool readDay(const QDate& day, QList<toviStatsRowTag>& rows);
    void clearRoots();
    // The deletion of a row read from the day, remembered for Save().
    void forgetStored(const toviStatsRowTag& row);
    // Appends the row (given a new id) under its root and group.
    quint32 appendRow(toviStatsRowTag row);
    toviStatsRowTag* findRow(quint32 id);
    bool fail(const QString& message);

private:
    QString m_csLogin;
    toviStatsUnitsTag m_Units;
    QDate m_Day;
    RootTag m_Roots[RootCount];
    quint32 m_nNextId = 1;
    bool m_bChanged = false;
    bool m_bRead = false;             // the day's rows were read
    QList<toviStatsRowTag> m_Deleted; // rows read from the day and deleted by the user
    QList<toviStatsItemTag> m_Conflicts;
    QString m_csLastError;
    QStringList m_Warnings;
};
