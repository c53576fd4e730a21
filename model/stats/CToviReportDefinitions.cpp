/*
 * Reads and writes the report and chart definitions kept as "item" elements under the "charts"
 * root of the profile's charts file, and turns their From/To texts into dates. Each call that
 * touches the file loads it whole through loadUrl. Load and Get only read it. Save and Delete go
 * through changeAndSave, which hands the root to a lambda and writes the file back only when the
 * lambda reports a change. Every failure leaves its message in m_csLastError, which loadUrl clears
 * at the start of each call; ResolveRange is static and never opens the file.
 */
#include "CToviReportDefinitions.h"

#include "CToviFileException.h"
#include "CToviPathBuilder.h"
#include "CToviXmlDocument.h"
#include "toviBuilderXml.h"

namespace
{
// A definition uses a token only when From and To hold the same one; any other mix is parsed as
// dates and so fails.
const QString kCurrDay = QStringLiteral("$CURRDAY");
const QString kCurrWeek = QStringLiteral("$CURRWEEK");
const QString kCurrMonth = QStringLiteral("$CURRMONTH");
const QString kCurrYear = QStringLiteral("$CURRYEAR");

// New definitions are numbered upwards from here; the first is 00002af9.
constexpr uint kFirstId = 0x2AF8;

// Each "data" child becomes a statistic item of category 0 when CToviStatsCatalog::IsBodyGroup
// accepts its group, and of category 1 otherwise.
toviReportDefinitionTag definitionOf(const CToviXmlNode& item)
{
    toviReportDefinitionTag definition;
    definition.id = item.GetValue(QStringLiteral("id"));
    definition.type = item.GetValue(QStringLiteral("type"));
    definition.name = item.GetValue(QStringLiteral("name"));
    definition.from = item.GetValue(QStringLiteral("from"));
    definition.to = item.GetValue(QStringLiteral("to"));
    toviForEachChild(item, QLatin1String("data"),
                     [&](const CToviXmlNode& data)
                     {
                         const QString group = data.GetValue(QStringLiteral("group"));
                         definition.items.append({data.GetValue(QStringLiteral("name")), group,
                                                  data.GetValue(QStringLiteral("storage")),
                                                  CToviStatsCatalog::IsBodyGroup(group) ? 0 : 1});
                     });
    return definition;
}
} // namespace

CToviReportDefinitions::CToviReportDefinitions(const QString& login) : m_csLogin(login) {}

const QString& CToviReportDefinitions::GetLastError() const
{
    return m_csLastError;
}

const QStringList& CToviReportDefinitions::RangeTokens()
{
    // Built once, on the first call.
    static const QStringList tokens{kCurrDay, kCurrWeek, kCurrMonth, kCurrYear};
    return tokens;
}

