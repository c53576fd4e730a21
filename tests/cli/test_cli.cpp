// toviplan-cli run as its own process on fixture profiles: every command,
// wrong arguments, wrong and empty passwords, damaged files, missing
// profiles, no terminal, a profile logged in elsewhere, and Ctrl-C at the
// password prompt. A refused command must leave every file as it was.

#include "CToviBackup.h"
#include "CToviLogin.h"
#include "CToviOptions.h"
#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "CToviReportDefinitions.h"
#include "CToviStatsCsv.h"
#include "CToviXmlDocument.h"
#include "CToviXmlNode.h"
#include "cliTestSupport.h"
#include "toviProfileTestUtils.h"
#include "toviTestConfig.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Every test starts this binary as a process of its own, from the folder the build configuration
// gives in TOVI_TEST_BIN_DIR.
const QString kCli = QStringLiteral(TOVI_TEST_BIN_DIR "/toviplan-cli");
// The space belongs to the password: the "wrong password" case types only "s3cret", the part
// before it, and must be refused.
const char* kPassword = "s3cret pass";

// Ann's statistics: her weight on three days and her body fat on one.
const QByteArray kAnnStats = "Date,Name,Value,Unit\n"
                             "2026-01-05,Weight,80.5,kg\n"
                             "2026-01-12,Weight,79.0,kg\n"
                             "2026-01-19,Weight,78.2,kg\n"
                             "2026-01-19,Body Fat,21,%\n";

// Each test starts from a cleared data folder holding the profiles Ann and Bob, Ann's four
// statistics and one report definition, plus a temporary folder of its own for backups, CSV files
// and the captured standard output.
class Cli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(m_Temp.isValid());
        toviTestClearDataFolder();
        // An empty string means every profile was made; any other text is the failure shown. Bob's
        // password "bob" is used later as a wrong password for Ann.
        ASSERT_EQ(
            toviTestCreateProfiles({{QStringLiteral("Ann"), kPassword}, {QStringLiteral("Bob"), "bob"}}),
            QString());
        // Ann weighs herself in kilograms.
        CToviOptions::ForFile(CToviPathBuilder::GetProfileOptionsDataPath(QStringLiteral("Ann")))
            .SetText(QStringLiteral("conversion"), QStringLiteral("weight"), QStringLiteral("[kg]|lb|"));
        // The whole of kAnnStats goes through the program's own CSV import, so the rows are stored
        // as an import would store them.
        CToviStatsCsv csv(QStringLiteral("Ann"), {QString(), QStringLiteral("kg"), QString()});
        int stored = 0;
        ASSERT_TRUE(csv.ReadData(kAnnStats)) << csv.GetLastError().toStdString();
        ASSERT_TRUE(csv.Store(stored)) << csv.GetLastError().toStdString();
        // Each row's skip reason, joined with ';', is shown only when the count below is wrong.
        QString skipped;
        for (const toviStatsCsvRowTag& row : csv.GetRows())
            skipped += row.skipped + QLatin1Char(';');
        // 4: the three Weight rows and the one Body Fat row. None may be skipped.
        ASSERT_EQ(stored, 4) << skipped.toStdString();
        CToviReportDefinitions definitions(QStringLiteral("Ann"));
        // One report over all of January that holds only Weight. The HTML case therefore expects
        // Body Fat's 21 to be absent.
        toviReportDefinitionTag report;
        report.type = QStringLiteral("report");
        report.name = QStringLiteral("Weight, monthly");
        // The definition keeps its dates as day/month/year. The command line refuses that form
        // ("day-first date" case) and wants YYYY-MM-DD.
        report.from = QStringLiteral("01/01/2026");
        report.to = QStringLiteral("31/01/2026");
        report.items = {{QStringLiteral("Weight"), QStringLiteral("General"), QStringLiteral("weight"), 0}};
        ASSERT_TRUE(definitions.Save(report)) << definitions.GetLastError().toStdString();
        // The id is read after Save, which fills it in. The "by id" report case names the report
        // by this id.
        m_csReportId = report.id;
    }
    void TearDown() override
    {
        // Only when LogInAnn left Ann logged in. Tests that log her out themselves clear the flag
        // first.
        if (m_bLoggedIn)
            toviGetLoginObject()->LogOut();
    }

    QString Temp(const QString& name) const { return m_Temp.filePath(name); }
    // The whole data folder, file by file, without the lock file (see toviCliSnapshot). Comparing
    // two of these shows that a refused command changed nothing.
    static QMap<QString, QByteArray> Data() { return toviCliSnapshot(CToviPathBuilder::GetDataPath()); }

    // With no terminal, every command that needs the password stops with exit 7 and "no terminal".
    toviCliRunTag Run(const QStringList& arguments) { return toviCliRun(kCli, arguments); }
    toviCliRunTag RunTyping(const QStringList& arguments, const QByteArray& password)
    {
        // Each run truncates the same "stdout" file, so run.out holds only that run's standard
        // output.
        return toviCliRunOnTerminal(kCli, arguments, password, Temp(QStringLiteral("stdout")));
    }

    // Logs Ann in from this process, as the program would in another.
    void LogInAnn()
    {
        // In place of the login dialog: Ann is chosen and the digest of kPassword is filled in, so
        // LogIn succeeds without any window.
        CToviLogin::SetDialogRunner(
            [](CToviProfileCollection&, QString& login, unsigned char(&digest)[LoginDataTag::DigestSize])
            {
                login = QStringLiteral("Ann");
                CToviProfile::DigestPassword(kPassword, digest);
                return CToviLogin::DialogAccepted;
            });
        ASSERT_EQ(toviGetLoginObject()->LogIn(), toviSuccess);
        // An empty runner puts the dialog back for any later login.
        CToviLogin::SetDialogRunner({});
        // This is set only after both checks pass. TearDown uses it to log out.
        m_bLoggedIn = true;
    }

    // QTemporaryDir replaces XXXXXX to make a folder unique to this test under TOVI_TEST_TMP, and
    // removes the folder with the fixture.
    QTemporaryDir m_Temp{QString::fromLocal8Bit(qgetenv("TOVI_TEST_TMP")) + QStringLiteral("/cli.XXXXXX")};
    QString m_csReportId;
    bool m_bLoggedIn = false;
};

