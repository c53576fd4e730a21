// The calendar's information page as text: the six row formats, the order of
// the rows with and without times, the reminder block's states, the journal
// block, warnings, hostile names kept as text (checked with libxml2's HTML
// parser), and the app: commands the page may send.

#include "toviCalendarPage.h"
#include "toviParsedHtml.h"
#include "toviQStringPrint.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{
const QDate kDay(2024, 3, 5);
// The one day every single-day page shows; Seconds() and every row link in these tests are derived
// from it.
const QString kTable = "<div class=property><table width=100% border=0 cellspacing=0 cellpadding=2>";
// The block offered when the day has no reminder, and also the only reminder block an unreadable
// month gets.
const QString kAddReminder =
    "<div class=property><div align=right><a href=\"app:setreminder\">Add Reminder</a>&nbsp;</div></div>";
// The journal block when the journal text is empty or holds only whitespace; the last case of
// JournalAndWarnings shows that " \n " gives this block too.
const QString kAddJournal =
    "<div class=journal><div align=right><a href=\"app:blog\">Add Journal Note</a></div></div>";

// A fixed English (United Kingdom) locale makes the long date title and the 24-hour times such as
// 07:05 predictable. "now" is 1 March 2024 09:00, before kDay, and a test that needs another
// moment overwrites it.
toviCalendarPageSettings Settings(bool showTime)
{
    toviCalendarPageSettings settings;
    settings.showTime = showTime;
    settings.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
    settings.now = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
    return settings;
}

// Every item gets the parent "Spring Plan", which a normal row shows in brackets after the name,
// as in "Leg Day (Spring Plan)". The done, noRef and snapshotMissing flags keep their defaults
// unless a test sets them afterwards.
toviCalendarItemTag Item(const QString& id, const QString& type, const QString& name, const QTime& time)
{
    toviCalendarItemTag item;
    item.id = id;
    item.type = type;
    item.name = name;
    item.parentId = "Spring Plan";
    item.time = time;
    return item;
}

// Dating the day kDay means each item link on it ends with Seconds().
toviCalendarDayTag Day(std::vector<toviCalendarItemTag> items = {})
{
    toviCalendarDayTag day;
    day.date = kDay;
    day.items = std::move(items);
    return day;
}

// Selects exactly the day being shown and passes true as the third argument. UnreadableMonth
// passes false instead, and then neither items nor reminder text appear.
QString OneDay(const toviCalendarDayTag& day, const toviCalendarPageSettings& settings,
               const QString& journal = {}, const QStringList& warnings = {})
{
    return toviCalendarInfoHtml({kDay}, day, true, warnings, journal, settings);
}

// The timestamp after the id in every kDay link, as in "app:delete::00002af9:" + Seconds().
QString Seconds()
{
    return QString::number(CToviCalendarData::SecondsFromDay(kDay));
}

// The item ids in the order the page lists them.
QStringList Order(const QString& html)
{
    QStringList ids;
    // Each row in RowFormats has exactly one delete link, so the ids matched here come out in row
    // order. Only lower-case eight-digit hex ids match, which all ids in RowOrder are.
    static const QRegularExpression link("href='app:delete::([0-9a-f]{8}):");
    for (auto it = link.globalMatch(html); it.hasNext();)
        ids << it.next().captured(1);
    return ids;
}

using Parsed = toviParsedHtml;

// Parsed exposes the element names and the visible text. TextsAreEscaped compares the element
// names between two pages and counts the hostile text in the visible text.
Parsed ParseHtml(const QString& html)
{
    return toviParseHtml(html);
}
} // namespace

