// The page host on real pages: when content may be set, how it reaches the
// page, app: navigations, and the host flags (context menu, drops, scroll
// bars, script errors).

#include "CToviHtmlCtrl.h"
#include "CToviHtmlPage.h"
#include "CToviHtmlView.h"
#include "toviUrlCatcher.h"
#include "toviWebTestUtils.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{
// One loaded host shared by the cases that only read or fill its page.
class HtmlHost : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The view is created once for every HtmlHost case, sized 400 by 300 and shown, so that
        // the right click at (60, 120) in NoContextMenu lands inside it; cases that switch a flag
        // on it set that flag back before they end, as later cases see the same view.
        s_pView = new CToviHtmlView;
        s_pView->resize(400, 300);
        s_pView->show();
        // MENU.HTM is the page whose title "Navigation" and element module_date the shared cases
        // read and write.
        ASSERT_TRUE(toviLoadAndWait(s_pView, QStringLiteral("MENU.HTM")));
    }
    static void TearDownTestSuite()
    {
        // The pointer is reset after the delete, so nothing holds a freed view between suites.
        delete s_pView;
        s_pView = nullptr;
    }

    // Shared by every HtmlHost case; defined just below, and set only by the suite's setup.
    static CToviHtmlView* s_pView;
};
CToviHtmlView* HtmlHost::s_pView = nullptr;

// SetElementHtml and RunScript return false, and change nothing, until documentComplete has come,
// even after LoadPage has accepted the page; the empty module_date and the title "Navigation" show
// that neither the early content nor the early script reached the page.
TEST(HtmlHostReady, ContentSetBeforeThePageCompletedIsDropped)
{
    CToviHtmlView view;
    EXPECT_FALSE(view.IsPageReady());
    EXPECT_FALSE(view.SetElementHtml(QStringLiteral("module_date"), QStringLiteral("too early")));
    EXPECT_FALSE(view.RunScript(QStringLiteral("document.title = 'too early'")));

    // The spy is made before LoadPage, so a completion that comes quickly is not missed.
    QSignalSpy complete(&view, &CToviHtmlView::documentComplete);
    ASSERT_TRUE(view.LoadPage(QStringLiteral("MENU.HTM")));
    EXPECT_FALSE(view.SetElementHtml(QStringLiteral("module_date"), QStringLiteral("still too early")));
    // The long wait leaves room for the web engine's first start.
    ASSERT_TRUE(complete.wait(20000));

    EXPECT_TRUE(view.IsPageReady());
    EXPECT_EQ(toviEvalString(&view, QStringLiteral("document.getElementById('module_date').innerHTML")),
              QString());
    EXPECT_EQ(toviEvalString(&view, QStringLiteral("document.title")), QStringLiteral("Navigation"));
}

// A view that loads when shown: while hidden it keeps the last page asked
// for and loads nothing; shown, it loads that page once; visible, it loads
// at once.
TEST(HtmlHostReady, LoadWhenShownWaitsForTheView)
{
    // The window owns the layout and the view, so the view goes with it at the end of the test.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* view = new CToviHtmlView;
    layout->addWidget(view);
    view->SetLoadWhenShown(true);
    QSignalSpy complete(view, &CToviHtmlView::documentComplete);

    // While hidden, each accepted page replaces the pending one: INDEX.HTM, then MENU.HTM; the
    // unknown page returns false and leaves MENU.HTM pending.
    EXPECT_TRUE(view->LoadPage(QStringLiteral("INDEX.HTM")));
    EXPECT_TRUE(view->LoadPage(QStringLiteral("MENU.HTM")));
    EXPECT_FALSE(view->LoadPage(QStringLiteral("NOSUCHPAGE.HTM")));
    EXPECT_EQ(view->GetPendingPage(), QStringLiteral("MENU.HTM"));
    // Half a second with no completion and an empty url show that nothing loaded while hidden.
    EXPECT_FALSE(complete.wait(500));
    EXPECT_TRUE(view->url().isEmpty());

    window.show();
    ASSERT_TRUE(complete.wait(20000));
    EXPECT_EQ(view->url().fileName(), QStringLiteral("MENU.HTM"));
    EXPECT_TRUE(view->GetPendingPage().isEmpty());
    // A further 300 ms with no completion shows that the pending page loaded only once.
    EXPECT_FALSE(complete.wait(300)); // once

    // Once the view is visible, LoadPage loads at once and keeps nothing pending.
    ASSERT_TRUE(view->LoadPage(QStringLiteral("INDEX.HTM")));
    EXPECT_TRUE(view->GetPendingPage().isEmpty());
    ASSERT_TRUE(complete.wait(20000));
    EXPECT_EQ(view->url().fileName(), QStringLiteral("INDEX.HTM"));

    // Hidden again, whether itself or its window.
    for (QWidget* hidden : {static_cast<QWidget*>(view), &window})
    {
        // Hiding either the view or its window makes the view not visible; in both passes
        // GUIDE.HTM stays pending and the url stays INDEX.HTM until show.
        hidden->hide();
        complete.clear();
        ASSERT_TRUE(view->LoadPage(QStringLiteral("GUIDE.HTM")));
        EXPECT_FALSE(complete.wait(300));
        EXPECT_EQ(view->url().fileName(), QStringLiteral("INDEX.HTM"));
        hidden->show();
        ASSERT_TRUE(complete.wait(20000));
        EXPECT_EQ(view->url().fileName(), QStringLiteral("GUIDE.HTM"));
        // Going back to INDEX.HTM lets the next pass compare against the same url as the first.
        ASSERT_TRUE(view->LoadPage(QStringLiteral("INDEX.HTM")));
        ASSERT_TRUE(complete.wait(20000));
    }
}

