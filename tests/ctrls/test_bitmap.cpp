// The bitmap with a transparent colour: drawn into images and compared pixel
// by pixel, loaded from files and resources, and refusing what it cannot be.

#include "CToviBitmap.h"
#include "toviTestApplication.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{
// Key colours used as the transparent colour in the drawing tests.
const QRgb kMagenta = qRgb(255, 0, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

class Bitmap : public testing::Test
{
protected:
    // Every test loads or paints images, so the whole suite stops when toviTestApplication gives
    // no application object.
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    void SetUp() override
    {
        // Files go only under TOVI_TEST_TMP, which the isolation script sets; without it the test
        // fails instead of writing elsewhere.
        const QByteArray base = qgetenv("TOVI_TEST_TMP");
        ASSERT_FALSE(base.isEmpty()) << "run through tests/isolated-env.sh";
        m_Dir = QString::fromLocal8Bit(base) + "/bitmap";
        ASSERT_TRUE(QDir().mkpath(m_Dir));
    }

    // The folder and everything in it are removed after each test and made again in SetUp, so no
    // test sees another's files.
    void TearDown() override { QDir(m_Dir).removeRecursively(); }

    // A 12 by 9 picture: a frame of magenta, a black and a white square, and
    // colours that differ from every key in one channel only.
    static QImage Picture()
    {
        // The gradient has red 0 to 220, green 0 to 200 and blue 128, so no gradient pixel equals
        // any key used below; the top and bottom rows are then made magenta.
        QImage image(12, 9, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(20 * x, 25 * y, 128));
        for (int x = 0; x < 12; ++x)
        {
            image.setPixel(x, 0, kMagenta);
            image.setPixel(x, 8, kMagenta);
        }
        image.setPixel(3, 3, kBlack);
        image.setPixel(4, 3, kBlack);
        image.setPixel(6, 5, kWhite);
        // These two must still be drawn, which shows the key is matched exactly and not by
        // closeness.
        image.setPixel(7, 5, qRgb(254, 0, 255)); // nearly magenta
        image.setPixel(8, 5, qRgb(0, 0, 1));     // nearly black
        return image;
    }

    // A background that differs at every pixel, so an untouched pixel is
    // told from one painted over.
    static QImage Background(QSize size)
    {
        // Premultiplied ARGB so the painter can draw into it; every pixel is opaque and its
        // channels come from 7x, 11y and xy, each taken mod 256.
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb(7 * x % 256, 11 * y % 256, (x * y) % 256));
        return image;
    }

    // What DrawTrans must leave: the background where the picture's pixel
    // is the key or where there is no picture, the picture elsewhere.
    static void ExpectDrawn(const QImage& result, const QImage& background, const QImage& picture, QPoint at,
                            QRgb key, const std::string& where)
    {
        int checked = 0;
        for (int y = 0; y < result.height(); ++y)
        {
            for (int x = 0; x < result.width(); ++x)
            {
                // Maps the result pixel into picture coordinates; with the picture at (5,4),
                // result pixel (5,4) reads picture pixel (0,0).
                const QPoint source = QPoint(x, y) - at;
                QRgb expected = background.pixel(x, y);
                if (picture.rect().contains(source))
                {
                    const QRgb p = picture.pixel(source);
                    // Only the red, green and blue bits are compared, so a key's alpha never
                    // decides whether a pixel is transparent.
                    if ((p & RGB_MASK) != (key & RGB_MASK))
                        expected = p;
                }
                // Stops at the first wrong pixel so one bad case reports once instead of once per
                // pixel.
                if (result.pixel(x, y) != expected)
                {
                    ADD_FAILURE() << where << ": pixel " << x << "," << y;
                    return;
                }
                ++checked;
            }
        }
        // Confirms that the loop reached every pixel and did not return early.
        EXPECT_EQ(checked, result.width() * result.height());
    }

    QString m_Dir;
};

struct DrawCase
{
    QRgb key;
    QPoint at;
};

