// The "Backup / Restore" dialog in both modes, driven with clicks
// and keys, its message boxes and file dialogs answered through the seams.
#include "CToviBackupDlg.h"
#include "CToviSecureEdit.h"
#include "backupTestSupport.h"
#include "toviBackup.h"
#include "toviFileDialogScript.h"
#include "toviGetLoginObject.h"
#include "toviLoginScript.h"
#include "toviMessageBoxScript.h"
#include "toviTestConfig.h"
#include "toviUtils.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace
{
// Drives CToviBackupDlg in backup and restore modes with real clicks and key presses, while
// toviMessageBoxScript, toviFileDialogScript and toviSetMessageBoxHandler answer its message boxes
// and file dialogs and record each request. Before each test the fixture builds a fresh output
// folder, a profile "Ann" with password kPassword, and a backup of it; tests then reach the
// dialog's widgets by object name through controlsOf. When a test needs the dialog to be modal, it
// goes through toviShowBackupDlg or toviShowRestoreDlg and acts from a zero-delay timer, because
// those calls block until the dialog closes. TearDown resets the dialog runner, logs out and drops
// any message box handler, so no test leaks global state into the next.
const char* const kPassword = "pw";

// Widgets the tests touch, all owned by the dialog and valid only while it lives.
struct Controls
{
    QGroupBox* group;
    QLabel* backupText;
    QLabel* restoreText;
    QLabel* folderLabel;
    QLineEdit* folder;
    QPushButton* browse;
    QGroupBox* infoGroup;
    QLabel* infoText;
    QLabel* passwordLabel;
    CToviSecureEdit* password;
    QPushButton* action;
    QProgressBar* progress;
    QLabel* status;
    QPushButton* close;
};

// Looks up each widget by its object name. A missing name gives nullptr and records a non-fatal
// failure, and the struct is returned either way.
Controls controlsOf(QWidget& dialog)
{
    Controls c{dialog.findChild<QGroupBox*>("group"),      dialog.findChild<QLabel*>("backupText"),
               dialog.findChild<QLabel*>("restoreText"),   dialog.findChild<QLabel*>("folderLabel"),
               dialog.findChild<QLineEdit*>("folder"),     dialog.findChild<QPushButton*>("browse"),
               dialog.findChild<QGroupBox*>("infoGroup"),  dialog.findChild<QLabel*>("infoText"),
               dialog.findChild<QLabel*>("passwordLabel"), dialog.findChild<CToviSecureEdit*>("password"),
               dialog.findChild<QPushButton*>("action"),   dialog.findChild<QProgressBar*>("progress"),
               dialog.findChild<QLabel*>("status"),        dialog.findChild<QPushButton*>("close")};
    EXPECT_TRUE(c.group && c.backupText && c.restoreText && c.folderLabel && c.folder && c.browse &&
                c.infoGroup && c.infoText && c.passwordLabel && c.password && c.action && c.progress &&
                c.status && c.close);
    return c;
}

// Fixture on DataFolderTest, which supplies the data folder and profiles file members used below
// as data and file.
class BackupDialogTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DataFolderTest::SetUp());
        // out is wiped and recreated under TOVI_TEST_TMP, so tests that count its files see only
        // what the current test wrote.
        out = QString::fromLocal8Bit(qgetenv("TOVI_TEST_TMP")) + "/out";
        QDir(out).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(out));
        // toviTestMakeProfile returns the profile's folder, and an empty string means it could not
        // be made.
        folder = toviTestMakeProfile("Ann", kPassword);
        ASSERT_FALSE(folder.isEmpty());
        backup = out + "/ann.pbk";
        // The reference backup is written with CToviBackup directly, not through the dialog, so
        // restore tests get a known-good file whatever the dialog's backup path does.
        CToviBackup writer;
        ASSERT_EQ(writer.Backup("Ann", backup), CToviBackup::Ok);
    }

    void TearDown() override
    {
        CToviLogin::SetDialogRunner({});
        toviGetLoginObject()->LogOut();
        toviSetMessageBoxHandler({});
    }

    // An ASSERT inside a helper only returns from the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test.
    void logInAnn() { ASSERT_EQ(toviTestLogIn("Ann", kPassword), toviSuccess); }

    // Output folder, recreated empty for each test.
    QString out;
    // Folder of Ann's profile inside the data folder.
    QString folder;
    // The backup made in SetUp; it lives inside out.
    QString backup;
};

// Backup mode ----------------------------------------------------------------

