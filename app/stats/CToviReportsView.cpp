/*
 * Lists the profile's report definitions beside an HTML page that shows the selected report.
 * Selecting a row generates its XML through CToviWaitDlg, caches it by id in m_Cache, transforms
 * it with the report-page style sheet and puts the HTML into the page's "data" element. The list
 * is filled lazily: only when the view is shown with a login, and again when the login changes. A
 * units change empties the cache and regenerates the shown report, or waits until the view is next
 * shown. New, Properties and Delete change the definitions, drop that id's cached XML and refill
 * the list.
 */
#include "CToviReportsView.h"

#include "CToviHeaderBar.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviProfileOptions.h"
#include "CToviReportEditorDlg.h"
#include "CToviWaitDlg.h"
#include "CToviXmlProc.h"
#include "toviDialog.h"
#include "toviGetLoginObject.h"
#include "toviListPagePanes.h"
#include "toviMessageBox.h"
#include "toviPrintExport.h"
#include "toviReportCommands.h"
#include "toviReportPage.h"

#include <QCoreApplication>
#include <QMenu>
#include <QShowEvent>
#include <QSignalBlocker>

// Outside any namespace: Q_INIT_RESOURCE names a function of the global one.
static void toviRegisterReportResources()
{
    Q_INIT_RESOURCE(reports);
}

namespace
{
using namespace toviReportCommand;

constexpr int kListWidth = 250;
// Id of the page element that receives the report HTML.
const QString kData = QStringLiteral("data");
} // namespace

CToviReportsView::CToviReportsView(QWidget* parent) : QWidget(parent)
{
    // The resource holds the list icons refill loads, so it is registered before anything can be
    // filled.
    toviRegisterReportResources();
    setObjectName(QStringLiteral("reportView"));
    createPanes();
    setCommands(toviCommandTable(*this, Commands(), &CToviReportsView::hasSelection, toviReportCommandEnabled,
                                 toviReportCommandText));
    // The HTML is kept so documentComplete can put it back whenever the page finishes loading.
    m_csPageHtml = toviReportNoSelectionHtml();
    connect(&CToviUnitsNotifier::Instance(), &CToviUnitsNotifier::unitsChanged, this,
            &CToviReportsView::onUnitsChanged);
}

CToviReportsView::~CToviReportsView() = default;

void CToviReportsView::createPanes()
{
    const toviListPagePanes panes =
        toviCreateListPagePanes(this, QStringLiteral("report"), QStringLiteral("reports"), tr("Reports List"),
                                tr("Report"), QStringLiteral("REPORTS.HTM"), kListWidth);
    m_pListHeader = panes.listHeader;
    m_pList = panes.list;
    m_pPageHeader = panes.pageHeader;
    m_pPage = panes.page;

    // Selection shows without force, so a report that is already shown is not redone.
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this] { showSelected(false); });
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { RunCommand(Properties); });
    connect(m_pList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popUp(m_pList->viewport()->mapToGlobal(pos)); });
    connect(m_pListHeader, &CToviHeaderBar::menuClicked, this,
            [this] { popUp(m_pListHeader->GetMenuPos()); });
    connect(m_pPage, &CToviHtmlView::appCommand, this, &CToviReportsView::HandleAppCommand);
    // Content set before the page finishes loading would be lost, so the kept HTML is set again
    // once loading completes.
    connect(m_pPage, &CToviHtmlView::documentComplete, this,
            [this] { m_pPage->SetElementHtml(kData, m_csPageHtml); });
}

QString CToviReportsView::currentLogin() const
{
    return toviGetLoginObject()->GetLoginName();
}

void CToviReportsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only shows the program causes fill the list, not spontaneous ones from the window system;
    // with no login nothing is filled.
    if (event->spontaneous() || !ensureFilled())
        return;
    // A units change that came while the view was hidden regenerates the report now.
    if (m_bUnitsChanged)
    {
        m_bUnitsChanged = false;
        showSelected(true);
    }
}

void CToviReportsView::onUnitsChanged()
{
    // Every kept document has its numbers in the old units.
    m_Cache.clear();
    // There is nothing to regenerate when no report is shown or the list still belongs to another
    // profile.
    if (m_csShownId.isEmpty() || currentLogin() != m_csLogin)
        return;
    // A hidden view generates its report when it is shown again.
    if (!isVisible())
    {
        m_bUnitsChanged = true;
        return;
    }
    showSelected(true);
}

