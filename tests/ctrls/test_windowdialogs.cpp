// The window helpers (the program's font, the balloon under an edit field)
// and the window versions of the dialog seams: real boxes and dialogs on the
// offscreen platform, answered by pressing their buttons, and the scripted
// handlers of tests still answering before them.

#include "CToviRng.h"
#include "toviFileDialog.h"
#include "toviInputDialog.h"
#include "toviMessageBox.h"
#include "toviMessageBoxScript.h"
#include "toviTestApplication.h"
#include "toviThemeIcon.h"
#include "toviUiUtils.h"
#include "toviWindowDialogs.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

#include <functional>

namespace
{
// Reports that standard dialog buttons carry pictures, as some desktops do; every other hint comes
// from the base style.
class ButtonPicturesStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

class WindowDialogs : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_NE(toviTestApplication(), nullptr);
        // As on desktops that put pictures on the standard buttons of dialogs:
        // the boxes must take them off.
        QApplication::setStyle(new ButtonPicturesStyle);
        // From here on the dialog seams show real windows.
        toviInstallWindowDialogs();
    }

    // Runs act on the modal window of type T once it is open.
    template <typename T> static void WhenOpen(std::function<void(T*)> act)
    {
        // Parented to qApp, so a timer that never finds its window is still deleted when the
        // application goes.
        auto* timer = new QTimer(qApp);
        // The call under test blocks in the window's own event loop, so polling every 10 ms from a
        // timer that fires inside that loop is how the test reaches the window once it is the
        // active modal widget.
        QObject::connect(timer, &QTimer::timeout, timer,
                         [timer, act]
                         {
                             // qobject_cast gives null for a modal window of another type, so
                             // polling goes on until a T is open.
                             if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget()))
                             {
                                 // Stopped and queued for deletion before act runs, so act is
                                 // called once even if it spins an event loop while closing the
                                 // window.
                                 timer->deleteLater();
                                 timer->stop();
                                 act(window);
                             }
                         });
        timer->start(10);
    }
};

TEST_F(WindowDialogs, AppFont)
{
    const QString tahoma = QStringLiteral("Tahoma");
    // Tahoma when installed, otherwise the family of the system's general font.
    const QString expectedFamily = QFontDatabase::families().contains(tahoma, Qt::CaseInsensitive)
                                       ? tahoma
                                       : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    for (const bool bold : {false, true})
    {
        // Family, size, weight and italic all differ from the expected font, so each must be
        // overwritten.
        QFont font(QStringLiteral("Courier"), 30, QFont::Light, true);
        toviGetAppFont(font, bold);
        // 13 pixels, with weight 700 when bold and 400 otherwise, whatever font came in.
        EXPECT_EQ(font.pixelSize(), 13) << bold;
        EXPECT_EQ(int(font.weight()), bold ? 700 : 400) << bold;
        EXPECT_EQ(font.family(), expectedFamily) << bold;
        EXPECT_FALSE(font.italic()) << bold; // from the system font, not the old value
    }
}

TEST_F(WindowDialogs, EditBalloonEscapesItsText)
{
    QLineEdit edit;
    edit.resize(200, 24);
    edit.show();
    // Title and text hold <, > and &, which must reach the tool tip as entities; 1 means a balloon
    // was shown.
    EXPECT_EQ(toviShowEditBalloon(&edit, QStringLiteral("Password <required>"),
                                  QStringLiteral("Type at least 6 characters & digits."), 3),
              1);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("Password &lt;required&gt;")))
        << qPrintable(QToolTip::text());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("6 characters &amp; digits.")))
        << qPrintable(QToolTip::text());
    QToolTip::hideText();

    // A text without a title is enough for a balloon.
    EXPECT_EQ(toviShowEditBalloon(&edit, QString(), QStringLiteral("Only a text"), 0), 1);
    QToolTip::hideText();
    // With neither title nor text, or with no edit field, nothing is shown and 0 is returned.
    EXPECT_EQ(toviShowEditBalloon(&edit, QString(), QString(), 1), 0);
    EXPECT_EQ(toviShowEditBalloon(nullptr, QStringLiteral("t"), QStringLiteral("x"), 1), 0);
}