// IsPageReady, once true, stays true while LoadPage starts another page and after it arrives; the
// test waits on the url, not on documentComplete.
TEST(HtmlHostReady, StaysReadyWhileTheNextPageLoads)
{
    CToviHtmlView view;
    ASSERT_TRUE(toviLoadAndWait(&view, QStringLiteral("MENU.HTM")));
    ASSERT_TRUE(view.LoadPage(QStringLiteral("INDEX.HTM")));
    EXPECT_TRUE(view.IsPageReady());
    EXPECT_TRUE(toviWaitFor([&] { return view.url().fileName() == QLatin1String("INDEX.HTM"); }, 20000));
    EXPECT_TRUE(view.IsPageReady());
}

TEST_F(HtmlHost, UnknownPagesAreNotLoaded)
{
    // An unknown name and an empty name are both refused, and the url is the one from before.
    const QUrl before = s_pView->url();
    EXPECT_FALSE(s_pView->LoadPage(QStringLiteral("NOSUCHPAGE.HTM")));
    EXPECT_FALSE(s_pView->LoadPage(QString()));
    EXPECT_EQ(s_pView->url(), before);
}

// Ids and content travel as string literals: quotes, backslashes, line
// separators and markup that closes a script arrive as they were, and script
// put in as HTML never runs.
TEST_F(HtmlHost, ElementHtmlArrivesUnchanged)
{
    // The expected text differs from the input in two places: the bare & is serialised back as
    // &amp;, and the stray </script> end tag, which closes no element, is dropped by the HTML
    // parser. Script elements put in through innerHTML do not run, so window.injected stays
    // undefined.
    const QString tricky = QStringLiteral("He said \"hi\" & it's <b>bold</b> \\ back\\slash\nline") +
                           QChar(0x2028) +
                           QStringLiteral("sep </script><script>window.injected=1</script> \u00e9\u4e2d");
    const QString expected = QStringLiteral("He said \"hi\" &amp; it's <b>bold</b> \\ back\\slash\nline") +
                             QChar(0x2028) +
                             QStringLiteral("sep <script>window.injected=1</script> \u00e9\u4e2d");
    ASSERT_TRUE(s_pView->SetElementHtml(QStringLiteral("module_date"), tricky));
    EXPECT_EQ(toviEvalString(s_pView, QStringLiteral("document.getElementById('module_date').innerHTML")),
              expected);
    EXPECT_EQ(toviEvalJson(s_pView, QStringLiteral("window.injected === undefined")), QStringLiteral("true"));

    // An id that is not on the page, or one made to break out of its quotes,
    // changes nothing and raises nothing.
    EXPECT_TRUE(s_pView->SetElementHtml(QStringLiteral("no_such_id"), QStringLiteral("x")));
    // This id is made to close its quotes; the call still returns true, yet window.injected stays
    // undefined, so the id reached the page as a plain string.
    EXPECT_TRUE(s_pView->SetElementHtml(QStringLiteral("');window.injected=2;('"), QStringLiteral("x")));
    EXPECT_EQ(toviEvalJson(s_pView, QStringLiteral("window.injected === undefined")), QStringLiteral("true"));
}

