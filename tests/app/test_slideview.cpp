// Photo Albums in the main window, driven as a user would on a real profile
// and the real SLIDES.HTM: F11, albums picked in the list, the commands of
// the menus and of the page's links, pictures added, deleted, copied, sent
// by e-mail and printed, the slide show, the comparison, damaged data and
// pictures that cannot be shown, and another profile's login. Dialogs,
// questions, file choices, the mail program and the printer are answered
// through their seams.

#include "CMainFrame.h"
#include "CToviAlbumDlg.h"
#include "CToviAlbums.h"
#include "CToviAlbumsView.h"
#include "CToviHeaderBar.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviOptions.h"
#include "CToviPathBuilder.h"
#include "CToviPictureDlg.h"
#include "CToviThumbnailCache.h"
#include "toviAlbumPages.h"
#include "toviBuilderTestUtils.h"
#include "toviFileDialogScript.h"
#include "toviFrameTestUtils.h"
#include "toviMessageBoxScript.h"
#include "toviPrintTestUtils.h"
#include "toviReportTestUtils.h"
#include "toviTestPictures.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
using Script = toviDialogScript;
using namespace toviAlbumCommand;

const QString kUser = QStringLiteral("nadia");
const QString kOther = QStringLiteral("oskar");

// Records what the view would start instead of starting it.
class StarterScript
{
public:
    explicit StarterScript(bool starts = true)
    {
        m_Previous = CToviAlbumsView::SetProgramStarter(
            [this, starts](const QString& program, const QStringList& arguments)
            {
                m_Calls.append({program, arguments});
                return starts;
            });
    }
    ~StarterScript() { CToviAlbumsView::SetProgramStarter(m_Previous); }
    StarterScript(const StarterScript&) = delete;
    StarterScript& operator=(const StarterScript&) = delete;

    struct Call
    {
        QString program;
        QStringList arguments;
    };
    const QList<Call>& Calls() const { return m_Calls; }

private:
    CToviAlbumsView::ProgramStarter m_Previous;
    QList<Call> m_Calls;
};

class SlideView : public toviLoggedInFrameTest
{
protected:
    SlideView() : toviLoggedInFrameTest(kUser) {}

    void SetUp() override
    {
        toviLoggedInFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(sources.isValid());
        view = qobject_cast<CToviAlbumsView*>(frame->GetSlotView(CMainFrame::SlotAlbums));
        ASSERT_NE(view, nullptr);
        list = view->GetList();
    }

    // A picture file of the given size and colour in the sources folder.
    QString MakePicture(const QString& name, QColor colour = Qt::darkCyan, QSize size = {320, 240})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QPainter painter(&image);
        painter.fillRect(QRect(QPoint(0, 0), size / 2), Qt::white);
        painter.end();
        const QString path = sources.filePath(name);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        return path;
    }

    // An album made through the data class, with its pictures (name, day).
    QString MakeAlbum(const QString& name, const QList<QPair<QString, QDate>>& pictures = {},
                      const QString& description = QString())
    {
        CToviAlbums albums(kUser);
        EXPECT_TRUE(albums.Load());
        QString id;
        EXPECT_TRUE(albums.AddAlbum(name, description, QDate(2025, 1, 1), &id)) << albums.GetLastError();
        for (const auto& [title, day] : pictures)
            EXPECT_TRUE(albums.AddPicture(id, MakePicture(title + QStringLiteral(".png")), title, day))
                << albums.GetLastError();
        return id;
    }

    // Opens the module with F11.
    void Open()
    {
        QTest::keyClick(frame.get(), Qt::Key_F11);
        ASSERT_EQ(frame->CurrentModule(), CMainFrame::SlotAlbums);
    }

    int Row(const QString& id) const
    {
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 1) == id)
                return row;
        return -1;
    }

    // Clicks the album's row in the list.
    void Pick(const QString& id)
    {
        const int row = Row(id);
        ASSERT_GE(row, 0) << id.toStdString();
        QTreeWidgetItem* item = list->topLevelItem(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        ASSERT_EQ(view->GetSelectedAlbumId(), id);
    }

    // The page's text once it shows what the view last put there, with the
    // album's thumbnails made (the page's scripts change its pictures and
    // counter, so its title and the number of its parts are compared).
    QString PageText()
    {
        EXPECT_TRUE(toviWaitFor([&] { return !view->IsMakingThumbnails(); }, 20000));
        const QString same =
            QStringLiteral("(function(){var d=document.createElement('div');d.innerHTML=") +
            QString::fromUtf8(QJsonDocument(QJsonArray{view->GetPageHtml()}).toJson(QJsonDocument::Compact))
                .mid(1)
                .chopped(1) +
            QStringLiteral(";var e=document.getElementById('data');"
                           "var a=e&&e.querySelector('.title'),b=d.querySelector('.title');"
                           "return !!a&&!!b&&a.textContent===b.textContent&&"
                           "e.children.length===d.children.length;})()");
        EXPECT_TRUE(toviWaitFor([&] { return view->GetPage()->IsPageReady() && Js(same) == "true"; }, 20000));
        return toviEvalString(view->GetPage(), QStringLiteral("document.getElementById('data').innerText"));
    }

    void ClickInPage(const QString& selector)
    {
        PageText();
        ASSERT_TRUE(toviClickInPage(view->GetPage(), selector)) << selector.toStdString();
    }

    QString Js(const QString& expression) { return toviEvalJson(view->GetPage(), expression); }

    toviAlbumTag Album(const QString& id)
    {
        CToviAlbums albums(kUser);
        EXPECT_TRUE(albums.Load());
        const toviAlbumTag* album = albums.FindAlbum(id);
        return album ? *album : toviAlbumTag();
    }

    QString PicturePath(const toviPictureTag& picture) { return CToviAlbums(kUser).GetPicturePath(picture); }

    // The thumbnails folder's files.
    QStringList Thumbnails() const
    {
        return QDir(CToviPathBuilder::GetProfileThumbnailsPath(kUser)).entryList(QDir::Files);
    }

    QTemporaryDir sources;
    CToviAlbumsView* view = nullptr;
    CToviListCtrl* list = nullptr;
};

