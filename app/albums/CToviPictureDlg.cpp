/*
 * Builds and runs the picture dialog: a Properties tab with a title field, a date editor, a
 * preview and a Change Picture button, above OK and Cancel. changePicture asks for one file
 * (Properties) or several (Add), test-decodes each and shows the first in the preview. For a
 * single file it fills the title and date from that file; for several it disables both fields and
 * shows a line counting them. The chosen list is kept in m_ChosenFiles, which accept checks before
 * closing. A function-local static remembers the folder of the last accepted choice.
 */
#include "CToviPictureDlg.h"

#include "CToviAlbums.h"
#include "CToviEditEx.h"
#include "CToviPictureCtrl.h"
#include "toviAlbumNames.h"
#include "toviDialog.h"
#include "toviFileDialog.h"
#include "toviMessageBox.h"
#include "toviUtils.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QVBoxLayout>

#include <libexif/exif-data.h>

const char* const CToviPictureDlg::kPictureFilter = QT_TRANSLATE_NOOP(
    "CToviPictureDlg",
    "Image Files (*.jpg *.jpeg *.png *.webp *.bmp *.gif);;JPEG Files (*.jpg *.jpeg);;PNG Files (*.png);;"
    "WebP Files (*.webp);;BMP Files (*.bmp);;GIF Files (*.gif);;All Files (*)");
const char* const CToviPictureDlg::kNoPicture = QT_TRANSLATE_NOOP(
    "CToviPictureDlg", "No picture is chosen. Please click Change Picture and choose a picture file.");
const char* const CToviPictureDlg::kEmptyTitle =
    QT_TRANSLATE_NOOP("CToviPictureDlg", "The title field is empty. Please enter a title.");
const char* const CToviPictureDlg::kNotPictures = QT_TRANSLATE_NOOP(
    "CToviPictureDlg", "The program could not read these files as pictures (JPEG, PNG, WebP, BMP or GIF):");

namespace
{
// The folder "Change Picture" starts in: the last one a picture came from.
QString& lastFolder()
{
    // Starts at the user's pictures folder and lives for the whole process, so each dialog opened
    // later starts where the last accepted choice came from.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return folder;
}

// Qt can decode the file as a picture (read small, so a large photo costs
// little and a huge one stays within the reader's allocation limit). Only
// a regular file can be one: reading a pipe would wait for a writer.
bool isReadablePicture(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    const QSize full = reader.size();
    // A file whose header gives no size, or a zero size, is refused before any decoding.
    if (!full.isValid() || full.isEmpty())
        return false;
    const QSize small(64, 64);
    // Only a picture larger than 64 × 64 is shrunk: 4000 × 3000 is read at 64 × 48, and expandedTo
    // turns the 64 × 0 of a 10000 × 1 strip into 64 × 1.
    if (full.width() > small.width() || full.height() > small.height())
        reader.setScaledSize(full.scaled(small, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return !reader.read().isNull();
}

// The day of an EXIF date ("YYYY:MM:DD HH:MM:SS"); invalid when the entry
// is missing, not text or not a real day (cameras write "0000:00:00").
QDate exifDay(ExifData* data, ExifIfd ifd, ExifTag tag)
{
    const ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag);
    // The day takes the first ten characters, so a shorter or non-text entry is refused before its
    // bytes are read.
    if (!entry || entry->format != EXIF_FORMAT_ASCII || !entry->data || entry->size < 10)
        return {};
    // Only the day part is parsed; a zero month or day gives an invalid date.
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(entry->data), 10);
    return QDate::fromString(text, QStringLiteral("yyyy:MM:dd"));
}
} // namespace

CToviPictureDlg::CToviPictureDlg(Mode mode, QWidget* parent) : QDialog(parent), m_Mode(mode)
{
    setObjectName(QStringLiteral("pictureDialog"));
    setWindowTitle(mode == Add ? tr("Add Picture") : tr("Properties"));
    setModal(true);

    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, tr("Properties"));

    m_pTitle = toviAlbumNameEdit("title", tr("<Enter picture title here>"), page);
    m_pDate = new QDateEdit(page);
    m_pDate->setObjectName(QStringLiteral("date"));
    m_pDate->setLocale(QLocale::system());
    m_pDate->setDisplayFormat(toviGetShortDateFormat());
    m_pDate->setCalendarPopup(true);
    m_pDate->setMinimumDate(QDate(1900, 1, 1));
    m_pDate->setDate(QDate::currentDate());

    m_pSeveral = new QLabel(page);
    m_pSeveral->setObjectName(QStringLiteral("several"));
    m_pSeveral->setWordWrap(true);
    // Hidden until several files are chosen; changePicture shows it and fills its text.
    m_pSeveral->hide();

    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::StyledPanel);
    m_pPreview = new CToviPictureCtrl(frame);
    m_pPreview->setObjectName(QStringLiteral("preview"));
    m_pPreview->SetPlaceholderText(tr("No picture"));
    m_pPreview->setMinimumSize(280, 200);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    frameLayout->addWidget(m_pPreview);

    m_pChange = new QPushButton(tr("&Change Picture..."), page);
    m_pChange->setObjectName(QStringLiteral("changePicture"));
    // Not auto-default, so having focus does not let it take Enter from the dialog's default
    // button.
    m_pChange->setAutoDefault(false);
    connect(m_pChange, &QPushButton::clicked, this, &CToviPictureDlg::changePicture);

    auto* form = new QFormLayout;
    form->addRow(tr("&Title:"), m_pTitle);
    form->addRow(tr("Date &Taken:"), m_pDate);
    auto* change = new QHBoxLayout;
    change->addStretch(1);
    change->addWidget(m_pChange);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(form);
    pageLayout->addWidget(m_pSeveral);
    pageLayout->addWidget(frame, 1);
    pageLayout->addLayout(change);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(toviOkCancelButtons(this));
    resize(420, 440);
    m_pTitle->setFocus();
}