// Each row format exactly as written, for one item each.
TEST(CalendarPage, RowFormats)
{
    const QString s = Seconds();
    // Shared by two cases that must render identically. The row has a grey image with no onclick
    // and a red W. It shows "[DELETED]" before the bare name, with no parent and no item link. A
    // blank spacer comes before Delete, which widens that cell to 30.
    const QString deletedRow =
        "<tr><td valign='top' width='15' ><img src=INCOMPLETEG.JPG border=0></td><td valign='top' width='15' "
        "><font color='#ff9191'>W</font></td><td class='set'><font color='#ff9191'>[DELETED] Leg "
        "Day</font></td><td class='set' width=30 valign='top' nowrap><img align=absmiddle src=blank.gif "
        "width=15 border=0><a title='Delete Event' href='app:delete::00002af9:" +
        s + "'>Delete</a></td></tr>";
    // The four flags map onto Settings(showTime) and onto the item's done, noRef and
    // snapshotMissing fields. The row is the exact markup expected after kTable.
    struct Case
    {
        const char* what;
        bool showTime, done, noRef, snapshotMissing;
        QString row;
    } cases[] = {
        {"time, done", true, true, false, false,
         "<tr><td valign='top' width='15' ><img title='Mark as incomplete' class=clickable src=COMPLETE.JPG "
         "border=0 onclick=\"window.location='app:setcomplete::00002af9:" +
             s +
             "'\"></td><td valign='top' width='15' ><font color='#ff6804'>W</font></td><td valign='top' "
             "width='65' class='set'><b><span noref='app:settime::00002af9:" +
             s +
             "'><font color='#AAAAAA'>07:05</font></span></b></td><td class='set'><a title='Open Event "
             "Sheet' "
             "href='app:item::00002af9:" +
             s +
             "'><font color='#AAAAAA'>Leg Day (Spring Plan)</font></a></td><td class='set' width=15 "
             "valign='top' nowrap><a title='Delete Event' href='app:delete::00002af9:" +
             s + "'>Delete</a></td></tr>"},
        {"time, not done", true, false, false, false,
         "<tr><td valign='top' width='15' ><img title='Mark as complete' class=clickable src=INCOMPLETE.JPG "
         "border=0 onclick=\"window.location='app:setcomplete::00002af9:" +
             s +
             "'\"></td><td valign='top' width='15' ><font color='#ff6804'>W</font></td><td valign='top' "
             "width='65' class='set'><b><a title='Modify Event Time' href='app:settime::00002af9:" +
             s +
             "'>07:05</a></b></td><td class='set'><a title='Open Event Sheet' href='app:item::00002af9:" + s +
             "'>Leg Day (Spring Plan)</a></td><td class='set' width=15 valign='top' nowrap><a title='Delete "
             "Event' href='app:delete::00002af9:" +
             s + "'>Delete</a></td></tr>"},
        {"no time, done", false, true, false, false,
         "<tr><td valign='top' width='15' ><img title='Mark as incomplete' class=clickable src=COMPLETE.JPG "
         "border=0 onclick=\"window.location='app:setcomplete::00002af9:" +
             s +
             "'\"></td><td valign='top' width='15' ><font color='#ff6804'>W</font></td><td class='set'><a "
             "title='Open Event Sheet' href='app:item::00002af9:" +
             s +
             "'><font color='#AAAAAA'>Leg Day (Spring Plan)</font></a></td><td class='set' width=15 "
             "valign='top' nowrap><a title='Delete Event' href='app:delete::00002af9:" +
             s + "'>Delete</a></td></tr>"},
        {"no time, not done", false, false, false, false,
         "<tr><td valign='top' width='15' ><img title='Mark as complete' class=clickable src=INCOMPLETE.JPG "
         "border=0 onclick=\"window.location='app:setcomplete::00002af9:" +
             s +
             "'\"></td><td valign='top' width='15' ><font color='#ff6804'>W</font></td><td class='set'><a "
             "title='Open Event Sheet' href='app:item::00002af9:" +
             s +
             "'>Leg Day (Spring Plan)</a></td><td class='set' width=15 valign='top' nowrap><a title='Delete "
             "Event' href='app:delete::00002af9:" +
             s + "'>Delete</a></td></tr>"},
        {"deleted, time, done", true, true, true, false,
         "<tr><td valign='top' width='15' ><img src=COMPLETEG.JPG border=0></td><td valign='top' width='15' "
         "><font color='#ff9191'>W</font></td><td valign='top' width='65' class='set'><b><span "
         "noref='app:settime::00002af9:" +
             s +
             "'><font color='#ff9191'>07:05</font></span></b></td><td class='set'><font "
             "color='#ff9191'>[DELETED] Leg Day</font></td><td class='set' width=30 valign='top' nowrap><img "
             "align=absmiddle src=blank.gif width=15 border=0><a title='Delete Event' "
             "href='app:delete::00002af9:" +
             s + "'>Delete</a></td></tr>"},
        {"deleted, no time, not done", false, false, true, false, deletedRow},
        // An entry whose saved copy is gone cannot be opened either.
        {"copy gone, no time", false, false, false, true, deletedRow},
    };
    // Across the cases, a done row greys its text with #AAAAAA and turns the time link into a span
    // whose noref attribute keeps the command. The image title names the opposite state. Without
    // showTime the 65-wide time cell is absent.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        toviCalendarItemTag item = Item("00002af9", "workout", "Leg Day", QTime(7, 5));
        item.done = c.done;
        item.noRef = c.noRef;
        item.snapshotMissing = c.snapshotMissing;
        const QString html = OneDay(Day({item}), Settings(c.showTime));
        // Requiring kTable directly before the row proves the item becomes the table's first and
        // only row.
        EXPECT_TRUE(html.endsWith(kTable + c.row + "</table></div>")) << html;
    }
}

