/*
 * Lists the current login's albums on the left and drives an HTML page on the right for the
 * selected album, a picture, a slide show or a comparison. ensureFilled creates the album store
 * and thumbnail cache for the login on the first non-spontaneous show or before a command runs.
 * Selection changes call showAlbum, which builds the page and asks the cache for the missing
 * thumbnails. putPage records the page kind, HTML, interval and script, and fillPage pushes them
 * into the loaded page; documentComplete repeats this after every load. Menu commands come from
 * the static table and page links arrive through HandleAppCommand; handlers change the store and
 * then refill the list, reselecting an album by id.
 */
#include "CToviAlbumsView.h"

#include "CToviAlbumDlg.h"
#include "CToviHeaderBar.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"
#include "CToviOptions.h"
#include "CToviPathBuilder.h"
#include "CToviPictureDlg.h"
#include "CToviPrintView.h"
#include "CToviThumbnailCache.h"
#include "toviAlbumPages.h"
#include "toviDialog.h"
#include "toviFileDialog.h"
#include "toviGetLoginObject.h"
#include "toviListPagePanes.h"
#include "toviMessageBox.h"
#include "toviThemeIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStandardPaths>

#include <utility>

namespace
{
using namespace toviAlbumCommand;

constexpr int kListWidth = 220;
// Ids of the page elements that fillPage writes into: "data" receives the page HTML and "interval"
// receives the escaped slide interval.
const QString kData = QStringLiteral("data");
const QString kInterval = QStringLiteral("interval");
const QString kMailProgram = QStringLiteral("xdg-email");

// These are only marked for translation in the "CToviAlbumsView" context; warn() passes them
// through tr() when a message is shown.
const char* const kLoadFailed =
    QT_TRANSLATE_NOOP("CToviAlbumsView", "The program could not load album data.");
const char* const kSaveFailed =
    QT_TRANSLATE_NOOP("CToviAlbumsView", "The program could not save album data.");
const char* const kAddFailed = QT_TRANSLATE_NOOP("CToviAlbumsView", "The program could not add the picture.");

// The menu, top to bottom; an empty id is a separator.
const QLatin1StringView kMenu[] = {
    NewAlbum, {}, AlbumProperties, DeleteAlbum, {}, AddPicture, {}, StartSlideShow, ComparePictures,
};

// Each script clicks a command element on the page. fillPage runs the stop script before every
// fill, and the other two are passed to putPage as a page's script.
const QString kStopScript = QStringLiteral("document.getElementById('StopSlideCmd').click();");
const QString kStartScript = QStringLiteral("document.getElementById('StartSlideCmd').click();");
const QString kResizeScript = QStringLiteral("document.getElementById('resizeCmd').click();");

CToviAlbumsView::ProgramStarter defaultStarter()
{
    // startDetached returns true only when the process started, which is the result the
    // ProgramStarter contract needs.
    return [](const QString& program, const QStringList& arguments)
    { return QProcess::startDetached(program, arguments); };
}

CToviAlbumsView::ProgramStarter& programStarter()
{
    // A function-local static is created on first use, so it exists before any SetProgramStarter
    // or onSendPicture call.
    static CToviAlbumsView::ProgramStarter starter = defaultStarter();
    return starter;
}
} // namespace

CToviAlbumsView::ProgramStarter CToviAlbumsView::SetProgramStarter(ProgramStarter starter)
{
    // The current starter is moved out before the new one is installed, so the caller receives the
    // starter that was actually in use. An empty argument installs the default again.
    ProgramStarter previous = std::move(programStarter());
    programStarter() = starter ? std::move(starter) : defaultStarter();
    return previous;
}

