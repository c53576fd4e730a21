// The edit field that refuses characters: typed, pasted, dropped and set text,
// the length limit, and the tip that names what was refused.

#include "CToviEditEx.h"
#include "toviTestApplication.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// Fifteen characters, each refused by the fixture's field; the printable ASCII range used below
// has 95 characters, so 80 of them stay legal.
const QString kNameChars = QStringLiteral("\\/:*?\"|'<>&%_$;");

// Each test gets a fresh field that refuses the name characters and holds at most 60 characters.
class EditEx : public testing::Test
{
protected:
    // The fixture's member widget is constructed after this runs, and a widget needs the
    // application to exist first, so a missing application stops the suite before any field is
    // made.
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    void SetUp() override
    {
        m_Edit.SetIllegalChars(kNameChars);
        m_Edit.setMaxLength(60);
    }

    CToviEditEx m_Edit;
};

// gtest prints a std::string readably in failure messages, so texts are compared and reported
// through this.
std::string Std(const QString& s)
{
    return s.toStdString();
}

// The spy is made anew for each character, so the count is that character's refusals alone:
// exactly one signal, carrying the character itself.
TEST_F(EditEx, RefusesEveryIllegalCharacterTyped)
{
    for (const QChar c : kNameChars)
    {
        // Text and cursor are reset for each character, so one character's refusal cannot change
        // the next check.
        m_Edit.setText(QStringLiteral("ab"));
        m_Edit.setCursorPosition(1);
        QSignalSpy refused(&m_Edit, &CToviEditEx::illegalCharsRefused);
        QTest::keyClicks(&m_Edit, QString(c));
        EXPECT_EQ(m_Edit.text(), QStringLiteral("ab")) << "typed " << Std(c);
        EXPECT_EQ(m_Edit.cursorPosition(), 1) << "typed " << Std(c);
        ASSERT_EQ(refused.count(), 1) << "typed " << Std(c);
        EXPECT_EQ(refused.at(0).at(0).toString(), QString(c));
        // The field still takes legal typing where the cursor stayed.
        QTest::keyClicks(&m_Edit, QStringLiteral("x"));
        EXPECT_EQ(m_Edit.text(), QStringLiteral("axb")) << "after " << Std(c);
    }
}

// A legal key would replace the whole selection; a refused one must leave both the text and the
// selection as they were.
TEST_F(EditEx, RefusedKeyKeepsTheSelection)
{
    m_Edit.setText(QStringLiteral("keep me"));
    m_Edit.selectAll();
    QSignalSpy refused(&m_Edit, &CToviEditEx::illegalCharsRefused);
    QTest::keyClicks(&m_Edit, QStringLiteral("|"));
    EXPECT_EQ(m_Edit.text(), QStringLiteral("keep me"));
    EXPECT_EQ(m_Edit.selectedText(), QStringLiteral("keep me"));
    EXPECT_EQ(refused.count(), 1);
}

// The limit is raised to 200 so that the 80 legal characters are never cut by length, and any lost
// character would be a wrong refusal.
TEST_F(EditEx, KeepsEveryLegalCharacterTyped)
{
    QString legal;
    for (char16_t u = 0x20; u < 0x7f; ++u)
    {
        if (!kNameChars.contains(QChar(u)))
            legal += QChar(u);
    }
    ASSERT_LE(legal.size(), 80);
    m_Edit.setMaxLength(200);
    QSignalSpy refused(&m_Edit, &CToviEditEx::illegalCharsRefused);
    QTest::keyClicks(&m_Edit, legal);
    EXPECT_EQ(m_Edit.text(), legal);
    EXPECT_EQ(refused.count(), 0);
}

// The ways text reaches the field besides typing.
struct InputPath
{
    const char* name;
    std::function<void(CToviEditEx&, const QString&)> put;
};

// Each path receives a field whose cursor is already at the end of its text; the three clipboard
// paths set the clipboard first and then trigger a paste.
const InputPath kPaths[] = {
    {"Ctrl+V",
     [](CToviEditEx& edit, const QString& text)
     {
         QGuiApplication::clipboard()->setText(text);
         QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
     }},
    {"Shift+Insert",
     [](CToviEditEx& edit, const QString& text)
     {
         QGuiApplication::clipboard()->setText(text);
         QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
     }},
    {"menu paste",
     [](CToviEditEx& edit, const QString& text)
     {
         QGuiApplication::clipboard()->setText(text);
         edit.paste();
     }},
    {"insert", [](CToviEditEx& edit, const QString& text) { edit.insert(text); }},
    {"drop",
     [](CToviEditEx& edit, const QString& text)
     {
         QMimeData data;
         data.setText(text);
         // Dropped where the cursor is: at the end of the field.
         const QPoint at(edit.width() - 2, edit.height() / 2);
         // The enter event comes before the drop, as it does in a real drag.
         QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(&edit, &enter);
         QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
         QCoreApplication::sendEvent(&edit, &drop);
     }},
};

