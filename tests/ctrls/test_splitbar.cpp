// The split bar: where a drag leaves it, the limits, cancelling, and the
// signal the owner lays its panes out on.

#include "CToviSplitBar.h"
#include "toviTestApplication.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// Each test gets a fresh 400 by 400 parent that is shown before any bar is made, so a bar has a
// real parent size to measure its limits against.
class SplitBar : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    void SetUp() override
    {
        m_Parent.resize(400, 400);
        m_Parent.show();
    }

    // A bar of the orientation at 100 in a 400 by 400 parent.
    CToviSplitBar* MakeBar(Qt::Orientation orientation)
    {
        auto* bar = new CToviSplitBar(orientation, &m_Parent);
        // An upright bar is 5 wide and as tall as the parent and moves left and right; a flat bar
        // is 5 high and moves up and down; both start at 100.
        if (orientation == Qt::Horizontal)
            bar->setGeometry(100, 0, 5, 400);
        else
            bar->setGeometry(0, 100, 400, 5);
        bar->show();
        return bar;
    }

    static QPoint Along(Qt::Orientation orientation, QPoint grip, int delta)
    {
        // The mouse moves along the axis the bar travels, x for an upright bar and y for a flat
        // one, so one table serves both orientations.
        return orientation == Qt::Horizontal ? grip + QPoint(delta, 0) : grip + QPoint(0, delta);
    }

    QWidget m_Parent;
};

// One drag: the range set before it, how far the mouse travels from the grip, and whether moved
// must fire.
struct DragCase
{
    const char* name;
    int min;
    int max;
    int delta;
    int expected; // the position after the drag
    bool emits;
};

// Every bar starts at 100, so a move of 40 ends at 140 and a move of -30 at 70, while moves of 500
// and -500 stop at the range ends 300 and 50.
const DragCase kDragCases[] = {
    {"right or down", 50, 300, 40, 140, true},
    {"left or up", 50, 300, -30, 70, true},
    {"held at the maximum", 50, 300, 500, 300, true},
    {"held at the minimum", 50, 300, -500, 50, true},
    {"not moved", 50, 300, 0, 100, false},
    {"back to the start", 0, 300, 0, 100, false},
    {"the parent's edge", 0, 10000, 1000, -1, true}, // -1: the parent's size less the bar
    {"to the limit already there", 100, 100, 60, 100, false},
};

TEST_F(SplitBar, DragMovesTheBarWithinItsLimitsAndSignalsOnce)
{
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
    {
        for (const DragCase& row : kDragCases)
        {
            const std::string where =
                std::string(row.name) + (orientation == Qt::Horizontal ? " (upright)" : " (flat)");
            // A new bar is made for each case and deleted at its end, so no drag state or spy
            // carries over to the next case.
            CToviSplitBar* bar = MakeBar(orientation);
            ASSERT_TRUE(bar->SetRange(row.min, row.max));
            QSignalSpy moved(bar, &CToviSplitBar::moved);
            const QPoint grip(2, 2);
            QTest::mousePress(bar, Qt::LeftButton, {}, grip);
            ASSERT_TRUE(bar->IsDragging()) << where;
            // The mouse passes a half-way point first, so a bar that followed every move, not only
            // the release, would fail the check below.
            QTest::mouseMove(bar, Along(orientation, grip, row.delta / 2));
            QTest::mouseMove(bar, Along(orientation, grip, row.delta));
            EXPECT_EQ(bar->GetPosition(), 100) << where << ": moves only when released";
            QTest::mouseRelease(bar, Qt::LeftButton, {}, Along(orientation, grip, row.delta));
            EXPECT_FALSE(bar->IsDragging()) << where;

            // The edge case allows up to 10000, so the bar stops where it still fits in the
            // parent: 400 - 5 = 395.
            const int edge = 400 - 5;
            const int expected = row.expected < 0 ? edge : row.expected;
            EXPECT_EQ(bar->GetPosition(), expected) << where;
            // A drag that ends where it began, or at a limit the bar already holds, changes
            // nothing and must not signal.
            if (row.emits)
            {
                ASSERT_EQ(moved.count(), 1) << where;
                EXPECT_EQ(moved.at(0).at(0).toInt(), expected) << where;
            }
            else
            {
                EXPECT_EQ(moved.count(), 0) << where;
            }
            delete bar;
        }
    }
}

TEST_F(SplitBar, DraggingShowsWhereTheBarWillGo)
{
    CToviSplitBar* bar = MakeBar(Qt::Horizontal);
    // The children present before the press are noted, so the marker the drag adds can be told
    // from widgets that were already there.
    const QList<QWidget*> before = m_Parent.findChildren<QWidget*>();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 50));
    QTest::mouseMove(bar, QPoint(52, 50));
    QWidget* line = nullptr;
    for (QWidget* child : m_Parent.findChildren<QWidget*>())
    {
        if (child != bar && !before.contains(child) && child->isVisible())
            line = child;
    }
    ASSERT_NE(line, nullptr);
    // After a 50-pixel move the marker stands at 100 + 50 = 150 with the bar's own 5 by 400 size.
    EXPECT_EQ(line->geometry(), QRect(150, 0, 5, 400));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(52, 50));
    EXPECT_FALSE(line->isVisible());
}

