// The list with callbacks: texts from the text callback, order from the
// compare callback in both directions and stable, the header's options, the
// selection, and the drag image.

#include "CToviListCtrl.h"
#include "toviTestApplication.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace
{
// The list stores only an index into m_Exercises as each row's data, and both callbacks look the
// exercise up by that index.
struct Exercise
{
    QString name;
    int sets;
};

class ListCtrl : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    // A library list of two columns, name and sets, whose rows carry the
    // index of their exercise; texts and order come from the callbacks.
    void Fill(CToviListCtrl& list)
    {
        // Every row is inserted with the text "stored text", which no test expects to read, so a
        // real name read back proves the text callback answered.
        list.setColumnCount(2);
        list.SetTextCallback(
            [this](const QVariant& data, int column)
            {
                const Exercise& e = m_Exercises.at(data.toInt());
                return column == 0 ? e.name : QString::number(e.sets);
            });
        list.SetCompareCallback(
            [this](const QVariant& left, const QVariant& right, int column)
            {
                // Each comparison logs its column so a test can check that a sort asked only about
                // the column it sorts.
                m_ColumnsCompared.append(column);
                const Exercise& a = m_Exercises.at(left.toInt());
                const Exercise& b = m_Exercises.at(right.toInt());
                // Only the sign matters: names compare ignoring case, counts by their difference,
                // so Squat against bench on column 1 gives 3 - 1 = 2 and Squat sorts after.
                return column == 0 ? a.name.compare(b.name, Qt::CaseInsensitive) : a.sets - b.sets;
            });
        for (int i = 0; i < int(m_Exercises.size()); ++i)
            list.InsertItem(i, QStringLiteral("stored text"), i);
    }

    // Reads column 0 through GetItemText, which goes through the text callback when one is set.
    static QStringList Names(const CToviListCtrl& list)
    {
        QStringList names;
        for (int row = 0; row < list.GetItemCount(); ++row)
            names.append(list.GetItemText(row, 0));
        return names;
    }

    // By plain code-point order Dip, Row and Squat would precede bench and curl, while ignoring
    // case gives bench, curl, Dip, Row, Squat; the counts 1, 1, 2, 2, 3 repeat so ties test
    // stability.
    std::vector<Exercise> m_Exercises = {{"Squat", 3}, {"bench", 1}, {"Row", 2}, {"curl", 1}, {"Dip", 2}};
    QList<int> m_ColumnsCompared;
};

struct SortCase
{
    int column;
    bool ascending;
    QStringList order;
};

// The tied pairs bench/curl and Row/Dip keep their insertion order in both directions, so the
// descending order is not the ascending one reversed.
const SortCase kSortCases[] = {
    {0, true, {"bench", "curl", "Dip", "Row", "Squat"}},
    {0, false, {"Squat", "Row", "Dip", "curl", "bench"}},
    // Equal counts keep the order they had, in both directions.
    {1, true, {"bench", "curl", "Row", "Dip", "Squat"}},
    {1, false, {"Squat", "Row", "Dip", "bench", "curl"}},
};

TEST_F(ListCtrl, SortsThroughTheCompareCallbackStablyBothWays)
{
    for (const SortCase& row : kSortCases)
    {
        const std::string where = "column " + std::to_string(row.column) + (row.ascending ? " up" : " down");
        // A new list per row, so each sort starts from the insertion order.
        CToviListCtrl list;
        Fill(list);
        // Cleared after Fill so only the comparisons made by this SortItems are checked.
        m_ColumnsCompared.clear();
        ASSERT_TRUE(list.SortItems(row.column, row.ascending)) << where;
        EXPECT_EQ(Names(list), row.order) << where;
        ASSERT_FALSE(m_ColumnsCompared.isEmpty()) << where;
        // The log's count of the sorted column must equal its whole size, so no other column was
        // compared.
        EXPECT_EQ(m_ColumnsCompared.count(row.column), m_ColumnsCompared.size()) << where;
        // Rows keep their data through the sort.
        for (int r = 0; r < list.GetItemCount(); ++r)
            EXPECT_EQ(m_Exercises.at(list.GetItemData(r).toInt()).name, list.GetItemText(r, 0)) << where;
    }
}

