// Help > Check For Updates... and Tools > Resource Center against a local
// HTTP server of the test and the installation's own Resource Center: every
// kind of server answer gives its message and changes nothing, the catalogue
// shows in the page, templates land in the builders' Templates, and the
// addresses a catalogue may not use are neither opened nor fetched.

#include "CMainFrame.h"
#include "CToviBuilderView.h"
#include "CToviFetch.h"
#include "CToviFileTree.h"
#include "CToviResCenterDlg.h"
#include "CToviUpdateCheck.h"
#include "toviBuilderCommands.h"
#include "toviFrameTestUtils.h"
#include "toviLocalHttpServer.h"
#include "toviMessageBoxScript.h"
#include "toviUpdateCommands.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <memory>

namespace
{
// The login name the ResCenter fixture passes to toviLoggedInFrameTest.
const QString kUser = QStringLiteral("uma");

// Builds an update-server reply around one version string. The cases treat 1.0.0 as equal to the
// running version, so 1.1.0 and 2.0.0 count as offers and 0.9.0 does not.
QByteArray updatesAnswer(const char* version)
{
    // The comment line holding __TOVIUPDATES__ is what the "no marker" case leaves out. That case
    // expects the cannot-find message even with version 9.0.0, so a reply needs the marker to be
    // accepted.
    return QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n<!-- __TOVIUPDATES__ -->\n"
                      "<updates><tovipe><version string=\"") +
           version + "\"/></tovipe></updates>\n";
}

