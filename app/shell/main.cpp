#include "CToviUIApp.h"
#include "toviHtmlSetup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    toviPrepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zelmora"));
    QApplication::setApplicationName(QStringLiteral("Toviplan"));

    CToviUIApp theApp;
    switch (theApp.InitInstance())
    {
    case CToviUIApp::Started:
        return app.exec();
    case CToviUIApp::AlreadyRunning:
        return 0;
    default:
        return 1;
    }
}
