// The builder's files without windows: adding, renaming and deleting items,
// the folders of the tree file, the file tree the view shows, and what
// damaged files and failed saves do (nothing, but say why).

#include "builderTestSupport.h"

#include "toviItemIdentifier.h"

#include <QDate>
#include <QFileInfo>

namespace
{
using ModuleData = BuilderProfile;

// Whether text starts with start; an empty start wants an empty text.
bool begins(const QString& text, const QString& start)
{
    // A plain startsWith with an empty start would accept any text. In that case an expected
    // success would not check that no error was set.
    return start.isEmpty() ? text.isEmpty() : text.startsWith(start);
}

QString today()
{
    // The form AddItem is expected to write in place of $VAR_DATENOW when a file, not a template,
    // is added.
    return QDate::currentDate().toString("dd/MM/yyyy");
}

// The Unicode text of a document with a comment that windows-1252 cannot
// hold: it loads, but cannot be saved again.
void makeUnsaveable(const QString& path)
{
    CToviXmlDocument document;
    ASSERT_TRUE(document.Load(path)) << path;
    QString text = document.GetXML();
    // This only takes effect when GetXML returns the declaration exactly as kDecl spells it.
    text.replace(QString::fromLatin1(kDecl),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- ☃ -->"));
    ASSERT_TRUE(toviTestWrite(path, text.toUtf8()));
}

TEST(ItemIdentifier, FirstFreeFromRunsAndGaps)
{
    // Builds one item element per number from first to last, skipping skip. Each identifier is the
    // number in lowercase hex, padded to 8 digits; 11001 becomes "00002af9".
    const auto ids = [](int first, int last, int skip = -1)
    {
        QByteArray items;
        for (int n = first; n <= last; ++n)
            if (n != skip)
                items += "<item id=\"" + QByteArray::number(n, 16).rightJustified(8, '0') + "\"/>";
        return items;
    };
    // Worked numbers: nothing taken gives 11001, "00002af9". Taking 11001 to 11100 leaves 11101,
    // "00002b5d". A gap at 11050 is used first, giving "00002b2a". Upper-case or unpadded forms,
    // items without an id and group elements never occupy an identifier.
    struct
    {
        const char* what;
        QByteArray items;
        const char* expected;
    } const cases[] = {
        {"nothing taken", "", "00002af9"},
        {"the first hundred taken", ids(11001, 11100), "00002b5d"},
        {"a gap is used first", ids(11001, 11100, 11050), "00002b2a"},
        {"numbers below the start do not count", ids(10990, 11000), "00002af9"},
        {"other forms are not numbers", "<item id=\"00002AF9\"/><item id=\"2af9\"/><item/>", "00002af9"},
        {"only items count", "<group id=\"00002af9\"/><item id=\"00002afa\"/>", "00002af9"},
    };
    for (const auto& test : cases)
    {
        CToviXmlDocument document;
        ASSERT_TRUE(document.LoadXML("<data>" + test.items + "</data>")) << test.what;
        EXPECT_EQ(toviNewItemIdentifier(document), QString(test.expected)) << test.what;
    }
}

// What Add item stores: the item file (valid, variables replaced, the new
// identifier), its index entry and its folder; or, refused, nothing at all.
TEST_F(ModuleData, AddItemStoresTheFileItsEntryAndItsFolder)
{
    struct Case
    {
        const char* what;
        QByteArray document;
        // True adds a file: readonly "0", with the login and date variables replaced. False keeps
        // a template: readonly "1", variables kept, and never placed in a folder.
        bool asFile;
        QString folder;
        QString error;      // expected message (start); empty: added
        QString indexEntry; // "name readonly" when added
        QString group;      // the workout group holding it, "" for none
    };
    const Case cases[] = {
        {"file into a folder", workoutDocument("Leg Day"), true, "My Files", "", "Leg Day 0", "My Files"},
        {"unknown folder: inbox", workoutDocument("Leg Day"), true, "Nowhere", "", "Leg Day 0", ""},
        {"inbox in any case", workoutDocument("Leg Day"), true, "[INBOX]", "", "Leg Day 0", ""},
        {"type compared ignoring case", workoutDocument("Run", "0", "WorkOut"), true, "", "", "Run 0", ""},
        {"any text as name", workoutDocument("Łódź 朝練 💪 Farmer&apos;s &lt;b&gt; &amp;"), true, "My Files",
         "", "Łódź 朝練 💪 Farmer's <b> & 0", "My Files"},
        {"empty name", workoutDocument(""), true, "", "", "unnamed 0", ""},
        {"template added as a file", workoutDocument("Base", "1"), true, "", "", "Base 0", ""},
        {"template kept, never in a folder", workoutDocument("Base", "1"), false, "My Files", "", "Base 1",
         ""},
        {"a file is no template", workoutDocument("Base"), false, "", CToviModuleData::kNotTemplate, "", ""},
        {"other module: no message", workoutDocument("Salad", "0", "diet"), true, "", "", "", ""},
        {"not XML", "<item type=\"workout\"", true, "", CToviModuleData::kItemNotLoaded, "", ""},
        {"wrong root", kDecl + "<data type=\"workout\"/>", true, "", CToviModuleData::kItemNotLoaded, "", ""},
        {"not valid for the schema", "<item type=\"workout\" name=\"x\" readonly=\"0\"><part/></item>", true,
         "", "Element 'part'", "", ""},
        {"flag that is no flag", workoutDocument("x", "yes"), true, "",
         "Element 'item', attribute 'readonly'", "", ""},
    };
    // With an empty login, AddItem refuses before touching any file and says why.
    CToviModuleData nobody("", toviModuleWorkout);
    EXPECT_EQ(nobody.AddItem(workoutDocument("Leg Day"), true, ""), "");
    EXPECT_EQ(nobody.GetLastError(), "Nobody is logged in.");
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Each case starts from a fresh data folder and profile. That way an added item always
        // gets the first identifier, and the before snapshot holds only the new profile's files.
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(login, "pw"), "");
        const auto before = profileFiles(login);

        CToviModuleData data(login, toviModuleWorkout);
        const QString id = data.AddItem(QString::fromUtf8(test.document), test.asFile, test.folder);
        // An empty indexEntry marks a case that adds nothing. This includes the other-module case,
        // which returns "" without any message.
        if (test.indexEntry.isEmpty())
        {
            EXPECT_EQ(id, "");
            EXPECT_TRUE(begins(data.GetLastError(), test.error)) << data.GetLastError();
            // Checks both ways that an error is set exactly when one is expected, which begins()
            // alone cannot do for an empty expectation.
            EXPECT_EQ(test.error.isEmpty(), data.GetLastError().isEmpty()) << data.GetLastError();
            EXPECT_EQ(profileFiles(login), before);
            EXPECT_TRUE(data.GetEntries().isEmpty());
            continue;
        }
        ASSERT_EQ(id, "00002af9") << data.GetLastError();
        EXPECT_EQ(Index(), QStringList{"00002af9 " + test.indexEntry});
        // treeGroups gives "folder/type: ids". The new identifier appears in My Files' workout
        // group only when the case expects a group; an unknown folder or the inbox in any case
        // puts it in no group.
        EXPECT_EQ(treeGroups(login),
                  QStringList({"My Files/workout:" + QString(test.group.isEmpty() ? "" : " 00002af9"),
                               "My Files/diet:"}));
        EXPECT_EQ(data.GetFolderOfItem(id), test.group);
        EXPECT_EQ(data.GetEntries().size(), 1);

        const QString path = ItemPath(id);
        EXPECT_EQ(itemFileProblem(path), "");
        CToviXmlDocument item;
        ASSERT_TRUE(item.Load(path));
        // Every indexEntry ends in a space and the readonly flag, so dropping two characters
        // leaves the name. "Leg Day 0" becomes "Leg Day", and "unnamed 0" shows that an empty name
        // is stored as "unnamed".
        const QString name = test.indexEntry.left(test.indexEntry.size() - 2);
        EXPECT_EQ(item.AsNode().GetValue("id"), id);
        EXPECT_EQ(item.AsNode().GetValue("name"), name);
        EXPECT_EQ(item.AsNode().GetValue("readonly"), test.asFile ? "0" : "1");
        // A file gets the login and today's date in place of the header variables; a template
        // keeps the variable names for when it is used.
        EXPECT_EQ(item.AsNode().FindNode("header/property[1]").GetText(),
                  test.asFile ? login : QString("$VAR_LOGINNAME"));
        EXPECT_EQ(item.AsNode().FindNode("header/property[2]").GetText(),
                  test.asFile ? today() : QString("$VAR_DATENOW"));
        // The part text from workoutDocument holds "]]>", which would end a CDATA section, so it
        // must come back unchanged after AddItem rewrote the file.
        EXPECT_EQ(item.AsNode().FindNode("part/property").GetText(), "x ]]> y");
    }
}