// Reads a file from the installation's rescenter folder. If the file cannot be opened it returns
// an empty array, so a missing file becomes an empty body rather than stopping the test.
QByteArray shippedFile(const QString& relative)
{
    QFile file(CToviPathBuilder::GetAppPath() + QStringLiteral("/rescenter/") + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names under a builder's "Templates".
QStringList templateNames(CToviBuilderView* view)
{
    QStringList names;
    const QTreeWidgetItem* templates = view->GetFileTree()->GetTemplates();
    // Collects the first-column text of each child of the builder's Templates node, in tree order.
    // A missing Templates node yields an empty list, because the loop condition tests the pointer
    // before every step.
    for (int i = 0; templates && i < templates->childCount(); ++i)
        names << templates->child(i)->text(0);
    return names;
}

// The test's own options file pointing at base (and lang, when given);
// restores the installation's on destruction, and the fetch limits.
class OptionsFile
{
public:
    // Writes toviopt.xml with a rescenter element into a fresh temporary folder, then points
    // toviResCenterOptions at it. lang defaults to "us". Passing nullptr leaves the lang attribute
    // out, which the "no language" page case relies on.
    OptionsFile(const QString& base, const char* lang = "us")
    {
        // EXPECT rather than ASSERT, because a constructor cannot return out of the test. A
        // failure is recorded and construction carries on.
        EXPECT_TRUE(m_Folder.isValid());
        const QString path = m_Folder.filePath(QStringLiteral("toviopt.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The address is HTML-escaped so that an "&" or a quote in it cannot break the attribute.
        QByteArray attributes = "url=\"" + base.toHtmlEscaped().toUtf8() + "\"";
        if (lang)
            attributes += QByteArray(" lang=\"") + lang + "\"";
        file.write("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n<options><rescenter " + attributes +
                   "/></options>\n");
        file.close();
        // The file is closed before its path is registered, so the written bytes are on disk when
        // the options are read.
        toviResCenterOptions::SetOptionsPath(path);
    }
    // An empty path puts back the installation's own options. The fetch limits are static setters,
    // and tests lower the timeout to 400 ms, so both are reset here: 15000 ms and 1 << 20 =
    // 1048576 bytes.
    ~OptionsFile()
    {
        toviResCenterOptions::SetOptionsPath(QString());
        CToviFetch::SetTransferTimeout(15000);
        CToviFetch::SetSizeCap(1 << 20);
    }

private:
    // Deleted with the object after the destructor body has already cleared the options path,
    // since members are destroyed after the body runs.
    QTemporaryDir m_Folder;
};

const QString kCannotDownload = QStringLiteral(
    "Error - The program cannot download data.\nDo you want to go to Zelmora download center?");
const QString kCannotFind =
    QStringLiteral("Error - The program cannot find data.\nDo you want to go to Zelmora download center?");
const QString kCannotSend =
    QStringLiteral("Error - The program cannot send request.\nDo you want to go to Zelmora download center?");
const QString kNoUpdate = QStringLiteral("There is no update available for Toviplan Desktop at this time.");
} // namespace

// Each kind of answer of the update server, with the base address written
// without its trailing "/". Yes on an offer opens the download page and
// nothing else; every request is a GET of "soft/updates.xml".
TEST(UpdateCheckServer, EveryAnswerGivesItsMessage)
{
    // text holds the message's first lines; answer is the scripted button for the only box; opens
    // says whether the download page must be opened.
    struct Case
    {
        const char* name;
        toviHttpResponse response;
        QString text; // the message's first lines
        int answer;
        bool opens;
    };
    // 2 << 20 = 2097152 bytes, twice the 1 MiB size cap that OptionsFile restores.
    const QByteArray big(2 << 20, 'x');
    // Equal and older versions are answered with IDOK because that message only informs. The error
    // messages also ask about the download center, so Yes on "malformed" opens the page just as an
    // offer does.
    const Case cases[] = {
        {"newer, Yes",
         {200, "text/xml", updatesAnswer("1.1.0")},
         QStringLiteral("Toviplan Desktop 1.1.0 is available."),
         IDYES,
         true},
        {"newer, No",
         {200, "text/xml", updatesAnswer("2.0.0")},
         QStringLiteral("Toviplan Desktop 2.0.0 is available."),
         IDNO,
         false},
        {"equal", {200, "text/xml", updatesAnswer("1.0.0")}, kNoUpdate, IDOK, false},
        {"older", {200, "text/xml", updatesAnswer("0.9.0")}, kNoUpdate, IDOK, false},
        {"malformed",
         {200, "text/xml", "<!-- __TOVIUPDATES__ --><updates><tovipe>"},
         kCannotFind,
         IDYES,
         true},
        {"no marker",
         {200, "text/xml", "<updates><tovipe><version string=\"9.0.0\"/></tovipe></updates>"},
         kCannotFind,
         IDNO,
         false},
        {"HTML page",
         {200, "text/html", "<html><body><h1>Welcome</h1></body></html>"},
         kCannotFind,
         IDNO,
         false},
        {"404", {404, "text/html", "<html>Not Found __TOVIUPDATES__</html>"}, kCannotDownload, IDNO, false},
        {"empty body", {200, "text/xml", ""}, kCannotDownload, IDNO, false},
        {"50 MB announced", {200, "text/xml", big, false, qint64(50) << 20}, kCannotDownload, IDNO, false},
        {"over the cap, no length", {200, "text/xml", big, false, -1, true}, kCannotDownload, IDNO, false},
        {"never answers", {200, "text/xml", {}, true}, kCannotSend, IDNO, false},
        {"redirect to a file",
         {302, "text/html", {}, false, -1, false, "file:///etc/passwd"},
         kCannotSend,
         IDNO,
         false},
    };
    // Each case gets its own server and options file, so routes, recorded requests and limits do
    // not carry over between cases.
    for (const Case& c : cases)
    {
        toviLocalHttpServer server;
        ASSERT_TRUE(server.IsListening());
        // The base is "/rc" without a trailing slash, yet the request must arrive at
        // /rc/soft/updates.xml, so the check inserts the separator itself.
        OptionsFile options(server.Url(QStringLiteral("/rc")).toString());
        // Keeps the "never answers" case to 400 ms. It is set after OptionsFile is built, so that
        // object's destructor restores 15000.
        CToviFetch::SetTransferTimeout(400);
        server.Route("/rc/soft/updates.xml", c.response);

        QList<QUrl> opened;
        toviMessageBoxScript answers{c.answer};
        // The lambda replaces the browser: it records each address and reports success, so opened
        // shows exactly what Yes caused.
        toviCheckForUpdates(nullptr, CMainFrame::DownloadPage(),
                            [&](const QUrl& url)
                            {
                                opened << url;
                                return true;
                            });
        // ASSERT, because every later check reads Last(), which needs a box to exist.
        ASSERT_EQ(answers.Count(), 1) << c.name;
        const toviMessageBoxRequest& shown = answers.Last();
        EXPECT_EQ(shown.text.section(QLatin1Char('\n'), 0, c.text.count(QLatin1Char('\n'))), c.text)
            << c.name;
        EXPECT_TRUE(shown.type & MB_PLAINTEXT) << c.name;
        EXPECT_EQ(opened, c.opens ? QList<QUrl>{CMainFrame::DownloadPage()} : QList<QUrl>()) << c.name;
        // Exactly one GET in every case. The 302 to a file address is not followed, and nothing is
        // retried.
        EXPECT_EQ(server.Requests(), QStringList{QStringLiteral("GET /rc/soft/updates.xml")}) << c.name;
    }
}

// Cancel in the progress dialog ends a check that waits on a silent server:
// nothing is said, nothing opened.
TEST(UpdateCheckServer, CancelEndsTheCheckQuietly)
{
    toviLocalHttpServer server;
    OptionsFile options(server.Url(QStringLiteral("/")).toString());
    // The transfer timeout is not lowered here, so only the Cancel press can end the wait early.
    server.Route("/soft/updates.xml", {200, "text/xml", {}, true});
    bool cancelled = false;
    // The check blocks the test, so the timer can only fire from the event loop run inside it.
    // Every 50 ms it looks for a visible progress dialog among the top-level widgets.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout,
                     [&]
                     {
                         for (QWidget* widget : QApplication::topLevelWidgets())
                             if (auto* progress = qobject_cast<QProgressDialog*>(widget);
                                 progress && progress->isVisible())
                             {
                                 EXPECT_EQ(progress->labelText(), QStringLiteral("Checking for updates..."));
                                 // cancelled makes sure the button is clicked once, even if the
                                 // dialog stays visible for further ticks.
                                 if (auto* button = progress->findChild<QPushButton*>(); button && !cancelled)
                                 {
                                     EXPECT_EQ(button->text(), QStringLiteral("Cancel"));
                                     button->click();
                                     cancelled = true;
                                 }
                             }
                     });
    press.start(50);
    toviMessageBoxScript answers;
    bool opened = false;
    // The opener returns the result of the assignment, which is true, and marks that something was
    // opened.
    toviCheckForUpdates(nullptr, CMainFrame::DownloadPage(), [&](const QUrl&) { return opened = true; });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(answers.Count(), 0);
    EXPECT_FALSE(opened);
}

// A web server may send the check on to another web address.
TEST(UpdateCheckServer, FollowsWebRedirects)
{
    toviLocalHttpServer server;
    OptionsFile options(server.Url(QStringLiteral("/")).toString());
    // The 301 gives a relative location, resolved against the same server. The expected request
    // list shows both GETs, in this order.
    server.Route("/soft/updates.xml", {301, "text/html", {}, false, -1, false, "/moved/updates.xml"});
    server.Route("/moved/updates.xml", {200, "text/xml", updatesAnswer("3.0.0")});
    toviMessageBoxScript answers{IDNO};
    // An empty opener is enough, because IDNO opens nothing.
    toviCheckForUpdates(nullptr, CMainFrame::DownloadPage(), {});
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_TRUE(answers.Last().text.startsWith(QStringLiteral("Toviplan Desktop 3.0.0 is available.")));
    EXPECT_EQ(server.Requests(), (QStringList{QStringLiteral("GET /soft/updates.xml"),
                                              QStringLiteral("GET /moved/updates.xml")}));
}

// The installation's own answer by default; the menu item (Shift+U) and the
// navigation pane's line run the same check.
TEST(UpdateCheckServer, OfflineInstallationHasNoUpdate)
{
    // Starts from an empty data folder, so the check gets the installation's own answer.
    toviTestClearDataFolder();
    CMainFrame frame;
    QAction* action = frame.GetAction(toviCommand::CheckForUpdates);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_U));
    EXPECT_EQ(action->text(), QStringLiteral("Check For Updates..."));
    // Two OK answers, one for the menu action and one for SendCommand. Both calls must show the
    // same no-update text.
    toviMessageBoxScript answers{IDOK, IDOK};
    action->trigger();
    frame.SendCommand(toviCommand::CheckForUpdates);
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_EQ(answers.Requests()[0].text, kNoUpdate);
    EXPECT_EQ(answers.Requests()[1].text, kNoUpdate);
    // The type is compared in full: OK button, warning icon and plain text, with no other bit set.
    EXPECT_EQ(answers.Last().type, MB_OK | MB_ICONWARNING | MB_PLAINTEXT);
}