// F11 lists the profile's albums with none selected; the page says so; the
// menu offers what can be done; the home page's "NewAlbum" opens the album
// dialog and the new album is selected and shown.
TEST_F(SlideView, ListsAlbumsAndCreatesOne)
{
    const QString first = MakeAlbum(QStringLiteral("Progress"));
    Open();
    ASSERT_EQ(list->GetItemCount(), 1);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("Progress"));
    EXPECT_EQ(list->GetItemText(0, 1), first);
    EXPECT_EQ(view->GetListHeader()->GetText(), QStringLiteral("Albums List"));
    EXPECT_TRUE(PageText().contains(QStringLiteral("No Album selected")));

    const std::unique_ptr<QMenu> menu = view->CreateMenu();
    QStringList all, enabled;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
        {
            all << action->text();
            if (action->isEnabled())
                enabled << action->objectName();
        }
    EXPECT_EQ(all, QStringList({"&New Album...", "&Album Properties...", "&Delete Album", "&Add Picture...",
                                "&Start Slide Show", "Compare Pictures"}));
    EXPECT_EQ(enabled, QStringList({NewAlbum}));

    Script dialogs{Script::As<CToviAlbumDlg>(
        [](CToviAlbumDlg& dialog)
        {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Album"));
            dialog.SetName(QStringLiteral("Summer cut"));
            dialog.SetDescription(QStringLiteral("Weekly <b>photos</b> ]]> front & side"));
            dialog.accept();
            return dialog.result();
        })};
    frame->SendCommand(toviCommand::NewAlbum);
    ASSERT_EQ(list->GetItemCount(), 2);
    const QString created = view->GetSelectedAlbumId();
    ASSERT_TRUE(CToviAlbums::IsValidId(created));
    EXPECT_NE(created, first);
    EXPECT_EQ(view->GetPageKind(), CToviAlbumsView::AlbumPage);
    const QString text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("Summer cut"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Contains 0 images")));
    EXPECT_TRUE(text.contains(QStringLiteral("Weekly <b>photos</b> ]]> front & side")));
    EXPECT_EQ(Album(created).description, QStringLiteral("Weekly <b>photos</b> ]]> front & side"));
    // No slide show and no comparison for an empty album.
    EXPECT_EQ(Js(QStringLiteral("!!document.querySelector(\"a[href='app:slide']\")")),
              QStringLiteral("false"));
    EXPECT_FALSE(view->IsCommandEnabled(StartSlideShow));
    EXPECT_TRUE(view->IsCommandEnabled(AddPicture));
}

