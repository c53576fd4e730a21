#pragma once

#include "CToviAlbums.h"
#include "CToviModuleView.h"

#include <QLatin1StringView>
#include <QPair>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

class CToviHeaderBar;
class CToviHtmlCtrl;
class CToviListCtrl;
class CToviThumbnailCache;
class QMenu;

// The commands of the album view: the header bar's menu button, the list's
// right-click menu, the page's app: links and the main window ("NewAlbum")
// use these ids; the view's table (toviCommandTable.h) gives their texts,
// rules and handlers.
namespace toviAlbumCommand
{
inline constexpr QLatin1StringView NewAlbum{"NewAlbum"};
inline constexpr QLatin1StringView AlbumProperties{"AlbumProperties"};
inline constexpr QLatin1StringView DeleteAlbum{"DeleteAlbum"};
inline constexpr QLatin1StringView AddPicture{"AddPicture"};
inline constexpr QLatin1StringView StartSlideShow{"StartSlideShow"};
inline constexpr QLatin1StringView ComparePictures{"ComparePictures"};
} // namespace toviAlbumCommand

enum class toviAlbumEnable
{
    Always,
    Album,       // an album is selected
    OnePicture,  // ... with at least one picture
    TwoPictures, // ... with at least two
};

// Photo Albums: the "Albums List" of the profile's albums beside the page
// ("SLIDES.HTM") of the one selected: the album with its thumbnails, one
// picture fitted to the window, the slide show, or two pictures compared.
// The user creates, edits and deletes albums and pictures, copies a picture
// elsewhere, sends it by e-mail, prints it and watches the slide show.
//
// Commands run by id from the menus and by the page's app: links; a command
// that needs an album does nothing without one, and ids from the page are
// used only when they name a picture of the album shown. Dialogs go through
// toviExecDialog, questions and messages through toviMessageBox, file
// choices through the file dialog seam, mail through the program starter.
class CToviAlbumsView : public QWidget, public CToviModuleView
{
    Q_OBJECT

public:
    // Starts program with arguments (never through a shell); true when it
    // started. By default QProcess::startDetached.
    using ProgramStarter = std::function<bool(const QString& program, const QStringList& arguments)>;
    // Installs starter (empty: the default again); returns the one it
    // replaces, so a test can put it back.
    static ProgramStarter SetProgramStarter(ProgramStarter starter);
    // What "xdg-email" gets for a picture: its title as the subject, the
    // album named in the body and the picture's file attached.
    static QStringList MailArguments(const QString& title, const QString& albumName, const QString& path);

    enum PageKind
    {
        NoAlbumPage,
        AlbumPage,
        PicturePage,
        SlideShowPage,
        ComparePage,
    };

    explicit CToviAlbumsView(QWidget* parent = nullptr);
    ~CToviAlbumsView() override;

    // CToviModuleView: another profile (or none) is shown; the commands of
    // its table (the window sends "NewAlbum").
    void ReloadForProfile() override;

    // The view's menu as it would be shown now (owned by the caller).
    std::unique_ptr<QMenu> CreateMenu();
    // A command of the page's app: links; others are ignored.
    void HandleAppCommand(const QString& command);

    CToviListCtrl* GetList() const { return m_pList; }
    CToviHeaderBar* GetListHeader() const { return m_pListHeader; }
    CToviHtmlCtrl* GetPage() const { return m_pPage; }
    // What the page shows (or will show once loaded) in "data".
    const QString& GetPageHtml() const;
    PageKind GetPageKind() const { return m_Kind; }
    // The picture the picture page shows, the pair the comparison shows.
    const QString& GetShownPicture() const { return m_csPictureId; }
    const QPair<QString, QString>& GetComparison() const { return m_Comparison; }
    // The albums listed, in list order; the selected one's id (empty: none).
    QList<toviAlbumTag> GetAlbums() const;
    QString GetSelectedAlbumId() const;
    // Thumbnails of the album shown last are still being made, or made and
    // not on its page yet.
    bool IsMakingThumbnails() const { return !m_Making.isEmpty() || !m_Unshown.isEmpty(); }

    // The view's command table; texts in the context "CToviAlbumsView".
    using CommandTag = toviCommandTag<CToviAlbumsView, toviAlbumEnable>;
    static std::span<const CommandTag> Commands();

protected:
    void showEvent(QShowEvent* event) override;
    // CToviModuleView: the list is filled before a command runs.
    bool prepareCommands() override { return ensureFilled(); }

private:
    // The number of pictures of the selected album; -1 without one.
    int selectedPictureCount() const;

    void createPanes();
    bool ensureFilled();
    void refill(const QString& selectId);
    const toviAlbumTag* selectedEntry() const;
    // The picture of the selected album named by a page's id; null otherwise.
    const toviPictureTag* pictureOfSelected(const QString& id) const;
    QString picturePath(const toviPictureTag& picture) const;
    // The copy of the picture a page shows (Display or Thumbnail); empty
    // when the picture cannot be shown.
    QString shownName(const toviPictureTag& picture, bool thumbnail) const;

    void putPage(PageKind kind, const QString& html, const QString& interval = QString(),
                 const QString& script = QString());
    void fillPage();
    void showAlbum();
    // A thumbnail of the album page was made (copyPath empty: it cannot be
    // shown); the page shows it with the others made meanwhile.
    void thumbnailMade(qsizetype index, const QString& copyPath);
    void showMadeThumbnails();
    void showPicture(const QString& id);
    void showSlideShow();
    void showComparison(const QString& left, const QString& right);
    void popUp(const QPoint& at);
    void warn(const char* text, const QString& detail);

    void onNew();
    void onEdit();
    void onDelete();
    void onAddPicture();
    void onEditPicture(const QString& id);
    void onDeletePicture(const QString& id);
    void onCopyPicture(const QString& id);
    void onSendPicture(const QString& id);
    void onPrintPicture(const QString& id);
    void onCompare(const QStringList& ids);
    void onPrintComparison();

    CToviHeaderBar* m_pListHeader = nullptr;
    CToviListCtrl* m_pList = nullptr;
    CToviHeaderBar* m_pPageHeader = nullptr;
    CToviHtmlCtrl* m_pPage = nullptr;

    QString m_csLogin; // whose albums are listed; empty before the list is filled
    std::unique_ptr<CToviAlbums> m_pAlbums;
    std::unique_ptr<CToviThumbnailCache> m_pThumbnails;

    PageKind m_Kind = NoAlbumPage;
    // The album page's HTML follows its thumbnails when asked for: made
    // again only for a page loaded anew, not for every thumbnail.
    mutable QString m_csPageHtml;
    mutable bool m_bPageHtmlOutdated = false;
    QString m_csInterval;
    QString m_csScript; // run after the page's content is put in
    QString m_csPictureId;
    QPair<QString, QString> m_Comparison;

    // The album page's thumbnails while they are made: the album, one path
    // per picture (empty: the placeholder), the indexes still being made and
    // those made but not on the page yet.
    toviAlbumTag m_ShownAlbum;
    QStringList m_Thumbnails;
    QSet<qsizetype> m_Making;
    QList<qsizetype> m_Unshown;
};
