#pragma once

#include "CToviStatsCatalog.h"
#include "CToviStatsStorage.h"
#include "toviModelGlobal.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>

#include <memory>

class CToviDatabase;
class CToviRecordset;

// One measurement read from a CSV file: what will be stored, or why not.
struct toviStatsCsvRowTag
{
    int record = 0; // the file's record number, the header being 1 (a column left out whole)
    QString date;   // the date as the file writes it
    QString name;   // the name as the file writes it (exercise items "Exercise: item")
    QString value;  // the value and its unit as the file writes them
    QDate day;      // the day read from date; invalid for a column left out whole
    toviStatsItemTag item;
    double base = 0; // the value in base units
    QString skipped; // why the row is not stored ("unknown name", ...); empty when it is
    QTime time;      // the time of day written after the date, if any
    // The figure as the file writes it, its decimals, and the unit it is in
    // (empty when it is the stored unit): what "the same value" means for
    // a value stored already.
    double figure = 0;
    int decimals = 0;
    QString figureUnit;
    bool wholeColumn = false; // the row stands for a column of the file left out whole
};

// Statistics in and out as CSV files.
//
// Import reads a file as scales and trackers export them, either one
// measurement per record ("long": columns date, name, value and optionally
// unit and group, matched by header name ignoring case) or one column per
// measurement ("wide": a date column, then columns such as "Weight (kg)" or
// "Bench Press: 1RM (lb)"). A wide column that matches no statistic is one
// row of the plan, as of the header ("no statistic named Bone mass; its 66
// values are left out"); remarks (Comments, Notes) and columns that hold no
// number at all are left out silently. A wide file's "Fat mass" column
// beside its weight gives Body Fat (fat mass / weight x 100, a row of its
// own named so) when the file has no Body Fat column of its own.
//
// Read() checks the whole file and keeps a plan of rows; Store() then
// writes the rows to add in one transaction and sets the calendar's
// statistics mark of their days. A file that cannot be used gives false
// with GetLastError() saying why, and nothing is stored.
//
// The file's text is UTF-8 (with or without a byte-order mark); text that
// is not valid UTF-8 is read as Windows-1252. The separator (",", ";" or
// tab) is the one the header row uses most; with ";" or tab separators a
// decimal comma is read when the file's numbers use one. Dates are
// "yyyy-MM-dd", "dd.MM.yyyy", "dd/MM/yyyy" or "MM/dd/yyyy", optionally
// with a time of day after them; which of the last two is told by the
// file's dates where a part is above 12, else by the locale.
//
// A value with a unit is converted from it (kg/lb, cm/inch, km/mile, "%",
// a "$PRECISIONn (unit)" storage's unit, times as H:MM:SS or seconds); a
// value without one is taken in the user's unit. A value that could not be
// shown (not finite, a negative weight, a percentage above 100) and a date
// outside the calendar are refused.
//
// A day holds one value per statistic: a row for a statistic the day holds
// already is skipped ("already imported" when it is the stored value at the
// precision the file gives, so exporting and importing again adds nothing),
// and of several rows of the file for one statistic and day the first by
// time of day is kept (a morning weigh-in, whatever the order of the
// file's rows; by the file's order when the times do not tell). Store() checks this again inside its
// transaction, under the profile's lock, against the database as it is then, so two imports of one file, in
// any order or at once, store it once.
//
// Export writes the rows of a range of days as "Date,Group,Name,Value,Unit"
// with values in the user's units as the sheet shows them (RFC 4180, UTF-8,
// CRLF), through a temporary file renamed into place.
class TOVIMODEL_EXPORT CToviStatsCsv
{
    Q_DECLARE_TR_FUNCTIONS(CToviStatsCsv)

public:
    // Files above these are refused.
    static constexpr qint64 kMaxFileSize = 50 * 1024 * 1024;
    static constexpr int kMaxRecords = 1000000;

    CToviStatsCsv(const QString& login, const toviStatsUnitsTag& units);

    // The plan of the file at path, or of the file's bytes.
    bool Read(const QString& path);
    bool ReadData(const QByteArray& data);
    const QList<toviStatsCsvRowTag>& GetRows() const { return m_Rows; }
    int GetAddedCount() const;
    int GetSkippedCount() const { return int(m_Rows.size()) - GetAddedCount(); }

    // Stores the plan's rows to add: all or nothing. The number stored.
    bool Store(int& stored);

    // The statistics of from..to (both included) into the file at path.
    bool Export(const QString& path, const QDate& from, const QDate& to);
    // The same as the file's bytes.
    bool ExportData(const QDate& from, const QDate& to, QByteArray& data);

    const QString& GetLastError() const { return m_csLastError; }

    // The user's texts for a plan read from fileName ("...: 3 values will be
    // added, 1 row is skipped.") and for the values stored. The skipped rows
    // are the plan's, as the preview lists them: a column left out whole is
    // one.
    QString GetPlanText(const QString& fileName) const;
    static QString GetStoredText(int stored);

private:
    struct FileTag;
    struct ColumnTag;
    bool fail(const QString& message);
    bool parse(const QByteArray& data, FileTag& file);
    bool plan(const FileTag& file);
    // What becomes of each column of a wide file; the columns of the weight
    // and of the fat mass Body Fat is computed from (-1 when it is not).
    QList<ColumnTag> wideColumns(const FileTag& file, int dateColumn, int& weightColumn, int& fatMassColumn);
    bool findItem(const QString& name, const QString& group, toviStatsItemTag& item);
    // The rows of a query over a range of days; null with the error set.
    std::unique_ptr<CToviRecordset> query(const QString& sql, const QDate& from, const QDate& to);
    // The first and last day of the rows to add; false when there are none.
    bool plannedDays(QDate& first, QDate& last) const;
    // The values stored for from..to by day and statistic (the first row
    // of each, the one the day shows), read on db's connection.
    static bool readStored(CToviDatabase& db, const QDate& from, const QDate& to,
                           QHash<QString, double>& stored);
    QString convert(toviStatsCsvRowTag& row, QString value, QString unit) const;
    // Skips the rows whose statistic the day holds in stored (values by
    // day and statistic), saying why.
    void skipStored(const QHash<QString, double>& stored);

    QString m_csLogin;
    toviStatsUnitsTag m_Units;
    QList<toviStatsCsvRowTag> m_Rows;
    QString m_csLastError;
    bool m_bDecimalComma = false;

    // The items names are matched to, read once per import.
    bool m_bCatalogRead = false;
    QHash<QString, toviStatsItemTag> m_BodyItems; // by name in lower case
    bool m_bExercisesRead = false;
    QHash<QString, QString> m_Exercises;                     // ids by name in lower case
    QHash<QString, QList<toviStatsItemTag>> m_ExerciseItems; // by id
};