QStringList CToviAlbumsView::MailArguments(const QString& title, const QString& albumName,
                                           const QString& path)
{
    // Each value follows its option, so xdg-email takes it whole even when
    // it starts with "-"; an empty subject it would refuse is left out. The
    // texts reach it as UTF-8, whatever the locale.
    QStringList arguments{QStringLiteral("--utf8")};
    if (!title.isEmpty())
        arguments << QStringLiteral("--subject") << title;
    // For example, title "Beach", album "Summer" and path "a.jpg" give --utf8 --subject Beach
    // --body Image from "Summer" --attach followed by the absolute path of a.jpg.
    arguments << QStringLiteral("--body") << tr("Image from \"%1\"").arg(albumName);
    // A relative path is resolved against the current directory, so the mail program gets a path
    // that does not depend on its own working directory.
    arguments << QStringLiteral("--attach") << QFileInfo(path).absoluteFilePath();
    return arguments;
}

CToviAlbumsView::CToviAlbumsView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("slideView"));
    createPanes();
    // The rule is checked against selectedPictureCount, which is -1 without an album. An album
    // with one picture therefore enables Album and OnePicture commands, but not TwoPictures ones
    // such as Compare.
    const auto enabled = [](const CommandTag& command, int pictures)
    {
        switch (command.enable)
        {
        case toviAlbumEnable::Always:
            return true;
        case toviAlbumEnable::Album:
            return pictures >= 0;
        case toviAlbumEnable::OnePicture:
            return pictures >= 1;
        case toviAlbumEnable::TwoPictures:
            return pictures >= 2;
        }
        // Reached only for a value outside the enum's listed cases; such a command stays disabled.
        return false;
    };
    // Table texts are translation-marked literals, so they are translated here when a menu is
    // built; the count argument is not used.
    const auto text = [](const CommandTag& command, int) { return tr(command.text); };
    setCommands(toviCommandTable(*this, Commands(), &CToviAlbumsView::selectedPictureCount, enabled, text));
    // The no-album page is stored before the page has loaded; fillPage puts it in once the page is
    // ready.
    m_csPageHtml = toviNoAlbumHtml();
}

CToviAlbumsView::~CToviAlbumsView() = default;

void CToviAlbumsView::createPanes()
{
    const toviListPagePanes panes =
        toviCreateListPagePanes(this, QStringLiteral("album"), QStringLiteral("albums"), tr("Albums List"),
                                tr("Album"), QStringLiteral("SLIDES.HTM"), kListWidth);
    m_pListHeader = panes.listHeader;
    m_pList = panes.list;
    m_pPageHeader = panes.pageHeader;
    m_pPage = panes.page;

    // refill blocks this signal while it rebuilds the list and then calls showAlbum once itself,
    // so the page is not rebuilt for each row.
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this] { showAlbum(); });
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { RunCommand(AlbumProperties); });
    connect(m_pList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popUp(m_pList->viewport()->mapToGlobal(pos)); });
    connect(m_pListHeader, &CToviHeaderBar::menuClicked, this,
            [this] { popUp(m_pListHeader->GetMenuPos()); });
    connect(m_pPage, &CToviHtmlView::appCommand, this, &CToviAlbumsView::HandleAppCommand);
    // A page that finishes loading, or reloads, gets the current state again, because anything set
    // before it was ready was only stored.
    connect(m_pPage, &CToviHtmlView::documentComplete, this, &CToviAlbumsView::fillPage);
}

void CToviAlbumsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as a window being restored. Only a
    // show the application asked for triggers filling.
    if (!event->spontaneous())
        ensureFilled();
}

bool CToviAlbumsView::ensureFilled()
{
    const QString login = toviGetLoginObject()->GetLoginName();
    // Without a login there is nothing to list. Returning false makes prepareCommands and
    // HandleAppCommand drop the command.
    if (login.isEmpty())
        return false;
    // When the same login is already loaded, the list is not rebuilt, so repeated shows and
    // commands keep the current selection.
    if (login == m_csLogin)
        return true;
    m_csLogin = login;
    m_pAlbums = std::make_unique<CToviAlbums>(login);
    m_pThumbnails = std::make_unique<CToviThumbnailCache>(CToviPathBuilder::GetProfileThumbnailsPath(login));
    const bool loaded = m_pAlbums->Load();
    // The list is filled even when loading failed, so the user sees whatever the store holds; the
    // warning comes after the list is filled.
    refill(QString());
    if (!loaded)
        warn(kLoadFailed, m_pAlbums->GetLastError());
    return true;
}

