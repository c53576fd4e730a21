// Screenshots of the profile dialogs on a real (virtual) screen: every page of
// the creation wizard, the profile dialog in both modes and the password
// dialog. The pictures go to $TOVI_SCREENSHOT_DIR when it is set, else to the
// build tree's artifacts folder, to be looked at. The checks make sure the
// pictures show what they should: the side picture drawn, each page
// different, the dialogs not cut.
#include "CToviCreateProfileWzd.h"
#include "CToviProfileDlg.h"
#include "CToviSetPasswordDlg.h"
#include "profileDialogTestSupport.h"
#include "toviScreenshot.h"

#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace
{
// The widget's rectangle inside the window's picture, in device pixels.
QRect rectIn(QWidget& window, QWidget* widget, const QImage& image)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect logical(widget->mapTo(&window, QPoint(0, 0)), widget->size());
    return QRect((logical.topLeft() * ratio), logical.size() * ratio) & image.rect();
}

class ProfileDialogShotsTest : public ProfileDialogTest
{
};

TEST_F(ProfileDialogShotsTest, EveryWizardPage)
{
    CToviCreateProfileWzd wizard;
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    auto* next = toviControl<QPushButton>(&wizard, "next");
    auto* side = toviControl<QLabel>(&wizard, "sideBitmap");
    ASSERT_TRUE(next && side);
    EXPECT_TRUE(wizard.screen()->availableGeometry().contains(wizard.frameGeometry()));

    QTest::keyClicks(toviControl<QLineEdit>(&wizard, "loginName"), "Ann");
    QList<QImage> pages;
    QSize size;
    for (int page = 1; page <= 4; ++page)
    {
        if (page == 2)
        {
            QTest::keyClicks(toviControl<QLineEdit>(&wizard, "firstName"), "Anna");
            QTest::keyClicks(toviControl<QLineEdit>(&wizard, "lastName"), "Smith");
            toviControl<QDateEdit>(&wizard, "dateOfBirth")->setDate(QDate(1980, 5, 17));
        }
        if (page == 4)
            QTest::keyClicks(toviControl<QLineEdit>(&wizard, "password"), "Secret");
        const QImage shot = shoot(wizard, QStringLiteral("login-wizard-page%1").arg(page));
        if (page == 1)
            size = wizard.size();
        EXPECT_EQ(wizard.size(), size) << "the wizard keeps its size on page " << page;
        // The side picture: its gradient's dark blue at the top, teal below.
        const QRect sideRect = rectIn(wizard, side, shot);
        const QRect top(sideRect.left(), sideRect.top(), sideRect.width(), sideRect.height() / 10);
        const QRect bottom(sideRect.left(), sideRect.bottom() - sideRect.height() / 10, sideRect.width(),
                           sideRect.height() / 10);
        EXPECT_GT(countNear(shot, top, QColor(0x1f, 0x4e, 0x79), 40), top.width() * top.height() / 3);
        EXPECT_GT(countNear(shot, bottom, QColor(0x3c, 0x9d, 0x9b), 40),
                  bottom.width() * bottom.height() / 3);
        // Its orange badge.
        EXPECT_GT(countNear(shot, sideRect, QColor(0xff, 0x68, 0x04), 30), 50);
        for (const QImage& earlier : pages)
            EXPECT_NE(shot, earlier) << "page " << page << " looks like an earlier one";
        pages << shot;
        if (page < 4)
            QTest::mouseClick(next, Qt::LeftButton);
    }
    EXPECT_EQ(next->text(), "Finish");
    wizard.reject();
}

TEST_F(ProfileDialogShotsTest, ProfileAndPasswordDialogs)
{
    AddProfile("Bob", "pw");
    {
        CToviProfileDlg dialog;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        const QImage shot = shoot(dialog, "login-profile-create");
        EXPECT_GE(dialog.width(), 380);
        EXPECT_FALSE(shot.isNull());
    }
    {
        CToviProfileDlg dialog("Bob");
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        shoot(dialog, "login-profile-edit");
        auto* note = toviControl<QLabel>(&dialog, "note");
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        EXPECT_LE(note->heightForWidth(note->width()), note->height()) << "the note is not cut";
    }
    {
        CToviSetPasswordDlg dialog("Bob");
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(toviControl<QLineEdit>(&dialog, "currentPassword"), "pw");
        shoot(dialog, "login-password");
    }
}
} // namespace
