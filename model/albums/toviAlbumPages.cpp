/*
 * Builds the HTML of the album views as strings from snapshot tags: the empty view, the album
 * page, the picture page, the slide show, the comparison page and the print pages. It also turns
 * the "app:" commands their links carry back into a name and arguments. Texts from tags are
 * escaped with toviAlbumEscaped and image paths become addresses through toviAlbumImageSource. The
 * anonymous-namespace helpers build menus, thumbnails, choices and comparison sides, and the
 * public functions join them. toviAlbumThumbnailScript updates a thumbnail on a page already
 * shown, finding it by the element id the album page gave it, so both must use the same picture
 * index.
 */
#include "toviAlbumPages.h"

#include "CToviOptions.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace
{
// Each menu row is built by appending " | "-separated links between these two pieces.
const QLatin1String kMenuOpen("<table width=100% border=0 cellspacing=0 cellpadding=2><tr><td>");
const QLatin1String kMenuClose("<td><tr></table>");
// What a thumbnail being made shows meanwhile: nothing, in its frame.
const QString kMakingSource = QStringLiteral("blank.gif");

// An invalid date gives an empty text, so a picture with an unreadable date shows no date at all.
QString longDate(const QDate& day, const QLocale& locale)
{
    return day.isValid() ? toviAlbumEscaped(locale.toString(day, QLocale::LongFormat)) : QString();
}

// A fixed text of the pages in the user's language, escaped.
QString shown(const char* text)
{
    // Callers mark their texts with QT_TRANSLATE_NOOP in the "toviAlbumPages" context, and that
    // context must match here or no translation is found.
    return toviAlbumEscaped(QCoreApplication::translate("toviAlbumPages", text));
}

// A link to an app: command; its target stays as it is, its text is translated.
QString link(const QString& target, const char* text, bool bold = false)
{
    // The target goes in unescaped: callers build it from a fixed command and an id that is
    // already escaped.
    return bold ? QStringLiteral("<a href='%1'><b>%2</b></a>").arg(target, shown(text))
                : QStringLiteral("<a href='%1'>%2</a>").arg(target, shown(text));
}

// A description over several lines keeps its line breaks.
QString escapedLines(const QString& text)
{
    // Escaping comes first, so the inserted <br> tags are not escaped themselves.
    return toviAlbumEscaped(text).replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

// The links depend on the picture count. With no pictures, only a bold Add Picture is shown. With
// one picture, a bold Start Slide Show comes before Add Picture. With two or more, Compare
// Pictures is added. Delete Album and Album Properties always close the row.
QString albumMenu(const toviAlbumTag& album)
{
    QString menu = kMenuOpen;
    // The text is marked once and used in both branches, so it is bold only when the album is
    // empty.
    const char* addPicture = QT_TRANSLATE_NOOP("toviAlbumPages", "Add Picture");
    if (album.pictures.isEmpty())
        menu += link(QStringLiteral("app:addpicture"), addPicture, true);
    else
        menu +=
            link(QStringLiteral("app:slide"), QT_TRANSLATE_NOOP("toviAlbumPages", "Start Slide Show"), true) +
            QLatin1String(" | ") + link(QStringLiteral("app:addpicture"), addPicture);
    if (album.pictures.size() >= 2)
        menu += QLatin1String(" | ") +
                link(QStringLiteral("app:compare"), QT_TRANSLATE_NOOP("toviAlbumPages", "Compare Pictures"));
    menu += QLatin1String(" | ") +
            link(QStringLiteral("app:delete"), QT_TRANSLATE_NOOP("toviAlbumPages", "Delete Album")) +
            QLatin1String(" | ") +
            link(QStringLiteral("app:edit"), QT_TRANSLATE_NOOP("toviAlbumPages", "Album Properties"));
    return menu + kMenuClose;
}

// The element id of the thumbnail at index.
QString thumbnailId(qsizetype index)
{
    // For example, index 3 gives "thumbnail3". toviAlbumThumbnailScript looks up the image by this
    // same id.
    return QStringLiteral("thumbnail") + QString::number(index);
}

// source: the thumbnail's address as the page takes it.
QString thumbnailBlock(qsizetype index, const toviPictureTag& picture, const QString& source,
                       const QLocale& locale)
{
    // The escaped id serves both viewpic links and both command links. The date fills %3 twice,
    // once as the image's title and once as the caption's date.
    const QString id = toviAlbumEscaped(picture.id);
    const QString date = longDate(picture.date, locale);
    // The multi-argument arg fills %1 to %8 in one pass, so a name or date that holds "%2" is not
    // substituted again.
    return QStringLiteral(
               "<div class=container><div class=picture><div class=photo>"
               "<a href='app:viewpic::%1'><img id='%8' src='%2' width=100 title='%3' alt=''></a></div>"
               "<div class=caption><a href='app:viewpic::%4'>%5</a><div class=date>%3</div></div>"
               "<div class=links>%6 | %7</div></div></div>")
        .arg(id, toviAlbumEscaped(source), date, id, toviAlbumEscaped(picture.name),
             link(QStringLiteral("app:editpic::") + id, QT_TRANSLATE_NOOP("toviAlbumPages", "Properties")),
             link(QStringLiteral("app:deletepic::") + id, QT_TRANSLATE_NOOP("toviAlbumPages", "Delete")),
             thumbnailId(index));
}

// A choice of the album's pictures for one side of the comparison.
QString pictureChoice(const toviAlbumTag& album, const QString& name, const QString& selected)
{
    // The select's id is name, which tells the two sides apart as compareleft and compareright.
    // Each option's value is a picture id, and the option whose id equals selected is preselected.
    QString choice = QStringLiteral("<select id='%1' onchange='toviCompareChoose()'>").arg(name);
    for (const toviPictureTag& picture : album.pictures)
        choice += QStringLiteral("<option value='%1'%2>%3</option>")
                      .arg(toviAlbumEscaped(picture.id),
                           picture.id == selected ? QStringLiteral(" selected") : QString(),
                           toviAlbumEscaped(picture.name));
    return choice + QLatin1String("</select>");
}

// One side of the comparison; on paper the picture fits its half of the page.
QString compareSide(const toviPictureTag& picture, const QString& path, const QString& choice,
                    const QLocale& locale)
{
    // An empty choice means a print page, since toviComparePrintHtml passes none. The image is
    // then limited to its half of the paper, while on screen it keeps its own size.
    const QLatin1String paper(choice.isEmpty() ? " style='max-width:100%'" : "");
    return QStringLiteral("<td class=compareside valign=top align=center>%1<div class=comparetitle>%2</div>"
                          "<div class=comparedate>%3</div><img class=comparephoto src='%4'%5 alt=''></td>")
        .arg(choice, toviAlbumEscaped(picture.name), longDate(picture.date, locale),
             toviAlbumEscaped(toviAlbumImageSource(path)), paper);
}
} // namespace

QString toviAlbumEscaped(const QString& text)
{
    // toHtmlEscaped leaves the apostrophe alone, but the pages put values inside single-quoted
    // attributes, so it becomes &#39; as well.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString toviAlbumImageSource(const QString& path)
{
    // A picture with no file gets the placeholder address instead of an empty src. Otherwise the
    // path becomes a fully encoded file URL, so spaces and non-ASCII characters turn into percent
    // escapes.
    if (path.isEmpty())
        return QLatin1String(toviAlbumPlaceholder);
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

QString toviNoAlbumHtml()
{
    // The second text is not escaped because it carries its own bold and link markup.
    return QStringLiteral("<div class=title>%1</div><div class=section></div><div class=property>%2</div>")
        .arg(shown(QT_TRANSLATE_NOOP("toviAlbumPages", "No Album selected")),
             QCoreApplication::translate(
                 "toviAlbumPages", "Select an album in the <b>Albums List</b> or <a href='app:new'>click "
                                   "here</a> to create a new album."));
}

QString toviAlbumPageHtml(const toviAlbumTag& album, const QStringList& thumbnails, const QLocale& locale)
{
    // The same page with no thumbnail waiting to be made.
    return toviAlbumPageHtml(album, thumbnails, {}, locale);
}

QString toviAlbumPageHtml(const toviAlbumTag& album, const QStringList& thumbnails,
                          const QSet<qsizetype>& making, const QLocale& locale)
{
    // The count goes to translate as %n, so the translation can choose its plural form.
    QString html =
        QStringLiteral("<div class=title>%1</div><div class=section>%2</div>"
                       "<div class=property>%3</div>")
            .arg(toviAlbumEscaped(album.name), albumMenu(album),
                 toviAlbumEscaped(QCoreApplication::translate("toviAlbumPages", "Contains %n images", nullptr,
                                                              int(album.pictures.size()))));
    html +=
        QStringLiteral("<div class=property><table border=0 cellspacing=0 cellpadding=2><tr><td valign=top "
                       "width=100><b>%1</b></td><td class=set>%2</td></tr></table></div>")
            .arg(shown(QT_TRANSLATE_NOOP("toviAlbumPages", "Description")), escapedLines(album.description));
    html += QLatin1String("<div class=thumbnails>");
    // thumbnails.value(i) is empty when the list is shorter than the album, which gives the
    // placeholder. An index in making shows blank.gif until toviAlbumThumbnailScript sets the real
    // address. For example, with making {1}, picture 1 shows blank.gif and the others show their
    // thumbnails.
    for (qsizetype i = 0; i < album.pictures.size(); ++i)
        html += thumbnailBlock(i, album.pictures[i],
                               making.contains(i) ? kMakingSource : toviAlbumImageSource(thumbnails.value(i)),
                               locale);
    return html + QLatin1String("</div>");
}

QString toviAlbumThumbnailScript(qsizetype index, const QString& path)
{
    // The address goes in as a JSON string: a path may hold quotes.
    const QByteArray source =
        QJsonDocument(QJsonArray{toviAlbumImageSource(path)}).toJson(QJsonDocument::Compact);
    // The script does nothing when the page no longer holds that thumbnail.
    return QStringLiteral("(function(){var i=document.getElementById('%1');if(i)i.src=%2;})();")
        .arg(thumbnailId(index), QString::fromUtf8(source.mid(1).chopped(1)));
}

QString toviPicturePageHtml(const toviPictureTag& picture, const QString& imagePath, bool withCompare,
                            const QLocale& locale)
{
    // The links run Back to Album, Properties, Send, Copy and Print. Compare comes only with
    // withCompare, and Delete Picture is always last.
    QString menu = kMenuOpen;
    const QString id = toviAlbumEscaped(picture.id);
    const QLatin1String separator(" | ");
    menu +=
        link(QStringLiteral("app:back"), QT_TRANSLATE_NOOP("toviAlbumPages", "Back to Album"), true) +
        separator +
        link(QStringLiteral("app:editpic::") + id, QT_TRANSLATE_NOOP("toviAlbumPages", "Properties")) +
        separator +
        link(QStringLiteral("app:sendpic::") + id,
             QT_TRANSLATE_NOOP("toviAlbumPages", "Send Picture by Email")) +
        separator +
        link(QStringLiteral("app:copypic::") + id, QT_TRANSLATE_NOOP("toviAlbumPages", "Copy Picture To")) +
        separator +
        link(QStringLiteral("app:printpic::") + id, QT_TRANSLATE_NOOP("toviAlbumPages", "Print Picture"));
    if (withCompare)
        menu += separator +
                link(QStringLiteral("app:compare::") + id, QT_TRANSLATE_NOOP("toviAlbumPages", "Compare"));
    menu += separator + link(QStringLiteral("app:deletepic::") + id,
                             QT_TRANSLATE_NOOP("toviAlbumPages", "Delete Picture"));
    menu += kMenuClose;
    // The date goes in the section under the title, and the menu goes in the first property block.
    return QStringLiteral("<div class=title>%1</div><div class=section>%2</div><div class=property>%3</div>"
                          "<div class=property><img src='%4' name='iphoto' alt=''></div>")
        .arg(toviAlbumEscaped(picture.name), longDate(picture.date, locale), menu,
             toviAlbumEscaped(toviAlbumImageSource(imagePath)));
}

toviSlideShowSettings toviReadSlideShowSettings(const CToviOptions& options)
{
    // Settings the options do not hold keep the defaults of toviSlideShowSettings.
    toviSlideShowSettings settings;
    QString interval;
    // Only a number of milliseconds reaches the page; anything else is as missing.
    bool number = false;
    // The text is trimmed and must be a positive integer. For example, " 3000 " becomes "3000",
    // while "0", "-5" or "abc" leave the interval unset.
    if (options.GetText(QStringLiteral("slideshow"), QStringLiteral("interval"), interval) &&
        interval.trimmed().toInt(&number) > 0 && number)
        settings.interval = QString::number(interval.trimmed().toInt());
    int mode = 0;
    // The mode is taken as stored; toviSlideTransition turns any value it does not know into fade.
    if (options.GetNumber(QStringLiteral("slideshow"), QStringLiteral("mode"), mode))
        settings.mode = mode;
    return settings;
}

QString toviSlideTransition(int mode)
{
    // 1 gives push and 2 gives swap. Any other value, including 0 and negatives, gives fade.
    switch (mode)
    {
    case 1:
        return QStringLiteral("push");
    case 2:
        return QStringLiteral("swap");
    default:
        return QStringLiteral("fade");
    }
}

QString toviSlideShowHtml(const toviAlbumTag& album, const QStringList& images, int mode)
{
    // The album name goes into the translated title before escaping, so the whole title is escaped
    // once. The count after the slash is the number of images.
    QString html =
        QStringLiteral("<div class=title>%1</div><div class=section>%2</div><div class=slideback><div "
                       "align=center><span id='slidedisplay' class='%3'><img id='slidedisplayimg' "
                       "src='blank.gif' alt=''></span></div></div><div class=section>%4</div>")
            .arg(toviAlbumEscaped(
                     QCoreApplication::translate("toviAlbumPages", "%1 - Slide Show ").arg(album.name)),
                 QCoreApplication::translate("toviAlbumPages", "Image <span id='slidenum'></span> / %1")
                     .arg(images.size()),
                 toviSlideTransition(mode),
                 link(QStringLiteral("app:back"), QT_TRANSLATE_NOOP("toviAlbumPages", "Stop Slide Show")));
    // Each image sits in a hidden div with the id slideimageN, where N is its index from 0.
    for (qsizetype i = 0; i < images.size(); ++i)
        html += QStringLiteral("<div style='display:none;' class='slideitem'><img src='%1' id='slideimage%2' "
                               "alt=''></div>")
                    .arg(toviAlbumEscaped(toviAlbumImageSource(images[i])), QString::number(i));
    return html;
}

QPair<QString, QString> toviDefaultComparison(const toviAlbumTag& album)
{
    const QList<toviPictureTag>& pictures = album.pictures;
    // With fewer than two pictures the pair is empty, and toviComparisonWith then returns empty
    // too.
    if (pictures.size() < 2)
        return {};
    // Pictures with invalid dates are skipped. The strict < keeps the first of equal earliest
    // dates and >= keeps the last of equal latest dates. For example, dates [invalid, 5 May, 1
    // May, 5 May] give earliest 2 and latest 3.
    qsizetype earliest = -1, latest = -1;
    for (qsizetype i = 0; i < pictures.size(); ++i)
    {
        const QDate& day = pictures[i].date;
        if (!day.isValid())
            continue;
        if (earliest < 0 || day < pictures[earliest].date)
            earliest = i;
        if (latest < 0 || day >= pictures[latest].date)
            latest = i;
    }
    // If no picture has a valid date, or only one does, so that both indexes are the same, the
    // album's first and last pictures are compared.
    if (earliest < 0 || earliest == latest)
        return {pictures.first().id, pictures.last().id};
    return {pictures[earliest].id, pictures[latest].id};
}

QPair<QString, QString> toviComparisonWith(const toviAlbumTag& album, const QString& id)
{
    QPair<QString, QString> ends = toviDefaultComparison(album);
    if (ends.first.isEmpty())
        return {};
    // An id that is already one end keeps the default pair; any other id is set beside the
    // earliest picture.
    if (id == ends.first || id == ends.second)
        return ends;
    return {ends.first, id};
}

QString toviDaysBetween(const QDate& first, const QDate& second)
{
    if (!first.isValid() || !second.isValid())
        return QString();
    // qAbs makes the order of the two dates irrelevant. For example, 1 May and 4 May, given either
    // way round, give "3 days between them".
    const qint64 days = qAbs(first.daysTo(second));
    if (days == 0)
        return QCoreApplication::translate("toviAlbumPages", "Same day");
    if (days == 1)
        return QCoreApplication::translate("toviAlbumPages", "1 day between them");
    return QCoreApplication::translate("toviAlbumPages", "%1 days between them").arg(days);
}

QString toviComparePageHtml(const toviAlbumTag& album, const toviPictureTag& left, const QString& leftPath,
                            const toviPictureTag& right, const QString& rightPath, const QLocale& locale)
{
    QString menu = kMenuOpen;
    menu += link(QStringLiteral("app:back"), QT_TRANSLATE_NOOP("toviAlbumPages", "Back to Album"), true) +
            QLatin1String(" | ") +
            link(QStringLiteral("app:printcompare"), QT_TRANSLATE_NOOP("toviAlbumPages", "Print"));
    menu += kMenuClose;
    // Empty when either date is invalid, which leaves the bold line blank.
    const QString between = toviDaysBetween(left.date, right.date);
    return QStringLiteral("<div class=title>%1</div><div class=section>%2</div>"
                          "<div class=property><b class=comparedays>%3</b></div>"
                          "<table class=compare border=0 cellspacing=0 cellpadding=4><tr>%4%5</tr></table>")
        .arg(
            toviAlbumEscaped(
                QCoreApplication::translate("toviAlbumPages", "%1 - Compare Pictures").arg(album.name)),
            menu, toviAlbumEscaped(between),
            compareSide(left, leftPath, pictureChoice(album, QStringLiteral("compareleft"), left.id), locale),
            compareSide(right, rightPath, pictureChoice(album, QStringLiteral("compareright"), right.id),
                        locale));
}

QString toviComparePrintHtml(const toviPictureTag& left, const QString& leftPath, const toviPictureTag& right,
                             const QString& rightPath, const QLocale& locale)
{
    // With no choices, both sides fit their halves of the paper, and the days between them are
    // printed below.
    return QStringLiteral("<table class=compare border=0 cellspacing=0 cellpadding=4 width=100%><tr>%1%2</tr>"
                          "</table><p align=center><b>%3</b></p>")
        .arg(compareSide(left, leftPath, QString(), locale), compareSide(right, rightPath, QString(), locale),
             toviAlbumEscaped(toviDaysBetween(left.date, right.date)));
}

QString toviPicturePrintHtml(const QString& imagePath)
{
    return QStringLiteral("<img src='%1' style='max-width:100%' alt=''>")
        .arg(toviAlbumEscaped(toviAlbumImageSource(imagePath)));
}

toviAlbumPageCommand toviParseAlbumCommand(const QString& command)
{
    // For example, "editpic::0a1b2c3d" gives the name "editpic" and the arguments ["0a1b2c3d"].
    // split always returns at least one part, so takeFirst works even on an empty command, which
    // gives an empty name and no arguments.
    QStringList parts = command.split(QLatin1String("::"));
    toviAlbumPageCommand parsed;
    parsed.name = parts.takeFirst();
    parsed.args = parts;
    return parsed;
}