void CToviPictureDlg::SetTitle(const QString& title)
{
    m_pTitle->setText(title);
}

void CToviPictureDlg::SetDate(const QDate& taken)
{
    // An invalid date keeps the editor's current day (today, or one set earlier) instead of
    // clearing it.
    if (taken.isValid())
        m_pDate->setDate(taken);
}

void CToviPictureDlg::SetPicture(const QString& path)
{
    m_pPreview->SetBitmap(path);
}

QString CToviPictureDlg::GetTitle() const
{
    // Trimmed, so a title of only spaces counts as empty in accept.
    return m_pTitle->text().trimmed();
}

QDate CToviPictureDlg::GetDate() const
{
    return m_pDate->date();
}

void CToviPictureDlg::accept()
{
    // Properties may close with no file chosen, since the existing picture keeps its own; Add
    // needs at least one.
    if (m_Mode == Add && m_ChosenFiles.isEmpty())
    {
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION, tr(kNoPicture));
        m_pChange->setFocus();
        return;
    }
    // With two or more files each title comes from its file, so a blank title passes; with zero or
    // one file it is refused.
    if (m_ChosenFiles.size() < 2 && GetTitle().isEmpty())
    {
        toviMessageBox(MB_OK | MB_ICONEXCLAMATION, tr(kEmptyTitle));
        m_pTitle->setFocus();
        m_pTitle->selectAll();
        return;
    }
    QDialog::accept();
}

QDate CToviPictureDlg::DateTaken(const QString& path)
{
    const QFileInfo info(path);
    // A missing path, a folder or any other non-regular file gives an invalid date without an EXIF
    // read.
    if (path.isEmpty() || !info.isFile())
        return {};
    // libexif reads only the file's head and checks every offset of the
    // block, so a damaged one gives no entries rather than a crash.
    if (ExifData* data = exif_data_new_from_file(QFile::encodeName(path).constData()))
    {
        // The EXIF sub-IFD's original date is tried first, then the IFD0 date.
        QDate day = exifDay(data, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL);
        if (!day.isValid())
            day = exifDay(data, EXIF_IFD_0, EXIF_TAG_DATE_TIME);
        // Released before either outcome is returned.
        exif_data_unref(data);
        if (day.isValid())
            return day;
    }
    // Without a valid EXIF day, the file's modification day is used.
    return info.lastModified().date();
}

QString CToviPictureDlg::TitleFor(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    // A name holding a refused character gives the translated "new picture" instead.
    return CToviAlbums::IsAcceptableName(name) ? name : tr("new picture");
}

void CToviPictureDlg::changePicture()
{
    const QString caption = tr("Change Picture");
    const QString filter = tr(kPictureFilter);
    QStringList chosen;
    // Add lets several files be picked, Properties only one; a cancelled file dialog leaves chosen
    // empty.
    if (m_Mode == Add)
        chosen = toviGetOpenFileNames(this, caption, lastFolder(), filter);
    else if (const QString one = toviGetOpenFileName(this, caption, lastFolder(), filter); !one.isEmpty())
        chosen << one;
    // The same file picked twice counts once, so the count shown matches the files added.
    chosen.removeDuplicates();
    if (chosen.isEmpty())
        return;

    QStringList unreadable;
    // Test-decoding many files may take a while, hence the wait cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    for (const QString& path : std::as_const(chosen))
        if (!isReadablePicture(path))
            unreadable << QDir::toNativeSeparators(path);
    QGuiApplication::restoreOverrideCursor();
    // Kept so a failed preview load can put the earlier picture back.
    const QString shown = m_pPreview->GetBitmap();
    // The preview's own load of the first file can still fail after the test decode; that file is
    // then reported as unreadable.
    if (unreadable.isEmpty() && !m_pPreview->SetBitmap(chosen.first()))
    {
        unreadable << QDir::toNativeSeparators(chosen.first());
        m_pPreview->SetBitmap(shown); // nothing changes
    }
    // One unreadable file rejects the whole choice: m_ChosenFiles, the fields and the last folder
    // stay as they were.
    if (!unreadable.isEmpty())
    {
        toviShowMessageBox(tr(kNotPictures) + QStringLiteral("\n\n") + unreadable.join('\n'),
                           QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING | MB_PLAINTEXT);
        return;
    }

    m_ChosenFiles = chosen;
    lastFolder() = QFileInfo(chosen.first()).absolutePath();
    const bool several = chosen.size() > 1;
    m_pTitle->setEnabled(!several);
    m_pDate->setEnabled(!several);
    m_pSeveral->setVisible(several);
    if (several)
    {
        // %n with the count picks the plural form: three files give "3 pictures chosen: …".
        m_pSeveral->setText(tr("%n pictures chosen: each takes its title from its file name and "
                               "its date from the day it was taken.",
                               nullptr, int(chosen.size())));
        return;
    }
    // A title already typed is kept; only an empty one is filled from the file name.
    if (GetTitle().isEmpty())
        m_pTitle->setText(TitleFor(chosen.first()));
    // Unlike the title, the date is replaced whenever the file gives a valid day.
    const QDate taken = DateTaken(chosen.first());
    if (taken.isValid())
        m_pDate->setDate(taken);
}
