// The builders' imports as a user runs them: Import... and Import
// Template... with the file chosen through the file dialog seam, the file
// shown in "[Inbox]" or under "Templates", and damaged, foreign and refused
// files that change nothing and say why.

#include "CMainFrame.h"
#include "CToviAes.h"
#include "CToviBuilderView.h"
#include "CToviFileTree.h"
#include "CToviTransferFile.h"
#include "toviFileDialogScript.h"
#include "toviFrameTestUtils.h"
#include "toviGetLoginObject.h"
#include "toviMessageBoxScript.h"

#include "../model/builderTestSupport.h"

#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace toviBuilderCommand;

// Profile that SetUp creates and logs into. The first test later expects this name inside the
// imported file, written there in place of its variables.
const QString kUser = QStringLiteral("ida");

// The file tree as indented lines of node texts.
QStringList treeLines(const QTreeWidgetItem* item, int depth = 0)
{
    QStringList lines;
    // Walks the tree depth first, putting each child before its own subtree and indenting two
    // spaces per level. Two trees therefore compare equal only if texts, order and nesting all
    // match. The node passed in adds no line of its own.
    for (int i = 0; i < item->childCount(); ++i)
    {
        lines << QString(depth * 2, ' ') + item->child(i)->text(0);
        lines << treeLines(item->child(i), depth + 1);
    }
    return lines;
}

QStringList treeLines(CToviBuilderView* view)
{
    // Starts from the invisible root, so the top-level nodes are at depth 0 and have no
    // indentation.
    return treeLines(view->GetFileTree()->invisibleRootItem());
}

// A transfer file's bytes for the document, enciphered with key.
QByteArray transferFile(const QByteArray& marker, const QByteArray& document,
                        const unsigned char* key = CToviTransferFile::KeyAndVector)
{
    CToviAes aes;
    // The first 16 bytes of key are the AES-128 key and the next 16 are the vector, so key must
    // hold 32 bytes. A nonzero Init result fails the calling test, but encryption still goes on.
    EXPECT_EQ(aes.Init(128, CToviAes::ModeEcb, key, key + 16), 0);
    // Leaves one spare 16-byte block after the document so the padding has room.
    QByteArray cipher(document.size() + 16, '\0');
    const int padding =
        aes.PadEncrypt(int(document.size()), reinterpret_cast<const unsigned char*>(document.data()),
                       reinterpret_cast<unsigned char*>(cipher.data()));
    // The returned padding count is added to the document length to cut the buffer to the
    // enciphered size. The marker goes in front, not enciphered.
    return marker + cipher.left(document.size() + padding);
}

// Each test starts from a cleared data folder with one profile, a shown and logged-in main window,
// and the Workout Builder on screen. TearDown logs out before the frame is destroyed.
class BuilderImport : public testing::Test
{
protected:
    void SetUp() override
    {
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(kUser, "pw"), QString());
        ASSERT_TRUE(folder.isValid());
        frame = std::make_unique<CMainFrame>();
        frame->show();
        ASSERT_TRUE(toviTestLogIn(*frame, kUser));
        frame->SendCommand(toviCommand::WorkoutBuilder);
        view = frame->GetBuilderView(CMainFrame::SlotWorkout);
        ASSERT_TRUE(view && view->isVisible());
    }

    void TearDown() override
    {
        toviTestLogOut();
        frame.reset();
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        // A failed write is reported, but the path is still returned for the dialog script.
        EXPECT_TRUE(toviTestWrite(path, bytes));
        return path;
    }

    QTemporaryDir folder;
    std::unique_ptr<CMainFrame> frame;
    CToviBuilderView* view = nullptr;
};

