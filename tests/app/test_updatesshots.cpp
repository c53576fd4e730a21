// The Resource Center drawn under Xvfb with the installation's catalogue
// (the picture kept as an artifact of the run).

#include "CToviResCenterDlg.h"
#include "toviScreenshot.h"
#include "toviWebTestUtils.h"

#include <gtest/gtest.h>

TEST(ResCenterShots, InstallationCatalogue)
{
    CToviResCenterDlg dialog({}, {});
    dialog.resize(560, 460);
    dialog.show();
    ASSERT_TRUE(
        toviWaitFor([&] { return dialog.GetContent().contains(QStringLiteral("Strength 5x5")); }, 15000));
    ASSERT_TRUE(toviWaitFor(
        [&]
        {
            return toviEvalString(dialog.GetHtmlCtrl(),
                                  QStringLiteral("document.getElementById('data').innerText"))
                .contains(QStringLiteral("Balanced Day of Meals"));
        },
        15000));
    // Let the page paint.
    toviWaitFor([] { return false; }, 800);
    const QImage image = shoot(dialog, QStringLiteral("rescenter"));
    // The title band's light blue is there.
    EXPECT_GT(countNear(image, QRect(0, 0, image.width() / 4, 40),
                        shotColor(QColor(0xC6, 0xD6, 0xEF), QColor(0x2c, 0x3d, 0x57)), 12),
              50);
}
