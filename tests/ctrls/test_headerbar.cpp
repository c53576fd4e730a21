// The caption band: its buttons and their signals, the right click, what it
// paints, and the tip for a text it cuts.

#include "CToviHeaderBar.h"
#include "toviTestApplication.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
class HeaderBar : public testing::Test
{
protected:
    // The whole suite stops here, before any widget is built, if the test application cannot be
    // had.
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    // Each test gets its own bar, shown at 300 by 28 pixels; the click spots and pixel checks
    // below are worked out from that size.
    void SetUp() override
    {
        m_Bar.resize(300, 28);
        m_Bar.show();
    }

    // Clicks where a user would: on whatever child lies under the point.
    void ClickAt(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // QWidget::childAt skips hidden children, so a hidden button is never hit and the click
        // lands on the bar itself; the point is then mapped into the child's own coordinates
        // because QTest takes positions relative to the widget it is given.
        QWidget* target = m_Bar.childAt(at);
        QTest::mouseClick(target ? target : &m_Bar, button, {}, target ? target->mapFrom(&m_Bar, at) : at);
    }

    // The spots sit 12 pixels in from each side at mid-height and follow resizes, so on the 300 by
    // 28 bar they are (12, 14), (288, 14) and (150, 14).
    QPoint MenuSpot() const { return QPoint(12, m_Bar.height() / 2); }
    QPoint CloseSpot() const { return QPoint(m_Bar.width() - 12, m_Bar.height() / 2); }
    QPoint MiddleSpot() const { return QPoint(m_Bar.width() / 2, m_Bar.height() / 2); }

    // Every channel must be above 235 out of 255 for a pixel to count as white.
    static bool IsWhite(QRgb pixel) { return qRed(pixel) > 235 && qGreen(pixel) > 235 && qBlue(pixel) > 235; }

    static int CountWhite(const QImage& image)
    {
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                white += IsWhite(image.pixel(x, y)) ? 1 : 0;
        return white;
    }

    CToviHeaderBar m_Bar;
};

// One click scenario: which buttons are shown, where and with which mouse button to click, and how
// many menuClicked and closeClicked signals that must give.
struct ClickCase
{
    bool menuShown;
    bool closeShown;
    const char* where; // "menu", "close", "middle"
    Qt::MouseButton button;
    int menuSignals;
    int closeSignals;
};

// A left click counts only on a shown button, a right click in the middle emits menuClicked only
// while the menu button is shown, and a left click in the middle emits nothing.
const ClickCase kClickCases[] = {
    {true, true, "menu", Qt::LeftButton, 1, 0},    {true, true, "close", Qt::LeftButton, 0, 1},
    {true, true, "middle", Qt::LeftButton, 0, 0},  {true, true, "middle", Qt::RightButton, 1, 0},
    {false, true, "menu", Qt::LeftButton, 0, 0},   {false, true, "middle", Qt::RightButton, 0, 0},
    {true, false, "close", Qt::LeftButton, 0, 0},  {false, false, "menu", Qt::LeftButton, 0, 0},
    {false, false, "close", Qt::LeftButton, 0, 0},
};

TEST_F(HeaderBar, ButtonsSignalOnlyWhileShown)
{
    for (const ClickCase& row : kClickCases)
    {
        m_Bar.ShowMenuButton(row.menuShown);
        m_Bar.ShowCloseButton(row.closeShown);
        EXPECT_EQ(m_Bar.HasMenuButton(), row.menuShown);
        EXPECT_EQ(m_Bar.HasCloseButton(), row.closeShown);
        // The spies are made after the buttons are toggled, so only this row's click is counted.
        QSignalSpy menu(&m_Bar, &CToviHeaderBar::menuClicked);
        QSignalSpy close(&m_Bar, &CToviHeaderBar::closeClicked);
        // Failure label such as "middle menu=1 close=0"; std::to_string prints the bools as 0 and
        // 1.
        const std::string where = std::string(row.where) + " menu=" + std::to_string(row.menuShown) +
                                  " close=" + std::to_string(row.closeShown);
        const QPoint at = std::string(row.where) == "menu"    ? MenuSpot()
                          : std::string(row.where) == "close" ? CloseSpot()
                                                              : MiddleSpot();
        ClickAt(at, row.button);
        EXPECT_EQ(menu.count(), row.menuSignals) << where;
        EXPECT_EQ(close.count(), row.closeSignals) << where;
    }
}

