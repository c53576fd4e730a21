// The album and picture dialogs, played as a user would on the offscreen
// platform, their file dialogs and messages answered through their seams:
// the refused characters of names and titles, the messages that keep a
// dialog open, the title and date a chosen photo gives (its EXIF block
// written byte by byte, and damaged), several files at once and files that
// are not pictures.

#include "CToviAlbumDlg.h"
#include "CToviEditEx.h"
#include "CToviPictureCtrl.h"
#include "CToviPictureDlg.h"
#include "toviFileDialogScript.h"
#include "toviMessageBoxScript.h"
#include "toviTestApplication.h"
#include "toviTestPictures.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// Every character a name or title may not hold.
const QString kRefused = QStringLiteral("\\/:*?\"|'<>&%_$;");
// A day no test file is written on, so the fallback to it shows.
const QDateTime kModified(QDate(2021, 3, 4), QTime(12, 0));

class AlbumDialogs : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    void SetUp() override
    {
        const QByteArray base = qgetenv("TOVI_TEST_TMP");
        ASSERT_FALSE(base.isEmpty()) << "run through tests/isolated-env.sh";
        m_Dir = QString::fromLocal8Bit(base) + "/pictures";
        QDir(m_Dir).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_Dir));
    }

    // A file of those bytes, last modified on kModified's day.
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_Dir + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        file.flush(); // written out before the time is set
        EXPECT_TRUE(file.setFileTime(kModified, QFileDevice::FileModificationTime));
        return path;
    }

    // A small photo without EXIF data, in the format of its name's extension
    // (Qt writes no GIF: a one-pixel one is written by hand).
    QString Picture(const QString& name, QSize size = {64, 48}) const
    {
        if (name.endsWith(QLatin1String(".gif")))
            return Write(name, QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                                          ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                                          35));
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, QFileInfo(name).suffix().toLatin1().constData()))
            << name.toStdString();
        return Write(name, bytes);
    }

    static QByteArray Jpeg(const QByteArray& app1)
    {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return toviJpegWithExif(image, app1);
    }

    static void PressOk(QDialog& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click(); }
    static void ChangePicture(QDialog& dialog)
    {
        dialog.findChild<QPushButton*>(QStringLiteral("changePicture"))->click();
    }
    static CToviEditEx* Field(QDialog& dialog, const char* name)
    {
        return dialog.findChild<CToviEditEx*>(QLatin1String(name));
    }

    QString m_Dir;
};

// Both dialogs: their captions, the one "Properties" tab, the cue texts and
// the day the album was created in the user's long format.
TEST_F(AlbumDialogs, CaptionsTabsAndCues)
{
    CToviAlbumDlg album(QStringLiteral("New Album"));
    album.SetCreated(QDate(2026, 2, 9));
    EXPECT_EQ(album.windowTitle(), QStringLiteral("New Album"));
    ASSERT_NE(Field(album, "name"), nullptr);
    EXPECT_EQ(Field(album, "name")->placeholderText(), QStringLiteral("<Enter album name here>"));
    EXPECT_EQ(album.findChild<QPlainTextEdit*>(QStringLiteral("description"))->placeholderText(),
              QStringLiteral("<Enter album description here>"));
    EXPECT_EQ(album.findChild<QLabel*>(QStringLiteral("created"))->text(),
              QLocale::system().toString(QDate(2026, 2, 9), QLocale::LongFormat));

    CToviPictureDlg add(CToviPictureDlg::Add);
    CToviPictureDlg properties(CToviPictureDlg::Properties);
    EXPECT_EQ(add.windowTitle(), QStringLiteral("Add Picture"));
    EXPECT_EQ(properties.windowTitle(), QStringLiteral("Properties"));
    EXPECT_EQ(Field(add, "title")->placeholderText(), QStringLiteral("<Enter picture title here>"));
    EXPECT_TRUE(add.findChild<QDateEdit*>(QStringLiteral("date"))->calendarPopup());
    EXPECT_EQ(add.GetDate(), QDate::currentDate());

    for (QDialog* dialog : {static_cast<QDialog*>(&album), static_cast<QDialog*>(&add)})
    {
        const auto* tabs = dialog->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 1);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Properties"));
    }
}