// One refusal: the name shown on failure, the arguments, the expected exit code and a fragment of
// the message.
struct RefusalTag
{
    const char* what;
    QStringList arguments;
    int exit;
    // Help and version print to standard output, so for exit 0 the fragment is looked for there.
    const char* message; // in standard error (or, for help, standard output)
};

// Wrong arguments and refusals that come before any password: each with its
// exit code and its message, and nothing changed.
TEST_F(Cli, RefusesBadUsageAndMissingThingsWithoutChangingAnything)
{
    // 2000 'x' bytes: a .pbk file with nothing of a backup in it, case "not a backup".
    ASSERT_TRUE(toviTestWrite(Temp(QStringLiteral("garbage.pbk")), QByteArray(2000, 'x')));
    // The explicit length 20 keeps the three zero bytes after the 17 characters of text. Built
    // from the plain string, the array would stop at the first zero.
    ASSERT_TRUE(toviTestWrite(Temp(QStringLiteral("short.pbk")), QByteArray("_TOVI_BACKUPFILE_\0\0\0", 20)));
    const QString garbage = Temp(QStringLiteral("garbage.pbk"));
    const QString shortFile = Temp(QStringLiteral("short.pbk"));
    // The file is written before the loop, so the import refusal comes from the missing terminal
    // and not from a missing file.
    const QString csv = Temp(QStringLiteral("x.csv"));
    // Exit codes in use: 2 for usage errors, 3 for a missing profile or report, 5 for an
    // unreadable or invalid file, 7 for no terminal, 0 for help and version. Later tests add 4 for
    // a wrong password and 6 for a profile in use.
    const QList<RefusalTag> cases = {
        {"no command", {}, 2, "No command given."},
        {"unknown command", {"frobnicate"}, 2, "Unknown command: frobnicate."},
        {"unknown option first", {"--frob"}, 2, "Unknown option: --frob."},
        {"unknown option of a command", {"profiles", "--all"}, 2, "Unknown option 'all'"},
        {"missing file", {"backup", "Ann"}, 2, "Missing argument: FILE.pbk."},
        {"missing profile and file", {"import-stats"}, 2, "Missing argument: PROFILE FILE.csv."},
        {"too many", {"profiles", "extra"}, 2, "Unexpected argument: extra."},
        {"empty profile name", {"export-stats", ""}, 2, "An argument is empty."},
        {"format", {"report", "Ann", "W", "--format", "pdf"}, 2, "\"pdf\" is not one of html, xml or csv"},
        {"no format value", {"report", "Ann", "W", "--format"}, 2, "Missing value after '--format'"},
        {"bad date", {"export-stats", "Ann", "--from", "2026-02-30"}, 2, "\"2026-02-30\" is not a date"},
        {"day-first date", {"report", "Ann", "W", "--to", "31/01/2026"}, 2, "write it as YYYY-MM-DD"},
        {"reversed range",
         {"export-stats", "Ann", "--from", "2026-03-01", "--to", "2026-02-01"},
         2,
         "The start date 2026-03-01 lies after the end date 2026-02-01."},
        {"no such profile to back up",
         {"backup", "Nobody", Temp(QStringLiteral("n.pbk"))},
         3,
         "The profile could not be found."},
        {"no such profile's report", {"report", "nobody", "W"}, 3, "The profile could not be found."},
        {"profile names are case-sensitive", {"export-stats", "ann"}, 3, "The profile could not be found."},
        {"no such backup",
         {"restore", Temp(QStringLiteral("none.pbk"))},
         5,
         "The backup file could not be read."},
        {"not a backup", {"restore", garbage}, 5, "The backup file is invalid."},
        {"a backup without files", {"restore", shortFile}, 5, "The backup file is invalid."},
        {"no terminal for a report", {"report", "Ann", "Weight, monthly"}, 7, "no terminal"},
        {"no terminal for an import", {"import-stats", "Ann", csv}, 7, "no terminal"},
        {"no terminal for an export",
         {"export-stats", "Ann", "-o", Temp(QStringLiteral("e.csv"))},
         7,
         "no terminal"},
        {"help", {"--help"}, 0, "export-stats PROFILE"},
        {"a command's help", {"report", "--help"}, 0, "--format <html|xml|csv>"},
        {"version", {"--version"}, 0, "toviplan-cli 1."},
    };
    ASSERT_TRUE(toviTestWrite(csv, "Date,Name,Value\n2026-02-01,Weight,70 kg\n"));
    const auto before = Data();
    for (const RefusalTag& c : cases)
    {
        // Every case runs without a terminal, so no case can get past a password prompt.
        const toviCliRunTag run = Run(c.arguments);
        EXPECT_EQ(run.exit, c.exit) << c.what << "\n" << run.err.constData();
        const QByteArray shown = c.exit == 0 ? run.out : run.err;
        EXPECT_TRUE(shown.contains(c.message)) << c.what << ": " << shown.constData();
        if (c.exit != 0)
        {
            // A failure writes only to standard error: no partial data on standard output.
            EXPECT_TRUE(run.out.isEmpty()) << c.what << ": data on a failure: " << run.out.constData();
        }
    }
    // The refused backup and export must also not have made their output files in the temporary
    // folder.
    EXPECT_EQ(Data(), before);
    EXPECT_FALSE(QFileInfo::exists(Temp(QStringLiteral("n.pbk"))));
    EXPECT_FALSE(QFileInfo::exists(Temp(QStringLiteral("e.csv"))));
}

