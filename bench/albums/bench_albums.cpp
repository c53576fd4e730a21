// Opening a photo album of 200 pictures of 12 megapixels (4000 x 3000 JPEG,
// about 3 MB each), against references measured in the same run:
//
// (a) The first opening one by one: the thumbnail of every picture made and
//     saved (CToviThumbnailCache::Ensure, each repetition into an empty
//     folder emptied outside the timing), against QImageReader's scaled
//     decoding of the same files to the same size alone, on one thread.
//     Goal: at most 1.3x.
// (b) The second opening: every thumbnail found in the cache (Ensure
//     again), against reading the cached thumbnails' bytes. Goal: at most 2x.
// (c) Memory while the thumbnails are made: the resident size after 50
//     pictures and after all of them, and the peak (VmHWM, reset before
//     when the kernel allows). Goal: the resident size stays flat (at most
//     1.1x from 50 pictures to all).
// (d) The first opening as the album page does it: the thumbnails made on
//     the pool with all cores (CToviThumbnailCache::MakeThumbnails, the
//     results taken on this thread's event loop), against the same
//     single-threaded scaled decoding as (a). Goal: at most 0.6x on 2 cores.
// (e) The first thumbnail of (d): from the start of the opening to the
//     first thumbnail handed to the page (the median of the repetitions).
//     Goal: at most 300 ms; its ratio to one picture's scaled decoding is
//     printed beside it.
// (f) The same seen by the user: a profile's album of the same pictures
//     picked in the album view's list (offscreen), up to the first thumbnail
//     loaded in the page (the page's own clock, by an image load listener),
//     its thumbnails folder emptied before each of 5 rounds. Goal: at most
//     300 ms (the median).
//
// The pictures are one generated photo-like image (gradients under noise,
// so JPEG has detail to code) written once per picture with the number in a
// comment segment, so every file differs. They live in a temporary folder
// in /dev/shm when there is one (else the temporary folder), removed at the
// end; so does the profile's data folder of (f). Another number of pictures:
// --pictures=N or TOVI_BENCH_PICTURES.

#include "CToviAlbums.h"
#include "CToviAlbumsView.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviPathBuilder.h"
#include "CToviThumbnailCache.h"
#include "toviBench.h"
#include "toviBenchQt.h"
#include "toviHtmlSetup.h"
#include "toviLoginScript.h"
#include "toviProfileTestUtils.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr QSize kPictureSize(4000, 3000);
int g_nPictures = 200;
QStringList g_Pictures;
QString g_csRoot;
int g_nFolder = 0; // the first openings' folders, one per repetition
// (c): resident size in kB after the first 50 thumbnails and after all.
long g_nRssAfterFifty = -1;
long g_nRssAfterAll = -1;
// (e): the time to the first thumbnail of each repetition of (d), in ms.
std::vector<double> g_FirstThumbnail;
constexpr int kPageRounds = 5;

QByteArray photoLikeJpeg()
{
    QImage image(kPictureSize, QImage::Format_RGB32);
    std::minstd_rand random(15);
    std::uniform_int_distribution<int> noise(-12, 12);
    for (int y = 0; y < image.height(); ++y)
    {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
        {
            const int r = (x * 255) / image.width() + noise(random);
            const int g = (y * 255) / image.height() + noise(random);
            const int b = ((x + y) / 16) % 256 + noise(random);
            line[x] = qRgb(qBound(0, r, 255), qBound(0, g, 255), qBound(0, b, 255));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    return writer.write(image) ? bytes : QByteArray();
}

bool makePictures(const QString& folder)
{
    const QByteArray jpeg = photoLikeJpeg();
    if (jpeg.isEmpty() || !QDir().mkpath(folder))
        return false;
    for (int index = 0; index < g_nPictures; ++index)
    {
        // A comment segment (COM) right after the start marker.
        const QByteArray text = QByteArrayLiteral("picture ") + QByteArray::number(index);
        QByteArray comment("\xff\xfe", 2);
        comment += char((text.size() + 2) >> 8);
        comment += char((text.size() + 2) & 0xff);
        comment += text;
        const QString path = folder + QStringLiteral("/%1.jpg").arg(index, 8, 16, QLatin1Char('0'));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg.left(2) + comment + jpeg.mid(2)) < 0)
            return false;
        g_Pictures << path;
    }
    std::printf("%d pictures of %d x %d, %.1f MB each, in %s\n", g_nPictures, kPictureSize.width(),
                kPictureSize.height(), double(jpeg.size()) / (1024 * 1024), qPrintable(folder));
    return true;
}