// Profile pictures and album photos are files of the user's: a page shows
// them by their file: address. Pages and their parts come from ours only.
TEST_F(HtmlHost, PicturesOfLocalFilesShow)
{
    // The name holds an ampersand, quotes and spaces. The path becomes a fully encoded file URL
    // and is then HTML-escaped for the src attribute.
    const QString path =
        QString::fromLocal8Bit(qgetenv("TOVI_TEST_TMP")) + QStringLiteral("/picture & 'one'.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(path, "PNG"));
    ASSERT_TRUE(s_pView->SetElementHtml(
        QStringLiteral("module_date"),
        QStringLiteral("<img id='local' src=\"%1\"><img id='missing' src='NOSUCHPICTURE.JPG'>"
                       "<img id='elsewhere' src='tovi://other/btn1.jpg'>")
            .arg(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toHtmlEscaped())));
    // For each image, the script gives naturalWidth once it has finished, or -1 while it is still
    // loading. The expected [40,0,0] means the 40-pixel picture showed, while the unknown picture
    // and the other scheme's picture finished empty; the wait polls until all three have settled.
    const QString sizes =
        QStringLiteral("['local', 'missing', 'elsewhere'].map(function (id) {"
                       " var i = document.getElementById(id); return i.complete ? i.naturalWidth : -1; })");
    EXPECT_TRUE(toviWaitFor([&] { return toviEvalJson(s_pView, sizes) == QLatin1String("[40,0,0]"); }, 5000))
        << toviEvalJson(s_pView, sizes).toStdString();
}

TEST_F(HtmlHost, ScriptsRunInThePage)
{
    ASSERT_TRUE(s_pView->RunScript(QStringLiteral("document.body.setAttribute('data-ran', 'yes')")));
    EXPECT_EQ(toviEvalString(s_pView, QStringLiteral("document.body.getAttribute('data-ran')")),
              QStringLiteral("yes"));
}

// Every spelling of the scheme is a command; the navigation is cancelled, so
// the page stays and no page load is reported.
TEST_F(HtmlHost, AppNavigationsBecomeCommandsAndGoNowhere)
{
    // The scheme is matched without regard to case; the command keeps its own case ("menu_Home"),
    // and everything after "app:", colons and braces included, comes through unchanged. A clicked
    // link acts as setting the location does.
    struct Case
    {
        const char* script;
        const char* command;
    } cases[] = {
        {"window.location = 'app:menu_home'", "menu_home"},
        {"window.location = 'APP:menu_home'", "menu_home"},
        {"window.location = 'App:menu_Home'", "menu_Home"},
        {"window.location = 'app:gotodate::1144000000'", "gotodate::1144000000"},
        {"window.location = 'app:item::{0A1B-22}:1144000000'", "item::{0A1B-22}:1144000000"},
        {"document.querySelector(\"a[href='app:menu_getstarted']\").click()", "menu_getstarted"},
    };
    const QUrl page = s_pView->url();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        // Fresh spies for each case keep the counts to that case only.
        QSignalSpy commands(s_pView, &CToviHtmlView::appCommand);
        QSignalSpy completes(s_pView, &CToviHtmlView::documentComplete);
        ASSERT_TRUE(s_pView->RunScript(QString::fromUtf8(c.script)));
        ASSERT_TRUE(commands.wait(10000));
        ASSERT_EQ(commands.count(), 1);
        EXPECT_EQ(commands.at(0).at(0).toString(), QString::fromUtf8(c.command));
        // The short wait gives any page load time to be reported before completes is checked for
        // zero.
        QTest::qWait(50);
        EXPECT_EQ(completes.count(), 0);
        EXPECT_EQ(s_pView->url(), page);
        EXPECT_TRUE(s_pView->IsPageReady());
        EXPECT_EQ(toviEvalString(s_pView, QStringLiteral("document.title")), QStringLiteral("Navigation"));
    }
}

// Links that open a new window go to the desktop's browser, never into the
// pane; app: links with a new-window target are still commands.
TEST_F(HtmlHost, NewWindowLinksOpenOutside)
{
    // The catcher is made the https handler, so QDesktopServices::openUrl calls its Open slot
    // instead of starting a browser.
    CToviUrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    const QUrl page = s_pView->url();
    ASSERT_TRUE(s_pView->RunScript(QStringLiteral(
        "var a = document.createElement('a'); a.href = 'https://www.zelmora.example/x'; a.target = '_blank';"
        "document.body.appendChild(a); a.click();")));
    EXPECT_TRUE(toviWaitFor([&] { return !catcher.m_Urls.isEmpty(); }, 10000));
    // The handler is removed before the asserts below, so a failing assert cannot leave it in
    // place for later tests.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.m_Urls.size(), 1);
    EXPECT_EQ(catcher.m_Urls.at(0), QUrl(QStringLiteral("https://www.zelmora.example/x")));
    EXPECT_EQ(s_pView->url(), page);

    QSignalSpy commands(s_pView, &CToviHtmlView::appCommand);
    // window.open with an app: address and a _blank target still yields only the command.
    ASSERT_TRUE(s_pView->RunScript(QStringLiteral("window.open('app:menu_help', '_blank')")));
    ASSERT_TRUE(commands.wait(10000));
    EXPECT_EQ(commands.at(0).at(0).toString(), QStringLiteral("menu_help"));
}

