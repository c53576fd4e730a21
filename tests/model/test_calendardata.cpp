// The calendar's data on a real profile: month files, item ids, snapshot
// rows in the profile database, reminders, done marks, times, the month
// grid, daylight-saving changes and damaged month files.

#include "builderTestSupport.h"

#include "CToviCalendarData.h"
#include "CToviDatabase.h"

#include <QTimeZone>

#include <ctime>
#include <string>

#include <sys/inotify.h>
#include <unistd.h>

namespace
{
// The two source files that SetUp writes into every profile, one workout and one diet. Workout()
// and Meal() build entry tags that point at them by these ids.
const QString kWorkoutFile = QStringLiteral("00002b00");
const QString kDietFile = QStringLiteral("00002b01");
// Names that break markup, SQL and XPath if they are ever pasted into one.
const QString kFileName = QStringLiteral("O'Neil & \"Söhne\" <Plan>");
// The name mixes an apostrophe, double quotes, a CDATA terminator, angle brackets, a non-ASCII
// letter and a character outside the basic plane. The tests check that it comes back unchanged
// from the month file, the snapshot row and ReadDay.
const QString kOddPart = QStringLiteral("Bob's \"Run\" ]]> <ü> 🏃");

// Sets TZ for the life of the object.
class ScopedTimeZone
{
public:
    // Saves the current TZ before overwriting it. tzset() makes the C library read TZ again, so
    // local-time conversions in the code under test follow the new zone straight away.
    explicit ScopedTimeZone(const char* zone) : m_Old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    // Writes the saved value back and calls tzset() again, so the tests that run after this one
    // see the earlier zone.
    ~ScopedTimeZone()
    {
        qputenv("TZ", m_Old);
        tzset();
    }

private:
    // The TZ value from before construction, written back by the destructor.
    QByteArray m_Old;
};

// How often each file of a folder is opened, from outside (inotify).
class OpenCounter
{
public:
    // The descriptor is non-blocking so that Counts() can drain the queue and stop instead of
    // waiting for events. IN_OPEN on the folder reports each open of a file inside it, with the
    // file's name.
    explicit OpenCounter(const QString& folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // If inotify_init1 failed, m_fd is negative and no watch is added. Counts() then gets -1
        // from read and returns an empty list.
        if (m_fd >= 0)
            inotify_add_watch(m_fd, folder.toUtf8().constData(), IN_OPEN);
    }
    // Closing the inotify descriptor also drops its watch.
    ~OpenCounter()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Copying is deleted because two copies would close the same descriptor.
    OpenCounter(const OpenCounter&) = delete;
    OpenCounter& operator=(const OpenCounter&) = delete;

    // "name count" per file opened since the counter was made, sorted.
    QStringList Counts()
    {
        // QMap keeps its keys sorted, so the rows come out ordered by file name, for example
        // "032006 1" before "042006 1".
        QMap<QString, int> counts;
        // The buffer is aligned for inotify_event so that casting each record in it is valid. The
        // kernel pads each name, so the next record stays aligned too.
        alignas(inotify_event) char buffer[16 * 1024];
        ssize_t length;
        // Reads until the queue is empty. A non-blocking read with nothing left returns -1, and
        // that ends the loop.
        while ((length = ::read(m_fd, buffer, sizeof buffer)) > 0)
            for (ssize_t at = 0; at < length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // Events about the watched folder itself carry no name (len 0) and are not
                // counted.
                if (event->len > 0)
                    ++counts[QString::fromUtf8(event->name)];
                // Each record is the fixed header followed by len bytes of padded name, so the sum
                // gives the offset of the next record.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        QStringList rows;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            rows << it.key() + ' ' + QString::number(it.value());
        return rows;
    }

private:
    int m_fd;
};

// The test fixture. The base fixture supplies login, and each test gets a fresh CToviCalendarData
// for that login.
class CalendarData : public BuilderProfile
{
protected:
    void SetUp() override
    {
        // The base setup runs first. Every test then starts with a workout file that has three
        // parts and a diet file that has two.
        BuilderProfile::SetUp();
        // The workout file is named kFileName. The tests expect that name, not the id, as an
        // item's parentId.
        WriteSource(kWorkoutFile, toviModuleWorkout, kFileName, {"Workout A", "Workout B", kOddPart});
        WriteSource(kDietFile, toviModuleDiet, "Week plan", {"Meal 1", "Meal 2"});
    }

    // A workout or diet file with empty parts of those names.
    void WriteSource(const QString& id, toviModuleType type, const QString& name, const QStringList& parts)
    {
        // Builds the source document from a bare item root, then sets its id, type and name. Each
        // part gets one Notes property. An ASSERT inside this void helper ends only the helper,
        // while the test records the fatal failure.
        CToviXmlDocument document;
        ASSERT_TRUE(document.LoadXML("<item readonly=\"0\"/>"));
        CToviXmlNode root = document.AsNode();
        root.SetValue("id", id);
        root.SetValue("type", type == toviModuleWorkout ? "workout" : "diet");
        root.SetValue("name", name);
        for (const QString& part : parts)
        {
            CToviXmlNode node = root.InsertBefore(CToviXmlNode(), "part");
            node.SetValue("name", part);
            node.InsertBefore(CToviXmlNode(), "property").SetValue("name", "Notes");
        }
        // GetSaveError is printed only when the save fails.
        ASSERT_TRUE(document.Save(ItemPath(id, type))) << document.GetSaveError();
    }

    // An entry tag holding the workout file's id, a part name and the type string that Schedule
    // and StoreSnapshot take.
    static toviCalendarEntryTag Workout(const QString& part = "Workout A")
    {
        return {kWorkoutFile, part, "workout"};
    }
    static toviCalendarEntryTag Meal(const QString& part = "Meal 1") { return {kDietFile, part, "diet"}; }

