// CToviProfileCollection: loading the profiles file, creating and deleting
// profiles with their files, and saving without ever losing the old file.
#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "loginTestSupport.h"
#include "toviFileSizeLimit.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <sys/stat.h>

namespace
{
class CollectionTest : public DataFolderTest
{
protected:
    // Walks GetFirst/GetNext until null, collecting the logins in enumeration order.
    QStringList loginsOf(CToviProfileCollection& profiles)
    {
        QStringList logins;
        for (CToviProfile* p = profiles.GetFirst(); p; p = profiles.GetNext())
            logins << p->GetLoginName();
        return logins;
    }
};

struct LoadCase
{
    const char* what;
    // The profiles file is built by appending records named user0, user1, … and truncating to this
    // size.
    int bytes; // -1: no file
    toviError error;
    int count;
};

class LoadTest : public CollectionTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(LoadTest, SizeDecidesTheOutcome)
{
    const LoadCase& c = GetParam();
    QByteArray bytes;
    if (c.bytes >= 0)
    {
        // Records are appended until the size is reached, then the excess is cut. For example,
        // 1101 bytes is one full record plus the first byte of the next.
        for (int i = 0; bytes.size() < c.bytes; ++i)
            bytes += toviTestRecord(QStringLiteral("user%1").arg(i));
        bytes.truncate(c.bytes);
        ASSERT_TRUE(toviTestWriteFile(file, bytes));
    }
    CToviProfileCollection profiles(file);
    EXPECT_EQ(profiles.GetLastError(), c.error);
    EXPECT_EQ(profiles.GetCount(), c.count);
    if (c.error != toviSuccess)
    {
        EXPECT_FALSE(profiles.GetErrorString().isEmpty());
    }
    if (c.bytes >= 0)
    {
        // Loading only reads the file, even when it rejects it.
        EXPECT_EQ(toviTestReadFile(file), bytes) << "loading never changes the file";
    }
}

// Only whole multiples of 1100 bytes load. A file off by one byte is corrupt and yields no
// profiles at all, not the records before the damage.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadTest,
    ::testing::Values(LoadCase{"missing", -1, toviErrFileOpen, 0}, LoadCase{"empty", 0, toviErrNoProfile, 0},
                      LoadCase{"one", 1100, toviSuccess, 1}, LoadCase{"two", 2200, toviSuccess, 2},
                      LoadCase{"shortByOne", 2199, toviErrCorruptFile, 0},
                      LoadCase{"longByOne", 1101, toviErrCorruptFile, 0}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.what); });

TEST_F(CollectionTest, FolderInsteadOfFileGivesOpenError)
{
    ASSERT_TRUE(QDir().mkpath(file));
    CToviProfileCollection profiles(file);
    // A folder at the file's path is an open error, not an empty or corrupt file.
    EXPECT_EQ(profiles.GetLastError(), toviErrFileOpen);
}

TEST_F(CollectionTest, LaterRecordOfTheSameLoginReplacesTheEarlier)
{
    ASSERT_TRUE(toviTestWriteFile(file, toviTestRecord("Ann", "first") + toviTestRecord("Bob") +
                                            toviTestRecord("Ann", "second")));
    CToviProfileCollection profiles(file);
    ASSERT_EQ(profiles.GetLastError(), toviSuccess);
    // Records are keyed by login. A later record with the same login replaces the earlier one, so
    // each login is enumerated once.
    EXPECT_EQ(profiles.GetCount(), 2);
    ASSERT_NE(profiles["Ann"], nullptr);
    EXPECT_EQ(profiles["Ann"]->GetFirstName(), "second");
    EXPECT_EQ(loginsOf(profiles), QStringList({"Ann", "Bob"}));
    EXPECT_EQ(profiles["ann"], nullptr) << "keys are case-sensitive";
}

