// The password field: masking, the length limit, the wiped copy of the text,
// the one-item context menu, clipboard and undo, and the strength rating.

#include "CToviSecureEdit.h"
#include "toviTestApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Each test gets a fresh window holding the field and a plain QLineEdit, so a test can move the
// focus away from the field and then check whether a call brings it back.
class SecureEdit : public testing::Test
{
protected:
    // Every widget below needs the one application object, so the suite stops at once if it cannot
    // be had.
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    void SetUp() override
    {
        m_pEdit = new CToviSecureEdit(&m_Window);
        m_pOther = new QLineEdit(&m_Window);
        auto* layout = new QVBoxLayout(&m_Window);
        layout->addWidget(m_pEdit);
        layout->addWidget(m_pOther);
        // Security is set up before the window is shown and before any key reaches the field, so
        // every character a test types already goes through it.
        m_pEdit->InitializeSecurity();
        m_Window.show();
        m_Window.activateWindow();
        // The test waits for the window to be active because hasFocus only reports true for the
        // focus widget of an active window, which the focus check after OnDelete depends on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_Window));
        m_pEdit->setFocus();
    }

    // The copy as text; "<null>" when there is none.
    std::string Copy() const
    {
        const char* content = m_pEdit->GetContent();
        if (!content)
            return "<null>";
        // The copy must end in a terminator exactly at GetContentSize, so strlen and the stored
        // size agree; a mismatch is reported, but the string is still built from the size, so
        // stray bytes would show in the comparison too.
        EXPECT_EQ(std::strlen(content), std::size_t(m_pEdit->GetContentSize()));
        return std::string(content, std::size_t(m_pEdit->GetContentSize()));
    }

