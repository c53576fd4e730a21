#pragma once

#include "CToviModuleView.h"
#include "CToviPathBuilder.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <QWidget>

#include <functional>

class CToviCommandSink;
class CToviHtmlCtrl;

// Home (module 1): "HOME.HTM" filled with the logged-in profile's welcome,
// latest body and exercise statistics, reminders around today, quick links
// and tools. The panels are built at each login and on "refresh", inside the
// wait box while the statistics are gathered; switching to Home shows the
// last build.
//
// What the panels hold is kept by element id and put into the page once it
// has loaded (and again whenever it loads anew), so a build that comes
// before the page is never lost. The panels are emptied before each build
// and at logout: one profile never sees another's.
//
// The page's app: commands go to the main window through the command sink,
// except those the page answers itself (pictures, print and export of the
// statistics, refresh) and "gotodate::" (the date-number seam).
class CToviHomeView : public QWidget, public CToviModuleView
{
    Q_OBJECT

public:
    // The installed tools, each {name, description, author}, in load order.
    using ToolsProvider = std::function<QList<QStringList>()>;
    // Shows the calendar at the day of a calendar date number.
    using GoToDate = std::function<void(qint64)>;

    explicit CToviHomeView(CToviCommandSink* sink, QWidget* parent = nullptr);
    ~CToviHomeView() override;

    void SetToolsProvider(ToolsProvider provider) { m_ToolsProvider = std::move(provider); }
    void SetGoToDate(GoToDate goToDate) { m_GoToDate = std::move(goToDate); }
    // The day the reminders are centred on (tests fix it); invalid = today.
    void SetToday(const QDate& today) { m_Today = today; }

    // CToviModuleView: empties the panels, then builds them when someone is
    // logged in.
    void ReloadForProfile() override;

    // Gathers the statistics inside the wait box saying busyText (the
    // loading text when empty) and builds every panel. false, doing
    // nothing, when nobody is logged in.
    bool BuildPage(const QString& busyText = QString());
    void RebuildWelcomePanel();
    // A command of the page's app: links; others are ignored.
    void HandleAppCommand(const QString& command);

    CToviHtmlCtrl* GetPage() const { return m_pPage; }
    // What the element holds (or will hold once the page has loaded).
    QString GetPanelHtml(const QString& id) const { return m_Panels.value(id); }
    const QString& GetBodyStatistics() const { return m_csBodyXml; }
    const QString& GetExerciseStatistics() const { return m_csExerciseXml; }

    static const QStringList& PanelIds();

private:
    void setPanel(const QString& id, const QString& html);
    void clearPanels();
    void buildStatsPanel(const QString& xml, toviStyleSheet sheet, const QString& id, const QString& marker,
                         const QString& print, const QString& exportCommand);
    void buildReminders();
    void buildTools();
    QDate todayDate() const;
    void putPicture(const QString& file);
    void goToDateCommand(const QString& argument);

    CToviCommandSink* m_pSink = nullptr;
    CToviHtmlCtrl* m_pPage = nullptr;
    ToolsProvider m_ToolsProvider;
    GoToDate m_GoToDate;
    QDate m_Today;
    QHash<QString, QString> m_Panels;
    QString m_csBodyXml;
    QString m_csExerciseXml;
};