    // With false the month path is only computed. The tests pass true where the month file must
    // exist first.
    QString MonthPath(const QDate& day) const { return data.MonthPath(day, false); }

    // The items of a day as "id type name" (ReadDay).
    QStringList Items(const QDate& day)
    {
        // ReadDay keeps the order of the month file, so the rows come in that order.
        QStringList rows;
        for (const toviCalendarItemTag& item : data.ReadDay(day).items)
            rows << item.id + ' ' + item.type + ' ' + item.name;
        return rows;
    }

    // Writes a snapshot row straight into the profile database with bound values, bypassing
    // CToviCalendarData. The tests use it to plant stale, duplicate or orphaned rows.
    void Insert(const QString& id, const QString& text)
    {
        CToviDatabase db;
        ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(login)), toviSuccess);
        ASSERT_EQ(db.Execute("INSERT INTO EventItem (EventItemIdentifier, EventItemData) VALUES (?, ?)",
                             {id, text}),
                  toviSuccess);
    }
    // Every snapshot row as "identifier", in row order; with data its text.
    QStringList Rows(bool withData = false) const { return eventItemRows(login, withData); }

    // Built from the fixture's login, so all reads and writes go to that profile.
    CToviCalendarData data{login};
};

// Its DateId is "05042006": day, month, year, each zero-padded.
const QDate kApril5(2006, 4, 5);

TEST_F(CalendarData, DayValuesConvertAtTheEdge)
{
    // The id is ddMMyyyy, so 5 April 2006 becomes "05042006".
    EXPECT_EQ(CToviCalendarData::DateId(kApril5), "05042006");
    EXPECT_EQ(CToviCalendarData::DayFromDateId("05042006"), kApril5);
    // Refused inputs: an empty string, seven digits, a non-digit, 31 February (valid format,
    // impossible day) and nine digits.
    for (const char* bad : {"", "5042006", "0504200x", "31022006", "050420066"})
        EXPECT_FALSE(CToviCalendarData::DayFromDateId(bad).isValid()) << bad;
    // A snapshot row's identifier is "_EVE_", the date id, "_", then the item id.
    EXPECT_EQ(CToviCalendarData::SnapshotId(kApril5, "00002af9"), "_EVE_05042006_00002af9");
    // A day must survive conversion to seconds and back, since the calendar control works in
    // seconds.
    EXPECT_EQ(CToviCalendarData::DayFromSeconds(CToviCalendarData::SecondsFromDay(kApril5)), kApril5);
    // Month files live under modsc and are named MMyyyy, for example "042006" for April 2006.
    EXPECT_TRUE(MonthPath(kApril5).endsWith("/modsc/042006")) << MonthPath(kApril5);
}

