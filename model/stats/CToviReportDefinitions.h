#pragma once

#include "CToviStatsCatalog.h"
#include "toviModelGlobal.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class CToviXmlDocument;

// One report or chart the user defined: an element of the profile's
// "charts.xml".
struct toviReportDefinitionTag
{
    QString id;   // "%08x" from 00002af9 up, or the GUID text of a default definition
    QString type; // "report" or "chart"
    QString name;
    QString from, to; // "dd/MM/yyyy" or a range token ("$CURRDAY", "$CURRWEEK", "$CURRMONTH", "$CURRYEAR")
    QList<toviStatsItemTag> items; // name, group, storage (category: 0 for "Measurements"/"General", else 1)
    bool IsChart() const { return type == QLatin1String("chart"); }
};

// The report and chart definitions of a profile, kept in its "charts.xml".
// Every change is written through the XML layer (a temporary file renamed
// into place); what cannot be read or written gives false with
// GetLastError() saying why, and nothing is changed.
class TOVIMODEL_EXPORT CToviReportDefinitions
{
    Q_DECLARE_TR_FUNCTIONS(CToviReportDefinitions)

public:
    explicit CToviReportDefinitions(const QString& login);
    bool Load(QList<toviReportDefinitionTag>& definitions); // "charts.xml" in file order
    bool Get(const QString& id, toviReportDefinitionTag& definition);
    // A definition without id gets a new one (written back into definition.id); an existing
    // one keeps its id and place, its items replaced. Written through the XML layer.
    bool Save(toviReportDefinitionTag& definition);
    bool Delete(const QString& id);
    const QString& GetLastError() const;
    static const QStringList& RangeTokens();
    // weekday: option "calendar"/"weekday" 1 Sunday .. 7 Saturday; outside 1-7 counts as 1.
    // false when from/to give no range (unreadable, or from after to).
    static bool ResolveRange(const QString& from, const QString& to, const QDate& today, int weekday,
                             QDate& first, QDate& last);
    static QString FormatDate(const QDate& day); // "dd/MM/yyyy"
    static QDate ParseDate(const QString& text); // invalid for anything else

private:
    // charts.xml of the profile, and its path; false with the reason.
    bool loadUrl(CToviXmlDocument& charts, QString& path);
    bool saveFile(CToviXmlDocument& charts, const QString& path);
    // Loads charts.xml, lets change edit its root and saves it when change
    // returns true; false with the reason when any step fails.
    template <typename Change> bool changeAndSave(Change&& change);

    QString m_csLogin;
    QString m_csLastError;
};