// The page's links and the menu reach the album dialog; the album's name
// changes in the list and on the page.
TEST_F(SlideView, EditsTheAlbumFromThePageAndTheMenu)
{
    const QString id = MakeAlbum(QStringLiteral("Old"), {}, QStringLiteral("First words"));
    Open();
    Pick(id);
    Script dialogs{Script::As<CToviAlbumDlg>(
                       [](CToviAlbumDlg& dialog)
                       {
                           EXPECT_EQ(dialog.GetName(), QStringLiteral("Old"));
                           EXPECT_EQ(dialog.GetDescription(), QStringLiteral("First words"));
                           dialog.SetName(QStringLiteral("Renamed"));
                           dialog.accept();
                           return dialog.result();
                       }),
                   Script::As<CToviAlbumDlg>(
                       [](CToviAlbumDlg& dialog)
                       {
                           EXPECT_EQ(dialog.GetName(), QStringLiteral("Renamed"));
                           dialog.reject();
                           return dialog.result();
                       })};
    ClickInPage(QStringLiteral("a[href='app:edit']"));
    ASSERT_TRUE(toviWaitFor([&] { return dialogs.Captions().size() == 1; }, 5000));
    EXPECT_EQ(list->GetItemText(Row(id), 0), QStringLiteral("Renamed"));
    EXPECT_TRUE(PageText().contains(QStringLiteral("Renamed")));
    ASSERT_TRUE(view->RunCommand(AlbumProperties));
    EXPECT_EQ(Album(id).name, QStringLiteral("Renamed"));
}

// Several files chosen at once are added each under its own name; the first
// that cannot be added stops the rest with the message.
TEST_F(SlideView, AddsSeveralPicturesAndStopsAtTheFirstFailure)
{
    const QString id = MakeAlbum(QStringLiteral("Legs"));
    Open();
    Pick(id);
    const QString a = MakePicture(QStringLiteral("front.png"));
    const QString gone = MakePicture(QStringLiteral("gone.png"));
    const QString c = MakePicture(QStringLiteral("side.png"));
    toviFileDialogScript files;
    files.PushFiles({a, gone, c});
    toviMessageBoxScript answers{IDOK};
    Script dialogs{Script::As<CToviPictureDlg>(
        [&](CToviPictureDlg& dialog)
        {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Picture"));
            QPushButton* change = dialog.findChild<QPushButton*>(QStringLiteral("changePicture"));
            EXPECT_NE(change, nullptr);
            if (change)
                change->click();
            EXPECT_EQ(dialog.GetChosenFiles(), QStringList({a, gone, c}));
            // The second goes before it is copied.
            QFile::remove(gone);
            dialog.accept();
            return dialog.result();
        })};
    ClickInPage(QStringLiteral("a[href='app:addpicture']"));
    ASSERT_TRUE(toviWaitFor([&] { return answers.Count() == 1; }, 5000));
    EXPECT_TRUE(answers.Last().text.startsWith(QStringLiteral("The program could not add the picture.")));
    const toviAlbumTag album = Album(id);
    ASSERT_EQ(album.pictures.size(), 1);
    EXPECT_EQ(album.pictures[0].name, QStringLiteral("front.png"));
    EXPECT_EQ(album.pictures[0].date, QFileInfo(a).lastModified().date());
    EXPECT_TRUE(PageText().contains(QStringLiteral("Contains 1 images")));
    EXPECT_EQ(Thumbnails().size(), 1);
}

// The thumbnails link to the picture page; its menu carries the picture's
// id; Back returns to the album.
TEST_F(SlideView, PicturePageFromTheThumbnail)
{
    const QString id = MakeAlbum(QStringLiteral("Arms"), {{QStringLiteral("Before"), QDate(2025, 3, 4)},
                                                          {QStringLiteral("After"), QDate(2025, 6, 1)}});
    const toviAlbumTag album = Album(id);
    Open();
    Pick(id);
    EXPECT_TRUE(PageText().contains(QStringLiteral("Contains 2 images")));
    // Thumbnails were made and the page shows them by their file: addresses.
    EXPECT_EQ(Thumbnails().size(), 2);
    EXPECT_EQ(Js(QStringLiteral("Array.from(document.querySelectorAll('.photo img')).every("
                                "function(i){return i.src.indexOf('file:///')===0 && i.naturalWidth>0;})")),
              QStringLiteral("true"));

    ClickInPage(QStringLiteral("a[href='app:viewpic::%1']").arg(album.pictures[1].id));
    ASSERT_TRUE(toviWaitFor([&] { return view->GetPageKind() == CToviAlbumsView::PicturePage; }, 5000));
    EXPECT_EQ(view->GetShownPicture(), album.pictures[1].id);
    const QString text = PageText();
    EXPECT_TRUE(text.contains(QStringLiteral("After")));
    EXPECT_TRUE(text.contains(QLocale().toString(QDate(2025, 6, 1), QLocale::LongFormat)));
    EXPECT_EQ(
        Js(QStringLiteral("document.querySelectorAll(\"a[href$='::%1']\").length").arg(album.pictures[1].id)),
        QStringLiteral("6"));
    ClickInPage(QStringLiteral("a[href='app:back']"));
    ASSERT_TRUE(toviWaitFor([&] { return view->GetPageKind() == CToviAlbumsView::AlbumPage; }, 5000));
}