// Each step schedules entries (or deletes an item) and gives the ids the day
// then holds: ids count per month file from 00002af9, a freed id is reused.
TEST_F(CalendarData, ItemIdsPerMonth)
{
    // Each step either schedules entries or, when remove is set, deletes that item. It then gives
    // the day's expected items.
    struct Step
    {
        const char* what;
        QDate day;
        QList<toviCalendarEntryTag> entries;
        QString remove; // an item id to delete instead
        QStringList items;
    };
    const QDate may1(2006, 5, 1);
    // Trace: April starts at 00002af9 and 00002afa, and the next April day goes on with 00002afb,
    // since ids are counted per month file. May starts again at 00002af9. Once 00002af9 is deleted
    // in April, the next schedule takes it again rather than 00002afc, and it is listed after
    // 00002afa because it is appended.
    const QList<Step> steps = {
        {"two in a new month file",
         kApril5,
         {Workout(), Meal()},
         "",
         {"00002af9 workout Workout A", "00002afa diet Meal 1"}},
        {"another day of the month",
         QDate(2006, 4, 6),
         {Workout("Workout B")},
         "",
         {"00002afb workout Workout B"}},
        {"May starts again",
         may1,
         {Meal("Meal 2"), Workout()},
         "",
         {"00002af9 diet Meal 2", "00002afa workout Workout A"}},
        {"delete the first of April", kApril5, {}, "00002af9", {"00002afa diet Meal 1"}},
        {"the freed id is used again",
         kApril5,
         {Workout("Workout B")},
         "",
         {"00002afa diet Meal 1", "00002af9 workout Workout B"}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        // An empty remove field marks a scheduling step.
        if (step.remove.isEmpty())
            ASSERT_TRUE(data.Schedule({step.day}, step.entries)) << data.GetLastError();
        else
            ASSERT_TRUE(data.DeleteItem(step.day, step.remove)) << data.GetLastError();
        EXPECT_EQ(Items(step.day), step.items);
    }
    // Rows come in insertion order. The April 5 row for 00002af9 was deleted and written again, so
    // it is now last.
    EXPECT_EQ(Rows(),
              QStringList({"_EVE_05042006_00002afa", "_EVE_06042006_00002afb", "_EVE_01052006_00002af9",
                           "_EVE_01052006_00002afa", "_EVE_05042006_00002af9"}));
    QString id;
    // April already uses 00002af9, 00002afa and 00002afb, and the list passed in reserves
    // 00002afc, so the next free id is 00002afd.
    ASSERT_TRUE(data.AllocateItemId(kApril5, {"00002afc"}, id));
    EXPECT_EQ(id, "00002afd");
}

TEST_F(CalendarData, ScheduledItemAndSnapshotAsStored)
{
    // Only the odd-named part is scheduled, so it is item 00002af9 on a fresh April file.
    ASSERT_TRUE(data.Schedule({kApril5}, {Workout(kOddPart)})) << data.GetLastError();
    const toviCalendarDayTag day = data.ReadDay(kApril5);
    ASSERT_EQ(day.items.size(), 1u);
    const toviCalendarItemTag& item = day.items.front();
    EXPECT_EQ(item.name, kOddPart);
    // parentId holds the source file's name, not its id.
    EXPECT_EQ(item.parentId, kFileName);
    // Without SetTime an item's time is midnight and it is not done.
    EXPECT_EQ(item.time, QTime(0, 0));
    EXPECT_FALSE(item.done);
    EXPECT_FALSE(item.snapshotMissing);
    EXPECT_EQ(day.reminder, 0);
    EXPECT_TRUE(data.GetWarnings().isEmpty()) << data.GetWarnings().join('\n');

    // The name is escaped by the XML layer, not pasted in as markup.
    const QByteArray month = toviTestRead(MonthPath(kApril5));
    // A new date element starts with reminder 0.
    EXPECT_TRUE(month.contains("<date id=\"05042006\" reminder=\"0\">")) << month.constData();
    // The name must appear as escaped attribute text. toHex shows the raw bytes if the check
    // fails.
    EXPECT_TRUE(month.contains("name=\"Bob's &quot;Run&quot; ]]&gt; &lt;\xfc&gt; &#127939;\""))
        << month.toHex().constData();

    // The snapshot: a workout sheet holding the part as the file has it.
    CToviXmlDocument source;
    // The source is reloaded so the snapshot can be compared with the exact XML of the part as it
    // is stored.
    ASSERT_TRUE(source.Load(ItemPath(kWorkoutFile)));
    // Index 2 is the third part written by SetUp; the assertion below checks that it is kOddPart.
    const CToviXmlNode part = source.AsNode().GetNode(2);
    ASSERT_EQ(part.GetValue("name"), kOddPart);
    // The snapshot row is kDecl followed by an item root with id 0, type workout and name "Workout
    // Sheet", wrapping only the scheduled part.
    EXPECT_EQ(Rows(true),
              QStringList({"_EVE_05042006_00002af9: " + QString::fromLatin1(kDecl) +
                           "<item id=\"0\" type=\"workout\" name=\"Workout Sheet\" readonly=\"0\">\n" +
                           part.GetXML() + "</item>"}));

    QString snapshot, type;
    // OpenItem gives the snapshot identifier and the type. An id that is not on the day (00002afa)
    // is refused.
    ASSERT_TRUE(data.OpenItem(kApril5, "00002af9", snapshot, type)) << data.GetLastError();
    EXPECT_EQ(snapshot, "_EVE_05042006_00002af9");
    EXPECT_EQ(type, "workout");
    EXPECT_FALSE(data.OpenItem(kApril5, "00002afa", snapshot, type));

    // ... and unscheduled by id, whatever its name.
    ASSERT_TRUE(data.DeleteItem(kApril5, "00002af9")) << data.GetLastError();
    EXPECT_TRUE(Items(kApril5).isEmpty());
    EXPECT_TRUE(Rows().isEmpty());
}

TEST_F(CalendarData, MultiDaySchedulingSavesEachMonthOnce)
{
    const QList<QDate> days = {QDate(2006, 3, 30), QDate(2006, 3, 31), QDate(2006, 4, 1), QDate(2006, 4, 2)};
    // Creating both month files first means the counter below sees only saves, not file creation.
    data.MonthPath(days.front(), true); // files that exist, so only saves count
    data.MonthPath(days.back(), true);
    toviTestSaveCounter saves(toviTestProfileFolder(login) + "/modsc");
    // Two entries on each of four days: within a month the ids run on across days (30 March takes
    // af9/afa, 31 March takes afb/afc), and April starts over at 00002af9.
    ASSERT_TRUE(data.Schedule(days, {Workout(), Meal("Meal 2")})) << data.GetLastError();
    EXPECT_EQ(Items(QDate(2006, 3, 30)), QStringList({"00002af9 workout Workout A", "00002afa diet Meal 2"}));
    EXPECT_EQ(Items(QDate(2006, 3, 31)), QStringList({"00002afb workout Workout A", "00002afc diet Meal 2"}));
    EXPECT_EQ(Items(QDate(2006, 4, 1)), QStringList({"00002af9 workout Workout A", "00002afa diet Meal 2"}));
    EXPECT_EQ(Items(QDate(2006, 4, 2)), QStringList({"00002afb workout Workout A", "00002afc diet Meal 2"}));
    // Four days with two entries each give 8 snapshot rows.
    EXPECT_EQ(Rows().size(), 8);
    // Each month file is written once, although each holds two of the days.
    EXPECT_EQ(saves.Count("032006"), 1);
    EXPECT_EQ(saves.Count("042006"), 1);

    // Without entries the days still get their date element.
    ASSERT_TRUE(data.Schedule({QDate(2006, 4, 20)}, {}));
    EXPECT_TRUE(toviTestRead(MonthPath(kApril5)).contains("<date id=\"20042006\" reminder=\"0\"/>"));
}

// A snapshot that cannot be stored adds no item and is reported; the other
// entries are scheduled.
TEST_F(CalendarData, FailedSnapshotAddsNoItem)
{
    struct Case
    {
        const char* what;
        toviCalendarEntryTag entry;
        const char* message;
    };
    // In each case the failing entry comes before a valid Workout(), so the test can show that the
    // failure neither stops the valid entry nor uses up an id. Only part of each message is
    // compared.
    const QList<Case> cases = {
        {"a part that is gone", Workout("Workout Z"), "\"Workout Z\" is no longer in O'Neil"},
        {"a file that is gone",
         {"00002bff", "Workout A", "workout"},
         "The file of \"Workout A\" could not be read."},
        {"an id that is no file",
         {"../../x", "Workout A", "workout"},
         "\"../../x\" names no workout or diet file."},
        {"a type that is neither", {kWorkoutFile, "Workout A", "stats"}, "is neither a workout nor a meal"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty data folder and a new profile, so the surviving entry is
        // always 00002af9 and the only snapshot row is its own.
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(login, "pw"), "");
        WriteSource(kWorkoutFile, toviModuleWorkout, kFileName, {"Workout A"});
        // Schedule reports failure overall, yet the valid entry is added with the first id and
        // gets its row.
        EXPECT_FALSE(data.Schedule({kApril5}, {c.entry, Workout()}));
        EXPECT_TRUE(data.GetLastError().contains(c.message)) << data.GetLastError();
        EXPECT_EQ(Items(kApril5), QStringList({"00002af9 workout Workout A"}));
        EXPECT_EQ(Rows(), QStringList({"_EVE_05042006_00002af9"}));
    }
}

TEST_F(CalendarData, SnapshotRowIsReplacedNotDuplicated)
{
    // Two rows with the same identifier are planted. Storing the snapshot must leave exactly one.
    Insert("_EVE_05042006_00002af9", "stale");
    Insert("_EVE_05042006_00002af9", "staler");
    // This row's identifier only begins with the target's text, so replacing by exact identifier
    // must leave it alone.
    Insert("_EVE_05042006_00002af9' OR '1'='1", "twin");
    ASSERT_TRUE(data.StoreSnapshot(kApril5, "00002af9", Workout("Workout B"))) << data.GetLastError();
    // The second store wins: the one remaining row holds Workout A, not Workout B.
    ASSERT_TRUE(data.StoreSnapshot(kApril5, "00002af9", Workout())) << data.GetLastError();
    const QStringList rows = Rows(true);
    ASSERT_EQ(rows.size(), 2) << rows.join('\n').toStdString();
    // The untouched row came first and stays first. The replaced row now follows it.
    EXPECT_EQ(rows[0], "_EVE_05042006_00002af9' OR '1'='1: twin");
    EXPECT_TRUE(rows[1].startsWith("_EVE_05042006_00002af9: ")) << rows[1];
    EXPECT_TRUE(rows[1].contains("<part name=\"Workout A\">")) << rows[1];

    // Scheduling over a leftover row keeps one row for the identifier.
    ASSERT_TRUE(data.Schedule({kApril5}, {Meal()}));
    EXPECT_EQ(Rows(), QStringList({"_EVE_05042006_00002af9' OR '1'='1", "_EVE_05042006_00002af9"}));
}

TEST_F(CalendarData, ReminderStates)
{
    struct Step
    {
        int state;
        QString text;
        bool ok;
        int reminder;
        QString reminderText;
    };
    // Characters, not UTF-16 units: 150 of them outside the basic plane fit.
    const QString longest =
        QString::fromUcs4(std::u32string(CToviCalendarData::kMaxReminderText, U'🏃').data(),
                          CToviCalendarData::kMaxReminderText);
    const QString typed = "Buy 'milk' & <eggs> ]]> \"now\"";
    // Trace: state 2 on a day whose reminder is 0 leaves 0. State 2 on a set reminder ignores the
    // text and keeps the old one. A text that is too long, a control character or state 5 fails
    // and leaves the day as it was. State 0 clears the text.
    const QList<Step> steps = {
        {0, "", true, 0, ""},           {2, "", true, 0, ""},
        {1, typed, true, 1, typed},     {2, "ignored", true, 2, typed},
        {1, typed, true, 1, typed},     {1, longest + "x", false, 1, typed},
        {1, longest, true, 1, longest}, {1, QStringLiteral("no XML\x01here"), false, 1, longest},
        {0, "x", true, 0, ""},          {5, "", false, 0, ""},
    };
    // Deleting or marking a reminder on a month without a file writes nothing.
    EXPECT_TRUE(data.SetReminder(kApril5, 2, ""));
    EXPECT_FALSE(QFileInfo::exists(MonthPath(kApril5)));
    for (int i = 0; i < steps.size(); ++i)
    {
        const Step& step = steps[i];
        // The index of the step in the trace points at the failing row of the table.
        SCOPED_TRACE(i);
        EXPECT_EQ(data.SetReminder(kApril5, step.state, step.text), step.ok) << data.GetLastError();
        const toviCalendarDayTag day = data.ReadDay(kApril5);
        EXPECT_EQ(day.reminder, step.reminder);
        EXPECT_EQ(day.reminderText, step.reminderText);
    }
    // State 2 on a day without a date element writes nothing.
    const QByteArray before = toviTestRead(MonthPath(kApril5));
    EXPECT_TRUE(data.SetReminder(QDate(2006, 4, 9), 2, ""));
    EXPECT_TRUE(data.SetReminder(QDate(2006, 4, 9), 0, ""));
    EXPECT_EQ(toviTestRead(MonthPath(kApril5)), before);
}

TEST_F(CalendarData, DoneTogglesAndTimes)
{
    ASSERT_TRUE(data.Schedule({kApril5}, {Workout(), Meal()}));
    // Each toggle flips 00002afa: true, false, true. The other item is never touched.
    for (bool expected : {true, false, true})
    {
        ASSERT_TRUE(data.ToggleDone(kApril5, "00002afa"));
        const toviCalendarDayTag day = data.ReadDay(kApril5);
        EXPECT_EQ(day.items[1].done, expected);
        EXPECT_FALSE(day.items[0].done);
    }
    // After an odd number of toggles, the done mark is stored as done="y".
    EXPECT_TRUE(toviTestRead(MonthPath(kApril5)).contains("done=\"y\""));
    // An id not on the day, or a month without a file, is refused.
    EXPECT_FALSE(data.ToggleDone(kApril5, "00002afb"));
    EXPECT_FALSE(data.ToggleDone(QDate(2007, 1, 1), "00002af9"));

    // A 12-hour locale changes nothing in what is stored.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(data.SetTime(kApril5, "00002af9", QTime(14, 5, 9)));
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(toviTestRead(MonthPath(kApril5)).contains("time=\"14:05:09\""));
    EXPECT_EQ(data.ReadDay(kApril5).items[0].time, QTime(14, 5, 9));
    // An invalid QTime is refused.
    EXPECT_FALSE(data.SetTime(kApril5, "00002af9", QTime()));
}

TEST_F(CalendarData, DeleteAllKeepsReminderAndStatistics)
{
    const QDate april6(2006, 4, 6), may1(2006, 5, 1);
    ASSERT_TRUE(data.Schedule({kApril5, april6, may1}, {Workout(), Meal()}));
    ASSERT_TRUE(data.SetReminder(kApril5, 1, "Stretch"));
    ASSERT_TRUE(data.SetStatistics(kApril5, true));
    // An orphan row for 5 April with no entry in the month file. DeleteAllEvents must remove it as
    // well.
    Insert("_EVE_05042006_0000dead", "a row of an item already gone");

    // Removes the items and snapshot rows of 5 April and 1 May. 6 April keeps 00002afb and
    // 00002afc, which are the only rows left.
    ASSERT_TRUE(data.DeleteAllEvents({kApril5, may1})) << data.GetLastError();
    const toviCalendarDayTag day = data.ReadDay(kApril5);
    EXPECT_TRUE(day.items.empty());
    // The reminder, its text and the statistics mark are kept while the items go.
    EXPECT_EQ(day.reminder, 1);
    EXPECT_EQ(day.reminderText, "Stretch");
    EXPECT_TRUE(day.statistics);
    EXPECT_TRUE(Items(may1).isEmpty());
    EXPECT_EQ(Items(april6).size(), 2);
    EXPECT_EQ(Rows(), QStringList({"_EVE_06042006_00002afb", "_EVE_06042006_00002afc"}));
    // Days without a file or without a date element are no failure.
    EXPECT_TRUE(data.DeleteAllEvents({QDate(2010, 1, 1), QDate(2006, 4, 20)}));
}

TEST_F(CalendarData, GridCountsAcrossMonths)
{
    // 42 days from 27 March 2006 reach into May; each month file is read
    // once.
    ASSERT_TRUE(data.Schedule({QDate(2006, 3, 27)}, {Workout(), Workout("Workout B"), Meal()}));
    // 26 March falls just before the grid and 7 May is its 42nd cell: 5 March days, 30 April days
    // and 7 May days.
    ASSERT_TRUE(data.Schedule({QDate(2006, 3, 26), QDate(2006, 5, 7)}, {Meal()}));
    ASSERT_TRUE(data.SetReminder(kApril5, 1, ""));
    ASSERT_TRUE(data.SetReminder(QDate(2006, 5, 7), 2, ""));
    ASSERT_TRUE(data.SetStatistics(QDate(2006, 5, 7), true));
    // Statistics on 8 May falls outside the grid and must not appear in it.
    ASSERT_TRUE(data.SetStatistics(QDate(2006, 5, 8), true)); // the day after the grid
    // The counter starts after all the writes, so it sees only the opens made by ReadGrid.
    OpenCounter opens(toviTestProfileFolder(login) + "/modsc");
    const std::vector<toviCalendarDayCountTag> cells = data.ReadGrid(QDate(2006, 3, 27));
    ASSERT_EQ(cells.size(), 42u);
    // Three months are touched, and each file is opened exactly once for all 42 cells.
    EXPECT_EQ(opens.Counts(), QStringList({"032006 1", "042006 1", "052006 1"}));
    QStringList marked;
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const toviCalendarDayCountTag& cell = cells[i];
        // The cells are consecutive days from the first date passed in.
        EXPECT_EQ(cell.date, QDate(2006, 3, 27).addDays(qint64(i)));
        if (cell.reminder || cell.statistics || cell.workouts || cell.meals)
            marked << QStringLiteral("%1 r%2 s%3 w%4 m%5")
                          .arg(CToviCalendarData::DateId(cell.date))
                          .arg(cell.reminder)
                          .arg(int(cell.statistics))
                          .arg(cell.workouts)
                          .arg(cell.meals);
    }
    // Two workouts and one meal on 27 March, reminder 1 on 5 April, and on 7 May reminder 2,
    // statistics and one meal. 26 March and 8 May are absent.
    EXPECT_EQ(marked, QStringList({"27032006 r0 s0 w2 m1", "05042006 r1 s0 w0 m0", "07052006 r2 s1 w0 m1"}));
}

