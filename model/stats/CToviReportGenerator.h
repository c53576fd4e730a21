#pragma once

#include "CToviReportDefinitions.h"
#include "CToviStatsStorage.h"
#include "toviModelGlobal.h"

#include <QDate>
#include <QString>

// Builds the XML documents of reports and charts from the profile's
// statistics database, values in the user's units. The style sheets
// "tr004s.xsl" (reports page) and "tr004p.xsl" (print, export) show them.
class TOVIMODEL_EXPORT CToviReportGenerator
{
public:
    explicit CToviReportGenerator(const QString& login); // reads units and weekday once
    // The document of a report or chart definition; empty with GetLastError() when
    // there is nothing to show (bad range, no database...).
    QString Generate(const toviReportDefinitionTag& definition, const QDate& today = QDate::currentDate());
    QString LatestBodyStatistics(const QDate& today = QDate::currentDate());
    QString LatestExerciseStatistics(int days, const QDate& today = QDate::currentDate());
    const QString& GetLastError() const;

private:
    QString m_csLogin;
    QString m_csLastError;
    toviStatsUnitsTag m_Units;
    int m_nWeekday = 1;
};