TEST_F(CollectionTest, CreateIsCaseSensitiveAndMakesTheProfileFiles)
{
    CToviProfileCollection profiles(file);
    // A missing file is reported, but the collection stays usable for creation.
    EXPECT_EQ(profiles.GetLastError(), toviErrFileOpen);

    CToviProfile* ann = profiles.CreateEntity("Ann", "pw");
    ASSERT_NE(ann, nullptr) << profiles.GetErrorString().toStdString();
    // A successful creation resets the last error to success.
    EXPECT_EQ(profiles.GetLastError(), toviSuccess);
    EXPECT_TRUE(ann->IsPasswordValid("pw"));
    const QDateTime created = ann->GetTimeCreated();
    EXPECT_LE(qAbs(created.secsTo(QDateTime::currentDateTime())), 5);
    // The record holds whole seconds, so the creation time carries no milliseconds.
    EXPECT_EQ(created.time().msec(), 0);
    EXPECT_FALSE(QFileInfo::exists(file)) << "nothing is saved before Serialize";

    EXPECT_EQ(profiles.CreateEntity("Ann", "other"), nullptr);
    EXPECT_EQ(profiles.GetLastError(), toviErrProfileExists);
    EXPECT_TRUE(profiles["Ann"]->IsPasswordValid("pw")) << "the existing profile is untouched";

    // A login differing only in case is a separate profile with its own folder.
    ASSERT_NE(profiles.CreateEntity("ann", "pw2"), nullptr);
    EXPECT_EQ(profiles.GetCount(), 2);
    const QString annFolder = CToviPathBuilder::GetProfilePath("Ann");
    const QString lowerFolder = CToviPathBuilder::GetProfilePath("ann");
    EXPECT_NE(annFolder, lowerFolder);
    for (const QString& folder : {annFolder, lowerFolder})
        for (const char* name : {"profile.db", "templates.xml", "modsw.xml", "modsd.xml", "tree.xml",
                                 "favorites.xml", "slides.xml", "charts.xml", "library.xml"})
            EXPECT_GT(QFileInfo(folder + "/" + name).size(), 0) << folder.toStdString() << "/" << name;

    // An empty login is rejected and nothing is added.
    EXPECT_EQ(profiles.CreateEntity(QString(), "pw"), nullptr);
    EXPECT_EQ(profiles.GetLastError(), toviErrEmptyLogin);
    EXPECT_EQ(profiles.GetCount(), 2);
}

TEST_F(CollectionTest, ApostropheAndLongNamesSurviveASave)
{
    // 200 + 40 × 3 = 320 bytes. The cut keeps 200 + 18 × 3 = 254, since a nineteenth euro sign
    // would make 257.
    const QString longName = QString(200, 'a') + QString(40, QChar(0x20AC)); // 320 bytes of UTF-8
    {
        CToviProfileCollection profiles(file);
        ASSERT_NE(profiles.CreateEntity("O'Neil", "pw"), nullptr) << profiles.GetErrorString().toStdString();
        CToviProfile* longOne = profiles.CreateEntity(longName, "pw");
        ASSERT_NE(longOne, nullptr) << profiles.GetErrorString().toStdString();
        EXPECT_EQ(longOne->GetLoginName(), QString(200, 'a') + QString(18, QChar(0x20AC)));
        // Adding "x" changes only bytes past the cut, so the key is the same as the long name's.
        EXPECT_EQ(profiles.CreateEntity(longName + "x", "pw"), nullptr)
            << "a name that cuts to an existing key is a duplicate";
        EXPECT_EQ(profiles.GetLastError(), toviErrProfileExists);
        profiles["O'Neil"]->SetLastName("D'Arcy");
        ASSERT_EQ(profiles.Serialize(), toviSuccess);
    }
    CToviProfileCollection again(file);
    ASSERT_EQ(again.GetLastError(), toviSuccess);
    ASSERT_NE(again["O'Neil"], nullptr);
    EXPECT_EQ(again["O'Neil"]->GetLastName(), "D'Arcy");
    EXPECT_NE(again[QString(200, 'a') + QString(18, QChar(0x20AC))], nullptr);
}

TEST_F(CollectionTest, FailedProfileFileKeepsTheCollection)
{
    // A folder where the database file should go makes its creation fail.
    ASSERT_TRUE(QDir().mkpath(CToviPathBuilder::GetProfileDbPath("Ann")));
    CToviProfileCollection profiles(file);
    EXPECT_EQ(profiles.CreateEntity("Ann", "pw"), nullptr);
    EXPECT_NE(profiles.GetLastError(), toviSuccess);
    EXPECT_EQ(profiles.GetCount(), 0);
    EXPECT_EQ(profiles["Ann"], nullptr);
    // templates.xml is missing, so creation stops at profile.db; that step comes before
    // templates.xml.
    EXPECT_FALSE(QFileInfo::exists(CToviPathBuilder::GetProfilePath("Ann") + "/templates.xml"))
        << "creation stops at the first failing step";
    ASSERT_NE(profiles.CreateEntity("Bob", "pw"), nullptr) << "the collection stays usable";
}

