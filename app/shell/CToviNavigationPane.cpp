/*
 * Fills the navigation page and turns its links into main-window commands. What the window asks
 * for (the module menu, the history buttons) is stored and written into the page at once, then
 * written again each time a page completes loading, so requests made before the page was ready, or
 * lost to a reload, still reach it. The date is written by onDateTimer: first by a single-shot
 * timer that RebuildModuleMenu starts, then on each day change and each new document.
 */
#include "CToviNavigationPane.h"

#include "CToviCommandSink.h"
#include "CToviDayTimer.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QTimer>

namespace
{
// Restarting the timer on a later RebuildModuleMenu call pushes the first date back by the full
// delay.
constexpr int kFirstDateDelayMs = 500;

// One module line: its translatable label, the app: command of its link, its icon file, and its
// tooltips while logged in and while logged out.
struct ModuleLine
{
    const char* label;
    const char* command;
    const char* icon;
    const char* title;
    const char* inactiveTitle;
};

// QT_TRANSLATE_NOOP only marks the texts under the pane's context; tr translates them when the
// menu markup is built.
const ModuleLine kModuleLines[] = {
    {QT_TRANSLATE_NOOP("CToviNavigationPane", "Calendar"), "menu_activity", "calendar.svg",
     QT_TRANSLATE_NOOP("CToviNavigationPane", "Schedule, record and keep track of your activity"),
     QT_TRANSLATE_NOOP("CToviNavigationPane", "Schedule, record and keep track of your activity")},
    {QT_TRANSLATE_NOOP("CToviNavigationPane", "Workout Builder"), "menu_workout", "workout.svg",
     QT_TRANSLATE_NOOP("CToviNavigationPane", "Create and manage your workouts"),
     QT_TRANSLATE_NOOP("CToviNavigationPane", "Create and manage your workout routines")},
    {QT_TRANSLATE_NOOP("CToviNavigationPane", "Diet Planner"), "menu_diet", "diet.svg",
     QT_TRANSLATE_NOOP("CToviNavigationPane", "Create and manage your diet plans"),
     QT_TRANSLATE_NOOP("CToviNavigationPane", "Create and manage your diet plans")},
    {QT_TRANSLATE_NOOP("CToviNavigationPane", "Statistic Reports"), "menu_reports", "reports.svg",
     QT_TRANSLATE_NOOP("CToviNavigationPane", "View and analyse your statistics"),
     QT_TRANSLATE_NOOP("CToviNavigationPane", "View and analyse your statistics")},
    {QT_TRANSLATE_NOOP("CToviNavigationPane", "Photo Albums"), "menu_slides", "albums.svg",
     QT_TRANSLATE_NOOP("CToviNavigationPane", "Store and view your photos"),
     QT_TRANSLATE_NOOP("CToviNavigationPane", "Store and view your photos")},
};

// Element ids of the two history-button cells, indexed by NavButton: NavBack 0, NavForward 1.
const char* const kNavElement[] = {"btnNavLeft", "btnNavRight"};
} // namespace

CToviNavigationPane::CToviNavigationPane(CToviCommandSink* sink, QWidget* parent, CToviHtmlView* first)
    : CToviHtmlView(parent), m_pSink(sink), m_pDateTimer(new QTimer(this)),
      m_pDayTimer(new CToviDayTimer(this))
{
    m_pDateTimer->setSingleShot(true);
    connect(m_pDateTimer, &QTimer::timeout, this, &CToviNavigationPane::onDateTimer);
    // The date moves on at midnight, once it is shown.
    connect(m_pDayTimer, &CToviDayTimer::dateChanged, this,
            [this]
            {
                if (m_bDateStarted)
                    onDateTimer();
            });
    connect(this, &CToviHtmlView::documentComplete, this, &CToviNavigationPane::onDocumentComplete);
    const auto load = [this] { LoadPage(QStringLiteral("MENU.HTM")); };
    // The single-shot connection drops itself after first's next completed page, so later loads of
    // first do not reload the menu.
    if (first)
        connect(first, &CToviHtmlView::documentComplete, this, load, Qt::SingleShotConnection);
    else
        load();
}

QString CToviNavigationPane::ModuleMenuHtml(bool loggedIn)
{
    QString html =
        QStringLiteral("<table class='menutable' width='166' border='0' cellspacing='0' cellpadding='0' "
                       "onmouseover='toviMenuOver(event)' onmouseout='toviMenuOut(event)'>");
    for (const ModuleLine& line : kModuleLines)
    {
        const QString icon = QStringLiteral("<img class='menuicon' src='%1' alt=''>").arg(line.icon);
        const QString label = tr(line.label).toHtmlEscaped();
        // Logged in, a line links to app:<command>; logged out, it is a cell of class inactive
        // with no link, so it sends nothing.
        if (loggedIn)
            html += QStringLiteral("<tr><td class='menulines' title='%1'><a href='app:%2'>%3%4</a></td></tr>")
                        .arg(tr(line.title).toHtmlEscaped(), line.command, icon, label);
        else
            html += QStringLiteral("<tr><td class='inactive' title='%1'>%2%3</td></tr>")
                        .arg(tr(line.inactiveTitle).toHtmlEscaped(), icon, label);
    }
    html += QStringLiteral("</table>");
    return html;
}