// New files take the first free identifier; a deleted file's identifier is
// used again, and its old file, left on disk, is replaced.
TEST_F(ModuleData, DeletedIdentifiersAreUsedAgain)
{
    CToviModuleData data(login, toviModuleWorkout);
    for (const char* name : {"A", "B", "C"})
        ASSERT_NE(data.AddItem(workoutDocument(name), true, ""), "") << data.GetLastError();
    ASSERT_TRUE(data.DeleteItem("00002afa")) << data.GetLastError();
    EXPECT_TRUE(QFileInfo::exists(ItemPath("00002afa")));
    // A, B and C took 00002af9, 00002afa and 00002afb. Deleting B frees 00002afa even though its
    // file stays on disk.
    EXPECT_EQ(data.NewIdentifier(), "00002afa");
    EXPECT_EQ(data.AddItem(workoutDocument("D"), true, ""), "00002afa");
    // D filled the gap, so E skips the taken 00002afb and gets 00002afc.
    EXPECT_EQ(data.AddItem(workoutDocument("E"), true, ""), "00002afc");
    // D is appended at the end of the index, not put back in B's old place.
    EXPECT_EQ(Index(), QStringList({"00002af9 A 0", "00002afb C 0", "00002afa D 0", "00002afc E 0"}));
    CToviXmlDocument reused;
    ASSERT_TRUE(reused.Load(ItemPath("00002afa")));
    // The reused file now holds D, so B's old file was replaced rather than kept.
    EXPECT_EQ(reused.AsNode().GetValue("name"), "D");
}

// A change that cannot save one of its files puts back those it saved
// before: every file of the profile and the loaded index stay as they were.
TEST_F(ModuleData, AFailedSaveChangesNothing)
{
    // The enumerators index the paths array built after setup, so their order must match that
    // array.
    enum Target
    {
        IndexFile,
        TreeFile,
        ItemFile,
    };
    struct Case
    {
        const char* what;
        Target unsaveable;
        // Returns true when the change succeeded; every case here expects false.
        std::function<bool(CToviModuleData&)> change;
        QString error;
    };
    const Case cases[] = {
        {"add: index", IndexFile,
         [](CToviModuleData& d) { return !d.AddItem(workoutDocument("D"), true, "").isEmpty(); },
         "The list of workout files could not be saved."},
        {"add: tree", TreeFile,
         [](CToviModuleData& d) { return !d.AddItem(workoutDocument("D"), true, "My Files").isEmpty(); },
         "The folders could not be saved."},
        {"rename: index", IndexFile, [](CToviModuleData& d) { return d.RenameItem("00002af9", "New"); },
         "The list of workout files could not be saved."},
        {"rename: item", ItemFile, [](CToviModuleData& d) { return d.RenameItem("00002af9", "New"); },
         "The file could not be saved."},
        {"delete: tree", TreeFile, [](CToviModuleData& d) { return d.DeleteItem("00002af9"); },
         "The folders could not be saved."},
        {"delete: index", IndexFile, [](CToviModuleData& d) { return d.DeleteItem("00002af9"); },
         "The list of workout files could not be saved."},
        {"delete folder: index", IndexFile, [](CToviModuleData& d) { return d.DeleteFolder("My Files"); },
         "The list of workout files could not be saved."},
        {"new folder: tree", TreeFile, [](CToviModuleData& d) { return d.NewFolder("Gym"); },
         "The folders could not be saved."},
        {"move: tree", TreeFile, [](CToviModuleData& d) { return d.SetFolderOfItem("00002afb", "My Files"); },
         "The folders could not be saved."},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(login, "pw"), "");
        {
            // A in "My Files" and a favorite, B deleted (its file stays: the
            // next identifier), C in the inbox.
            CToviModuleData setup(login, toviModuleWorkout);
            ASSERT_EQ(setup.AddItem(workoutDocument("A"), true, "My Files"), "00002af9");
            ASSERT_EQ(setup.AddItem(workoutDocument("B"), true, ""), "00002afa");
            ASSERT_EQ(setup.AddItem(workoutDocument("C"), true, ""), "00002afb");
            ASSERT_TRUE(setup.DeleteItem("00002afa"));
            ASSERT_TRUE(
                toviTestWrite(FavoritesPath(), kDecl + "<favorites><item id=\"00002af9\" name=\"Workout A\" "
                                                       "type=\"workout\"/></favorites>"));
        }
        // In Target order: index, tree, then A's item file.
        const QString paths[] = {IndexPath(), TreePath(), ItemPath("00002af9")};
        makeUnsaveable(paths[test.unsaveable]);
        // Taken after one file is made unsaveable, so the comparison covers only what the failed
        // change did.
        const auto before = profileFiles(login);

        CToviModuleData data(login, toviModuleWorkout);
        ASSERT_TRUE(data.Load());
        // The entries loaded before the change. After the failure the loaded index must still list
        // the same identifiers and names in the same order.
        const QList<toviModuleEntryTag> entries = data.GetEntries();
        EXPECT_FALSE(test.change(data));
        EXPECT_TRUE(data.GetLastError().startsWith(test.error)) << data.GetLastError();
        EXPECT_EQ(profileFiles(login), before);
        const QList<toviModuleEntryTag> after = data.GetEntries();
        ASSERT_EQ(after.size(), entries.size());
        for (int i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].id + after[i].name, entries[i].id + entries[i].name);
    }
}

