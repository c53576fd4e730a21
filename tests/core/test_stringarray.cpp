// CToviStringArray::Sort.

#include "CToviStringArray.h"

#include <gtest/gtest.h>

namespace
{
// One table row: the mode handed to Sort, the list the array is built from, and the order the row
// requires after sorting.
struct SortCase
{
    int mode;
    QStringList input;
    QStringList expected;
};

// The array is built from the input, sorted in place with the row's mode, then read back as a
// QStringList and compared whole; on a mismatch the message shows the mode, the input and the
// result joined with commas.
void checkSort(const SortCase& row)
{
    CToviStringArray array(row.input);
    array.Sort(row.mode);
    EXPECT_EQ(QStringList(array), row.expected)
        << "mode " << row.mode << ": " << qPrintable(row.input.join(QLatin1String(", "))) << " gave "
        << qPrintable(array.join(QLatin1String(", ")));
}

TEST(StringArray, TextOrderIgnoresCaseAndIsStable)
{
    // Mode 0 rows require case-insensitive order in which strings equal but for case keep their
    // input order: "b","A","a" gives "A","a","b" but "b","a","A" gives "a","A","b". Digits compare
    // as characters, so "a10" precedes "a2", and empty strings come first.
    const SortCase cases[] = {
        {0, {"b", "A", "a"}, {"A", "a", "b"}},
        {0, {"b", "a", "A"}, {"a", "A", "b"}},
        {0, {"b", "B"}, {"b", "B"}},
        {0, {"B", "b", "A", "a"}, {"A", "a", "B", "b"}},
        {0, {"Zeta", "alpha", "Beta", "gamma"}, {"alpha", "Beta", "gamma", "Zeta"}},
        {0, {"abc", "ab", "a"}, {"a", "ab", "abc"}},
        {0, {"a10", "a2", "a1"}, {"a1", "a10", "a2"}},
        {0, {"", "x", ""}, {"", "", "x"}},
        {0,
         {QString::fromUtf8("Über"), "ober", "apfel", QString::fromUtf8("über")},
         {"apfel", "ober", QString::fromUtf8("Über"), QString::fromUtf8("über")}},
        {0,
         {"Workout B_ENDTIME_<tr>2", "workout a_ENDTIME_<tr>1"},
         {"workout a_ENDTIME_<tr>1", "Workout B_ENDTIME_<tr>2"}},
    };
    for (const SortCase& row : cases)
        checkSort(row);
}

TEST(StringArray, TimeOrderReadsTheLeadingTime)
{
    // Mode 1 rows require ordering by the time before the first "_ENDTIME_", in 24-hour,
    // with-seconds or AM/PM form, so "2:00 PM" lands after "13:00" because it reads as 14:00.
    const SortCase cases[] = {
        {1, {"10:30", "9:15", "14:00"}, {"9:15", "10:30", "14:00"}},
        {1,
         {"10:30_ENDTIME_<tr>run", "9:15_ENDTIME_<tr>swim", "14:00_ENDTIME_<tr>lunch"},
         {"9:15_ENDTIME_<tr>swim", "10:30_ENDTIME_<tr>run", "14:00_ENDTIME_<tr>lunch"}},
        // the program's own "%H:%M:%S" times
        {1,
         {"14:00:00_ENDTIME_c", "09:15:30_ENDTIME_a", "09:15:45_ENDTIME_b"},
         {"09:15:30_ENDTIME_a", "09:15:45_ENDTIME_b", "14:00:00_ENDTIME_c"}},
        // an unparsable time counts as midnight; equal times keep their order
        {1,
         {"08:00_ENDTIME_x", "no time_ENDTIME_y", "00:00_ENDTIME_z", "_ENDTIME_w"},
         {"no time_ENDTIME_y", "00:00_ENDTIME_z", "_ENDTIME_w", "08:00_ENDTIME_x"}},
        {1, {"12:00_ENDTIME_b", "12:00_ENDTIME_a"}, {"12:00_ENDTIME_b", "12:00_ENDTIME_a"}},
        // 12-hour times
        {1,
         {"2:00 PM_ENDTIME_p", "13:00_ENDTIME_q", "11:00 AM_ENDTIME_r"},
         {"11:00 AM_ENDTIME_r", "13:00_ENDTIME_q", "2:00 PM_ENDTIME_p"}},
        // only the text before the first marker counts
        {1,
         {"10:00_ENDTIME_01:00_ENDTIME_", "09:00_ENDTIME_23:00"},
         {"09:00_ENDTIME_23:00", "10:00_ENDTIME_01:00_ENDTIME_"}},
        // blanks around the time
        {1, {" 10:00 _ENDTIME_a", "9:00_ENDTIME_b"}, {"9:00_ENDTIME_b", " 10:00 _ENDTIME_a"}},
    };
    for (const SortCase& row : cases)
        checkSort(row);
}

TEST(StringArray, OtherModesLeaveTheArrayAlone)
{
    // Every mode but 0 and 1, negative and large ones included, must leave the list exactly as
    // given.
    const QStringList unsorted{"b", "A", "14:00", "a", "9:15"};
    for (const int mode : {2, 3, -1, 100})
        checkSort({mode, unsorted, unsorted});
}

TEST(StringArray, FewerThanTwoElements)
{
    // Empty and one-element lists must come back unchanged in each mode tried, the sorting modes
    // as well as mode 2.
    for (const int mode : {0, 1, 2})
    {
        checkSort({mode, {}, {}});
        checkSort({mode, {"only"}, {"only"}});
    }
}

TEST(StringArray, IsAStringList)
{
    // The array takes an initializer list, grows through append and binds to a const QStringList
    // reference, so these rows require it to behave as a QStringList.
    CToviStringArray array{"c", "b"};
    array.append(QStringLiteral("a"));
    array.Sort(0);
    EXPECT_EQ(array.size(), 3);
    EXPECT_EQ(array.join(QString()), QStringLiteral("abc"));
    const QStringList& list = array;
    EXPECT_EQ(list.first(), QStringLiteral("a"));
}
} // namespace