TEST_F(ListCtrl, SortingAgainKeepsTheOrderOfEqualRowsFromTheLastSort)
{
    CToviListCtrl list;
    Fill(list);
    list.SortItems(0, false); // Squat Row Dip curl bench
    // The descending name sort put curl before bench and Row before Dip; the stable sort by count
    // keeps those ties, giving curl, bench, Row, Dip, Squat.
    list.SortItems(1, true);
    EXPECT_EQ(Names(list), (QStringList{"curl", "bench", "Row", "Dip", "Squat"}));
}

TEST_F(ListCtrl, WithoutACompareCallbackSortsByShownTextIgnoringCase)
{
    const struct
    {
        bool ascending;
        QStringList order;
    } cases[] = {{true, {"A", "a", "b", "B", "c"}}, {false, {"c", "b", "B", "A", "a"}}};
    for (const auto& row : cases)
    {
        CToviListCtrl list;
        list.setColumnCount(1);
        // Appended with index -1 and no data; A came before a and b before B, and those ties keep
        // that order in both directions.
        for (const char* text : {"b", "A", "c", "a", "B"})
            list.InsertItem(-1, QString::fromLatin1(text));
        ASSERT_TRUE(list.SortItems(0, row.ascending));
        EXPECT_EQ(Names(list), row.order) << (row.ascending ? "up" : "down");
    }
}

TEST_F(ListCtrl, TextsComeFromTheTextCallback)
{
    CToviListCtrl list;
    Fill(list);
    EXPECT_EQ(list.GetItemText(2, 0), QStringLiteral("Row"));
    EXPECT_EQ(list.GetItemText(2, 1), QStringLiteral("2"));
    // The item's own column text also holds the callback's answer, not the stored text.
    EXPECT_EQ(list.topLevelItem(2)->text(1), QStringLiteral("2"));
    m_Exercises[2].name = QStringLiteral("Bent-over Row");
    // The callback is asked on each read, so the changed exercise shows at once.
    EXPECT_EQ(list.GetItemText(2, 0), QStringLiteral("Bent-over Row"));
    // Out of range answers empty.
    EXPECT_TRUE(list.GetItemText(9, 0).isEmpty());
    EXPECT_TRUE(list.GetItemText(0, 5).isEmpty());
    EXPECT_FALSE(list.GetItemData(-1).isValid());
}

TEST_F(ListCtrl, SelectionFollowsItsRowsThroughASort)
{
    CToviListCtrl list;
    Fill(list);
    // The selection stays with the rows, not the positions: Squat at 0 and curl at 3 end up at 4
    // and 1 after sorting by name.
    ASSERT_TRUE(list.SelectItem(0)); // Squat
    ASSERT_TRUE(list.SelectItem(3)); // curl
    list.SortItems(0, true);
    const QList<int> rows = list.GetSelectedRows();
    ASSERT_EQ(rows, (QList<int>{1, 4}));
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("curl"));
    EXPECT_EQ(list.GetItemText(4, 0), QStringLiteral("Squat"));
}

TEST_F(ListCtrl, SortRefusesAColumnItDoesNotHave)
{
    CToviListCtrl list;
    Fill(list);
    // Negative and past-the-end columns alike are refused before any comparison, and the rows keep
    // their order.
    for (int column : {-1, 2, 40})
    {
        m_ColumnsCompared.clear();
        EXPECT_FALSE(list.SortItems(column)) << column;
        EXPECT_TRUE(m_ColumnsCompared.isEmpty()) << column;
        EXPECT_EQ(Names(list), (QStringList{"Squat", "bench", "Row", "curl", "Dip"})) << column;
    }
}

// The two name lists are what the rows must read after one and after two clicks on column 1's
// header; they stay empty when no header is shown.
struct HeaderCase
{
    CToviListCtrl::Options options;
    bool headerShown;
    QStringList afterOneClick; // on the header of column 1
    QStringList afterTwoClicks;
};

