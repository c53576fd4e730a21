// The modes of the program's data: new folders and saved files for the user
// alone whatever the umask, and the narrowing of what is already there,
// which never reaches through a symbolic link.
#include "toviPrivateFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Fixture giving each test a fresh temporary folder under a fixed umask of 022. The folder is held
// by a unique_ptr so QTemporaryDir removes it at the end of the test, and TearDown puts back the
// umask the process had before.
class PrivateFilesTest : public ::testing::Test
{
protected:
    // umask returns the previous mask, so m_nUmask keeps it for TearDown; without that restore,
    // later tests in the same process would run under 022.
    void SetUp() override
    {
        // The usual umask: without the explicit modes files would be 0644.
        m_nUmask = ::umask(022);
        // qgetenv gives an empty array when TOVI_TEST_TMP is unset, and then the system temp path
        // is used; QTemporaryDir replaces the XXXXXX with a unique suffix.
        const QByteArray base = qgetenv("TOVI_TEST_TMP");
        dir = std::make_unique<QTemporaryDir>(base.isEmpty()
                                                  ? QDir::tempPath() + "/private-XXXXXX"
                                                  : QString::fromLocal8Bit(base) + "/private-XXXXXX");
        // A fatal assertion in SetUp makes gtest skip the test body, so no test runs against an
        // invalid root.
        ASSERT_TRUE(dir->isValid());
        root = dir->path();
    }
    void TearDown() override { ::umask(m_nUmask); }

    // The permission bits of a path, links themselves not followed; -1 when missing.
    static int mode(const QString& path)
    {
        // lstat reports a symbolic link itself rather than its target. A link gets 01000000, a
        // value above 07777 that no real mode can equal, so the expected table can tell a link
        // that was left alone from one whose target was changed.
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return -1;
        return S_ISLNK(st.st_mode) ? 01000000 : int(st.st_mode & 07777);
    }
    // Creates a file holding "x", or a folder when folder is true, then sets its exact mode. mkdir
    // and open are cut down by the umask (0777 would become 0755), but chmod is not, so a request
    // such as 0777 or 0666 really lands on disk.
    static void make(const QString& path, int permissions, bool folder = false)
    {
        const QByteArray name = QFile::encodeName(path);
        if (folder)
            ASSERT_EQ(::mkdir(name.constData(), 0777), 0) << path.toStdString();
        else
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
            f.write("x");
        }
        ASSERT_EQ(::chmod(name.constData(), mode_t(permissions)), 0);
    }
    // Returns false at the first step that fails. Short-circuiting means nothing is written when
    // toviOpenPrivate refuses, and QSaveFile only replaces the target on commit.
    static bool save(const QString& path, const QByteArray& content)
    {
        QSaveFile file(path);
        return toviOpenPrivate(file) && file.write(content) == content.size() && file.commit();
    }

    std::unique_ptr<QTemporaryDir> dir;
    QString root;
    mode_t m_nUmask = 0;
};

TEST_F(PrivateFilesTest, NewFoldersAndSavedFilesAreTheOwnersAlone)
{
    // The root is set to 0755 on purpose, so that keeping 0755 proves toviMakePrivatePath leaves a
    // folder that already exists alone and narrows only the folders it creates.
    ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0755), 0);
    ASSERT_TRUE(toviMakePrivatePath(root + "/a/b/c"));
    EXPECT_EQ(mode(root), 0755) << "an existing folder keeps its mode";
    for (const char* folder : {"/a", "/a/b", "/a/b/c"})
        EXPECT_EQ(mode(root + folder), 0700) << folder;
    // A second call on a path whose folders all exist still reports success.
    EXPECT_TRUE(toviMakePrivatePath(root + "/a/b/c")) << "there already";
    make(root + "/file", 0644);
    // Fails because a plain file stands where a folder of the path must be.
    EXPECT_FALSE(toviMakePrivatePath(root + "/file/sub"));

    // Under umask 022 a file created with default modes would get 0644, so 0600 shows that
    // toviOpenPrivate sets the mode itself.
    ASSERT_TRUE(save(root + "/new.xml", "<new/>"));
    EXPECT_EQ(mode(root + "/new.xml"), 0600);
    // The old file is 0664 to show that QSaveFile's replacement does not inherit the mode of what
    // it replaces.
    make(root + "/old.xml", 0664);
    ASSERT_TRUE(save(root + "/old.xml", "<replaced/>"));
    EXPECT_EQ(mode(root + "/old.xml"), 0600) << "not the mode of the file it replaced";
    QFile replaced(root + "/old.xml");
    ASSERT_TRUE(replaced.open(QIODevice::ReadOnly));
    EXPECT_EQ(replaced.readAll(), "<replaced/>");
}

// Builds a data tree with loose modes plus three links out of it: one to a file, one to a folder,
// and one relative. Narrowing must clear the group and other bits inside data, keep the owner's
// bits (run.sh goes from 0755 to 0700, a.jpg from 0666 to 0600), and leave both the links and
// everything under outside as they were.
TEST_F(PrivateFilesTest, NarrowingTakesOthersOffButNeverFollowsALinkOutOfTheFolder)
{
    const QString data = root + "/data";
    const QString outside = root + "/outside";
    make(data, 0755, true);
    make(data + "/profiles.dat", 0644);
    make(data + "/{P}", 0775, true);
    make(data + "/{P}/options.xml", 0640);
    make(data + "/{P}/private.xml", 0600);
    make(data + "/{P}/pictures", 0777, true);
    make(data + "/{P}/pictures/a.jpg", 0666);
    make(data + "/{P}/pictures/run.sh", 0755);
    make(outside, 0755, true);
    make(outside + "/secret.txt", 0644);
    make(outside + "/sub", 0755, true);
    make(outside + "/sub/deep.txt", 0666);
    ASSERT_EQ(::symlink(QFile::encodeName(outside + "/secret.txt").constData(),
                        QFile::encodeName(data + "/{P}/pictures/link.jpg").constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(outside + "/sub").constData(),
                        QFile::encodeName(data + "/{P}/modsw").constData()),
              0);
    // The relative target resolves from data/{P}, so ../../outside names root/outside, the same
    // folder the other links reach.
    ASSERT_EQ(::symlink("../../outside", QFile::encodeName(data + "/{P}/up").constData()), 0);

    EXPECT_TRUE(toviNarrowDataFolderModes(data));

    const QMap<QString, int> expected{
        {data, 0700},
        {data + "/profiles.dat", 0600},
        {data + "/{P}", 0700},
        {data + "/{P}/options.xml", 0600},
        {data + "/{P}/private.xml", 0600},
        {data + "/{P}/pictures", 0700},
        {data + "/{P}/pictures/a.jpg", 0600},
        {data + "/{P}/pictures/run.sh", 0700},
        {data + "/{P}/pictures/link.jpg", 01000000},
        {data + "/{P}/modsw", 01000000},
        {data + "/{P}/up", 01000000},
        {outside, 0755},
        {outside + "/secret.txt", 0644},
        {outside + "/sub", 0755},
        {outside + "/sub/deep.txt", 0666},
    };
    // On a mismatch the actual mode is printed in octal next to the path, to compare with the
    // expected octal literal.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(mode(it.key()), it.value()) << it.key().toStdString() << std::oct << " 0" << mode(it.key());

    // A data folder that does not exist is reported as a failure, not as nothing to do.
    EXPECT_FALSE(toviNarrowDataFolderModes(root + "/missing"));
}
} // namespace