// Deleting asks first: No keeps everything; Yes removes the picture, its
// file and its thumbnail, and an album with all of its files.
TEST_F(SlideView, DeletesPicturesAndAlbumsAfterAsking)
{
    const QString id = MakeAlbum(QStringLiteral("Back"), {{QStringLiteral("One"), QDate(2025, 1, 1)},
                                                          {QStringLiteral("Two"), QDate(2025, 1, 2)}});
    const toviAlbumTag album = Album(id);
    const QString one = PicturePath(album.pictures[0]);
    const QString two = PicturePath(album.pictures[1]);
    Open();
    Pick(id);
    PageText();
    ASSERT_EQ(Thumbnails().size(), 2);
    {
        toviMessageBoxScript answers{IDNO};
        view->HandleAppCommand(QStringLiteral("deletepic::") + album.pictures[0].id);
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_EQ(answers.Last().text, QStringLiteral("Are you sure you want to delete this picture?"));
        EXPECT_EQ(Album(id).pictures.size(), 2);
    }
    {
        toviMessageBoxScript answers{IDYES};
        ClickInPage(QStringLiteral("a[href='app:deletepic::%1']").arg(album.pictures[0].id));
        ASSERT_TRUE(toviWaitFor([&] { return answers.Count() == 1; }, 5000));
        EXPECT_EQ(Album(id).pictures.size(), 1);
        EXPECT_FALSE(QFile::exists(one));
        EXPECT_TRUE(QFile::exists(two));
        EXPECT_EQ(Thumbnails().size(), 1);
        EXPECT_TRUE(PageText().contains(QStringLiteral("Contains 1 images")));
    }
    {
        toviMessageBoxScript answers{IDNO, IDYES};
        ASSERT_TRUE(view->RunCommand(DeleteAlbum));
        EXPECT_EQ(list->GetItemCount(), 1);
        ClickInPage(QStringLiteral("a[href='app:delete']"));
        ASSERT_TRUE(toviWaitFor([&] { return answers.Count() == 2; }, 5000));
        EXPECT_EQ(answers.Last().text, QStringLiteral("Are you sure you want to delete this album?"));
        EXPECT_EQ(list->GetItemCount(), 0);
        EXPECT_FALSE(QFile::exists(two));
        EXPECT_TRUE(Thumbnails().isEmpty());
        EXPECT_TRUE(PageText().contains(QStringLiteral("No Album selected")));
    }
}

// Ids from the page are used only as eight hexadecimal digits naming a
// picture of the album shown: anything else does nothing.
TEST_F(SlideView, IgnoresUnknownAndForeignIds)
{
    const QString id = MakeAlbum(QStringLiteral("Mine"), {{QStringLiteral("Kept"), QDate(2025, 1, 1)}});
    const QString other =
        MakeAlbum(QStringLiteral("Other"), {{QStringLiteral("Elsewhere"), QDate(2025, 1, 1)}});
    const QString foreign = Album(other).pictures[0].id;
    Open();
    Pick(id);
    PageText();
    const QString before = view->GetPageHtml();
    toviMessageBoxScript answers;
    StarterScript mail;
    toviFileDialogScript files;
    for (const QString& command :
         {QStringLiteral("deletepic::") + foreign, QStringLiteral("deletepic::../slides.xml"),
          QStringLiteral("deletepic::zzzzzzzz"), QStringLiteral("viewpic::1234"), QStringLiteral("viewpic::"),
          QStringLiteral("copypic::") + foreign, QStringLiteral("sendpic::0000000g"),
          QStringLiteral("compare::") + foreign, QStringLiteral("viewpic::00002af8::x"),
          QStringLiteral("unknown"), QString()})
    {
        SCOPED_TRACE(command.toStdString());
        view->HandleAppCommand(command);
        EXPECT_EQ(view->GetPageHtml(), before);
    }
    EXPECT_EQ(answers.Count(), 0);
    EXPECT_TRUE(mail.Calls().isEmpty());
    EXPECT_EQ(files.Count(), 0);
    EXPECT_EQ(Album(id).pictures.size(), 1);
    EXPECT_EQ(Album(other).pictures.size(), 1);
}

