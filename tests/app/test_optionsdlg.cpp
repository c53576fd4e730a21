// "Profile Options" driven with keys and clicks on real options files: what
// it shows, the range checks that keep it open, what OK writes and what
// Cancel does not.

#include "CToviOptions.h"
#include "CToviOptionsDlg.h"
#include "CToviXmlDocument.h"
#include "toviGetLoginObject.h"
#include "toviLoginScript.h"
#include "toviMessageBoxScript.h"
#include "toviShellDialogTestUtils.h"
#include "toviShellDialogs.h"
#include "toviTestApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace
{
// Opens the "Profile Options" dialog on options files the fixture writes and checks the dialog
// against them. WriteOptions builds each file from kDefaults, with some values replaced or left
// out. The dialog is built on a CToviOptions for that file, and its controls are found by object
// name and driven with keys and clicks. Results are read back as raw bytes, as
// "section/name=value" elements, or through CToviOptions. A toviMessageBoxScript created before OK
// records any message box the dialog raises. The last test reaches the dialog through a logged-in
// profile and toviShowOptionsDlg.
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>";

// One option element. A null value makes WriteOptions leave that option out of the file.
struct OptionTag
{
    const char* section;
    const char* name;
    const char* value;
};

// The options of a new profile, in the order its file holds them.
const QList<OptionTag> kDefaults = {
    {"login", "homepage", "1"},
    {"homepage", "exstatsdays", "7"},
    {"homepage", "quicklinks", "1"},
    {"conversion", "weight", "kg|[lb]|"},
    {"conversion", "distance", "km|[mile]|"},
    {"conversion", "length", "cm|[inch]|"},
    {"calendar", "showtime", "true"},
    {"calendar", "weekday", "1"},
    {"reminder", "previewrange", "7"},
};

class OptionsDlg : public testing::Test
{
protected:
    // Sets up the test application once for the whole suite.
    static void SetUpTestSuite() { toviTestApplication(); }

    void SetUp() override
    {
        // Every test uses the same file under the directory named by TOVI_TEST_TMP.
        path = qEnvironmentVariable("TOVI_TEST_TMP") + QStringLiteral("/options.xml");
        // Each test starts with no file, so nothing written by an earlier test is read back.
        QFile::remove(path);
    }
    // Closes any modal left open, so a dialog from a failed step does not carry into the next
    // test.
    void TearDown() override { toviCloseModals(); }

    // The defaults with some values replaced (a null value leaves the
    // option out).
    void WriteOptions(const QList<OptionTag>& changes = {}) const
    {
        QByteArray body = "<options>\n";
        // The tag is copied so that replacing its value never changes kDefaults. The file keeps
        // the order of kDefaults whatever order the changes come in.
        for (OptionTag option : kDefaults)
        {
            for (const OptionTag& change : changes)
            {
                // When several changes match, the last one wins. A change for an option not in
                // kDefaults is never written.
                if (qstrcmp(change.section, option.section) == 0 && qstrcmp(change.name, option.name) == 0)
                    option.value = change.value;
            }
            // For example, {"conversion","weight",nullptr} drops the weight line. Escaping keeps
            // quotes and ampersands inside the attribute valid.
            if (option.value)
                body += QStringLiteral("\t<option section=\"%1\" name=\"%2\" value=\"%3\"/>\n")
                            .arg(QLatin1String(option.section), QLatin1String(option.name),
                                 QString::fromUtf8(option.value).toHtmlEscaped())
                            .toUtf8();
        }
        // On failure, ASSERT_TRUE ends only this helper; the calling test goes on.
        ASSERT_TRUE(toviTestWrite(path, QByteArray(kDeclaration) + body + "</options>\n"));
    }

    // Every option element as "section/name=value", in document order.
    QStringList Elements() const
    {
        CToviXmlDocument document;
        // An unreadable file yields a single marker element, so any expected list fails to match.
        if (!document.Load(path))
            return {QStringLiteral("<unreadable>")};
        QStringList result;
        // The XPath //option matches option elements at any depth.
        const CToviXmlNodeList list = document.AsNode().FindNodes(QStringLiteral("//option"));
        for (int i = 0; i < list.Count(); ++i)
        {
            const CToviXmlNode node = list.Node(i);
            // For example, "calendar/weekday=1".
            result << node.GetValue("section") + '/' + node.GetValue("name") + '=' + node.GetValue("value");
        }
        return result;
    }

    // The dialog's widgets that the tests drive, found by their object names.
    struct Controls
    {
        QComboBox* startup;
        QLineEdit* exStats;
        QLineEdit* preview;
        QComboBox* weight;
        QComboBox* distance;
        QComboBox* length;
        QComboBox* weekday;
        QCheckBox* showTime;
        QPushButton* ok;
        QPushButton* cancel;
    };
    static Controls controlsOf(QDialog& dialog)
    {
        Controls c{dialog.findChild<QComboBox*>("startupPage"),  dialog.findChild<QLineEdit*>("exStatsDays"),
                   dialog.findChild<QLineEdit*>("previewRange"), dialog.findChild<QComboBox*>("weight"),
                   dialog.findChild<QComboBox*>("distance"),     dialog.findChild<QComboBox*>("length"),
                   dialog.findChild<QComboBox*>("weekday"),      dialog.findChild<QCheckBox*>("showTime"),
                   dialog.findChild<QPushButton*>("ok"),         dialog.findChild<QPushButton*>("cancel")};
        // Reports a missing control as a failure but still returns whatever was found.
        EXPECT_TRUE(c.startup && c.exStats && c.preview && c.weight && c.distance && c.length && c.weekday &&
                    c.showTime && c.ok && c.cancel);
        return c;
    }

    static QStringList itemsOf(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    // Replaces the text through the keyboard: the old text is selected and deleted, then the new
    // text is typed. An empty text leaves the field blank.
    static void replaceText(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // A new CToviOptions on each call, so every read sees the file as it is at that moment.
    CToviOptions options() const { return CToviOptions::ForFile(path); }

    QString path;
};

TEST_F(OptionsDlg, ShowsTheStoredValues)
{
    // A stored number n selects entry n-1: homepage 3 shows "Workout Builder" and weekday 2 shows
    // "Monday". The bracketed unit is the selected one, as in "mm|cm|[inch]|".
    WriteOptions({{"login", "homepage", "3"},
                  {"homepage", "exstatsdays", "30"},
                  {"reminder", "previewrange", "14"},
                  {"calendar", "weekday", "2"},
                  {"calendar", "showtime", "false"},
                  {"conversion", "weight", "[kg]|lb|"},
                  {"conversion", "length", "mm|cm|[inch]|"}});
    CToviOptionsDlg dialog(options());
    EXPECT_EQ(dialog.windowTitle(), "Profile Options");
    const Controls c = controlsOf(dialog);
    EXPECT_EQ(itemsOf(c.startup), QStringList({"Home", "Calendar", "Workout Builder", "Statistic Reports"}));
    EXPECT_EQ(c.startup->currentText(), "Workout Builder");
    EXPECT_EQ(c.exStats->text(), "30");
    EXPECT_EQ(c.preview->text(), "14");
    EXPECT_EQ(itemsOf(c.weekday),
              QStringList({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}));
    EXPECT_EQ(c.weekday->currentText(), "Monday");
    EXPECT_FALSE(c.showTime->isChecked());
    EXPECT_EQ(itemsOf(c.weight), QStringList({"kg", "lb"}));
    EXPECT_EQ(c.weight->currentText(), "kg");
    EXPECT_EQ(itemsOf(c.distance), QStringList({"km", "mile"}));
    // Distance is not replaced, so the default "km|[mile]|" selects mile.
    EXPECT_EQ(c.distance->currentText(), "mile");
    EXPECT_EQ(itemsOf(c.length), QStringList({"mm", "cm", "inch"}));
    EXPECT_EQ(c.length->currentText(), "inch");
}

TEST_F(OptionsDlg, WeekdayNamesFollowTheLocaleFromSunday)
{
    struct
    {
        QLocale locale;
        QStringList names;
    } const cases[] = {
        {QLocale::c(), {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}},
        {QLocale(QLocale::German, QLocale::Germany),
         {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}},
        {QLocale(QLocale::French, QLocale::France),
         {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"}},
    };
    // Weekday 4 selects the fourth name, index 3, in every locale.
    WriteOptions({{"calendar", "weekday", "4"}});
    // A default-constructed QLocale holds the current default, which is restored after the loop.
    const QLocale previous;
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.locale.name().toStdString());
        // The default locale is set before each dialog is built, and the names are expected to
        // come from it. The C locale gives the English names.
        QLocale::setDefault(test.locale);
        CToviOptionsDlg dialog(options());
        const Controls c = controlsOf(dialog);
        EXPECT_EQ(itemsOf(c.weekday), test.names);
        EXPECT_EQ(c.weekday->currentText(), test.names[3]);
    }
    QLocale::setDefault(previous);
}

// Values the dialog cannot show are shown as their nearest allowed value (or
// none), and OK without a touch stores what was shown.
TEST_F(OptionsDlg, OutOfRangeValuesAreShownInRangeAndStoredSoByOk)
{
    // For each stored set: the texts and check state expected on screen, then every element
    // expected after OK, in file order.
    struct
    {
        QList<OptionTag> stored;
        QString exStats, preview, weekday, startup;
        bool showTime;
        QStringList written;
    } const cases[] = {
        {{{"homepage", "exstatsdays", "3"},
          {"reminder", "previewrange", "0"},
          {"calendar", "weekday", "9"},
          {"login", "homepage", "6"},
          {"calendar", "showtime", "TRUE"}},
         "7",
         "1",
         "Sunday",
         "",
         true,
         {"login/homepage=0", "homepage/exstatsdays=7", "homepage/quicklinks=1", "conversion/weight=kg|[lb]|",
          "conversion/distance=km|[mile]|", "conversion/length=cm|[inch]|", "calendar/showtime=true",
          "calendar/weekday=1", "reminder/previewrange=1"}},
        {{{"homepage", "exstatsdays", "400"},
          {"reminder", "previewrange", "99"},
          {"calendar", "weekday", "7"},
          {"login", "homepage", "4"},
          {"calendar", "showtime", "1"}},
         "365",
         "35",
         "Saturday",
         "Statistic Reports",
         false,
         {"login/homepage=4", "homepage/exstatsdays=365", "homepage/quicklinks=1",
          "conversion/weight=kg|[lb]|", "conversion/distance=km|[mile]|", "conversion/length=cm|[inch]|",
          "calendar/showtime=false", "calendar/weekday=7", "reminder/previewrange=35"}},
        // Leading digits count; missing options give the lower bounds, Sunday,
        // the time link and no startup page; missing units give empty lists.
        {{{"homepage", "exstatsdays", " 12 days"},
          {"reminder", "previewrange", nullptr},
          {"calendar", "weekday", nullptr},
          {"login", "homepage", nullptr},
          {"calendar", "showtime", nullptr},
          {"conversion", "weight", nullptr}},
         "12",
         "1",
         "Sunday",
         "",
         true,
         {"homepage/exstatsdays=12", "homepage/quicklinks=1", "conversion/distance=km|[mile]|",
          "conversion/length=cm|[inch]|", "reminder/previewrange=1", "calendar/weekday=1", "login/homepage=0",
          "conversion/weight=", "calendar/showtime=true"}},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.written.join(' ').toStdString());
        WriteOptions(test.stored);
        CToviOptionsDlg dialog(options());
        const Controls c = controlsOf(dialog);
        EXPECT_EQ(c.exStats->text(), test.exStats);
        EXPECT_EQ(c.preview->text(), test.preview);
        EXPECT_EQ(c.weekday->currentText(), test.weekday);
        EXPECT_EQ(c.startup->currentText(), test.startup);
        EXPECT_EQ(c.showTime->isChecked(), test.showTime);
        // The dialog is shown so the mouse click reaches a visible OK button.
        dialog.show();
        // Created before the click, so any message box raised by OK is counted. A count of 0 means
        // no range check complained.
        toviMessageBoxScript script;
        QTest::mouseClick(c.ok, Qt::LeftButton);
        EXPECT_EQ(script.Count(), 0);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // In the third case, options missing from the file are appended after the existing ones in
        // the order shown, and the empty weight list is written as an empty value.
        EXPECT_EQ(Elements(), test.written);
    }
}

TEST_F(OptionsDlg, RangeChecksRefuseWithTheirMessageAndSaveNothing)
{
    // The three messages the checks can show. A field that parses as an integer but is out of
    // range names its bounds.
    const QString exStatsRange = "Please enter an integer between 7 and 365.";
    const QString previewRange = "Please enter an integer between 1 and 35.";
    const QString notInteger = "Please enter an integer.";
    struct
    {
        const char* field;
        QString text;
        QString message; // empty: accepted
    } const cases[] = {
        {"exStatsDays", "6", exStatsRange},
        {"exStatsDays", "366", exStatsRange},
        {"exStatsDays", "-7", exStatsRange},
        {"exStatsDays", "", notInteger},
        {"exStatsDays", "12x", notInteger},
        {"exStatsDays", "abc", notInteger},
        {"exStatsDays", "7", ""},
        {"exStatsDays", "365", ""},
        {"previewRange", "0", previewRange},
        {"previewRange", "36", previewRange},
        {"previewRange", "9999999999", notInteger},
        {"previewRange", " ", notInteger},
        {"previewRange", "1", ""},
        {"previewRange", "35", ""},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(std::string(test.field) + " \"" + test.text.toStdString() + "\"");
        // Both fields start at 20, so only the edited field can fail. Every accepted text differs
        // from 20, so an accepted OK must change the file.
        WriteOptions({{"homepage", "exstatsdays", "20"}, {"reminder", "previewrange", "20"}});
        // The raw bytes are kept to prove that a refused OK leaves the file byte for byte
        // unchanged.
        const QByteArray before = toviTestRead(path);
        CToviOptionsDlg dialog(options());
        const Controls c = controlsOf(dialog);
        dialog.show();
        auto* edit = dialog.findChild<QLineEdit*>(test.field);
        ASSERT_NE(edit, nullptr);
        replaceText(edit, test.text);

        toviMessageBoxScript script;
        QTest::mouseClick(c.ok, Qt::LeftButton);
        if (test.message.isEmpty())
        {
            EXPECT_EQ(script.Count(), 0);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_NE(toviTestRead(path), before);
            continue;
        }
        // A refusal shows exactly one box, with the field's message and the exclamation icon.
        ASSERT_EQ(script.Count(), 1);
        EXPECT_EQ(script.Last().text, test.message);
        EXPECT_EQ(script.Last().type & MB_ICONMASK, unsigned(MB_ICONEXCLAMATION));
        // A refused OK keeps the dialog open and not accepted, and selects the whole field text so
        // the user can type over it.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(edit->selectedText(), edit->text());
        EXPECT_EQ(toviTestRead(path), before);
    }
}

TEST_F(OptionsDlg, OkWritesEveryOptionInItsStoredForm)
{
    WriteOptions();
    CToviOptionsDlg dialog(options());
    const Controls c = controlsOf(dialog);
    dialog.show();
    // Three Downs from Home (stored 1) reach "Statistic Reports", which is written as 4.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(c.startup, Qt::Key_Down);
    replaceText(c.exStats, "120");
    replaceText(c.preview, "21");
    // Up moves each unit list from its second unit to its first, so "kg|[lb]|" is written as
    // "[kg]|lb|".
    QTest::keyClick(c.weight, Qt::Key_Up);
    QTest::keyClick(c.distance, Qt::Key_Up);
    QTest::keyClick(c.length, Qt::Key_Up);
    // Down moves from Sunday to Monday, written as 2. Space toggles the time box from true to
    // false.
    QTest::keyClick(c.weekday, Qt::Key_Down);
    c.showTime->setFocus();
    QTest::keyClick(c.showTime, Qt::Key_Space);

    toviMessageBoxScript script;
    QTest::mouseClick(c.ok, Qt::LeftButton);
    EXPECT_EQ(script.Count(), 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Elements(),
              QStringList({"login/homepage=4", "homepage/exstatsdays=120", "homepage/quicklinks=1",
                           "conversion/weight=[kg]|lb|", "conversion/distance=[km]|mile|",
                           "conversion/length=[cm]|inch|", "calendar/showtime=false", "calendar/weekday=2",
                           "reminder/previewrange=21"}));
    // What the rest of the program reads back.
    QString unit;
    // GetUnit is expected to return the bracketed unit, here kg.
    EXPECT_TRUE(options().GetUnit("weight", unit));
    EXPECT_EQ(unit, "kg");
}

TEST_F(OptionsDlg, CancelWritesNothing)
{
    for (bool escape : {false, true})
    {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        WriteOptions();
        const QByteArray before = toviTestRead(path);
        CToviOptionsDlg dialog(options());
        const Controls c = controlsOf(dialog);
        dialog.show();
        QTest::keyClick(c.startup, Qt::Key_Down);
        // The out-of-range 3 is left in the field, and dismissing still shows no message: Cancel
        // and Escape do not run the range checks.
        replaceText(c.exStats, "3");
        replaceText(c.preview, "20");
        QTest::keyClick(c.weight, Qt::Key_Up);
        c.showTime->setChecked(false);
        toviMessageBoxScript script;
        // Escape sent to the dialog is expected to reject it just as the Cancel button does.
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(c.cancel, Qt::LeftButton);
        EXPECT_EQ(script.Count(), 0);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
        // The file is byte for byte unchanged after either way of dismissing.
        EXPECT_EQ(toviTestRead(path), before);
    }
}

TEST_F(OptionsDlg, UnitListsShowTheirUnitsAndAreWrittenBackAsShown)
{
    struct
    {
        const char* stored;
        QStringList units;
        QString selected;
        const char* written;
    } const cases[] = {
        {"kg|[lb]|", {"kg", "lb"}, "lb", "kg|[lb]|"},
        {"[kg]|lb|", {"kg", "lb"}, "kg", "[kg]|lb|"},
        {"kg|lb|", {"kg", "lb"}, "", "kg|lb|"},         // nothing bracketed
        {"[kg]|[lb]|", {"kg", "lb"}, "kg", "[kg]|lb|"}, // the first bracketed one
        {"kg|[lb]", {"kg"}, "", "kg|"},                 // after the last "|" is ignored
        {"[[kg]]|lb|", {"kg", "lb"}, "", "kg|lb|"},     // four brackets select nothing
        {"", {}, "", ""},
    };
    // Each unit is the text before a "|", and brackets around one unit select it. OK writes the
    // list back with brackets only around the current unit, so "[kg]|[lb]|" becomes "[kg]|lb|".
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.stored);
        WriteOptions({{"conversion", "weight", test.stored}});
        CToviOptionsDlg dialog(options());
        const Controls c = controlsOf(dialog);
        EXPECT_EQ(itemsOf(c.weight), test.units);
        EXPECT_EQ(c.weight->currentText(), test.selected);
        dialog.show();
        // OK is pressed without touching anything, so the written text comes only from what the
        // dialog parsed.
        QTest::mouseClick(c.ok, Qt::LeftButton);
        QString written;
        // GetText returns the raw stored value, brackets included.
        EXPECT_TRUE(options().GetText("conversion", "weight", written));
        EXPECT_EQ(written, QString::fromUtf8(test.written));
    }
}

