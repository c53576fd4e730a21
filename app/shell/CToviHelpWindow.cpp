/*
 * Shows the help pages that ship beside the program in a web view, beside a contents tree and a
 * search list, both built once from the index of the help folder. The constructor picks the
 * language folder and loads the index with that folder listed first, then builds the tree, whose
 * top-level item i stands for page i of the index. Clicks in the contents or the results go
 * through ShowPage to the view; the view's urlChanged selects the matching tree item again, and
 * loadFinished applies the search highlight and emits pageLoaded. CToviHelpPage checks every
 * navigation against IsHelpAddress and PageAddress and hands web and mail addresses to onExternal,
 * which passes them to the opener given by SetOpener.
 */
#include "CToviHelpWindow.h"

#include "toviHtmlSetup.h"
#include "toviThemeIcon.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace
{
// kPageRole holds a page's index into m_Index.GetPages() in both the tree and the result list;
// kAnchorRole holds a section's anchor and is set only on tree children.
constexpr int kPageRole = Qt::UserRole;
constexpr int kAnchorRole = Qt::UserRole + 1;
// Starting width in pixels of the tab pane in the splitter; the view gets the rest.
constexpr int kSidePaneWidth = 270;

// Only these three schemes are handed out; file: and any other scheme is dropped by refuseUrl. The
// scheme is lowered first, so "HTTPS" counts too.
bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto");
}
} // namespace

// Lets only the help pages load; web and mail addresses, also those of links
// that ask for a new window, go to the window's opener.
class CToviHelpPage : public QWebEnginePage
{
public:
    // The page is created with the view as its parent, and the window deletes the view in its
    // destructor, so m_pWindow stays valid for as long as the page lives.
    CToviHelpPage(CToviHelpWindow* window, std::function<void(const QUrl&)> external, QObject* parent)
        : QWebEnginePage(parent), m_pWindow(window), m_External(std::move(external))
    {
        // The help pages are shown in the program's colour scheme.
        toviFollowColorScheme(this);
        // The request is never opened in a new view, so nothing appears besides this window or the
        // desktop's handler.
        connect(this, &QWebEnginePage::newWindowRequested, this,
                [this](QWebEngineNewWindowRequest& request)
                {
                    // Never a second window: a help page opens here, the rest outside.
                    const QUrl url = request.requestedUrl();
                    if (m_pWindow->IsHelpAddress(url))
                        setUrl(url);
                    else
                        refuseUrl(url);
                });
    }

protected:
    // Only addresses under the help folder load; the others are refused here.
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        Q_UNUSED(type);
        if (m_pWindow->IsHelpAddress(url))
        {
            // A link to a page names it in the folder of the page it is on:
            // the page is shown in the user's language when there is one.
            const QUrl page = isMainFrame ? m_pWindow->PageAddress(url) : QUrl();
            // Accepted as is when no page applies (a subframe, or a picture that PageAddress maps
            // to nothing) or when the address already is the page's, fragments ignored. Example: a
            // link in "de/a.html" to "../b.html" asks for "<folder>/b.html"; if "de/b.html"
            // exists, PageAddress returns it, the two differ, and the load is redirected.
            if (page.isEmpty() || page.adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment))
                return true;
            // The new load is posted to the event loop, so it starts only after this navigation
            // has been refused.
            QMetaObject::invokeMethod(
                this, [this, page] { setUrl(page); }, Qt::QueuedConnection);
            return false;
        }
        // A refused subframe or resource is blocked silently; only a main-frame address goes
        // outside.
        if (isMainFrame)
            refuseUrl(url);
        return false;
    }

private:
    void refuseUrl(const QUrl& url)
    {
        if (isWebAddress(url))
            m_External(url);
    }

    CToviHelpWindow* m_pWindow;
    std::function<void(const QUrl&)> m_External;
};