QString CToviNavigationPane::NavButtonHtml(bool available, NavButton which)
{
    const bool back = which == NavBack;
    // Available: back btn1 with btn2 on hover, forward btn3 with btn4. Unavailable: btn5 or btn6,
    // the same picture on hover, and an empty click handler.
    const QString normal = available ? (back ? "btn1.jpg" : "btn3.jpg") : (back ? "btn5.jpg" : "btn6.jpg");
    const QString hover = available ? (back ? "btn2.jpg" : "btn4.jpg") : normal;
    const QString action =
        available ? (back ? "window.location='app:menu_prev'" : "window.location='app:menu_next'")
                  : QString();
    QString html =
        QStringLiteral("<img class='clickable' src=\"__BTN1__\" onmouseover=\"this.src='__BTN2__';\" "
                       "onmouseout=\"this.src='__BTN1__';\" onclick=\"__ACTION__\">");
    // replace changes every occurrence, so __BTN1__ fills both src and onmouseout.
    html.replace(QStringLiteral("__BTN1__"), normal);
    html.replace(QStringLiteral("__BTN2__"), hover);
    html.replace(QStringLiteral("__ACTION__"), action);
    return html;
}

void CToviNavigationPane::RebuildModuleMenu(bool loggedIn)
{
    // State is stored first, so a page that completes later gets the menu even when this write
    // fails because the page is not ready.
    m_bMenuSet = true;
    m_bLoggedIn = loggedIn;
    writeModuleMenu();
    m_pDateTimer->start(kFirstDateDelayMs);
}

void CToviNavigationPane::SetNavButton(bool available, NavButton which)
{
    // which indexes the two-entry arrays, so only NavBack and NavForward are valid.
    m_bNavSet[which] = true;
    m_bNavAvailable[which] = available;
    writeNavButton(which);
}

void CToviNavigationPane::HandleAppCommand(const QString& command)
{
    static const QHash<QString, QString> commands = {
        {QStringLiteral("menu_home"), toviCommand::Home},
        {QStringLiteral("menu_activity"), toviCommand::Calendar},
        {QStringLiteral("menu_workout"), toviCommand::WorkoutBuilder},
        {QStringLiteral("menu_diet"), toviCommand::DietPlanner},
        {QStringLiteral("menu_reports"), toviCommand::StatisticReports},
        {QStringLiteral("menu_slides"), toviCommand::PhotoAlbums},
        {QStringLiteral("menu_guides"), toviCommand::Guides},
        {QStringLiteral("menu_help"), toviCommand::HelpIndex},
        {QStringLiteral("menu_prev"), toviCommand::Back},
        {QStringLiteral("menu_next"), toviCommand::Forward},
        {QStringLiteral("menu_getstarted"), toviCommand::GettingStarted},
        {QStringLiteral("menu_updates"), toviCommand::CheckForUpdates},
    };
    const auto it = commands.constFind(command);
    if (it != commands.constEnd() && m_pSink)
        m_pSink->SendCommand(*it);
}

void CToviNavigationPane::onDateTimer()
{
    // Stopping here keeps a day change or a new document arriving before the delay from writing
    // the date a second time.
    m_pDateTimer->stop();
    m_bDateStarted = true;
    const QString date = QLocale::system().toString(m_pDayTimer->Today(), QLocale::LongFormat);
    // Remembered only once it is really on the page, so a page that was not
    // ready yet still gets the date.
    if (date != m_csDate && SetElementHtml(QStringLiteral("module_date"), date.toHtmlEscaped()))
        m_csDate = date;
}

void CToviNavigationPane::onDocumentComplete()
{
    // A fresh document: nothing of ours is on it yet.
    m_csDate.clear();
    // Only what the window asked for is rewritten, from the stored state; a page loaded before any
    // request keeps its own markup.
    if (m_bMenuSet)
        writeModuleMenu();
    for (NavButton which : {NavBack, NavForward})
        if (m_bNavSet[which])
            writeNavButton(which);
    // The date returns only once it has started; before the first timer fires a new page waits for
    // it.
    if (m_bDateStarted)
        onDateTimer();
}

void CToviNavigationPane::writeModuleMenu()
{
    SetElementHtml(QStringLiteral("module_menu"), ModuleMenuHtml(m_bLoggedIn));
}

void CToviNavigationPane::writeNavButton(NavButton which)
{
    SetElementHtml(QString::fromLatin1(kNavElement[which]), NavButtonHtml(m_bNavAvailable[which], which));
}
