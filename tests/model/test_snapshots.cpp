// Calendar snapshots: the item documents that the profile database keeps in
// its EventItem table, read and written back by identifier with bound
// values; a save must change exactly one row.

#include "builderTestSupport.h"

#include "CToviDatabase.h"

namespace
{
// Fixture whose Insert writes raw EventItem rows through its own database connection, so each test
// sets up the table directly rather than through the calls it tests.
class Snapshots : public BuilderProfile
{
protected:
    void Insert(const QString& id, const QString& data)
    {
        CToviDatabase db;
        ASSERT_EQ(db.Connect(CToviPathBuilder::GetProfileDbPath(login)), toviSuccess);
        // A failed ASSERT here returns only from Insert, not from the test, so the streamed error
        // text is what explains any later mismatch.
        ASSERT_EQ(db.Execute("INSERT INTO EventItem (EventItemIdentifier, EventItemData) VALUES (?, ?)",
                             {id, data}),
                  toviSuccess)
            << db.GetLastErrorDescription();
    }
    // Every row as "identifier: data", in row order.
    QStringList Rows() const { return eventItemRows(login, true); }
};

// The Notes text holds "]]>" split over two CDATA sections, so a correct load must join them back
// into "it's ]]> fine".
QString sheet(const QString& name)
{
    return QString::fromLatin1(kDecl) +
           "<item id=\"0\" type=\"workout\" name=\"Workout Sheet\" readonly=\"0\">\n"
           "<part name=\"" +
           name +
           "\"><property name=\"Notes\"><![CDATA[it's ]]]]>"
           "<![CDATA[> fine]]></property></part></item>";
}

TEST_F(Snapshots, LoadAndSaveByIdentifier)
{
    const QString first = "_EVE_05042006_00002af9";
    // Quotes inside the identifier: bound as a value it matches only its own row, while pasted
    // into the statement text it would match every row.
    const QString twin = "_EVE_05042006_00002af9' OR '1'='1";
    Insert(first, sheet("Workout A"));
    Insert("_EVE_06042006_00002af9", sheet("Workout B"));
    // A second row with the same identifier as the first; Load and Save must take only the earlier
    // one in row order.
    Insert(first, sheet("Second row"));
    Insert(twin, sheet("Twin"));

    QString error;
    CToviXmlDocument snapshot = CToviCalendarSnapshots::Load(login, first, error);
    ASSERT_TRUE(snapshot.IsValid()) << error;
    EXPECT_EQ(snapshot.AsNode().FindNode("part").GetValue("name"), "Workout A");
    EXPECT_EQ(snapshot.AsNode().FindNode("part/property").GetText(), "it's ]]> fine");
    // The view loads snapshots through the same call as files.
    CToviModuleData data(login, toviModuleWorkout);
    // Returning "Twin" rather than "Workout A" shows the quoted identifier was matched as a whole
    // value.
    EXPECT_EQ(data.LoadItem(twin).AsNode().FindNode("part").GetValue("name"), "Twin");

    // Only the first row of the identifier changes.
    const QString edited = sheet("Łódź 朝練 💪 'quoted'");
    EXPECT_TRUE(CToviCalendarSnapshots::Save(login, first, edited, error)) << error;
    // Row order and every other row, including the duplicate, stay as inserted; only the first
    // row's data differs.
    EXPECT_EQ(Rows(), QStringList({first + ": " + edited, "_EVE_06042006_00002af9: " + sheet("Workout B"),
                                   first + ": " + sheet("Second row"), twin + ": " + sheet("Twin")}));
    snapshot = CToviCalendarSnapshots::Load(login, first, error);
    EXPECT_EQ(snapshot.AsNode().FindNode("part").GetValue("name"), "Łódź 朝練 💪 'quoted'");

    // The view saves snapshots through the same call as files.
    EXPECT_TRUE(data.SaveItem(twin, sheet("Twin 2"))) << data.GetLastError();
    EXPECT_EQ(Rows().value(3), twin + ": " + sheet("Twin 2"));
    // No row carries this identifier, so nothing changes and the save must fail with the message
    // below.
    EXPECT_FALSE(data.SaveItem("_EVE_01012000_00002af9", sheet("Gone")));
    EXPECT_EQ(data.GetLastError(),
              "The calendar entry \"_EVE_01012000_00002af9\" no longer exists, so it could not be saved.");
}

TEST_F(Snapshots, MissingRowsAndBadDocumentsFail)
{
    Insert("_EVE_05042006_00002af9", sheet("Workout A"));
    // A truncated document that the table accepts but no XML parser can read.
    Insert("_EVE_07042006_00002af9", "<item");
    // Taken before the failing cases so that the check below the loop can show none of them wrote
    // anything.
    const QStringList rows = Rows();
    struct
    {
        const char* what;
        QString id;
        QString document; // empty: load only
        QString error;
    } const cases[] = {
        {"load a row that is gone", "_EVE_06042006_00002af9", "",
         "The calendar entry \"_EVE_06042006_00002af9\" could not be found."},
        {"load a row that is no XML", "_EVE_07042006_00002af9", "", CToviModuleData::kItemNotLoaded},
        {"save a row that is gone", "_EVE_06042006_00002af9", sheet("x"),
         "The calendar entry \"_EVE_06042006_00002af9\" no longer exists, so it could not be saved."},
        {"save what is no item document", "_EVE_05042006_00002af9", "<item",
         "The calendar entry was not saved: the document is no item document."},
        {"save another root", "_EVE_05042006_00002af9", "<data/>",
         "The calendar entry was not saved: the document is no item document."},
    };
    for (const auto& test : cases)
    {
        QString error;
        if (test.document.isEmpty())
            EXPECT_FALSE(CToviCalendarSnapshots::Load(login, test.id, error).IsValid()) << test.what;
        else
            EXPECT_FALSE(CToviCalendarSnapshots::Save(login, test.id, test.document, error)) << test.what;
        // A prefix match, since the error text may carry more detail after the fixed message.
        EXPECT_TRUE(error.startsWith(test.error)) << test.what << ": " << error;
    }
    EXPECT_EQ(Rows(), rows);

    QString error;
    // A login with no profile: the save fails with some reason and the existing rows stay as they
    // were.
    EXPECT_FALSE(CToviCalendarSnapshots::Save("Nobody", "_EVE_05042006_00002af9", sheet("x"), error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Rows(), rows);
}
} // namespace