void CToviAlbumsView::ReloadForProfile()
{
    m_csLogin.clear();
    m_pAlbums.reset();
    m_pThumbnails.reset(); // waits for the thumbnails being made
    // Clearing the pending indexes makes IsMakingThumbnails false. It also turns an already queued
    // showMadeThumbnails into a no-op, because that method returns when there is nothing to show.
    m_Making.clear();
    m_Unshown.clear();
    {
        // Blocking signals keeps item deletion from calling showAlbum while the store is already
        // gone.
        const QSignalBlocker quiet(m_pList);
        m_pList->DeleteAllItems();
    }
    putPage(NoAlbumPage, toviNoAlbumHtml());
    // A hidden view is filled later, by showEvent or prepareCommands.
    if (isVisible())
        ensureFilled();
}

void CToviAlbumsView::refill(const QString& selectId)
{
    {
        const QSignalBlocker quiet(m_pList);
        m_pList->DeleteAllItems();
        const QIcon albumIcon = toviThemeIcon(QStringLiteral("image-x-generic"));
        for (const toviAlbumTag& album : GetAlbums())
        {
            // Column 0 holds the name and column 1 holds the id. selectedEntry looks albums up by
            // id, so two albums with the same name stay distinct.
            const int row = m_pList->InsertItem(m_pList->GetItemCount(), album.name, {}, albumIcon);
            m_pList->SetItemText(row, 1, album.id);
            m_pList->topLevelItem(row)->setToolTip(0, album.name);
            // An empty selectId selects nothing, so the showAlbum call below shows the no-album
            // page.
            if (!selectId.isEmpty() && album.id == selectId)
            {
                m_pList->SelectItem(row);
                // Setting the current item as well keeps keyboard focus on the reselected row.
                m_pList->setCurrentItem(m_pList->topLevelItem(row));
            }
        }
    }
    showAlbum();
}

QList<toviAlbumTag> CToviAlbumsView::GetAlbums() const
{
    // Before the first ensureFilled, or after ReloadForProfile, there is no store and the list is
    // empty.
    return m_pAlbums ? m_pAlbums->GetAlbums() : QList<toviAlbumTag>();
}

const toviAlbumTag* CToviAlbumsView::selectedEntry() const
{
    const QList<int> rows = m_pList->GetSelectedRows();
    if (!m_pAlbums || rows.isEmpty())
        return nullptr;
    // Only the first selected row counts. The pointer refers into the store, so handlers copy what
    // they need from it before changing albums.
    return m_pAlbums->FindAlbum(m_pList->GetItemText(rows.first(), 1));
}

QString CToviAlbumsView::GetSelectedAlbumId() const
{
    const toviAlbumTag* album = selectedEntry();
    return album ? album->id : QString();
}

const toviPictureTag* CToviAlbumsView::pictureOfSelected(const QString& id) const
{
    const toviAlbumTag* album = selectedEntry();
    // Page ids are checked with IsValidId first and then matched case-insensitively against the
    // selected album's pictures only. An id from another album gives null.
    if (!album || !CToviAlbums::IsValidId(id))
        return nullptr;
    for (const toviPictureTag& picture : album->pictures)
        if (picture.id.compare(id, Qt::CaseInsensitive) == 0)
            return &picture;
    return nullptr;
}

QString CToviAlbumsView::picturePath(const toviPictureTag& picture) const
{
    return m_pAlbums ? m_pAlbums->GetPicturePath(picture) : QString();
}

QString CToviAlbumsView::shownName(const toviPictureTag& picture, bool thumbnail) const
{
    const QString path = picturePath(picture);
    // A picture whose file is missing, or a view with no cache, gets an empty name, and the page
    // shows it without an image.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !m_pThumbnails)
        return QString();
    return m_pThumbnails->Ensure(path,
                                 thumbnail ? CToviThumbnailCache::Thumbnail : CToviThumbnailCache::Display);
}

