#include "CMainFrame.h"

#include "CToviAlbumsView.h"
#include "CToviBuilderView.h"
#include "CToviCalendarView.h"
#include "CToviHelpWindow.h"
#include "CToviHomeView.h"
#include "CToviLoginPageView.h"
#include "CToviModuleData.h"
#include "CToviNavigationPane.h"
#include "CToviOptions.h"
#include "CToviPathBuilder.h"
#include "CToviPrintView.h"
#include "CToviProfileCollection.h"
#include "CToviReportsView.h"
#include "CToviResCenterDlg.h"
#include "CToviSplitBar.h"
#include "CToviStatsSheetDlg.h"
#include "CToviTitleBar.h"
#include "CToviTools.h"
#include "CToviTransferFile.h"
#include "CToviVersionInfo.h"
#include "CToviViewSplitter.h"
#include "toviGetLoginObject.h"
#include "toviHtmlSetup.h"
#include "toviMessageBox.h"
#include "toviProfileDialogs.h"
#include "toviShellDialogs.h"
#include "toviThemeIcon.h"

#include <QCloseEvent>
#include <QDataStream>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QWebEnginePage>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Outside any namespace: Q_INIT_RESOURCE names a function of the global one.
static void toviRegisterFrameResources()
{
    Q_INIT_RESOURCE(frame);
}

