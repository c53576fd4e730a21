// The seams through which the program asks its user: toviShowMessageBox,
// toviMessageBox, toviDebugString, the scripted-answers helper of
// tests/common, and who answers each seam without windows.

#include "toviFileDialog.h"
#include "toviInputDialog.h"
#include "toviMessageBox.h"
#include "toviMessageBoxScript.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

namespace
{
TEST(MessageBox, HandlerGetsTextCaptionTypeAndDecides)
{
    // Filled by copying the request inside the handler, so the fields can be checked after the
    // call returns.
    toviMessageBoxRequest seen;
    int calls = 0;
    toviSetMessageBoxHandler(
        [&](const toviMessageBoxRequest& request)
        {
            seen = request;
            ++calls;
            return IDNO;
        });
    const int answer = toviShowMessageBox(QStringLiteral("Delete it?"), QStringLiteral("Profiles"),
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    // Cleared before the checks: the lambda holds references to this test's locals, and leaving it
    // installed would let a later question call into a dead frame.
    toviSetMessageBoxHandler({});

    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.text, QStringLiteral("Delete it?"));
    EXPECT_EQ(seen.caption, QStringLiteral("Profiles"));
    // The type reaches the handler unchanged, icon and default-button bits included, as an
    // unsigned value.
    EXPECT_EQ(seen.type, unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
}

// toviMessageBox formats with printf rules and puts the program's own caption on the box. Here
// %.1f of 12.25 gives 12.2, %% gives one percent sign, and %05x of 0xbeef gives 0beef.
TEST(MessageBox, FormatsWithPrintfRulesUnderTheProgramCaption)
{
    // The script stands in for the handler while it lives, answers from its queue and records
    // every request.
    toviMessageBoxScript script{IDCANCEL};
    const int answer = toviMessageBox(MB_OKCANCEL | MB_ICONWARNING, "%s has %d items (%.1f%%) %c %05x",
                                      "Diet", 7, 12.25, 'z', 0xbeef);
    EXPECT_EQ(answer, IDCANCEL);
    // This is an ASSERT because Last() throws when nothing has been recorded.
    ASSERT_EQ(script.Count(), 1);
    EXPECT_EQ(script.Last().text, QStringLiteral("Diet has 7 items (12.2%) z 0beef"));
    EXPECT_EQ(script.Last().caption, QStringLiteral("Toviplan"));
    EXPECT_EQ(script.Last().type, unsigned(MB_OKCANCEL | MB_ICONWARNING));
}

// Both the format and the %s argument are read as UTF-8 bytes, so the umlauts and the diaeresis
// come through as single characters.
TEST(MessageBox, TextIsUtf8)
{
    toviMessageBoxScript script;
    toviMessageBox(MB_OK, "Profil \"%s\" gelöscht", "Zoë");
    EXPECT_EQ(script.Last().text, QStringLiteral(u"Profil \"Zoë\" gelöscht"));
}

// Of 3000 formatted bytes only the first 1023 reach the handler.
TEST(MessageBox, LongTextIsCutToTheBuffer)
{
    const std::string longText(3000, 'x');
    toviMessageBoxScript script;
    toviMessageBox(MB_OK, "%s", longText.c_str());
    EXPECT_EQ(script.Last().text, QString(1023, QLatin1Char('x')));
}

TEST(MessageBox, LongTextIsCutAtACharacterBoundary)
{
    // 1022 ASCII bytes leave room for only the first byte of "é".
    const std::string text = std::string(1022, 'a') + "\xc3\xa9" + std::string(10, 'b');
    toviMessageBoxScript script;
    toviMessageBox(MB_OK, "%s", text.c_str());
    // The cut drops the lone lead byte and also everything after it, so none of the b's survive.
    EXPECT_EQ(script.Last().text, QString(1022, QLatin1Char('a')));
    // The partial sequence must be removed rather than decoded into U+FFFD.
    EXPECT_FALSE(script.Last().text.contains(QChar::ReplacementCharacter));
}

// toviDebugString uses the same printf formatting and the same 1023-byte limit, but it writes to
// standard error and asks no one.
TEST(MessageBox, DebugStringGoesToStandardErrorAndIsCut)
{
    // The gtest capture functions work in pairs: every CaptureStderr needs a GetCapturedStderr
    // before the next capture.
    testing::internal::CaptureStderr();
    toviDebugString("value=%d name=%s\n", 42, "abc");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "value=42 name=abc\n");

    const std::string longText(5000, 'y');
    testing::internal::CaptureStderr();
    toviDebugString("%s", longText.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(1023, 'y'));
}

// --- the scripted-answers helper -------------------------------------------

TEST(MessageBoxScript, AnswersInOrderThenDefaultButtons)
{
    // The answers given at construction and the pushed answer join one queue and are used first
    // in, first out. Remaining counts what is still queued.
    toviMessageBoxScript script{IDYES, IDRETRY};
    script.Push(IDIGNORE);
    EXPECT_EQ(script.Remaining(), 3);
    EXPECT_EQ(toviMessageBox(MB_YESNO, "one"), IDYES);
    EXPECT_EQ(toviMessageBox(MB_RETRYCANCEL, "two"), IDRETRY);
    EXPECT_EQ(toviMessageBox(MB_ABORTRETRYIGNORE, "three"), IDIGNORE);
    // Unscripted counts only the requests answered after the queue ran out.
    EXPECT_EQ(script.Unscripted(), 0);
    // With the queue empty, the default button answers: the third button of Yes/No/Cancel is
    // Cancel.
    EXPECT_EQ(toviMessageBox(MB_YESNOCANCEL | MB_DEFBUTTON3, "four"), IDCANCEL);
    EXPECT_EQ(script.Unscripted(), 1);
    EXPECT_EQ(script.Remaining(), 0);
    ASSERT_EQ(script.Count(), 4);
    EXPECT_EQ(script.Requests()[0].text, QStringLiteral("one"));
    EXPECT_EQ(script.Requests()[3].type, unsigned(MB_YESNOCANCEL | MB_DEFBUTTON3));
}

// Last() with no recorded request throws std::logic_error rather than returning an empty request.
TEST(MessageBoxScript, LastWithoutRequestThrows)
{
    toviMessageBoxScript script;
    EXPECT_THROW(script.Last(), std::logic_error);
}

// While the inner script lives it takes every question. When it ends, the outer one is back with
// its queue untouched, so outer sees only the two later requests and its first answer is still
// IDOK.
TEST(MessageBoxScript, NestedScriptsRestoreTheEnclosingOne)
{
    toviMessageBoxScript outer{IDOK, IDCANCEL};
    {
        toviMessageBoxScript inner{IDNO};
        EXPECT_EQ(toviMessageBox(MB_YESNO, "inner"), IDNO);
        EXPECT_EQ(inner.Count(), 1);
    }
    EXPECT_EQ(toviMessageBox(MB_OKCANCEL, "outer 1"), IDOK);
    EXPECT_EQ(toviMessageBox(MB_OKCANCEL, "outer 2"), IDCANCEL);
    EXPECT_EQ(outer.Count(), 2);
    EXPECT_EQ(outer.Requests()[0].text, QStringLiteral("outer 1"));
}

TEST(MessageBox, HandlerMayReplaceItselfWhileAnswering)
{
    // The seam must keep the running handler alive when it is replaced, so
    // the handler's captures stay valid until it returns.
    int calls = 0;
    // Because answer is a constant, the lambda can return it without capturing it; only calls is
    // captured.
    const int answer = IDABORT;
    toviSetMessageBoxHandler(
        [&calls](const toviMessageBoxRequest&)
        {
            // From here on the handler object survives only if the seam keeps its own hold on it,
            // since ++calls below still uses the capture.
            toviSetMessageBoxHandler({});
            ++calls;
            return answer;
        });
    EXPECT_EQ(toviMessageBox(MB_ABORTRETRYIGNORE, "x"), IDABORT);
    EXPECT_EQ(calls, 1);
}

// One row per case: a box type and the button id that the default-button rule must pick for it.
struct DefaultButtonCase
{
    unsigned type;
    int expected;
};

// These rules are shared by the pure table test and the death tests. The default-button bits pick
// among the buttons of the set, and an index past the last button falls back to the first: OK with
// DEFBUTTON3 gives IDOK, and Retry/Cancel with DEFBUTTON3 gives IDRETRY.
const DefaultButtonCase kDefaultButtons[] = {
    {MB_OK, IDOK},
    {MB_OK | MB_DEFBUTTON3, IDOK},
    {MB_OKCANCEL, IDOK},
    {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
    {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
    {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
    {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},
    {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
    {MB_YESNO | MB_DEFBUTTON2 | MB_ICONSTOP, IDNO},
    {MB_RETRYCANCEL | MB_DEFBUTTON3, IDRETRY},
};

// DefaultButton is static, so it is checked here without any handler or script.
TEST(MessageBoxScript, DefaultButtonTable)
{
    for (const DefaultButtonCase& row : kDefaultButtons)
        EXPECT_EQ(toviMessageBoxScript::DefaultButton(row.type), row.expected) << "type " << row.type;
}

// --- no handler: the real box path -----------------------------------------
// Run in a freshly started child process ("threadsafe" death tests re-run the
// program for this one test), so that no QApplication of another test exists.
// The alarm turns a box that would wait for a user into a failure.

[[noreturn]] void answerWithoutHandler(unsigned type, bool coreApplication)
{
    alarm(20);
    // Exit code 100 matches no expected button, so a child that already has an application fails
    // instead of showing a window.
    if (QCoreApplication::instance())
        std::exit(100);
    int argc = 1;
    // The argv strings are writable arrays because QCoreApplication takes char**. argc must
    // outlive the application, and it does, because app is deleted before this frame ends.
    char arg0[] = "test";
    char* argv[] = {arg0, nullptr};
    QCoreApplication* app = coreApplication ? new QCoreApplication(argc, argv) : nullptr;
    // Clearing the handler ensures that the no-handler path answers.
    toviSetMessageBoxHandler({});
    const int answer = toviMessageBox(type, "Question %d", 7);
    delete app;
    // The button id becomes the exit status, which ExitedWithCode compares against the row.
    std::exit(answer);
}

TEST(MessageBoxDeathTest, WithoutHandlerOrApplicationTheDefaultButtonAnswers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const DefaultButtonCase& row : kDefaultButtons)
    {
        // The pattern also requires the question to appear on standard error as the program
        // caption, a colon and the formatted text.
        EXPECT_EXIT(answerWithoutHandler(row.type, false), testing::ExitedWithCode(row.expected),
                    "Toviplan: Question 7")
            << "type " << row.type;
    }
}

TEST(MessageBoxDeathTest, WithoutHandlerAndOnlyACoreApplicationTheDefaultButtonAnswers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A core application without a GUI still gets the default button: the second button of Yes/No
    // is No.
    EXPECT_EXIT(answerWithoutHandler(MB_YESNO | MB_DEFBUTTON2, true), testing::ExitedWithCode(IDNO),
                "Toviplan: Question 7");
}
// The test's handler answers first, then the program's presenter (a window),
// and with neither the question is logged and gets the answer of a program
// without windows: the default button, a cancelled dialog.
TEST(Seams, HandlerThenPresenterThenTheAnswerWithoutWindows)
{
    // A row says which seams are installed for all three kinds of question, and what each question
    // should answer.
    struct Case
    {
        bool handler;
        bool presenter;
        int box;
        const char* file;
        std::optional<QString> text;
    };
    const Case cases[] = {
        {true, true, IDABORT, "handler", QStringLiteral("handler")},
        {true, false, IDABORT, "handler", QStringLiteral("handler")},
        {false, true, IDRETRY, "presenter", QStringLiteral("presenter")},
        {false, false, IDNO, "", std::nullopt},
    };
    for (const Case& row : cases)
    {
        // Each row sets or clears all six seams, so no seam is left over from the previous row.
        toviSetMessageBoxHandler(row.handler ? toviMessageBoxHandler([](auto&) { return IDABORT; })
                                             : toviMessageBoxHandler());
        toviSetMessageBoxPresenter(row.presenter ? toviMessageBoxHandler([](auto&) { return IDRETRY; })
                                                 : toviMessageBoxHandler());
        toviSetFileDialogHandler(row.handler
                                     ? toviFileDialogHandler([](auto&) { return QStringLiteral("handler"); })
                                     : toviFileDialogHandler());
        toviSetFileDialogPresenter(
            row.presenter ? toviFileDialogHandler([](auto&) { return QStringLiteral("presenter"); })
                          : toviFileDialogHandler());
        toviSetInputHandler(row.handler ? toviInputHandler([](auto&) { return QStringLiteral("handler"); })
                                        : toviInputHandler());
        toviSetInputPresenter(row.presenter
                                  ? toviInputHandler([](auto&) { return QStringLiteral("presenter"); })
                                  : toviInputHandler());

        // One capture spans all three questions, so each of their log lines can be looked for in
        // it.
        testing::internal::CaptureStderr();
        const int box = toviShowMessageBox(QStringLiteral("Delete?"), QStringLiteral("Diet"),
                                           MB_YESNOCANCEL | MB_DEFBUTTON2);
        const QString file = toviGetOpenFileName(nullptr, QStringLiteral("Import"));
        const std::optional<QString> text = toviGetText(nullptr, QStringLiteral("New Folder"),
                                                        QStringLiteral("Folder name:"), QStringLiteral("x"));
        const std::string logged = testing::internal::GetCapturedStderr();

        EXPECT_EQ(box, row.box) << row.handler << row.presenter;
        // An empty C string becomes an empty QString, the cancelled-dialog answer.
        EXPECT_EQ(file, QString::fromLatin1(row.file)) << row.handler << row.presenter;
        EXPECT_EQ(text, row.text) << row.handler << row.presenter;
        if (!row.handler && !row.presenter)
        {
            EXPECT_NE(logged.find("Diet: Delete?"), std::string::npos) << logged;
            EXPECT_NE(logged.find("Import:"), std::string::npos) << logged;
            EXPECT_NE(logged.find("New Folder: Folder name:"), std::string::npos) << logged;
        }
        else
        {
            // When anyone answered, nothing at all may be logged.
            EXPECT_EQ(logged, "");
        }
    }
    // All six seams are reset so that these lambdas do not answer later tests.
    toviSetMessageBoxHandler({});
    toviSetMessageBoxPresenter({});
    toviSetFileDialogHandler({});
    toviSetFileDialogPresenter({});
    toviSetInputHandler({});
    toviSetInputPresenter({});
}
// Several files: the handler's answer lists them one per line; blank lines
// and a trailing line break give no path, and an empty answer is a cancel.
TEST(Seams, OpenFilesSplitsTheAnswerIntoPaths)
{
    // Each row pairs one raw handler answer with the path list it must become.
    const struct
    {
        QString answer;
        QStringList paths;
    } cases[] = {
        {QString(), {}},
        {QStringLiteral("/p/one.jpg"), {QStringLiteral("/p/one.jpg")}},
        {QStringLiteral("/p/b c.jpg\n\n/p/a.jpg\n"),
         {QStringLiteral("/p/b c.jpg"), QStringLiteral("/p/a.jpg")}},
    };
    for (const auto& row : cases)
    {
        toviFileDialogRequest seen;
        toviSetFileDialogHandler(
            [&](const toviFileDialogRequest& request)
            {
                seen = request;
                // The answer is copied out of the current row, which stays alive until the call
                // returns.
                return row.answer;
            });
        // The filter is given as pipe-separated description and pattern; the handler receives only
        // the description part.
        EXPECT_EQ(toviGetOpenFileNames(nullptr, QStringLiteral("Add Picture"), QStringLiteral("/p"),
                                       QStringLiteral("JPEG Files (*.jpg)|*.jpg|")),
                  row.paths)
            << row.answer.toStdString();
        EXPECT_EQ(seen.kind, toviFileDialogOpenFiles);
        EXPECT_EQ(seen.caption, QStringLiteral("Add Picture"));
        EXPECT_EQ(seen.directory, QStringLiteral("/p"));
        EXPECT_EQ(seen.filter, QStringLiteral("JPEG Files (*.jpg)"));
    }
    toviSetFileDialogHandler({});
}
} // namespace