// The page --------------------------------------------------------------------

void CToviAlbumsView::putPage(PageKind kind, const QString& html, const QString& interval,
                              const QString& script)
{
    m_Kind = kind;
    m_csPageHtml = html;
    // HTML handed in here is current. Only showMadeThumbnails marks it outdated, after patching
    // the page by script.
    m_bPageHtmlOutdated = false;
    m_csInterval = interval;
    m_csScript = script;
    // The shown picture and the comparison are reset here for other page kinds. showPicture and
    // showComparison set them after this call.
    if (kind != PicturePage)
        m_csPictureId.clear();
    if (kind != ComparePage)
        m_Comparison = {};
    fillPage();
}

void CToviAlbumsView::fillPage()
{
    // A page that is not ready keeps only the stored state; documentComplete calls fillPage again
    // once it has loaded.
    if (!m_pPage->IsPageReady())
        return;
    // A running show stops before anything else is shown.
    m_pPage->RunScript(kStopScript);
    // The interval is escaped because it goes in as HTML. The data is already HTML.
    m_pPage->SetElementHtml(kInterval, toviAlbumEscaped(m_csInterval));
    m_pPage->SetElementHtml(kData, GetPageHtml());
    if (!m_csScript.isEmpty())
        m_pPage->RunScript(m_csScript);
}

const QString& CToviAlbumsView::GetPageHtml() const
{
    // The HTML is rebuilt lazily: three thumbnails arriving cause three script patches but only
    // one rebuild, and only when the HTML is next asked for, as on a reload.
    if (m_bPageHtmlOutdated)
    {
        m_csPageHtml = toviAlbumPageHtml(m_ShownAlbum, m_Thumbnails, m_Making);
        m_bPageHtmlOutdated = false;
    }
    return m_csPageHtml;
}

void CToviAlbumsView::showAlbum()
{
    // What the album shown before still has to make is dropped.
    m_Thumbnails.clear();
    m_Making.clear();
    m_Unshown.clear();
    const toviAlbumTag* album = selectedEntry();
    if (!album)
    {
        if (m_pThumbnails)
            m_pThumbnails->MakeThumbnails({}, {});
        m_pPageHeader->SetText(tr("Album"));
        putPage(NoAlbumPage, toviNoAlbumHtml());
        return;
    }
    m_pPageHeader->SetText(album->name);
    // The album is copied so GetPageHtml can rebuild the page later without going through the
    // selection pointer.
    m_ShownAlbum = *album;
    // Thumbnails made before show at once; the others are made on the pool
    // and put in as they come, the first ones first.
    QStringList toMake;
    QList<qsizetype> indexes;
    // m_Thumbnails gets one entry per picture, in picture order. For three pictures where only
    // picture 1 has a fresh thumbnail, toMake is [p0, p2] and indexes is [0, 2]; the entries for
    // pictures 0 and 2 stay empty until those thumbnails are made.
    for (qsizetype index = 0; index < album->pictures.size(); ++index)
    {
        const QString path = picturePath(album->pictures[index]);
        QString thumbnail;
        if (!path.isEmpty() && QFileInfo(path).isFile() && m_pThumbnails)
        {
            thumbnail = m_pThumbnails->Fresh(path);
            if (thumbnail.isEmpty())
            {
                toMake << path;
                indexes << index;
                m_Making.insert(index);
            }
        }
        m_Thumbnails << thumbnail;
    }
    putPage(AlbumPage, toviAlbumPageHtml(*album, m_Thumbnails, m_Making));
    // The callback's first argument is a position in toMake, so in the example above made = 1 maps
    // through the captured indexes to picture 2.
    if (m_pThumbnails)
        m_pThumbnails->MakeThumbnails(toMake, [this, indexes](qsizetype made, const QString& copyPath)
                                      { thumbnailMade(indexes[made], copyPath); });
}