// Import... from the menu of "[Inbox]": the file dialog offers transfer
// files; the file lands in "[Inbox]", selected and not opened, as often as
// it is imported; Cancel does nothing.
TEST_F(BuilderImport, ImportPutsTheFileIntoTheInbox)
{
    const QString path =
        Write("leg day.tvp", CToviTransferFile::Encode(workoutDocument("Leg Day"), "workout"));
    view->GetFileTree()->setCurrentItem(view->GetFileTree()->GetInbox());
    const std::unique_ptr<QMenu> menu = view->CreateFileTreeMenu(view->GetFileTree()->GetInbox());
    QAction* import = menu->findChild<QAction*>(Import);
    ASSERT_NE(import, nullptr);
    EXPECT_EQ(import->text(), QStringLiteral("&Import Workout File..."));

    // The script answers the open dialogs in order. The empty path answers the first trigger like
    // Cancel, so no message follows (checked next). The other two paths import the same file
    // twice.
    toviFileDialogScript dialogs{QString(), path, path};
    toviMessageBoxScript answers;
    import->trigger();
    EXPECT_EQ(answers.Count(), 0);
    import->trigger();
    // RunCommand runs the same command as the menu action, so it takes the third dialog answer.
    EXPECT_TRUE(view->RunCommand(Import));
    ASSERT_EQ(dialogs.Count(), 3);
    EXPECT_EQ(dialogs.Last().kind, toviFileDialogOpen);
    EXPECT_EQ(dialogs.Last().filter, QStringLiteral("Toviplan Files (*.tvp)"));
    EXPECT_EQ(dialogs.Last().defaultSuffix, QStringLiteral("tvp"));
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_EQ(
        answers.Last().text,
        QStringLiteral("'leg day.tvp' has been imported successfully in your workout files [inbox] folder"));
    EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONINFORMATION));

    const QTreeWidgetItem* inbox = view->GetFileTree()->GetInbox();
    ASSERT_EQ(inbox->childCount(), 2);
    EXPECT_EQ(inbox->child(0)->text(0), QStringLiteral("Leg Day"));
    EXPECT_EQ(inbox->child(1)->text(0), QStringLiteral("Leg Day"));
    // Importing one file twice gives two nodes with the same name but distinct ids.
    EXPECT_NE(CToviFileTree::Id(inbox->child(0)), CToviFileTree::Id(inbox->child(1)));
    // One imported file is left selected in [Inbox], yet it is not opened.
    EXPECT_EQ(CToviFileTree::Id(view->GetFileTree()->currentItem()), QStringLiteral("00002afa"));
    EXPECT_FALSE(view->IsFileOpen());
    // The variables were replaced for this profile.
    EXPECT_TRUE(toviTestRead(view->GetModuleData()->GetItemPath("00002afa")).contains("<![CDATA[ida]]>"));
}

// Damaged and foreign transfer files: a warning each, and neither the
// profile's files nor the file tree change.
TEST_F(BuilderImport, DamagedAndForeignFilesChangeNothing)
{
    const QByteArray good = transferFile("_TOVI_FILEW", workoutDocument("Leg Day"));
    // Only the first five bytes are set and the rest are zero. The first 16 become the key and the
    // last 16 the vector, so the document cannot be read back with the transfer key.
    static const unsigned char otherKey[32] = {'o', 't', 'h', 'e', 'r'};
    const QString cannotImport = QStringLiteral("The data could not be imported.");
    const QString cannotOpen = QStringLiteral("The file could not be opened.");
    // The marker is 11 characters long. So 5 bytes stop inside it, 11 bytes hold the marker alone,
    // and 26 bytes hold the marker plus 15 enciphered bytes, less than one 16-byte block. As the
    // cases expect, these cuts say the data could not be imported, while a diet marker or plain
    // text says the file could not be opened.
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"0 bytes", QByteArray(""), cannotImport},
        {"5 bytes", good.left(5), cannotImport},
        {"11 bytes", good.left(11), cannotImport},
        {"26 bytes", good.left(26), cannotImport},
        {"a wrong key", transferFile("_TOVI_FILEW", workoutDocument("Leg Day"), otherKey), cannotImport},
        {"a wrong root", transferFile("_TOVI_FILEW", kDecl + "<data><item type=\"workout\"/></data>"),
         cannotImport},
        {"a diet file", transferFile("_TOVI_FILED", workoutDocument("Lunch", "0", "diet")), cannotOpen},
        {"a diet document behind the workout marker",
         transferFile("_TOVI_FILEW", workoutDocument("Lunch", "0", "diet")), cannotImport},
        {"a text file", "These are my notes, not a workout file.", cannotOpen},
    };
    // A file the tree shows, so that its place is seen to stay.
    ASSERT_FALSE(view->GetModuleData()->AddItem(workoutDocument("Mine"), true, "My Files").isEmpty());
    // Reloads so that the added file is in the tree before the snapshot is taken.
    view->ReloadForProfile();
    const QStringList tree = treeLines(view);
    // Bytes of every file of the profile; they are compared after each case to show that nothing
    // was written.
    const QMap<QString, QByteArray> files = profileFiles(kUser);
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Each case writes over the same file name and sets up its own dialog and message scripts,
        // so counts start at zero every time.
        toviFileDialogScript dialogs{Write("damaged.tvp", test.bytes)};
        toviMessageBoxScript answers;
        EXPECT_TRUE(view->RunCommand(Import));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, test.message);
        EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONWARNING));
        EXPECT_EQ(treeLines(view), tree);
        EXPECT_EQ(profileFiles(kUser), files);
    }
    // A file that cannot be read says why.
    toviFileDialogScript dialogs{folder.filePath("missing.tvp")};
    toviMessageBoxScript answers;
    EXPECT_TRUE(view->RunCommand(Import));
    ASSERT_EQ(answers.Count(), 1);
    // The message for a path that was never written starts with the opening failure and a blank
    // line. The reason after it is not pinned.
    EXPECT_TRUE(answers.Last().text.startsWith(cannotOpen + "\n\n")) << answers.Last().text.toStdString();
    EXPECT_EQ(treeLines(view), tree);
}