TEST_F(SplitBar, EscapeOrHidingCancelsTheDrag)
{
    for (bool hide : {false, true})
    {
        CToviSplitBar* bar = MakeBar(Qt::Horizontal);
        QSignalSpy moved(bar, &CToviSplitBar::moved);
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 50));
        QTest::mouseMove(bar, QPoint(80, 50));
        // Hiding and showing the bar again ends the drag just as Escape does, so the release that
        // follows neither moves the bar nor signals.
        if (hide)
        {
            bar->hide();
            bar->show();
        }
        else
        {
            QTest::keyClick(bar, Qt::Key_Escape);
        }
        EXPECT_FALSE(bar->IsDragging());
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(80, 50));
        EXPECT_EQ(bar->GetPosition(), 100) << (hide ? "hidden" : "escape");
        EXPECT_EQ(moved.count(), 0) << (hide ? "hidden" : "escape");
        delete bar;
    }
}

TEST_F(SplitBar, OnlyTheLeftButtonDrags)
{
    CToviSplitBar* bar = MakeBar(Qt::Horizontal);
    QSignalSpy moved(bar, &CToviSplitBar::moved);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton})
    {
        QTest::mousePress(bar, button, {}, QPoint(2, 50));
        EXPECT_FALSE(bar->IsDragging());
        QTest::mouseMove(bar, QPoint(60, 50));
        QTest::mouseRelease(bar, button, {}, QPoint(60, 50));
    }
    EXPECT_EQ(bar->GetPosition(), 100);
    EXPECT_EQ(moved.count(), 0);
}

TEST_F(SplitBar, RangeAndPositionRefuseWhatCannotBe)
{
    CToviSplitBar* bar = MakeBar(Qt::Horizontal);
    ASSERT_TRUE(bar->SetRange(20, 200));
    // A range whose minimum is above its maximum is refused and leaves the 20 to 200 range in
    // place.
    EXPECT_FALSE(bar->SetRange(300, 50));
    EXPECT_EQ(bar->GetMin(), 20);
    EXPECT_EQ(bar->GetMax(), 200);

    const struct
    {
        int asked;
        int taken;
    } positions[] = {{150, 150}, {10, 20}, {250, 200}, {-40, 20}};
    // SetPosition returns the position it actually took, so 10 and -40 become 20 and 250 becomes
    // 200; setting a position directly never emits moved.
    QSignalSpy moved(bar, &CToviSplitBar::moved);
    for (const auto& row : positions)
    {
        EXPECT_EQ(bar->SetPosition(row.asked), row.taken) << row.asked;
        EXPECT_EQ(bar->GetPosition(), row.taken) << row.asked;
    }
    EXPECT_EQ(moved.count(), 0);
}

// The size a window keeps for its owner: the room left of an upright bar,
// below a flat one. Set on a shown bar it moves at once; on a hidden bar it
// waits for the show, when the parent has its size.
TEST_F(SplitBar, KeptSizeMovesTheBarNowOrWhenShown)
{
    const struct
    {
        const char* name;
        Qt::Orientation orientation;
        bool hidden;
        int size;
        int position; // where the bar then stands in the 400 by 400 parent
    } cases[] = {
        {"upright, shown", Qt::Horizontal, false, 150, 150},
        {"upright, hidden", Qt::Horizontal, true, 220, 220},
        {"flat, shown", Qt::Vertical, false, 150, 400 - 150 - 5},
        {"flat, hidden", Qt::Vertical, true, 120, 400 - 120 - 5},
        {"held at the limit", Qt::Vertical, false, 390, 50},
    };
    // A flat bar's kept size is measured below it, so 150 puts it at 400 - 150 - 5 = 245; 390
    // would give 5, below the minimum of 50, so that bar stops at 50.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CToviSplitBar* bar = MakeBar(c.orientation);
        // The range is set before the kept size, so the position derived from the size is clamped
        // to it.
        bar->SetRange(50, 300);
        if (c.hidden)
            bar->hide();
        QSignalSpy moved(bar, &CToviSplitBar::moved);
        bar->SetKeptSize(c.size);
        // A hidden bar only records the size, which GetKeptSize already reports, and it moves once
        // it is shown.
        if (c.hidden)
        {
            EXPECT_TRUE(moved.isEmpty());
            EXPECT_EQ(bar->GetKeptSize(), c.size);
            bar->show();
        }
        // Whether the size was set while shown or hidden, exactly one moved signal carries the
        // final position.
        ASSERT_EQ(moved.size(), 1);
        EXPECT_EQ(moved.first().at(0).toInt(), c.position);
        EXPECT_EQ(bar->GetPosition(), c.position);
        delete bar;
    }

    // A bar never shown has no size to keep.
    CToviSplitBar unshown(Qt::Horizontal);
    EXPECT_EQ(unshown.GetKeptSize(), -1);
}
} // namespace