// Every day of a month with a daylight-saving change appears once, whether
// it comes from the control's seconds or from day arithmetic.
TEST_F(CalendarData, MonthsAcrossDaylightSavingChanges)
{
    struct Case
    {
        const char* zone;
        QDate month;
    };
    const QList<Case> cases = {
        {"Europe/Berlin", QDate(2026, 3, 1)},      {"Europe/Berlin", QDate(2026, 10, 1)},
        {"America/New_York", QDate(2026, 3, 1)},   {"America/New_York", QDate(2026, 11, 1)},
        {"America/Sao_Paulo", QDate(2018, 11, 1)}, // the change happened at midnight
    };
    for (const Case& c : cases)
    {
        // The trace names the zone and month, so a failure shows which change broke.
        SCOPED_TRACE(std::string(c.zone) + " " + c.month.toString("MM/yyyy").toStdString());
        // The zone is set before the profile is made and before any day is converted.
        const ScopedTimeZone zone(c.zone);
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(login, "pw"), "");
        WriteSource(kWorkoutFile, toviModuleWorkout, kFileName, {"Workout A"});
        // Half past midnight on the first day. The offset is compared with one month later to
        // prove that the month contains a change.
        const QDateTime first(c.month, QTime(0, 30), Qt::LocalTime);
        ASSERT_NE(first.offsetFromUtc(), first.addMonths(1).offsetFromUtc()) << "no change in this month";

        QList<QDate> days;
        // Each day goes through seconds and back. A conversion that landed on a neighbouring day
        // near the change would repeat a day or skip one, and that would show in the count or the
        // dates.
        for (QDate day = c.month; day.month() == c.month.month(); day = day.addDays(1))
            days << CToviCalendarData::DayFromSeconds(CToviCalendarData::SecondsFromDay(day));
        ASSERT_EQ(days.size(), c.month.daysInMonth());
        ASSERT_TRUE(data.Schedule(days, {Workout()})) << data.GetLastError();

        QStringList seen;
        // ReadMonth must return every day once, in date order, with its one workout.
        for (const toviCalendarDayTag& day : data.ReadMonth(c.month))
        {
            seen << CToviCalendarData::DateId(day.date);
            EXPECT_EQ(day.items.size(), 1u) << day.date.toString();
        }
        ASSERT_EQ(seen.size(), c.month.daysInMonth());
        for (int i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i], CToviCalendarData::DateId(c.month.addDays(i)));

        // The grid starts on the month's first day. Its first daysInMonth cells hold one workout
        // each, and the cells of the next month hold none.
        const std::vector<toviCalendarDayCountTag> cells = data.ReadGrid(c.month);
        for (size_t i = 0; i < cells.size(); ++i)
            EXPECT_EQ(cells[i].workouts, int(i) < c.month.daysInMonth() ? 1 : 0) << i;
    }
}

