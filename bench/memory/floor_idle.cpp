// The floor of the memory benchmark: the least a Qt WebEngine window needs
// to show one compiled-in page, kept open. Prints "ready" once the page has
// loaded, then stays until its standard input closes, so whoever started it
// can read the memory of its processes at rest.

#include <QApplication>
#include <QSocketNotifier>
#include <QWebEngineView>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(floor);

    QWebEngineView view;
    view.resize(780, 600);
    QObject::connect(&view, &QWebEngineView::loadFinished,
                     [](bool ok)
                     {
                         std::printf("%s\n", ok ? "ready" : "failed");
                         std::fflush(stdout);
                         if (!ok)
                             QCoreApplication::exit(1);
                     });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated,
                     [&input]
                     {
                         char buffer[64];
                         if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                         {
                             input.setEnabled(false);
                             QCoreApplication::quit();
                         }
                     });
    view.load(QUrl(QStringLiteral("qrc:/floor/floor.html")));
    view.show();
    return app.exec();
}