void CToviAlbumsView::thumbnailMade(qsizetype index, const QString& copyPath)
{
    m_Thumbnails[index] = copyPath;
    m_Making.remove(index);
    m_Unshown << index;
    // Those made meanwhile go in with this one, in one script.
    if (m_Unshown.size() == 1)
        QMetaObject::invokeMethod(this, &CToviAlbumsView::showMadeThumbnails, Qt::QueuedConnection);
}

void CToviAlbumsView::showMadeThumbnails()
{
    // Exchanging empties the list, so the next arrival queues a new call.
    const QList<qsizetype> made = std::exchange(m_Unshown, {});
    // Another page shown meanwhile: the album page is made again when it
    // comes back.
    if (m_Kind != AlbumPage || made.isEmpty())
        return;
    // The live page now differs from the stored HTML, so the stored HTML is rebuilt the next time
    // it is read.
    m_bPageHtmlOutdated = true;
    QString script;
    for (const qsizetype index : made)
        script += toviAlbumThumbnailScript(index, m_Thumbnails[index]);
    m_pPage->RunScript(script);
}

void CToviAlbumsView::showPicture(const QString& id)
{
    const toviPictureTag* picture = pictureOfSelected(id);
    if (!picture)
        return;
    // The picture page offers comparing only when the album has two or more pictures, which
    // matches the TwoPictures rule.
    const bool compare = selectedEntry()->pictures.size() >= 2;
    const QString pictureId = picture->id;
    putPage(PicturePage, toviPicturePageHtml(*picture, shownName(*picture, false), compare), QString(),
            kResizeScript);
    m_csPictureId = pictureId;
}

void CToviAlbumsView::showSlideShow()
{
    const toviAlbumTag* album = selectedEntry();
    if (!album || album->pictures.isEmpty())
        return;
    const toviSlideShowSettings settings = toviReadSlideShowSettings(CToviOptions());
    QStringList images;
    for (const toviPictureTag& picture : album->pictures)
        images << shownName(picture, false);
    // The interval goes into the page's "interval" element, and the start script is run after the
    // content is in place.
    putPage(SlideShowPage, toviSlideShowHtml(*album, images, settings.mode), settings.interval, kStartScript);
}

void CToviAlbumsView::showComparison(const QString& left, const QString& right)
{
    const toviPictureTag* first = pictureOfSelected(left);
    const toviPictureTag* second = pictureOfSelected(right);
    if (!first || !second)
        return;
    const QPair<QString, QString> shown{first->id, second->id};
    putPage(ComparePage, toviComparePageHtml(*selectedEntry(), *first, shownName(*first, false), *second,
                                             shownName(*second, false)));
    m_Comparison = shown;
}

// Commands ----------------------------------------------------------------------

std::span<const CToviAlbumsView::CommandTag> CToviAlbumsView::Commands()
{
    using View = CToviAlbumsView;
    using E = toviAlbumEnable;
    // The order of this table is not the menu order, which comes from kMenu.
    static const CommandTag commands[] = {
        {NewAlbum, QT_TRANSLATE_NOOP("CToviAlbumsView", "&New Album..."), E::Always,
         [](View& view) { view.onNew(); }, "new"},
        {AlbumProperties, QT_TRANSLATE_NOOP("CToviAlbumsView", "&Album Properties..."), E::Album,
         [](View& view) { view.onEdit(); }, "edit"},
        {DeleteAlbum, QT_TRANSLATE_NOOP("CToviAlbumsView", "&Delete Album"), E::Album,
         [](View& view) { view.onDelete(); }, "delete"},
        {AddPicture, QT_TRANSLATE_NOOP("CToviAlbumsView", "&Add Picture..."), E::Album,
         [](View& view) { view.onAddPicture(); }, "addpicture"},
        {StartSlideShow, QT_TRANSLATE_NOOP("CToviAlbumsView", "&Start Slide Show"), E::OnePicture,
         [](View& view) { view.showSlideShow(); }, "slide"},
        {ComparePictures, QT_TRANSLATE_NOOP("CToviAlbumsView", "Compare Pictures"), E::TwoPictures,
         [](View& view) { view.onCompare({}); }, "compare"},
    };
    return commands;
}