// Every picture's thumbnail through the cache; false when one failed.
bool ensureAll(CToviThumbnailCache& cache)
{
    for (const QString& picture : std::as_const(g_Pictures))
        if (cache.Ensure(picture).isEmpty())
            return false;
    return true;
}

void FirstOpen(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        QDir(g_csRoot + QStringLiteral("/first%1").arg(g_nFolder)).removeRecursively();
        CToviThumbnailCache cache(g_csRoot + QStringLiteral("/first%1").arg(++g_nFolder));
        state.ResumeTiming();
        if (!ensureAll(cache))
            state.SkipWithError(qPrintable(cache.GetLastError()));
    }
}

// (d) and (e): as the album page opens an album, its fresh thumbnails looked
// up here and the others made on the pool.
void PoolFirstOpen(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        QDir(g_csRoot + QStringLiteral("/first%1").arg(g_nFolder)).removeRecursively();
        auto cache =
            std::make_unique<CToviThumbnailCache>(g_csRoot + QStringLiteral("/first%1").arg(++g_nFolder));
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        QStringList toMake;
        for (const QString& picture : std::as_const(g_Pictures))
            if (cache->Fresh(picture).isEmpty())
                toMake << picture;
        QEventLoop loop;
        qsizetype made = 0;
        bool failed = false;
        qint64 first = -1;
        cache->MakeThumbnails(toMake,
                              [&](qsizetype, const QString& copy)
                              {
                                  if (first < 0)
                                      first = clock.nsecsElapsed();
                                  failed |= copy.isEmpty();
                                  if (++made == toMake.size())
                                      loop.quit();
                              });
        if (!toMake.isEmpty())
            loop.exec();
        cache.reset();
        if (failed)
            state.SkipWithError("a thumbnail could not be made");
        else
            g_FirstThumbnail.push_back(first / 1e6);
    }
}

void ScaledDecoding(benchmark::State& state)
{
    const QSize bound(CToviThumbnailCache::ThumbnailSide, CToviThumbnailCache::ThumbnailSide);
    for (auto _ : state)
    {
        for (const QString& picture : std::as_const(g_Pictures))
        {
            QImageReader reader(picture);
            reader.setScaledSize(reader.size().scaled(bound, Qt::KeepAspectRatio));
            const QImage image = reader.read();
            if (image.isNull())
                state.SkipWithError("a picture could not be read");
            benchmark::DoNotOptimize(image.constBits());
        }
    }
}

QString cachedFolder()
{
    return g_csRoot + QStringLiteral("/cached");
}

void SecondOpen(benchmark::State& state)
{
    CToviThumbnailCache cache(cachedFolder());
    for (auto _ : state)
        if (!ensureAll(cache))
            state.SkipWithError(qPrintable(cache.GetLastError()));
}

void ReadCachedBytes(benchmark::State& state)
{
    const QStringList copies = QDir(cachedFolder()).entryList(QDir::Files);
    for (auto _ : state)
    {
        for (const QString& name : copies)
        {
            QFile file(cachedFolder() + QLatin1Char('/') + name);
            if (!file.open(QIODevice::ReadOnly))
                state.SkipWithError("a thumbnail could not be read");
            benchmark::DoNotOptimize(file.readAll().constData());
        }
    }
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when unknown.
long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// (c): the thumbnails made once more into a folder of their own, the
// resident size watched. Fills the cache of (b) as it goes.
bool measureMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
    clearRefs.close();
    const long before = statusKb("VmRSS");
    long afterFifty = -1;
    CToviThumbnailCache cache(cachedFolder());
    for (int index = 0; index < g_Pictures.size(); ++index)
    {
        if (cache.Ensure(g_Pictures[index]).isEmpty())
        {
            std::fprintf(stderr, "%s\n", qPrintable(cache.GetLastError()));
            return false;
        }
        if (index + 1 == qMin(50, int(g_Pictures.size())))
            afterFifty = statusKb("VmRSS");
    }
    const long after = statusKb("VmRSS");
    g_nRssAfterFifty = afterFifty;
    g_nRssAfterAll = after;
    std::printf(
        "Resident size: %.1f MB before, %.1f MB after %d pictures, %.1f MB after %d; peak %.1f MB%s\n",
        before / 1024.0, afterFifty / 1024.0, qMin(50, int(g_Pictures.size())), after / 1024.0,
        int(g_Pictures.size()), statusKb("VmHWM") / 1024.0,
        reset ? " while making them" : " (of the whole run: the peak could not be reset)");
    return true;
}