TEST_F(BackupDialogTest, BackupModeOpensWithItsTextsAndControls)
{
    CToviBackupDlg dialog(CToviBackupDlg::BackupMode, "Ann");
    const Controls c = controlsOf(dialog);
    // isVisible is true only once the top-level window is shown, so every visibility check follows
    // show().
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Profile Backup - Ann");
    EXPECT_EQ(c.group->title(), "Backup Options");
    EXPECT_EQ(c.action->text(), "Generate Backup");
    EXPECT_TRUE(c.backupText->isVisible());
    EXPECT_FALSE(c.restoreText->isVisible());
    EXPECT_EQ(c.folderLabel->text(), "Select the destination folder:");
    EXPECT_TRUE(c.folder->isVisible());
    EXPECT_TRUE(c.folder->text().isEmpty());
    EXPECT_EQ(c.browse->text(), "&Browse");
    EXPECT_TRUE(c.browse->isVisible());
    EXPECT_FALSE(c.infoGroup->isVisible());
    EXPECT_FALSE(c.password->isVisible());
    EXPECT_FALSE(c.passwordLabel->isVisible());
    EXPECT_EQ(c.close->text(), "Close");
    EXPECT_EQ(c.progress->value(), 0);
}

TEST_F(BackupDialogTest, BrowsePutsTheChosenFolderInTheField)
{
    CToviBackupDlg dialog(CToviBackupDlg::BackupMode, "Ann");
    const Controls c = controlsOf(dialog);
    dialog.show();
    {
        // While in scope, this answers each file dialog with out and records the request.
        toviFileDialogScript dialogs{out};
        QTest::mouseClick(c.browse, Qt::LeftButton);
        ASSERT_EQ(dialogs.Count(), 1);
        EXPECT_EQ(dialogs.Last().kind, toviFileDialogDirectory);
        EXPECT_EQ(dialogs.Last().caption, "Select Folder:");
    }
    EXPECT_EQ(c.folder->text(), out);
    // Focus goes back to the Browse button after the folder is picked.
    EXPECT_EQ(dialog.focusWidget(), c.browse);
    {
        // An empty answer acts as a cancel: the field keeps the earlier folder, and the picker
        // opened in that folder.
        toviFileDialogScript dialogs{""}; // cancelled
        QTest::mouseClick(c.browse, Qt::LeftButton);
        EXPECT_EQ(dialogs.Last().directory, out) << "starts in the folder chosen before";
    }
    EXPECT_EQ(c.folder->text(), out);
}