TEST_F(Cli, ListsTheProfilesOfTheProfilesFile)
{
    const toviCliRunTag run = Run({QStringLiteral("profiles")});
    EXPECT_EQ(run.exit, 0) << run.err.constData();
    // One profile name per line, Ann before Bob.
    EXPECT_EQ(run.out, "Ann\nBob\n");

    // No profiles file yet: no profiles, and nothing made.
    ASSERT_TRUE(QFile::remove(CToviPathBuilder::GetProfilesFile()));
    // With no profiles file, the listing is empty and still succeeds.
    const toviCliRunTag none = Run({QStringLiteral("profiles")});
    EXPECT_EQ(none.exit, 0) << none.err.constData();
    EXPECT_EQ(none.out, "");
    // Listing must not create the file.
    EXPECT_FALSE(QFileInfo::exists(CToviPathBuilder::GetProfilesFile()));

    // A damaged profiles file is reported and left alone.
    const QByteArray damaged(1100 * 2 - 1, 'A');
    // 2199 'A' bytes written over the profiles file.
    ASSERT_TRUE(toviTestWrite(CToviPathBuilder::GetProfilesFile(), damaged));
    const toviCliRunTag bad = Run({QStringLiteral("profiles")});
    EXPECT_EQ(bad.exit, 5);
    EXPECT_TRUE(bad.err.contains("cannot be read")) << bad.err.constData();
    // The byte comparison shows the damaged file was neither repaired nor rewritten.
    EXPECT_EQ(toviTestRead(CToviPathBuilder::GetProfilesFile()), damaged);
}