// Refills only when the login differs from the one the list was built for, so repeated shows cost
// nothing; returns false when nobody is logged in.
bool CToviReportsView::ensureFilled()
{
    const QString login = currentLogin();
    if (login.isEmpty())
        return false;
    if (login != m_csLogin)
    {
        m_csLogin = login;
        m_Cache.clear();
        refill(QString());
    }
    return true;
}

// Forgets the old profile with list signals blocked and shows the no-selection page. The list is
// refilled now only when visible; otherwise the next show refills it, since m_csLogin is empty.
void CToviReportsView::ReloadForProfile()
{
    m_csLogin.clear();
    m_Cache.clear();
    m_Definitions.clear();
    m_csShownId.clear();
    {
        const QSignalBlocker quiet(m_pList);
        m_pList->DeleteAllItems();
    }
    putPage(toviReportNoSelectionHtml());
    if (isVisible())
        ensureFilled();
}

void CToviReportsView::refill(const QString& id)
{
    // The icons are loaded once, on the first refill, after the constructor has registered the
    // resource.
    static const QIcon report(QStringLiteral(":/reports/report.svg"));
    static const QIcon chart(QStringLiteral(":/reports/chart.svg"));
    // The shown id is cleared so showSelected below renders the page even when the same report
    // stays selected.
    m_csShownId.clear();
    m_Definitions.clear();
    QString failure;
    {
        // Signals are blocked while rows are rebuilt and reselected, so showSelected runs just
        // once, after the loop.
        const QSignalBlocker quiet(m_pList);
        m_pList->DeleteAllItems();
        CToviReportDefinitions definitions(m_csLogin);
        // With no login nothing is loaded. A failed load leaves the list empty and warns after the
        // page has been updated.
        if (!m_csLogin.isEmpty() && !definitions.Load(m_Definitions))
        {
            m_Definitions.clear();
            failure = definitions.GetLastError();
        }
        for (const toviReportDefinitionTag& definition : m_Definitions)
        {
            const int row = m_pList->InsertItem(m_pList->GetItemCount(), definition.name, {},
                                                definition.IsChart() ? chart : report);
            // Column 1 holds the definition's id.
            m_pList->SetItemText(row, 1, definition.id);
            m_pList->topLevelItem(row)->setToolTip(0, definition.name);
            // The row with the given id is reselected; an empty or unknown id leaves nothing
            // selected.
            if (!id.isEmpty() && definition.id == id)
            {
                m_pList->SelectItem(row);
                m_pList->setCurrentItem(m_pList->topLevelItem(row));
            }
        }
    }
    showSelected(false);
    if (!failure.isEmpty())
        warn(tr("The reports could not be read.\n\n") + failure);
}

QString CToviReportsView::selectedId() const
{
    const toviReportDefinitionTag* definition = selectedEntry();
    return definition ? definition->id : QString();
}

const toviReportDefinitionTag* CToviReportsView::selectedEntry() const
{
    const QList<int> rows = m_pList->GetSelectedRows();
    // Rows index m_Definitions, which refill fills in list order; a row past its end gives null.
    if (rows.isEmpty() || rows.first() >= m_Definitions.size())
        return nullptr;
    return &m_Definitions[rows.first()];
}

void CToviReportsView::showSelected(bool force)
{
    const toviReportDefinitionTag* definition = selectedEntry();
    if (!definition)
    {
        m_csShownId.clear();
        putPage(toviReportNoSelectionHtml());
        return;
    }
    // Without force, the report already on the page is not redone.
    if (!force && definition->id == m_csShownId)
        return;
    const QString id = definition->id;
    const QString name = definition->name;
    QString xml, transformed;
    // force also bypasses the cache, so a forced show always generates the XML again.
    if (!getReport(id, xml, force))
    {
        // Any failure clears the shown id, so selecting the report again retries.
        m_csShownId.clear();
        putPage(toviReportErrorHtml(name, m_csReportError));
        return;
    }
    const toviXmlResultTag done =
        CToviXmlProc::GetXmlTransformation(xml, transformed, toviStyleSheet::ReportPage);
    if (done.error != toviSuccess)
    {
        m_csShownId.clear();
        putPage(toviReportErrorHtml(name, done.description));
        return;
    }
    m_csShownId = id;
    // The page is stamped with the time it was built.
    putPage(toviReportPageHtml(transformed, QDateTime::currentDateTime()));
}