int CToviAlbumsView::selectedPictureCount() const
{
    const toviAlbumTag* album = selectedEntry();
    return album ? int(album->pictures.size()) : -1;
}

void CToviAlbumsView::HandleAppCommand(const QString& command)
{
    if (!ensureFilled())
        return;
    const toviAlbumPageCommand parsed = toviParseAlbumCommand(command);
    const QString id = parsed.args.value(0);
    // Commands without arguments are handled here, so "compare" with no ids goes to runPageCommand
    // and never reaches the onCompare branch below.
    if (parsed.args.isEmpty())
    {
        if (parsed.name == QLatin1String("back"))
            showAlbum();
        else if (parsed.name == QLatin1String("printcompare"))
            onPrintComparison();
        else
            runPageCommand(parsed.name);
        return;
    }
    // compare accepts one or two ids. Every other command needs exactly one, and a command with
    // extra arguments is dropped.
    if (parsed.name == QLatin1String("compare"))
        onCompare(parsed.args);
    else if (parsed.args.size() != 1)
        return;
    else if (parsed.name == QLatin1String("viewpic"))
        showPicture(id);
    else if (parsed.name == QLatin1String("editpic"))
        onEditPicture(id);
    else if (parsed.name == QLatin1String("deletepic"))
        onDeletePicture(id);
    else if (parsed.name == QLatin1String("copypic"))
        onCopyPicture(id);
    else if (parsed.name == QLatin1String("sendpic"))
        onSendPicture(id);
    else if (parsed.name == QLatin1String("printpic"))
        onPrintPicture(id);
}

std::unique_ptr<QMenu> CToviAlbumsView::CreateMenu()
{
    return createMenu(this, QStringLiteral("albumsMenu"), kMenu, AlbumProperties);
}

void CToviAlbumsView::popUp(const QPoint& at)
{
    // The albums are filled before the menu is built, so the enabled states reflect the loaded
    // store.
    ensureFilled();
    CreateMenu()->exec(at);
}

void CToviAlbumsView::warn(const char* text, const QString& detail)
{
    QString message = tr(text);
    // Any detail follows the translated text after a blank line.
    if (!detail.isEmpty())
        message += QStringLiteral("\n\n") + detail;
    toviShowMessageBox(message, QStringLiteral("Toviplan"), MB_OK | MB_ICONWARNING);
}

void CToviAlbumsView::onNew()
{
    CToviAlbumDlg dialog(tr("New Album"), this);
    const QDate today = QDate::currentDate();
    // The same date is shown in the dialog and saved, so the two match even if midnight passes
    // while the dialog is open.
    dialog.SetCreated(today);
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    QString id;
    if (!m_pAlbums->AddAlbum(dialog.GetName(), dialog.GetDescription(), today, &id))
    {
        warn(kSaveFailed, m_pAlbums->GetLastError());
        // If adding fails, the current selection is kept.
        id = GetSelectedAlbumId();
    }
    refill(id);
}

void CToviAlbumsView::onEdit()
{
    const toviAlbumTag* album = selectedEntry();
    // The id is copied so refill can use it after EditAlbum has changed the store.
    const QString id = album->id;
    CToviAlbumDlg dialog(tr("Album Properties"), this);
    dialog.SetCreated(album->created);
    dialog.SetName(album->name);
    dialog.SetDescription(album->description);
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    if (!m_pAlbums->EditAlbum(id, dialog.GetName(), dialog.GetDescription()))
        warn(kSaveFailed, m_pAlbums->GetLastError());
    refill(id);
}