TEST_F(ListCtrl, HeaderOptions)
{
    const QStringList unsorted = {"Squat", "bench", "Row", "curl", "Dip"};
    // With default options a first click on column 1 sorts ascending by count and a second
    // descending; NoSortHeader keeps the header but clicks leave the order alone; NoColumnHeader
    // hides it.
    const HeaderCase cases[] = {
        {{}, true, {"bench", "curl", "Row", "Dip", "Squat"}, {"Squat", "Row", "Dip", "bench", "curl"}},
        {CToviListCtrl::NoSortHeader, true, unsorted, unsorted},
        {CToviListCtrl::NoColumnHeader, false, {}, {}},
        {CToviListCtrl::NoColumnHeader | CToviListCtrl::NoSortHeader, false, {}, {}},
    };
    for (const HeaderCase& row : cases)
    {
        const std::string where = "options " + std::to_string(int(row.options));
        CToviListCtrl list(nullptr, row.options);
        Fill(list);
        // Sized and shown so the header is laid out and its section positions can be clicked.
        list.resize(300, 200);
        list.show();
        EXPECT_EQ(list.GetOptions(), row.options) << where;
        EXPECT_EQ(!list.isHeaderHidden(), row.headerShown) << where;
        if (!row.headerShown)
            continue;
        QHeaderView* header = list.header();
        // Five pixels inside column 1's section at the header's mid-height, in viewport
        // coordinates as QTest expects.
        const QPoint onColumn1(header->sectionViewportPosition(1) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onColumn1);
        EXPECT_EQ(Names(list), row.afterOneClick) << where;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onColumn1);
        EXPECT_EQ(Names(list), row.afterTwoClicks) << where;
    }
}

TEST_F(ListCtrl, DeselectAllItemsClearsTheSelectionOnly)
{
    CToviListCtrl list;
    Fill(list);
    for (int row : {0, 2, 4})
        list.SelectItem(row);
    // NoUpdate makes row 2 current without touching the selection, so the test can check that
    // DeselectAllItems keeps the current item.
    list.setCurrentItem(list.topLevelItem(2), 0, QItemSelectionModel::NoUpdate);
    ASSERT_EQ(list.GetSelectedRows(), (QList<int>{0, 2, 4}));
    list.DeselectAllItems();
    EXPECT_TRUE(list.GetSelectedRows().isEmpty());
    EXPECT_EQ(list.GetItemCount(), 5);
    EXPECT_EQ(list.currentItem(), list.topLevelItem(2));
    list.DeselectAllItems(); // nothing selected: still fine
    EXPECT_TRUE(list.GetSelectedRows().isEmpty());
}

TEST_F(ListCtrl, DragImageShowsTheSelectedRows)
{
    CToviListCtrl list;
    list.setColumnCount(1);
    for (int i = 0; i < 30; ++i)
        list.InsertItem(-1, QStringLiteral("Exercise %1").arg(i));

    // With nothing selected the drag image is a null pixmap.
    EXPECT_TRUE(list.CreateDragImageEx().isNull());

    // Up to 13 selected rows draw one row each, while 30 selected still draw only 13 rows.
    const struct
    {
        int selected;
        int rowsHigh; // rows drawn, the "more" line counting as one
    } cases[] = {{1, 1}, {3, 3}, {12, 12}, {13, 13}, {30, 13}};
    int oneRow = 0;
    for (const auto& row : cases)
    {
        list.DeselectAllItems();
        for (int i = 0; i < row.selected; ++i)
            list.SelectItem(i * 29 / qMax(1, row.selected - 1));
        // The picks i * 29 / (n - 1) spread over rows 0 to 29: with 3 selected they are 0, 14 and
        // 29, and with 30 each row once, so no row is picked twice.
        ASSERT_EQ(list.GetSelectedRows().size(), row.selected);
        QPoint hot(-1, -1);
        const QPixmap image = list.CreateDragImageEx(&hot);
        ASSERT_FALSE(image.isNull()) << row.selected;
        // deviceIndependentSize divides out the device pixel ratio, so heights compare in logical
        // pixels.
        const QSize size = image.deviceIndependentSize().toSize();
        // The first case selects one row, so its height becomes the unit for every later case.
        if (!oneRow)
            oneRow = size.height();
        EXPECT_EQ(size.height(), oneRow * row.rowsHigh) << row.selected;
        EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(hot)) << row.selected;
        // Something is drawn in every row.
        const QImage pixels = image.toImage();
        for (int r = 0; r < row.rowsHigh; ++r)
        {
            const int middle = r * oneRow + oneRow / 2;
            // The image's pixels are physical, so the logical middle of row r is scaled by the
            // device pixel ratio; any pixel with some alpha on that line counts as drawn.
            const int y = int(middle * image.devicePixelRatio());
            bool drawn = false;
            for (int x = 0; x < pixels.width() && !drawn; ++x)
                drawn = qAlpha(pixels.pixel(x, y)) > 0;
            EXPECT_TRUE(drawn) << row.selected << " row " << r;
        }
    }
}