TEST_F(OptionsDlg, UnreadableOptionsShowTheDefaultsAndOkWritesNothing)
{
    // A file cut off in the middle of an element, which does not load.
    ASSERT_TRUE(toviTestWrite(path, "<options><option section=\"calendar\""));
    const QByteArray before = toviTestRead(path);
    CToviOptionsDlg dialog(options());
    const Controls c = controlsOf(dialog);
    // The dialog falls back to the lower bounds, Sunday, a checked time box, no units and no
    // startup page.
    EXPECT_EQ(c.exStats->text(), "7");
    EXPECT_EQ(c.preview->text(), "1");
    EXPECT_EQ(c.weekday->currentIndex(), 0);
    EXPECT_TRUE(c.showTime->isChecked());
    EXPECT_EQ(c.weight->count(), 0);
    EXPECT_EQ(c.startup->currentIndex(), -1);
    dialog.show();
    // OK is accepted, yet the file is left byte for byte as it was.
    QTest::mouseClick(c.ok, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(toviTestRead(path), before);
}

// The Profile menu's entry works on the logged-in profile's options.
TEST_F(OptionsDlg, EntryPointEditsTheLoggedInProfile)
{
    // The data directory is removed and recreated, so only the profile created below exists.
    QDir(CToviPathBuilder::GetDataPath()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(CToviPathBuilder::GetDataPath()));
    // An empty result means the profile was created.
    ASSERT_EQ(toviTestCreateProfiles({{"Ann"}}), "");
    CToviLogin* login = toviGetLoginObject();
    ASSERT_EQ(toviTestLogIn("Ann"), toviSuccess);
    // Ann's options are read straight from her profile's options file, independent of the dialog.
    const CToviOptions ann = CToviOptions::ForFile(CToviPathBuilder::GetProfileOptionsDataPath("Ann"));

    // Cancel runs first, while exstatsdays is still the default 7; the confirmed run then stores
    // 30.
    for (bool confirm : {false, true})
    {
        // The callback runs once the options dialog is modal: it types 30 and presses OK or
        // Cancel. The handle is expected to be true once the callback has run.
        auto driven = toviWhenModal<CToviOptionsDlg>(
            [&](CToviOptionsDlg* dialog)
            {
                replaceText(dialog->findChild<QLineEdit*>("exStatsDays"), "30");
                QTest::mouseClick(dialog->findChild<QPushButton*>(confirm ? "ok" : "cancel"), Qt::LeftButton);
            });
        // The entry point returns the dialog's result: Accepted for OK, Rejected for Cancel.
        EXPECT_EQ(toviShowOptionsDlg(nullptr), confirm ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_TRUE(*driven);
        int days = 0;
        EXPECT_TRUE(ann.GetNumber("homepage", "exstatsdays", days));
        EXPECT_EQ(days, confirm ? 30 : 7);
    }
    // Logs out and gives the login an empty dialog runner, so later tests start without a
    // logged-in profile.
    login->LogOut();
    CToviLogin::SetDialogRunner({});
}
} // namespace