TEST_F(ModuleData, RenameItemSetsTheNameInTheFileAndTheIndex)
{
    CToviModuleData data(login, toviModuleWorkout);
    ASSERT_EQ(data.AddItem(workoutDocument("Old"), true, "My Files"), "00002af9");
    // The new name must reach both the index and the item file, and the item keeps its folder.
    ASSERT_TRUE(data.RenameItem("00002af9", "Łódź 朝練 💪")) << data.GetLastError();
    EXPECT_EQ(Index(), QStringList{"00002af9 Łódź 朝練 💪 0"});
    EXPECT_EQ(data.GetName("00002af9"), "Łódź 朝練 💪");
    EXPECT_EQ(itemFileProblem(ItemPath("00002af9")), "");
    CToviXmlDocument item;
    ASSERT_TRUE(item.Load(ItemPath("00002af9")));
    EXPECT_EQ(item.AsNode().GetValue("name"), "Łódź 朝練 💪");
    EXPECT_EQ(data.GetFolderOfItem("00002af9"), "My Files");

    const auto before = profileFiles(login);
    struct
    {
        const char* id;
        QString name;
        const char* error;
    } const refused[] = {
        {"00002af9", "", "The name field is empty. Please enter a name."},
        {"00002af9", "a/b", "A name cannot contain any of these characters:"},
        {"00002af9", "Ann's", "A name cannot contain any of these characters:"},
        {"0000dead", "New", "\"0000dead\" is not in the list of workout files."},
    };
    for (const auto& test : refused)
    {
        EXPECT_FALSE(data.RenameItem(test.id, test.name)) << test.name;
        EXPECT_TRUE(data.GetLastError().startsWith(test.error)) << data.GetLastError();
    }
    // With its file gone, the item is still in the index but cannot be loaded, so the rename fails
    // with the not-loaded message.
    ASSERT_TRUE(QFile::remove(ItemPath("00002af9")));
    EXPECT_FALSE(data.RenameItem("00002af9", "New"));
    EXPECT_TRUE(data.GetLastError().startsWith(CToviModuleData::kItemNotLoaded)) << data.GetLastError();
    auto expected = before;
    // The removed file is the only change expected in the profile; the failed renames wrote
    // nothing.
    expected.remove("/modsw/00002af9");
    EXPECT_EQ(profileFiles(login), expected);
}

// Saving an open file writes its item file only; what is no item document,
// or no file of the index, is refused and changes nothing.
TEST_F(ModuleData, SaveItemWritesTheItemFile)
{
    CToviModuleData data(login, toviModuleWorkout);
    ASSERT_EQ(data.AddItem(workoutDocument("A"), true, ""), "00002af9");
    // The part name holds "]]>" and an apostrophe inside an attribute, both of which must survive
    // the save and the reload.
    const QString edited = QString::fromUtf8(kDecl) + "<item id=\"00002af9\" type=\"workout\" name=\"A\" "
                                                      "readonly=\"0\"><part name=\"Łódź ]]> 'x'\"/></item>";
    ASSERT_TRUE(data.SaveItem("00002af9", edited)) << data.GetLastError();
    EXPECT_EQ(itemFileProblem(ItemPath("00002af9")), "");
    EXPECT_EQ(data.LoadItem("00002af9").AsNode().FindNode("part").GetValue("name"), "Łódź ]]> 'x'");

    const auto before = profileFiles(login);
    struct
    {
        const char* id;
        QString document;
        const char* error;
    } const refused[] = {
        {"00002af9", "<item", "The file could not be saved.\n\nError:"},
        {"00002af9", "<data/>", "The file could not be saved.\n\nThe document holds no \"item\" element."},
        {"00002afa", edited, "\"00002afa\" is not in the list of workout files."},
        {"../00002af9", edited, "\"../00002af9\" is not in the list of workout files."},
    };
    for (const auto& test : refused)
    {
        EXPECT_FALSE(data.SaveItem(test.id, test.document)) << test.id;
        EXPECT_TRUE(data.GetLastError().startsWith(test.error)) << data.GetLastError();
    }
    EXPECT_EQ(profileFiles(login), before);
}