namespace
{
// The main window with a user logged in; the Resource Center opened from
// it is handed to the test instead of running modally.
class ResCenter : public toviLoggedInFrameTest
{
protected:
    ResCenter() : toviLoggedInFrameTest(kUser) {}

    void SetUp() override
    {
        toviLoggedInFrameTest::SetUp();
        // Links from the dialog are recorded into opened and reported as opened, so none reaches a
        // browser.
        frame->SetUrlOpener(
            [this](const QUrl& url)
            {
                opened << url;
                return true;
            });
    }

    // Opens the Resource Center and runs body on it once the page shows
    // something other than the waiting text.
    void Open(const std::function<void(CToviResCenterDlg&)>& body)
    {
        // The hook replaces the modal run, so SendCommand returns once body has run. ran shows
        // whether the hook was reached at all.
        bool ran = false;
        frame->SetResCenterHook(
            [&](CToviResCenterDlg& dialog)
            {
                dialog.show();
                // Waits up to 15000 ms for content that is neither empty nor the waiting text.
                // This is an EXPECT, so body still runs after a timeout.
                EXPECT_TRUE(toviWaitFor(
                    [&] {
                        return !dialog.GetContent().isEmpty() &&
                               !dialog.GetContent().contains(QStringLiteral("Please wait"));
                    },
                    15000));
                body(dialog);
                ran = true;
            });
        frame->SendCommand(toviCommand::ResourceCenter);
        EXPECT_TRUE(ran);
    }