// Script errors are silent unless the host is told otherwise.
QStringList g_Messages;
// A plain function cannot carry state, so the messages go into the global list. Only messages of
// the "js" category are kept; any other Qt logging is ignored.
void CollectMessages(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    if (context.category && QByteArray(context.category) == "js")
        g_Messages.append(text);
}

TEST_F(HtmlHost, ScriptErrorsAreSilent)
{
    for (bool silent : {true, false})
    {
        SCOPED_TRACE(silent ? "silent" : "not silent");
        g_Messages.clear();
        s_pView->SetSilent(silent);
        // The handler is in place only around the script and is restored before the check, whether
        // or not a message came.
        const QtMessageHandler previous = qInstallMessageHandler(CollectMessages);
        // The error is thrown later, from a timer, so RunScript itself succeeds and the error
        // shows up only as an uncaught page error.
        ASSERT_TRUE(s_pView->RunScript(QStringLiteral("setTimeout(function () { noSuchFunction(); }, 0)")));
        // When silent, half a second with no message is enough; otherwise up to ten seconds are
        // allowed for the message to come.
        const bool reported = toviWaitFor([] { return !g_Messages.isEmpty(); }, silent ? 500 : 10000);
        qInstallMessageHandler(previous);
        EXPECT_EQ(reported, !silent) << g_Messages.join(QLatin1Char('\n')).toStdString();
    }
    s_pView->SetSilent(true);
}

TEST_F(HtmlHost, NoContextMenu)
{
    // The flag is on from the start. Each pass right-clicks the view and looks for a popup.
    EXPECT_TRUE(s_pView->GetHostFlags() & CToviHtmlView::HostNoHelpMenu);
    for (bool suppressed : {true, false})
    {
        SCOPED_TRACE(suppressed ? "flag on" : "flag off");
        s_pView->SetHostFlag(CToviHtmlView::HostNoHelpMenu, suppressed);
        // The focus proxy is the surface that takes the view's mouse input, so the click is sent
        // there and not to the view.
        QWidget* surface = s_pView->focusProxy();
        ASSERT_NE(surface, nullptr);
        QTest::mouseClick(surface, Qt::RightButton, Qt::NoModifier, QPoint(60, 120));
        const bool shown = toviWaitFor([] { return QApplication::activePopupWidget() != nullptr; },
                                       suppressed ? 700 : 10000);
        EXPECT_EQ(shown, !suppressed);
        // Closing any popup leaves none for the next pass or for later cases.
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    s_pView->SetHostFlag(CToviHtmlView::HostNoHelpMenu, true);
}

// A window behind the page that takes dropped files, as the main window does.
class DropCatcher : public QWidget
{
public:
    // The window accepts drops, so each drag enter that reaches it is counted.
    DropCatcher() { setAcceptDrops(true); }
    int m_nEnters = 0;

protected:
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        ++m_nEnters;
        e->acceptProposedAction();
    }
};

TEST(HtmlHostDrop, DroppedFilesReachTheWindowBehind)
{
    // A new window in each pass starts the count at zero. When the view is not a drop target, the
    // drag enter passes on to the window (1); when it is, the view keeps it (0).
    for (bool target : {false, true})
    {
        SCOPED_TRACE(target ? "drop target" : "not a drop target");
        DropCatcher window;
        auto* layout = new QVBoxLayout(&window);
        auto* view = new CToviHtmlView;
        layout->addWidget(view);
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(toviLoadAndWait(view, QStringLiteral("INDEX.HTM")));
        view->SetRegisterAsDropTarget(target);

        QWidget* surface = view->focusProxy();
        ASSERT_NE(surface, nullptr);
        QMimeData data;
        // The file need not exist; only its URL is offered in the drag.
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/workout.tvp"))});
        // The event goes straight to the surface; no real drag is started.
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &enter);
        EXPECT_EQ(window.m_nEnters, target ? 0 : 1);
    }
}