TEST_F(ListCtrl, RowsAreAddedAndRemovedWithinRange)
{
    CToviListCtrl list;
    list.setColumnCount(2);
    // An index past the end appends, so 5 on an empty list gives row 0; a negative index appends
    // as well, and 0 inserts at the top.
    EXPECT_EQ(list.InsertItem(5, QStringLiteral("first"), 1), 0);
    EXPECT_EQ(list.InsertItem(-3, QStringLiteral("last"), 2), 1);
    EXPECT_EQ(list.InsertItem(0, QStringLiteral("top"), 3), 0);
    EXPECT_EQ(Names(list), (QStringList{"top", "first", "last"}));
    EXPECT_TRUE(list.SetItemText(1, 1, QStringLiteral("x")));
    // Column 2 lies past the two columns set above, so it fails just as row 3 does.
    EXPECT_FALSE(list.SetItemText(1, 2, QStringLiteral("x")));
    EXPECT_FALSE(list.SetItemText(3, 0, QStringLiteral("x")));
    EXPECT_FALSE(list.SetItemData(3, 9));
    EXPECT_FALSE(list.DeleteItem(3));
    EXPECT_FALSE(list.DeleteItem(-1));
    EXPECT_FALSE(list.SelectItem(3));
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(Names(list), (QStringList{"top", "last"}));
    EXPECT_EQ(list.GetItemData(1).toInt(), 2);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetItemCount(), 0);

    // Appended in one go, with data and icons where the lists have them;
    // the rows still ask the callbacks.
    list.InsertItem(0, QStringLiteral("kept"), 0);
    QPixmap red(8, 8);
    red.fill(Qt::red);
    // The data and icon lists may be shorter than the texts: "c" gets no data and only "a" gets
    // the icon.
    list.AppendItems({"a", "b", "c"}, {7, 8}, {QIcon(red)});
    EXPECT_EQ(Names(list), (QStringList{"kept", "a", "b", "c"}));
    EXPECT_EQ(list.GetItemData(2).toInt(), 8);
    EXPECT_FALSE(list.GetItemData(3).isValid());
    EXPECT_FALSE(list.topLevelItem(1)->icon(0).isNull());
    EXPECT_TRUE(list.topLevelItem(2)->icon(0).isNull());
    // A text callback set afterwards also answers for rows added before it, from their data: row 1
    // holds 7.
    list.SetTextCallback([](const QVariant& data, int)
                         { return QStringLiteral("row %1").arg(data.toInt()); });
    EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("row 7"));
}

TEST_F(ListCtrl, DraggedRowsSurviveTheTripThroughTheirBytes)
{
    const struct
    {
        QByteArray bytes;
        QList<int> rows;
    } cases[] = {
        {QByteArray(), {}},
        {QByteArray("\0\0\0\x02\0\0\0\x07", 8), {2, 7}},
        {QByteArray("\0\0\0", 3), {}}, // cut short
        {QByteArray("\0\0\0\x01\0\0", 6), {}},
    };
    // Input cut short, at either length, decodes to an empty list, the same as empty input.
    for (const auto& row : cases)
        EXPECT_EQ(CToviListCtrl::DecodeDragRows(row.bytes), row.rows) << row.bytes.toHex().toStdString();
}
} // namespace
