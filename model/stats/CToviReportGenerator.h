#pragma once

#include "CToviReportDefinitions.h"
#include "CToviStatsStorage.h"
#include "toviModelGlobal.h"

#include <QDate>
#include <QHash>
#include <QString>

// Builds the XML documents of reports and charts from the profile's
// statistics database, values in the user's units. The style sheets
// "tr004s.xsl" (reports page) and "tr004p.xsl" (print, export) show them.
class CToviDatabase;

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
    // The profile database; false with the reason.
    bool _Connect(CToviDatabase& db);
    // A day in the user's short date format (each day formatted once).
    QString _DateText(const QDate& day);
    // One row of the latest statistics documents.
    QString _LatestData(const QString& name, const QDate& day, const QString& storage, double base);

    QString m_csLogin;
    QString m_csLastError;
    toviStatsUnitsTag m_Units;
    int m_nWeekday = 1;
    QHash<qint64, QString> m_DateTexts;
};
