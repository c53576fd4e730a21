// The modes of the data folder as the program leaves it, under the usual
// umask (022): a new profile, a restored one and a saved XML file are for
// their owner alone, whatever the files had before.
#include "CToviBackup.h"
#include "CToviXmlDocument.h"
#include "backupTestSupport.h"

#include <QDirIterator>
#include <sys/stat.h>

namespace
{
class PrivateModesTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        m_nUmask = ::umask(022);
        ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
        // Made again by the program rather than by the test.
        ASSERT_TRUE(QDir(data).removeRecursively());
        CToviPathBuilder::Initialize();
        ASSERT_EQ(CToviPathBuilder::GetDataPath(), data);
    }
    void TearDown() override { ::umask(m_nUmask); }

    static int mode(const QString& path)
    {
        struct stat st;
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }
    // The folders not 0700 and the files open to others under `folder`, itself included.
    static QStringList open(const QString& folder)
    {
        QStringList found;
        const auto check = [&](const QString& path)
        {
            struct stat st;
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
                found << path + " is gone";
            else if (S_ISDIR(st.st_mode) ? (st.st_mode & 07777) != 0700 : (st.st_mode & 077) != 0)
                found << QString("%1 0%2").arg(path).arg(st.st_mode & 07777, 0, 8);
        };
        check(folder);
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            check(it.next());
        return found;
    }

    mode_t m_nUmask = 0;
};

TEST_F(PrivateModesTest, NewProfileRestoredProfileAndSavedXmlAreTheOwnersAlone)
{
    {
        CToviProfileCollection profiles(file);
        ASSERT_TRUE(profiles.CreateEntity("Ann", "pw"));
        ASSERT_EQ(profiles.Serialize(), toviSuccess);
    }
    const QString folder = CToviPathBuilder::GetProfilePath("Ann");
    CToviPathBuilder::GetProfileOptionsDataPath("Ann");
    CToviPathBuilder::GetProfileModulesCalendarPath("Ann", 1144836000, true);
    EXPECT_EQ(open(data), QStringList()) << "after the profile's creation";
    ASSERT_TRUE(QFileInfo::exists(folder + "/profile.db"));
    ASSERT_TRUE(QFileInfo::exists(folder + "/library.xml"));

    // A restore over a profile folder that others could read.
    ASSERT_TRUE(toviTestWriteFile(folder + "/pictures/holiday.jpg", "picture"));
    const QString out = QString::fromLocal8Bit(qgetenv("TOVI_TEST_TMP")) + "/modes";
    QDir(out).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(out));
    CToviBackup backup;
    ASSERT_EQ(backup.Backup("Ann", out + "/ann.pbk"), CToviBackup::Ok)
        << backup.GetErrorString().toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder + "/pictures").constData(), 0755), 0);
    ASSERT_EQ(mode(folder + "/pictures/holiday.jpg"), 0644);
    ASSERT_EQ(backup.RestoreProfile(out + "/ann.pbk", "pw"), CToviBackup::Ok)
        << backup.GetErrorString().toStdString();
    EXPECT_EQ(toviTestReadFile(folder + "/pictures/holiday.jpg"), "picture");
    EXPECT_EQ(open(data), QStringList()) << "after the restore";

    // An XML file saved over one that others could read, and a new one.
    const QString options = CToviPathBuilder::GetProfileOptionsDataPath("Ann");
    ASSERT_EQ(::chmod(QFile::encodeName(options).constData(), 0644), 0);
    CToviXmlDocument document;
    ASSERT_EQ(document.Load(options), 1);
    ASSERT_EQ(document.Save(), 1) << document.GetSaveError().toStdString();
    ASSERT_EQ(document.Save(folder + "/modsw/{1F2E3D4C-0000-4000-8000-00000000000A}.xml"), 1);
    EXPECT_EQ(open(data), QStringList()) << "after the XML saves";
}
} // namespace