// "Send Picture by Email" starts xdg-email with an argument list: every
// hostile title arrives whole as one argument after its option.
TEST_F(SlideView, SendsPicturesThroughTheMailProgram)
{
    const QString titles[] = {
        QStringLiteral("-rf --attach /etc/passwd"),
        QStringLiteral("$(rm -rf ~) `id`"),
        QStringLiteral("two  words \"quoted\" 'too'"),
        QStringLiteral("Straße ✓"),
    };
    QList<QPair<QString, QDate>> pictures;
    for (size_t i = 0; i < std::size(titles); ++i)
        pictures.append({QStringLiteral("plain"), QDate(2025, 1, 1)});
    const QString id = MakeAlbum(QStringLiteral("Album \"$HOME\" -x"), pictures);
    {
        // Titles the dialog refuses may still come from a hand-edited file.
        CToviAlbums albums(kUser);
        ASSERT_TRUE(albums.Load());
        const toviAlbumTag album = *albums.FindAlbum(id);
        for (int i = 0; i < album.pictures.size(); ++i)
        {
            ASSERT_TRUE(albums.EditPicture(album.pictures[i].id, titles[i], album.pictures[i].date))
                << albums.GetLastError();
        }
    }
    const toviAlbumTag album = Album(id);
    Open();
    Pick(id);
    StarterScript mail;
    toviMessageBoxScript answers;
    for (int i = 0; i < album.pictures.size(); ++i)
        view->HandleAppCommand(QStringLiteral("sendpic::") + album.pictures[i].id);
    EXPECT_EQ(answers.Count(), 0);
    ASSERT_EQ(mail.Calls().size(), album.pictures.size());
    for (int i = 0; i < album.pictures.size(); ++i)
    {
        SCOPED_TRACE(titles[i].toStdString());
        EXPECT_TRUE(mail.Calls()[i].program.endsWith(QStringLiteral("/xdg-email")));
        EXPECT_EQ(mail.Calls()[i].arguments, QStringList({"--utf8", "--subject", titles[i], "--body",
                                                          "Image from \"Album \"$HOME\" -x\"", "--attach",
                                                          PicturePath(album.pictures[i])}));
    }
    // The page's link reaches the same.
    ClickInPage(QStringLiteral("a[href='app:viewpic::%1']").arg(album.pictures[0].id));
    ClickInPage(QStringLiteral("a[href='app:sendpic::%1']").arg(album.pictures[0].id));
    ASSERT_TRUE(toviWaitFor([&] { return mail.Calls().size() == album.pictures.size() + 1; }, 5000));
}

// Without a mail program, and when it does not start, the user is told.
TEST_F(SlideView, SaysWhenNoMailProgramIsThere)
{
    const QString id = MakeAlbum(QStringLiteral("Mail"), {{QStringLiteral("Pic"), QDate(2025, 1, 1)}});
    const QString picture = Album(id).pictures[0].id;
    Open();
    Pick(id);
    {
        StarterScript mail(false);
        toviMessageBoxScript answers{IDOK};
        view->HandleAppCommand(QStringLiteral("sendpic::") + picture);
        ASSERT_EQ(answers.Count(), 1);
        EXPECT_TRUE(
            answers.Last().text.startsWith(QStringLiteral("The e-mail program could not be started.")));
    }
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", empty.path().toLocal8Bit());
    StarterScript mail;
    toviMessageBoxScript answers{IDOK};
    view->HandleAppCommand(QStringLiteral("sendpic::") + picture);
    qputenv("PATH", path);
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_TRUE(answers.Last().text.startsWith(QStringLiteral("No e-mail program was found.")));
    EXPECT_TRUE(mail.Calls().isEmpty());
}

// Copy To proposes the picture's name with its extension under the filter
// of that extension, and writes the chosen file, replacing an old one.
TEST_F(SlideView, CopiesAPictureElsewhere)
{
    const QString id = MakeAlbum(QStringLiteral("Copy"), {{QStringLiteral("Front view"), QDate(2025, 1, 1)}});
    const toviPictureTag picture = Album(id).pictures[0];
    Open();
    Pick(id);
    QTemporaryDir target;
    const QString path = target.filePath(QStringLiteral("copy.png"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    toviFileDialogScript files{path, QString()};
    view->HandleAppCommand(QStringLiteral("copypic::") + picture.id);
    ASSERT_EQ(files.Count(), 1);
    EXPECT_EQ(files.Last().kind, toviFileDialogSave);
    EXPECT_EQ(files.Last().filter, QStringLiteral("Image File (*.png)"));
    EXPECT_TRUE(files.Last().directory.endsWith(QStringLiteral("/Front view.png")))
        << files.Last().directory.toStdString();
    QFile copied(path), original(PicturePath(picture));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), original.readAll());
    // Cancelled: nothing is written.
    view->HandleAppCommand(QStringLiteral("copypic::") + picture.id);
    EXPECT_EQ(files.Count(), 2);
    EXPECT_EQ(QDir(target.path()).entryList(QDir::Files), QStringList{QStringLiteral("copy.png")});
}