TEST(CalendarPage, MealsAreGreenWithTheLetterD)
{
    // The item type "diet" alone switches the type cell from an orange W to a green D.
    const QString html = OneDay(Day({Item("00002af9", "diet", "Oats", QTime(8, 0))}), Settings(true));
    EXPECT_TRUE(html.contains("<font color='#006F00'>D</font>")) << html;
    EXPECT_FALSE(html.contains("#ff6804"));
}

// By time with times shown (no time counts as midnight, equal times keep
// their order); without, meals before workouts and each by name whatever
// the case.
TEST(CalendarPage, RowOrder)
{
    // Breakfast and Bike share 07:30, abs has no time, and the names mix upper and lower case.
    // These inputs exercise every tie-break in the order rules.
    const std::vector<toviCalendarItemTag> items{
        Item("00000001", "workout", "Zumba", QTime(18, 0)),
        Item("00000002", "diet", "Breakfast", QTime(7, 30)),
        Item("00000003", "workout", "abs", QTime()),
        Item("00000004", "diet", "apple snack", QTime(10, 15)),
        Item("00000005", "workout", "Bike", QTime(7, 30)),
    };
    struct Case
    {
        bool showTime;
        QStringList order;
    } cases[] = {
        {true, {"00000003", "00000002", "00000005", "00000004", "00000001"}},
        {false, {"00000004", "00000002", "00000003", "00000005", "00000001"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.showTime);
        const QString html = OneDay(Day(items), Settings(c.showTime));
        EXPECT_EQ(Order(html), c.order);
        // The internal marker used while ordering rows never reaches the page, in either mode.
        EXPECT_FALSE(html.contains("_ENDTIME_"));
    }
    // The entry without a time shows midnight.
    EXPECT_TRUE(OneDay(Day({items[2]}), Settings(true)).contains("'>00:00</a>"));
}

// A name that holds the marker itself is not cut short.
TEST(CalendarPage, MarkerInANameIsKept)
{
    for (bool showTime : {true, false})
    {
        // The name contains the marker; both the full name and a table starting straight with a
        // row prove nothing was split or dropped.
        const QString html =
            OneDay(Day({Item("00000001", "workout", "A_ENDTIME_B", QTime(9, 0))}), Settings(showTime));
        EXPECT_TRUE(html.contains("A_ENDTIME_B (Spring Plan)")) << html;
        EXPECT_TRUE(html.contains(kTable + "<tr>")) << html;
    }
}

TEST(CalendarPage, ReminderStates)
{
    // Each link's text names the state a click switches to. Both states toggle through
    // app:reminderdone and delete through app:setreminder.
    const QString done = "<div align=right><a href=\"app:reminderdone\">Mark As Done</a> | <a "
                         "href=\"app:setreminder\">Delete</a></div></div>";
    const QString notDone = "<div align=right><a href=\"app:reminderdone\">Mark As Not Done</a> | <a "
                            "href=\"app:setreminder\">Delete</a></div></div>";
    struct Case
    {
        const char* what;
        int state;
        QString text;
        QDateTime now;
        QString block;
    } cases[] = {
        {"none", 0, "Call coach", QDateTime(kDay, QTime(9, 0)), kAddReminder},
        {"done", 2, "Call coach", QDateTime(kDay, QTime(9, 0)),
         "<div class=reminderdone>Call coach" + notDone},
        {"set, day begun", 1, "Call coach", QDateTime(kDay, QTime(9, 0)),
         "<div class=reminderoverdue>Call coach" + done},
        {"set, at midnight", 1, "Call coach", QDateTime(kDay, QTime(0, 0)),
         "<div class=reminderoverdue>Call coach" + done},
        {"set, day ahead", 1, "Call coach", QDateTime(kDay.addDays(-1), QTime(23, 59, 59)),
         "<div class=reminder>Call coach" + done},
        {"set, no text", 1, "", QDateTime(kDay.addDays(-1), QTime(12, 0)),
         "<div class=reminder>Reminder" + done},
        {"done, no text", 2, "", QDateTime(kDay, QTime(9, 0)), "<div class=reminderdone>Reminder" + notDone},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        toviCalendarDayTag day = Day();
        day.reminder = c.state;
        day.reminderText = c.text;
        toviCalendarPageSettings settings = Settings(true);
        settings.now = c.now;
        const QString html = OneDay(day, settings);
        // The reminder block always sits between the item table's end and the journal block.
        EXPECT_TRUE(html.contains("</table></div>" + c.block + kAddJournal)) << html;
    }
}

TEST(CalendarPage, SelectionOfNoneOneOrSeveralDays)
{
    const toviCalendarPageSettings settings = Settings(true);
    // No dates selected gives only a title and an empty section. Three dates give a count title
    // and the add links, with no reminder or journal block even though the journal text "note" is
    // passed.
    EXPECT_EQ(toviCalendarInfoHtml({}, Day(), true, {}, {}, settings),
              "<div class=title>No item selected</div><div class=section></div>");
    EXPECT_EQ(
        toviCalendarInfoHtml({kDay, kDay.addDays(1), kDay.addDays(2)}, Day(), true, {}, "note", settings),
        "<div class=title>3 Days selected</div><div class=section><table width=100% border=0 "
        "cellspacing=0 cellpadding=2><tr><td><a href='app:addworkout'>Add Workouts</a> | <a "
        "href='app:addmeal'>Add Meals</a> | <td><tr></table></div>");

    // The title is built with the same locale call as the page. The check for "2024" confirms it
    // really is a dated title and not empty.
    const QString title =
        "<div class=title>" + settings.locale.toString(kDay, QLocale::LongFormat) + "</div>";
    EXPECT_TRUE(title.contains("2024")) << title;
    const QString links =
        "<div class=section><table width=100% border=0 cellspacing=0 cellpadding=2><tr><td><a "
        "href='app:addworkout'>Add Workouts</a> | <a href='app:addmeal'>Add Meals</a> | ";
    EXPECT_EQ(OneDay(Day(), settings), title + links + "<td><tr></table></div>" + kAddReminder + kAddJournal);
    toviCalendarPageSettings withSheet = settings;
    // statisticsSheet only inserts the stats link after the two add links.
    withSheet.statisticsSheet = true;
    EXPECT_EQ(OneDay(Day(), withSheet), title + links +
                                            "<a href='app:stats'>Statistics Sheet</a> | "
                                            "<td><tr></table></div>" +
                                            kAddReminder + kAddJournal);
}

// A month file that could not be read offers only a new reminder, whatever
// the day passed holds.
TEST(CalendarPage, UnreadableMonth)
{
    // The day holds both an item and a set reminder, so their absence below comes from the false
    // argument and not from an empty day.
    toviCalendarDayTag day = Day({Item("00002af9", "workout", "Leg Day", QTime(7, 5))});
    day.reminder = 1;
    day.reminderText = "Call coach";
    const QString html = toviCalendarInfoHtml(
        {kDay}, day, false, {"The calendar of March 2024 could not be read."}, {}, Settings(true));
    EXPECT_TRUE(html.endsWith("</table></div>" + kAddReminder + kAddJournal)) << html;
    EXPECT_FALSE(html.contains("Call coach"));
    EXPECT_FALSE(html.contains("Leg Day"));
    // The warning is still shown, in its own warning div, before the section.
    EXPECT_TRUE(html.contains("<div class=warning>The calendar of March 2024 could not be read.</div>"));
}

TEST(CalendarPage, JournalAndWarnings)
{
    // The journal text mixes \r\n and \n line breaks with <, > and quotes. There are two warnings,
    // one of them with an ampersand.
    const QString html = OneDay(Day(), Settings(true), "Ran 5 km\r\nfelt <great>\nand \"fast\"",
                                {"Entry \"x\" is <broken>", "second & last"});
    // Both kinds of line break become <br> and the special characters become entities. Once text
    // is present, the link reads Edit Journal instead of Add Journal Note.
    EXPECT_TRUE(html.contains(kAddReminder +
                              "<div class=journal>Ran 5 km<br>felt &lt;great&gt;<br>and &quot;fast&quot;"
                              "<div align=right><a href=\"app:blog\">Edit Journal</a></div></div>"))
        << html;
    // Several warnings share one warning div, joined by <br> and escaped, and the item section
    // follows them.
    EXPECT_TRUE(
        html.contains("</div><div class=warning>Entry &quot;x&quot; is &lt;broken&gt;<br>second &amp; "
                      "last</div><div class=section>"))
        << html;
    EXPECT_TRUE(OneDay(Day(), Settings(true), " \n ").endsWith(kAddJournal));
}

// Hostile texts everywhere give the same markup as plain ones and show
// literally.
TEST(CalendarPage, TextsAreEscaped)
{
    // Contains every character that matters in markup and attributes: tags, an apostrophe, double
    // quotes, an ampersand and a script element.
    const QString hostile = "<b>O'Brien & \"Co\"</b><script>x()</script>";
    for (bool showTime : {true, false})
        for (bool done : {true, false})
            for (bool noRef : {true, false})
            {
                SCOPED_TRACE(QString("%1 %2 %3").arg(showTime).arg(done).arg(noRef).toStdString());
                // Puts the same text into the name, parent, reminder, journal and warning. The id
                // is hostile too, to test the attribute values.
                auto page = [&](const QString& text, const QString& id)
                {
                    toviCalendarItemTag item = Item(id, "workout", text, QTime(7, 5));
                    item.parentId = text;
                    item.done = done;
                    item.noRef = noRef;
                    toviCalendarDayTag day = Day({item});
                    day.reminder = 1;
                    day.reminderText = text;
                    return OneDay(day, Settings(showTime), text, {text});
                };
                const Parsed plain = ParseHtml(page("plain", "00002af9"));
                const QString html = page(hostile, "0'\"><i>");
                const Parsed parsed = ParseHtml(html);
                // Identical element lists for the plain and hostile pages prove no part of the
                // text became a tag.
                EXPECT_EQ(parsed.elements, plain.elements);
                EXPECT_FALSE(parsed.elements.contains("script"));
                // Five places show the text. A noRef row drops the bracketed parent, which leaves
                // four.
                EXPECT_GE(parsed.text.count(hostile), noRef ? 4 : 5) << parsed.text;
                // The raw forms are absent from the source, so apostrophes and quotes are escaped
                // as well, even inside the id in link attributes.
                for (const char* raw : {"<b>O", "<script>", "O'Brien", "\"Co\"", "0'\"><i>", "<i>"})
                    EXPECT_FALSE(html.contains(raw)) << raw;
            }
}

TEST(CalendarPage, AppCommands)
{
    // The accepted range runs from the start of first to the start of last. afterLast is the first
    // second past the range and beforeFirst the last second before it.
    const QDate first(2023, 11, 1), last(2023, 12, 12);
    const QString firstStart = QString::number(CToviCalendarData::SecondsFromDay(first));
    const QString lastStart = QString::number(CToviCalendarData::SecondsFromDay(last));
    const QString afterLast = QString::number(CToviCalendarData::SecondsFromDay(last.addDays(1)));
    const QString beforeFirst = QString::number(CToviCalendarData::SecondsFromDay(first) - 1);
    // 1700000000 is accepted below, so it lies within the range. Each item verb maps it to this
    // day.
    const QDate day1700 = CToviCalendarData::DayFromSeconds(1700000000);
    struct Good
    {
        QString command, verb, id;
        QDate day;
    } good[] = {
        {"item::00002af9:1700000000", "item", "00002af9", day1700},
        {"delete::00002af9:1700000000", "delete", "00002af9", day1700},
        {"settime::0000ABCD:1700000000", "settime", "0000ABCD", day1700},
        {"print::00002af9:1700000000", "print", "00002af9", day1700},
        {"setcomplete::ffffffff:1700000000", "setcomplete", "ffffffff", day1700},
        {"item::00002af9:" + firstStart, "item", "00002af9", first},
        {"item::00002af9:" + lastStart, "item", "00002af9", last},
        {"back", "back", "", QDate()},
        {"deleteall", "deleteall", "", QDate()},
        {"addworkout", "addworkout", "", QDate()},
        {"addmeal", "addmeal", "", QDate()},
        {"blog", "blog", "", QDate()},
        {"stats", "stats", "", QDate()},
        {"setreminder", "setreminder", "", QDate()},
        {"reminderdone", "reminderdone", "", QDate()},
    };
    // The five item verbs yield their id and the day; uppercase hex such as 0000ABCD is accepted.
    // The plain verbs yield an empty id and a null day.
    for (const Good& c : good)
    {
        SCOPED_TRACE(c.command.toStdString());
        toviCalendarAppCommandTag out;
        // Accepting firstStart and lastStart shows that both ends of the range are inclusive.
        EXPECT_TRUE(toviParseCalendarAppCommand(c.command, first, last, out));
        EXPECT_EQ(out.verb, c.verb);
        EXPECT_EQ(out.itemId, c.id);
        EXPECT_EQ(out.day, c.day);
    }

    // Rejected: timestamps outside the range or zero, ids not exactly eight hex digits, and
    // signed, spaced, exponent or overflowing numbers. Also rejected are extra or missing fields,
    // single colons, wrong case, full-width or Arabic-Indic digits, item verbs without a
    // timestamp, plain verbs with arguments or a trailing space, and unknown verbs.
    const QStringList bad{
        "item::00002af9:" + afterLast,
        "item::00002af9:" + beforeFirst,
        "item::00002af9:0",
        "item::2af9:1700000000",
        "item::000002af9:1700000000",
        "item::00002afg:1700000000",
        "item::0x002af9:1700000000",
        "item::00002af9:-5",
        "item::00002af9:+1700000000",
        "item::00002af9: 1700000000",
        "item::00002af9:1700000000 ",
        "item::00002af9:17000000e0",
        "item::00002af9:99999999999999999999",
        "item::00002af9:1700000000:x",
        "item::00002af9::1700000000",
        "item::00002af9:",
        "item:::1700000000",
        "item::",
        "item",
        "item:00002af9:1700000000",
        "Item::00002af9:1700000000",
        QString::fromUtf8("item::\uFF10\uFF10\uFF10\uFF102af9:1700000000"),
        QString::fromUtf8("item::00002af9:\u0661\u0667\u0660\u0660"),
        "delete::00002af9",
        "stats::00002af9:1700000000",
        "back::00002af9:1700000000",
        "deleteall ",
        "Back",
        "menu_home",
        "",
    };
    for (const QString& command : bad)
    {
        SCOPED_TRACE(command.toStdString());
        // Pre-filling stale values proves a failed parse clears every field instead of leaving the
        // earlier result.
        toviCalendarAppCommandTag out{"stale", "stale", first};
        EXPECT_FALSE(toviParseCalendarAppCommand(command, first, last, out));
        EXPECT_TRUE(out.verb.isEmpty() && out.itemId.isEmpty() && out.day.isNull());
    }
}
