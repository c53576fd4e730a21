#include "CToviApp.h"
#include "CToviColorScheme.h"
#include "toviHtmlSetup.h"
#include "toviProfileDialogs.h"
#include "toviTranslations.h"
#include "toviWindowDialogs.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Every page the program shows is one of its own compiled-in pages, so
    // one renderer process can serve them all: starting one process instead
    // of one per pane shortens the start, most on a busy machine.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--renderer-process-limit"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --renderer-process-limit=1").trimmed());
    toviPrepareWebEngine();
    QApplication app(argc, argv);
    toviInstallColorScheme();
    QApplication::setOrganizationName(QStringLiteral("Zelmora"));
    QApplication::setApplicationName(QStringLiteral("Toviplan"));
    toviInstallTranslations();
    // The libraries below the windows ask their questions through seams;
    // from here on windows answer them.
    toviInstallWindowDialogs();
    toviInstallLoginDialogs();

    CToviApp theApp;
    switch (theApp.InitInstance())
    {
    case CToviApp::Started:
        return app.exec();
    case CToviApp::AlreadyRunning:
        return 0;
    default:
        return 1;
    }
}
