// Every page of the manual drawn in the help window on a real (virtual)
// display, in English and as a German user reads it: one picture per page
// (help-page-NAME.png, help-page-de-NAME.png) kept beside the test results
// for people to read, and the checks that every picture of a page loaded and
// that no stored code shows.

#include "CMainFrame.h"
#include "CToviHelpWindow.h"
#include "toviFrameTestUtils.h"
#include "toviHtmlSetup.h"
#include "toviScreenshot.h"
#include "toviTranslations.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace
{
// Big enough to show most of a page, within the virtual screen.
constexpr QSize kWindowSize(1180, 980);

// [pictures on the page, the addresses of those that did not load]. The page
// has loaded, so every picture has either come or failed.
const QString kPictures = QStringLiteral(
    "(function () { var all = Array.from(document.images);"
    " return [all.length, all.filter(function (i) { return !i.complete || i.naturalWidth === 0; })"
    "                        .map(function (i) { return i.getAttribute('src'); })]; })()");

QString cleanPath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Draws each page of folder (the help folder or its language folder) in the
// help window, asked for by its English name as the program asks for it,
// and saves it as <prefix><page>.png.
void shootPages(const QString& folder, const QString& prefix)
{
    const QStringList pages = QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(pages.isEmpty()) << folder.toStdString();

    // Without profiles: the first start's wizard is no part of this.
    CMainFrame frame;
    frame.show();
    frame.SendCommand(QStringLiteral("HelpIndex"));
    CToviHelpWindow* help = frame.GetHelpWindow();
    ASSERT_NE(help, nullptr);
    {
        QSignalSpy loaded(help, &CToviHelpWindow::pageLoaded);
        ASSERT_TRUE(toviWaitFor([&] { return !loaded.isEmpty(); }, 30000));
    }
    help->resize(kWindowSize);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(help));

    for (const QString& page : pages)
    {
        SCOPED_TRACE((prefix + page).toStdString());
        QSignalSpy loaded(help, &CToviHelpWindow::pageLoaded);
        ASSERT_TRUE(help->ShowPage(toviHelpFolder() + QLatin1Char('/') + page));
        ASSERT_TRUE(toviWaitFor([&] { return !loaded.isEmpty(); }, 30000));
        EXPECT_EQ(cleanPath(help->GetView()->url().toLocalFile()),
                  cleanPath(folder + QLatin1Char('/') + page));

        const QString pictures = toviEvalJson(help->GetView(), kPictures);
        EXPECT_FALSE(pictures.startsWith(QLatin1String("[0,"))) << "a page without a picture";
        EXPECT_TRUE(pictures.endsWith(QLatin1String(",[]]")))
            << "pictures that did not load: " << pictures.toStdString();

        toviSpinEvents(300);
        const QImage picture =
            help->screen()->grabWindow(help->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(
            picture.save(shotFile(prefix + QFileInfo(page).completeBaseName() + QStringLiteral(".png"))));
        toviExpectNoStoredCodes(*help, prefix + page);
    }
}

// English first: once installed, a translation stays for the process.
TEST(HelpShots, EveryEnglishPage)
{
    shootPages(toviHelpFolder(), QStringLiteral("help-page-"));
}

// A German user gets the page of the German folder for each page it holds.
TEST(HelpShots, EveryGermanPage)
{
    ASSERT_TRUE(toviInstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    shootPages(toviHelpFolder() + QStringLiteral("/de"), QStringLiteral("help-page-de-"));
}
} // namespace