void CToviAlbumsView::onDelete()
{
    // The user is asked before the lookup. A missing selection therefore still shows the question
    // and then does nothing.
    if (toviMessageBox(MB_YESNO | MB_ICONQUESTION, tr("Are you sure you want to delete this album?")) !=
        IDYES)
        return;
    const toviAlbumTag* album = selectedEntry();
    if (!album)
        return;
    // The album is copied so its pictures' files can be removed from the thumbnail cache after the
    // album is gone from the store.
    const toviAlbumTag deleted = *album;
    if (!m_pAlbums->DeleteAlbum(deleted.id))
    {
        warn(kSaveFailed, m_pAlbums->GetLastError());
        // If deleting fails, the same album is reselected.
        refill(deleted.id);
        return;
    }
    for (const toviPictureTag& picture : deleted.pictures)
        m_pThumbnails->Remove(picture.file);
    refill(QString());
}

void CToviAlbumsView::onAddPicture()
{
    const QString albumId = GetSelectedAlbumId();
    CToviPictureDlg dialog(CToviPictureDlg::Add, this);
    dialog.SetDate(QDate::currentDate());
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    const QStringList files = dialog.GetChosenFiles();
    for (const QString& file : files)
    {
        // One file takes the dialog's title and date; several take each
        // their own.
        const bool one = files.size() == 1;
        const QString title = one ? dialog.GetTitle() : CToviPictureDlg::TitleFor(file);
        QDate taken = one ? dialog.GetDate() : CToviPictureDlg::DateTaken(file);
        if (!taken.isValid())
            taken = QDate::currentDate();
        if (!m_pAlbums->AddPicture(albumId, file, title, taken))
        {
            warn(kAddFailed, m_pAlbums->GetLastError());
            // The first failure stops the loop. Pictures added before it stay in the album and are
            // shown by the refill.
            break;
        }
    }
    refill(albumId);
}

void CToviAlbumsView::onEditPicture(const QString& id)
{
    const toviPictureTag* picture = pictureOfSelected(id);
    if (!picture)
        return;
    const toviPictureTag before = *picture;
    const QString albumId = GetSelectedAlbumId();
    // This is read before refill, which switches to the album page through showAlbum; the picture
    // page is then reopened below.
    const bool fromPicturePage = m_Kind == PicturePage;
    CToviPictureDlg dialog(CToviPictureDlg::Properties, this);
    dialog.SetTitle(before.name);
    dialog.SetDate(before.date);
    dialog.SetPicture(picturePath(before));
    if (toviExecDialog(dialog) != QDialog::Accepted)
        return;
    const QString source = dialog.GetChosenFiles().value(0);
    // An empty source means only the title and date changed, and a failure reports a save error. A
    // new source file reports an add error on failure and, on success, drops the old file's cached
    // thumbnail.
    if (!m_pAlbums->EditPicture(before.id, dialog.GetTitle(), dialog.GetDate(), source))
        warn(source.isEmpty() ? kSaveFailed : kAddFailed, m_pAlbums->GetLastError());
    else if (!source.isEmpty())
        m_pThumbnails->Remove(before.file);
    refill(albumId);
    if (fromPicturePage)
        showPicture(before.id);
}

void CToviAlbumsView::onDeletePicture(const QString& id)
{
    const toviPictureTag* picture = pictureOfSelected(id);
    if (!picture)
        return;
    const toviPictureTag deleted = *picture;
    const QString albumId = GetSelectedAlbumId();
    // The question comes after the lookup, so an unknown id asks nothing.
    if (toviMessageBox(MB_YESNO | MB_ICONQUESTION, tr("Are you sure you want to delete this picture?")) !=
        IDYES)
        return;
    if (!m_pAlbums->DeletePicture(deleted.id))
        warn(kSaveFailed, m_pAlbums->GetLastError());
    else
        m_pThumbnails->Remove(deleted.file);
    refill(albumId);
}

