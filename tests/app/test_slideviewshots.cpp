// Pictures of Photo Albums on a real (virtual) display: an album of progress
// photos with its thumbnails (one picture that cannot be read shows the
// placeholder), one picture fitted to the window, and two pictures compared.
// They stay beside the test results for people to look at; the checks are
// what must be visible.

#include "CMainFrame.h"
#include "CToviAlbums.h"
#include "CToviAlbumsView.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "toviFrameTestUtils.h"
#include "toviScreenshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
const QString kUser = QStringLiteral("Lea Brandt");
const QColor kShirt(0xd9, 0x4f, 0x2b);

// A progress photo: a wall, a floor and a figure that grows slimmer.
QImage ProgressPhoto(int week, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wall(0, 0, 0, size.height());
    wall.setColorAt(0, QColor(0xe9, 0xe4, 0xda));
    wall.setColorAt(1, QColor(0xc9, 0xc1, 0xb2));
    painter.fillRect(image.rect(), wall);
    painter.fillRect(QRect(0, size.height() * 4 / 5, size.width(), size.height() / 5),
                     QColor(0x8a, 0x6e, 0x4f));
    const double w = size.width() * (0.30 - week * 0.012);
    const QPointF centre(size.width() / 2.0, size.height() * 0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xe0, 0xb0, 0x8f));
    painter.drawEllipse(QPointF(centre.x(), size.height() * 0.2), size.height() * 0.08, size.height() * 0.1);
    painter.setBrush(kShirt);
    painter.drawRoundedRect(QRectF(centre.x() - w / 2, size.height() * 0.3, w, size.height() * 0.32), 40, 40);
    painter.setBrush(QColor(0x2f, 0x3b, 0x57));
    painter.drawRect(QRectF(centre.x() - w / 2.4, size.height() * 0.6, w / 2.2, size.height() * 0.22));
    painter.drawRect(
        QRectF(centre.x() + w / 2.4 - w / 2.2, size.height() * 0.6, w / 2.2, size.height() * 0.22));
    return image;
}

class AlbumShots : public testing::Test
{
protected:
    void SetUp() override
    {
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
        ASSERT_TRUE(sources.isValid());
        CToviAlbums albums(kUser);
        ASSERT_TRUE(albums.Load());
        ASSERT_TRUE(albums.AddAlbum(QStringLiteral("Summer cut 2026"),
                                    QStringLiteral("Front photos every two weeks, same spot, morning light."),
                                    QDate(2026, 4, 1), &albumId));
        for (int week = 0; week <= 10; week += 2)
        {
            const QString path = sources.filePath(QStringLiteral("week%1.jpg").arg(week));
            // Wide and tall photos, the first larger than screens.
            const QSize size = week == 0 ? QSize(3000, 2250) : week % 4 ? QSize(900, 1200) : QSize(1200, 900);
            ASSERT_TRUE(ProgressPhoto(week, size).save(path, "JPG", 88));
            ASSERT_TRUE(albums.AddPicture(albumId, path, QStringLiteral("Week %1").arg(week),
                                          QDate(2026, 4, 6).addDays(week * 7)));
        }
        const QString broken = sources.filePath(QStringLiteral("broken.jpg"));
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
        file.close();
        ASSERT_TRUE(albums.AddPicture(albumId, broken, QStringLiteral("Lost photo"), QDate(2026, 5, 1)));
        album = *albums.FindAlbum(albumId);

        frame = std::make_unique<CMainFrame>();
        frame->resize(1000, 740);
        frame->ActivateFrame();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->CheckProfiles();
        ASSERT_TRUE(toviTestLogIn(*frame, kUser));
        // Switched directly: a shortcut needs an active window, which a busy
        // display server may grant late.
        ASSERT_TRUE(frame->SwitchModule(CMainFrame::SlotAlbums, true, true));
        view = qobject_cast<CToviAlbumsView*>(frame->GetSlotView(CMainFrame::SlotAlbums));
        ASSERT_NE(view, nullptr);
        view->GetList()->setCurrentItem(view->GetList()->topLevelItem(0));
        ASSERT_EQ(view->GetSelectedAlbumId(), albumId);
    }