// Deleting takes the file out of the index, out of its module's folders and
// out of its module's favorites; the file and what belongs to the other
// module stay.
TEST_F(ModuleData, DeleteItemLeavesTheFileAndTheOtherModule)
{
    CToviModuleData data(login, toviModuleWorkout);
    ASSERT_EQ(data.AddItem(workoutDocument("A"), true, "My Files"), "00002af9");
    ASSERT_EQ(data.AddItem(workoutDocument("B"), true, "My Files"), "00002afa");
    // The tree is rewritten so that the diet module's "My Files" also holds 00002af9. The
    // favorites hold the same identifier under both types, plus 00002afa under A's name.
    ASSERT_TRUE(
        toviTestWrite(TreePath(), kDecl + "<tree><group name=\"My Files\" type=\"workout\"><item "
                                          "id=\"00002af9\"/><item id=\"00002afa\"/></group><group "
                                          "name=\"My Files\" type=\"diet\"><item id=\"00002af9\"/></group>"
                                          "</tree>"));
    ASSERT_TRUE(toviTestWrite(
        FavoritesPath(), kDecl + "<favorites><item id=\"00002af9\" name=\"Workout A\" type=\"workout\"/>"
                                 "<item id=\"00002af9\" name=\"Meal 1\" type=\"diet\"/>"
                                 "<item id=\"00002afa\" name=\"Workout A\" type=\"workout\"/>"
                                 "<item id=\"00002af9\" name=\"Workout B\" type=\"workout\"/></favorites>"));

    ASSERT_TRUE(data.DeleteItem("00002af9")) << data.GetLastError();
    EXPECT_EQ(Index(), QStringList{"00002afa B 0"});
    EXPECT_EQ(treeGroups(login), QStringList({"My Files/workout: 00002afa", "My Files/diet: 00002af9"}));
    // Only workout favorites whose identifier is 00002af9 go. The diet entry stays, and so does
    // 00002afa's entry named "Workout A", so matching is by identifier and type, not name.
    EXPECT_EQ(childAttributes(FavoritesPath(), "item"),
              QStringList({"id=00002af9 name=Meal 1 type=diet", "id=00002afa name=Workout A type=workout"}));
    EXPECT_TRUE(QFileInfo::exists(ItemPath("00002af9")));
    EXPECT_TRUE(data.GetWarnings().isEmpty()) << data.GetWarnings().join('\n');

    // The identifier already left the index, so a second delete is refused.
    EXPECT_FALSE(data.DeleteItem("00002af9"));
    EXPECT_EQ(data.GetLastError(), "\"00002af9\" is not in the list of workout files.");

    // A favorites file that cannot be read does not keep the file.
    ASSERT_TRUE(toviTestWrite(FavoritesPath(), "<favorites"));
    EXPECT_TRUE(data.DeleteItem("00002afa"));
    // The unreadable favorites produce one warning instead of a failure, and the file is left byte
    // for byte as it was.
    EXPECT_EQ(data.GetWarnings().size(), 1);
    EXPECT_EQ(toviTestRead(FavoritesPath()), "<favorites");
    EXPECT_EQ(Index(), QStringList());
}

// A folder goes with the files it shows, each file written once: not a
// template it lists, nor a file an earlier folder shows.
TEST_F(ModuleData, DeleteFolderDeletesItsFilesSavingEachFileOnce)
{
    CToviModuleData data(login, toviModuleWorkout);
    ASSERT_TRUE(data.NewFolder("Gym"));
    for (const char* name : {"A", "B", "C"})
        ASSERT_NE(data.AddItem(workoutDocument(name), true, "Gym"), "");
    ASSERT_EQ(data.AddItem(workoutDocument("Kept"), true, "My Files"), "00002afc");
    ASSERT_EQ(data.AddItem(workoutDocument("Template", "1"), false, ""), "00002afd");
    // Gym is made to list all five identifiers: A, B and C, then Kept (already shown by My Files)
    // and the template. Deleting Gym must therefore remove only A, B and C.
    ASSERT_TRUE(
        toviTestWrite(TreePath(), kDecl + "<tree><group name=\"My Files\" type=\"workout\"><item "
                                          "id=\"00002afc\"/></group><group name=\"My Files\" "
                                          "type=\"diet\"/><group name=\"Gym\" type=\"workout\"><item "
                                          "id=\"00002af9\"/><item id=\"00002afa\"/><item id=\"00002afb\"/>"
                                          "<item id=\"00002afc\"/><item id=\"00002afd\"/></group></tree>"));
    // Two workout favorites for Gym's files and one diet favorite that shares an identifier with
    // B.
    ASSERT_TRUE(toviTestWrite(FavoritesPath(),
                              kDecl + "<favorites><item id=\"00002af9\" name=\"Workout A\" type=\"workout\"/>"
                                      "<item id=\"00002afb\" name=\"Workout A\" type=\"workout\"/>"
                                      "<item id=\"00002afb\" name=\"Meal 1\" type=\"diet\"/></favorites>"));

    toviTestSaveCounter saves(toviTestProfileFolder(login));
    ASSERT_TRUE(data.DeleteFolder("Gym")) << data.GetLastError();
    // Each of the index, the tree and the favorites is written once for the whole folder, not once
    // per file deleted.
    EXPECT_EQ(saves.Count("modsw.xml"), 1);
    EXPECT_EQ(saves.Count("tree.xml"), 1);
    EXPECT_EQ(saves.Count("favorites.xml"), 1);

    EXPECT_EQ(Index(), QStringList({"00002afc Kept 0", "00002afd Template 1"}));
    EXPECT_EQ(treeGroups(login), QStringList({"My Files/workout: 00002afc", "My Files/diet:"}));
    EXPECT_EQ(childAttributes(FavoritesPath(), "item"), QStringList{"id=00002afb name=Meal 1 type=diet"});
    // Deleting takes files out of the lists only; their item files stay on disk.
    for (const char* id : {"00002af9", "00002afa", "00002afb"})
        EXPECT_TRUE(QFileInfo::exists(ItemPath(id))) << id;

    EXPECT_FALSE(data.DeleteFolder("Gym"));
    EXPECT_EQ(data.GetLastError(), "The folder \"Gym\" does not exist.");
    // The inbox is no folder that can be deleted.
    EXPECT_FALSE(data.DeleteFolder("[Inbox]"));
}