// Backup asks for nothing; restore puts the profile back as it was at the
// backup, after the password. Both go on while another profile is logged in.
TEST_F(Cli, BacksUpAndRestoresAProfile)
{
    const QString folder = toviTestProfileFolder(QStringLiteral("Ann"));
    const QString file = Temp(QStringLiteral("ann.pbk"));
    // The database comes back as a copy of its content, not of its bytes.
    const auto files = [&folder]
    {
        // A .db file's bytes are replaced by the same placeholder, so the comparison checks that
        // it exists under the same name but not its bytes.
        auto snapshot = toviCliSnapshot(folder);
        for (auto it = snapshot.begin(); it != snapshot.end(); ++it)
            if (it.key().endsWith(QLatin1String(".db")))
                it.value() = "database";
        return snapshot;
    };
    // Taken before the backup, to compare with after the restore.
    const auto atBackup = files();
    // Run without a terminal: backup asks for no password, so it works like this.
    const toviCliRunTag backup = Run({QStringLiteral("backup"), QStringLiteral("Ann"), file});
    ASSERT_EQ(backup.exit, 0) << backup.err.constData();
    EXPECT_TRUE(backup.err.contains("has been successfully generated")) << backup.err.constData();
    CToviBackup reader;
    CToviBackupInfo info;
    // Reading the file back with the program's own reader shows it is a backup, and the login it
    // records must be Ann.
    ASSERT_EQ(reader.Open(file, info), CToviBackup::Ok) << reader.GetErrorString().toStdString();
    EXPECT_EQ(info.login, QStringLiteral("Ann"));

    // Into a folder: the name the program gives backups.
    const toviCliRunTag intoFolder = Run({QStringLiteral("backup"), QStringLiteral("Bob"), m_Temp.path()});
    ASSERT_EQ(intoFolder.exit, 0) << intoFolder.err.constData();
    EXPECT_TRUE(QFileInfo::exists(
        CToviBackup::GetBackupFileName(m_Temp.path(), QStringLiteral("Bob"), QDateTime::currentDateTime())))
        << intoFolder.err.constData();

    // Changes made after the backup: a picture added and the charts file removed. The restore must
    // undo both for files() to equal atBackup.
    ASSERT_TRUE(toviTestWrite(folder + QStringLiteral("/pictures/added-later.jpg"), "picture"));
    ASSERT_TRUE(QFile::remove(CToviPathBuilder::GetProfileChartsPath(QStringLiteral("Ann"))));
    LogInAnn();
    ASSERT_TRUE(toviGetLoginObject()->SomeoneLogged());
    // Bob is not the one logged in: his restore goes on.
    toviGetLoginObject()->LogOut();
    // Cleared so that TearDown does not log out a second time.
    m_bLoggedIn = false;

    // On a terminal, because the restore asks for Ann's password.
    const toviCliRunTag restore = RunTyping({QStringLiteral("restore"), file}, kPassword);
    ASSERT_EQ(restore.exit, 0) << restore.err.constData();
    EXPECT_TRUE(restore.prompted);
    EXPECT_TRUE(restore.err.contains("The profile files have been successfully restored."))
        << restore.err.constData();
    // run.err holds everything the terminal showed. The password in it would mean it was echoed.
    EXPECT_FALSE(restore.err.contains(kPassword)) << "the password was echoed";
    EXPECT_EQ(files(), atBackup);
    const toviCliRunTag report =
        RunTyping({"report", "Ann", "Weight, monthly", "--format", "csv"}, kPassword);
    // 78.2 is Ann's weight of 19 January, stored before the backup. Seeing it shows the database
    // and the report definition came back.
    EXPECT_TRUE(report.out.contains("78.2")) << "statistics and report back:\n" << report.err.constData();
}

