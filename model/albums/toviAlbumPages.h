#pragma once

#include "CToviAlbums.h"
#include "toviModelGlobal.h"

#include <QLocale>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

class CToviOptions;

// The HTML that the album view puts into the element "data" of "SLIDES.HTM":
// the album page, the picture page, the slide show and the comparison of two
// pictures, built from the albums' data without a window.
//
// Every name, title, description and date goes in HTML-escaped (also inside
// attributes). Pictures are given by their local paths and shown through
// their file: addresses; an empty path (a picture that is missing or cannot
// be read) shows the placeholder picture of the compiled-in pages instead.

// The picture a page shows in place of one that cannot be shown.
inline constexpr const char* toviAlbumPlaceholder = "nopicture.svg";

// Safe as element text and inside attributes in either kind of quotes.
TOVIMODEL_EXPORT QString toviAlbumEscaped(const QString& text);
// The address a page shows the picture at path by: its file: address, or
// the placeholder for an empty path.
TOVIMODEL_EXPORT QString toviAlbumImageSource(const QString& path);

// "No Album selected", with a link that creates an album.
TOVIMODEL_EXPORT QString toviNoAlbumHtml();
// The album: its name, menu, number of pictures, description and one
// thumbnail block per picture. thumbnails holds one path per picture, in
// order (missing or empty entries show the placeholder).
TOVIMODEL_EXPORT QString toviAlbumPageHtml(const toviAlbumTag& album, const QStringList& thumbnails,
                                           const QLocale& locale = QLocale());
// The same while thumbnails are being made: the pictures whose indexes are
// in making show an empty frame until toviAlbumThumbnailScript puts their
// thumbnail in.
TOVIMODEL_EXPORT QString toviAlbumPageHtml(const toviAlbumTag& album, const QStringList& thumbnails,
                                           const QSet<qsizetype>& making, const QLocale& locale = QLocale());
// The script that shows the thumbnail at path (empty: the placeholder) for
// the picture at index on the album page.
TOVIMODEL_EXPORT QString toviAlbumThumbnailScript(qsizetype index, const QString& path);
// One picture fitted to the window: its title, the day it was taken in the
// locale's long date format, the picture menu and the picture at imagePath.
// withCompare: the menu offers "Compare" (the album has another picture).
TOVIMODEL_EXPORT QString toviPicturePageHtml(const toviPictureTag& picture, const QString& imagePath,
                                             bool withCompare, const QLocale& locale = QLocale());

// The slide show's settings from the options "slideshow"/"interval" and
// "slideshow"/"mode".
struct toviSlideShowSettings
{
    QString interval = QStringLiteral("5000"); // milliseconds, as text
    int mode = 0;                              // 1 push, 2 swap, anything else fade
};
TOVIMODEL_EXPORT toviSlideShowSettings toviReadSlideShowSettings(const CToviOptions& options);
// "push" for mode 1, "swap" for mode 2, "fade" for any other.
TOVIMODEL_EXPORT QString toviSlideTransition(int mode);
// The slide show of the album: the title, the counter, the display picture
// (its class names the transition the page plays) and one hidden picture per
// entry of images (paths, in order).
TOVIMODEL_EXPORT QString toviSlideShowHtml(const toviAlbumTag& album, const QStringList& images, int mode);

// The two pictures a comparison starts with: the earliest and the latest by
// the day taken (pictures without a readable day count only when fewer than
// two have one: then the first and the last). Empty ids for fewer than two
// pictures.
TOVIMODEL_EXPORT QPair<QString, QString> toviDefaultComparison(const toviAlbumTag& album);
// The comparison started from one picture: that picture beside the
// earliest, or beside the latest when it is the earliest itself.
TOVIMODEL_EXPORT QPair<QString, QString> toviComparisonWith(const toviAlbumTag& album, const QString& id);
// "Same day", "1 day between them", "N days between them"; empty when a day
// is unknown.
TOVIMODEL_EXPORT QString toviDaysBetween(const QDate& first, const QDate& second);
// Two pictures of the album side by side, each with its title, its day
// taken (long format) and a choice of the album's pictures that shows the
// page again (app:compare::<left>::<right>); the days between them, Back to
// Album and Print.
TOVIMODEL_EXPORT QString toviComparePageHtml(const toviAlbumTag& album, const toviPictureTag& left,
                                             const QString& leftPath, const toviPictureTag& right,
                                             const QString& rightPath, const QLocale& locale = QLocale());
// What printing the comparison puts on paper: both pictures with their
// titles and days, and the days between them.
TOVIMODEL_EXPORT QString toviComparePrintHtml(const toviPictureTag& left, const QString& leftPath,
                                              const toviPictureTag& right, const QString& rightPath,
                                              const QLocale& locale = QLocale());
// What printing a picture puts on paper.
TOVIMODEL_EXPORT QString toviPicturePrintHtml(const QString& imagePath);

// A page command split at "::": its name and its arguments ("viewpic::0000abcd"
// gives "viewpic" and one argument).
struct toviAlbumPageCommand
{
    QString name;
    QStringList args;
};
TOVIMODEL_EXPORT toviAlbumPageCommand toviParseAlbumCommand(const QString& command);
