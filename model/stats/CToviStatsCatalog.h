#pragma once

#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class CToviLibrary;
class CToviLibrarySet;

// One statistic item: what a StatsItem row is kept under.
struct toviStatsItemTag
{
    QString name;
    QString group;    // "Measurements" or "General" for body items, the exercise's name otherwise
    QString storage;  // the storage kind (CToviStatsStorage)
    int category = 0; // 0 body statistic, 1 exercise statistic

    bool operator==(const toviStatsItemTag&) const = default;

    // What makes a statistic of a day one: a day holds one value of each.
    // Body statistics are told by name, exercise statistics by exercise and
    // name.
    static QString Key(int category, const QString& group, const QString& name)
    {
        return QString::number(category) + QLatin1Char('\n') + (category == 1 ? group : QString()) +
               QLatin1Char('\n') + name;
    }
    QString Key() const { return Key(category, group, name); }
};

// An exercise of the library that has statistic items.
struct toviStatsExerciseTag
{
    QString id;
    QString name;
};

// What the statistics sheet and the report editor offer to add: the body
// statistics of the profile's statistics template ("templates.xml", its
// item of type "stats", part "bodystats") and the measured values of the
// exercises of the profile's library (each `meta` of a set that has a name
// and a storage). Files are read when asked; what cannot be read gives
// false with GetLastError() saying why.
class TOVIMODEL_EXPORT CToviStatsCatalog
{
    Q_DECLARE_TR_FUNCTIONS(CToviStatsCatalog)

public:
    explicit CToviStatsCatalog(const QString& login);

    // The body items in template order, each in its group.
    bool GetBodyItems(QList<toviStatsItemTag>& items);
    // The exercises with at least one statistic item, sorted by name
    // (ignoring case).
    bool GetExercises(QList<toviStatsExerciseTag>& exercises);
    // Likewise from a library loaded already.
    void GetExercises(const CToviLibrary& library, QList<toviStatsExerciseTag>& exercises);
    // The statistic items of the exercise of that id, in file order, each
    // name once, in the exercise's group.
    bool GetExerciseItems(const QString& id, QList<toviStatsItemTag>& items);
    // Likewise from a library loaded already (what asks for many exercises
    // at once reads the file once).
    bool GetExerciseItems(const CToviLibrary& library, const QString& id, QList<toviStatsItemTag>& items);

    // The statistic items of an exercise of that name with those sets (an
    // entry not saved yet).
    static QList<toviStatsItemTag> ExerciseItems(const QString& exercise, const QList<CToviLibrarySet>& sets);

    // The group of a body item of that storage.
    static QString BodyGroup(const QString& storage);
    // Whether a group holds body items ("Measurements", "General").
    static bool IsBodyGroup(const QString& group);

    const QString& GetLastError() const { return m_csLastError; }

private:
    QString m_csLogin;
    QString m_csLastError;
};