    CToviBuilderView* Builder(int slot) { return frame->GetBuilderView(slot); }

    // Filled by the opener set in SetUp, and read by the link checks of RefusesOtherAddresses.
    QList<QUrl> opened;
};
} // namespace

// Tools > Resource Center and both builders' "Resource Center..." items
// open the same dialog.
TEST_F(ResCenter, OpenedFromTheToolsMenuAndTheBuilders)
{
    // This local counter hides the fixture's opened list. It counts only dialogs titled "Resource
    // Center", and the hook only counts, so each trigger returns at once.
    int opened = 0;
    frame->SetResCenterHook([&](CToviResCenterDlg& dialog)
                            { opened += dialog.windowTitle() == "Resource Center"; });
    QAction* tools = frame->GetAction(toviCommand::ResourceCenter);
    ASSERT_NE(tools, nullptr);
    tools->trigger();
    EXPECT_EQ(opened, 1);
    // Each builder's module is switched in before its command runs. The expected total of 3 is one
    // from Tools plus one from each builder.
    for (int slot : {CMainFrame::SlotWorkout, CMainFrame::SlotDiet})
    {
        ASSERT_TRUE(frame->SwitchModule(slot, true, true));
        EXPECT_TRUE(Builder(slot)->RunCommand(toviBuilderCommand::ResourceCenter));
    }
    EXPECT_EQ(opened, 3);
}

// The dialog closes by its Close button and by Escape typed while the page
// has the keyboard, as a page eats the keys a dialog would see.
TEST_F(ResCenter, ClosesByItsButtonAndEscape)
{
    Open(
        [](CToviResCenterDlg& dialog)
        {
            auto* close = dialog.findChild<QPushButton*>(QStringLiteral("closeButton"));
            ASSERT_NE(close, nullptr);
            // Removing '&' makes the check ignore where the mnemonic marker sits.
            EXPECT_EQ(close->text().remove(QLatin1Char('&')), QStringLiteral("Close"));
            EXPECT_TRUE(close->isVisible());
            close->click();
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), int(QDialog::Rejected));

            dialog.show();
            // keyClick needs an active window with focus. When the HTML control hands focus to an
            // inner widget, the key goes to that proxy, the widget that really receives keys.
            QApplication::setActiveWindow(&dialog);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            QWidget* page = dialog.GetHtmlCtrl()->focusProxy() ? dialog.GetHtmlCtrl()->focusProxy()
                                                               : dialog.GetHtmlCtrl();
            page->setFocus();
            QTest::keyClick(page, Qt::Key_Escape);
            EXPECT_FALSE(dialog.isVisible());
        });
}