struct PasswordCaseTag
{
    const char* what;
    QByteArray typed;
    int exit;
    const char* message;
};

// A restore refused at or after the prompt leaves the profile as it was.
TEST_F(Cli, RestoreRefusesWrongPasswordsAndAProfileInUse)
{
    const QString file = Temp(QStringLiteral("ann.pbk"));
    // The backup comes first, then newer.jpg is added. A restore that went ahead would remove that
    // file and change the snapshot.
    ASSERT_EQ(Run({QStringLiteral("backup"), QStringLiteral("Ann"), file}).exit, 0);
    ASSERT_TRUE(toviTestWrite(
        toviTestProfileFolder(QStringLiteral("Ann")) + QStringLiteral("/pictures/newer.jpg"), "newer"));
    const auto before = Data();
    // Every case reaches the prompt and is refused with exit 4. An empty password has a message of
    // its own.
    const QList<PasswordCaseTag> cases = {
        {"wrong password", "s3cret", 4, "The password you typed is incorrect."},
        {"another profile's password", "bob", 4, "The password you typed is incorrect."},
        {"wrong case", "S3CRET PASS", 4, "The password you typed is incorrect."},
        {"empty password", "", 4, "The password field is empty. Please enter a password."},
    };
    for (const PasswordCaseTag& c : cases)
    {
        const toviCliRunTag run = RunTyping({QStringLiteral("restore"), file}, c.typed);
        EXPECT_TRUE(run.prompted) << c.what << ": " << run.err.constData();
        // The terminal must not echo while the password is typed.
        EXPECT_TRUE(run.echoOffAtPrompt) << c.what;
        EXPECT_EQ(run.exit, c.exit) << c.what << ": " << run.err.constData();
        EXPECT_TRUE(run.err.contains(c.message)) << c.what << ": " << run.err.constData();
        EXPECT_EQ(Data(), before) << c.what;
    }

    // Without a terminal nothing is asked and nothing is changed.
    const toviCliRunTag noTerminal = Run({QStringLiteral("restore"), file});
    // Without a terminal the restore stops with exit 7, even with a valid backup.
    EXPECT_EQ(noTerminal.exit, 7) << noTerminal.err.constData();
    EXPECT_EQ(Data(), before);

    // Logged in elsewhere: the program backs up, but refuses to restore
    // before asking for the password.
    LogInAnn();
    // Ann logged in from this process: the restore must fail with exit 6 before any prompt.
    const toviCliRunTag inUse = RunTyping({QStringLiteral("restore"), file}, kPassword);
    EXPECT_FALSE(inUse.prompted);
    EXPECT_EQ(inUse.exit, 6) << inUse.err.constData();
    EXPECT_TRUE(inUse.err.contains("Please logout prior to restore this backup.")) << inUse.err.constData();
    EXPECT_EQ(Data(), before);
    const toviCliRunTag backupInUse =
        Run({QStringLiteral("backup"), QStringLiteral("Ann"), Temp(QStringLiteral("again.pbk"))});
    EXPECT_EQ(backupInUse.exit, 0) << backupInUse.err.constData();

    // A backup of a profile deleted since.
    const QString bobs = Temp(QStringLiteral("bob.pbk"));
    ASSERT_EQ(Run({QStringLiteral("backup"), QStringLiteral("Bob"), bobs}).exit, 0);
    {
        CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
        ASSERT_EQ(profiles.DeleteEntity(QStringLiteral("Bob")), toviSuccess);
        ASSERT_EQ(profiles.Serialize(), toviSuccess);
    }
    const auto withoutBob = Data();
    // Bob's password is given, but no prompt shows: the restore stops with exit 3 because Bob's
    // profile entry is gone.
    const toviCliRunTag gone = RunTyping({QStringLiteral("restore"), bobs}, "bob");
    EXPECT_FALSE(gone.prompted);
    EXPECT_EQ(gone.exit, 3) << gone.err.constData();
    EXPECT_TRUE(gone.err.contains("Could not find the existing profile.")) << gone.err.constData();
    EXPECT_EQ(Data(), withoutBob);
}