TEST_F(ModuleData, FolderNamesAreChecked)
{
    const QString illegal = CToviModuleData::IllegalNameCharacters();
    // The forbidden message below lists all 15 characters, so the two must change together.
    ASSERT_EQ(illegal.size(), 15);
    const QString exists = CToviModuleData::kFolderExists;
    const QString forbidden =
        "A name cannot contain any of these characters:\n\\ / : * ? \" | ' < > & % _ $ ;";
    struct
    {
        QString name;
        QString error; // empty: made
    } cases[] = {
        {"Gym", ""},
        {"my files", ""}, // case counts
        {"Łódź 朝練 💪", ""},
        {"My Files", exists},
        {"Gym", exists},
        {"[Inbox]", exists},
        {"[inbox]", exists},
        {"[INBOX]", exists},
        {"", "The name field is empty. Please enter a name."},
    };
    CToviModuleData data(login, toviModuleWorkout);
    for (const auto& test : cases)
    {
        // NewFolder succeeds exactly when no error is expected, and a success leaves the last
        // error empty. Names differing only in case are separate folders, but "[Inbox]" is taken
        // in any case.
        EXPECT_EQ(data.NewFolder(test.name), test.error.isEmpty()) << test.name;
        EXPECT_EQ(data.GetLastError(), test.error) << test.name;
    }
    for (QChar c : illegal)
    {
        // Each forbidden character is tried between two allowed ones, so its position in the name
        // does not matter.
        EXPECT_FALSE(data.NewFolder(QString("a") + c + "b")) << QString(c);
        EXPECT_EQ(data.GetLastError(), forbidden);
    }
    // The inbox comes first, then "My Files", then the made folders in the order they were made;
    // refused names add nothing.
    EXPECT_EQ(data.GetFolderNames(), QStringList({"[Inbox]", "My Files", "Gym", "my files", "Łódź 朝練 💪"}));
    // The diet module has folders of its own.
    CToviModuleData diet(login, toviModuleDiet);
    // A folder name used by the workout module is free in the diet module.
    EXPECT_TRUE(diet.NewFolder("Gym"));
    EXPECT_EQ(diet.GetFolderNames(), QStringList({"[Inbox]", "My Files", "Gym"}));

    struct
    {
        QString name;
        QString newName;
        QString error;
    } renames[] = {
        {"Gym", "My Files", exists},
        {"Gym", "[inbox]", exists},
        {"Gym", "Gym", exists},
        {"Gym", "a;b", forbidden},
        {"Nowhere", "Else", "The folder \"Nowhere\" does not exist."},
        {"[Inbox]", "Else", "The folder \"[Inbox]\" does not exist."},
        {"Gym", "GYM", ""},
    };
    for (const auto& test : renames)
    {
        EXPECT_EQ(data.RenameFolder(test.name, test.newName), test.error.isEmpty()) << test.newName;
        EXPECT_EQ(data.GetLastError(), test.error) << test.newName;
    }
    EXPECT_EQ(data.GetFolderNames(), QStringList({"[Inbox]", "My Files", "GYM", "my files", "Łódź 朝練 💪"}));
    EXPECT_EQ(diet.GetFolderNames(), QStringList({"[Inbox]", "My Files", "Gym"}));
}

// Folder names are compared in code: an apostrophe works, and a name made
// to look like a condition matches nothing.
TEST_F(ModuleData, MovingFilesBetweenFoldersWithAnyName)
{
    CToviModuleData data(login, toviModuleWorkout);
    ASSERT_EQ(data.AddItem(workoutDocument("A"), true, ""), "00002af9");
    // The item sits in the diet module's "Ann's". Moves change only the workout groups, so the
    // diet group keeps the item in every step.
    ASSERT_TRUE(toviTestWrite(TreePath(), kDecl + "<tree><group name=\"Ann's\" type=\"diet\"><item "
                                                  "id=\"00002af9\"/></group><group name=\"My Files\" "
                                                  "type=\"workout\"/><group name=\"Ann's\" type=\"workout\"/>"
                                                  "</tree>"));
    struct
    {
        QString folder;
        QStringList groups;
        QString folderOf;
    } const moves[] = {
        {"Ann's", {"Ann's/diet: 00002af9", "My Files/workout:", "Ann's/workout: 00002af9"}, "Ann's"},
        {"My Files", {"Ann's/diet: 00002af9", "My Files/workout: 00002af9", "Ann's/workout:"}, "My Files"},
        {"' or '1'='1", {"Ann's/diet: 00002af9", "My Files/workout:", "Ann's/workout:"}, ""},
        {"Ann's", {"Ann's/diet: 00002af9", "My Files/workout:", "Ann's/workout: 00002af9"}, "Ann's"},
        {"[iNbOx]", {"Ann's/diet: 00002af9", "My Files/workout:", "Ann's/workout:"}, ""},
        {"", {"Ann's/diet: 00002af9", "My Files/workout:", "Ann's/workout:"}, ""},
    };
    for (const auto& move : moves)
    {
        EXPECT_TRUE(data.SetFolderOfItem("00002af9", move.folder)) << move.folder;
        EXPECT_EQ(treeGroups(login), move.groups) << move.folder;
        EXPECT_EQ(data.GetFolderOfItem("00002af9"), move.folderOf) << move.folder;
    }
    // Moving never creates a folder: the names stay those of the tree file's workout groups.
    EXPECT_EQ(data.GetFolderNames(), QStringList({"[Inbox]", "My Files", "Ann's"}));
}