// The installation's catalogue: the page shows it through the style sheet,
// and a template installs into the Workout Builder's Templates after the
// question; No leaves everything as it was.
TEST_F(ResCenter, InstallsFromTheInstallationsCatalogue)
{
    // Consumed in order: No to the first question, Yes and then OK for the workout install, Yes
    // and then OK for the diet install. Remaining 0 proves that all five boxes appeared, and
    // Unscripted 0 that no others did.
    toviMessageBoxScript answers{IDNO, IDYES, IDOK, IDYES, IDOK};
    Open(
        [&](CToviResCenterDlg& dialog)
        {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Resource Center"));
            EXPECT_TRUE(dialog.GetContent().contains(QStringLiteral("Strength 5x5")));
            EXPECT_TRUE(
                dialog.GetContent().contains(QStringLiteral("app:installd::templates/balanced-day.xml")));
            // What the page shows is what was set.
            EXPECT_TRUE(toviWaitFor(
                [&]
                {
                    return toviEvalString(dialog.GetHtmlCtrl(),
                                          QStringLiteral("document.getElementById('data')."
                                                         "innerText"))
                        .contains(QStringLiteral("Push Pull Legs"));
                },
                10000));

            // The first run is answered No: the question appears and the Workout Templates still
            // lack the template.
            dialog.RunCommand(QStringLiteral("installw::templates/strength-5x5.xml"));
            EXPECT_EQ(answers.Last().text, QStringLiteral("Are you sure you want to install this template?"));
            EXPECT_EQ(answers.Last().type, MB_YESNO | MB_ICONQUESTION);
            EXPECT_FALSE(
                templateNames(Builder(CMainFrame::SlotWorkout)).contains(QStringLiteral("Strength 5x5")));

            dialog.RunCommand(QStringLiteral("installw::templates/strength-5x5.xml"));
            EXPECT_EQ(answers.Last().text, QStringLiteral("The template has been successfully imported."));
            EXPECT_TRUE(
                templateNames(Builder(CMainFrame::SlotWorkout)).contains(QStringLiteral("Strength 5x5")));

            // installd lands in the Diet builder, while installw goes to the Workout builder.
            dialog.RunCommand(QStringLiteral("installd::templates/balanced-day.xml"));
            EXPECT_EQ(answers.Last().text, QStringLiteral("The template has been successfully imported."));
            EXPECT_TRUE(templateNames(Builder(CMainFrame::SlotDiet))
                            .contains(QStringLiteral("Balanced Day of Meals")));
        });
    EXPECT_EQ(answers.Remaining(), 0);
    EXPECT_EQ(answers.Unscripted(), 0);
}