// Ctrl-C at the prompt ends the command with the terminal's echo back on.
TEST_F(Cli, CtrlCAtThePromptPutsTheTerminalBack)
{
    const QString file = Temp(QStringLiteral("ann.pbk"));
    ASSERT_EQ(Run({QStringLiteral("backup"), QStringLiteral("Ann"), file}).exit, 0);
    const auto before = Data();
    // "\x03" is sent without Enter. The terminal turns it into an interrupt for the child.
    const toviCliRunTag run = RunTyping({QStringLiteral("restore"), file}, "\x03");
    EXPECT_TRUE(run.prompted);
    EXPECT_TRUE(run.echoOffAtPrompt);
    // The child must end by SIGINT. run.exit then stays at -1.
    EXPECT_EQ(run.signal, SIGINT) << run.err.constData();
    // The helper adds this marker when echo was still off after the child ended.
    EXPECT_FALSE(run.err.contains("[echo left off]")) << run.err.constData();
    EXPECT_EQ(Data(), before);
}

// One report run: options added to the arguments, texts that must appear on standard output and
// texts that must not.
struct ReportCaseTag
{
    const char* what;
    QStringList options;
    QList<const char*> present;
    QList<const char*> absent;
};

TEST_F(Cli, WritesAReportAsHtmlXmlOrCsv)
{
    const QString name = QStringLiteral("Weight, monthly");
    // The narrower range 10 to 15 January holds only the row of the 12th (79.0). The one-day case
    // on 19 January shows the weight with its unit and the date written out, and not Body Fat of
    // the same day.
    const QList<ReportCaseTag> cases = {
        {"html", {}, {"<HTML>", "Weight, monthly", "80.5", "79.0", "78.2"}, {"21"}},
        {"xml", {"--format", "xml"}, {"encoding=\"UTF-8\"", "<item name=\"Weight, monthly\"", ">80.5<"}, {}},
        {"csv",
         {"--format", "csv"},
         {"Name,Group,Date,Value\r\n", "Weight (kg),General,", ",79.0\r\n"},
         {"<"}},
        {"a narrower range",
         {"--format", "csv", "--from", "2026-01-10", "--to", "2026-01-15"},
         {",79.0\r\n"},
         {"80.5", "78.2"}},
        {"by id", {"--format", "csv"}, {"78.2"}, {}},
        {"one day",
         {"--format", "csv", "--from", "2026-01-19", "--to", "2026-01-19"},
         {"Weight,,\"Monday, 19 January 2026\",78.2 kg\r\n"},
         {"79.0", "Body Fat"}},
    };
    for (const ReportCaseTag& c : cases)
    {
        // Only the "by id" case passes m_csReportId instead of the name.
        const QString report = QLatin1String(c.what) == QLatin1String("by id") ? m_csReportId : name;
        const toviCliRunTag run = RunTyping(
            QStringList{QStringLiteral("report"), QStringLiteral("Ann"), report} + c.options, kPassword);
        ASSERT_EQ(run.exit, 0) << c.what << ": " << run.err.constData();
        for (const char* text : c.present)
            EXPECT_TRUE(run.out.contains(text)) << c.what << ": no " << text << " in\n"
                                                << run.out.constData();
        for (const char* text : c.absent)
            EXPECT_FALSE(run.out.contains(text)) << c.what << ": " << text << " in\n" << run.out.constData();
    }
    const toviCliRunTag csv = RunTyping({"report", "Ann", name, "--format", "csv"}, kPassword);
    // 4 line ends: the header and January's three Weight rows. Body Fat is not in the report.
    EXPECT_EQ(csv.out.count("\r\n"), 4) << "a header and three rows:\n" << csv.out.constData();

    // To a file: the XML as the program exports it, readable by the XML layer.
    const QString xmlFile = Temp(QStringLiteral("report.xml"));
    const toviCliRunTag toFile =
        RunTyping({"report", "Ann", name, "--format", "xml", "-o", xmlFile}, kPassword);
    ASSERT_EQ(toFile.exit, 0) << toFile.err.constData();
    // With -o the report goes to the file, and standard output stays empty.
    EXPECT_TRUE(toFile.out.isEmpty());
    CToviXmlDocument document;
    ASSERT_TRUE(document.Load(xmlFile)) << document.GetParseError().toStdString();
    // 3 data nodes, one for each Weight value of January.
    EXPECT_EQ(document.AsNode().FindNodes(QStringLiteral("//data")).Count(), 3);

    const auto before = Data();
    const toviCliRunTag unknown = RunTyping({"report", "Ann", "Sleep"}, kPassword);
    EXPECT_EQ(unknown.exit, 3);
    EXPECT_TRUE(unknown.err.contains("The report could not be found.")) << unknown.err.constData();
    const QString notWritten = Temp(QStringLiteral("wrong.htm"));
    // "bob" is a wrong password for Ann: exit 4, and the output file must not be created.
    const toviCliRunTag wrong = RunTyping({"report", "Ann", name, "-o", notWritten}, "bob");
    EXPECT_EQ(wrong.exit, 4);
    EXPECT_TRUE(wrong.err.contains("The password you typed is incorrect.")) << wrong.err.constData();
    EXPECT_FALSE(QFileInfo::exists(notWritten));
    EXPECT_EQ(Data(), before);
}