// A damaged slides.xml: the load message, an empty list, and the file is
// left as it was even when the user tries to add an album.
TEST_F(SlideView, DamagedAlbumFileIsLeftAlone)
{
    const QString path = CToviPathBuilder::GetProfileSlidesPath(kUser);
    const QByteArray damaged = "<?xml version=\"1.0\"?>\n<slides><album id=\"00002af8\" name=\"x\"";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    toviMessageBoxScript answers{IDOK, IDOK};
    Open();
    ASSERT_EQ(answers.Count(), 1);
    EXPECT_TRUE(answers.Last().text.startsWith(QStringLiteral("The program could not load album data.")));
    EXPECT_EQ(list->GetItemCount(), 0);
    Script dialogs{Script::As<CToviAlbumDlg>(
        [](CToviAlbumDlg& dialog)
        {
            dialog.SetName(QStringLiteral("New"));
            dialog.accept();
            return dialog.result();
        })};
    ASSERT_TRUE(view->RunCommand(NewAlbum));
    ASSERT_EQ(answers.Count(), 2);
    EXPECT_TRUE(answers.Last().text.startsWith(QStringLiteral("The program could not save album data.")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

// Files that are no pictures, cut short, gone or far too large to decode
// show the placeholder on every page, and nothing breaks.
TEST_F(SlideView, UnreadablePicturesShowThePlaceholder)
{
    const QString id = MakeAlbum(QStringLiteral("Broken"), {{QStringLiteral("Text"), QDate(2025, 1, 1)},
                                                            {QStringLiteral("Cut"), QDate(2025, 1, 2)},
                                                            {QStringLiteral("Gone"), QDate(2025, 1, 3)},
                                                            {QStringLiteral("Huge"), QDate(2025, 1, 4)},
                                                            {QStringLiteral("Fine"), QDate(2025, 1, 5)}});
    const toviAlbumTag album = Album(id);
    {
        QFile text(PicturePath(album.pictures[0]));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        text.write("this is not a picture");
    }
    {
        QImage big(800, 600, QImage::Format_RGB32);
        big.fill(Qt::red);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        big.save(&buffer, "JPG");
        QFile cut(PicturePath(album.pictures[1]));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(jpeg.left(200));
    }
    ASSERT_TRUE(QFile::remove(PicturePath(album.pictures[2])));
    {
        QFile huge(PicturePath(album.pictures[3]));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly | QIODevice::Truncate));
        huge.write(toviHugePng());
    }
    Open();
    Pick(id);
    PageText();
    EXPECT_EQ(Js(QStringLiteral("Array.from(document.querySelectorAll('.photo img')).map("
                                "function(i){return i.getAttribute('src')===%1;})")
                     .arg(QStringLiteral("'") + toviAlbumPlaceholder + QStringLiteral("'"))),
              QStringLiteral("[true,true,true,true,false]"));
    EXPECT_TRUE(toviWaitFor(
        [&]
        {
            return Js(QStringLiteral("Array.from(document.querySelectorAll('.photo img')).every("
                                     "function(i){return i.complete && i.naturalWidth>0;})")) ==
                   QLatin1String("true");
        },
        5000));
    for (int i = 0; i < 4; ++i)
    {
        view->HandleAppCommand(QStringLiteral("viewpic::") + album.pictures[i].id);
        EXPECT_TRUE(PageText().contains(album.pictures[i].name));
        EXPECT_EQ(Js(QStringLiteral("document.getElementsByName('iphoto')[0].getAttribute('src')")),
                  QStringLiteral("\"") + toviAlbumPlaceholder + QStringLiteral("\""));
    }
    ASSERT_TRUE(view->RunCommand(StartSlideShow));
    EXPECT_TRUE(PageText().contains(QStringLiteral("Slide Show")));
}

// The slide show runs on the page's own timer at the interval of the
// options, counts the pictures round, and "Stop Slide Show" ends it.
TEST_F(SlideView, SlideShowRunsAndStops)
{
    CToviOptions().SetNumber(QStringLiteral("slideshow"), QStringLiteral("interval"), 150);
    CToviOptions().SetNumber(QStringLiteral("slideshow"), QStringLiteral("mode"), 2);
    const QString id = MakeAlbum(QStringLiteral("Show"), {{QStringLiteral("A"), QDate(2025, 1, 1)},
                                                          {QStringLiteral("B"), QDate(2025, 1, 2)},
                                                          {QStringLiteral("C"), QDate(2025, 1, 3)}});
    Open();
    Pick(id);
    ClickInPage(QStringLiteral("a[href='app:slide']"));
    ASSERT_TRUE(toviWaitFor([&] { return view->GetPageKind() == CToviAlbumsView::SlideShowPage; }, 5000));
    EXPECT_TRUE(PageText().contains(QStringLiteral("Show - Slide Show")));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('interval').textContent")),
              QStringLiteral("\"150\""));
    EXPECT_EQ(Js(QStringLiteral("document.getElementById('slidedisplay').className")),
              QStringLiteral("\"swap\""));
    ASSERT_TRUE(view->GetPage()->RunScript(
        QStringLiteral("window.seen = []; new MutationObserver(function () {"
                       "  window.seen.push(document.getElementById('slidenum').textContent); })"
                       ".observe(document.getElementById('slidenum'), {childList: true, characterData: true, "
                       "subtree: true});")));
    ASSERT_TRUE(toviWaitFor([&] { return Js(QStringLiteral("window.seen.length >= 4")) == "true"; }, 5000));
    // Each picture follows the one before, the first after the last.
    EXPECT_EQ(Js(QStringLiteral("window.seen.slice(0, 4).every(function (n, i, all) {"
                                "  return i === 0 || Number(n) === Number(all[i - 1]) % 3 + 1; })")),
              QStringLiteral("true"))
        << Js(QStringLiteral("window.seen")).toStdString();

    ClickInPage(QStringLiteral("a[href='app:back']"));
    ASSERT_TRUE(toviWaitFor([&] { return view->GetPageKind() == CToviAlbumsView::AlbumPage; }, 5000));
    PageText();
    EXPECT_EQ(Js(QStringLiteral("toviSlide.timer === null")), QStringLiteral("true"));
}

