// The profiles manager's logic and Add To without windows: who is the
// administrator, what deleting a profile takes with it, and copying library
// entries and reports into another profile, row by row, with what goes wrong
// on the way.

#include "CToviAddToOperation.h"
#include "CToviDynVarCollection.h"
#include "CToviProfileCollection.h"
#include "CToviProfilesManager.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNodeList.h"
#include "toviGetLoginObject.h"
#include "toviQStringPrint.h"
#include "toviThreeProfiles.h"

#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

namespace
{
// Logging out before and after each test, together with the C locale and an emptied data folder,
// keeps any login or locale setting from carrying over between tests.
class ProfilesData : public testing::Test
{
protected:
    void SetUp() override
    {
        toviGetLoginObject()->LogOut();
        QLocale::setDefault(QLocale::c());
        toviTestClearDataFolder();
    }
    void TearDown() override { toviGetLoginObject()->LogOut(); }
};

// The earliest creation time before 2040 wins; of equal times the first.
TEST_F(ProfilesData, AdministratorIsTheProfileCreatedFirst)
{
    // Profile i of a case gets the login "p<i>"; administrator names the one expected to win.
    struct
    {
        QList<QDateTime> created;
        QString administrator; // "p<index>" or empty
    } const cases[] = {
        {{at(2020, 1, 1), at(2019, 6, 1), at(2021, 3, 3)}, "p1"},
        {{at(2019, 6, 1, 8), at(2019, 6, 1, 8), at(2018, 1, 1).addYears(2)}, "p0"},
        {{at(2040, 1, 1), at(2045, 1, 1)}, ""},
        {{at(2040, 1, 1), at(2039, 12, 31, 23, 59, 59)}, "p1"},
        {{QDateTime(), at(2030, 1, 1)}, "p1"}, // a time that is no date never counts
        {{}, ""},
    };
    // One file is rewritten for each case.
    const QString path = qEnvironmentVariable("TOVI_TEST_TMP") + "/admin.dat";
    for (const auto& test : cases)
    {
        QByteArray bytes;
        // Each profile's raw EntityDataTag is appended in order, so the collection reads the
        // records back in index order. For the second case, the two equal 2019 times come first
        // and p0 wins over p1; the third profile's 2020 time is later.
        for (int i = 0; i < test.created.size(); ++i)
        {
            CToviProfile profile;
            profile.SetLoginName(QStringLiteral("p%1").arg(i));
            // An invalid time leaves the profile's creation time unset.
            if (test.created[i].isValid())
                profile.SetTimeCreated(test.created[i]);
            bytes += QByteArray(reinterpret_cast<const char*>(profile.GetData()), sizeof(EntityDataTag));
        }
        ASSERT_TRUE(toviTestWrite(path, bytes));
        CToviProfileCollection profiles(path);
        EXPECT_EQ(CToviProfilesManager::FindAdministrator(profiles), test.administrator)
            << test.created.size() << " profiles";
    }
}

// Deleting a profile deletes the copy of its picture in the data folder,
// once its record is gone; a picture path pointing anywhere else (a damaged
// or foreign record) is never touched, and a delete that fails keeps it.
TEST_F(ProfilesData, DeletingAProfileDeletesItsPictureCopy)
{
    struct Case
    {
        const char* what;
        bool inDataFolder;
        bool trashBlocked;
        bool pictureKept;
    };
    // In the first row the picture copy inside the data folder is deleted. The second row points
    // the record outside the data folder, and the third row blocks the trash, so in both the
    // picture survives.
    const Case cases[] = {
        {"picture in the data folder", true, false, false},
        {"picture elsewhere", false, false, true},
        {"delete fails", true, true, true},
    };
    const QString elsewhere = qEnvironmentVariable("TOVI_TEST_TMP") + "/elsewhere.png";
    // A plain file written where the trash folder goes makes the delete fail with toviErrFileOpen.
    const QString trash = qEnvironmentVariable("XDG_DATA_HOME") + "/Trash";
    for (const Case& row : cases)
    {
        SCOPED_TRACE(row.what);
        // Every row starts from fresh profiles and no trash, because an earlier row may have left
        // either behind.
        toviTestClearDataFolder();
        QDir(trash).removeRecursively();
        QFile::remove(trash);
        ASSERT_NO_FATAL_FAILURE(toviTestCreateThreeProfiles());
        ASSERT_TRUE(toviTestWrite(elsewhere, "a picture"));
        QString picture;
        {
            CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
            // For the elsewhere row, the copy that GetPicture returns is removed and the record's
            // picture field is pointed straight at the outside file.
            ASSERT_TRUE(profiles["Cid"]->SetPicture(elsewhere));
            picture = profiles["Cid"]->GetPicture();
            if (!row.inDataFolder)
            {
                ASSERT_TRUE(QFile::remove(picture));
                toviSetTextField(profiles["Cid"]->GetData()->m_szPicture, EntityDataTag::PictureSize,
                                 elsewhere);
                picture = elsewhere;
            }
            // The collection is saved and destroyed at the end of the block, before the manager
            // opens the same file.
            ASSERT_EQ(profiles.Serialize(), toviSuccess);
        }
        if (row.trashBlocked)
        {
            ASSERT_TRUE(toviTestWrite(trash, "not a folder"));
        }

        CToviProfilesManager manager(CToviPathBuilder::GetProfilesFile());
        EXPECT_EQ(manager.DeleteProfile("Cid"), row.trashBlocked ? toviErrFileOpen : toviSuccess);
        EXPECT_EQ(QFileInfo::exists(picture), row.pictureKept);
        // Removes the blocking file so the next row can create the trash again.
        QFile::remove(trash);
    }
}

// The copy itself, row by row, with what goes wrong on the way.
class AddToOperation : public ProfilesData
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProfilesData::SetUp());
        ASSERT_NO_FATAL_FAILURE(toviTestCreateThreeProfiles());
        // Every copy goes from Ann's library into Bob's, and the tests read Bob's library back
        // from this path.
        targetPath = CToviPathBuilder::GetProfileLibraryDataPath("Bob");
    }
    // Runs one Add To from Ann to Bob, exercise library by default, and returns its log text.
    QString Run(const QList<toviProfileItemTag>& rows,
                CToviAddToOperation::Kind kind = CToviAddToOperation::ExerciseLibrary)
    {
        return CToviAddToOperation(kind, "Ann", "Bob").Run(rows);
    }
    // Bob's library entries as "id:name" in document order, or "<unreadable>" when the file does
    // not load.
    QStringList TargetIds() const
    {
        CToviXmlDocument document;
        if (!document.Load(targetPath))
            return {"<unreadable>"};
        QStringList ids;
        const CToviXmlNodeList items = document.AsNode().FindNodes("//library/item");
        for (int i = 0; i < items.Count(); ++i)
            ids << items.Node(i).GetValue("id") + ':' + items.Node(i).GetValue("name");
        return ids;
    }
    QString targetPath;
};