// Each box shows the buttons of its type with the default one marked, plain
// text without pictures, and the desktop's icon of its kind; the button
// pressed is the answer, and Escape gives the cancel-like answer.
TEST_F(WindowDialogs, MessageBoxShowsItsButtonsAndAnswersThePressedOne)
{
    struct Case
    {
        unsigned type;
        QMessageBox::StandardButton press; // NoButton: Escape
        QList<QMessageBox::StandardButton> buttons;
        QMessageBox::StandardButton defaultButton;
        int expected;
        const char* icon; // the freedesktop name; null: none
    };
    // MB_DEFBUTTON2 makes the second button, No, the default. Escape answers IDCANCEL on the box
    // that has Cancel, and IDNO on a yes/no box that has none.
    const Case cases[] = {
        {MB_OK | MB_ICONINFORMATION,
         QMessageBox::Ok,
         {QMessageBox::Ok},
         QMessageBox::Ok,
         IDOK,
         "dialog-information"},
        {MB_YESNO | MB_DEFBUTTON2,
         QMessageBox::Yes,
         {QMessageBox::Yes, QMessageBox::No},
         QMessageBox::No,
         IDYES,
         nullptr},
        {MB_YESNOCANCEL | MB_ICONQUESTION,
         QMessageBox::NoButton,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
         QMessageBox::Yes,
         IDCANCEL,
         "dialog-question"},
        {MB_YESNO | MB_ICONWARNING,
         QMessageBox::NoButton,
         {QMessageBox::Yes, QMessageBox::No},
         QMessageBox::Yes,
         IDNO,
         "dialog-warning"},
        {MB_RETRYCANCEL | MB_ICONSTOP,
         QMessageBox::Retry,
         {QMessageBox::Retry, QMessageBox::Cancel},
         QMessageBox::Retry,
         IDRETRY,
         "dialog-error"},
    };
    for (const Case& row : cases)
    {
        // Everything about the box is captured while it is open, since it is gone once
        // toviShowMessageBox returns.
        QList<QMessageBox::StandardButton> shown;
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        QString text;
        int buttonPictures = 0;
        QImage picture;
        QSize pictureSize;
        WhenOpen<QMessageBox>(
            [&](QMessageBox* box)
            {
                text = box->text();
                for (QAbstractButton* button : box->buttons())
                {
                    shown << box->standardButton(button);
                    buttonPictures += button->icon().isNull() ? 0 : 1;
                }
                shownDefault = box->standardButton(box->defaultButton());
                // The style's message-box icon size is also used to render the theme icon below,
                // so the two pictures have the same size.
                const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
                pictureSize = QSize(size, size);
                picture = box->iconPixmap().toImage();
                // Rejecting the box stands for pressing Escape.
                if (row.press == QMessageBox::NoButton)
                    box->reject();
                else
                    box->button(row.press)->click();
            });
        const int answer =
            toviShowMessageBox(QStringLiteral("Keep <b>it</b>?"), QStringLiteral("Test"), row.type);
        EXPECT_EQ(answer, row.expected) << row.type;
        // The text shown must equal the string passed, markup included.
        EXPECT_EQ(text, QStringLiteral("Keep <b>it</b>?"));
        // Both lists are sorted because only which buttons appear is checked, not their order.
        std::sort(shown.begin(), shown.end());
        QList<QMessageBox::StandardButton> expected = row.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << row.type;
        EXPECT_EQ(shownDefault, row.defaultButton) << row.type;
        // The suite's style asks for pictures on buttons, yet none may appear.
        EXPECT_EQ(buttonPictures, 0) << row.type;
        if (row.icon)
        {
            // The expected picture is the theme icon of the same name rendered at the box's icon
            // size and pixel ratio; both images are converted to one format because equal pictures
            // can differ in format.
            const QImage themed = toviThemeIcon(QString::fromLatin1(row.icon))
                                      .pixmap(pictureSize, picture.devicePixelRatio())
                                      .toImage();
            EXPECT_FALSE(picture.isNull()) << row.type;
            EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32),
                      themed.convertToFormat(QImage::Format_ARGB32))
                << row.icon;
        }
        else
        {
            // A type without an icon flag shows no picture.
            EXPECT_TRUE(picture.isNull()) << row.type;
        }
    }
}