// The file tree: folders in file order, files sorted by text, templates
// apart, and what lies in no folder of the module in the inbox.
TEST_F(ModuleData, FileTreeFromIndexAndTree)
{
    // Entries: two differing only in case, a template, a diet entry, one without an identifier,
    // one without a type, and a second template placed before the first by name but after it in
    // the file.
    ASSERT_TRUE(toviTestWrite(
        IndexPath(), kDecl + "<data>"
                             "<item id=\"00002af9\" type=\"workout\" name=\"beta\" readonly=\"0\"/>"
                             "<item id=\"00002afa\" type=\"workout\" name=\"Alpha\" readonly=\"0\"/>"
                             "<item id=\"00002afb\" type=\"workout\" name=\"Zed\" readonly=\"0\"/>"
                             "<item id=\"00002afc\" type=\"workout\" name=\"Tmpl\" readonly=\"1\"/>"
                             "<item id=\"00002afd\" type=\"workout\" name=\"Other\" readonly=\"0\"/>"
                             "<item id=\"00002afe\" type=\"workout\" name=\"alpha\" readonly=\"0\"/>"
                             "<item id=\"00002aff\" type=\"diet\" name=\"Salad\" readonly=\"0\"/>"
                             "<item type=\"workout\" name=\"No id\" readonly=\"0\"/>"
                             "<item id=\"00002b01\" name=\"No type\" readonly=\"0\"/>"
                             "<item id=\"00002b00\" type=\"workout\" name=\"A Tmpl\" readonly=\"1\"/>"
                             "</data>"));
    // Gym lists beta, Alpha, the template Tmpl and alpha. Other is only in a diet group, beta is
    // also in Late, and Zed is only in a group without a name.
    ASSERT_TRUE(toviTestWrite(TreePath(),
                              kDecl + "<tree><group name=\"Gym\" type=\"workout\"><item id=\"00002af9\"/>"
                                      "<item id=\"00002afa\"/><item id=\"00002afc\"/><item id=\"00002afe\"/>"
                                      "</group><group name=\"Empty\" type=\"workout\"/>"
                                      "<group name=\"Gym\" type=\"diet\"><item id=\"00002afd\"/></group>"
                                      "<group name=\"Late\" type=\"workout\"><item id=\"00002af9\"/></group>"
                                      "<group type=\"workout\"><item id=\"00002afb\"/></group>"
                                      "</tree>"));
    CToviModuleData data(login, toviModuleWorkout);
    // Other and Zed show in the inbox because no named workout folder lists them. Gym sorts Alpha
    // before alpha before beta. beta shows only under Gym, the first folder listing it, so Late is
    // empty. Templates keep index order and never show in folders.
    EXPECT_EQ(describeTree(data.BuildFileTree()), QStringList({
                                                      "0 Personal Folders",
                                                      "  2 [Inbox]",
                                                      "    4 Other [00002afd]",
                                                      "    4 Zed [00002afb]",
                                                      "  1 Gym",
                                                      "    4 Alpha [00002afa]",
                                                      "    4 alpha [00002afe]",
                                                      "    4 beta [00002af9]",
                                                      "  1 Empty",
                                                      "  1 Late",
                                                      "3 Templates",
                                                      "  4 Tmpl [00002afc]",
                                                      "  4 A Tmpl [00002b00]",
                                                  }));
    EXPECT_EQ(
        data.GetWarnings(),
        QStringList({"A folder without a name was left out.",
                     "2 entries of the list of workout files have no identifier or no type and were left "
                     "out."}));
    // Five files: beta, Alpha, Zed, Other and alpha. The diet entry and the two unusable entries
    // do not count.
    EXPECT_EQ(data.CountFiles(), 5);
    EXPECT_EQ(data.CountTemplates(), 2);
    EXPECT_TRUE(data.IsTemplate("00002afc"));
    EXPECT_FALSE(data.IsTemplate("00002afb"));
}

// Damaged files: the operation fails with a message, or what cannot be
// used is left out with one; no file changes.
TEST_F(ModuleData, DamagedFilesChangeNothing)
{
    const QString indexUnread = "The list of workout files could not be read.";
    const QString treeUnread = "The folders could not be read.";
    struct Case
    {
        const char* what;
        // Selects which file gets the damaged content; the other keeps what AddItem wrote.
        bool index; // the index is damaged, else the tree
        QByteArray content;
        QString loadError; // of Load, empty when it loads
        QString addError;  // of AddItem, NewFolder and DeleteItem
        QStringList tree;  // what BuildFileTree shows
    };
    // An unreadable tree leaves every file in the inbox, with the usual empty template branch.
    const QStringList allInInbox = {"0 Personal Folders", "  2 [Inbox]", "    4 A [00002af9]", "3 Templates"};
    const Case cases[] = {
        {"index not XML", true, "<data><item", indexUnread, indexUnread, {}},
        {"index with another root", true, kDecl + "<tree/>", indexUnread, indexUnread, {}},
        {"tree not XML", false, "<tree><group", "", treeUnread, allInInbox},
        {"tree with another root", false, kDecl + "<data/>", "", treeUnread, allInInbox},
        {"tree root with a prefix", false, kDecl + "<t:tree xmlns:t=\"urn:t\"/>", "", treeUnread, allInInbox},
        {"tree with a document type", false, "<!DOCTYPE tree><tree/>", "", treeUnread, allInInbox},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(login, "pw"), "");
        // A is added before the damage, so there is an item to delete and a tree to show.
        ASSERT_EQ(CToviModuleData(login, toviModuleWorkout).AddItem(workoutDocument("A"), true, ""),
                  "00002af9");
        ASSERT_TRUE(toviTestWrite(test.index ? IndexPath() : TreePath(), test.content));
        const auto before = profileFiles(login);

        CToviModuleData data(login, toviModuleWorkout);
        EXPECT_EQ(data.Load(), test.loadError.isEmpty());
        EXPECT_TRUE(begins(data.GetLastError(), test.loadError)) << data.GetLastError();
        EXPECT_EQ(describeTree(data.BuildFileTree()), test.tree);
        if (!test.index)
        {
            EXPECT_EQ(data.GetWarnings().size(), 1);
            EXPECT_TRUE(data.GetWarnings().value(0).startsWith(treeUnread)) << data.GetWarnings().join('\n');
        }
        // AddItem and DeleteItem are both refused for either damage, the tree case saying the
        // folders could not be read.
        EXPECT_EQ(data.AddItem(workoutDocument("B"), true, ""), "");
        EXPECT_TRUE(data.GetLastError().startsWith(test.addError)) << data.GetLastError();
        EXPECT_FALSE(data.DeleteItem("00002af9"));
        EXPECT_TRUE(data.GetLastError().startsWith(test.addError)) << data.GetLastError();
        if (!test.index)
        {
            EXPECT_FALSE(data.NewFolder("Gym"));
            EXPECT_TRUE(data.GetLastError().startsWith(treeUnread)) << data.GetLastError();
            // An unreadable tree leaves only the inbox as a folder.
            EXPECT_EQ(data.GetFolderNames(), QStringList{"[Inbox]"});
        }
        EXPECT_EQ(profileFiles(login), before);
    }
}