TEST_F(AddToOperation, NewIdentifiersSkipThoseInUse)
{
    // Ids 00002af9 and 00002afb are already taken. The new entries get 00002afa and then 00002afc,
    // and they are appended after the existing ones.
    ASSERT_TRUE(toviTestWrite(targetPath, kDeclaration + "<library>" +
                                              libraryItem("00002af9", "diet", "Apple") +
                                              libraryItem("00002afb", "workout", "Row") + "</library>"));
    EXPECT_EQ(Run({{"Push-up", "00000001"}, {"Farmer's Walk", "00000002"}}),
              "Success - Item 'Push-up' added successfully to 'Bob' library.\r\n"
              "Success - Item 'Farmer's Walk' added successfully to 'Bob' library.\r\n");
    EXPECT_EQ(TargetIds(),
              QStringList({"00002af9:Apple", "00002afb:Row", "00002afa:Push-up", "00002afc:Farmer's Walk"}));
}

TEST_F(AddToOperation, EachRowIsLoggedAndFailuresSayWhy)
{
    // A comment that windows-1252 cannot hold: the target cannot be saved
    // with this item in it.
    QByteArray library = toviTestRead(CToviPathBuilder::GetProfileLibraryDataPath("Ann"));
    // Declaring the source as UTF-8 lets a comment with a character outside windows-1252 load; the
    // target then cannot be saved with it.
    library.replace(kDeclaration, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    library.replace("</library>",
                    "<item id=\"00000009\" type=\"workout\" name=\"Kettlebell\"><!-- \xe2\x98\x83 "
                    "--><set name=\"A\"/></item></library>");
    ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileLibraryDataPath("Ann"), library));

    const QString log = Run({{"Ghost", "0000dead"},
                             {"Apple", "00000005"}, // a food, not an exercise
                             {"Kettlebell", "00000009"},
                             {"Push-up", "00000001"}});
    const QStringList lines = log.split("\r\n");
    // Four rows each end in CRLF, so the split yields a fifth, empty string.
    ASSERT_EQ(lines.size(), 5) << log.toStdString();
    EXPECT_EQ(lines[0], "Error - Could not find 'Ghost' in library.");
    EXPECT_EQ(lines[1], "Error - Could not find 'Apple' in library.");
    EXPECT_TRUE(lines[2].startsWith("Error - Could not save 'Kettlebell' in 'Bob' library ("))
        << lines[2].toStdString();
    // The parentheses must hold a non-empty reason.
    EXPECT_GT(lines[2].size(), QString("Error - Could not save 'Kettlebell' in 'Bob' library ().").size());
    // The refused item did not stay behind to be written with the next one.
    EXPECT_EQ(lines[3], "Success - Item 'Push-up' added successfully to 'Bob' library.");
    EXPECT_EQ(lines[4], "");
    // Only Push-up reached the target, with id 00002af9.
    EXPECT_EQ(TargetIds(), QStringList({"00002af9:Push-up"}));
}

TEST_F(AddToOperation, AnUnreadableFileEndsTheRun)
{
    // The cases cover truncated markup in either file, and a target whose root is not library.
    struct
    {
        const char* broken; // "source" or "target"
        QByteArray content;
        QString first;
    } const cases[] = {
        {"target", "<library><item", "Error - Could not load 'Bob' library (Error:"},
        {"source", "<library><item", "Error - Could not load 'Ann' library (Error:"},
        {"target", kDeclaration + "<charts/>", "Error - Could not load 'Bob' library ("},
    };
    // Ann's library is restored before each case, because the source case overwrites it.
    const QByteArray annLibrary = toviTestRead(CToviPathBuilder::GetProfileLibraryDataPath("Ann"));
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.broken + std::string(" ") + test.content.toStdString());
        ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfileLibraryDataPath("Ann"), annLibrary));
        const QString broken = QString::fromLatin1(test.broken) == "source"
                                   ? CToviPathBuilder::GetProfileLibraryDataPath("Ann")
                                   : targetPath;
        ASSERT_TRUE(toviTestWrite(broken, test.content));
        const QString log = Run({{"Push-up", "00000001"}, {"Farmer's Walk", "00000002"}});
        EXPECT_TRUE(log.startsWith(test.first)) << log.toStdString();
        // A single log line means the load error ended the run before any row was copied; the
        // broken file is left byte for byte as written.
        EXPECT_EQ(log.count("\r\n"), 1) << log.toStdString();
        EXPECT_TRUE(log.endsWith(").\r\n"));
        EXPECT_EQ(toviTestRead(broken), test.content);
    }
}
} // namespace