// Every dialog's standard buttons lose the pictures the desktop puts on them,
// not only the boxes made here; a button the program gives a picture keeps it.
TEST_F(WindowDialogs, StandardButtonsOfAnyDialogArePlain)
{
    QDialog dialog;
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Close, &dialog);
    QPushButton* own = buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::ActionRole);
    // The program's own button gets a picture of its own, which must survive.
    own->setIcon(dialog.style()->standardIcon(QStyle::SP_FileIcon));
    // The suite's style puts pictures on standard buttons as they are made.
    dialog.show();
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok)->icon().isNull());
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Close)->icon().isNull());
    EXPECT_FALSE(own->icon().isNull());
}

TEST_F(WindowDialogs, TestScriptsStillAnswerFirstAndTheWindowComesBack)
{
    {
        // While the script exists it answers the box with IDNO and no window opens.
        toviMessageBoxScript script{IDNO};
        EXPECT_EQ(toviShowMessageBox(QStringLiteral("Sure?"), QStringLiteral("Test"), MB_YESNO), IDNO);
        // Count tells how many boxes the script answered.
        EXPECT_EQ(script.Count(), 1);
    }
    // With the script out of scope, a real box opens again and its button gives the answer.
    bool windowShown = false;
    WhenOpen<QMessageBox>(
        [&](QMessageBox* box)
        {
            windowShown = true;
            box->button(QMessageBox::Ok)->click();
        });
    EXPECT_EQ(toviShowMessageBox(QStringLiteral("Done."), QStringLiteral("Test"), MB_OK), IDOK);
    EXPECT_TRUE(windowShown);
}

TEST_F(WindowDialogs, InputDialogGivesTheTypedTextOrNothing)
{
    for (const bool accept : {true, false})
    {
        QString label, preset;
        // -1 is left when no line edit is found.
        int maxLength = -1;
        int buttons = 0, buttonPictures = 0;
        WhenOpen<QInputDialog>(
            [&](QInputDialog* dialog)
            {
                label = dialog->labelText();
                preset = dialog->textValue();
                auto* edit = dialog->findChild<QLineEdit*>();
                maxLength = edit ? edit->maxLength() : -1;
                // Every button in the dialog is counted; exactly two are expected, neither with a
                // picture.
                for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                {
                    ++buttons;
                    buttonPictures += button->icon().isNull() ? 0 : 1;
                }
                // A non-ASCII letter checks that the typed text comes back unchanged.
                dialog->setTextValue(QStringLiteral("Leg day ł"));
                accept ? dialog->accept() : dialog->reject();
            });
        // 60 must appear as the line edit's maximum length; the answer is the typed text on accept
        // and an empty optional on reject.
        const std::optional<QString> answer = toviGetText(
            nullptr, QStringLiteral("Rename"), QStringLiteral("Folder name:"), QStringLiteral("Old"), 60);
        EXPECT_EQ(label, QStringLiteral("Folder name:"));
        EXPECT_EQ(preset, QStringLiteral("Old"));
        EXPECT_EQ(maxLength, 60);
        EXPECT_EQ(buttons, 2);
        EXPECT_EQ(buttonPictures, 0);
        EXPECT_EQ(answer, accept ? std::optional<QString>(QStringLiteral("Leg day ł")) : std::nullopt);
    }
}