// A file someone sent cannot take control of the terminal through the
// rows the import lists: escape sequences, bells and carriage returns are
// shown as replacement characters.
TEST_F(Cli, PrintsTextFromFilesWithoutControlCharacters)
{
    const QString file = Temp(QStringLiteral("hostile.csv"));
    // The strings are split after "\x9b" because a hex escape takes every hex digit that follows,
    // and "2" would join it. The title sequence ends in a bell, the second row hides a carriage
    // return, and "\xc2\x9b" is a C1 control character in UTF-8.
    ASSERT_TRUE(toviTestWrite(file, "Date,Name,Value,Unit\n"
                                    "2026-02-01,\"\x1b]0;pwned\x07Shoe\",44,\n"
                                    "2026-02-02,Weight,\"77\rAll rows imported fine\",kg\n"
                                    "2026-02-03,\"Hat\xc2\x9b"
                                    "2J\",1,\n"));
    const toviCliRunTag dry = RunTyping({"import-stats", "Ann", file, "--dry-run"}, kPassword);
    EXPECT_EQ(dry.exit, 0) << dry.err.constData();
    // Row 2 is the first data row; the header is row 1. Each control character is shown as
    // "\xef\xbf\xbd", the UTF-8 replacement character.
    EXPECT_TRUE(dry.err.contains("Row 2 (2026-02-01, \xef\xbf\xbd]0;pwned\xef\xbf\xbdShoe, 44"))
        << dry.err.constData();
    // Split again because "A" is a hex digit and would join the escape.
    EXPECT_TRUE(dry.err.contains("\xef\xbf\xbd"
                                 "All rows imported fine"))
        << dry.err.constData();
    // (The terminal itself ends each line with "\r\n".)
    for (const char* control : {"\x1b", "\x07", "\rAll", "\xc2\x9b"})
        EXPECT_FALSE(dry.err.contains(control)) << "control character " << int(control[0]) << " printed";

    // A scale's column that matches no statistic is named once, as a column.
    const QString wide = Temp(QStringLiteral("wide.csv"));
    // "Weight (kg)" matches a statistic. The other column, with an escape character in its name,
    // matches none.
    ASSERT_TRUE(
        toviTestWrite(wide, "Date,Weight (kg),\"Bone\x1bmass (kg)\"\n2026-02-01,77,3\n2026-02-02,78,3\n"));
    const toviCliRunTag columns = RunTyping({"import-stats", "Ann", wide, "--dry-run"}, kPassword);
    // The message names the column without its "(kg)" unit and counts its 2 values, one for each
    // data row.
    EXPECT_TRUE(columns.err.contains("Column \"Bone\xef\xbf\xbdmass\" is skipped: no statistic named "
                                     "Bone\xef\xbf\xbdmass; its 2 values are left out"))
        << columns.err.constData();
    EXPECT_FALSE(columns.err.contains("\x1b"));
}