    QMenu* OpenContextMenu()
    {
        const QPoint local = m_pEdit->rect().center();
        // The event carries both the centre's local point and its global point and is sent
        // synchronously, so the menu it opens is already the active popup when the next line asks
        // for it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, m_pEdit->mapToGlobal(local));
        QApplication::sendEvent(m_pEdit, &event);
        // qobject_cast gives null when no popup opened, so callers can assert on the result.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    QWidget m_Window;
    CToviSecureEdit* m_pEdit = nullptr;
    QLineEdit* m_pOther = nullptr;
};

TEST_F(SecureEdit, TypedTextIsMaskedAndCopied)
{
    QTest::keyClicks(m_pEdit, "Secret1!");
    EXPECT_EQ(m_pEdit->echoMode(), QLineEdit::Password);
    // Eight characters give eight mask characters, while text() still holds the plain letters.
    EXPECT_EQ(m_pEdit->displayText(), QStringLiteral("********"));
    EXPECT_EQ(Copy(), "Secret1!");
    EXPECT_EQ(m_pEdit->GetContentSize(), 8);
}

TEST_F(SecureEdit, CopyFollowsTypingAndBackspace)
{
    // Before any input there is no copy at all: GetContent gives null rather than an empty string,
    // and the size is 0.
    EXPECT_EQ(Copy(), "<null>");
    EXPECT_EQ(m_pEdit->GetContentSize(), 0);
    QTest::keyClicks(m_pEdit, "abc");
    EXPECT_EQ(Copy(), "abc");
    QTest::keyClick(m_pEdit, Qt::Key_Backspace);
    EXPECT_EQ(Copy(), "ab");
    QTest::keyClick(m_pEdit, Qt::Key_Home);
    QTest::keyClicks(m_pEdit, "X");
    // An insert at the start of the text, not only an append, is mirrored in the copy.
    EXPECT_EQ(Copy(), "Xab");
    QTest::keyClick(m_pEdit, Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(m_pEdit, Qt::Key_Backspace);
    // Deleting the last character releases the copy instead of leaving an empty one.
    EXPECT_EQ(Copy(), "<null>");
    EXPECT_EQ(m_pEdit->GetContentSize(), 0);
}

TEST_F(SecureEdit, InputStopsAtThirtyCharacters)
{
    const std::string typed = "abcdefghijklmnopqrstuvwxyz0123456789"; // 36
    QTest::keyClicks(m_pEdit, typed.c_str());
    // The last six clicks are dropped, so the field and the copy both hold exactly the first 30
    // characters.
    EXPECT_EQ(m_pEdit->text().size(), 30);
    EXPECT_EQ(m_pEdit->displayText(), QString(30, QLatin1Char('*')));
    EXPECT_EQ(Copy(), typed.substr(0, 30));

    // SetContent obeys the same limit as typing: the 36-byte string is cut to its first 30 bytes.
    m_pEdit->SetContent(typed.c_str());
    EXPECT_EQ(Copy(), typed.substr(0, 30));
}

TEST_F(SecureEdit, SetContentRefreshesTheCopyInUtf8)
{
    m_pEdit->SetContent("Zoë\xF0\x9F\x98\x80"); // ë is 2 bytes, U+1F600 is 4
    EXPECT_EQ(m_pEdit->text(), QStringLiteral(u"Zoë\U0001F600"));
    EXPECT_EQ(Copy(), "Zoë\xF0\x9F\x98\x80");
    // The size counts UTF-8 bytes: "Z" and "o" are 1 each, "ë" is 2 and U+1F600 is 4, giving 8.
    EXPECT_EQ(m_pEdit->GetContentSize(), 8);
    EXPECT_EQ(m_pEdit->displayText(), QStringLiteral("*****")); // one mask per UTF-16 unit

    // A null pointer empties both the field and the copy.
    m_pEdit->SetContent(nullptr);
    EXPECT_TRUE(m_pEdit->text().isEmpty());
    EXPECT_EQ(Copy(), "<null>");
}

TEST_F(SecureEdit, DeleteContentLeavesTheWindowText)
{
    m_pEdit->SetContent("secret");
    m_pEdit->DeleteContent();
    EXPECT_EQ(Copy(), "<null>");
    EXPECT_EQ(m_pEdit->GetContentSize(), 0);
    EXPECT_EQ(m_pEdit->EstimateContentQuality(), 0);
    // Only the copy is released: the field keeps "secret", and with nothing to rate the score is
    // 0.
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("secret"));

    QTest::keyClick(m_pEdit, Qt::Key_End);
    QTest::keyClicks(m_pEdit, "!");
    // The next keystroke rebuilds the copy from the whole field text, so it holds "secret!" and
    // not just "!".
    EXPECT_EQ(Copy(), "secret!");
}

TEST_F(SecureEdit, OnDeleteEmptiesFieldAndCopyAndTakesTheFocus)
{
    QTest::keyClicks(m_pEdit, "secret");
    m_pOther->setFocus();
    ASSERT_FALSE(m_pEdit->hasFocus());

    // OnDelete is called while the other line edit has the focus, to show that it moves the focus
    // back to the field.
    m_pEdit->OnDelete();
    EXPECT_TRUE(m_pEdit->text().isEmpty());
    EXPECT_EQ(Copy(), "<null>");
    EXPECT_EQ(m_pEdit->GetContentSize(), 0);
    EXPECT_TRUE(m_pEdit->hasFocus());

    // Nothing of the deleted text is left to undo.
    m_pEdit->undo();
    EXPECT_TRUE(m_pEdit->text().isEmpty());
    EXPECT_EQ(Copy(), "<null>");
}

TEST_F(SecureEdit, OnDeleteClearsTheFieldAlsoWhenTheCopyIsAlreadyReleased)
{
    // The copy is released first, so OnDelete has only the field left to empty and must still do
    // that.
    m_pEdit->SetContent("secret");
    m_pEdit->DeleteContent();
    m_pEdit->OnDelete();
    EXPECT_TRUE(m_pEdit->text().isEmpty());
    EXPECT_EQ(Copy(), "<null>");
}

TEST_F(SecureEdit, ContextMenuOffersOnlyDeleteWhichClearsFieldAndCopy)
{
    QTest::keyClicks(m_pEdit, "secret");
    QPointer<QMenu> menu = OpenContextMenu();
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("&Delete"));

    // The key goes to the menu itself; D triggers the "&Delete" item by its mnemonic, which also
    // closes the menu.
    QTest::keyClick(menu, Qt::Key_D); // the item's mnemonic
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(m_pEdit->text().isEmpty());
    EXPECT_EQ(Copy(), "<null>");

    // Deferred deletions are flushed so that a menu deleted through deleteLater is really gone
    // before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isNull()) << "each menu is deleted when it closes";
}

TEST_F(SecureEdit, ContextMenuClosedWithoutChoiceKeepsTheText)
{
    QTest::keyClicks(m_pEdit, "secret");
    QMenu* menu = OpenContextMenu();
    ASSERT_TRUE(menu);
    // Escape closes the menu without triggering its item, so the copy keeps the typed text.
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Copy(), "secret");
}

