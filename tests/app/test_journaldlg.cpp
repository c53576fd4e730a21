// The Day Journal dialog on a real profile database, its answers played
// through the dialog seam: the day's note shown and stored, Cancel and an
// unchanged text storing nothing, a cleared field deleting the note, and a
// database that cannot be used told in a message box.

#include "CToviDayJournal.h"
#include "CToviJournalDlg.h"
#include "toviDialog.h"
#include "toviMessageBoxScript.h"
#include "toviProfileTestUtils.h"
#include "toviQStringPrint.h"
#include "toviTestApplication.h"

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
class JournalDialog : public testing::Test
{
protected:
    // The test application is created once for the whole suite, before any test builds a dialog.
    static void SetUpTestSuite() { toviTestApplication(); }

    // Each test starts from a cleared data folder holding the single profile "Ann", and path names
    // that profile's database, which both the dialog and Note open.
    void SetUp() override
    {
        toviTestClearDataFolder();
        // The setup stops here unless profile creation returns an empty string.
        ASSERT_EQ(toviTestCreateProfile("Ann", "pw"), "");
        path = CToviPathBuilder::GetProfileDbPath("Ann");
    }
    // Removing the handler after each test keeps a lambda that captures this fixture from
    // answering the dialogs of a later test.
    void TearDown() override { toviSetDialogHandler({}); }

    // Answers the next dialog: records what it showed, types `text` (unless
    // null) and presses `button`.
    void Answer(const QString& text, const char* button)
    {
        // text and button are captured by value, so the handler stays valid after Answer returns;
        // it must be installed before EditDay shows the dialog.
        toviSetDialogHandler(
            [this, text, button](QDialog& dialog)
            {
                ++shown;
                caption = dialog.windowTitle();
                auto* day = dialog.findChild<QLabel*>("day");
                // A placeholder text puts a missing child into the comparison, so the test fails
                // on it instead of crashing.
                dayText = day ? day->text() : QString("<no label>");
                auto* edit = dialog.findChild<QPlainTextEdit*>("text");
                shownText = edit ? edit->toPlainText() : QString("<no edit>");
                // A null QString types nothing, which the "ok unchanged" row relies on; an empty
                // but non-null string still replaces the text, and that clears the field.
                if (edit && !text.isNull())
                    edit->setPlainText(text);
                // The button is found by its object name ("ok" or "cancel"), and the result its
                // click leaves is what the handler reports back.
                dialog.findChild<QPushButton*>(button)->click();
                return dialog.result();
            });
    }

    QString Note(const QDate& day)
    {
        // The comparison fails unless GetText wrote into text, because it starts as "<error>".
        QString text = "<error>";
        CToviDayJournal(path).GetText(day, text);
        return text;
    }

    QString path;
    int shown = 0;
    QString caption, dayText, shownText;
    const QDate day{2026, 12, 13};
};

TEST_F(JournalDialog, ShowsTheDaysNoteAndStoresTheNewText)
{
    ASSERT_EQ(CToviDayJournal(path).SetText(day, "Before"), toviSuccess);
    Answer(QString::fromUtf8("After: it's \"Zoë's\" day\nsecond line"), "ok");
    EXPECT_TRUE(CToviJournalDlg::EditDay(path, day));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(caption, "Day Journal");
    EXPECT_EQ(dayText, QLocale::system().toString(day, QLocale::LongFormat));
    EXPECT_EQ(shownText, "Before");
    EXPECT_EQ(Note(day), QString::fromUtf8("After: it's \"Zoë's\" day\nsecond line"));
    EXPECT_EQ(Note(day.addDays(1)), "") << "only that day";
}

TEST_F(JournalDialog, CancelOrAnUnchangedTextStoresNothingAndAClearedFieldDeletes)
{
    ASSERT_EQ(CToviDayJournal(path).SetText(day, "Kept"), toviSuccess);
    // The rows run in order on the same day, so each one starts from the note the previous row
    // left; after "cleared" the day is empty, which is why the last row writes to an empty day.
    const struct
    {
        const char* what;
        QString typed;
        const char* button;
        bool changed;
        QString after;
    } cases[] = {
        {"cancel", "Typed", "cancel", false, "Kept"},
        {"ok unchanged", QString(), "ok", false, "Kept"},
        {"cleared", "", "ok", true, ""},
        {"new note on an empty day", "Fresh", "ok", true, "Fresh"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Answer(c.typed, c.button);
        // EditDay returns true only when the stored note changed.
        EXPECT_EQ(CToviJournalDlg::EditDay(path, day), c.changed);
        EXPECT_EQ(Note(day), c.after);
    }
}

TEST_F(JournalDialog, ADatabaseThatCannotBeUsedIsToldAndNoDialogShows)
{
    toviMessageBoxScript boxes{IDOK};
    Answer("never stored", "ok");
    // Appending ".missing" names a database that does not exist; the dialog must not open, and the
    // last check shows the file is not created either.
    EXPECT_FALSE(CToviJournalDlg::EditDay(path + ".missing", day));
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Last().text.startsWith("The day journal could not be read")) << boxes.Last().text;
    // Only the icon bits are compared, so the buttons of the box do not matter.
    EXPECT_EQ(boxes.Last().type & MB_ICONMASK, unsigned(MB_ICONSTOP));
    EXPECT_FALSE(QFile::exists(path + ".missing"));
}
} // namespace