// Each refused character is dropped whether typed, pasted or set, in the
// album's name and the picture's title alike; the rest of the text stays.
TEST_F(AlbumDialogs, NamesRefuseTheCharactersTypedOrPasted)
{
    CToviAlbumDlg album(QStringLiteral("New Album"));
    CToviPictureDlg picture(CToviPictureDlg::Add);
    const struct
    {
        const char* dialog;
        CToviEditEx* field;
    } fields[] = {{"album", Field(album, "name")}, {"picture", Field(picture, "title")}};
    for (const auto& row : fields)
    {
        ASSERT_NE(row.field, nullptr) << row.dialog;
        for (const QChar c : kRefused)
        {
            SCOPED_TRACE(std::string(row.dialog) + " " + QString(c).toStdString());
            row.field->clear();
            QTest::keyClicks(row.field, QStringLiteral("Leg") + c + QStringLiteral("day"));
            EXPECT_EQ(row.field->text(), QStringLiteral("Legday"));

            row.field->clear();
            QGuiApplication::clipboard()->setText(QStringLiteral("Été ") + c + c + QStringLiteral(" 2026"));
            row.field->paste();
            EXPECT_EQ(row.field->text(), QStringLiteral("Été  2026"));
        }
        row.field->clear();
        const QString allowed = QStringLiteral("Front (week 3) - #1, 2.5 kg! @home");
        QTest::keyClicks(row.field, allowed);
        EXPECT_EQ(row.field->text(), allowed) << row.dialog;
    }
    album.SetName(QStringLiteral("a/b&c"));
    EXPECT_EQ(album.GetName(), QStringLiteral("abc"));
}

// OK with a name of nothing or blanks says so and the dialog stays open; a
// name closes it, and the description comes back exactly as typed.
TEST_F(AlbumDialogs, AlbumNeedsAName)
{
    for (const QString& name : {QString(), QStringLiteral("   ")})
    {
        CToviAlbumDlg dialog(QStringLiteral("Album Properties"));
        dialog.SetName(name);
        toviMessageBoxScript boxes{IDOK};
        PressOk(dialog);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, QStringLiteral("The name field is empty. Please enter a name."));
    }
    CToviAlbumDlg dialog(QStringLiteral("Album Properties"));
    dialog.SetName(QStringLiteral(" Progress 2026 "));
    const QString description = QStringLiteral("Line one <b>\nends with ]]> and \"quotes\" & more\n");
    dialog.SetDescription(description);
    toviMessageBoxScript boxes;
    PressOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(dialog.GetName(), QStringLiteral("Progress 2026"));
    EXPECT_EQ(dialog.GetDescription(), description);
}

// The title a chosen file gives: its name with extension, or "new picture"
// when the name holds a refused character; a title already typed is kept.
// Adding asks for several files, Properties for one, both with the filter.
TEST_F(AlbumDialogs, ChosenFileGivesTitleAndDate)
{
    const struct
    {
        CToviPictureDlg::Mode mode;
        const char* file;
        const char* typed;
        const char* title;
    } cases[] = {
        {CToviPictureDlg::Add, "front.png", "", "front.png"},
        {CToviPictureDlg::Add, "Before & after.png", "", "new picture"},
        {CToviPictureDlg::Add, "IMG_0042.jpg", "", "new picture"},
        {CToviPictureDlg::Add, "Été à la plage.webp", "", "Été à la plage.webp"},
        {CToviPictureDlg::Add, "side.bmp", "Day 1", "Day 1"},
        {CToviPictureDlg::Properties, "back.gif", "", "back.gif"},
        {CToviPictureDlg::Properties, "x&y.png", "Kept", "Kept"},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.file);
        const QString path = Picture(QString::fromUtf8(row.file));
        CToviPictureDlg dialog(row.mode);
        dialog.SetTitle(QString::fromUtf8(row.typed));
        toviFileDialogScript files;
        if (row.mode == CToviPictureDlg::Add)
            files.PushFiles({path});
        else
            files.Push(path);
        ChangePicture(dialog);
        ASSERT_EQ(files.Count(), 1);
        EXPECT_EQ(files.Last().kind,
                  row.mode == CToviPictureDlg::Add ? toviFileDialogOpenFiles : toviFileDialogOpen);
        EXPECT_EQ(files.Last().filter, QString::fromLatin1(CToviPictureDlg::kPictureFilter));
        EXPECT_EQ(dialog.GetChosenFiles(), QStringList{path});
        EXPECT_EQ(dialog.GetTitle(), QString::fromUtf8(row.title));
        EXPECT_EQ(dialog.GetDate(), kModified.date()); // no EXIF: the file's day
        EXPECT_EQ(dialog.findChild<CToviPictureCtrl*>(QStringLiteral("preview"))->GetBitmap(), path);

        toviMessageBoxScript boxes;
        PressOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(boxes.Count(), 0);
    }
}