// Entries that cannot be used: no identifier, one that would lead out of
// the module's folder, one whose file is gone.
TEST_F(ModuleData, EntriesWithoutUsableFiles)
{
    // Three unusable entries: an identifier leading out of the module folder, an identifier whose
    // file was never written, and an entry without a name.
    ASSERT_TRUE(toviTestWrite(
        IndexPath(),
        kDecl + "<data><item id=\"../../profiles.dat\" type=\"workout\" name=\"Out\" readonly=\"0\"/>"
                "<item id=\"00002af9\" type=\"workout\" name=\"Gone\" readonly=\"0\"/>"
                "<item id=\"00002afa\" type=\"workout\" readonly=\"0\"/></data>"));
    CToviModuleData data(login, toviModuleWorkout);
    // All three still show in the inbox, sorted by text: the nameless entry first, then "Gone",
    // then "Out".
    EXPECT_EQ(describeTree(data.BuildFileTree()),
              QStringList({"0 Personal Folders", "  2 [Inbox]", "    4  [00002afa]", "    4 Gone [00002af9]",
                           "    4 Out [../../profiles.dat]", "  1 My Files", "3 Templates"}));
    EXPECT_EQ(data.GetItemPath("../../profiles.dat"), "");
    for (const char* id : {"../../profiles.dat", "00002af9", "_EVE_01012020_00002af9", ""})
    {
        EXPECT_FALSE(data.LoadItem(id).IsValid()) << id;
        // An identifier starting with '_' gets the calendar entry message; every other one gets
        // the not-loaded message.
        EXPECT_TRUE(data.GetLastError().startsWith(id[0] == '_' ? "The calendar entry"
                                                                : CToviModuleData::kItemNotLoaded))
            << data.GetLastError();
        EXPECT_FALSE(data.RenameItem(id, "New")) << id;
    }
    const QByteArray profiles = toviTestRead(CToviPathBuilder::GetProfilesFile());
    // Deleting the entries succeeds and leaves only the nameless one. The file the path-like
    // identifier names stays untouched, because deleting never removes item files.
    EXPECT_TRUE(data.DeleteItems({"../../profiles.dat", "00002af9"})) << data.GetLastError();
    EXPECT_EQ(Index(), QStringList{"00002afa 0"});
    EXPECT_EQ(toviTestRead(CToviPathBuilder::GetProfilesFile()), profiles);
}

// Everything the module data tells of its index, as lines: the entries, the
// look-ups by identifier, the next identifier, the file tree and its warnings.
QStringList describeIndex(CToviModuleData& data, const QStringList& ids)
{
    QStringList lines;
    for (const toviModuleEntryTag& entry : data.GetEntries())
        lines << "entry " + entry.id + ' ' + entry.name + (entry.isTemplate ? " template" : "");
    for (const QString& id : ids)
        lines << "lookup " + id + ' ' + (data.Contains(id) ? "in " : "out ") + data.GetName(id) +
                     (data.IsTemplate(id) ? " template" : "");
    lines << "new " + data.NewIdentifier();
    lines << describeTree(data.BuildFileTree());
    lines << data.GetWarnings();
    return lines;
}

// Load reads the index without its document; what it tells must be what the
// document tells (GetIndex reads it), also for the unusual files the scan
// leaves to the document.
TEST_F(ModuleData, ScannedIndexTellsWhatTheDocumentTells)
{
    // Entity references, a raw byte the declared encoding must read as "é", missing attributes, a
    // readonly value that is no flag, a repeated identifier, an item nested in a group, and a
    // comment and processing instruction between entries.
    const QByteArray entries =
        "<item id=\"00002af9\" type=\"workout\" name=\"R&amp;B &#233;t&#xe9; &lt;x&gt;\" readonly=\"0\"/>"
        "<item id=\"00002afa\" type=\"workout\" name=\"Caf\xe9\" readonly=\"1\"/>"
        "<item id=\"00002afb\" type=\"diet\" name=\"Salad\" readonly=\"0\"/>"
        "<item type=\"workout\" name=\"No id\"/>"
        "<item id=\"00002afc\" name=\"No type\"/>"
        "<item id=\"00002afd\" type=\"workout\" readonly=\"yes\"/>"
        "<item id=\"00002af9\" type=\"workout\" name=\"Twice\" readonly=\"1\"/>"
        "<group><item id=\"00002b00\" type=\"workout\" name=\"Nested\"/></group><!-- c --><?pi x?>";
    struct Case
    {
        const char* what;
        QByteArray content;
    };
    // The same entries under a default namespace, with an extra prefixed element, and with
    // prefixed attributes beside plain ones. The scan must treat each form exactly as the document
    // read does.
    const Case cases[] = {
        {"entities, windows-1252, missing and repeated values", kDecl + "<data>" + entries + "</data>"},
        {"default namespace", kDecl + "<data xmlns=\"urn:d\">" + entries + "</data>"},
        {"entry with a prefix", kDecl + "<data xmlns:p=\"urn:p\">" + entries +
                                    "<p:item id=\"00002aff\" type=\"workout\" name=\"Prefixed\"/></data>"},
        {"attribute with a prefix",
         kDecl +
             "<data xmlns:p=\"urn:p\"><item p:id=\"00002aff\" id=\"00002afe\" type=\"workout\" "
             "p:name=\"Hidden\" name=\"Shown\"/>" +
             entries + "</data>"},
    };
    const QStringList ids = {"00002af9", "00002afa", "00002afb", "00002afc", "00002afd",
                             "00002afe", "00002aff", "00002b00", ""};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        ASSERT_TRUE(toviTestWrite(IndexPath(), test.content));
        CToviModuleData scanned(login, toviModuleWorkout);
        ASSERT_TRUE(scanned.Load()) << scanned.GetLastError();
        const QStringList told = describeIndex(scanned, ids);
        // The entities must be decoded, not copied as written.
        EXPECT_TRUE(told.contains("entry 00002af9 R&B été <x>")) << told.join('\n');
        // The byte after "Caf" must be read as "é", and readonly "1" makes the entry a template.
        EXPECT_TRUE(told.contains("lookup 00002afa in Café template")) << told.join('\n');

        CToviModuleData read(login, toviModuleWorkout);
        ASSERT_TRUE(read.Load()) << read.GetLastError();
        // GetIndex reads the document itself, so this second object describes the index as the
        // document tells it.
        ASSERT_TRUE(read.GetIndex().IsValid()) << read.GetLastError();
        EXPECT_EQ(told, describeIndex(read, ids));
    }
}

