#pragma once

#include <QString>
#include <QUrl>

class QWebEnginePage;

// Start-up of the page engine and the compiled-in pages.

// Call once before the QApplication is created (main.cpp and test mains).
// Qt WebEngine needs shared OpenGL contexts, set only before the application
// object exists, and refuses to start its sandbox as root: for the root user
// the sandbox is switched off (QTWEBENGINE_DISABLE_SANDBOX=1) unless the
// environment already decides. It also makes the schemes of the pages known
// to the engine: "app", without which app: links that script follows never
// reach the page hosts, and "tovi", the address of the compiled-in pages.
void toviPrepareWebEngine();

// Registers the pages, style sheets, script and pictures compiled into the
// program (":/res/..."). They live in a static library, so nothing registers
// them before this runs; the page hosts call it themselves, and calling it
// again does nothing.
void toviInitUiResources();

// "tovi://res/" + name: the address of the compiled-in page or picture
// ":/res/" + name. Pages refer to each other, to their style sheets, script
// and pictures by relative names, which resolve against this same folder, and
// may show pictures of local files by their file: addresses
// (QUrl::fromLocalFile), which pages under "qrc:" may not.
QUrl toviPageUrl(const QString& name);

// The help pages that ship beside the program in the "help" folder of the
// installation, shown in the program's help window: the folder, "Getting
// Started" and the "Help Index".
QString toviHelpFolder();
QString toviGettingStartedPath();
QString toviHelpIndexPath();

// The page shows the program's colour scheme: the class "dark" or "light" on
// its <html> from the moment a document exists (COMMON.CSS defines the
// colours of both) and the scheme's ground before it paints, switched on the
// document shown when the scheme changes.
void toviFollowColorScheme(QWebEnginePage* page);