    void TearDown() override
    {
        toviTestLogOut();
        frame.reset();
    }

    // Waits until the thumbnails are made and the page shows the view's
    // content with its pictures loaded, then keeps the window's picture as name.
    QImage Shoot(const char* name)
    {
        EXPECT_TRUE(toviWaitFor([&] { return !view->IsMakingThumbnails(); }, 20000));
        const QString html =
            QString::fromUtf8(QJsonDocument(QJsonArray{view->GetPageHtml()}).toJson(QJsonDocument::Compact))
                .mid(1)
                .chopped(1);
        const QString ready =
            QStringLiteral(
                "(function(){var d=document.createElement('div');d.innerHTML=%1;"
                "var e=document.getElementById('data');var a=e&&e.querySelector('.title');"
                "return !!a&&a.textContent===d.querySelector('.title').textContent&&"
                "Array.from(e.querySelectorAll('img')).every(function(i){return i.complete;});})()")
                .arg(html);
        EXPECT_TRUE(toviWaitFor([&] { return toviEvalJson(view->GetPage(), ready) == "true"; }, 20000));
        QTest::qWait(500);
        const QImage image =
            frame->screen()->grabWindow(frame->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(image.save(shotFile(QLatin1String(name))));
        return image;
    }

    QRect PageArea() const
    {
        CToviHtmlCtrl* page = view->GetPage();
        return QRect(page->mapTo(frame.get(), QPoint(0, 0)), page->size());
    }

    QTemporaryDir sources;
    QString albumId;
    toviAlbumTag album;
    std::unique_ptr<CMainFrame> frame;
    CToviAlbumsView* view = nullptr;
};

TEST_F(AlbumShots, AlbumPictureAndComparison)
{
    const QImage albumShot = Shoot("albums-album.png");
    // Six thumbnails with the figure's shirt, and the placeholder's frame.
    EXPECT_GT(countNear(albumShot, PageArea(), kShirt, 30), 6 * 150);
    EXPECT_GT(countNear(albumShot, PageArea(), QColor(0xf3, 0xf6, 0xfb), 4), 2000);

    view->HandleAppCommand(QStringLiteral("viewpic::") + album.pictures[0].id);
    const QImage pictureShot = Shoot("albums-picture.png");
    // The large photo fills most of the page's width.
    EXPECT_GT(countNear(pictureShot, PageArea(), kShirt, 30), 20000);
    EXPECT_GE(
        toviEvalJson(view->GetPage(),
                     QStringLiteral("document.getElementsByName('iphoto')[0].getBoundingClientRect().width"))
            .toDouble(),
        PageArea().width() - 60);

    view->HandleAppCommand(QStringLiteral("compare"));
    ASSERT_EQ(view->GetPageKind(), CToviAlbumsView::ComparePage);
    const QImage compareShot = Shoot("albums-compare.png");
    EXPECT_GT(countNear(compareShot, PageArea(), kShirt, 30), 2 * 3000);
    EXPECT_TRUE(toviEvalString(view->GetPage(), QStringLiteral("document.getElementById('data').innerText"))
                    .contains(QStringLiteral("70 days between them")));

    // The slide show's first picture fits the window, on its dark back.
    ASSERT_TRUE(view->RunCommand(toviAlbumCommand::StartSlideShow));
    const QImage showShot = Shoot("albums-slideshow.png");
    EXPECT_GT(countNear(showShot, PageArea(), QColor(0x1d, 0x24, 0x30), 6), 5000);
    EXPECT_GT(countNear(showShot, PageArea(), kShirt, 30), 3000);
    EXPECT_LE(toviEvalJson(view->GetPage(), QStringLiteral("document.getElementById('slidedisplayimg')"
                                                           ".getBoundingClientRect().bottom"))
                  .toDouble(),
              PageArea().height());
}
} // namespace