// A damaged month file gives the rest of the month and a message for the
// broken part; nothing is rewritten by reading, and changes to it fail
// without touching it.
TEST_F(CalendarData, DamagedMonthFiles)
{
    struct Case
    {
        const char* what;
        QByteArray file;
        QStringList days; // "dateid: item ids"
        const char* warning;
    };
    // A valid 6 April day with a reminder and item 00002af9. The cases embed it to show that it
    // survives damage elsewhere in the file.
    const QByteArray good = "<date id=\"06042006\" reminder=\"1\" remindertext=\"Run\"><item id=\"00002af9\" "
                            "parentid=\"P\" name=\"Workout A\" type=\"workout\" time=\"\"/></date>";
    // In each case the broken part is dropped and the rest of the month is kept. A day whose only
    // item has no type still appears, with no ids, and a repeated day appears once.
    const QList<Case> cases = {
        {"not XML", "<calendar><date id=\"06042006\">", {}, "The calendar of April 2006 could not be read."},
        {"another root", "<data/>", {}, "holds no \"calendar\" element"},
        {"a date without id",
         "<calendar><date reminder=\"1\"/>" + good + "</calendar>",
         {"06042006: 00002af9"},
         "A day of the calendar of April 2006 has no valid date (\"\")"},
        {"a date of another month",
         "<calendar><date id=\"06052006\"/>" + good + "</calendar>",
         {"06042006: 00002af9"},
         "has no valid date (\"06052006\")"},
        {"an item without id",
         "<calendar><date id=\"05042006\"><item name=\"X\" type=\"workout\"/><item id=\"00002afa\" "
         "type=\"diet\" name=\"Y\"/></date>" +
             good + "</calendar>",
         {"05042006: 00002afa", "06042006: 00002af9"},
         "An entry \"X\" of 5 April 2006 is damaged (it has no valid id)"},
        {"an item without type",
         "<calendar><date id=\"05042006\"><item id=\"00002afa\" name=\"Y\"/></date>" + good + "</calendar>",
         {"05042006: ", "06042006: 00002af9"},
         "its type is neither workout nor diet"},
        {"a day twice",
         "<calendar>" + good + good + "</calendar>",
         {"06042006: 00002af9"},
         "The day 6 April 2006 appears twice"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Creates the April file, then overwrites it with the damaged content of the case.
        const QString path = data.MonthPath(kApril5, true);
        ASSERT_TRUE(toviTestWrite(path, c.file));
        // Gives the good item a snapshot row before the month is read.
        Insert("_EVE_06042006_00002af9", "x");
        QStringList days;
        for (const toviCalendarDayTag& day : data.ReadMonth(kApril5))
        {
            QStringList ids;
            for (const toviCalendarItemTag& item : day.items)
                ids << item.id;
            days << CToviCalendarData::DateId(day.date) + ": " + ids.join(' ');
        }
        EXPECT_EQ(days, c.days);
        EXPECT_TRUE(data.GetWarnings().join('\n').contains(c.warning)) << data.GetWarnings().join('\n');
        // The grid still shows the other months.
        ASSERT_TRUE(data.SetReminder(QDate(2006, 5, 2), 1, "May"));
        const std::vector<toviCalendarDayCountTag> cells = data.ReadGrid(QDate(2006, 4, 1));
        EXPECT_EQ(cells[31].reminder, 1);
        // Neither reading nor the grid may rewrite the damaged April file.
        EXPECT_EQ(toviTestRead(path), c.file);
    }

    // Changes to an unreadable file fail and leave it alone.
    const QString path = data.MonthPath(kApril5, true);
    ASSERT_TRUE(toviTestWrite(path, "not xml"));
    // Each kind of change fails on an unreadable file, an error is set, and the bytes stay as
    // written.
    EXPECT_FALSE(data.Schedule({kApril5}, {Workout()}));
    EXPECT_FALSE(data.SetReminder(kApril5, 1, "x"));
    EXPECT_FALSE(data.ToggleDone(kApril5, "00002af9"));
    EXPECT_FALSE(data.SetStatistics(kApril5, true));
    EXPECT_FALSE(data.DeleteAllEvents({kApril5}));
    EXPECT_FALSE(data.GetLastError().isEmpty());
    EXPECT_EQ(toviTestRead(path), "not xml");

    // A damaged entry that shares its id with the one the calendar shows is
    // never the one a change reaches: the shown entry is marked done, timed
    // and deleted, and the damaged one stays as it was.
    const QByteArray damaged = "<item id=\"00002afb\" type=\"lunch\" name=\"Hidden\"/>";
    ASSERT_TRUE(
        toviTestWrite(path, "<calendar><date id=\"05042006\">" + damaged +
                                "<item id=\"00002afb\" type=\"diet\" name=\"Shown\"/></date></calendar>"));
    ASSERT_TRUE(data.ToggleDone(kApril5, "00002afb"));
    ASSERT_TRUE(data.SetTime(kApril5, "00002afb", QTime(7, 45)));
    const std::vector<toviCalendarDayTag> days = data.ReadMonth(kApril5);
    ASSERT_EQ(days.size(), 1u);
    ASSERT_EQ(days[0].items.size(), 1u);
    EXPECT_EQ(days[0].items[0].name, "Shown");
    EXPECT_TRUE(days[0].items[0].done);
    EXPECT_EQ(days[0].items[0].time, QTime(7, 45));
    ASSERT_TRUE(data.DeleteItem(kApril5, "00002afb"));
    // After the delete the shown item is gone, while the damaged item is still in the file exactly
    // as before.
    EXPECT_TRUE(data.ReadMonth(kApril5)[0].items.empty());
    EXPECT_TRUE(toviTestRead(path).contains(damaged)) << toviTestRead(path).constData();
}

TEST_F(CalendarData, ItemWhoseSnapshotIsGone)
{
    ASSERT_TRUE(data.Schedule({kApril5}, {Workout(), Meal()}));
    {
        CToviDatabase db;
        ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(login)), toviSuccess);
        // Removes only the workout's snapshot row, behind the calendar's back.
        ASSERT_EQ(
            db.Execute("DELETE FROM EventItem WHERE EventItemIdentifier = ?", {"_EVE_05042006_00002af9"}),
            toviSuccess);
    }
    const QByteArray before = toviTestRead(MonthPath(kApril5));
    // The item is still listed but flagged, and a single warning names it, its file and the day.
    const toviCalendarDayTag day = data.ReadDay(kApril5);
    ASSERT_EQ(day.items.size(), 2u);
    EXPECT_TRUE(day.items[0].snapshotMissing);
    EXPECT_FALSE(day.items[1].snapshotMissing);
    EXPECT_EQ(data.GetWarnings(),
              QStringList({"The saved copy of \"Workout A\" (O'Neil & \"Söhne\" <Plan>) on "
                           "5 April 2006 is gone; the entry can only be deleted."}));
    QString snapshot, type;
    // An item without its snapshot cannot be opened, but the diet item next to it still opens.
    EXPECT_FALSE(data.OpenItem(kApril5, "00002af9", snapshot, type));
    EXPECT_TRUE(data.OpenItem(kApril5, "00002afa", snapshot, type));
    EXPECT_EQ(type, "diet");
    // Reading must not rewrite the month file. Deleting is still allowed.
    EXPECT_EQ(toviTestRead(MonthPath(kApril5)), before);
    ASSERT_TRUE(data.DeleteItem(kApril5, "00002af9"));
    EXPECT_EQ(Items(kApril5), QStringList({"00002afa diet Meal 1"}));
}
// Without a login nothing is read or written, and ids that name no entry
// are refused.
TEST_F(CalendarData, RefusesWhatNamesNothing)
{
    // An empty login. The read returns nothing and the changes fail, with the message checked
    // below.
    CToviCalendarData nobody{QString()};
    EXPECT_TRUE(nobody.ReadMonth(kApril5).empty());
    EXPECT_FALSE(nobody.Schedule({kApril5}, {Workout()}));
    EXPECT_EQ(nobody.GetLastError(), "Nobody is logged in.");
    EXPECT_FALSE(nobody.SetReminder(kApril5, 1, "x"));
    EXPECT_FALSE(nobody.StoreSnapshot(kApril5, "00002af9", Workout()));
    // Ids that are empty, short, quoted or path-like are refused both for storing and for
    // deleting.
    for (const char* id : {"", "2af9", "00002af9' or '1'='1", "../00002a"})
    {
        EXPECT_FALSE(data.StoreSnapshot(kApril5, id, Workout())) << id;
        EXPECT_FALSE(data.DeleteItem(kApril5, id)) << id;
    }
    // Nothing was written: no rows and no April file.
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(MonthPath(kApril5)));
}
// The builder edits the day's frozen copy: the one row changes, the source
// file and the other days do not.
TEST_F(CalendarData, BuilderEditsOnlyTheSnapshot)
{
    // Both days get the same part. 5 April holds 00002af9 and its row comes first.
    ASSERT_TRUE(data.Schedule({kApril5, QDate(2006, 4, 6)}, {Workout(kOddPart)}));
    const QByteArray source = toviTestRead(ItemPath(kWorkoutFile));
    QString snapshotId, type, error;
    ASSERT_TRUE(data.OpenItem(kApril5, "00002af9", snapshotId, type));
    // Loads the 5 April snapshot by the identifier that OpenItem returned, renames its part, and
    // saves it back.
    CToviXmlDocument snapshot = CToviCalendarSnapshots::Load(login, snapshotId, error);
    ASSERT_TRUE(snapshot.IsValid()) << error;
    CToviXmlNode part = snapshot.AsNode().FindNode("part");
    ASSERT_EQ(part.GetValue("name"), kOddPart);
    part.SetValue("name", "Edited on the day");
    ASSERT_TRUE(CToviCalendarSnapshots::Save(login, snapshotId, snapshot.GetXML(), error)) << error;

    // Only the first row carries the edit. The source file and the name in the month entry stay as
    // they were.
    const QStringList rows = Rows(true);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].startsWith("_EVE_05042006_00002af9: ") && rows[0].contains("Edited on the day"))
        << rows[0];
    EXPECT_FALSE(rows[1].contains("Edited on the day")) << rows[1];
    EXPECT_EQ(toviTestRead(ItemPath(kWorkoutFile)), source);
    EXPECT_EQ(Items(kApril5), QStringList({"00002af9 workout " + kOddPart}));
}