// m_csFolder is stored cleaned and absolute, so the prefix test in IsHelpAddress and the folder
// comparison in pageOfPath match the paths built from page addresses.
CToviHelpWindow::CToviHelpWindow(const QString& folder, QWidget* parent, const QString& language)
    : QMainWindow(parent, Qt::Window), m_csFolder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
{
    // "de_AT" reads "de_AT/", else "de/"; English is the folder itself.
    const QStringList languages{language, language.section(QLatin1Char('_'), 0, 0)};
    // An empty language skips both tries; for "de" the base name is "de" again and is simply tried
    // twice.
    for (const QString& name : languages)
        if (!name.isEmpty() && QFileInfo(m_csFolder + QLatin1Char('/') + name).isDir())
        {
            m_csLanguageFolder = m_csFolder + QLatin1Char('/') + name;
            break;
        }
    m_Index.Load(m_csLanguageFolder.isEmpty() ? QStringList{m_csFolder}
                                              : QStringList{m_csLanguageFolder, m_csFolder});

    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Toviplan Help"));
    setWindowIcon(QIcon(QStringLiteral(":/frame/toviplan.svg")));
    resize(960, 680);

    m_pView = new QWebEngineView(this);
    m_pView->setObjectName(QStringLiteral("helpView"));
    // The page gets the view as its parent, so deleting the view in the destructor also deletes
    // the page.
    m_pPage = new CToviHelpPage(
        this, [this](const QUrl& url) { onExternal(url); }, m_pView);
    m_pView->setPage(m_pPage);
    connect(m_pView, &QWebEngineView::urlChanged, this, &CToviHelpWindow::onUrlChanged);
    connect(m_pView, &QWebEngineView::titleChanged, this, &CToviHelpWindow::onTitleChanged);
    // Addresses of schemes the engine does not know (mailto:) reach the
    // page's navigation check, which sends them on, even when a script
    // rather than a click follows the link.
    m_pView->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    connect(m_pView, &QWebEngineView::loadFinished, this,
            [this](bool ok)
            {
                // A refused navigation ends as a failed load: no page came.
                if (!ok)
                    return;
                // Choosing a search result shows where its words stand.
                if (!m_csHighlight.isEmpty())
                    m_pPage->findText(m_csHighlight);
                emit pageLoaded();
            });

    QToolBar* tools = addToolBar(tr("Navigation"));
    tools->setObjectName(QStringLiteral("helpTools"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // These are the engine's own history actions, so they enable and disable themselves as the
    // history changes.
    QAction* back = m_pView->pageAction(QWebEnginePage::Back);
    QAction* forward = m_pView->pageAction(QWebEnginePage::Forward);
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    forward->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    // Without an icon theme (no desktop) the engine's actions have none.
    if (back->icon().isNull())
        back->setIcon(toviThemeIcon(QStringLiteral("go-previous")));
    if (forward->icon().isNull())
        forward->setIcon(toviThemeIcon(QStringLiteral("go-next")));
    tools->addAction(back);
    tools->addAction(forward);
    // The action belongs to the window rather than the toolbar, so Ctrl+F works from anywhere in
    // the window.
    auto* find = new QAction(tr("Search"), this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this,
            [this]
            {
                // Index 1 is the Search tab added further down.
                m_pTabs->setCurrentIndex(1);
                m_pSearchField->setFocus();
                m_pSearchField->selectAll();
            });
    addAction(find);

    m_pContents = new QTreeWidget(this);
    m_pContents->setObjectName(QStringLiteral("helpContents"));
    m_pContents->setHeaderHidden(true);
    m_pContents->setRootIsDecorated(true);
    connect(m_pContents, &QTreeWidget::itemClicked, this, &CToviHelpWindow::onContentsActivated);
    connect(m_pContents, &QTreeWidget::itemActivated, this, &CToviHelpWindow::onContentsActivated);
    buildContents();

    auto* searchTab = new QWidget(this);
    auto* searchLayout = new QVBoxLayout(searchTab);
    m_pSearchField = new QLineEdit(searchTab);
    m_pSearchField->setObjectName(QStringLiteral("helpSearch"));
    m_pSearchField->setPlaceholderText(tr("Words to find"));
    m_pSearchField->setClearButtonEnabled(true);
    m_pResultCount = new QLabel(searchTab);
    m_pResultCount->setObjectName(QStringLiteral("helpResultCount"));
    m_pResultCount->setWordWrap(true);
    m_pResults = new QListWidget(searchTab);
    m_pResults->setObjectName(QStringLiteral("helpResults"));
    m_pResults->setIconSize(QSize(16, 16));
    m_pResults->setSpacing(2);
    searchLayout->addWidget(m_pSearchField);
    searchLayout->addWidget(m_pResultCount);
    searchLayout->addWidget(m_pResults, 1);
    // Each keystroke runs a new search.
    connect(m_pSearchField, &QLineEdit::textChanged, this, &CToviHelpWindow::Search);
    connect(m_pSearchField, &QLineEdit::returnPressed, this,
            [this]
            {
                // Return opens the first result, if there is any.
                if (m_pResults->count() > 0)
                    onResultActivated(0);
            });
    connect(m_pResults, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { onResultActivated(m_pResults->row(item)); });
    connect(m_pResults, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { onResultActivated(m_pResults->row(item)); });

    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QStringLiteral("helpTabs"));
    m_pTabs->addTab(m_pContents, tr("Contents"));
    m_pTabs->addTab(searchTab, tr("Search"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_pTabs);
    splitter->addWidget(m_pView);
    splitter->setStretchFactor(1, 1);
    // The window was resized to 960 pixels just above, so the view starts 690 pixels wide.
    splitter->setSizes({kSidePaneWidth, width() - kSidePaneWidth});
    splitter->setChildrenCollapsible(false);

    // A window beside the program: it closes by its button or Escape, also
    // while the page has the keyboard.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("closeButtons"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("closeButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // A window-wide shortcut fires even while the web view has the focus.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    // Margins only on the right and at the bottom, keeping the splitter flush with the toolbar and
    // the left edge.
    layout->setContentsMargins(0, 0, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(splitter, 1);
    layout->addWidget(buttons);
    setCentralWidget(client);
}

CToviHelpWindow::~CToviHelpWindow()
{
    // The page still reports its last changes while it goes; they must not
    // reach this window, whose members are gone before its child widgets.
    disconnect(m_pView, nullptr, this, nullptr);
    // Deleting the view here, while the members still exist, also deletes the page and its
    // callbacks into this window.
    delete m_pView;
}

void CToviHelpWindow::buildContents()
{
    const QList<toviHelpPageTag>& pages = m_Index.GetPages();
    const QIcon pageIcon = toviThemeIcon(QStringLiteral("help-contents"));
    // Items are made in index order, so top-level item i is page i; onUrlChanged relies on this.
    for (int i = 0; i < pages.size(); ++i)
    {
        auto* page = new QTreeWidgetItem(m_pContents, {pages[i].title});
        page->setIcon(0, pageIcon);
        page->setData(0, kPageRole, i);
        page->setToolTip(0, pages[i].title);
        for (const toviHelpSectionTag& section : pages[i].sections)
        {
            auto* item = new QTreeWidgetItem(page, {section.title});
            item->setData(0, kPageRole, i);
            item->setData(0, kAnchorRole, section.anchor);
            item->setToolTip(0, section.title);
        }
    }
    m_pContents->expandAll();
}

bool CToviHelpWindow::IsHelpAddress(const QUrl& url) const
{
    if (!url.isLocalFile())
        return false;
    const QString path = QDir::cleanPath(QFileInfo(url.toLocalFile()).absoluteFilePath());
    // The trailing slash keeps the folder itself and sibling folders out: with folder "/h",
    // "/h2/a.html" fails. Pictures under the folder pass.
    return path.startsWith(m_csFolder + QLatin1Char('/'));
}

int CToviHelpWindow::pageOfPath(const QString& path) const
{
    const QFileInfo file(path);
    const QString folder = QDir::cleanPath(file.absolutePath());
    // Only files lying directly in the English folder or the language folder count; "images/x.png"
    // has another folder and gives -1.
    if (folder != m_csFolder && (m_csLanguageFolder.isEmpty() || folder != m_csLanguageFolder))
        return -1;
    return m_Index.FindName(file.fileName());
}

QUrl CToviHelpWindow::PageAddress(const QUrl& url) const
{
    if (!IsHelpAddress(url))
        return QUrl();
    const int index = pageOfPath(url.toLocalFile());
    if (index < 0)
        return QUrl();
    // The index's path, which may lie in either folder, replaces the asked-for one; the fragment
    // is kept.
    QUrl page = QUrl::fromLocalFile(m_Index.GetPages()[index].path);
    page.setFragment(url.fragment());
    return page;
}

bool CToviHelpWindow::ShowPage(const QString& path, const QString& anchor)
{
    const int index = pageOfPath(path);
    if (index < 0)
        return false;
    QUrl url = QUrl::fromLocalFile(m_Index.GetPages()[index].path);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    // A page opened from the contents or a link gets no highlight; onResultActivated sets one
    // again after this call.
    m_csHighlight.clear();
    loadUrl(url);
    show();
    raise();
    activateWindow();
    return true;
}

void CToviHelpWindow::Search(const QString& query)
{
    // Called from outside with new text, it only sets the field; textChanged then calls back with
    // equal text and the list is built once.
    if (m_pSearchField->text() != query)
    {
        // Shows the query; the field's change comes back here.
        m_pSearchField->setText(query);
        return;
    }
    m_pResults->clear();
    const QList<toviHelpHitTag> hits = m_Index.Search(query);
    const QIcon pageIcon = toviThemeIcon(QStringLiteral("help-contents"));
    for (const toviHelpHitTag& hit : hits)
    {
        auto* item = new QListWidgetItem(pageIcon, m_Index.GetPages()[hit.page].title, m_pResults);
        item->setData(kPageRole, hit.page);
        item->setToolTip(hit.excerpt);
    }
    // A query that gives no words clears the count instead of reporting no pages.
    if (CToviHelpIndex::Words(query).isEmpty())
        m_pResultCount->clear();
    else if (hits.isEmpty())
        m_pResultCount->setText(tr("No help page holds these words."));
    else
        m_pResultCount->setText(tr("%n pages found:", nullptr, int(hits.size())));
}

void CToviHelpWindow::onContentsActivated(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int page = item->data(0, kPageRole).toInt();
    // The index comes from the item's data, so it is checked before indexing the page list.
    if (page < 0 || page >= m_Index.GetPages().size())
        return;
    ShowPage(m_Index.GetPages()[page].path, item->data(0, kAnchorRole).toString());
}

void CToviHelpWindow::onResultActivated(int row)
{
    const QListWidgetItem* item = m_pResults->item(row);
    if (!item)
        return;
    m_pResults->setCurrentRow(row);
    const int page = item->data(kPageRole).toInt();
    ShowPage(m_Index.GetPages()[page].path);
    // Highlights the first word of the query once the page is there.
    m_csHighlight = CToviHelpIndex::Words(m_pSearchField->text()).value(0);
}

void CToviHelpWindow::onUrlChanged(const QUrl& url)
{
    // The contents follow the page shown, also after Back, Forward and links.
    const int page = m_Index.Find(url.toLocalFile());
    QTreeWidgetItem* current = nullptr;
    if (page >= 0 && page < m_pContents->topLevelItemCount())
    {
        current = m_pContents->topLevelItem(page);
        for (int i = 0; i < current->childCount(); ++i)
            if (!url.fragment().isEmpty() &&
                current->child(i)->data(0, kAnchorRole).toString() == url.fragment())
            {
                current = current->child(i);
                break;
            }
    }
    m_pContents->setCurrentItem(current);
}

void CToviHelpWindow::onTitleChanged(const QString& title)
{
    // An empty title or one equal to the address leaves the plain window title.
    setWindowTitle(title.isEmpty() || title == m_pView->url().toString()
                       ? tr("Toviplan Help")
                       : title + QStringLiteral(" - ") + tr("Toviplan Help"));
}

void CToviHelpWindow::onExternal(const QUrl& url)
{
    // Without an opener, outside addresses are dropped.
    if (m_Opener)
        m_Opener(url);
}

void CToviHelpWindow::loadUrl(const QUrl& url)
{
    m_pView->setUrl(url);
}