struct PasteCase
{
    QString before; // the field's text, the cursor at its end
    QString pasted;
    QString after;
    QString refused; // each refused character once, in order
};

// In the case "Legs & Back_2 (50%)" only the &, _ and % go, which leaves two spaces between "Legs"
// and "Back". In "<<>>" the two refused characters are each named once, and in the case with
// characters beyond the basic plane only the ";" is lost.
const PasteCase kPasteCases[] = {
    {"", "a/b", "ab", "/"},
    {"Run ", "Mon:Wed;Fri", "Run MonWedFri", ":;"},
    {"keep", kNameChars, "keep", kNameChars},
    {"", "Legs & Back_2 (50%)", "Legs  Back2 (50)", "&_%"},
    {"", "Zoë/Ünïcode \u00e9t\u00e9", "ZoëÜnïcode \u00e9t\u00e9", "/"},
    {"", QString::fromUtf8("\xF0\x9F\x92\xAA;x\xF0\x9F\x8D\x8E"),
     QString::fromUtf8("\xF0\x9F\x92\xAAx\xF0\x9F\x8D\x8E"), ";"},
    {"x", "<<>>", "x", "<>"},
    {"", "Plain Name 12", "Plain Name 12", ""},
};

TEST_F(EditEx, PastedDroppedAndInsertedTextLosesOnlyTheIllegalCharacters)
{
    for (const InputPath& path : kPaths)
    {
        for (const PasteCase& row : kPasteCases)
        {
            const std::string where = std::string(path.name) + ": " + Std(row.pasted);
            // Each path and row gets a new field, so no text, clipboard-driven state or spy count
            // carries over. The width of 200 gives the drop a point inside the field.
            CToviEditEx edit;
            edit.resize(200, 24);
            edit.SetIllegalChars(kNameChars);
            edit.setText(row.before);
            edit.end(false);
            QSignalSpy refused(&edit, &CToviEditEx::illegalCharsRefused);
            path.put(edit, row.pasted);
            EXPECT_EQ(Std(edit.text()), Std(row.after)) << where;
            // The names from every signal are joined, so a character named twice, or named by two
            // signals, fails the comparison with the row.
            QString named;
            for (const QList<QVariant>& signal : refused)
                named += signal.at(0).toString();
            EXPECT_EQ(Std(named), Std(row.refused)) << where;
        }
    }
}

TEST_F(EditEx, PasteReplacesTheSelectionAndKeepsTheCursorAfterIt)
{
    m_Edit.setText(QStringLiteral("hello world"));
    // Selecting "ll" and pasting "/X*Y/" keeps only "XY": "he" + "XY" + "o world". The cursor ends
    // after the inserted text, at 2 + 2 = 4.
    m_Edit.setSelection(2, 2); // "ll"
    QGuiApplication::clipboard()->setText(QStringLiteral("/X*Y/"));
    QTest::keyClick(&m_Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_Edit.text(), QStringLiteral("heXYo world"));
    EXPECT_EQ(m_Edit.cursorPosition(), 4);

    // A clipboard of refused characters only leaves text and selection alone.
    m_Edit.setSelection(0, 2);
    // Every pasted character is refused, so nothing replaces the selected "he".
    QGuiApplication::clipboard()->setText(QStringLiteral("///"));
    QTest::keyClick(&m_Edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_Edit.text(), QStringLiteral("heXYo world"));
    EXPECT_EQ(m_Edit.selectedText(), QStringLiteral("he"));
}

struct LengthCase
{
    const char* name;
    QString before;
    QString input;
    bool typed; // else pasted with Ctrl+V
    QString after;
};