// Load reads no document to change later: a change reads the index as it
// is then, so what another writer did after this object loaded stays, and
// this object then shows both.
TEST_F(ModuleData, AChangeAfterLoadKeepsWhatAnotherWriterDid)
{
    CToviModuleData data(login, toviModuleWorkout);
    ASSERT_EQ(data.AddItem(workoutDocument("A"), true, ""), "00002af9");
    ASSERT_EQ(data.AddItem(workoutDocument("B"), true, ""), "00002afa");
    ASSERT_TRUE(data.Load());
    // Two top nodes: the personal folders and the templates.
    ASSERT_EQ(data.BuildFileTree().size(), 2u);

    CToviModuleData other(login, toviModuleWorkout);
    ASSERT_EQ(other.AddItem(workoutDocument("C"), true, "My Files"), "00002afb");
    ASSERT_TRUE(other.DeleteItem("00002afa"));

    // The other object deleted 00002afa after this one loaded. The rename reads the index as it is
    // now, so it is refused rather than bringing the entry back.
    EXPECT_FALSE(data.RenameItem("00002afa", "Gone"));
    EXPECT_EQ(data.GetLastError(), "\"00002afa\" is not in the list of workout files.");
    ASSERT_TRUE(data.RenameItem("00002af9", "A2")) << data.GetLastError();
    EXPECT_EQ(Index(), QStringList({"00002af9 A2 0", "00002afb C 0"}));
    // 00002afa was freed by the other object's delete, so D takes it.
    EXPECT_EQ(data.AddItem(workoutDocument("D"), true, ""), "00002afa");
    EXPECT_EQ(Index(), QStringList({"00002af9 A2 0", "00002afb C 0", "00002afa D 0"}));
    EXPECT_EQ(describeTree(data.BuildFileTree()),
              QStringList({"0 Personal Folders", "  2 [Inbox]", "    4 A2 [00002af9]", "    4 D [00002afa]",
                           "  1 My Files", "    4 C [00002afb]", "3 Templates"}));

    // The index changed on disk after a scanning Load: the look-ups tell the
    // loaded entries until the document is asked for, which reads the file.
    ASSERT_TRUE(data.Load());
    ASSERT_TRUE(other.DeleteItems({"00002af9", "00002afa"}));
    // The entries loaded by the scan still answer, though the file no longer lists this
    // identifier.
    EXPECT_TRUE(data.Contains("00002af9"));
    // Asking for the document reads the file, which now holds only C. Afterwards the look-ups and
    // entries follow what was read.
    EXPECT_EQ(data.GetIndex().AsNode().NumNodes(), 1);
    EXPECT_FALSE(data.Contains("00002af9"));
    EXPECT_EQ(data.GetEntries().size(), 1);
}
} // namespace

// Files and library entries sort as in a dictionary, also under the C
// locale the tests run in, where plain code point order would put every
// capital first.
TEST(ModuleDataOrder, TextsSortIgnoringCase)
{
    const struct
    {
        QStringList texts;
        QStringList sorted;
    } cases[] = {
        {{"Row", "bench", "Apple", "apple pie"}, {"Apple", "apple pie", "bench", "Row"}},
        {{"Zoë", "zebra", "Émile", "eagle"}, {"eagle", "Émile", "zebra", "Zoë"}},
        {{"Set 10", "Set 9", "set 1"}, {"set 1", "Set 10", "Set 9"}},
        // Texts equal but for case keep their order.
        {{"bench", "BENCH", "Bench", "a"}, {"a", "bench", "BENCH", "Bench"}},
        // An empty text equals one the collation ignores wholly.
        {{"b", "\u0001", "", "a"}, {"\u0001", "", "a", "b"}},
        {{"b", "", "\u0001", "a"}, {"", "\u0001", "a", "b"}},
    };
    for (const auto& test : cases)
    {
        std::vector<toviFileTreeNodeTag> nodes;
        for (const QString& text : test.texts)
            nodes.push_back({CToviModuleData::Item, text, QString(), {}});
        CToviModuleData::SortByText(nodes);
        QStringList sorted;
        for (const toviFileTreeNodeTag& node : nodes)
            sorted.append(node.text);
        EXPECT_EQ(sorted, test.sorted) << test.texts.join(',').toStdString();
    }
}

// What the calendar lists of an item is read from its file alone: the name
// falls back to the index's only when the file has none, a part nested in
// another element is no part, and a file that does not read gives nothing
// (with why) rather than an empty item.
TEST_F(ModuleData, OutlineOfAnItem)
{
    struct
    {
        const char* what;
        QByteArray item; // the file's content; empty: no file
        bool loads;
        QString name;
        QStringList parts;
    } const cases[] = {
        {"two parts in file order",
         "<item id=\"00002af9\" type=\"workout\" name=\"File\"><part name=\"B &lt;2&gt;\"/><part "
         "name=\"A\"/></item>",
         true,
         "File",
         {"B <2>", "A"}},
        {"no parts", "<item id=\"00002af9\" type=\"workout\" name=\"File\"/>", true, "File", {}},
        {"no name in the file",
         "<item id=\"00002af9\" type=\"workout\"><part name=\"A\"/></item>",
         true,
         "Indexed",
         {"A"}},
        {"a part below another element",
         "<item id=\"00002af9\" type=\"workout\" name=\"File\"><header><part name=\"H\"/></header>"
         "<part name=\"\"/></item>",
         true,
         "File",
         {""}},
        {"no item element", "<data/>", false, "", {}},
        {"no file", "", false, "", {}},
    };
    for (const auto& test : cases)
    {
        // Each case rewrites the index, naming the item "Indexed". It also removes the item file,
        // so no earlier case's file is read.
        ASSERT_TRUE(toviTestWrite(IndexPath(), kDecl + "<data><item id=\"00002af9\" type=\"workout\" "
                                                       "name=\"Indexed\" readonly=\"0\"/></data>"));
        QFile::remove(ItemPath("00002af9"));
        if (!test.item.isEmpty())
        {
            ASSERT_TRUE(toviTestWrite(ItemPath("00002af9"), kDecl + test.item));
        }
        CToviModuleData data(login, toviModuleWorkout);
        const std::optional<toviItemOutlineTag> outline = data.LoadOutline("00002af9");
        ASSERT_EQ(outline.has_value(), test.loads) << test.what;
        if (!outline)
        {
            EXPECT_TRUE(data.GetLastError().startsWith(CToviModuleData::kItemNotLoaded))
                << test.what << ": " << data.GetLastError().toStdString();
            // When the outline cannot be read, the information page is not built either.
            EXPECT_FALSE(data.LoadInformationPage("00002af9", false)) << test.what;
            continue;
        }
        EXPECT_EQ(outline->name, test.name) << test.what;
        EXPECT_EQ(outline->partNames, test.parts) << test.what;
        const std::optional<QString> page = data.LoadInformationPage("00002af9", false);
        ASSERT_TRUE(page) << test.what << ": " << data.GetLastError().toStdString();
        // The page names the item as its file does.
        EXPECT_EQ(page->contains(QStringLiteral("File")), test.item.contains("name=\"File\""))
            << test.what << ": " << page->toStdString();
    }
}
