// The album pictures' small copies: made from JPEG, PNG and WebP pictures
// with their orientation applied and their sides fitted, made again when
// missing or outdated and left alone when fresh, and no copy but a reason
// for what cannot be read. Made on the pool: the same files as one by one,
// and a making replaced, stopped or ended with its cache leaves only whole
// copies and delivers nothing more.

#include "CToviThumbnailCache.h"
#include "toviQStringPrint.h"
#include "toviTestApplication.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace
{
using Cache = CToviThumbnailCache;

// A picture with a red square in its top left corner on blue, so turns and
// flips show.
QImage marked(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    const int side = qMax(1, qMin(size.width(), size.height()) / 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// The JPEG with an EXIF block holding only the orientation tag, right after
// its start marker.
QByteArray withOrientation(QByteArray jpeg, quint16 orientation)
{
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);          // big-endian, first directory at 8
    tiff += QByteArray("\0\x01", 2);                   // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8); // Orientation, SHORT, count 1
    char value[4] = {char(orientation >> 8), char(orientation & 0xff), 0, 0};
    tiff += QByteArray(value, 4);
    tiff += QByteArray(4, '\0'); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    const quint16 length = quint16(payload.size() + 2);
    segment += char(length >> 8);
    segment += char(length & 0xff);
    segment += payload;
    return jpeg.insert(2, segment);
}

// A small JPEG whose frame header claims side × side pixels: what a reader
// sees of a huge photo, without its megabytes.
QByteArray jpegClaiming(int side)
{
    QByteArray jpeg = encoded(marked(QSize(8, 8)), "jpeg");
    const qsizetype sof = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    EXPECT_GT(sof, 0);
    qToBigEndian(quint16(side), jpeg.data() + sof + 5); // height
    qToBigEndian(quint16(side), jpeg.data() + sof + 7); // width
    return jpeg;
}

bool isRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qBlue(pixel) < 90;
}

class Thumbnails : public testing::Test
{
protected:
    static void SetUpTestSuite() { toviTestApplication(); }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_Pictures.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    static void SetModified(const QString& path, const QDateTime& when)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    static QDateTime Modified(const QString& path)
    {
        return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
    }
    // A copy made again is a new file renamed into place.
    static ino_t Inode(const QString& path)
    {
        struct stat st;
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }
    QStringList Copies() const { return QDir(m_csFolder).entryList(QDir::Files | QDir::Hidden); }
    // The files of folder by name, with their bytes.
    static QMap<QString, QByteArray> Contents(const QString& folder)
    {
        QMap<QString, QByteArray> contents;
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        {
            QFile file(QDir(folder).filePath(name));
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
            contents.insert(name, file.readAll());
        }
        return contents;
    }
    // Runs the event loop until done() holds; gives up after a minute, and
    // the test fails on what it finds then.
    static void RunUntil(const std::function<bool()>& done)
    {
        const QDeadlineTimer deadline(60000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    // The results of a making: how often each index was delivered and with
    // what; whether all came on this thread.
    struct Results
    {
        QMap<qsizetype, QStringList> delivered;
        bool onThisThread = true;
        Cache::Ready Recorder()
        {
            return [this](qsizetype index, const QString& copy)
            {
                delivered[index] << copy;
                onThisThread &= QThread::currentThread() == QCoreApplication::instance()->thread();
            };
        }
    };

    QTemporaryDir m_Pictures;
    QTemporaryDir m_Profile;
    // Not there yet: the cache makes it when it first writes.
    QString m_csFolder = m_Profile.filePath(QStringLiteral("thumbs"));
    // As the profile gives it, with a trailing separator.
    Cache m_Cache{m_csFolder + QLatin1Char('/')};
};

TEST_F(Thumbnails, CopiesFitTheirSideKeepTheAspectAndAreNeverEnlarged)
{
    struct Case
    {
        const char* format;
        QSize picture;
        QSize thumbnail;
        const char* extension = nullptr; // when the name says another format
    };
    const Case cases[] = {
        {"jpeg", {1200, 900}, {256, 192}},
        {"jpeg", {300, 1000}, {77, 256}},
        {"jpeg", {257, 100}, {256, 100}},
        {"jpeg", {256, 256}, {256, 256}},
        {"jpeg", {40, 30}, {40, 30}},
        {"png", {1000, 500}, {256, 128}},
        {"png", {64, 200}, {64, 200}},
        {"webp", {800, 600}, {256, 192}},
        {"webp", {100, 100}, {100, 100}},
        {"png", {600, 300}, {256, 128}, "jpg"},
        {"jpeg", {300, 600}, {128, 256}, "png"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        const QString name = QStringLiteral("p%1.%2").arg(index++).arg(c.extension ? c.extension : c.format);
        SCOPED_TRACE(name);
        const QString picture = Write(name, encoded(marked(c.picture), c.format));
        const QString copy = m_Cache.Ensure(picture);
        ASSERT_FALSE(copy.isEmpty()) << m_Cache.GetLastError();
        EXPECT_TRUE(m_Cache.GetLastError().isEmpty());
        EXPECT_EQ(copy, m_csFolder + QLatin1Char('/') + name + QStringLiteral(".thumb.jpg"));
        EXPECT_NE(copy, picture);
        QImageReader reader(copy);
        EXPECT_EQ(reader.format(), "jpeg");
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), c.thumbnail);
        // The corner stays where it was.
        EXPECT_TRUE(isRed(image.pixel(1, 1)));
        EXPECT_FALSE(isRed(image.pixel(image.width() - 2, image.height() - 2)));
    }
    // The folder is the user's alone, like the rest of the profile.
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(m_csFolder) & (owner | others), owner);
}

TEST_F(Thumbnails, OrientationFromExifIsApplied)
{
    // Orientation 6: the camera was turned clockwise; the picture is shown
    // turned a quarter clockwise, so its top left corner goes to the top right.
    const QString picture =
        Write(QStringLiteral("turned.jpg"), withOrientation(encoded(marked(QSize(400, 200)), "jpeg"), 6));
    const QImage read = Cache::ReadScaled(picture, QSize(1000, 1000));
    ASSERT_EQ(read.size(), QSize(200, 400));
    EXPECT_TRUE(isRed(read.pixel(195, 5)));
    EXPECT_FALSE(isRed(read.pixel(5, 5)));

    for (const Cache::Kind kind : {Cache::Thumbnail, Cache::Display})
    {
        SCOPED_TRACE(kind);
        // Small as it is, the picture needs turning: pages get a turned copy.
        const QString copy = m_Cache.Ensure(picture, kind);
        ASSERT_FALSE(copy.isEmpty()) << m_Cache.GetLastError();
        EXPECT_NE(copy, picture);
        QImage image(copy);
        const QSize expected = kind == Cache::Thumbnail ? QSize(128, 256) : QSize(200, 400);
        ASSERT_EQ(image.size(), expected);
        EXPECT_TRUE(isRed(image.pixel(image.width() - 4, 4)));
        EXPECT_FALSE(isRed(image.pixel(4, 4)));
        EXPECT_FALSE(isRed(image.pixel(image.width() - 4, image.height() - 4)));
    }
}

TEST_F(Thumbnails, DisplayCopiesOnlyForLargePictures)
{
    const QString small = Write(QStringLiteral("small.png"), encoded(marked(QSize(2048, 100)), "png"));
    EXPECT_EQ(m_Cache.Ensure(small, Cache::Display), small);
    EXPECT_TRUE(m_Cache.GetLastError().isEmpty());

    const QString large = Write(QStringLiteral("large.jpg"), encoded(marked(QSize(2100, 1050)), "jpeg"));
    const QString copy = m_Cache.Ensure(large, Cache::Display);
    ASSERT_NE(copy, large) << m_Cache.GetLastError();
    EXPECT_EQ(QImage(copy).size(), QSize(2048, 1024));
    EXPECT_EQ(QFileInfo(copy).fileName(), "large.jpg.display.jpg");

    // The two kinds are kept apart.
    const QString thumbnail = m_Cache.Ensure(large);
    EXPECT_EQ(QImage(thumbnail).size(), QSize(256, 128));
    EXPECT_EQ(Copies(), QStringList({"large.jpg.display.jpg", "large.jpg.thumb.jpg"}));
}

TEST_F(Thumbnails, FreshCopiesAreKeptAndOutdatedOrMissingOnesMadeAgain)
{
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600).toLocalTime();
    const QDateTime halfHourAgo = hourAgo.addSecs(1800);
    const QString picture = Write(QStringLiteral("p.jpg"), encoded(marked(QSize(600, 300)), "jpeg"));
    SetModified(picture, hourAgo);
    EXPECT_TRUE(m_Cache.Fresh(picture).isEmpty());
    const QString copy = m_Cache.Ensure(picture);
    ASSERT_FALSE(copy.isEmpty()) << m_Cache.GetLastError();
    EXPECT_EQ(QImage(copy).size(), QSize(256, 128));

    // Newer than its picture: used as it is.
    SetModified(copy, halfHourAgo);
    EXPECT_EQ(m_Cache.Fresh(picture), copy);
    EXPECT_EQ(m_Cache.Ensure(picture), copy);
    EXPECT_EQ(Modified(copy), halfHourAgo);

    // The picture changed since: the copy is made from the new one.
    Write(QStringLiteral("p.jpg"), encoded(marked(QSize(300, 600)), "jpeg"));
    EXPECT_TRUE(m_Cache.Fresh(picture).isEmpty());
    EXPECT_EQ(m_Cache.Ensure(picture), copy);
    EXPECT_GT(Modified(copy), halfHourAgo);
    EXPECT_EQ(QImage(copy).size(), QSize(128, 256));

    // Gone, or emptied by an interrupted write: made again.
    struct Damage
    {
        const char* what;
        void (*apply)(const QString& copy);
    };
    const Damage damages[] = {
        {"removed", [](const QString& path) { QFile::remove(path); }},
        {"emptied",
         [](const QString& path) { QFile(path).open(QIODevice::WriteOnly | QIODevice::Truncate); }},
    };
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.what);
        damage.apply(copy);
        EXPECT_TRUE(m_Cache.Fresh(picture).isEmpty());
        EXPECT_EQ(m_Cache.Ensure(picture), copy);
        EXPECT_EQ(QImage(copy).size(), QSize(128, 256));
    }
    // No temporary files left beside it, and the copy is the user's alone.
    EXPECT_EQ(Copies(), QStringList({"p.jpg.thumb.jpg"}));
    EXPECT_EQ(QFile::permissions(copy) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);

    // A picture dated in the future: its copy is made once, not at every
    // opening.
    const QDateTime nextYear = QDateTime::currentDateTime().addYears(1);
    SetModified(picture, nextYear);
    EXPECT_EQ(m_Cache.Ensure(picture), copy);
    const ino_t made = Inode(copy);
    EXPECT_EQ(m_Cache.Ensure(picture), copy);
    EXPECT_EQ(Inode(copy), made);
}