void CToviReportsView::putPage(const QString& html)
{
    m_csPageHtml = html;
    m_pPage->SetElementHtml(kData, m_csPageHtml);
}

bool CToviReportsView::getReport(const QString& id, QString& xml, bool force)
{
    // Returns the cached XML unless force is set, and otherwise generates it behind a wait dialog.
    // An empty result counts as failure, leaves its reason in m_csReportError and drops any old
    // copy; a good one replaces the cache entry.
    m_csReportError.clear();
    if (!force)
        if (const auto kept = m_Cache.constFind(id); kept != m_Cache.constEnd())
        {
            xml = *kept;
            return true;
        }
    xml = CToviWaitDlg::GenerateReport(this, m_csLogin, id, m_csReportError);
    if (xml.isEmpty())
    {
        m_Cache.remove(id);
        return false;
    }
    m_Cache.insert(id, xml);
    return true;
}

void CToviReportsView::HandleAppCommand(const QString& command)
{
    runPageCommand(command);
}

std::unique_ptr<QMenu> CToviReportsView::CreateMenu()
{
    return createMenu(this, QStringLiteral("reportsMenu"), toviReportMenuRows(), Properties);
}

void CToviReportsView::popUp(const QPoint& at)
{
    // The menu exists only while exec runs.
    CreateMenu()->exec(at);
}

void CToviReportsView::warn(const QString& text)
{
    toviShowMessageBox(text, QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
}

void CToviReportsView::warnNoReport()
{
    QString text = tr("The report could not be generated.");
    // The generator's reason is added when it gave one.
    if (!m_csReportError.isEmpty())
        text += QStringLiteral("\n\n") + m_csReportError;
    warn(text);
}

// Commands ------------------------------------------------------------------

void CToviReportsView::onNew(bool chart)
{
    CToviReportEditorDlg editor(m_csLogin, this);
    editor.OpenNew(chart);
    if (toviExecDialog(editor) != QDialog::Accepted)
        return;
    // A new definition may take the id of one deleted before.
    const QString id = editor.GetDefinition().id;
    m_Cache.remove(id);
    // refill reselects the saved definition, which shows it.
    refill(id);
}

void CToviReportsView::onProperties()
{
    const QString id = selectedId();
    CToviReportEditorDlg editor(m_csLogin, this);
    // Open fails when the definitions cannot be read or the id is not among them.
    if (!editor.Open(id))
    {
        warn(tr("The report could not be opened.\n\n") + editor.GetLastError());
        return;
    }
    if (toviExecDialog(editor) != QDialog::Accepted)
        return;
    // The edited report's cached XML is out of date, so it is dropped and the list rebuilt with
    // the report selected.
    m_Cache.remove(id);
    refill(id);
}

void CToviReportsView::onDelete()
{
    const QString id = selectedId();
    if (toviMessageBox(MB_YESNO | MB_ICONQUESTION, tr("Are you sure you want to delete this report?")) !=
        IDYES)
        return;
    CToviReportDefinitions definitions(m_csLogin);
    // The cache and the list are updated whether or not the delete worked; a failure is reported
    // afterwards.
    const bool deleted = definitions.Delete(id);
    m_Cache.remove(id);
    // After deselecting, refill(QString()) leaves nothing selected, so the no-selection page is
    // shown.
    m_pList->DeselectAllItems();
    refill(QString());
    if (!deleted)
        warn(tr("The report could not be deleted.\n\n") + definitions.GetLastError());
}

void CToviReportsView::onPrint()
{
    QString xml;
    // Print and export use the cached XML when there is one, so they match the shown report
    // without generating it again.
    if (!getReport(selectedId(), xml, false))
    {
        warnNoReport();
        return;
    }
    toviShowPrintOptions(this, toviStyleSheet::ReportPrint, tr("Statistics Report"), xml);
}

void CToviReportsView::onExport()
{
    const toviReportDefinitionTag* definition = selectedEntry();
    // The export is described by the report's name, or left empty when nothing is selected.
    const QString name = definition ? definition->name : QString();
    QString xml;
    if (!getReport(selectedId(), xml, false))
    {
        warnNoReport();
        return;
    }
    toviShowExportOptions(this, toviExportKind::Report, name, xml, QStringLiteral("report"));
}

void CToviReportsView::onRefresh()
{
    // Clearing the shown id and forcing regenerates the selected report even when it is cached.
    m_csShownId.clear();
    showSelected(true);
}