// Positions cover the origin, an inner offset, clipping past the top-left at (-3,-2), clipping
// past the bottom-right of the 24 by 18 background at (15,10), and a place wholly outside.
const DrawCase kDrawCases[] = {
    {kMagenta, {0, 0}},   {kMagenta, {5, 4}}, {kMagenta, {-3, -2}},    {kMagenta, {15, 10}},
    {kBlack, {2, 1}},     {kWhite, {2, 1}},   {qRgb(1, 2, 3), {1, 1}}, // a colour the picture lacks
    {kMagenta, {40, 40}},                                              // wholly outside
};

TEST_F(Bitmap, DrawTransLeavesThePixelsOfTheTransparentColourUntouched)
{
    const QImage picture = Picture();
    const CToviBitmap bitmap(picture);
    const QImage background = Background(QSize(24, 18));
    for (const DrawCase& row : kDrawCases)
    {
        const std::string where = "key " + QString::number(row.key, 16).toStdString() + " at " +
                                  std::to_string(row.at.x()) + "," + std::to_string(row.at.y());
        QImage result = background;
        QPainter painter(&result);
        // A valid bitmap and key must give true even where nothing lands on the image.
        EXPECT_TRUE(bitmap.DrawTrans(painter, row.at.x(), row.at.y(), QColor(row.key))) << where;
        painter.end();
        ExpectDrawn(result, background, picture, row.at, row.key, where);
    }
}

TEST_F(Bitmap, EachColourGetsItsOwnMaskWhateverTheOrder)
{
    const QImage picture = Picture();
    const CToviBitmap bitmap(picture);
    const QImage background = Background(QSize(12, 9));
    // Repeated and alternating keys show that a mask built for one key is never used for another.
    for (QRgb key : {kMagenta, kBlack, kMagenta, kWhite, kBlack, kMagenta})
    {
        QImage result = background;
        QPainter painter(&result);
        bitmap.DrawTrans(painter, 0, 0, QColor(key));
        painter.end();
        ExpectDrawn(result, background, picture, {0, 0}, key, QString::number(key, 16).toStdString());
    }
    // The key's own alpha does not count.
    QImage result = background;
    QPainter painter(&result);
    // Alpha 10 with magenta's channels must mask exactly as the opaque magenta key does.
    bitmap.DrawTrans(painter, 0, 0, QColor(255, 0, 255, 10));
    painter.end();
    ExpectDrawn(result, background, picture, {0, 0}, kMagenta, "translucent key");
}

TEST_F(Bitmap, APictureAllOfTheKeyDrawsNothingAndDrawPaintsEverything)
{
    QImage allKey(6, 6, QImage::Format_RGB32);
    allKey.fill(kMagenta);
    const CToviBitmap bitmap(allKey);
    const QImage background = Background(QSize(10, 10));

    QImage result = background;
    QPainter painter(&result);
    EXPECT_TRUE(bitmap.DrawTrans(painter, 2, 2, QColor(kMagenta)));
    // With every pixel the key, DrawTrans leaves the image as it was; Draw then paints the whole 6
    // by 6 block from (2,2) to (7,7) regardless of the key, and (8,8) lies outside it.
    EXPECT_EQ(result, background);
    EXPECT_TRUE(bitmap.Draw(painter, 2, 2));
    painter.end();
    EXPECT_EQ(result.pixel(2, 2), kMagenta);
    EXPECT_EQ(result.pixel(7, 7), kMagenta);
    EXPECT_EQ(result.pixel(8, 8), background.pixel(8, 8));
}