TEST_F(Thumbnails, TransparencyShowsOnWhite)
{
    QImage clear(QSize(50, 50), QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QString picture = Write(QStringLiteral("clear.png"), encoded(clear, "png"));
    const QImage image(m_Cache.Ensure(picture));
    ASSERT_EQ(image.size(), QSize(50, 50));
    EXPECT_GT(qGray(image.pixel(25, 25)), 245);
}

TEST_F(Thumbnails, PicturesThatCannotBeReadGiveAReasonAndNoCopy)
{
    const QByteArray jpeg = encoded(marked(QSize(300, 200)), "jpeg");
    const qsizetype scan = jpeg.indexOf(QByteArray("\xff\xda", 2));
    ASSERT_GT(scan, 0);
    struct Case
    {
        const char* name;
        QByteArray bytes; // null: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"notes.jpg", "Bought new running shoes.\n", "is not a picture the program can read"},
        {"empty.jpg", QByteArray(""), "is not a picture the program can read"},
        {"cut-before-image.jpg", jpeg.left(scan), "is not a picture the program can read"},
        {"cut-in-header.jpg", jpeg.left(30), "is not a picture the program can read"},
        {"no-such-picture.jpg", QByteArray(), "cannot be found"},
        {"huge.jpg", jpegClaiming(20000), "is too large to show (20000 × 20000 pixels)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const QString picture = c.bytes.isNull() ? m_Pictures.filePath(name) : Write(name, c.bytes);
        for (const Cache::Kind kind : {Cache::Thumbnail, Cache::Display})
        {
            EXPECT_TRUE(m_Cache.Ensure(picture, kind).isEmpty());
            EXPECT_TRUE(m_Cache.GetLastError().contains(name)) << m_Cache.GetLastError();
            EXPECT_TRUE(m_Cache.GetLastError().contains(QString::fromUtf8(c.reason)))
                << m_Cache.GetLastError();
        }
        QString why;
        EXPECT_TRUE(Cache::ReadScaled(picture, QSize(256, 256), &why).isNull());
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << why;
    }
    EXPECT_FALSE(QFileInfo::exists(m_csFolder));

    // A picture cut in its image data shows what the decoder could read.
    const QString cut = Write(QStringLiteral("cut-in-image.jpg"), jpeg.left(scan + (jpeg.size() - scan) / 2));
    EXPECT_EQ(QImage(m_Cache.Ensure(cut)).size(), QSize(256, 171)) << m_Cache.GetLastError();
}

TEST_F(Thumbnails, RemoveDeletesBothCopiesOfAPictureOnly)
{
    const QString picture = Write(QStringLiteral("a.jpg"), encoded(marked(QSize(2500, 300)), "jpeg"));
    const QString other = Write(QStringLiteral("b.jpg"), encoded(marked(QSize(300, 300)), "jpeg"));
    ASSERT_FALSE(m_Cache.Ensure(picture).isEmpty());
    ASSERT_FALSE(m_Cache.Ensure(picture, Cache::Display).isEmpty());
    ASSERT_FALSE(m_Cache.Ensure(other).isEmpty());
    QFile outside(m_Profile.filePath(QStringLiteral("b.jpg.thumb.jpg")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();

    for (const char* name : {"../b.jpg", "..", ".", ""})
        m_Cache.Remove(QString::fromUtf8(name));
    EXPECT_TRUE(outside.exists());
    EXPECT_EQ(Copies(), QStringList({"a.jpg.display.jpg", "a.jpg.thumb.jpg", "b.jpg.thumb.jpg"}));

    // A cache without a folder writes nothing (not at the root either).
    Cache nowhere{QString()};
    EXPECT_TRUE(nowhere.Ensure(other).isEmpty());
    EXPECT_FALSE(nowhere.GetLastError().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/b.jpg.thumb.jpg")));

    m_Cache.Remove(QStringLiteral("a.jpg"));
    EXPECT_EQ(Copies(), QStringList({"b.jpg.thumb.jpg"}));
    EXPECT_TRUE(QFileInfo::exists(picture));
}

// The pool makes what Ensure makes one by one, byte for byte, whatever the
// picture: large and small, turned, transparent, of any format, unreadable
// or gone. Each picture is delivered once, on the cache's thread.
TEST_F(Thumbnails, MadeOnThePoolTheyAreTheBytesMadeOneByOne)
{
    const QByteArray photo = encoded(marked(QSize(1200, 900)), "jpeg");
    const QByteArray pictures[] = {
        photo,
        encoded(marked(QSize(300, 1000)), "jpeg"),
        withOrientation(encoded(marked(QSize(400, 200)), "jpeg"), 6),
        encoded(marked(QSize(40, 30)), "jpeg"),
        encoded(marked(QSize(1000, 500)).convertToFormat(QImage::Format_ARGB32), "png"),
        encoded(marked(QSize(800, 600)), "webp"),
        "Bought new running shoes.\n",
        QByteArray(), // gone
        jpegClaiming(20000),
    };
    QStringList paths;
    // Twice over under other names, so the threads work side by side.
    for (int round = 0; round < 2; ++round)
        for (const QByteArray& bytes : pictures)
        {
            const QString name = QStringLiteral("p%1.jpg").arg(paths.size());
            paths << (bytes.isNull() ? m_Pictures.filePath(name) : Write(name, bytes));
        }

    const QString oneByOneFolder = m_Profile.filePath(QStringLiteral("one-by-one"));
    Cache oneByOne(oneByOneFolder);
    QStringList expected;
    for (const QString& path : std::as_const(paths))
        expected << oneByOne.Ensure(path);

    Results results;
    m_Cache.MakeThumbnails(paths, results.Recorder());
    RunUntil([&] { return results.delivered.size() == paths.size(); });
    ASSERT_EQ(results.delivered.size(), paths.size());
    EXPECT_TRUE(results.onThisThread);
    for (qsizetype index = 0; index < paths.size(); ++index)
    {
        SCOPED_TRACE(paths[index]);
        ASSERT_EQ(results.delivered[index].size(), 1);
        const QString copy = results.delivered[index].first();
        EXPECT_EQ(copy.isEmpty(), expected[index].isEmpty());
        if (!copy.isEmpty())
        {
            EXPECT_EQ(copy, m_csFolder + QLatin1Char('/') + QFileInfo(expected[index]).fileName());
        }
    }
    // Nothing else beside them: no temporary files.
    const QMap<QString, QByteArray> made = Contents(m_csFolder);
    EXPECT_EQ(made.keys(), Contents(oneByOneFolder).keys());
    EXPECT_TRUE(made == Contents(oneByOneFolder));
    EXPECT_EQ(made.size(), 12);

    // Made already: a second making finds them fresh.
    const QMap<QString, QDateTime> times = [&]
    {
        QMap<QString, QDateTime> modified;
        for (const QString& name : made.keys())
            modified.insert(name, Modified(m_csFolder + QLatin1Char('/') + name));
        return modified;
    }();
    Results again;
    m_Cache.MakeThumbnails(paths, again.Recorder());
    RunUntil([&] { return again.delivered.size() == paths.size(); });
    for (const QString& name : made.keys())
        EXPECT_EQ(Modified(m_csFolder + QLatin1Char('/') + name), times[name]) << name;
}

// A making replaced by another, stopped, or ended by its cache going away
// delivers nothing more, and leaves only whole copies: those it made are
// the bytes made one by one, and no temporary file stays beside them.
TEST_F(Thumbnails, MakingReplacedOrStoppedLeavesOnlyWholeCopies)
{
    const QByteArray photo = encoded(marked(QSize(1600, 1200)), "jpeg");
    QStringList paths;
    for (int index = 0; index < 24; ++index)
        paths << Write(QStringLiteral("p%1.jpg").arg(index), photo);
    const QString oneByOneFolder = m_Profile.filePath(QStringLiteral("one-by-one"));
    Cache oneByOne(oneByOneFolder);
    for (const QString& path : std::as_const(paths))
        ASSERT_FALSE(oneByOne.Ensure(path).isEmpty()) << oneByOne.GetLastError();
    const QMap<QString, QByteArray> whole = Contents(oneByOneFolder);

    struct Ending
    {
        const char* what;
        void (*end)(std::unique_ptr<Cache>& cache, const QStringList& paths, Results& later);
        qsizetype later; // pictures of the later making delivered
    };
    const Ending endings[] = {
        {"replaced",
         [](std::unique_ptr<Cache>& cache, const QStringList& paths, Results& later)
         {
             cache->MakeThumbnails(paths.mid(23), later.Recorder());
             RunUntil([&] { return !later.delivered.isEmpty(); });
             cache->StopMaking();
         },
         1},
        {"stopped", [](std::unique_ptr<Cache>& cache, const QStringList&, Results&) { cache->StopMaking(); },
         0},
        {"cache gone", [](std::unique_ptr<Cache>& cache, const QStringList&, Results&) { cache.reset(); }, 0},
    };
    int round = 0;
    for (const Ending& ending : endings)
    {
        SCOPED_TRACE(ending.what);
        const QString folder = m_Profile.filePath(QStringLiteral("ended%1").arg(round++));
        auto cache = std::make_unique<Cache>(folder);
        Results results, later;
        cache->MakeThumbnails(paths, results.Recorder());
        ending.end(cache, paths, later);
        QCoreApplication::processEvents();
        EXPECT_TRUE(results.delivered.isEmpty());
        EXPECT_EQ(later.delivered.size(), ending.later);
        const QMap<QString, QByteArray> left = Contents(folder);
        for (auto it = left.begin(); it != left.end(); ++it)
        {
            EXPECT_TRUE(whole.contains(it.key())) << it.key();
            EXPECT_TRUE(whole.value(it.key()) == it.value()) << it.key();
        }
        // What was not made is made by the next opening.
        if (cache)
        {
            Results next;
            cache->MakeThumbnails(paths, next.Recorder());
            RunUntil([&] { return next.delivered.size() == paths.size(); });
            EXPECT_TRUE(Contents(folder) == whole);
        }
    }
}
} // namespace