// Scroll bars: none on a page longer and wider than the view while the flag
// is on; switching the flag reloads the page with real scroll bars.
TEST(HtmlHostScroll, NoScrollBars)
{
    CToviHtmlView view;
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(toviLoadAndWait(&view, QStringLiteral("INDEX.HTM")));
    // The script makes the body 3000 by 3000 pixels and returns the width and the height taken by
    // scroll bars, as the inner size minus the client size; [0,0] means no bars.
    const QString bars =
        QStringLiteral("(document.body.style.height = '3000px', document.body.style.width = '3000px',"
                       " [window.innerWidth - document.documentElement.clientWidth,"
                       "  window.innerHeight - document.documentElement.clientHeight])");
    EXPECT_EQ(toviEvalJson(&view, bars), QStringLiteral("[0,0]"));

    // An element that overflows keeps its own scroll bar and scrolls.
    EXPECT_EQ(
        toviEvalJson(&view, QStringLiteral("(function () { var d = document.createElement('div');"
                                           " d.style.cssText = 'height: 80px; overflow-y: auto';"
                                           " d.innerHTML = '<div style=\\'height: 400px\\'></div>';"
                                           " document.body.prepend(d); d.scrollTop = 100;"
                                           " return [d.offsetWidth - d.clientWidth > 0, d.scrollTop]; })()")),
        QStringLiteral("[true,100]"));

    // The spy comes before the flag is switched, because switching reloads the page. The bars
    // script sets the body size again on the new page before it measures.
    QSignalSpy complete(&view, &CToviHtmlView::documentComplete);
    view.SetHostFlag(CToviHtmlView::HostNoScroll, false);
    ASSERT_TRUE(complete.wait(20000));
    const QJsonArray shown = QJsonDocument::fromJson(toviEvalJson(&view, bars).toUtf8()).array();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_GT(shown.at(0).toInt(), 0);
    EXPECT_GT(shown.at(1).toInt(), 0);
}

// Missing name: false, and the control stays without a parent. Found: the placeholder is deleted
// and the control takes the dialog as parent, with the placeholder's name and its place in dialog
// coordinates, frame (10,10) plus placeholder (20,30) giving (30,40), size 300 by 200.
TEST(HtmlCtrl, TakesThePlaceOfItsPlaceholder)
{
    QWidget dialog;
    dialog.resize(500, 400);
    auto* frame = new QWidget(&dialog);
    frame->setGeometry(10, 10, 480, 380);
    auto* loose = new QLabel(frame);
    loose->setObjectName(QStringLiteral("IDC_HTML"));
    loose->setGeometry(20, 30, 300, 200);

    CToviHtmlCtrl ctrl;
    EXPECT_FALSE(ctrl.CreateFromPlaceholder(QStringLiteral("IDC_MISSING"), &dialog));
    EXPECT_EQ(ctrl.parentWidget(), nullptr);

    QPointer<QLabel> placeholder(loose);
    ASSERT_TRUE(ctrl.CreateFromPlaceholder(QStringLiteral("IDC_HTML"), &dialog));
    EXPECT_TRUE(placeholder.isNull());
    EXPECT_EQ(ctrl.parentWidget(), &dialog);
    EXPECT_EQ(ctrl.geometry(), QRect(30, 40, 300, 200));
    EXPECT_EQ(ctrl.objectName(), QStringLiteral("IDC_HTML"));
    // Detached so that the stack object is ended only by its own destructor.
    ctrl.setParent(nullptr);
}

// In a layout, the control takes the placeholder's slot at index 1, between the two labels; the
// layout still holds three items, the placeholder is gone, and the control can load a page there.
TEST(HtmlCtrl, TakesThePlaceOfALaidOutPlaceholder)
{
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("above")));
    auto* slot = new QLabel;
    slot->setObjectName(QStringLiteral("IDC_INFO"));
    layout->addWidget(slot);
    layout->addWidget(new QLabel(QStringLiteral("below")));

    auto* ctrl = new CToviHtmlCtrl;
    ASSERT_TRUE(ctrl->CreateFromPlaceholder(QStringLiteral("IDC_INFO"), &dialog));
    EXPECT_EQ(layout->indexOf(ctrl), 1);
    EXPECT_EQ(layout->count(), 3);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("IDC_INFO")), nullptr);
    EXPECT_TRUE(toviLoadAndWait(ctrl, QStringLiteral("INDEX.HTM")));
}
} // namespace