TEST_F(HeaderBar, ButtonsFollowTheWidth)
{
    m_Bar.ShowMenuButton(true);
    m_Bar.ShowCloseButton(true);
    // After widening to 500 the close spot becomes (488, 14); the later click at the old spot
    // (288, 14) must leave the count at 1, so the button moved and left nothing clickable behind.
    m_Bar.resize(500, 28);
    QSignalSpy close(&m_Bar, &CToviHeaderBar::closeClicked);
    ClickAt(CloseSpot());
    EXPECT_EQ(close.count(), 1);
    ClickAt(QPoint(300 - 12, 14)); // where the close button was
    EXPECT_EQ(close.count(), 1);
}

TEST_F(HeaderBar, ShowsItsTextInWhiteOnTheGradient)
{
    // The fresh bar has no text and its grab must hold no white pixel, so the white counted after
    // SetText comes from the text alone.
    ASSERT_TRUE(m_Bar.GetText().isEmpty());
    const QImage empty = m_Bar.grab().toImage();
    EXPECT_EQ(CountWhite(empty), 0);

    m_Bar.SetText(QStringLiteral("Chest and Back Day"));
    EXPECT_EQ(m_Bar.GetText(), QStringLiteral("Chest and Back Day"));
    const QImage shown = m_Bar.grab().toImage();
    EXPECT_GT(CountWhite(shown), 20);

    // The gradient runs from the top colour to the bottom colour.
    ASSERT_TRUE(m_Bar.SetColors(QColor(200, 30, 30), QColor(30, 30, 200)));
    const QImage red = m_Bar.grab().toImage();
    // Samples two pixels in from the right edge, at rows 2 and 25 of the 28-pixel bar, to tell the
    // top of the gradient from its bottom.
    const QRgb top = red.pixel(m_Bar.width() - 3, 2);
    const QRgb bottom = red.pixel(m_Bar.width() - 3, m_Bar.height() - 3);
    EXPECT_GT(qRed(top), qBlue(top));
    EXPECT_GT(qBlue(bottom), qRed(bottom));

    // Invalid colours change nothing.
    EXPECT_FALSE(m_Bar.SetColors(QColor(), Qt::black));
    // The failed SetColors above must leave both earlier colours in place.
    EXPECT_EQ(m_Bar.GetTopColor(), QColor(200, 30, 30));
    EXPECT_EQ(m_Bar.GetBottomColor(), QColor(30, 30, 200));
}

TEST_F(HeaderBar, TextIsNotPaintedUnderTheButtons)
{
    m_Bar.ShowMenuButton(true);
    m_Bar.ShowCloseButton(true);
    // Two hundred W's are far wider than 300 pixels, so text that was not cut would reach both
    // edges.
    m_Bar.SetText(QString(200, QLatin1Char('W')));
    const QImage shot = m_Bar.grab().toImage();
    // The white of the glyphs is there, but nothing of the text at the far
    // edges beyond the buttons.
    for (int y = 0; y < shot.height(); ++y)
    {
        // Columns 0 and 299 lie at the outer edges, beyond the buttons; no white there means the
        // text stops before the button area.
        EXPECT_FALSE(IsWhite(shot.pixel(0, y)));
        EXPECT_FALSE(IsWhite(shot.pixel(shot.width() - 1, y)));
    }
}

TEST_F(HeaderBar, OnlyACutTextHasTheWholeTextAsTip)
{
    const QString longText =
        QStringLiteral("A very long workout file name that cannot fit in the band at all");
    // The tip is empty while the whole text fits, holds the full text once it must be cut, and
    // clears again when widening to 2000 lets it fit.
    m_Bar.SetText(QStringLiteral("Short"));
    EXPECT_TRUE(m_Bar.toolTip().isEmpty());
    m_Bar.SetText(longText);
    EXPECT_EQ(m_Bar.toolTip(), longText);
    m_Bar.resize(2000, 28);
    EXPECT_TRUE(m_Bar.toolTip().isEmpty());
    // Buttons take room from the text.
    const int needed = m_Bar.fontMetrics().horizontalAdvance(longText) + 14;
    m_Bar.resize(needed, 28);
    EXPECT_TRUE(m_Bar.toolTip().isEmpty());
    m_Bar.ShowCloseButton(true);
    EXPECT_EQ(m_Bar.toolTip(), longText);
}

TEST_F(HeaderBar, MenuGoesUnderTheBand)
{
    // The menu opens at the bar's bottom-left corner in global coordinates, here 28 pixels below
    // its top-left.
    EXPECT_EQ(m_Bar.GetMenuPos(), m_Bar.mapToGlobal(QPoint(0, m_Bar.height())));
}
} // namespace