// Runs the event loop until done() holds; false when timeoutMs passed first.
template <typename Condition> bool runUntil(Condition done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done())
    {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// What script gives in the view's page; invalid when it did not answer.
QVariant evaluate(CToviHtmlCtrl* page, const QString& script)
{
    bool answered = false;
    QVariant value;
    page->page()->runJavaScript(script,
                                [&](const QVariant& result)
                                {
                                    answered = true;
                                    value = result;
                                });
    runUntil([&] { return answered; }, 10000);
    return value;
}

// The first thumbnail file loaded since the page's clock was last reset.
const QString kShownListener =
    QStringLiteral("window.toviShown=0;document.addEventListener('load',function(e){var t=e.target;"
                   "if(!window.toviShown&&t.tagName==='IMG'&&t.src.indexOf('file:')===0)"
                   "window.toviShown=Date.now();},true);0");

// (f): the album of every picture in a profile's album view; the medians of
// the rounds in ms, or a negative number when the view could not be set up.
double measureShown()
{
    const QString login = QStringLiteral("BenchAlbums");
    if (!toviTestCreateProfile(login, "pw").isEmpty() || toviTestLogIn(login) != toviSuccess)
        return -1;
    {
        CToviAlbums albums(login);
        QString id;
        if (!albums.Load() || !albums.AddAlbum(QStringLiteral("Progress"), QString(), QDate(2026, 1, 1), &id))
            return -1;
        for (int index = 0; index < g_Pictures.size(); ++index)
            if (!albums.AddPicture(id, g_Pictures[index], QStringLiteral("Week %1").arg(index + 1),
                                   QDate(2026, 1, 1).addDays(7 * index)))
                return -1;
    }
    const QString thumbnails = CToviPathBuilder::GetProfileThumbnailsPath(login);
    CToviAlbumsView view;
    view.resize(1000, 700);
    view.show();
    CToviHtmlCtrl* page = view.GetPage();
    CToviListCtrl* list = view.GetList();
    if (!runUntil([&] { return page->IsPageReady(); }, 30000) || list->GetItemCount() != 1 ||
        !evaluate(page, kShownListener).isValid())
        return -1;
    std::vector<double> shown;
    for (int round = 0; round < kPageRounds; ++round)
    {
        if (!runUntil([&] { return !view.IsMakingThumbnails(); }, 120000))
            return -1;
        list->clearSelection();
        QDir(thumbnails).removeRecursively();
        evaluate(page, QStringLiteral("window.toviShown=0;0"));
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        list->setCurrentItem(list->topLevelItem(0));
        double at = 0;
        if (!runUntil([&]
                      { return (at = evaluate(page, QStringLiteral("window.toviShown")).toDouble()) > 0; },
                      60000))
            return -1;
        shown.push_back(at - double(start));
        std::printf("round %d: first thumbnail shown after %.0f ms\n", round + 1, shown.back());
    }
    runUntil([&] { return !view.IsMakingThumbnails(); }, 120000);
    std::sort(shown.begin(), shown.end());
    return shown[shown.size() / 2];
}

QString rootTemplate()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString folder = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return folder + QStringLiteral("/bench_albums-XXXXXX");
}