TEST_F(BackupDialogTest, GenerateWithoutAFolderAsksForOne)
{
    CToviBackupDlg dialog(CToviBackupDlg::BackupMode, "Ann");
    const Controls c = controlsOf(dialog);
    dialog.show();
    toviMessageBoxScript script;
    QTest::mouseClick(c.action, Qt::LeftButton);
    ASSERT_EQ(script.Count(), 1);
    EXPECT_EQ(script.Last().text, "Please select a destination folder.");
    EXPECT_EQ(script.Last().type, unsigned(MB_OK | MB_ICONWARNING));
    // The warning leaves the dialog open for another try.
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(BackupDialogTest, GenerateWritesTheBackupShowsProgressAndSaysWhere)
{
    // SetUp put ann.pbk in out, so out is emptied again; afterwards it must hold exactly the one
    // new backup.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    // A picture under the name the albums give it, written last as pictures
    // are: the status line names it by its place in the profile, not its GUID.
    QDir(folder + "/pictures").removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder + "/pictures"));
    ASSERT_TRUE(toviTestWriteFile(folder + "/pictures/{DF256ECE-46E7-4D4F-97A1-CE73BB2A0441}.jpg", "jpeg"));
    CToviBackupDlg dialog(CToviBackupDlg::BackupMode, "Ann");
    const Controls c = controlsOf(dialog);
    dialog.show();
    QTest::keyClicks(c.folder, out);

    QList<toviMessageBoxRequest> shown;
    QString statusAtEnd;
    int valueAtEnd = -1, maximumAtEnd = -1;
    bool busyAtEnd = true;
    // The handler runs at the moment the success box appears, so it captures status, progress and
    // button state after the work ends but before the dialog resets the form.
    toviSetMessageBoxHandler(
        [&](const toviMessageBoxRequest& request)
        {
            shown << request;
            statusAtEnd = c.status->text();
            valueAtEnd = c.progress->value();
            maximumAtEnd = c.progress->maximum();
            busyAtEnd = !c.action->isEnabled();
            return IDOK;
        });
    // The file name comes from the time, so before and after bracket the click; either stamp
    // matches if the clock moves on during the backup.
    const QDateTime before = QDateTime::currentDateTime();
    QTest::mouseClick(c.action, Qt::LeftButton);
    const QDateTime after = QDateTime::currentDateTime();
    toviSetMessageBoxHandler({});

    // The name is taken from the folder listing because it carries the timestamp and cannot be
    // known in advance.
    const QStringList made = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(made.size(), 1);
    const QString target = out + "/" + made.first();
    EXPECT_TRUE(target == CToviBackup::GetBackupFileName(out, "Ann", before) ||
                target == CToviBackup::GetBackupFileName(out, "Ann", after))
        << target.toStdString();
    EXPECT_TRUE(made.first().endsWith("_Ann.pbk"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].text, "The backup '" + target + "' has been successfully generated.");
    EXPECT_EQ(shown[0].type, unsigned(MB_OK | MB_ICONINFORMATION));

    const QList<BackupEntry> entries = toviTestBackupEntries(toviTestReadFile(target));
    // Maximum and value both equal the entry count, so progress advances one step per entry and
    // ends full.
    EXPECT_EQ(maximumAtEnd, entries.size());
    EXPECT_EQ(valueAtEnd, entries.size());
    ASSERT_EQ(entries.last().path, "\\pictures\\{DF256ECE-46E7-4D4F-97A1-CE73BB2A0441}.jpg");
    // The status line shows forward slashes and shortens the GUID to an ellipsis, while the stored
    // entry path uses backslashes.
    EXPECT_EQ(statusAtEnd, QString::fromUtf8("Processing pictures/….jpg"));
    EXPECT_FALSE(busyAtEnd);
    // Afterwards: folder emptied, progress reset.
    EXPECT_TRUE(c.folder->text().isEmpty());
    EXPECT_EQ(c.progress->value(), 0);
    EXPECT_TRUE(dialog.isVisible());
    CToviBackupInfo info;
    // Reopening the written file proves it parses as a backup.
    EXPECT_EQ(CToviBackup().Open(target, info), CToviBackup::Ok);
}

TEST_F(BackupDialogTest, BackupThatCannotBeWrittenIsReported)
{
    CToviBackupDlg dialog(CToviBackupDlg::BackupMode, "Ann");
    const Controls c = controlsOf(dialog);
    dialog.show();
    // A path under out whose folders do not exist, so writing the backup fails.
    QTest::keyClicks(c.folder, out + "/no/such/folder");
    toviMessageBoxScript script;
    QTest::mouseClick(c.action, Qt::LeftButton);
    ASSERT_EQ(script.Count(), 1);
    EXPECT_EQ(script.Last().text, "Backup file creation aborted due to error.");
    EXPECT_EQ(script.Last().type, unsigned(MB_OK | MB_ICONWARNING));
    EXPECT_TRUE(c.status->text().contains("no/such/folder")) << c.status->text().toStdString();
    EXPECT_EQ(c.folder->text(), out + "/no/such/folder") << "kept for another try";
}

TEST_F(BackupDialogTest, BackupEntryPointNeedsALogin)
{
    toviMessageBoxScript script;
    bool appeared = false;
    // The guard polls every 10 ms and closes any modal widget, so a dialog opened by mistake
    // without a login cannot hang the test; appeared records that it happened.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout,
                     [&]
                     {
                         if (QWidget* modal = QApplication::activeModalWidget())
                         {
                             appeared = true;
                             modal->close();
                         }
                     });
    guard.start(10);
    // Without a login the entry point returns 0 and shows no message box.
    EXPECT_EQ(toviShowBackupDlg(nullptr), 0);
    EXPECT_FALSE(appeared);
    EXPECT_EQ(script.Count(), 0);

    ASSERT_NO_FATAL_FAILURE(logInAnn());
    // The guard is stopped first, so it cannot close the real dialog opened after login.
    guard.stop();
    QString title;
    // The zero-delay shot runs inside the modal loop that toviShowBackupDlg starts; clicking Close
    // ends that loop and the call returns 1.
    QTimer::singleShot(0,
                       [&]
                       {
                           auto* dialog = qobject_cast<CToviBackupDlg*>(QApplication::activeModalWidget());
                           // This ASSERT only leaves the lambda, and title then stays empty, which
                           // fails the check below.
                           ASSERT_NE(dialog, nullptr);
                           title = dialog->windowTitle();
                           QTest::mouseClick(controlsOf(*dialog).close, Qt::LeftButton);
                       });
    EXPECT_EQ(toviShowBackupDlg(nullptr), 1);
    EXPECT_EQ(title, "Profile Backup - Ann");
}