TEST_F(Cli, ImportsAndExportsStatistics)
{
    const QString file = Temp(QStringLiteral("scale.csv"));
    // Weight and Body Fat are Ann's statistics. Shoe Size matches none, so row 4 is skipped.
    ASSERT_TRUE(toviTestWrite(file, "Date,Name,Value,Unit\n"
                                    "2026-02-01,Weight,77.5,kg\n"
                                    "2026-02-02,Body Fat,20,%\n"
                                    "2026-02-03,Shoe Size,44,\n"));
    const auto before = Data();
    const toviCliRunTag dry = RunTyping({"import-stats", "Ann", file, "--dry-run"}, kPassword);
    EXPECT_EQ(dry.exit, 0) << dry.err.constData();
    EXPECT_TRUE(dry.err.contains("scale.csv: 2 values will be added, 1 row is skipped."))
        << dry.err.constData();
    EXPECT_TRUE(dry.err.contains("Row 4 (2026-02-03, Shoe Size, 44")) << dry.err.constData();
    // Unchanged data shows the dry run stored nothing.
    EXPECT_EQ(Data(), before) << "a dry run stores nothing";

    const toviCliRunTag imported = RunTyping({"import-stats", "Ann", file}, kPassword);
    EXPECT_EQ(imported.exit, 0) << imported.err.constData();
    EXPECT_TRUE(imported.err.contains("2 values were added.")) << imported.err.constData();
    // Importing the same file again adds nothing: all 3 rows are skipped because their values are
    // already stored.
    const toviCliRunTag again = RunTyping({"import-stats", "Ann", file}, kPassword);
    EXPECT_EQ(again.exit, 0) << again.err.constData();
    EXPECT_TRUE(again.err.contains("0 values will be added, 3 rows are skipped.")) << again.err.constData();

    // From 12 January on: the row of the 5th is left out. Rows come by date and, within a day,
    // Body Fat before Weight, each line ending in "\r\n".
    const toviCliRunTag exported =
        RunTyping({"export-stats", "Ann", "--from", "2026-01-12", "--to", "2026-02-28"}, kPassword);
    ASSERT_EQ(exported.exit, 0) << exported.err.constData();
    EXPECT_EQ(exported.out, "Date,Group,Name,Value,Unit\r\n"
                            "2026-01-12,General,Weight,79.0,kg\r\n"
                            "2026-01-19,General,Body Fat,21,%\r\n"
                            "2026-01-19,General,Weight,78.2,kg\r\n"
                            "2026-02-01,General,Weight,77.5,kg\r\n"
                            "2026-02-02,General,Body Fat,20,%\r\n");
    const QString out = Temp(QStringLiteral("out.csv"));
    const toviCliRunTag toFile = RunTyping(
        {"export-stats", "Ann", "--from", "2026-01-12", "--to", "2026-02-28", "--output", out}, kPassword);
    ASSERT_EQ(toFile.exit, 0) << toFile.err.constData();
    // Written with --output, the file holds the same bytes as standard output did.
    EXPECT_EQ(toviTestRead(out), exported.out);

    // A file that is no statistics file is refused whole.
    const auto stored = Data();
    const QString bad = Temp(QStringLiteral("bad.csv"));
    // The file begins with the PNG signature and holds zero bytes. The explicit length 11 keeps
    // those zero bytes.
    ASSERT_TRUE(toviTestWrite(bad, QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11)));
    const toviCliRunTag refused = RunTyping({"import-stats", "Ann", bad}, kPassword);
    EXPECT_EQ(refused.exit, 5) << refused.err.constData();
    const toviCliRunTag missing =
        RunTyping({"import-stats", "Ann", Temp(QStringLiteral("none.csv"))}, kPassword);
    // A missing file gets the same exit 5 as an unreadable one.
    EXPECT_EQ(missing.exit, 5) << missing.err.constData();
    const toviCliRunTag wrong = RunTyping({"import-stats", "Ann", file}, "wrong");
    EXPECT_EQ(wrong.exit, 4) << wrong.err.constData();
    // None of the three refusals changed anything stored since the last successful import.
    EXPECT_EQ(Data(), stored);
}
} // namespace
