// The compiled-in pages: the login page and guides view with their links,
// every picture, style sheet and script the pages name, the page-side script
// helpers, and the help pages that ship beside the program.

#include "CToviLoginPageView.h"
#include "CToviNavigationPane.h"
#include "toviCalendarPage.h"
#include "toviHtmlSetup.h"
#include "toviUrlCatcher.h"
#include "toviWebTestUtils.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace
{
const char* const kPages[] = {"INDEX.HTM", "GUIDE.HTM", "MENU.HTM", "HOME.HTM", "ACTIINFO.HTM"};

// Reads a page or sheet from the ":/res/" resource prefix as UTF-8. It returns an empty string
// when the file cannot be opened, so the caller's ASSERT_FALSE on emptiness catches a missing
// resource as well as an empty one.
QString ReadResource(const QString& name)
{
    QFile file(QStringLiteral(":/res/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Relative names that a page, style sheet or generated markup refers to:
// src and href attributes and CSS url(), without app:, web and mail
// addresses and fragments.
QStringList RelativeReferences(const QString& text)
{
    // The first alternative captures a quoted src or href value into group 1. The second captures
    // a CSS url() argument, with or without quotes, into group 2. For example, SRC="a.jpg" gives
    // group 1 "a.jpg" (the match ignores case), and url( 'b.gif' ) gives group 2 "b.gif". Unquoted
    // attribute values are not matched at all.
    static const QRegularExpression pattern(
        QStringLiteral("(?:src|href)\\s*=\\s*[\"']([^\"']*)[\"']|url\\(\\s*[\"']?([^\"')]+)[\"']?\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
    {
        const auto match = it.next();
        // Exactly one of the two groups is filled per match, depending on which alternative
        // matched.
        const QString name = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        // Any name containing a colon is dropped, so scheme-prefixed names such as
        // "app:menu_login" go, while "img/x.jpg" is kept. Names starting with '#' are fragments
        // and are skipped too.
        if (name.isEmpty() || name.startsWith(QLatin1Char('#')) || name.contains(QLatin1Char(':')))
            continue;
        names.append(name);
    }
    return names;
}

TEST(Pages, EveryReferencedResourceExists)
{
    // Called first so that the ":/res/" files can be read by ReadResource and QFile::exists below.
    toviInitUiResources();
    QStringList sources;
    for (const char* page : kPages)
        sources.append(QString::fromLatin1(page));
    // The style sheets are scanned too, because their url() references name pictures.
    sources << QStringLiteral("COMMON.CSS") << QStringLiteral("MENU.CSS");

    int checked = 0;
    for (const QString& source : sources)
    {
        SCOPED_TRACE(source.toStdString());
        const QString text = ReadResource(source);
        // A page that cannot be read ends the whole test instead of yielding zero references.
        ASSERT_FALSE(text.isEmpty());
        for (const QString& name : RelativeReferences(text))
        {
            // Each name is resolved directly under ":/res/", so a reference "img/a.jpg" must exist
            // as ":/res/img/a.jpg".
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/res/") + name)) << name.toStdString();
            ++checked;
        }
    }
    // Markup the program writes into the pane refers to pictures as well.
    const QString generated = CToviNavigationPane::ModuleMenuHtml(true) +
                              CToviNavigationPane::ModuleMenuHtml(false) +
                              CToviNavigationPane::NavButtonHtml(true, CToviNavigationPane::NavBack) +
                              CToviNavigationPane::NavButtonHtml(true, CToviNavigationPane::NavForward) +
                              CToviNavigationPane::NavButtonHtml(false, CToviNavigationPane::NavBack) +
                              CToviNavigationPane::NavButtonHtml(false, CToviNavigationPane::NavForward);
    // Covers both argument values of the menu markup and both buttons in both states. These names
    // are not added to the count.
    for (const QString& name : RelativeReferences(generated))
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/res/") + name)) << name.toStdString();
    // The hover pictures are named in script text, not in attributes.
    for (const char* name : {"btn2.jpg", "btn4.jpg"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/res/") + name)) << name;
    // Pictures that the later-filled panels of the home page name.
    for (const char* name :
         {"reminderpanel.jpg", "quickpanel.jpg", "toolspanel.jpg", "DEFAULTPIC.JPG", "blank.gif"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/res/") + name)) << name;
    EXPECT_GT(checked, 20);
}

// Loaded for real: every style sheet applies, every picture decodes, and
// every element the program fills is there.
TEST(Pages, LoadCompletelyInTheBrowser)
{
    // Each case pairs a page with the ids of the elements the program later writes into.
    struct Case
    {
        const char* page;
        QStringList ids;
    } cases[] = {
        {"MENU.HTM", {"module_date", "btnNavLeft", "btnNavRight", "module_menu"}},
        {"INDEX.HTM", {}},
        {"GUIDE.HTM", {}},
        {"HOME.HTM",
         {"welcome", "bodystats", "exostats", "reminderpanel", "quickpanel", "toolspanel", "mrupanel"}},
    };
    CToviHtmlView view;
    view.resize(640, 560);
    view.show();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(toviLoadAndWait(&view, QString::fromLatin1(c.page)));
        // Builds a four-element array: the number of linked style sheets, the number of sheets
        // with at least one rule, the type of toviCancelDrag, and the src of every image that has
        // not decoded. The page counts as complete when the first two are equal, the function
        // exists, and the list of undecoded images is empty.
        const QString state = QStringLiteral(
            "[document.querySelectorAll('link[rel=stylesheet]').length,"
            " Array.from(document.styleSheets).filter(function (s) { return s.cssRules.length > 0; }).length,"
            " typeof toviCancelDrag,"
            " Array.from(document.images).filter(function (i) { return !(i.complete && i.naturalWidth > 0); "
            "})"
            "   .map(function (i) { return i.getAttribute('src'); })]");
        // Sheets and pictures load asynchronously, so the state is polled for up to 5000 ms. On
        // failure the last state is printed.
        EXPECT_TRUE(toviWaitFor(
            [&]
            {
                // If the result is not valid JSON, the array parses as empty and the size check
                // fails.
                const QJsonArray a = QJsonDocument::fromJson(toviEvalJson(&view, state).toUtf8()).array();
                return a.size() == 4 && a.at(0) == a.at(1) && a.at(2) == QStringLiteral("function") &&
                       a.at(3).toArray().isEmpty();
            },
            5000))
            << toviEvalJson(&view, state).toStdString();
        for (const QString& id : c.ids)
            EXPECT_EQ(toviEvalJson(&view, QStringLiteral("document.getElementById('%1') !== null").arg(id)),
                      QStringLiteral("true"))
                << id.toStdString();
        // The panels of the home page are empty until the program fills them.
        if (QLatin1String(c.page) == QLatin1String("HOME.HTM"))
        {
            // All seven panels must have empty innerHTML as served.
            EXPECT_EQ(toviEvalJson(&view, QStringLiteral(
                                              "['welcome','bodystats','exostats','reminderpanel',"
                                              "'quickpanel','toolspanel','mrupanel'].every(function (id)"
                                              " { return document.getElementById(id).innerHTML === ''; })")),
                      QStringLiteral("true"));
            // The result is compared as compact JSON text, so 220, the "Logout" title and the
            // "Home Page" caption must match exactly.
            EXPECT_EQ(toviEvalJson(&view,
                                   QStringLiteral("[document.querySelector('.homeside').offsetWidth,"
                                                  " document.querySelector(\"a[href='app:menu_logout']\")"
                                                  ".title, document.querySelector('.caption').textContent]")),
                      QStringLiteral("[220,\"Logout\",\"Home Page\"]"));
        }
        // Every page except MENU.HTM must have a .headband element, and its computed background
        // must be this gradient in the browser's serialised form.
        if (QLatin1String(c.page) != QLatin1String("MENU.HTM"))
        {
            EXPECT_EQ(
                toviEvalString(&view, QStringLiteral("getComputedStyle(document.querySelector('.headband'))"
                                                     ".backgroundImage")),
                QStringLiteral("linear-gradient(rgb(243, 247, 253), rgb(226, 236, 250))"));
        }
    }
}

// The calendar's information page filled as the calendar view fills it: the
// check-box pictures of every row kind decode and the blocks get their look.
TEST(Pages, CalendarInformationPage)
{
    // A fixed date keeps the generated markup the same on every run.
    const QDate day(2024, 3, 5);
    toviCalendarDayTag read;
    read.date = day;
    read.reminder = 1;
    read.reminderText = QStringLiteral("Call coach");
    // Four items cover each combination of done and noRef. Item 0 is done and referenced, 1 is not
    // done and referenced, 2 is done without a reference, and 3 is not done without a reference.
    // The type alternates between workout and diet.
    for (int i = 0; i < 4; ++i)
    {
        toviCalendarItemTag item;
        // Gives the ids "00000000" through "00000003"; the times run from 8:00 to 11:00.
        item.id = QStringLiteral("0000000%1").arg(i);
        item.type = i % 2 ? QStringLiteral("diet") : QStringLiteral("workout");
        item.name = QStringLiteral("Entry %1").arg(i);
        item.parentId = QStringLiteral("Plan");
        item.time = QTime(8 + i, 0);
        item.done = i % 2 == 0;
        item.noRef = i >= 2;
        read.items.push_back(item);
    }
    toviCalendarPageSettings settings;
    settings.showTime = true;
    // "now" is noon of the day before, so the listed day lies after it.
    settings.now = QDateTime(day.addDays(-1), QTime(12, 0));
    const QString html = toviCalendarInfoHtml({day}, read, true, {QStringLiteral("A broken day")},
                                              QStringLiteral("Felt fine"), settings);
    // The generated markup's references are checked as files first, before any browser loads them.
    for (const QString& name : RelativeReferences(html))
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/res/") + name)) << name.toStdString();

    toviInitUiResources();
    CToviHtmlView view;
    view.resize(640, 560);
    view.show();
    ASSERT_TRUE(toviLoadAndWait(&view, QStringLiteral("ACTIINFO.HTM")));
    // The generated markup is written into the page's "data" element, as the calendar view does.
    ASSERT_TRUE(view.SetElementHtml(QStringLiteral("data"), html));
    // Lists the src of each decoded image, sorted and joined by spaces. JavaScript's default sort
    // compares UTF-16 code units, so the uppercase names come before "blank.gif", which appears
    // twice.
    const QString pictures = QStringLiteral(
        "Array.from(document.images).filter(function (i) { return i.complete && i.naturalWidth > 0; })"
        ".map(function (i) { return i.getAttribute('src'); }).sort().join(' ')");
    const QString expected =
        QStringLiteral("COMPLETE.JPG COMPLETEG.JPG INCOMPLETE.JPG INCOMPLETEG.JPG blank.gif "
                       "blank.gif");
    EXPECT_TRUE(toviWaitFor([&] { return toviEvalString(&view, pictures) == expected; }, 5000))
        << toviEvalString(&view, pictures).toStdString();
    // The clickable check-box picture must have a pointer cursor and a natural width of 15. The
    // reminder block must have its colour, and the journal and warning blocks must have any
    // background other than transparent.
    EXPECT_EQ(
        toviEvalJson(&view,
                     QStringLiteral("[getComputedStyle(document.querySelector('img.clickable')).cursor,"
                                    " getComputedStyle(document.querySelector('.reminder')).backgroundColor,"
                                    " ['.journal', '.warning'].map(function (c) {"
                                    "   return getComputedStyle(document.querySelector(c)).backgroundColor"
                                    "     !== 'rgba(0, 0, 0, 0)'; }),"
                                    " document.querySelector('img.clickable').naturalWidth]")),
        QStringLiteral("[\"pointer\",\"rgb(255, 248, 196)\",[true,true],15]"));
}

// One login view and its recording sink are shared by every test in this suite. Tests change its
// module and page, so each test leaves the view back on INDEX.HTM.
class LoginPage : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The sink receives the view's commands in m_Commands. Its m_nModule decides which page
        // ShowPageForCurrentModule shows.
        s_pSink = new CToviRecordingSink;
        s_pView = new CToviLoginPageView(s_pSink);
        s_pView->resize(610, 560);
        s_pView->show();
        // The spy is created before the load starts so that the documentComplete signal cannot be
        // missed.
        QSignalSpy complete(s_pView, &CToviHtmlView::documentComplete);
        s_pSink->m_nModule = 0;
        s_pView->ShowPageForCurrentModule();
        ASSERT_TRUE(complete.wait(20000));
    }
    // The view is deleted before the sink it was given.
    static void TearDownTestSuite()
    {
        delete s_pView;
        delete s_pSink;
        s_pView = nullptr;
        s_pSink = nullptr;
    }

    // The commands that clicking the element sends; waits a short while only
    // when none is expected.
    static QString Click(const QString& selector, bool expected = true)
    {
        // Clearing first means the result holds only this click's commands.
        s_pSink->m_Commands.clear();
        QSignalSpy commands(s_pView, &CToviHtmlView::appCommand);
        // The selector arrives already quoted as a JavaScript string literal, e.g. "\"h2
        // a[href='app:menu_login']\"".
        EXPECT_TRUE(s_pView->RunScript(QStringLiteral("document.querySelector(%1).click()").arg(selector)));
        // The wait ends at the first command or on timeout. The 300 ms case keeps clicks that
        // expect nothing from taking five seconds.
        commands.wait(expected ? 5000 : 300);
        // A short extra wait lets any further command from the same click arrive. The commas would
        // then show it, as in "Login,Login".
        QTest::qWait(20);
        return s_pSink->m_Commands.join(QLatin1Char(','));
    }

    static CToviRecordingSink* s_pSink;
    static CToviLoginPageView* s_pView;
};
CToviRecordingSink* LoginPage::s_pSink = nullptr;
CToviLoginPageView* LoginPage::s_pView = nullptr;

TEST_F(LoginPage, ChoicesAndTheirCommands)
{
    // Setup left module 0 showing, which is the login page.
    ASSERT_EQ(s_pView->url().fileName(), QStringLiteral("INDEX.HTM"));
    // Each .card gives its heading, text, picture alt and heading link, in document order.
    EXPECT_EQ(toviEvalJson(s_pView,
                           QStringLiteral("Array.from(document.querySelectorAll('.card')).map(function (c) {"
                                          " return [c.querySelector('h2').textContent,"
                                          " c.querySelector('p').textContent,"
                                          " c.querySelector('img').alt,"
                                          " c.querySelector('h2 a').getAttribute('href')]; })")),
              QStringLiteral(
                  "[[\"Create a profile\",\"If you do not have a profile, use this link to create one.\","
                  "\"Create a new profile\",\"app:menu_newprofile\"],"
                  "[\"Login\",\"Login to access your profile.\",\"Access your profile\","
                  "\"app:menu_login\"]]"));

    // Both the heading link and the picture link of each card must send the same command. The page
    // must stay INDEX.HTM afterwards.
    struct Case
    {
        const char* selector;
        const char* command;
    } cases[] = {
        {"\"h2 a[href='app:menu_login']\"", "Login"},
        {"\"a.cardpicture[href='app:menu_login']\"", "Login"},
        {"\"h2 a[href='app:menu_newprofile']\"", "NewProfile"},
        {"\"a.cardpicture[href='app:menu_newprofile']\"", "NewProfile"},
        {"\"a[href='app:menu_getstarted']\"", "GettingStarted"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.selector);
        EXPECT_EQ(Click(QString::fromUtf8(c.selector)), QString::fromUtf8(c.command));
        EXPECT_EQ(s_pView->url().fileName(), QStringLiteral("INDEX.HTM"));
    }
    EXPECT_EQ(
        toviEvalString(s_pView, QStringLiteral("document.querySelector(\"a[href='app:menu_getstarted']\")"
                                               ".textContent")),
        QStringLiteral("New User? Get Started here!"));
    // Reads the computed colour and the text of the first .block h3 in one string.
    EXPECT_EQ(toviEvalString(
                  s_pView, QStringLiteral("getComputedStyle(document.querySelector('.block h3')).color + ' '"
                                          " + document.querySelector('.block h3').textContent")),
              QStringLiteral("rgb(255, 104, 4) Resources"));
}

// Only the four login-page commands pass; the navigation pane's are not its.
TEST_F(LoginPage, OnlyItsOwnCommandsPass)
{
    // Of these five, only "menu_logout" yields a command, "Logout". "menu_Login" differs from
    // "menu_login" only in case and yields nothing.
    for (const char* command : {"menu_logout", "menu_home", "menu_help", "menu_Login", "refresh"})
    {
        SCOPED_TRACE(command);
        s_pSink->m_Commands.clear();
        s_pView->HandleAppCommand(QString::fromLatin1(command));
        EXPECT_EQ(s_pSink->m_Commands, QLatin1String(command) == QLatin1String("menu_logout")
                                           ? QStringList{"Logout"}
                                           : QStringList());
    }
}

TEST_F(LoginPage, WebLinksOpenInTheDesktopBrowser)
{
    // Collects the absolute hrefs of the links that open in a new window; exactly two are
    // expected.
    const QStringList links =
        QJsonDocument::fromJson(
            toviEvalJson(s_pView, QStringLiteral("Array.from(document.querySelectorAll("
                                                 "\"a[target='_blank']\")).map(function (a)"
                                                 " { return a.href; })"))
                .toUtf8())
            .toVariant()
            .toStringList();
    ASSERT_EQ(links.size(), 2);
    CToviUrlCatcher catcher;
    // While registered, QDesktopServices sends https URLs to the catcher's Open slot instead of a
    // real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    // Clicking the first such link must send no app command, so the short wait applies.
    EXPECT_EQ(Click(QStringLiteral("\"a[target='_blank']\""), false), QString());
    EXPECT_TRUE(toviWaitFor([&] { return !catcher.m_Urls.isEmpty(); }, 5000));
    // Unregistered before the assertions, since the catcher is a local that will be destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.m_Urls.size(), 1);
    // querySelector and querySelectorAll both use document order, so the opened URL is the first
    // collected link.
    EXPECT_EQ(catcher.m_Urls.at(0).toString(), links.at(0));
    EXPECT_EQ(s_pView->url().fileName(), QStringLiteral("INDEX.HTM"));
}

TEST_F(LoginPage, PageFollowsTheCurrentModule)
{
    // Each case gives a module, whether a fresh load is expected, and the page shown afterwards.
    // Modules 7 and 0 switch to GUIDE.HTM and INDEX.HTM. Modules 3, 1 and 8 leave whichever page
    // is current.
    struct Case
    {
        int module;
        bool loads;
        const char* page;
    } cases[] = {{7, true, "GUIDE.HTM"}, {3, false, "GUIDE.HTM"}, {1, false, "GUIDE.HTM"},
                 {0, true, "INDEX.HTM"}, {8, false, "INDEX.HTM"}, {7, true, "GUIDE.HTM"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.module);
        s_pSink->m_nModule = c.module;
        QSignalSpy complete(s_pView, &CToviHtmlView::documentComplete);
        s_pView->ShowPageForCurrentModule();
        // Comparing the wait result with c.loads checks both that a load happens and that none
        // does.
        EXPECT_EQ(complete.wait(c.loads ? 20000 : 300), c.loads);
        EXPECT_EQ(s_pView->url().fileName(), QString::fromLatin1(c.page));
    }
    // The last case left GUIDE.HTM showing; its caption's first child holds this text.
    EXPECT_EQ(
        toviEvalString(s_pView, QStringLiteral("document.querySelector('.caption').firstChild.textContent")),
        QStringLiteral("Resources Center"));
    // The Getting Started link on GUIDE.HTM sends the same command as on the login page.
    EXPECT_EQ(Click(QStringLiteral("\"a[href='app:menu_getstarted']\"")), QStringLiteral("GettingStarted"));
    // Puts the shared view back on the login page.
    s_pSink->m_nModule = 0;
    QSignalSpy complete(s_pView, &CToviHtmlView::documentComplete);
    s_pView->ShowPageForCurrentModule();
    EXPECT_TRUE(complete.wait(20000));
}

// Page-side helpers of COMMON.JS, run in a loaded page.
class PageScript : public testing::Test
{
protected:
    // A single HOME.HTM view serves every test in this suite, so the script helpers are available
    // in all of them.
    static void SetUpTestSuite()
    {
        s_pView = new CToviHtmlView;
        s_pView->resize(400, 300);
        s_pView->show(); // hidden pages run their timers once a second at most
        ASSERT_TRUE(toviLoadAndWait(s_pView, QStringLiteral("HOME.HTM")));
    }
    // The pointer is not reset to null after deletion.
    static void TearDownTestSuite() { delete s_pView; }
    static CToviHtmlView* s_pView;
};
CToviHtmlView* PageScript::s_pView = nullptr;

// Each style string maps to a kind and a duration in milliseconds. Fade(duration=2.5) gives 2500,
// so the duration is scaled by 1000. Slide without slidestyle gives push. Iris, no filter and an
// empty string all give "fade 1000".
TEST_F(PageScript, TransitionFromFilterName)
{
    struct Case
    {
        const char* style;
        const char* transition;
    } cases[] = {
        {"filter: progid:DXImageTransform.Microsoft.Fade(duration=1);  height:100%;", "fade 1000"},
        {"filter: progid:DXImageTransform.Microsoft.Slide(slidestyle=PUSH,Bands=1);  height:100%;",
         "push 1000"},
        {"filter: progid:DXImageTransform.Microsoft.Slide(slidestyle=SWAP,Bands=1);  height:100%;",
         "swap 1000"},
        {"filter: progid:DXImageTransform.Microsoft.Fade(duration=2.5)", "fade 2500"},
        {"filter: progid:DXImageTransform.Microsoft.Slide(Bands=1)", "push 1000"},
        {"filter: progid:DXImageTransform.Microsoft.Iris(irisstyle=CIRCLE)", "fade 1000"},
        {"height:100%;", "fade 1000"},
        {"", "fade 1000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        // Encodes the style as a one-element compact JSON array and strips the brackets. That
        // leaves a quoted, escaped JavaScript string literal.
        EXPECT_EQ(toviEvalString(
                      s_pView, QStringLiteral("(function (t) { return t.kind + ' ' + t.duration; })"
                                              "(toviTransitionOf(%1))")
                                   .arg(QString::fromUtf8(
                                            QJsonDocument(QJsonArray{c.style}).toJson(QJsonDocument::Compact))
                                            .mid(1)
                                            .chopped(1))),
                  QString::fromUtf8(c.transition));
    }
}

TEST_F(PageScript, PhotoWidthFitsTheWindowButNotBelow90)
{
    // The width is capped by the second argument but never goes below 90. So (1600, 560) gives
    // 560, (300, 560) gives 300, and (1600, 50) and (40, 560) both give 90.
    EXPECT_EQ(toviEvalJson(s_pView, QStringLiteral("[toviFitWidth(1600, 560), toviFitWidth(300, 560),"
                                                   " toviFitWidth(1600, 50), toviFitWidth(40, 560),"
                                                   " toviFitWidth(1600, 90)]")),
              QStringLiteral("[560,300,90,90,90]"));
}

// The show runs through the pictures in order and starts again after the
// last, with the counter following; stopping it stops the changes.
TEST_F(PageScript, SlideShowCyclesAndStops)
{
    // An SVG data URL whose fill is set per slide by replacing COLOUR. The shown picture can then
    // be told apart by its src.
    const QString pixel = QStringLiteral(
        "data:image/svg+xml,%3Csvg xmlns=%22http://www.w3.org/2000/svg%22 width=%2240%22 "
        "height=%2230%22%3E%3Crect width=%2240%22 height=%2230%22 fill=%22%23COLOUR%22/%3E%3C/svg%3E");
    QString markup = QStringLiteral(
        "<div id='interval'>120</div><div class=title>Progress - Slide Show </div><div class=section>Image "
        "<span id='slidenum'></span> / 3</div><div class=slideback><div align=center><span id='slidedisplay' "
        "style='filter: progid:DXImageTransform.Microsoft.Slide(slidestyle=PUSH,Bands=1);  "
        "height:100%;'><img "
        "id='slidedisplayimg' height=320 src='blank.gif'></span></div></div>");
    // Three hidden items share the id "slideitem"; their images are slideimage0 to slideimage2.
    const char* colours[] = {"ff0000", "00ff00", "0000ff"};
    for (int i = 0; i < 3; ++i)
        markup +=
            QStringLiteral("<div style='display:none;' id='slideitem'><img src='%1' id='slideimage%2'></div>")
                .arg(QString(pixel).replace(QLatin1String("COLOUR"), QLatin1String(colours[i])),
                     QString::number(i));
    // The slide show markup goes into the home page's welcome panel.
    ASSERT_TRUE(s_pView->SetElementHtml(QStringLiteral("welcome"), markup));
    // Each change to slidenum records "number=colour". The colour is taken from the six word
    // characters after "%23" near the end of the displayed image's src. The show is started once
    // the observer is in place.
    ASSERT_TRUE(s_pView->RunScript(QStringLiteral(
        "window.seen = []; new MutationObserver(function () {"
        "  window.seen.push(document.getElementById('slidenum').textContent + '=' +"
        "    document.getElementById('slidedisplayimg').src.slice(-60).match(/%23(\\w{6})/)[1]); })"
        ".observe(document.getElementById('slidenum'), {childList: true, characterData: true, subtree: "
        "true});"
        "toviSlideShowStart();")));
    // Five records cover all three slides plus two after the wrap.
    EXPECT_TRUE(toviWaitFor(
        [&]
        { return toviEvalJson(s_pView, QStringLiteral("window.seen.length >= 5")) == QLatin1String("true"); },
        5000));
    // The record count at the moment of stopping is kept for the check at the end.
    ASSERT_TRUE(
        s_pView->RunScript(QStringLiteral("toviSlideShowStop(); window.stoppedAt = window.seen.length;")));
    const QJsonArray seen =
        QJsonDocument::fromJson(toviEvalJson(s_pView, QStringLiteral("window.seen.slice(0, 5)")).toUtf8())
            .array();
    // After slide 3 the counter and the picture start again at 1.
    EXPECT_EQ(seen, (QJsonArray{"1=ff0000", "2=00ff00", "3=0000ff", "1=ff0000", "2=00ff00"}));
    // Nothing may be recorded in the 400 ms after stopping.
    QTest::qWait(400);
    EXPECT_EQ(toviEvalJson(s_pView, QStringLiteral("window.seen.length === window.stoppedAt")),
              QStringLiteral("true"));
}

// The help pages ship in the installation's help folder, and their links
// among each other resolve.
TEST(HelpPages, ShipBesideTheProgram)
{
    // Both help files are read from disk at the paths the program uses, not from resources.
    for (const QString& path : {toviGettingStartedPath(), toviHelpIndexPath()})
    {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(QLatin1String("<title>")));
        // References resolve against the file's own folder.
        const QDir folder = QFileInfo(path).dir();
        for (const QString& name : RelativeReferences(text))
            EXPECT_TRUE(folder.exists(name.section(QLatin1Char('#'), 0, 0))) << name.toStdString();
    }
}
} // namespace