// A catalogue and templates of a web server: relative and absolute
// addresses, a template that is no item, one of the wrong module, a 404.
TEST_F(ResCenter, InstallsFromAWebCatalogue)
{
    toviLocalHttpServer server;
    // With the default lang "us" the catalogue is asked for at /rc/soft/tovipe_us.xml, and
    // relative hrefs resolve under /rc/soft/, as "t/full.xml" does to /rc/soft/t/full.xml.
    OptionsFile options(server.Url(QStringLiteral("/rc/")).toString());
    // A path outside /rc/, used to show that an absolute address is fetched as given.
    const QByteArray absolute = server.Url(QStringLiteral("/elsewhere/ppl.xml")).toEncoded();
    server.Route("/rc/soft/tovipe_us.xml",
                 {200, "text/xml",
                  "<catalogue><section name=\"Remote\"><template type=\"workout\" href=\"t/full.xml\" "
                  "name=\"Remote Full Body\"><description>d</description></template></section></catalogue>"});
    server.Route("/rc/soft/t/full.xml",
                 {200, "text/xml", shippedFile(QStringLiteral("soft/templates/fullbody-beginner.xml"))});
    server.Route("/elsewhere/ppl.xml",
                 {200, "text/xml", shippedFile(QStringLiteral("soft/templates/push-pull-legs.xml"))});
    // Not well-formed XML, unlike notitem.xml, which is well-formed but has the wrong root. The
    // two give different messages.
    server.Route("/rc/soft/t/broken.xml", {200, "text/xml", "<item><part></item>"});
    server.Route("/rc/soft/t/notitem.xml", {200, "text/xml", "<catalogue/>"});

    toviMessageBoxScript answers;
    Open(
        [&](CToviResCenterDlg& dialog)
        {
            EXPECT_TRUE(dialog.GetContent().contains(QStringLiteral("Remote Full Body")));
            struct Case
            {
                QString command;
                QString message; // first line
                const char* installed;
            };
            // installd on a workout template is refused as the wrong module. missing.xml has no
            // route.
            const Case cases[] = {
                {QStringLiteral("installw::t/full.xml"),
                 QStringLiteral("The template has been successfully imported."), "Beginner Full Body"},
                {QStringLiteral("installw::") + QString::fromLatin1(absolute),
                 QStringLiteral("The template has been successfully imported."), "Push Pull Legs"},
                {QStringLiteral("installw::t/broken.xml"),
                 QStringLiteral("Error - The data downloaded is not a valid XML document."), nullptr},
                {QStringLiteral("installw::t/notitem.xml"),
                 QStringLiteral("The program could not import the template."), nullptr},
                {QStringLiteral("installd::t/full.xml"),
                 QStringLiteral("The program could not import the template."), nullptr},
                {QStringLiteral("installw::t/missing.xml"),
                 QStringLiteral("Error - Cannot download data, check your internet connection."), nullptr},
            };
            for (const Case& c : cases)
            {
                // The lists are taken before each case, so a failed install is compared with the
                // state just before it and not with the start.
                const QStringList dietBefore = templateNames(Builder(CMainFrame::SlotDiet));
                const QStringList workoutBefore = templateNames(Builder(CMainFrame::SlotWorkout));
                // Yes for the question and OK for the result box. Only Unscripted is checked
                // afterwards, so an unused OK does not fail a case.
                answers.Push(IDYES);
                answers.Push(IDOK);
                dialog.RunCommand(c.command);
                EXPECT_EQ(answers.Last().text.section(QLatin1Char('\n'), 0, 0), c.message)
                    << c.command.toStdString();
                if (c.installed)
                    EXPECT_TRUE(
                        templateNames(Builder(CMainFrame::SlotWorkout)).contains(QLatin1String(c.installed)));
                else
                {
                    EXPECT_EQ(templateNames(Builder(CMainFrame::SlotWorkout)), workoutBefore);
                    EXPECT_EQ(templateNames(Builder(CMainFrame::SlotDiet)), dietBefore);
                }
            }
        });
    EXPECT_EQ(answers.Unscripted(), 0);
    // Every fetch, the catalogue and each template, is a GET.
    for (const QString& request : server.Requests())
        EXPECT_TRUE(request.startsWith(QStringLiteral("GET "))) << request.toStdString();
}

// Addresses a catalogue may not use: nothing asked, fetched or opened. Web
// links open in the desktop's browser.
TEST_F(ResCenter, RefusesOtherAddresses)
{
    toviLocalHttpServer server;
    OptionsFile options(server.Url(QStringLiteral("/rc/")).toString());
    server.Route("/rc/soft/tovipe_us.xml", {200, "text/xml", "<catalogue/>"});
    toviMessageBoxScript answers;
    Open(
        [&](CToviResCenterDlg& dialog)
        {
            // Counted after the catalogue has loaded, so only fetches caused by the links below
            // would change it.
            const int requests = int(server.Requests().size());
            for (const char* link : {"javascript:alert(1)", "ftp://127.0.0.1/t.xml", "file:///etc/passwd",
                                     "data:text/xml,<item/>", "qrc:/res/HOME.HTM"})
            {
                const int before = answers.Count();
                dialog.RunCommand(QStringLiteral("installw::") + QLatin1String(link));
                // One warning, and no question before it.
                ASSERT_EQ(answers.Count(), before + 1) << link;
                EXPECT_TRUE(answers.Last().text.startsWith(
                    QStringLiteral("The program could not import the template.")))
                    << link;
                EXPECT_EQ(answers.Last().type, MB_OK | MB_ICONWARNING | MB_PLAINTEXT) << link;
            }
            EXPECT_EQ(int(server.Requests().size()), requests);

            // download:: with these non-web schemes must never reach the opener.
            for (const char* link :
                 {"javascript:alert(1)", "file:///etc/passwd", "ftp://h.test/", "app:Home"})
                dialog.RunCommand(QStringLiteral("download::") + QLatin1String(link));
            EXPECT_TRUE(opened.isEmpty());
            // An https address is passed on unchanged, query included. The unknown command after
            // it opens nothing.
            dialog.RunCommand(QStringLiteral("download::https://www.zelmora.example/x?a=1&b=2"));
            EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://www.zelmora.example/x?a=1&b=2"))});
            dialog.RunCommand(QStringLiteral("something else"));
            EXPECT_EQ(opened.size(), 1);
        });
}

