#pragma once

#include "CToviReportDefinitions.h"
#include "CToviStatsStorage.h"
#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QDate>
#include <QHash>
#include <QString>

class CToviDatabase;

// Builds the XML documents of reports and charts from the profile's
// statistics database, values in the user's units (read once, when the
// generator is made). The style sheets "tr004s.xsl" (reports page) and
// "tr004p.xsl" (print, export) show them. Nothing is cached: the reports
// view keeps the documents it has shown and drops one when its definition
// is saved or deleted.
//
// A report: <item name><header name="range"/><part name group><data
// date="short date">value</data>...</part>...</item>, rows newest first;
// one day gives the one part "All Statistics Data" with "value unit" per
// row and the item's name in `date`.
//
// A chart over more than one day: <item name type="chart">, the header with
// `first`, `last` (ISO), `days` and <tick offset date/> marks for the date
// axis; each part with rows has `unit`, `count`, `min`, `max`, the value
// axis `low`, `high` with <tick value text/> marks, and, with rows on two
// days or more, the least-squares line: `slope` and `intercept` (value per
// day from the first day), `week` (change per week) and `weektext` ("-0.8
// kg"). Each row adds `iso`, `value` (unrounded), `offset` (days from the
// first day) and `average` (the mean of the values of the seven days up to
// its day).
class TOVIMODEL_EXPORT CToviReportGenerator
{
    Q_DECLARE_TR_FUNCTIONS(CToviReportGenerator)

public:
    explicit CToviReportGenerator(const QString& login); // reads units and weekday once
    // The document of a report or chart definition; empty with GetLastError() when
    // there is nothing to show (bad range, no database...).
    QString Generate(const toviReportDefinitionTag& definition, const QDate& today = QDate::currentDate());
    QString LatestBodyStatistics(const QDate& today = QDate::currentDate());
    QString LatestExerciseStatistics(int days, const QDate& today = QDate::currentDate());
    const QString& GetLastError() const;

private:
    // The profile database; false with the reason.
    bool connectSignals(CToviDatabase& db);
    // A day in the user's short date format (each day formatted once).
    QString dateText(const QDate& day);
    // One row of the latest statistics documents.
    QString latestData(const QString& name, const QDate& day, const QString& storage, double base);

    QString m_csLogin;
    QString m_csLastError;
    toviStatsUnitsTag m_Units;
    int m_nWeekday = 1;
    QHash<qint64, QString> m_DateTexts;
};