// Paste: the copied days' entries onto the targets with copies of their
// frozen copies (an edit made for the day travels), their times, not done;
// one day onto every target, several keeping their spacing (across a
// month's end); an entry without a saved copy is skipped and reported.
TEST_F(CalendarData, PasteCopiesEntriesWithTheirSavedCopies)
{
    // Monday gets a timed, done workout, a meal and a reminder, and its workout snapshot is then
    // edited. Tuesday gets one workout, 00002afb.
    const QDate monday(2006, 4, 24), tuesday(2006, 4, 25);
    ASSERT_TRUE(data.Schedule({monday}, {Workout(kOddPart), Meal()}));
    ASSERT_TRUE(data.Schedule({tuesday}, {Workout("Workout B")}));
    ASSERT_TRUE(data.SetTime(monday, "00002af9", QTime(7, 15)));
    ASSERT_TRUE(data.ToggleDone(monday, "00002af9"));
    ASSERT_TRUE(data.SetReminder(monday, 1, "Not pasted"));
    QString error;
    CToviXmlDocument edited = CToviCalendarSnapshots::Load(login, "_EVE_24042006_00002af9", error);
    ASSERT_TRUE(edited.IsValid()) << error;
    edited.AsNode().FindNode("part").SetValue("name", "Edited for Monday");
    ASSERT_TRUE(CToviCalendarSnapshots::Save(login, "_EVE_24042006_00002af9", edited.GetXML(), error))
        << error;

    // Case one pastes Monday onto 10 and 11 April, so the ids continue in April from 00002afc.
    // Case two pastes Monday and Tuesday starting on 30 April. Tuesday lands a day later, on 1
    // May, where the new May file starts at 00002af9.
    struct
    {
        QList<QDate> copied;
        QList<QDate> targets;
        QList<std::pair<QDate, QStringList>> expected; // the targets' entries afterwards
    } const cases[] = {
        {{monday},
         {QDate(2006, 4, 10), QDate(2006, 4, 11)},
         {{QDate(2006, 4, 10), {"00002afc workout " + kOddPart, "00002afd diet Meal 1"}},
          {QDate(2006, 4, 11), {"00002afe workout " + kOddPart, "00002aff diet Meal 1"}}}},
        {{monday, tuesday},
         {QDate(2006, 4, 30), QDate(2006, 4, 2)},
         {{QDate(2006, 4, 30), {"00002b00 workout " + kOddPart, "00002b01 diet Meal 1"}},
          {QDate(2006, 5, 1), {"00002af9 workout Workout B"}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.targets.first().toString(Qt::ISODate).toStdString());
        ASSERT_TRUE(data.PasteDays(c.copied, c.targets)) << data.GetLastError();
        for (const auto& [day, entries] : c.expected)
        {
            EXPECT_EQ(Items(day), entries) << day.toString(Qt::ISODate);
            const toviCalendarDayTag pasted = data.ReadDay(day);
            // The reminder is not pasted. Items arrive not done but keep their times: 7:15 for the
            // workout, midnight for the meal.
            EXPECT_EQ(pasted.reminder, 0);
            for (const toviCalendarItemTag& item : pasted.items)
            {
                EXPECT_FALSE(item.done);
                EXPECT_FALSE(item.snapshotMissing);
                EXPECT_EQ(item.time, item.name == kOddPart ? QTime(7, 15) : QTime(0, 0));
                EXPECT_EQ(item.parentId, item.type == "diet" ? "Week plan" : kFileName);
                if (item.name != kOddPart)
                    continue;
                // The pasted workout's snapshot is a copy of Monday's edited one, not of the
                // source file.
                const CToviXmlDocument copy =
                    CToviCalendarSnapshots::Load(login, CToviCalendarData::SnapshotId(day, item.id), error);
                ASSERT_TRUE(copy.IsValid()) << error;
                EXPECT_EQ(copy.AsNode().FindNode("part").GetValue("name"), "Edited for Monday");
            }
        }
    }
    // The source days are as they were.
    EXPECT_EQ(Items(monday), QStringList({"00002af9 workout " + kOddPart, "00002afa diet Meal 1"}));
    EXPECT_TRUE(data.ReadDay(monday).items[0].done);

    // Without its saved copy an entry is not pasted; the others are.
    {
        CToviDatabase db;
        ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(login)), toviSuccess);
        // Removes the meal's snapshot row so that the meal cannot be pasted.
        ASSERT_EQ(
            db.Execute("DELETE FROM EventItem WHERE EventItemIdentifier = ?", {"_EVE_24042006_00002afa"}),
            toviSuccess);
    }
    // Paste fails overall and names the meal, but the workout is still pasted with the next April
    // id, 00002b02.
    EXPECT_FALSE(data.PasteDays({monday}, {QDate(2006, 4, 17)}));
    EXPECT_TRUE(data.GetLastError().contains("\"Meal 1\" (Week plan) has no saved copy to paste."))
        << data.GetLastError();
    EXPECT_EQ(Items(QDate(2006, 4, 17)), QStringList({"00002b02 workout " + kOddPart}));
}
} // namespace