// OK adding without a picture, or with an empty title, says so and stays
// open; a picture's properties need no new file.
TEST_F(AlbumDialogs, PictureNeedsAFileWhenAddedAndATitle)
{
    CToviPictureDlg dialog(CToviPictureDlg::Add);
    dialog.SetTitle(QStringLiteral("Front"));
    {
        toviMessageBoxScript boxes{IDOK};
        PressOk(dialog);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, QString::fromLatin1(CToviPictureDlg::kNoPicture));
    }
    toviFileDialogScript files;
    files.PushFiles({Picture(QStringLiteral("front.png"))});
    ChangePicture(dialog);
    dialog.SetTitle(QStringLiteral("  "));
    {
        toviMessageBoxScript boxes{IDOK};
        PressOk(dialog);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, QStringLiteral("The title field is empty. Please enter a title."));
    }

    CToviPictureDlg properties(CToviPictureDlg::Properties);
    properties.SetTitle(QStringLiteral("Side"));
    properties.SetDate(QDate(2025, 12, 31));
    toviMessageBoxScript boxes;
    PressOk(properties);
    EXPECT_EQ(properties.result(), QDialog::Accepted);
    EXPECT_TRUE(properties.GetChosenFiles().isEmpty());
    EXPECT_EQ(properties.GetDate(), QDate(2025, 12, 31));
}