// The comparison: the earliest and the latest by default, another picture
// chosen on the page, from the picture page with that picture, and printed.
TEST_F(SlideView, ComparesTwoPictures)
{
    const QString id = MakeAlbum(QStringLiteral("Cut"), {{QStringLiteral("Week 4"), QDate(2025, 2, 1)},
                                                         {QStringLiteral("Week 0"), QDate(2025, 1, 4)},
                                                         {QStringLiteral("Week 8"), QDate(2025, 3, 1)}});
    const toviAlbumTag album = Album(id);
    const QString w4 = album.pictures[0].id, w0 = album.pictures[1].id, w8 = album.pictures[2].id;
    Open();
    Pick(id);
    EXPECT_TRUE(view->IsCommandEnabled(ComparePictures));
    ClickInPage(QStringLiteral("a[href='app:compare']"));
    ASSERT_TRUE(toviWaitFor([&] { return view->GetPageKind() == CToviAlbumsView::ComparePage; }, 5000));
    EXPECT_EQ(view->GetComparison(), qMakePair(w0, w8));
    EXPECT_TRUE(PageText().contains(QStringLiteral("56 days between them")));

    // Choosing on the right shows the page again.
    ASSERT_TRUE(view->GetPage()->RunScript(
        QStringLiteral("var s = document.getElementById('compareright'); s.value = '%1';"
                       "s.dispatchEvent(new Event('change'));")
            .arg(w4)));
    ASSERT_TRUE(toviWaitFor([&] { return view->GetComparison() == qMakePair(w0, w4); }, 5000));
    EXPECT_TRUE(PageText().contains(QStringLiteral("28 days between them")));

    toviPrinterScript printers;
    QTemporaryDir out;
    printers.PushPdf(out.filePath(QStringLiteral("compare.pdf")));
    ClickInPage(QStringLiteral("a[href='app:printcompare']"));
    ASSERT_TRUE(toviWaitFor([&] { return QFileInfo(out.filePath(QStringLiteral("compare.pdf"))).size() > 0; },
                            20000));
    CToviPrintView* print = CToviPrintView::ForWindow(view);
    EXPECT_TRUE(print->GetData().contains(QStringLiteral("28 days between them")));
    EXPECT_TRUE(print->GetData().contains(QStringLiteral("Week 4")));

    view->HandleAppCommand(QStringLiteral("compare::") + w4);
    EXPECT_EQ(view->GetComparison(), qMakePair(w0, w4));
    view->HandleAppCommand(QStringLiteral("compare::%1::%2").arg(w8, w4));
    EXPECT_EQ(view->GetComparison(), qMakePair(w8, w4));
}