// Restore mode ---------------------------------------------------------------

TEST_F(BackupDialogTest, RestoreAsksForABackupFileFirst)
{
    toviMessageBoxScript script;
    // The empty answer cancels the file picker, so the call returns 0 with no dialog and no
    // message.
    toviFileDialogScript dialogs{""};
    EXPECT_EQ(toviShowRestoreDlg(nullptr), 0) << "cancelled: no dialog";
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().kind, toviFileDialogOpen);
    EXPECT_EQ(dialogs.Last().filter, "Backup Files (*.pbk)");
    EXPECT_EQ(dialogs.Last().defaultSuffix, "pbk");
    EXPECT_EQ(script.Count(), 0);
}

TEST_F(BackupDialogTest, BackupFilesThatCannotBeUsedAreRefusedBeforeTheDialogShows)
{
    // A file of plain filler bytes that is not a backup.
    ASSERT_TRUE(toviTestWriteFile(out + "/junk.pbk", QByteArray(2000, 'j')));
    const QByteArray good = toviTestReadFile(backup);
    // A valid backup followed by an extra entry whose path climbs out of the profile with "..",
    // which must be refused as invalid.
    ASSERT_TRUE(toviTestWriteFile(out + "/bad-path.pbk", good + toviTestEntry("..\\..\\evil", "x")));
    QByteArray bob = good;
    // Three bytes at offset 20 are overwritten with "Bob"; the dialog then reports that the
    // existing profile cannot be found.
    bob.replace(20, 3, "Bob");
    ASSERT_TRUE(toviTestWriteFile(out + "/bob.pbk", bob));
    // A snapshot of the data folder, to prove that no refusal changes anything.
    const FolderImage before = toviTestFolderImage(data);

    struct Case
    {
        QString file;
        const char* message;
    };
    const QList<Case> cases{
        {out + "/missing.pbk", "The backup file could not be read."},
        {out + "/junk.pbk", "The backup file is invalid."},
        {out + "/bad-path.pbk", "The backup file is invalid."},
        {out + "/bob.pbk", "Could not find the existing profile."},
    };
    // Each case gets its own scripts, so the counts start at zero for each file.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file.toStdString());
        toviMessageBoxScript script;
        toviFileDialogScript dialogs{c.file};
        EXPECT_EQ(toviShowRestoreDlg(nullptr), 0);
        ASSERT_EQ(script.Count(), 1);
        EXPECT_EQ(script.Last().text, c.message);
        EXPECT_EQ(script.Last().type, unsigned(MB_OK | MB_ICONWARNING));
    }

    // Even a good backup is refused while its profile is logged in, and this check comes before
    // any password is asked.
    ASSERT_NO_FATAL_FAILURE(logInAnn());
    toviMessageBoxScript script;
    toviFileDialogScript dialogs{backup};
    EXPECT_EQ(toviShowRestoreDlg(nullptr), 0) << "refused before any password is asked";
    ASSERT_EQ(script.Count(), 1);
    EXPECT_EQ(script.Last().text, "Please logout prior to restore this backup.");
    EXPECT_EQ(toviTestFolderImage(data), before);
}

