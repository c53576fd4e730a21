#pragma once

#include "CToviModuleView.h"
#include "CToviReportDefinitions.h"
#include "toviReportCommands.h"

#include <QHash>
#include <QWidget>

#include <memory>

class CToviHeaderBar;
class CToviHtmlCtrl;
class CToviListCtrl;
class QMenu;

// Statistic Reports: the "Reports List" of the profile's report and chart
// definitions beside the page ("REPORTS.HTM") of the one selected. The user
// creates reports and charts, edits and deletes them, prints and exports
// them and has them generated anew (Refresh).
//
// Generated documents are kept per definition id for as long as the view
// lives, so showing, printing and exporting a report again reads nothing;
// Refresh and any change of a definition (new, edit, delete) drop the kept
// one, and so does a change of the profile's units, after which the report
// shown is generated anew at once. Reports are generated inside the wait box.
//
// Commands run by id (toviReportCommands.h) from the header bar's menu
// button, the list's right-click menu, the page's app: links and the main
// window ("NewReport"); a command that needs a selected report does nothing
// without one. Questions go through toviMessageBox, dialogs through
// toviExecDialog.
class CToviReportsView : public QWidget, public CToviModuleView
{
    Q_OBJECT

public:
    explicit CToviReportsView(QWidget* parent = nullptr);
    ~CToviReportsView() override;

    // CToviModuleView: another profile (or none) is shown; the commands of
    // its table (the window sends "NewReport").
    void ReloadForProfile() override;

    // The view's commands, with their handlers (toviReportCommands.cpp).
    static std::span<const toviReportCommandTag> Commands();
    // The view's menu as it would be shown now (owned by the caller).
    std::unique_ptr<QMenu> CreateMenu();
    // A command of the page's app: links; others are ignored.
    void HandleAppCommand(const QString& command);

    CToviListCtrl* GetList() const { return m_pList; }
    CToviHeaderBar* GetListHeader() const { return m_pListHeader; }
    CToviHtmlCtrl* GetPage() const { return m_pPage; }
    // What the page shows (or will show once loaded) in "data".
    const QString& GetPageHtml() const { return m_csPageHtml; }
    // The id of the report the page shows; empty when it shows none.
    const QString& GetShownId() const { return m_csShownId; }
    // The definitions listed, in list order.
    const QList<toviReportDefinitionTag>& GetDefinitions() const { return m_Definitions; }
    // Whether a document of the definition is kept.
    bool IsCached(const QString& id) const { return m_Cache.contains(id); }

protected:
    void showEvent(QShowEvent* event) override;
    // CToviModuleView: the list is filled before a command runs.
    bool prepareCommands() override { return ensureFilled(); }

private:
    void createPanes();
    bool ensureFilled();
    // Lists the definitions again and selects (and shows) the one of id.
    void refill(const QString& id);
    QString selectedId() const;
    const toviReportDefinitionTag* selectedEntry() const;
    bool hasSelection() const { return selectedEntry() != nullptr; }
    void showSelected(bool force);
    void putPage(const QString& html);
    // The document of the definition id: the kept one unless force.
    bool getReport(const QString& id, QString& xml, bool force);
    QString currentLogin() const;
    void popUp(const QPoint& at);
    void warn(const QString& text);
    void warnNoReport();

    void onNew(bool chart);
    void onProperties();
    void onDelete();
    void onPrint();
    void onExport();
    void onRefresh();
    // The profile's units changed: the report shown is generated anew.
    void onUnitsChanged();

    CToviHeaderBar* m_pListHeader = nullptr;
    CToviListCtrl* m_pList = nullptr;
    CToviHeaderBar* m_pPageHeader = nullptr;
    CToviHtmlCtrl* m_pPage = nullptr;

    QString m_csLogin; // whose definitions are listed; empty before the list is filled
    QList<toviReportDefinitionTag> m_Definitions;
    QHash<QString, QString> m_Cache;
    QString m_csShownId;
    QString m_csPageHtml;
    QString m_csReportError;      // why the last report asked for was not generated
    bool m_bUnitsChanged = false; // the report shown is to be generated anew when shown
};