TEST_F(Bitmap, PicturesOfEveryFileKindAndTheirOwnTransparency)
{
    const QImage picture = Picture();
    struct FileCase
    {
        const char* name;
        QImage image;
    };
    // True-colour and indexed images, each saved as both BMP and PNG, so loading is exercised
    // through each combination.
    const FileCase files[] = {
        {"picture.bmp", picture},
        {"picture.png", picture},
        {"indexed.png", picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)},
        {"indexed.bmp", picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither)},
    };
    const QImage background = Background(QSize(16, 12));
    for (const FileCase& file : files)
    {
        const QString path = m_Dir + "/" + file.name;
        ASSERT_TRUE(file.image.save(path)) << file.name;
        CToviBitmap bitmap;
        ASSERT_TRUE(bitmap.Load(path)) << file.name;
        EXPECT_EQ(bitmap.GetWidth(), 12) << file.name;
        EXPECT_EQ(bitmap.GetHeight(), 9) << file.name;
        // The expected pixels come from the saved file as QImage reads it back, since converting
        // to indexed colour may alter some pixels.
        const QImage loaded = QImage(path).convertToFormat(QImage::Format_RGB32);
        QImage result = background;
        QPainter painter(&result);
        bitmap.DrawTrans(painter, 2, 1, QColor(kMagenta));
        painter.end();
        ExpectDrawn(result, background, loaded, {2, 1}, kMagenta, file.name);
    }

    // A pixel that is already transparent stays so, whatever the key.
    QImage clear(4, 4, QImage::Format_ARGB32);
    // Starts fully transparent, so the picture's own alpha, not the key, must hide every pixel but
    // (1,1).
    clear.fill(Qt::transparent);
    clear.setPixel(1, 1, qRgba(10, 200, 10, 255));
    QImage result = background;
    QPainter painter(&result);
    CToviBitmap(clear).DrawTrans(painter, 0, 0, QColor(kMagenta));
    painter.end();
    EXPECT_EQ(result.pixel(0, 0), background.pixel(0, 0));
    EXPECT_EQ(result.pixel(1, 1), qRgb(10, 200, 10));
}

TEST_F(Bitmap, LoadsFromQtResources)
{
    // Qt's own libraries carry picture resources; any will do.
    QString resource;
    // Walks Qt's built-in resources under ":/qt-project.org" and stops at the first PNG found.
    for (QDirIterator it(QStringLiteral(":/qt-project.org"), {QStringLiteral("*.png")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext() && resource.isEmpty();)
        resource = it.next();
    // Skipped, not failed, when the Qt build carries no PNG resource.
    if (resource.isEmpty())
        GTEST_SKIP() << "no picture among Qt's resources";
    CToviBitmap bitmap;
    ASSERT_TRUE(bitmap.Load(resource)) << resource.toStdString();
    EXPECT_EQ(QSize(bitmap.GetWidth(), bitmap.GetHeight()), QImage(resource).size());
}

TEST_F(Bitmap, RefusesWhatIsNotAPictureAndDrawsNothing)
{
    QFile text(m_Dir + "/notes.bmp");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // Begins with the BMP signature "BM" but holds no valid bitmap.
    text.write("BM but not a bitmap\n");
    text.close();
    QFile empty(m_Dir + "/empty.png");
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // A directory whose name looks like a picture file.
    QDir(m_Dir).mkdir(QStringLiteral("folder.png"));

    const QImage background = Background(QSize(8, 8));
    // Empty path, missing file, junk file, zero-byte file, directory and nonexistent resource:
    // each must be refused.
    for (const QString& path : {QString(), m_Dir + "/missing.png", text.fileName(), empty.fileName(),
                                m_Dir + "/folder.png", QStringLiteral(":/no/such/resource.png")})
    {
        // Starts with a valid picture, so these checks show that a failed Load leaves the bitmap
        // null and not holding its old image.
        CToviBitmap bitmap(Picture());
        EXPECT_FALSE(bitmap.Load(path)) << path.toStdString();
        EXPECT_TRUE(bitmap.IsNull()) << path.toStdString();
        QImage result = background;
        QPainter painter(&result);
        EXPECT_FALSE(bitmap.DrawTrans(painter, 0, 0, QColor(kMagenta))) << path.toStdString();
        EXPECT_FALSE(bitmap.Draw(painter, 0, 0)) << path.toStdString();
        painter.end();
        EXPECT_EQ(result, background) << path.toStdString();
    }

    // An invalid key colour is refused too.
    const CToviBitmap bitmap(Picture());
    QImage result = background;
    QPainter painter(&result);
    // A default QColor is invalid, so DrawTrans returns false and paints nothing.
    EXPECT_FALSE(bitmap.DrawTrans(painter, 0, 0, QColor()));
    painter.end();
    EXPECT_EQ(result, background);
    // Setting a null image is refused as well.
    EXPECT_FALSE(CToviBitmap().SetImage(QImage()));
}
} // namespace