TEST_F(EditEx, HoldsAtMostSixtyCharacters)
{
    const QString sixty(60, QLatin1Char('n'));
    const QString seventy(70, QLatin1Char('t'));
    // Where 58 characters are present and "/a/b/c" is pasted, cleaning leaves "abc" and only "ab"
    // fits. Where ten slashes lead a paste of 60 characters, the slashes are dropped before the
    // limit is applied, so all 60 "n" are kept.
    const LengthCase cases[] = {
        {"typed beyond the limit", "", seventy, true, QString(60, QLatin1Char('t'))},
        {"pasted beyond the limit", "", seventy, false, QString(60, QLatin1Char('t'))},
        {"full field takes nothing", sixty, "abc", true, sixty},
        {"full field pastes nothing", sixty, "abc", false, sixty},
        // The refused characters are removed first, so they take no room.
        {"refused characters take no room", QString(58, QLatin1Char('n')), "/a/b/c", false,
         QString(58, QLatin1Char('n')) + "ab"},
        {"illegal prefix of a long paste", "", QString(10, QLatin1Char('/')) + sixty, false, sixty},
        {"typed illegal at 59", QString(59, QLatin1Char('n')), "/z", true,
         QString(59, QLatin1Char('n')) + "z"},
    };
    for (const LengthCase& row : cases)
    {
        // The shared field is reused for each row, and setText with end(false) resets its text and
        // puts the cursor at the end.
        m_Edit.setText(row.before);
        m_Edit.end(false);
        if (row.typed)
        {
            QTest::keyClicks(&m_Edit, row.input);
        }
        else
        {
            QGuiApplication::clipboard()->setText(row.input);
            QTest::keyClick(&m_Edit, Qt::Key_V, Qt::ControlModifier);
        }
        EXPECT_EQ(Std(m_Edit.text()), Std(row.after)) << row.name;
        // This check holds even where the expected text was wrong, so the limit of 60 is always
        // checked.
        EXPECT_LE(m_Edit.text().size(), 60) << row.name;
    }
}

TEST_F(EditEx, TextSetByTheProgramIsCleanedToo)
{
    m_Edit.setText(QStringLiteral("My/Files?"));
    EXPECT_EQ(m_Edit.text(), QStringLiteral("MyFiles"));
    // Text set by the program is cleaned as well, so the field accepts the result.
    EXPECT_TRUE(m_Edit.hasAcceptableInput());

    // Characters made illegal later leave the field at once.
    CToviEditEx edit;
    // With no illegal characters set, this second field keeps every character.
    edit.setText(QStringLiteral("a;b/c"));
    EXPECT_EQ(edit.text(), QStringLiteral("a;b/c"));
    edit.SetIllegalChars(QStringLiteral(";"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab/c"));
    EXPECT_EQ(edit.GetIllegalChars(), QStringLiteral(";"));

    // An empty list allows everything again.
    edit.SetIllegalChars(QString());
    // Once the list is empty, a typed ";" is accepted and appended at the end.
    QTest::keyClicks(&edit, QStringLiteral(";"));
    EXPECT_EQ(edit.text(), QStringLiteral("ab/c;"));
}

TEST_F(EditEx, CharactersOutsideTheBasicPlaneCanBeIllegal)
{
    // These two characters lie outside the basic plane and share their first UTF-16 unit.
    const QString flex = QString::fromUtf8("\xF0\x9F\x92\xAA");
    const QString bulb = QString::fromUtf8("\xF0\x9F\x92\xA1");
    CToviEditEx edit;
    edit.SetIllegalChars(flex + "#");
    // The check takes a whole code point, which toUcs4 gives from the surrogate pair.
    EXPECT_TRUE(edit.IsIllegalChar(flex.toUcs4().at(0)));
    EXPECT_FALSE(edit.IsIllegalChar(bulb.toUcs4().at(0)));
    // Sharing a high surrogate with an illegal character does not make a
    // character illegal.
    ASSERT_EQ(flex.at(0), bulb.at(0));
    // Only the illegal character and "#" go; both copies of the other character survive whole.
    edit.insert(bulb + flex + "a#" + bulb);
    EXPECT_EQ(Std(edit.text()), Std(bulb + "a" + bulb));
}

TEST_F(EditEx, TipBelowTheFocusedFieldNamesTheRefusedCharacters)
{
    // The tip shows only for a focused field, so the window is shown and made active before
    // pasting.
    QWidget window;
    auto* edit = new CToviEditEx(&window);
    edit->SetIllegalChars(kNameChars);
    window.show();
    window.activateWindow();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(edit->hasFocus());

    QGuiApplication::clipboard()->setText(QStringLiteral("a<b>c"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    EXPECT_TRUE(QToolTip::isVisible());
    // The refused "<" and ">" appear in the tip escaped as HTML entities, separated by a space.
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("&lt; &gt;"))) << Std(QToolTip::text());
    // The tip is hidden so that it cannot affect later tests.
    QToolTip::hideText();
}
} // namespace