TEST_F(BackupDialogTest, RestoreModeShowsTheProfileAndWhenTheBackupWasMade)
{
    // A backup with a known date: the one made by the Windows program.
    const QString fixture = QString(TOVI_TEST_DATA_DIR) + "/backup/windows-made.pbk";
    // Restore mode starts with no profile name. OpenBackup runs the file picker and loads the
    // backup, which supplies the name, and it is called before show() just as the entry point
    // does.
    CToviBackupDlg dialog(CToviBackupDlg::RestoreMode, {});
    const Controls c = controlsOf(dialog);
    {
        toviFileDialogScript dialogs{fixture};
        ASSERT_TRUE(dialog.OpenBackup());
    }
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Restore Backup");
    EXPECT_EQ(c.group->title(), "Information");
    EXPECT_EQ(c.action->text(), "Restore Backup");
    EXPECT_TRUE(c.restoreText->isVisible());
    EXPECT_FALSE(c.backupText->isVisible());
    EXPECT_FALSE(c.folder->isVisible());
    EXPECT_FALSE(c.browse->isVisible());
    EXPECT_FALSE(c.folderLabel->isVisible());
    // The hidden folder field holds the profile folder taken from the backup.
    EXPECT_EQ(c.folder->text(), folder) << "the hidden field holds the profile folder";
    EXPECT_TRUE(c.infoGroup->isVisible());
    EXPECT_EQ(c.infoGroup->title(), "Profile: Ann");
    const QLocale locale = QLocale::system();
    // The expected text is built with the system locale so the test passes under any locale; the
    // contains checks pin the year and time whatever the format.
    const QDateTime created(QDate(2006, 4, 12), QTime(10, 30));
    EXPECT_EQ(c.infoText->text(), "Backup Created:\n" + locale.toString(created.date(), QLocale::LongFormat) +
                                      " " + locale.toString(created.time(), toviGetShortTimeFormat()));
    EXPECT_TRUE(c.infoText->text().contains("2006")) << c.infoText->text().toStdString();
    EXPECT_TRUE(c.infoText->text().contains("10:30")) << c.infoText->text().toStdString();
    EXPECT_TRUE(c.passwordLabel->isVisible());
    EXPECT_EQ(c.passwordLabel->text(), "Please enter the profile password:");
    EXPECT_TRUE(c.password->isVisible());
    EXPECT_EQ(c.password->echoMode(), QLineEdit::Password);
    // The password is masked and limited to 30 characters.
    EXPECT_EQ(c.password->maxLength(), 30);
}

TEST_F(BackupDialogTest, RestoreChecksThePasswordAsksAndRestores)
{
    // backedUp covers only the files the backup holds. The later writes change one of them and add
    // a picture the backup lacks.
    const FolderImage backedUp = toviTestBackedUpImage(folder);
    ASSERT_TRUE(toviTestWriteFile(folder + "/options.xml", "<options>since the backup</options>"));
    ASSERT_TRUE(toviTestWriteFile(folder + "/pictures/new.jpg", "new"));
    // Taken after the changes, so the failed attempts below can be shown to leave the data
    // untouched.
    const FolderImage changed = toviTestFolderImage(data);

    CToviBackupDlg dialog(CToviBackupDlg::RestoreMode, {});
    const Controls c = controlsOf(dialog);
    {
        toviFileDialogScript dialogs{backup};
        ASSERT_TRUE(dialog.OpenBackup());
    }
    dialog.show();

    {
        toviMessageBoxScript script;
        QTest::mouseClick(c.action, Qt::LeftButton);
        ASSERT_EQ(script.Count(), 1);
        EXPECT_EQ(script.Last().text, "The password field is empty. Please enter a password.");
        EXPECT_EQ(script.Last().type, unsigned(MB_OK | MB_ICONWARNING));
        // The empty-password warning puts focus back in the password field.
        EXPECT_EQ(dialog.focusWidget(), c.password);
        EXPECT_TRUE(dialog.isVisible());
    }
    {
        toviMessageBoxScript script;
        QTest::keyClicks(c.password, "nope");
        QTest::mouseClick(c.action, Qt::LeftButton);
        ASSERT_EQ(script.Count(), 1);
        EXPECT_EQ(script.Last().text, "The password you typed is incorrect.");
        // A wrong password wipes both the visible text and the secure content.
        EXPECT_TRUE(c.password->text().isEmpty()) << "the field is wiped";
        EXPECT_EQ(c.password->GetContent(), nullptr);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(toviTestFolderImage(data), changed);
    }
    {
        // The script answers No to the confirmation, so nothing is restored and the dialog stays
        // open.
        toviMessageBoxScript script{IDNO};
        // The field was wiped after the wrong password, so the right one is typed again.
        QTest::keyClicks(c.password, kPassword);
        QTest::mouseClick(c.action, Qt::LeftButton);
        ASSERT_EQ(script.Count(), 1);
        EXPECT_EQ(script.Last().text, "Are you sure you want to restore 'Ann' from this backup?");
        EXPECT_EQ(script.Last().type, unsigned(MB_YESNO | MB_ICONQUESTION));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(toviTestFolderImage(data), changed);
    }
    {
        QList<toviMessageBoxRequest> shown;
        int maximum = -1, value = -1;
        // The handler answers Yes to the question and OK to anything else. Each box overwrites
        // maximum and value, so the values kept are those seen at the success box.
        toviSetMessageBoxHandler(
            [&](const toviMessageBoxRequest& request)
            {
                shown << request;
                maximum = c.progress->maximum();
                value = c.progress->value();
                return request.type & MB_YESNO ? IDYES : IDOK;
            });
        // Declining earlier left the password in place, so this click goes straight to the
        // confirmation.
        QTest::mouseClick(c.action, Qt::LeftButton);
        toviSetMessageBoxHandler({});
        // Two boxes appear: the confirmation, then the success notice.
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[1].text, "The profile files have been successfully restored.");
        EXPECT_EQ(shown[1].type, unsigned(MB_OK | MB_ICONINFORMATION));
        EXPECT_EQ(maximum, toviTestBackupEntries(toviTestReadFile(backup)).size());
        EXPECT_EQ(value, maximum);
        // Success closes the dialog as accepted and clears the folder field.
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(c.folder->text().isEmpty());
    }
    // The backed-up files are back to their saved state, and the picture added after the backup is
    // gone, so the restore also removes files the backup lacks.
    EXPECT_EQ(toviTestBackedUpImage(folder), backedUp);
    EXPECT_FALSE(QFileInfo::exists(folder + "/pictures/new.jpg"));
}