TEST_F(SecureEdit, TextNeverReachesTheClipboardButKeyboardPasteWorks)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A known text is put on the clipboard first, so any copy or cut from the field would show as
    // a change.
    clipboard->setText(QStringLiteral("outside"));
    QTest::keyClicks(m_pEdit, "secret");
    QTest::keyClick(m_pEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_pEdit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("outside"));
    EXPECT_EQ(Copy(), "secret");
    // Cut only deletes the selection.
    QTest::keyClick(m_pEdit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("outside"));
    // Ctrl+X removed the selected text, so the copy is released while the clipboard stays as it
    // was.
    EXPECT_EQ(Copy(), "<null>");

    QTest::keyClicks(m_pEdit, "secret");

    QTest::keyClick(m_pEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_pEdit, Qt::Key_V, Qt::ControlModifier);
    // The paste replaces the selected "secret" with the clipboard's text, and the copy follows it.
    EXPECT_EQ(Copy(), "outside");
}

TEST_F(SecureEdit, UndoAndRedoNeverBringBackReplacedText)
{
    QTest::keyClicks(m_pEdit, "secret");
    QTest::keyClick(m_pEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(m_pEdit, "x");
    QTest::keyClick(m_pEdit, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(m_pEdit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Copy(), "<null>"); // undo in a password field only empties it
    // Both redo shortcuts are tried; neither brings back "secret" or "x".
    QTest::keyClick(m_pEdit, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(m_pEdit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Copy(), "<null>");
    EXPECT_TRUE(m_pEdit->text().isEmpty());
}

// One row of the rating table: the UTF-8 text, the byte count GetContentSize must report and the
// score EstimateContentQuality must give.
struct QualityCase
{
    const char* text;
    int bytes;
    int expected;
};

// n = bytes of UTF-8; for each of digits, symbols, upper, lower with
// p = count * 100 / n < 25 the score loses 25 - p; under 10 bytes it loses 90.
const QualityCase kQualityCases[] = {
    {"", 0, 0},
    {"aB3$xyz", 7, 0},                            // under 8
    {"abcdefgh", 8, -65},                         // 100 - 25 - 25 - 25 - 90
    {"aB3$aB3$aB3$", 12, 100},                    // every class a quarter
    {"Password1", 9, -43},                        // 100 - 14 - 25 - 14 - 90
    {"abcdefgh1", 9, -54},                        // 100 - 14 - 25 - 25 - 90
    {"abcdefgh12", 10, 45},                       // 100 - 5 - 25 - 25, no short-text penalty at 10
    {"1234567!!!!!!!!ABCDEFGHabcdefg", 30, 96},   // 7/30 is 23 in integer division
    {" \x7f:@[`{~", 8, -65},                      // symbols from every gap of ASCII
    {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 8, -90}, // four "é": bytes above 127 are in no class
    {"Ab1$Ab1$\xC3\xA9\xC3\xA9", 12, 64},         // each class 2/12 = 16, not raised by the "é"s
    {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 8, -90}, // two characters outside the BMP, 8 bytes
};

TEST_F(SecureEdit, ContentQuality)
{
    for (const QualityCase& row : kQualityCases)
    {
        // Each row's SetContent replaces the previous row's content, so the byte count checks each
        // row on its own.
        m_pEdit->SetContent(row.text);
        EXPECT_EQ(m_pEdit->GetContentSize(), row.bytes) << '"' << row.text << '"';
        EXPECT_EQ(m_pEdit->EstimateContentQuality(), row.expected) << '"' << row.text << '"';
    }
}

TEST_F(SecureEdit, TypedPasswordIsRated)
{
    QTest::keyClicks(m_pEdit, "aB3$aB3$aB3$");
    EXPECT_EQ(m_pEdit->EstimateContentQuality(), 100);
    QTest::keyClick(m_pEdit, Qt::Key_Backspace);
    QTest::keyClick(m_pEdit, Qt::Key_Backspace);
    QTest::keyClick(m_pEdit, Qt::Key_Backspace); // "aB3$aB3$a": 9 bytes
    // The three lower-case a's make 300 / 9 = 33 percent and lose nothing; B, 3 and $ appear twice
    // each, 200 / 9 = 22, losing 3 apiece; under 10 bytes costs 90, so the score is 1.
    EXPECT_EQ(m_pEdit->EstimateContentQuality(), 100 - 3 - 3 - 3 - 90);
}
} // namespace