QString CToviReportDefinitions::FormatDate(const QDate& day)
{
    return day.isValid() ? day.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate CToviReportDefinitions::ParseDate(const QString& text)
{
    // Day and month with one or two digits, as "%d/%m/%Y" reads them.
    return QDate::fromString(text, QStringLiteral("d/M/yyyy"));
}

// On failure first and last are left untouched. A token range always ends today; two explicit
// dates must both parse and be in order.
bool CToviReportDefinitions::ResolveRange(const QString& from, const QString& to, const QDate& today,
                                          int weekday, QDate& first, QDate& last)
{
    if (!today.isValid())
        return false;
    QDate start;
    QDate end;
    if (from == to && RangeTokens().contains(from))
    {
        end = today;
        if (from == kCurrDay)
            start = today;
        else if (from == kCurrWeek)
        {
            // Days of the week count 1 Sunday .. 7 Saturday; a first weekday
            // that is none of them is Sunday.
            const int firstDay = weekday >= 1 && weekday <= 7 ? weekday : 1;
            // Turns Qt's 1 Monday .. 7 Sunday into 1 Sunday .. 7 Saturday: Sunday 7 % 7 + 1 = 1,
            // Monday 1 % 7 + 1 = 2, Saturday 6 % 7 + 1 = 7.
            const int day = today.dayOfWeek() % 7 + 1;
            // Steps back to the latest first weekday on or before today. With today a Wednesday
            // (4) and weeks from Monday (2), (4 - 2 + 7) % 7 = 2 days back. With today a Sunday
            // (1), (1 - 2 + 7) % 7 = 6, which gives the Monday before.
            start = today.addDays(-((day - firstDay + 7) % 7));
        }
        else if (from == kCurrMonth)
            start = QDate(today.year(), today.month(), 1);
        else
            start = QDate(today.year(), 1, 1);
    }
    else
    {
        start = ParseDate(from);
        end = ParseDate(to);
    }
    if (!start.isValid() || !end.isValid() || start > end)
        return false;
    first = start;
    last = end;
    return true;
}

// Success means no check set an error. path is set before loading, so changeAndSave can save to
// it. A file exception becomes "name: reason".
bool CToviReportDefinitions::loadUrl(CToviXmlDocument& charts, QString& path)
{
    m_csLastError.clear();
    if (m_csLogin.isEmpty() || !CToviPathBuilder::IsValid())
    {
        m_csLastError = tr("Nobody is logged in.");
        return false;
    }
    try
    {
        path = CToviPathBuilder::GetProfileChartsPath(m_csLogin);
        if (!charts.Load(path))
            m_csLastError = tr("The program could not load report data.\n\n") + charts.GetParseError();
        else if (charts.AsNode().Name() != QLatin1String("charts"))
            m_csLastError = tr("The program could not load report data.\n\n\"%1\" holds no "
                               "\"charts\" element.")
                                .arg(path);
    }
    catch (const CToviFileException& error)
    {
        m_csLastError = error.GetFileName() + QStringLiteral(": ") + error.GetReason();
    }
    return m_csLastError.isEmpty();
}

bool CToviReportDefinitions::saveFile(CToviXmlDocument& charts, const QString& path)
{
    // Leaves m_csLastError as loadUrl cleared it when the save works.
    if (charts.Save(path))
        return true;
    m_csLastError = tr("The report data could not be saved.\n\n") + charts.GetSaveError();
    return false;
}

// A change that returns false counts as success and nothing is written. XML exceptions thrown by
// the change become the error, and the file stays as it was.
template <typename Change> bool CToviReportDefinitions::changeAndSave(Change&& change)
{
    CToviXmlDocument charts;
    QString path;
    if (!loadUrl(charts, path))
        return false;
    try
    {
        CToviXmlNode root = charts.AsNode();
        return !change(root) || saveFile(charts, path);
    }
    catch (const CToviXmlException& error)
    {
        m_csLastError = tr("The report data could not be changed.\n\n") + error.Description();
        return false;
    }
}

bool CToviReportDefinitions::Load(QList<toviReportDefinitionTag>& definitions)
{
    // Cleared first, so a failed load leaves the list empty.
    definitions.clear();
    CToviXmlDocument charts;
    QString path;
    if (!loadUrl(charts, path))
        return false;
    toviForEachChild(charts.AsNode(), QLatin1String("item"),
                     [&](const CToviXmlNode& item) { definitions.append(definitionOf(item)); });
    return true;
}

bool CToviReportDefinitions::Get(const QString& id, toviReportDefinitionTag& definition)
{
    CToviXmlDocument charts;
    QString path;
    if (!loadUrl(charts, path))
        return false;
    const CToviXmlNode item = toviFindChild(charts.AsNode(), QLatin1String("item"), QStringLiteral("id"), id);
    // An empty id never matches, even when some item has an empty id attribute.
    if (id.isEmpty() || !item.IsValid())
    {
        m_csLastError = tr("The report could not be found.");
        return false;
    }
    definition = definitionOf(item);
    return true;
}

bool CToviReportDefinitions::Save(toviReportDefinitionTag& definition)
{
    m_csLastError.clear();
    if (definition.name.trimmed().isEmpty())
    {
        m_csLastError = tr("The name field is empty. Please enter a name.");
        return false;
    }
    QDate first;
    QDate last;
    // Only validity matters here, and for a valid today a token range always resolves whatever the
    // first weekday, so 1 is enough.
    if (!ResolveRange(definition.from, definition.to, QDate::currentDate(), 1, first, last))
    {
        m_csLastError = tr("The report's dates are not valid: the From date must be a date "
                           "on or before the To date.");
        return false;
    }
    // Worked on a copy, so definition.id changes only once the file has been saved.
    QString id = definition.id;
    const bool saved = changeAndSave(
        [&](CToviXmlNode& root)
        {
            CToviXmlNode item;
            if (!id.isEmpty())
                item = toviFindChild(root, QLatin1String("item"), QStringLiteral("id"), id);
            // Runs only while no id is set. It tries 00002af9, 00002afa, and so on, and takes the
            // first that no item uses, so the id of a deleted definition can be given out again.
            for (uint counter = kFirstId + 1; id.isEmpty(); ++counter)
            {
                const QString candidate = QString::asprintf("%08x", counter);
                if (!toviFindChild(root, QLatin1String("item"), QStringLiteral("id"), candidate).IsValid())
                    id = candidate;
            }
            // An existing item keeps its place and attributes; only its data children are
            // replaced. A given id that no item has falls to the else branch and is appended under
            // that id.
            if (item.IsValid())
                toviForEachChild(item, QLatin1String("data"),
                                 [&](const CToviXmlNode& data) { item.RemoveNode(data); });
            else
            {
                // Appended after the last child.
                item = root.InsertNode(root.NumNodes(), QStringLiteral("item"));
                item.SetValue(QStringLiteral("id"), id);
            }
            // Any type other than "chart" is written as "report".
            item.SetValue(QStringLiteral("type"),
                          definition.IsChart() ? QStringLiteral("chart") : QStringLiteral("report"));
            item.SetValue(QStringLiteral("name"), definition.name);
            item.SetValue(QStringLiteral("from"), definition.from);
            item.SetValue(QStringLiteral("to"), definition.to);
            for (const toviStatsItemTag& statistic : definition.items)
            {
                CToviXmlNode data = item.InsertNode(item.NumNodes(), QStringLiteral("data"));
                data.SetValue(QStringLiteral("name"), statistic.name);
                data.SetValue(QStringLiteral("group"), statistic.group);
                data.SetValue(QStringLiteral("storage"), statistic.storage);
            }
            return true;
        });
    if (!saved)
        return false;
    definition.id = id;
    // Brings the caller's type in line with what was written.
    if (!definition.IsChart())
        definition.type = QStringLiteral("report");
    return true;
}

bool CToviReportDefinitions::Delete(const QString& id)
{
    // An id that is not there makes the change return false: the call succeeds and the file is not
    // rewritten.
    return changeAndSave(
        [&](CToviXmlNode& root)
        {
            const CToviXmlNode item = toviFindChild(root, QLatin1String("item"), QStringLiteral("id"), id);
            // One that is gone already (deleted by another window) is no error.
            if (id.isEmpty() || !item.IsValid())
                return false;
            root.RemoveNode(item);
            return true;
        });
}