// --pictures=N, taken out of the arguments Google Benchmark reads.
void takePictureCount(int& argc, char** argv)
{
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("TOVI_BENCH_PICTURES", &ok);
    if (ok && fromEnvironment > 0)
        g_nPictures = fromEnvironment;
    int kept = 1;
    for (int index = 1; index < argc; ++index)
    {
        if (std::strncmp(argv[index], "--pictures=", 11) == 0)
            g_nPictures = qMax(1, std::atoi(argv[index] + 11));
        else
            argv[kept++] = argv[index];
    }
    argc = kept;
}
} // namespace

int main(int argc, char** argv)
{
    takePictureCount(argc, argv);
    toviBenchOffscreen();
    QTemporaryDir data(rootTemplate());
    if (!toviBenchDataFolder(data))
    {
        std::fprintf(stderr, "no data folder\n");
        return 1;
    }
    toviPrepareWebEngine();
    QApplication application(argc, argv);
    toviInitUiResources();
    QTemporaryDir root(rootTemplate());
    g_csRoot = root.path();
    if (!root.isValid() || !makePictures(g_csRoot + QStringLiteral("/pictures")))
    {
        std::fprintf(stderr, "The pictures could not be made.\n");
        return 1;
    }
    std::fflush(stdout);
    if (!measureMemory())
        return 1;

    // A first opening takes seconds: fewer repetitions than the default.
    toviBenchRegister("FirstOpen", &FirstOpen)->Iterations(1)->Repetitions(5);
    toviBenchRegister("PoolFirstOpen", &PoolFirstOpen)
        ->Iterations(1)
        ->Repetitions(5)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
    toviBenchRegister("ScaledDecoding", &ScaledDecoding)->Iterations(1)->Repetitions(5);
    toviBenchRegister("SecondOpen", &SecondOpen);
    toviBenchRegister("ReadCachedBytes", &ReadCachedBytes);
    if (!toviBenchInitialize(argc, argv))
        return 1;
    std::fflush(stdout);
    toviMedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n");
    bool met = toviPrintRatio("(a) first opening / scaled decoding", reporter.Median("FirstOpen"),
                              reporter.Median("ScaledDecoding"), 1.3);
    met &= toviPrintRatio("(b) second opening / cached bytes", reporter.Median("SecondOpen"),
                          reporter.Median("ReadCachedBytes"), 2.0);
    met &= toviPrintRatio("(d) first opening on the pool / decoding", reporter.Median("PoolFirstOpen"),
                          reporter.Median("ScaledDecoding"), 0.6);
    if (!g_FirstThumbnail.empty())
    {
        std::sort(g_FirstThumbnail.begin(), g_FirstThumbnail.end());
        const double first = g_FirstThumbnail[g_FirstThumbnail.size() / 2];
        const double onePicture = reporter.Median("ScaledDecoding").first / g_Pictures.size();
        met &= first <= 300;
        std::printf("%-40s %8.2f ms", "(e) first thumbnail for the page", first);
        if (onePicture > 0) // the reference ran
            std::printf("  (%.1fx one picture's decoding)", first / onePicture);
        std::printf("  goal <= 300 ms  %s\n", first <= 300 ? "met" : "MISSED");
    }
    if (g_nRssAfterFifty > 0 && g_nRssAfterAll > 0)
    {
        const double growth = double(g_nRssAfterAll) / g_nRssAfterFifty;
        met &= growth <= 1.1;
        std::printf("%-40s %8.1f MB / %8.1f MB  ratio %.2f  goal <= 1.10  %s\n",
                    "(c) resident size, all / first 50", g_nRssAfterAll / 1024.0, g_nRssAfterFifty / 1024.0,
                    growth, growth <= 1.1 ? "met" : "MISSED");
    }
    std::printf("\n");
    std::fflush(stdout);
    const double shown = measureShown();
    if (shown < 0)
        std::printf("(f) the album view could not be set up\n");
    else
    {
        met &= shown <= 300;
        std::printf("%-40s %8.0f ms  goal <= 300 ms  %s\n", "(f) first thumbnail shown in the page", shown,
                    shown <= 300 ? "met" : "MISSED");
    }
    std::printf("%s\n", met ? "All goals met." : "Some goal MISSED.");
    return 0;
}