void CToviAlbumsView::onCopyPicture(const QString& id)
{
    const toviPictureTag* picture = pictureOfSelected(id);
    if (!picture)
        return;
    const toviPictureTag copied = *picture;
    const QString extension = QFileInfo(copied.file).suffix();
    const QString dotted = extension.isEmpty() ? QString() : QLatin1Char('.') + extension;
    // The title proposes the name; it may hold no folder of its own.
    QString name = copied.name;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    // For example, a file "x.JPG" and a title "a/b" give "a_b.JPG". A title "Beach.jpg" is kept as
    // it is, because the suffix check ignores case.
    if (!dotted.isEmpty() && !name.endsWith(dotted, Qt::CaseInsensitive))
        name += dotted;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString target = toviGetSaveFileName(this, tr("Copy Picture To"), QDir(folder).filePath(name),
                                               tr("Image File (*%1)|*%1||").arg(dotted), extension);
    if (target.isEmpty())
        return;
    if (!m_pAlbums->CopyPictureTo(copied.id, target))
        warn(QT_TR_NOOP("The picture could not be copied."), m_pAlbums->GetLastError());
}

void CToviAlbumsView::onSendPicture(const QString& id)
{
    const toviPictureTag* picture = pictureOfSelected(id);
    if (!picture)
        return;
    const QString path = picturePath(*picture);
    if (path.isEmpty() || !QFileInfo(path).isFile())
    {
        // The path, possibly empty, is shown as the detail so the user can see which file was
        // expected.
        warn(QT_TR_NOOP("The picture file could not be found."), path);
        return;
    }
    // findExecutable searches PATH and returns an empty string when the program is not found
    // there.
    const QString program = QStandardPaths::findExecutable(kMailProgram);
    if (program.isEmpty())
    {
        warn(QT_TR_NOOP(
                 "No e-mail program was found. Sending pictures needs xdg-email (from xdg-utils) and a mail "
                 "program set up for the desktop; you can still attach the picture yourself:"),
             path);
        return;
    }
    // selectedEntry cannot be null here, because pictureOfSelected found the picture in the
    // selected album.
    if (!programStarter()(program, MailArguments(picture->name, selectedEntry()->name, path)))
        warn(QT_TR_NOOP("The e-mail program could not be started."), program);
}

void CToviAlbumsView::onPrintPicture(const QString& id)
{
    const toviPictureTag* picture = pictureOfSelected(id);
    if (!picture)
        return;
    CToviPrintView* view = CToviPrintView::ForWindow(this);
    view->PutData(toviPicturePrintHtml(shownName(*picture, false)));
    view->Print(QStringLiteral(" "), QStringLiteral(" "));
}

void CToviAlbumsView::onCompare(const QStringList& ids)
{
    const toviAlbumTag* album = selectedEntry();
    if (!album)
        return;
    QPair<QString, QString> pair;
    // With no ids, toviDefaultComparison picks the pair. With one valid id, that picture is paired
    // by toviComparisonWith. Two ids are passed on as given and checked by showComparison. Any
    // other count, or an empty first id, shows nothing.
    if (ids.isEmpty())
        pair = toviDefaultComparison(*album);
    else if (ids.size() == 1)
    {
        if (const toviPictureTag* picture = pictureOfSelected(ids[0]))
            pair = toviComparisonWith(*album, picture->id);
    }
    else if (ids.size() == 2)
        pair = {ids[0], ids[1]};
    if (!pair.first.isEmpty())
        showComparison(pair.first, pair.second);
}

void CToviAlbumsView::onPrintComparison()
{
    // Only the comparison currently shown can be printed, through the ids stored by
    // showComparison.
    if (m_Kind != ComparePage)
        return;
    const toviPictureTag* left = pictureOfSelected(m_Comparison.first);
    const toviPictureTag* right = pictureOfSelected(m_Comparison.second);
    if (!left || !right)
        return;
    CToviPrintView* view = CToviPrintView::ForWindow(this);
    view->PutData(toviComparePrintHtml(*left, shownName(*left, false), *right, shownName(*right, false)));
    view->Print(QStringLiteral(" "), QStringLiteral(" "));
}