TEST_F(BackupDialogTest, RestoreEntryPointRunsTheWholeDialog)
{
    ASSERT_TRUE(toviTestWriteFile(folder + "/options.xml", "<options>since the backup</options>"));
    // The answers are used in order: Yes to the confirmation, then OK to the success box.
    toviMessageBoxScript script{IDYES, IDOK};
    toviFileDialogScript dialogs{backup};
    QTimer::singleShot(0,
                       [&]
                       {
                           auto* dialog = qobject_cast<CToviBackupDlg*>(QApplication::activeModalWidget());
                           ASSERT_NE(dialog, nullptr);
                           const Controls c = controlsOf(*dialog);
                           QTest::keyClicks(c.password, kPassword);
                           QTest::mouseClick(c.action, Qt::LeftButton);
                       });
    EXPECT_EQ(toviShowRestoreDlg(nullptr), 1);
    ASSERT_EQ(script.Count(), 2);
    EXPECT_EQ(script.Last().text, "The profile files have been successfully restored.");
    // options.xml no longer holds the text written after the backup, so the restore replaced it.
    EXPECT_NE(toviTestReadFile(folder + "/options.xml"), "<options>since the backup</options>");
}

TEST_F(BackupDialogTest, ProfileLoggedInOrDeletedWhileTheDialogIsOpenIsRefused)
{
    const FolderImage before = toviTestFolderImage(data);
    {
        CToviBackupDlg dialog(CToviBackupDlg::RestoreMode, {});
        const Controls c = controlsOf(dialog);
        toviFileDialogScript dialogs{backup};
        ASSERT_TRUE(dialog.OpenBackup());
        dialog.show();
        // Logging in after the dialog opened is still caught at click time; the dialog then closes
        // as rejected.
        ASSERT_NO_FATAL_FAILURE(logInAnn());
        toviMessageBoxScript script;
        QTest::keyClicks(c.password, kPassword);
        QTest::mouseClick(c.action, Qt::LeftButton);
        ASSERT_EQ(script.Count(), 1);
        EXPECT_EQ(script.Last().text, "Please logout prior to restore this backup.");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // Logging out inside the scope makes the next case start logged out.
        toviGetLoginObject()->LogOut();
    }
    {
        CToviBackupDlg dialog(CToviBackupDlg::RestoreMode, {});
        const Controls c = controlsOf(dialog);
        toviFileDialogScript dialogs{backup};
        ASSERT_TRUE(dialog.OpenBackup());
        dialog.show();
        // The profiles file is saved so Ann's entry can be put back at the end.
        const QByteArray profiles = toviTestReadFile(file);
        {
            // The collection gets its own scope so Serialize writes the deletion to disk before
            // the click.
            CToviProfileCollection collection(file);
            ASSERT_EQ(collection.DeleteEntity("Ann"), toviSuccess);
            collection.Serialize();
        }
        toviMessageBoxScript script;
        QTest::keyClicks(c.password, kPassword);
        QTest::mouseClick(c.action, Qt::LeftButton);
        ASSERT_EQ(script.Count(), 1);
        // This text carries an "Error." prefix, unlike the refusal shown before the dialog opens.
        EXPECT_EQ(script.Last().text, "Error. Could not find the existing profile.");
        EXPECT_FALSE(dialog.isVisible());
        // Restoring the saved profiles file brings Ann back for TearDown and later tests.
        ASSERT_TRUE(toviTestWriteFile(file, profiles));
    }
    // Neither refusal touched the data folder.
    EXPECT_EQ(toviTestFolderImage(data), before);
}
} // namespace