// Import Template... from the menu of "Templates": a template lands there
// and is said to be imported; a file with readonly "0" is refused with both
// messages and changes nothing.
TEST_F(BuilderImport, ImportTemplate)
{
    QTreeWidgetItem* templates = view->GetFileTree()->GetTemplates();
    view->GetFileTree()->setCurrentItem(templates);
    const std::unique_ptr<QMenu> menu = view->CreateFileTreeMenu(templates);
    QAction* import = menu->findChild<QAction*>(ImportTemplate);
    ASSERT_NE(import, nullptr);
    // The count from before, since the profile may already hold templates.
    const int before = templates->childCount();

    // Both files are plain XML, not transfer files, and each trigger takes the next path. The
    // first, with readonly "1", is accepted as a template; the second, with readonly "0", is
    // refused.
    toviFileDialogScript dialogs{Write("base.xml", workoutDocument("Base Week", "1")),
                                 Write("file.xml", workoutDocument("Leg Day", "0"))};
    {
        // This script is scoped, so the refusal below is counted from zero by its own script.
        toviMessageBoxScript answers;
        import->trigger();
        EXPECT_EQ(dialogs.Last().filter, QStringLiteral("Template Files (*.xml)"));
        EXPECT_EQ(dialogs.Last().defaultSuffix, QStringLiteral("xml"));
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, QStringLiteral("The template has been successfully imported."));
        EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONINFORMATION));
    }
    ASSERT_EQ(templates->childCount(), before + 1);
    // The imported template is left selected under Templates and is not opened.
    QTreeWidgetItem* added = view->GetFileTree()->currentItem();
    EXPECT_EQ(added->parent(), templates);
    EXPECT_EQ(added->text(0), QStringLiteral("Base Week"));
    EXPECT_TRUE(CToviFileTree::IsTemplate(added));
    EXPECT_FALSE(view->IsFileOpen());

    const QStringList tree = treeLines(view);
    const QMap<QString, QByteArray> files = profileFiles(kUser);
    toviMessageBoxScript answers;
    import->trigger();
    // The refusal shows two messages in turn: the reason first, then the failure.
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_EQ(answers.Requests()[0].text, QStringLiteral("This item is not a template."));
    EXPECT_EQ(answers.Requests()[1].text, QStringLiteral("The template could not be imported."));
    EXPECT_EQ(answers.Last().type, unsigned(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(treeLines(view), tree);
    EXPECT_EQ(profileFiles(kUser), files);
}
} // namespace