namespace
{
constexpr int kMenuPaneWidth = 170;
constexpr int kMenuPaneHeight = 200;

struct ModuleText
{
    const char* title;
    const char* subtitle;
};

const ModuleText kModuleTexts[CMainFrame::SlotCount] = {
    {QT_TRANSLATE_NOOP("CMainFrame", "Welcome to Toviplan!"),
     QT_TRANSLATE_NOOP("CMainFrame", "Not logged in.")},
    {QT_TRANSLATE_NOOP("CMainFrame", "Home"),
     QT_TRANSLATE_NOOP("CMainFrame", "Check out your options today...")},
    {QT_TRANSLATE_NOOP("CMainFrame", "Calendar"),
     QT_TRANSLATE_NOOP("CMainFrame", "Schedule, record and keep track of your activity...")},
    {QT_TRANSLATE_NOOP("CMainFrame", "Workout Builder"),
     QT_TRANSLATE_NOOP("CMainFrame", "Create and manage your workout routines...")},
    {QT_TRANSLATE_NOOP("CMainFrame", "Diet Planner"),
     QT_TRANSLATE_NOOP("CMainFrame", "Create and manage your diet plans...")},
    {QT_TRANSLATE_NOOP("CMainFrame", "Photo Albums"),
     QT_TRANSLATE_NOOP("CMainFrame", "Store and view your photos...")},
    {QT_TRANSLATE_NOOP("CMainFrame", "Statistic Reports"),
     QT_TRANSLATE_NOOP("CMainFrame", "View and analyse your statistics...")},
    {QT_TRANSLATE_NOOP("CMainFrame", "Toviplan Guides"),
     QT_TRANSLATE_NOOP("CMainFrame", "Guides, tips and downloads on the Zelmora web site...")},
    {"", ""},
};

// The desktop's pictures of the menu items that have a common one, shown
// where the desktop puts pictures in menus.
QIcon menuIcon(const QString& command)
{
    using namespace toviCommand;
    static const QHash<QString, QIcon> icons = {
        {Exit, toviThemeIcon(QStringLiteral("application-exit"))},
        {Home, toviThemeIcon(QStringLiteral("go-home"))},
        {Back, toviThemeIcon(QStringLiteral("go-previous"))},
        {Forward, toviThemeIcon(QStringLiteral("go-next"))},
        {Calendar, toviThemeIcon(QStringLiteral("x-office-calendar"))},
        {HelpIndex, toviThemeIcon(QStringLiteral("help-contents"))},
        {About, toviThemeIcon(QStringLiteral("help-about"))},
    };
    return icons.value(command);
}

const QString kOrganisation = QStringLiteral("Zelmora");
const QString kApplication = QStringLiteral("Toviplan");
const QString kPlacementKey = QStringLiteral("WindowState-Summary/WindowPlacement");
const QString kSplittersGroup = QStringLiteral("WindowState-Splitters");

// A split bar's key: the names of the bar and its named ancestors inside the
// window, outermost first ("workoutView/treeSplit"); empty for a bar without
// a name.
QString splitBarKey(const QWidget* bar)
{
    if (bar->objectName().isEmpty())
        return QString();
    QStringList names;
    for (const QWidget* widget = bar; widget && !widget->isWindow(); widget = widget->parentWidget())
        if (!widget->objectName().isEmpty())
            names.prepend(widget->objectName());
    return names.join(QLatin1Char('/'));
}

// Puts back the kept sizes of the named split bars inside root from the
// group of the split bars in settings.
void restoreSplitBars(const QSettings& settings, const QWidget* root)
{
    for (CToviSplitBar* bar : root->findChildren<CToviSplitBar*>())
    {
        const QString key = splitBarKey(bar);
        bool ok = false;
        const int size = key.isEmpty() ? -1 : settings.value(key).toInt(&ok);
        if (ok)
            bar->SetKeptSize(size);
    }
}

// Whether the window a stored placement describes would be seen on one of
// the screens there are now. The record starts with a marker, its version
// and the frame's rectangle; one that does not is left to restoreGeometry.
bool placementOnScreen(const QByteArray& placement)
{
    if (placement.isEmpty())
        return false;
    QDataStream stream(placement);
    stream.setVersion(QDataStream::Qt_4_0);
    quint32 marker = 0;
    quint16 major = 0, minor = 0;
    QRect frame;
    stream >> marker >> major >> minor >> frame;
    if (stream.status() != QDataStream::Ok || marker != 0x1D9D0CB || !frame.isValid())
        return true;
    // At least a corner of the title bar's height must show.
    constexpr int kVisible = 40;
    for (const QScreen* screen : QGuiApplication::screens())
    {
        const QRect seen = screen->availableGeometry().intersected(frame);
        if (seen.width() >= kVisible && seen.height() >= kVisible)
            return true;
    }
    return false;
}

// Gives the memory that the modules freed back to the system. Showing a
// module reads files and builds lists and pages in many small blocks, which
// the allocator would otherwise keep spread among the blocks still in use, so
// the program would grow a little with every module shown.
void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent)
{
    toviRegisterFrameResources();
    std::fill(std::begin(m_nViews), std::end(m_nViews), -1);
    m_UrlOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // The profile just made is logged in unless someone is; the password was
    // just typed, so no second prompt.
    m_ProfileWizard = [this] { toviShowCreateProfileWzd(this, true); };

    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(QIcon(QStringLiteral(":/frame/toviplan.svg")));
    resize(780, 600);
    setAcceptDrops(true);
    // The ground of pages and lists, following the colour scheme.
    setBackgroundRole(QPalette::Base);

    createSplash();
    setWindowTitle(ProductTitle());

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pTitleBar = new CToviTitleBar(client);
    m_pTitleBar->LoadBitmap(QStringLiteral(":/frame/band.svg"));
    layout->addWidget(m_pTitleBar);
    m_pSplitter = new CToviViewSplitter(client);
    layout->addWidget(m_pSplitter, 1);
    setCentralWidget(client);

    createViews();
    // Tools are found once per run; a second frame finds them loaded.
    CToviTools::Instance().Load(CToviPathBuilder::GetToolsPath());
    createMenus();

    m_pStartTimer = new QTimer(this);
    m_pStartTimer->setSingleShot(true);
    connect(m_pStartTimer, &QTimer::timeout, this, &CMainFrame::CheckProfiles);

    CToviLogin* login = toviGetLoginObject();
    connect(login, &CToviLogin::LoggedIn, this, &CMainFrame::onLoginMessage);
    connect(login, &CToviLogin::LoggedOut, this, &CMainFrame::onLogoutMessage);
    // The window starts logged out whatever the session says.
    onLogoutMessage();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::createSplash()
{
    // Drawn from res/art/splash.svg ahead of time: drawing the vector picture
    // here took longer than the rest of the window. Read as the PNG it is,
    // so that the reader does not load every image plug-in to ask them.
    QImageReader reader(QStringLiteral(":/frame/splash.png"), "png");
    reader.setAutoDetectImageFormat(false);
    QPixmap picture = QPixmap::fromImage(reader.read());
    {
        QPainter painter(&picture);
        int major = 0, minor = 0, build = 0, revision = 0;
        CToviVersionInfo::GetVersionNumber(major, minor, build, revision);
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.setPen(QColor(0xe4, 0xee, 0xfc));
        painter.drawText(QRect(0, 0, picture.width() - 14, picture.height() - 10),
                         Qt::AlignRight | Qt::AlignBottom, tr("Version %1.%2").arg(major).arg(minor));
    }
    m_pSplash = new QLabel(this, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_pSplash->setObjectName(QStringLiteral("splash"));
    m_pSplash->setPixmap(picture);
    m_pSplash->resize(picture.size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_pSplash->move(screen->availableGeometry().center() - m_pSplash->rect().center());
    m_pSplash->show();
}

void CMainFrame::createViews()
{
    m_pUIView = new CToviLoginPageView(this, this);
    m_pUIView->setObjectName(QStringLiteral("pageView"));
    // One page process serves every pane, one page at a time: the page the
    // window opens with goes first, the navigation pane's right after it.
    // The pane's own browser view joins once the first page has loaded:
    // shown with the window it would make the engine set up a second page
    // before the first. Until then its holder keeps its place, in the
    // colour the pane's page shows before it has loaded.
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("menuHolder"));
    holder->setBackgroundRole(QPalette::Base);
    holder->setAutoFillBackground(true);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_pMenuView = new CToviNavigationPane(this, holder, m_pUIView);
    m_pMenuView->setObjectName(QStringLiteral("menuView"));
    m_pMenuView->resize(kMenuPaneWidth, kMenuPaneHeight);
    m_pMenuView->hide();
    holderLayout->addWidget(m_pMenuView);
    connect(m_pUIView->page(), &QWebEnginePage::loadFinished, m_pMenuView, &QWidget::show,
            Qt::SingleShotConnection);
    m_pSplitter->SetLeftView(holder, kMenuPaneWidth);
    m_nViews[SlotLogin] = m_nViews[SlotGuides] = m_pSplitter->AddRightView(m_pUIView);
    // The module views come when first asked for (createSlotView): making
    // them all here would keep the login page waiting.
}

QWidget* CMainFrame::createSlotView(int slot)
{
    QWidget* view = nullptr;
    switch (slot)
    {
    case SlotHome:
    {
        auto* home = new CToviHomeView(this, this);
        home->SetGoToDate([this](qint64 day) { GoToDate(day); });
        // The tools panel lists the tools the window loaded, in their order.
        home->SetToolsProvider(
            []
            {
                QList<QStringList> tools;
                for (const toviToolTag& tool : CToviTools::Instance().GetTools())
                    tools.append({tool.name, tool.description, tool.author});
                return tools;
            });
        view = home;
        break;
    }
    case SlotCalendar:
    {
        auto* calendar = new CToviCalendarView(this);
        // The statistics sheet of the selected day, modal over the window.
        calendar->SetStatisticsSheet([this](const QDate& day)
                                     { return CToviStatsSheetDlg::Open(this, day); });
        // The band names the calendar's visible months while it is shown.
        connect(calendar, &CToviCalendarView::titleChanged, this,
                [this](const QString& title)
                {
                    if (m_History.Current() == SlotCalendar)
                        m_pTitleBar->SetTitle(title);
                });
        view = calendar;
        break;
    }
    case SlotWorkout:
    case SlotDiet:
        view = new CToviBuilderView(slot == SlotWorkout ? toviModuleWorkout : toviModuleDiet, this);
        break;
    case SlotAlbums:
        view = new CToviAlbumsView(this);
        break;
    case SlotReports:
        view = new CToviReportsView(this);
        break;
    case SlotPrint:
        // Printing before the slot was asked for made the window's print
        // view already; it becomes the slot's.
        view = findChild<CToviPrintView*>();
        if (!view)
            view = new CToviPrintView(this);
        break;
    default:
        return existingSlotView(slot);
    }
    m_nViews[slot] = m_pSplitter->AddRightView(view, false);
    if (m_bPlacementRestored)
    {
        // The window put back the split bars of the views it had; this one
        // gets its own now.
        QSettings settings(kOrganisation, kApplication);
        settings.beginGroup(kSplittersGroup);
        restoreSplitBars(settings, view);
    }
    // What a login or logout would have done to the view had it been there.
    if (slot != SlotPrint)
        if (auto* module = dynamic_cast<CToviModuleView*>(view))
            module->ReloadForProfile();
    return view;
}

QWidget* CMainFrame::existingSlotView(int slot) const
{
    return slot >= 0 && slot < SlotCount ? m_pSplitter->GetView(m_nViews[slot]) : nullptr;
}

void CMainFrame::createMenus()
{
    QMenuBar* bar = menuBar();
    for (int menu = 0; menu < toviMenuCount; ++menu)
    {
        m_Menus.append(bar->addMenu(toviMenuTitleText(toviMenu(menu))));
        // The pictures are looked up in the desktop's theme when a menu is
        // first opened, not while the window is being made.
        connect(m_Menus.last(), &QMenu::aboutToShow, this, &CMainFrame::setMenuIcons,
                Qt::SingleShotConnection);
        connect(m_Menus.last(), &QMenu::aboutToShow, this, &CMainFrame::updateCommandUI);
    }
    m_pProfileMenu = m_Menus[toviMenuProfile];
    m_pToolsMenu = m_Menus[toviMenuTools];
    for (const toviMenuItemTag& item : toviMainMenuItems())
    {
        QMenu* menu = m_Menus[item.menu];
        if (item.command.isEmpty())
        {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(toviMenuItemText(item, {}));
        const QString id = item.command;
        action->setObjectName(id);
        if (item.key.key() != Qt::Key_unknown)
            action->setShortcut(QKeySequence(item.key));
        connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
        m_Actions.insert(id, action);
    }
    // The keys of commands without a menu item work anywhere in the window.
    // A menu item showing the same key (F1 beside Help Index...) keeps it
    // for its menu alone.
    for (const toviFrameCommandTag& command : PageCommands())
    {
        if (command.key.key() == Qt::Key_unknown)
            continue;
        const QKeySequence key(command.key);
        const QString id = command.command;
        auto* action = new QAction(this);
        action->setObjectName(id);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
        addAction(action);
        m_Actions.insert(id, action);
        for (QAction* item : std::as_const(m_Actions))
            if (item != action && item->shortcut() == key)
                item->setShortcutContext(Qt::WidgetShortcut);
    }
    addToolItems();
    updateMenuVisibility();
}

void CMainFrame::setMenuIcons()
{
    if (m_bMenuIconsSet)
        return;
    m_bMenuIconsSet = true;
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it)
        if (const QIcon icon = menuIcon(it.key()); !icon.isNull())
            it.value()->setIcon(icon);
}

void CMainFrame::addToolItems()
{
    const QList<toviToolTag>& tools = CToviTools::Instance().GetTools();
    if (tools.isEmpty())
        return;
    m_pToolsMenu->addSeparator();
    for (int i = 0; i < tools.size(); ++i)
    {
        // A tool's name is text: "&" would otherwise mark a mnemonic.
        QString text = tools[i].name;
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = m_pToolsMenu->addAction(text);
        const QString id = ToolCommand(i);
        action->setObjectName(id);
        action->setToolTip(tools[i].description);
        connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
        m_Actions.insert(id, action);
    }
}

QString CMainFrame::ToolCommand(int index)
{
    return QStringLiteral("tool::%1").arg(index);
}

int CMainFrame::ToolIndex(const QString& id)
{
    static const QLatin1StringView prefix("tool::");
    if (!id.startsWith(prefix))
        return -1;
    const QStringView digits = QStringView(id).mid(prefix.size());
    // Digits only, no sign, no leading zero: "tool::07" is not tool 7.
    if (digits.isEmpty() || digits.size() > 9 || (digits.size() > 1 && digits.front() == QLatin1Char('0')))
        return -1;
    for (QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    const int index = digits.toInt();
    return index < CToviTools::Instance().GetCount() ? index : -1;
}

void CMainFrame::startTool(int index)
{
    QString why;
    if (!CToviTools::Instance().Start(index, why) && !why.isEmpty())
    {
        toviDebugString("tool %d failed: %s", index, qUtf8Printable(why));
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("The program could not load tool."));
    }
}

void CMainFrame::updateMenuVisibility()
{
    // The Tools menu stays hidden while it is empty.
    for (QMenu* menu : {m_pProfileMenu, m_pToolsMenu})
        menu->menuAction()->setVisible(!menu->isEmpty());
}

toviMenuStateTag CMainFrame::GetMenuState() const
{
    return {isLoggedIn(), m_History.CanGoBack(), m_History.CanGoForward()};
}

void CMainFrame::updateCommandUI()
{
    const toviMenuStateTag state = GetMenuState();
    for (const toviMenuItemTag& item : toviMainMenuItems())
        if (QAction* action = m_Actions.value(item.command))
        {
            action->setEnabled(toviMenuItemEnabled(item, state));
            action->setText(toviMenuItemText(item, state));
        }
}

void CMainFrame::updateNavigation()
{
    m_pMenuView->SetNavButton(m_History.CanGoBack(), CToviNavigationPane::NavBack);
    m_pMenuView->SetNavButton(m_History.CanGoForward(), CToviNavigationPane::NavForward);
    updateCommandUI();
}

void CMainFrame::ActivateFrame()
{
    if (!m_bPlacementRestored)
    {
        m_bPlacementRestored = true;
        restorePlacement();
    }
    show();
    raise();
    activateWindow();
}

bool CMainFrame::SwitchModule(int m, bool addToHistory, bool updateHeader)
{
    if (m < 0 || m >= SlotCount)
        return false;

    if (!isLoggedIn() && m >= SlotHome && m <= SlotReports)
    {
        toviMessageBox(MB_OK | MB_ICONWARNING, tr("You must be logged to access this page."));
        return false;
    }
    if (!canLeaveBuilders())
        return false;

    // Made now, the first time it is shown.
    GetSlotView(m);
    m_History.Visit(m, addToHistory);

    if (m == SlotLogin || m == SlotGuides)
        m_pUIView->ShowPageForCurrentModule();

    if (updateHeader)
    {
        const CToviCalendarView* calendar = m == SlotCalendar ? GetCalendarView() : nullptr;
        m_pTitleBar->SetTitle(calendar ? calendar->GetTitle() : ModuleTitle(m));
        m_pTitleBar->SetSubtitle(ModuleSubtitle(m));
    }

    updateNavigation();
    m_pSplitter->ShowView(m_nViews[m]);
    emit moduleSwitched(m);
    releaseFreedMemory();
    return true;
}

QWidget* CMainFrame::GetSlotView(int slot) const
{
    if (slot < 0 || slot >= SlotCount)
        return nullptr;
    if (m_nViews[slot] < 0)
        // Making the view on first request changes nothing the caller sees
        // of the window but the view being there.
        return const_cast<CMainFrame*>(this)->createSlotView(slot);
    return existingSlotView(slot);
}

int CMainFrame::GetSlotViewNumber(int slot) const
{
    return GetSlotView(slot) ? m_nViews[slot] : -1;
}

void CMainFrame::SendCommand(const QString& id)
{
    if (const toviMenuItemTag* item = toviFindCommand(MenuCommands(), id))
        item->run(*this);
    else if (const toviFrameCommandTag* command = toviFindCommand(PageCommands(), id))
        command->run(*this);
    else if (const int tool = ToolIndex(id); tool >= 0)
        startTool(tool);
}

void CMainFrame::GoToDate(qint64 day)
{
    forwardToSlot(SlotCalendar, QStringLiteral("gotodate::%1").arg(day));
    SwitchModule(SlotCalendar, true, true);
}

CToviBuilderView* CMainFrame::GetBuilderView(int slot) const
{
    return slot == SlotWorkout || slot == SlotDiet ? qobject_cast<CToviBuilderView*>(GetSlotView(slot))
                                                   : nullptr;
}

bool CMainFrame::LoadBuilderItem(int slot, const QString& id)
{
    CToviBuilderView* builder = GetBuilderView(slot);
    if (!builder)
        return false;
    // A calendar entry opens without changing the header band, so the
    // calendar's title stays while the entry is edited.
    if (!SwitchModule(slot, false, !CToviCalendarSnapshots::IsSnapshot(id)))
        return false;
    if (builder->OpenItem(id))
        return true;
    toviMessageBox(MB_OK | MB_ICONWARNING, tr("An error occured while loading the item data."));
    return false;
}

CToviCalendarView* CMainFrame::GetCalendarView() const
{
    return qobject_cast<CToviCalendarView*>(GetSlotView(SlotCalendar));
}

void CMainFrame::loadFromCalendar(toviModuleType type)
{
    if (const CToviCalendarView* calendar = GetCalendarView();
        calendar && !calendar->GetItemToOpen().isEmpty())
        LoadCalendarItem(calendar->GetItemToOpen(), type);
}

bool CMainFrame::LoadCalendarItem(const QString& id, toviModuleType type)
{
    return LoadBuilderItem(type == toviModuleDiet ? SlotDiet : SlotWorkout, id);
}

void CMainFrame::DropFiles(const QStringList& paths)
{
    if (!isLoggedIn())
        return;
    for (const QString& path : paths)
    {
        // The marker says which builder takes the file, whatever its name;
        // anything else dropped along with it is left alone.
        toviModuleType type = toviModuleWorkout;
        if (!CToviTransferFile::ReadType(path, type))
            continue;
        const int slot = type == toviModuleDiet ? SlotDiet : SlotWorkout;
        // The module shown stays: the confirmation names the folder the file
        // went to, where the builder has it selected.
        if (CToviBuilderView* builder = GetBuilderView(slot))
            builder->ImportTransferFile(path, true);
    }
}

void CMainFrame::StartProfileCheck(int delayMs)
{
    m_pStartTimer->start(delayMs);
}

bool CMainFrame::CheckProfiles()
{
    m_pStartTimer->stop();
    m_pSplash->hide();
    const QString path = CToviPathBuilder::GetProfilesFile();
    CToviProfileCollection profiles(path);
    if (profiles.GetCount() > 0)
        return false;
    // A file that is there but cannot be read holds profiles we cannot see:
    // offering to create a first profile would hide that, and saving one
    // would replace the file.
    const toviError error = profiles.GetLastError();
    if (error != toviSuccess && error != toviErrNoProfile && QFileInfo(path).isFile())
    {
        toviShowMessageBox(tr("The profiles file could not be read:\n%1\n\n%2\n\n"
                              "The file has been kept unchanged. To start again, move it aside, "
                              "create your profile anew with the same login name and bring its "
                              "data back with File > Restore Backup.")
                               .arg(QDir::toNativeSeparators(path), profiles.GetErrorString()),
                           QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
        return false;
    }
    if (m_ProfileWizard)
        m_ProfileWizard();
    return true;
}

bool CMainFrame::IsSplashVisible() const
{
    return m_pSplash->isVisible();
}

int CMainFrame::StartModuleFor(bool found, int homepage)
{
    if (!found || homepage <= 0)
        return SlotHome;
    if (homepage <= 3)
        return homepage;
    return SlotReports;
}

QString CMainFrame::ProductTitle()
{
    int major = 0, minor = 0, build = 0, revision = 0;
    CToviVersionInfo::GetVersionNumber(major, minor, build, revision);
    return QStringLiteral("Toviplan %1.%2").arg(major).arg(minor);
}

QString CMainFrame::ModuleTitle(int module)
{
    return module >= 0 && module < SlotCount ? tr(kModuleTexts[module].title) : QString();
}

QString CMainFrame::ModuleSubtitle(int module)
{
    return module >= 0 && module < SlotCount ? tr(kModuleTexts[module].subtitle) : QString();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!canCloseViews())
    {
        event->ignore();
        return;
    }
    CToviLogin* login = toviGetLoginObject();
    if (login->SomeoneLogged())
        login->LogOut();
    savePlacement();
    m_pSplash->hide();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && isLoggedIn())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    DropFiles(paths);
    event->acceptProposedAction();
}

bool CMainFrame::isLoggedIn() const
{
    return toviGetLoginObject()->SomeoneLogged();
}

CToviModuleView* CMainFrame::moduleView(int slot) const
{
    return dynamic_cast<CToviModuleView*>(GetSlotView(slot));
}

CToviModuleView* CMainFrame::existingModuleView(int slot) const
{
    return dynamic_cast<CToviModuleView*>(existingSlotView(slot));
}

// A view not made yet has nothing to keep, to save or to reload: the
// questions below go only to those there are.
bool CMainFrame::canLeaveBuilders() const
{
    for (int slot : {SlotWorkout, SlotDiet})
        if (CToviModuleView* view = existingModuleView(slot); view && !view->CanLeave())
            return false;
    return true;
}

bool CMainFrame::canCloseViews() const
{
    for (int slot : {SlotCalendar, SlotWorkout, SlotDiet, SlotAlbums, SlotReports})
        if (CToviModuleView* view = existingModuleView(slot); view && !view->CanClose())
            return false;
    return true;
}

void CMainFrame::reloadViews()
{
    for (int slot : {SlotWorkout, SlotDiet, SlotCalendar, SlotAlbums, SlotReports})
        if (CToviModuleView* view = existingModuleView(slot))
            view->ReloadForProfile();
}

void CMainFrame::forwardToSlot(int slot, const QString& command)
{
    if (CToviModuleView* view = moduleView(slot))
        view->HandleModuleCommand(command);
}

void CMainFrame::switchThenForward(int m, int slot, const QString& command)
{
    if (SwitchModule(m, true, true))
        forwardToSlot(slot, command);
}

void CMainFrame::step(bool back)
{
    const CToviModuleHistory before = m_History;
    const int target = back ? m_History.TakeBack() : m_History.TakeForward();
    if (target < 0 || SwitchModule(target, false, true))
        return;
    // A builder that may not be left keeps everything as it was.
    m_History = before;
    updateNavigation();
}

void CMainFrame::onHome()
{
    SwitchModule(isLoggedIn() ? SlotHome : SlotLogin, true, true);
}

void CMainFrame::onLogin()
{
    CToviLogin* login = toviGetLoginObject();
    if (login->SomeoneLogged())
        return;
    switch (login->LogIn())
    {
    case toviErrFileOpen:
    case toviErrNoProfile:
        toviMessageBox(MB_OK | MB_ICONSTOP,
                       tr("Critical Error - Profiles file not found, Please create a profile."));
        break;
    case toviErrUnknownProfile:
    case toviErrCorruptFile:
        toviMessageBox(MB_OK | MB_ICONSTOP,
                       tr("Critical Error - Your profile may be corrupted, cannot login."));
        break;
    default:
        break;
    }
}

void CMainFrame::onLogout()
{
    CToviLogin* login = toviGetLoginObject();
    if (login->SomeoneLogged() &&
        toviMessageBox(MB_YESNO | MB_ICONQUESTION, tr("Are you sure you want to logout?")) != IDYES)
        return;
    if (!canCloseViews())
        return;
    login->LogOut();
}

void CMainFrame::onLoginMessage()
{
    CToviLogin* login = toviGetLoginObject();
    const QString name = login->GetLoginName();
    // Another process may have logged out again since; its logout message
    // follows this one.
    if (name.isEmpty())
        return;
    m_History.Clear();
    if (CToviModuleView* home = existingModuleView(SlotHome))
        home->ReloadForProfile();

    int homepage = 0;
    const bool found =
        CToviOptions().GetNumber(QStringLiteral("login"), QStringLiteral("homepage"), homepage);
    SwitchModule(StartModuleFor(found, homepage), false, true);

    m_pMenuView->RebuildModuleMenu(true);
    reloadViews();
    setWindowTitle(name + QStringLiteral(" - ") + ProductTitle());
    updateCommandUI();
    emit loginHandled(true);
}

void CMainFrame::onLogoutMessage()
{
    m_History.Clear();
    // The home page keeps nothing of the profile that left.
    if (CToviModuleView* home = existingModuleView(SlotHome))
        home->ReloadForProfile();
    SwitchModule(SlotLogin, false, true);
    m_pMenuView->RebuildModuleMenu(false);
    reloadViews();
    setWindowTitle(ProductTitle());
    updateCommandUI();
    emit loginHandled(false);
}

CToviHelpWindow* CMainFrame::helpWindow()
{
    if (!m_pHelpWindow)
    {
        m_pHelpWindow = new CToviHelpWindow(toviHelpFolder(), this);
        m_pHelpWindow->SetOpener([this](const QUrl& url) { onOpenAddress(url); });
    }
    return m_pHelpWindow;
}

QString CMainFrame::ModuleHelpPage(int module)
{
    switch (module)
    {
    case SlotHome:
        return QStringLiteral("home.html");
    case SlotCalendar:
        return QStringLiteral("calendar.html");
    case SlotWorkout:
        return QStringLiteral("workout-builder.html");
    case SlotDiet:
        return QStringLiteral("diet-planner.html");
    case SlotAlbums:
        return QStringLiteral("albums.html");
    case SlotReports:
        return QStringLiteral("reports.html");
    default:
        return CToviHelpIndex::kStartPage;
    }
}

void CMainFrame::onContextHelp()
{
    if (!helpWindow()->ShowPage(toviHelpFolder() + QLatin1Char('/') + ModuleHelpPage(CurrentModule())))
        onOpenHelp(toviHelpIndexPath());
}

void CMainFrame::onOpenHelp(const QString& path)
{
    if (!helpWindow()->ShowPage(path))
        // The file's name: the folder is the program's, not one the user chose.
        toviShowMessageBox(tr("The help file \"%1\" could not be found.").arg(QFileInfo(path).fileName()),
                           QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
}

void CMainFrame::onOpenAddress(const QUrl& url)
{
    openAddress(url);
}

bool CMainFrame::openAddress(const QUrl& url)
{
    if (m_UrlOpener && m_UrlOpener(url))
        return true;
    toviShowMessageBox(tr("No program could open \"%1\".").arg(url.toDisplayString()),
                       QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING | MB_PLAINTEXT);
    return false;
}

QUrl CMainFrame::DownloadPage()
{
    return QUrl(QLatin1String(WebSiteAddress) + QStringLiteral("index.php?page=resource"));
}

void CMainFrame::onResourceCenter()
{
    const auto install = [this](toviModuleType type, const QByteArray& xml, QStringList& messages)
    {
        CToviBuilderView* builder = GetBuilderView(type == toviModuleDiet ? SlotDiet : SlotWorkout);
        return builder && builder->InstallTemplate(xml, messages);
    };
    CToviResCenterDlg dialog(
        install, [this](const QUrl& url) { return openAddress(url); }, this);
    if (m_ResCenterHook)
        m_ResCenterHook(dialog);
    else
        dialog.exec();
}

void CMainFrame::onEmailSupport()
{
    QUrl url(QStringLiteral("mailto:") + QLatin1String(SupportAddress));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"),
                       QStringLiteral("SUPPORT: Toviplan %1").arg(CToviVersionInfo::GetVersionNumber()));
    url.setQuery(query);
    onOpenAddress(url);
}

void CMainFrame::onOptions()
{
    if (isLoggedIn() && toviShowOptionsDlg(this) == QDialog::Accepted)
        toviMessageBox(MB_OK | MB_ICONINFORMATION,
                       tr("The options have been successfully saved. Certain changes will take effect only "
                          "after the next login."));
}

void CMainFrame::onAbout()
{
    const QString web = QLatin1String(WebSiteAddress);
    const QString mail = QLatin1String(SupportAddress);
    toviShowMessageBox(tr("<p><b>Toviplan</b><br>Version %1</p>"
                          "<p>Personal fitness management.<br>&copy; Zelmora</p>"
                          "<p><a href=\"%2\">%2</a><br><a href=\"mailto:%3\">%3</a></p>")
                           .arg(CToviVersionInfo::GetVersionNumber(), web, mail),
                       tr("About Toviplan"), MB_OK | MB_ICONINFORMATION);
}

void CMainFrame::restorePlacement()
{
    QSettings settings(kOrganisation, kApplication);
    const QByteArray placement = settings.value(kPlacementKey).toByteArray();
    const bool onScreen = placementOnScreen(placement);
    if (!onScreen || !restoreGeometry(placement))
    {
        // The first start keeps the size the window was made with; a place
        // no screen shows any more gives the first start's size.
        if (!onScreen && !placement.isEmpty())
            resize(780, 600);
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    else if (windowState() & Qt::WindowMinimized)
    {
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }

    settings.beginGroup(kSplittersGroup);
    m_pSplitter->restoreState(settings.value(m_pSplitter->objectName()).toByteArray());
    restoreSplitBars(settings, this);
}

void CMainFrame::savePlacement()
{
    QSettings settings(kOrganisation, kApplication);
    settings.setValue(kPlacementKey, saveGeometry());
    settings.beginGroup(kSplittersGroup);
    settings.setValue(m_pSplitter->objectName(), m_pSplitter->saveState());
    for (const CToviSplitBar* bar : findChildren<CToviSplitBar*>())
    {
        const QString key = splitBarKey(bar);
        if (!key.isEmpty() && bar->GetKeptSize() >= 0)
            settings.setValue(key, bar->GetKeptSize());
    }
}