// Several files at once: kept in the order chosen, title and date taken
// from each file (their fields disabled, a line saying so), no title
// needed; choosing one file again gives the fields back.
TEST_F(AlbumDialogs, SeveralFilesAtOnce)
{
    const QStringList chosen = {Picture(QStringLiteral("b.png")), Picture(QStringLiteral("a.jpg")),
                                Picture(QStringLiteral("c.webp"))};
    CToviPictureDlg dialog(CToviPictureDlg::Add);
    toviFileDialogScript files;
    files.PushFiles(chosen);
    ChangePicture(dialog);
    EXPECT_EQ(dialog.GetChosenFiles(), chosen);
    EXPECT_FALSE(Field(dialog, "title")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QDateEdit*>(QStringLiteral("date"))->isEnabled());
    const QLabel* several = dialog.findChild<QLabel*>(QStringLiteral("several"));
    EXPECT_FALSE(several->isHidden());
    EXPECT_TRUE(several->text().startsWith(QStringLiteral("3 pictures chosen")))
        << several->text().toStdString();
    EXPECT_EQ(dialog.findChild<CToviPictureCtrl*>(QStringLiteral("preview"))->GetBitmap(), chosen.first());
    {
        toviMessageBoxScript boxes;
        PressOk(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(boxes.Count(), 0);
    }

    files.PushFiles({chosen[1]});
    ChangePicture(dialog);
    EXPECT_EQ(dialog.GetChosenFiles(), QStringList{chosen[1]});
    EXPECT_TRUE(Field(dialog, "title")->isEnabled());
    EXPECT_TRUE(several->isHidden());
    EXPECT_EQ(dialog.GetTitle(), QStringLiteral("a.jpg"));
}

// Files Qt cannot read as pictures are named in a message and change
// nothing: not the files chosen before, the title, the date or the preview.
// A cancelled file dialog changes nothing either.
TEST_F(AlbumDialogs, FilesThatAreNotPicturesChangeNothing)
{
    const QString good = Picture(QStringLiteral("good.png"));
    QByteArray cut;
    {
        QFile file(Picture(QStringLiteral("whole.jpg"), {400, 300}));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        cut = file.readAll().left(120);
    }
    const QString text = Write(QStringLiteral("notes.jpg"), "just some text\n");
    const QString empty = Write(QStringLiteral("empty.png"), QByteArray());
    const QString truncated = Write(QStringLiteral("cut.jpg"), cut);
    const QString huge = Write(QStringLiteral("huge.png"), toviHugePng());
    const QString pipe = m_Dir + "/pipe.png";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct
    {
        const char* what;
        QStringList chosen;
        QStringList named;
    } cases[] = {
        {"text", {text}, {text}},
        {"empty", {empty}, {empty}},
        {"truncated", {truncated}, {truncated}},
        {"missing", {m_Dir + "/gone.png"}, {m_Dir + "/gone.png"}},
        {"20,000 x 20,000", {huge}, {huge}},
        {"named pipe", {pipe}, {pipe}}, // never read: it would wait for a writer
        {"one of several", {good, text, empty}, {text, empty}},
        {"cancelled", {}, {}},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        CToviPictureDlg dialog(CToviPictureDlg::Properties);
        dialog.SetPicture(good);
        dialog.SetTitle(QStringLiteral("Front"));
        dialog.SetDate(QDate(2024, 1, 2));
        CToviPictureDlg adding(CToviPictureDlg::Add);
        toviFileDialogScript files;
        files.PushFiles({good});
        ChangePicture(adding);
        ASSERT_EQ(adding.GetChosenFiles(), QStringList{good});

        toviMessageBoxScript boxes{IDOK, IDOK};
        files.Push(row.named.value(0)); // one file there: a refused one
        ChangePicture(dialog);
        files.PushFiles(row.chosen);
        ChangePicture(adding);

        EXPECT_TRUE(dialog.GetChosenFiles().isEmpty());
        EXPECT_EQ(dialog.GetTitle(), QStringLiteral("Front"));
        EXPECT_EQ(dialog.GetDate(), QDate(2024, 1, 2));
        EXPECT_EQ(dialog.findChild<CToviPictureCtrl*>(QStringLiteral("preview"))->GetBitmap(), good);
        EXPECT_EQ(adding.GetChosenFiles(), QStringList{good});
        EXPECT_EQ(adding.GetTitle(), QStringLiteral("good.png"));
        if (row.named.isEmpty())
        {
            EXPECT_EQ(boxes.Count(), 0);
            continue;
        }
        ASSERT_EQ(boxes.Count(), 2);
        for (const toviMessageBoxRequest& box : boxes.Requests())
        {
            EXPECT_TRUE(box.text.startsWith(QString::fromLatin1(CToviPictureDlg::kNotPictures)));
            EXPECT_TRUE(box.type & MB_PLAINTEXT);
        }
        EXPECT_TRUE(boxes.Requests()[0].text.endsWith(row.named.first()))
            << boxes.Requests()[0].text.toStdString();
        EXPECT_TRUE(boxes.Requests()[1].text.endsWith(row.named.join('\n')))
            << boxes.Requests()[1].text.toStdString();
        EXPECT_FALSE(boxes.Requests()[1].text.contains(good));
    }
}

// The day a photo was taken: EXIF DateTimeOriginal, else DateTime, else the
// file's modification day; a damaged EXIF block falls back the same way
// without harm; a missing file or a folder gives no day.
TEST_F(AlbumDialogs, DateTakenFromExifOrTheFileDay)
{
    toviExifFields both;
    both.dateTimeOriginal = "2024:05:17 08:30:00";
    both.dateTime = "2024:06:01 19:00:00";
    toviExifFields edited;
    edited.dateTime = "2023:11:30 07:15:00";
    toviExifFields zeros;
    zeros.dateTimeOriginal = "0000:00:00 00:00:00";
    toviExifFields turned;
    turned.orientation = 6;

    const QByteArray good = toviExifApp1(both);
    QByteArray badOffset = good;
    badOffset.replace(10 + 4, 4, QByteArray("\x00\x00\xff\x7f", 4)); // IFD0 far beyond the block
    QByteArray badLength = good;
    badLength[2] = char(0xff); // claims more than the file holds

    const struct
    {
        const char* what;
        QByteArray bytes;
        QDate expected;
    } cases[] = {
        {"original", Jpeg(good), QDate(2024, 5, 17)},
        {"only DateTime", Jpeg(toviExifApp1(edited)), QDate(2023, 11, 30)},
        {"zero date", Jpeg(toviExifApp1(zeros)), kModified.date()},
        {"no dates", Jpeg(toviExifApp1(turned)), kModified.date()},
        {"no EXIF", Jpeg(QByteArray()), kModified.date()},
        {"APP1 cut in half", Jpeg(good.left(good.size() / 2)), kModified.date()},
        {"file ends in APP1", Jpeg(good).left(2 + good.size() / 2), kModified.date()},
        {"IFD offset beyond", Jpeg(badOffset), kModified.date()},
        {"length beyond", Jpeg(badLength), QDate(2024, 5, 17)}, // what is there is read
        {"not a picture", QByteArray("Exif\0\0II*\0", 10), kModified.date()},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(CToviPictureDlg::DateTaken(Write(QStringLiteral("photo.jpg"), row.bytes)), row.expected);
    }
    EXPECT_FALSE(CToviPictureDlg::DateTaken(m_Dir + "/missing.jpg").isValid());
    EXPECT_FALSE(CToviPictureDlg::DateTaken(m_Dir).isValid());
    EXPECT_FALSE(CToviPictureDlg::DateTaken(QString()).isValid());

    // Through the dialog: choosing the photo sets its day.
    CToviPictureDlg dialog(CToviPictureDlg::Add);
    toviFileDialogScript files;
    files.PushFiles({Write(QStringLiteral("dated.jpg"), Jpeg(good))});
    ChangePicture(dialog);
    EXPECT_EQ(dialog.GetDate(), QDate(2024, 5, 17));
}
} // namespace