// Installing while logged out says so and fetches nothing.
TEST_F(ResCenter, LoggedOutNeverFetches)
{
    toviLocalHttpServer server;
    OptionsFile options(server.Url(QStringLiteral("/rc")).toString());
    server.Route("/rc/soft/tovipe_us.xml", {200, "text/xml", "<catalogue/>"});
    server.Route("/rc/soft/t.xml",
                 {200, "text/xml", shippedFile(QStringLiteral("soft/templates/strength-5x5.xml"))});
    // Logged out before opening. The catalogue is still fetched, as the final request list shows,
    // but installs are refused.
    toviTestLogOut();
    // Two Yes answers are scripted, but Count 2 together with the text check shows that each
    // install gave only the information box and no question.
    toviMessageBoxScript answers{IDYES, IDYES};
    Open(
        [&](CToviResCenterDlg& dialog)
        {
            dialog.RunCommand(QStringLiteral("installw::t.xml"));
            dialog.RunCommand(QStringLiteral("installd::t.xml"));
        });
    ASSERT_EQ(answers.Count(), 2);
    for (const toviMessageBoxRequest& request : answers.Requests())
    {
        EXPECT_EQ(request.text,
                  QStringLiteral("You must be logged in prior to downloading and installing templates."));
        // Only the icon bits are compared, through MB_ICONMASK.
        EXPECT_EQ(request.type & MB_ICONMASK, unsigned(MB_ICONINFORMATION));
    }
    EXPECT_EQ(server.Requests(), QStringList{QStringLiteral("GET /rc/soft/tovipe_us.xml")});
}

// What the page shows when the catalogue cannot be had: the wrapped error,
// escaped; without a language nothing is fetched at all.
TEST(ResCenterPage, ShowsWhyThereIsNoCatalogue)
{
    // lang is passed to OptionsFile, where nullptr removes the language from the options.
    struct Case
    {
        const char* name;
        toviHttpResponse response;
        const char* lang;
        QString text;
    };
    const Case cases[] = {
        {"not XML",
         {200, "text/html", "<html><p>Hello"},
         "us",
         QStringLiteral("Error - The data downloaded is not a valid XML document.")},
        {"404",
         {404, "text/html", "<html/>"},
         "us",
         QStringLiteral("Error - Cannot download data, check your internet connection.")},
        {"empty",
         {200, "text/xml", ""},
         "us",
         QStringLiteral("Error - Cannot download data, check your internet connection.")},
        {"never answers",
         {200, "text/xml", {}, true},
         "us",
         QStringLiteral("Error - Cannot send request, check your internet connection.")},
        {"another format",
         {200, "text/xml", "<rss><channel/></rss>"},
         "us",
         QStringLiteral("Error - Cannot apply transformation (internal).")},
        {"no language",
         {200, "text/xml", "<catalogue/>"},
         nullptr,
         QStringLiteral("Error - Cannot find connection options (internal).")},
    };
    for (const Case& c : cases)
    {
        toviLocalHttpServer server;
        OptionsFile options(server.Url(QStringLiteral("/")).toString(), c.lang);
        CToviFetch::SetTransferTimeout(400);
        server.Route("/soft/tovipe_us.xml", c.response);
        // Built directly, without a main window, so the page loads on show().
        CToviResCenterDlg dialog({}, {});
        dialog.show();
        // Waits until "Error" appears, then compares the whole content with Wrap(text), which
        // checks the wrapping and the escaping exactly.
        ASSERT_TRUE(toviWaitFor([&] { return dialog.GetContent().contains(QStringLiteral("Error")); }, 15000))
            << c.name;
        EXPECT_EQ(dialog.GetContent(), toviResCenterText::Wrap(c.text)) << c.name;
        // One catalogue request when a language is set, and none without one.
        EXPECT_EQ(server.Requests().size(), c.lang ? 1 : 0) << c.name;
    }
}
