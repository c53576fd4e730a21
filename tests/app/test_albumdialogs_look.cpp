// The album and picture dialogs drawn on a real display: every label
// readable, the preview showing the chosen photo inside its frame. The
// pictures are kept in the shot folder for a look.

#include "CToviAlbumDlg.h"
#include "CToviPictureCtrl.h"
#include "CToviPictureDlg.h"
#include "toviFileDialogScript.h"
#include "toviScreenshot.h"
#include "toviTestApplication.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace
{
class AlbumDialogsLook : public testing::Test
{
protected:
    static void SetUpTestSuite() { toviTestApplication(); }

    void SetUp() override
    {
        m_Dir = qEnvironmentVariable("TOVI_TEST_TMP");
        ASSERT_FALSE(m_Dir.isEmpty()) << "run through tests/isolated-env.sh";
    }

    static QImage Show(QWidget& window, const QString& name)
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        return shoot(window, name);
    }

    // Every label's text, as shown (a mnemonic's "&" is not drawn), fits it.
    static void ExpectLabelsFit(const QWidget& widget)
    {
        for (const QLabel* label : widget.findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap())
            {
                const QString shown =
                    QString(label->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(shown))
                    << shown.toStdString();
            }
    }

    // A landscape photo: orange sky over a green field.
    QString Photo(const QString& name) const
    {
        QImage image(1200, 800, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(0, 0, 1200, 500, QColor(255, 140, 0));
        painter.fillRect(0, 500, 1200, 300, QColor(30, 150, 60));
        painter.end();
        const QString path = m_Dir + "/" + name;
        EXPECT_TRUE(image.save(path));
        return path;
    }

    QString m_Dir;
};

TEST_F(AlbumDialogsLook, AlbumDialog)
{
    CToviAlbumDlg dialog(QStringLiteral("Album Properties"));
    dialog.SetCreated(QDate(2026, 3, 14));
    dialog.SetName(QStringLiteral("Spring progress"));
    dialog.SetDescription(
        QStringLiteral("Front and side pictures every Sunday morning,\nsame light, same spot."));
    const QImage image = Show(dialog, QStringLiteral("album-dialog"));
    EXPECT_GE(image.width(), 300);
    ExpectLabelsFit(dialog);
}

TEST_F(AlbumDialogsLook, PictureDialogWithOneAndSeveralPhotos)
{
    const QString first = Photo(QStringLiteral("week 1.jpg"));
    const QString second = Photo(QStringLiteral("week 2.png"));
    CToviPictureDlg dialog(CToviPictureDlg::Add);
    toviFileDialogScript files;
    files.PushFiles({first});
    dialog.findChild<QPushButton*>(QStringLiteral("changePicture"))->click();
    const QImage one = Show(dialog, QStringLiteral("picture-dialog"));
    ExpectLabelsFit(dialog);

    // The preview shows both parts of the photo, in its place.
    const auto* preview = dialog.findChild<CToviPictureCtrl*>(QStringLiteral("preview"));
    const QRect area(preview->mapTo(&dialog, QPoint(0, 0)), preview->size());
    EXPECT_GT(countNear(one, area, QColor(255, 140, 0), 40), area.width() * area.height() / 5);
    EXPECT_GT(countNear(one, area, QColor(30, 150, 60), 40), area.width() * area.height() / 10);

    files.PushFiles({first, second});
    dialog.findChild<QPushButton*>(QStringLiteral("changePicture"))->click();
    Show(dialog, QStringLiteral("picture-dialog-several"));
    ExpectLabelsFit(dialog);
}
} // namespace
