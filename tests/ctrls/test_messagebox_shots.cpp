// Screenshots of the program's message boxes on a real (virtual) screen, in
// the light and the dark scheme, on a desktop without an icon theme: each
// kind shows the shipped picture of its freedesktop name, and its buttons are
// plain text. The pictures go to $TOVI_SCREENSHOT_DIR when it is set, else to
// the build tree's artifacts folder, to be looked at.

#include "CToviColorScheme.h"
#include "toviMessageBox.h"
#include "toviScreenshot.h"
#include "toviTestApplication.h"
#include "toviWindowDialogs.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
class MessageBoxShots : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(toviTestApplication(), nullptr);
        QIcon::setThemeName(QStringLiteral("tovi-no-such-theme"));
        toviInstallWindowDialogs();
    }
};

TEST_F(MessageBoxShots, EachKindInBothSchemes)
{
    struct Case
    {
        const char* name;
        unsigned type;
        const char* text;
        QColor mark; // the main colour of the kind's picture
    };
    const Case cases[] = {
        {"information", MB_OK | MB_ICONINFORMATION, "All fields are already included.", QColor(47, 111, 208)},
        {"warning", MB_OK | MB_ICONEXCLAMATION, "Please enter a name for the report.", QColor(242, 176, 30)},
        {"question", MB_YESNOCANCEL | MB_ICONQUESTION, "Do you want to save the changes to \"Leg day\"?",
         QColor(47, 111, 208)},
        {"error", MB_RETRYCANCEL | MB_ICONSTOP, "The backup could not be written.", QColor(217, 54, 62)},
    };
    for (const CToviColorScheme::Scheme scheme : {CToviColorScheme::Light, CToviColorScheme::Dark})
    {
        QApplication::setPalette(CToviColorScheme::MakePalette(scheme));
        const QString schemeName =
            scheme == CToviColorScheme::Dark ? QStringLiteral("dark") : QStringLiteral("light");
        for (const Case& row : cases)
        {
            const QString shot = QStringLiteral("messagebox-%1-%2").arg(QLatin1String(row.name), schemeName);
            QImage picture;
            QRect iconRect;
            int buttonPictures = 0;
            auto* timer = new QTimer(qApp);
            QObject::connect(timer, &QTimer::timeout, timer,
                             [&, timer]
                             {
                                 auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                                 if (!box || !box->isVisible())
                                     return;
                                 timer->stop();
                                 timer->deleteLater();
                                 EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
                                 for (const QAbstractButton* button : box->buttons())
                                     buttonPictures += button->icon().isNull() ? 0 : 1;
                                 if (const auto* label =
                                         box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
                                     iconRect = label->geometry();
                                 picture = shoot(*box, shot);
                                 box->reject();
                             });
            timer->start(20);
            toviShowMessageBox(QString::fromUtf8(row.text), QStringLiteral("Toviplan"), row.type);
            ASSERT_FALSE(picture.isNull()) << shot.toStdString();
            EXPECT_EQ(buttonPictures, 0) << shot.toStdString();
            // The kind's picture stands where the box keeps its icon.
            EXPECT_FALSE(iconRect.isEmpty()) << shot.toStdString();
            EXPECT_GT(countNear(picture, iconRect, row.mark, 24), 100) << shot.toStdString();
        }
    }
}
} // namespace