// "Print Picture" puts the picture into the print view and prints it.
TEST_F(SlideView, PrintsAPicture)
{
    const QString id = MakeAlbum(QStringLiteral("Print"), {{QStringLiteral("Paper"), QDate(2025, 1, 1)}});
    const toviPictureTag picture = Album(id).pictures[0];
    Open();
    Pick(id);
    toviPrinterScript printers;
    QTemporaryDir out;
    printers.PushPdf(out.filePath(QStringLiteral("picture.pdf")));
    view->HandleAppCommand(QStringLiteral("printpic::") + picture.id);
    ASSERT_TRUE(toviWaitFor([&] { return QFileInfo(out.filePath(QStringLiteral("picture.pdf"))).size() > 0; },
                            20000));
    EXPECT_EQ(printers.Requests(), 1);
    EXPECT_TRUE(CToviPrintView::ForWindow(view)->GetData().contains(
        QUrl::fromLocalFile(PicturePath(picture)).toString(QUrl::FullyEncoded)));
}

// An album's thumbnails are made while its page is up, which fills in as
// they come. Another album picked, logging out or closing the window in the
// middle of that is safe: the thumbnails folder holds only whole copies,
// and the next opening makes the rest.
TEST_F(SlideView, LeavingAnAlbumWhileItsThumbnailsAreMadeIsSafe)
{
    QList<QPair<QString, QDate>> many;
    for (int index = 0; index < 12; ++index)
        many.append({QStringLiteral("Week %1").arg(index + 1), QDate(2025, 1, 1).addDays(7 * index)});
    const QString id = MakeAlbum(QStringLiteral("Many"), {});
    {
        // Large enough that making them takes a while.
        CToviAlbums albums(kUser);
        ASSERT_TRUE(albums.Load());
        for (const auto& [title, day] : many)
            ASSERT_TRUE(albums.AddPicture(
                id, MakePicture(title + QStringLiteral(".png"), Qt::darkCyan, QSize(1600, 1200)), title,
                day));
    }
    const QString small = MakeAlbum(QStringLiteral("Small"), {{QStringLiteral("One"), QDate(2025, 1, 1)}});
    // Every file of the folder a whole thumbnail of a picture of the profile.
    const auto expectWholeCopies = [&]
    {
        for (const QString& name : Thumbnails())
        {
            SCOPED_TRACE(name);
            EXPECT_TRUE(name.endsWith(QStringLiteral(".thumb.jpg")));
            const QImage image(CToviPathBuilder::GetProfileThumbnailsPath(kUser) + name);
            EXPECT_EQ(qMax(image.width(), image.height()), 256);
        }
    };

    Open();
    Pick(id);
    Pick(small);
    Pick(id);
    toviTestLogOut();
    ASSERT_TRUE(toviWaitFor([&] { return list->GetItemCount() == 0; }, 5000));
    EXPECT_FALSE(view->IsMakingThumbnails());
    expectWholeCopies();

    ASSERT_TRUE(toviTestLogIn(*frame, kUser));
    Open();
    Pick(id);
    PageText();
    for (const toviPictureTag& picture : Album(id).pictures)
        EXPECT_TRUE(Thumbnails().contains(picture.file + QStringLiteral(".thumb.jpg"))) << picture.file;
    expectWholeCopies();
    EXPECT_EQ(Js(QStringLiteral("Array.from(document.querySelectorAll('.photo img')).map("
                                "function(i){return i.src.indexOf('file:///')===0;}).join()")),
              QStringLiteral("\"") + QStringList(12, QStringLiteral("true")).join(QLatin1Char(',')) +
                  QStringLiteral("\""));

    for (const toviPictureTag& picture : Album(id).pictures)
        CToviThumbnailCache(CToviPathBuilder::GetProfileThumbnailsPath(kUser)).Remove(picture.file);
    Pick(small);
    Pick(id);
    frame.reset();
    expectWholeCopies();
}

// Logging out empties the list; another profile sees only its own albums.
TEST_F(SlideView, AnotherProfileSeesItsOwnAlbums)
{
    MakeAlbum(QStringLiteral("Private"), {{QStringLiteral("Me"), QDate(2025, 1, 1)}});
    Open();
    ASSERT_EQ(list->GetItemCount(), 1);
    ASSERT_EQ(toviTestCreateProfile(kOther, "pw"), QString());
    toviTestLogOut();
    ASSERT_TRUE(toviWaitFor([&] { return list->GetItemCount() == 0; }, 5000));
    EXPECT_EQ(view->GetPageKind(), CToviAlbumsView::NoAlbumPage);
    ASSERT_TRUE(toviTestLogIn(*frame, kOther));
    Open();
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(view->GetAlbums().isEmpty());
}
} // namespace
