// The floor of the start-up benchmark: the least a Qt WebEngine window needs
// to show one compiled-in page. Prints how long after its start the page had
// loaded (since TOVI_BENCH_T0_NS, CLOCK_REALTIME nanoseconds taken by the
// caller just before starting it), then ends; with TOVI_BENCH_STAY=1 it stays
// open (the idle benchmark watches it at rest).

#include <QApplication>
#include <QWebEngineView>
#include <cstdio>
#include <ctime>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(floor);

    QWebEngineView view;
    view.resize(780, 600);
    const bool stay = qEnvironmentVariable("TOVI_BENCH_STAY") == QLatin1String("1");
    QObject::connect(&view, &QWebEngineView::loadFinished,
                     [stay](bool ok)
                     {
                         timespec now{};
                         clock_gettime(CLOCK_REALTIME, &now);
                         const double t0 = qEnvironmentVariable("TOVI_BENCH_T0_NS").toDouble();
                         const double ms = (double(now.tv_sec) * 1e9 + double(now.tv_nsec) - t0) / 1e6;
                         std::printf("%s after %.1f ms\n", ok ? "page loaded" : "page failed", ms);
                         std::fflush(stdout);
                         if (!stay)
                             QCoreApplication::exit(ok ? 0 : 1);
                     });
    view.load(QUrl(QStringLiteral("qrc:/floor/floor.html")));
    view.show();
    return app.exec();
}