TEST_F(CollectionTest, DeleteAndSave)
{
    ASSERT_TRUE(toviTestWriteFile(file, toviTestRecord("Ann") + toviTestRecord("Bob")));
    CToviProfileCollection profiles(file);
    EXPECT_EQ(profiles.DeleteEntity("Carl"), toviErrUnknownProfile);
    EXPECT_EQ(profiles.DeleteEntity("ann"), toviErrUnknownProfile);
    EXPECT_EQ(profiles.GetCount(), 2);

    // Deleting the profile just enumerated does not break the enumeration.
    QStringList seen;
    // After Ann is deleted, Bob is still reached by GetNext.
    for (CToviProfile* p = profiles.GetFirst(); p; p = profiles.GetNext())
    {
        seen << p->GetLoginName();
        if (seen.size() == 1)
        {
            EXPECT_EQ(profiles.DeleteEntity(seen.last()), toviSuccess);
        }
    }
    EXPECT_EQ(seen, QStringList({"Ann", "Bob"}));

    ASSERT_EQ(profiles.Serialize(), toviSuccess);
    // Bob's record is written back byte for byte, the same as the record he was loaded from.
    EXPECT_EQ(toviTestReadFile(file), toviTestRecord("Bob"));
    EXPECT_EQ(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0)
        << "the file holds password digests";
    // Hidden files are listed too, so a leftover temporary file would show here.
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden), QStringList{"profiles.dat"})
        << "no temporary file is left";

    EXPECT_EQ(profiles.DeleteEntity("Bob"), toviSuccess);
    // Saving an empty collection returns the no-profile error and removes the file, so a later
    // load finds nothing to open.
    EXPECT_EQ(profiles.Serialize(), toviErrNoProfile);
    EXPECT_FALSE(QFileInfo::exists(file));
    CToviProfileCollection after(file);
    EXPECT_EQ(after.GetLastError(), toviErrFileOpen);
}

// A write that fails half-way (here: the file size limit) leaves the old file
// as it was.
TEST_F(CollectionTest, FailingWriteKeepsTheOldFile)
{
    const QByteArray old = toviTestRecord("Ann");
    ASSERT_TRUE(toviTestWriteFile(file, old));
    CToviProfileCollection profiles(file);
    ASSERT_NE(profiles.CreateEntity("Bob", "pw"), nullptr);
    ASSERT_NE(profiles.CreateEntity("Carl", "pw"), nullptr);

    // Three records need 3 × 1100 = 3300 bytes, and the limit stops the write at 2000.
    const toviError result = toviTestWithFileSizeLimit(2000, [&] { return profiles.Serialize(); });

    EXPECT_EQ(result, toviErrFileOpen);
    EXPECT_FALSE(profiles.GetErrorString().isEmpty());
    // The old 1100-byte file is still there, unchanged.
    EXPECT_EQ(toviTestReadFile(file), old);
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden), QStringList{"profiles.dat"});
    EXPECT_EQ(profiles.Serialize(), toviSuccess) << "the next save works";
    EXPECT_EQ(QFileInfo(file).size(), 3 * 1100);
}

// A process killed while it saves leaves a whole file: before each kill the
// helper rewrites the same large file over and over.
TEST_F(CollectionTest, KilledSaveLeavesAWholeFile)
{
    // 300 records of 1100 bytes, 330000 in all, so a rewrite takes long enough to be interrupted.
    QByteArray bytes;
    for (int i = 0; i < 300; ++i)
        bytes += toviTestRecord(QStringLiteral("user%1").arg(i));
    ASSERT_TRUE(toviTestWriteFile(file, bytes));

    for (int delayMs : {5, 20, 45})
    {
        LoginHelper helper;
        ASSERT_TRUE(helper.IsStarted());
        // "saving 0" confirms the helper has started its loop before the delay begins.
        ASSERT_EQ(helper.Ask("save-loop " + file.toUtf8(), "saving"), "saving 0");
        QThread::msleep(delayMs);
        helper.Kill();
        // Every save writes the same records, so any whole version of the file equals the original
        // bytes.
        const QByteArray after = toviTestReadFile(file);
        EXPECT_EQ(after.size(), bytes.size()) << "after a kill at " << delayMs << " ms";
        EXPECT_TRUE(after == bytes) << "after a kill at " << delayMs << " ms";
        CToviProfileCollection profiles(file);
        EXPECT_EQ(profiles.GetLastError(), toviSuccess);
        EXPECT_EQ(profiles.GetCount(), 300);
    }
}
} // namespace