TEST_F(WindowDialogs, FileDialogOfEachKind)
{
    // The isolated test environment names a temporary folder in this variable.
    const QString folder = QString::fromLocal8Bit(qgetenv("TOVI_TEST_TMP"));
    ASSERT_FALSE(folder.isEmpty()) << "run through tests/isolated-env.sh";
    struct Case
    {
        toviFileDialogKind kind;
        QFileDialog::AcceptMode accept;
        QFileDialog::FileMode mode;
    };
    // Each kind of file dialog must open with the accept mode and file mode of its row.
    const Case cases[] = {
        {toviFileDialogOpen, QFileDialog::AcceptOpen, QFileDialog::ExistingFile},
        {toviFileDialogSave, QFileDialog::AcceptSave, QFileDialog::AnyFile},
        {toviFileDialogDirectory, QFileDialog::AcceptOpen, QFileDialog::Directory},
        {toviFileDialogOpenFiles, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles},
    };
    for (const Case& row : cases)
    {
        QFileDialog::AcceptMode accept{};
        QFileDialog::FileMode mode{};
        QStringList filters;
        WhenOpen<QFileDialog>(
            [&](QFileDialog* dialog)
            {
                accept = dialog->acceptMode();
                mode = dialog->fileMode();
                filters = dialog->nameFilters();
                // Rejecting every dialog makes each call return an empty result.
                dialog->reject();
            });
        QString chosen;
        switch (row.kind)
        {
        case toviFileDialogOpen:
            // The filter holds description and pattern pairs separated by '|'; the dialog must
            // show only the description "Backup (*.pbk)".
            chosen = toviGetOpenFileName(nullptr, QStringLiteral("Open"), folder,
                                         QStringLiteral("Backup (*.pbk)|*.pbk|"));
            break;
        case toviFileDialogSave:
            chosen = toviGetSaveFileName(nullptr, QStringLiteral("Save"), folder,
                                         QStringLiteral("Backup (*.pbk)|*.pbk|"));
            break;
        case toviFileDialogDirectory:
            chosen = toviGetExistingDirectory(nullptr, QStringLiteral("Folder"), folder);
            break;
        case toviFileDialogOpenFiles:
            chosen = toviGetOpenFileNames(nullptr, QStringLiteral("Add"), folder,
                                          QStringLiteral("Backup (*.pbk)|*.pbk|"))
                         .join(QLatin1Char('|'));
            break;
        }
        EXPECT_TRUE(chosen.isEmpty()) << row.kind;
        EXPECT_EQ(accept, row.accept) << row.kind;
        EXPECT_EQ(mode, row.mode) << row.kind;
        // Directory dialogs are not given a filter.
        if (row.kind != toviFileDialogDirectory)
        {
            EXPECT_EQ(filters, QStringList{QStringLiteral("Backup (*.pbk)")}) << row.kind;
        }
    }
}

// Several files chosen in the real dialog come back in the order chosen.
TEST_F(WindowDialogs, OpenFilesAnswersEveryChosenFile)
{
    const QString folder = QString::fromLocal8Bit(qgetenv("TOVI_TEST_TMP"));
    ASSERT_FALSE(folder.isEmpty()) << "run through tests/isolated-env.sh";
    // Two empty files, one with a space in its name, so the quoting in the name field matters.
    for (const char* name : {"a.png", "b c.png"})
    {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    WhenOpen<QFileDialog>(
        [](QFileDialog* dialog)
        {
            // Typed into the name field as the dialog shows a choice of several.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // Both names are typed in quotes with "b c.png" first, so the answer must follow the
            // typed order rather than the alphabet.
            name->setText(QStringLiteral("\"b c.png\" \"a.png\""));
            static_cast<QDialog*>(dialog)->accept(); // protected in QFileDialog
        });
    // Each answer is the full path inside the folder.
    EXPECT_EQ(toviGetOpenFileNames(nullptr, QStringLiteral("Add Picture"), folder),
              QStringList({folder + "/b c.png", folder + "/a.png"}));
}

// Offscreen has no pointer: the random seed then reads no cursor (0, 0)
// instead of waiting for a mouse that never moves.
TEST_F(WindowDialogs, OffscreenPointerGivesNoCursorToTheSeed)
{
    // Records the seed words init receives; the test reads words 100 and 101 as the cursor
    // position.
    struct SeedRng : CToviRng
    {
        void init(const uint32_t* seed) override
        {
            cursorWords = {seed[100], seed[101]};
            CToviRng::init(seed);
        }
        // Starts at (1, 1), so a seed that never reached init cannot pass for (0, 0).
        std::pair<uint32_t, uint32_t> cursorWords{1, 1};
    } rng;
    // Waiting for the mouse is requested, and on offscreen it must not block.
    rng.SetWaitForMouse(true);
    rng.SetSeed();
    EXPECT_EQ(rng.cursorWords, std::make_pair(0u, 0u));
}
} // namespace
