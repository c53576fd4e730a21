// The picture control: what it draws for pictures of several shapes, and the
// files it refuses.

#include "CToviPictureCtrl.h"
#include "toviTestApplication.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace
{
class PictureCtrl : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    void SetUp() override
    {
        const QByteArray base = qgetenv("TOVI_TEST_TMP");
        ASSERT_FALSE(base.isEmpty()) << "run through tests/isolated-env.sh";
        m_Dir = QString::fromLocal8Bit(base) + "/picture";
        ASSERT_TRUE(QDir().mkpath(m_Dir));
    }

    void TearDown() override { QDir(m_Dir).removeRecursively(); }

    // A red picture of the given size, saved as PNG.
    QString MakePng(const QString& name, QSize size) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = m_Dir + "/" + name;
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    QString WriteFile(const QString& name, const QByteArray& content) const
    {
        const QString path = m_Dir + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    static bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

    static int CountRed(const QImage& image)
    {
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += IsRed(image.pixel(x, y)) ? 1 : 0;
        return red;
    }

    QString m_Dir;
};

struct ScaleCase
{
    QSize picture;
    QSize control;
    QRect expected; // where the picture lands
};

const ScaleCase kScaleCases[] = {
    {{40, 20}, {100, 100}, {0, 25, 100, 50}}, // wide: bands above and below
    {{20, 40}, {100, 100}, {25, 0, 50, 100}}, // tall: bands left and right
    {{10, 10}, {100, 50}, {25, 0, 50, 50}},   // small pictures grow to fit
    {{300, 300}, {60, 80}, {0, 10, 60, 60}},  // large ones shrink
    {{64, 32}, {64, 32}, {0, 0, 64, 32}},     // exact fit
};

TEST_F(PictureCtrl, ShowsThePictureScaledToFitWithItsAspectRatio)
{
    for (const ScaleCase& row : kScaleCases)
    {
        const QString path = MakePng(QStringLiteral("red.png"), row.picture);
        CToviPictureCtrl ctrl;
        ctrl.resize(row.control);
        ASSERT_TRUE(ctrl.SetBitmap(path));
        EXPECT_EQ(ctrl.GetBitmap(), path);

        const QImage shot = ctrl.grab().toImage();
        ASSERT_EQ(shot.size(), row.control);
        const QRect inside = row.expected.adjusted(2, 2, -2, -2);
        const QRect outside = row.expected.adjusted(-2, -2, 2, 2);
        for (int y = 0; y < shot.height(); y += 3)
        {
            for (int x = 0; x < shot.width(); x += 3)
            {
                const QString where = QStringLiteral("%1,%2 picture %3x%4")
                                          .arg(x)
                                          .arg(y)
                                          .arg(row.picture.width())
                                          .arg(row.picture.height());
                if (inside.contains(x, y))
                {
                    EXPECT_TRUE(IsRed(shot.pixel(x, y))) << where.toStdString();
                }
                else if (!outside.contains(x, y))
                {
                    EXPECT_FALSE(IsRed(shot.pixel(x, y))) << where.toStdString();
                }
            }
        }
    }
}

TEST_F(PictureCtrl, PictureFollowsTheControlSize)
{
    CToviPictureCtrl ctrl;
    ctrl.resize(40, 40);
    ASSERT_TRUE(ctrl.SetBitmap(MakePng(QStringLiteral("square.png"), {10, 10})));
    EXPECT_EQ(CountRed(ctrl.grab().toImage()), 40 * 40);
    ctrl.resize(80, 20);
    EXPECT_EQ(CountRed(ctrl.grab().toImage()), 20 * 20);
}

TEST_F(PictureCtrl, RefusesWhatIsNotAPictureAndShowsNothing)
{
    QByteArray png;
    {
        const QString path = MakePng(QStringLiteral("whole.png"), {16, 16});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        png = file.readAll();
    }
    ASSERT_GT(png.size(), 20);
    QDir(m_Dir).mkdir(QStringLiteral("folder.png"));

    const QString shown = MakePng(QStringLiteral("shown.png"), {8, 8});
    const QString refused[] = {
        QString(),
        m_Dir + "/missing.png",
        WriteFile(QStringLiteral("notes.txt"), "just some text\n"),
        WriteFile(QStringLiteral("text.png"), "not a picture despite its name\n"),
        WriteFile(QStringLiteral("empty.png"), QByteArray()),
        WriteFile(QStringLiteral("cut.png"), png.left(20)),
        m_Dir + "/folder.png",
    };
    for (const QString& path : refused)
    {
        CToviPictureCtrl ctrl;
        ctrl.resize(30, 30);
        ASSERT_TRUE(ctrl.SetBitmap(shown));
        EXPECT_FALSE(ctrl.SetBitmap(path)) << path.toStdString();
        EXPECT_TRUE(ctrl.GetBitmap().isEmpty()) << path.toStdString();
        EXPECT_EQ(CountRed(ctrl.grab().toImage()), 0) << path.toStdString();
    }
}

TEST_F(PictureCtrl, ClearEmptiesTheControl)
{
    CToviPictureCtrl ctrl;
    ctrl.resize(30, 30);
    EXPECT_TRUE(ctrl.GetBitmap().isEmpty());
    ASSERT_TRUE(ctrl.SetBitmap(MakePng(QStringLiteral("red.png"), {30, 30})));
    ASSERT_EQ(CountRed(ctrl.grab().toImage()), 30 * 30);

    ctrl.Clear();
    EXPECT_TRUE(ctrl.GetBitmap().isEmpty());
    EXPECT_EQ(CountRed(ctrl.grab().toImage()), 0);

    // Shows again after clearing.
    EXPECT_TRUE(ctrl.SetBitmap(MakePng(QStringLiteral("again.png"), {5, 5})));
    EXPECT_EQ(CountRed(ctrl.grab().toImage()), 30 * 30);
}
} // namespace
