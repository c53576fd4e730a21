/*
 * Builds the HTML of the calendar's information page for the selected days, and checks the app:
 * commands that page sends back. toviCalendarInfoHtml shows a title for no days, a count for
 * several days, or, for one day, its links, reminder, journal and item table. Each table row is
 * filled from a printf-like format whose fixed texts are translated first. Every row starts with a
 * sort key and the "_ENDTIME_" marker; the rows are sorted as strings and the key is then cut off.
 * toviParseCalendarAppCommand accepts only the listed verbs, and for verbs carrying an item it
 * accepts only an exact id:seconds form whose day lies in the shown range.
 */
#include "toviCalendarPage.h"

#include "CToviStringArray.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <initializer_list>

namespace
{
// The marker between a row's sort key and its HTML. itemTable cuts each row just after the first
// occurrence, and keyPart keeps it out of every key part.
const QLatin1String kEndTime("_ENDTIME_");

// The row formats of the item table. Each begins with the sort key, which is
// cut off at the first "_ENDTIME_" once the rows are in order.
const char kRowTimeDone[] =
    "%s_ENDTIME_<tr><td valign='top' width='15' ><img title='Mark as incomplete' class=clickable "
    "src=COMPLETE.JPG border=0 onclick=\"window.location='app:setcomplete::%s:%d'\"></td><td valign='top' "
    "width='15' ><font color='%s'>%s</font></td><td valign='top' width='65' class='set'><b><span "
    "noref='app:settime::%s:%d'><font color='#AAAAAA'>%s</font></span></b></td><td class='set'><a "
    "title='Open Event Sheet' href='app:item::%s:%d'><font color='#AAAAAA'>%s (%s)</font></a></td><td "
    "class='set' width=15 valign='top' nowrap><a title='Delete Event' "
    "href='app:delete::%s:%d'>Delete</a></td></tr>";
// The timed formats start with a single key, the time as HH:mm:ss, and take 14 values in all. The
// untimed formats (kRow, kRowDone) start with three key parts (type, name, id) and take 13.
// itemRow passes exactly these counts.
const char kRowTime[] =
    "%s_ENDTIME_<tr><td valign='top' width='15' ><img title='Mark as complete' class=clickable "
    "src=INCOMPLETE.JPG border=0 onclick=\"window.location='app:setcomplete::%s:%d'\"></td><td valign='top' "
    "width='15' ><font color='%s'>%s</font></td><td valign='top' width='65' class='set'><b><a title='Modify "
    "Event Time' href='app:settime::%s:%d'>%s</a></b></td><td class='set'><a title='Open Event Sheet' "
    "href='app:item::%s:%d'>%s (%s)</a></td><td class='set' width=15 valign='top' nowrap><a title='Delete "
    "Event' href='app:delete::%s:%d'>Delete</a></td></tr>";
// Done rows differ from open ones in the icon, the tooltip and the grey text. In the timed done
// row the time is a span without a link, so the time of a done item cannot be changed.
const char kRowDone[] =
    "%s%s%s_ENDTIME_<tr><td valign='top' width='15' ><img title='Mark as incomplete' class=clickable "
    "src=COMPLETE.JPG border=0 onclick=\"window.location='app:setcomplete::%s:%d'\"></td><td valign='top' "
    "width='15' ><font color='%s'>%s</font></td><td class='set'><a title='Open Event Sheet' "
    "href='app:item::%s:%d'><font color='#AAAAAA'>%s (%s)</font></a></td><td class='set' width=15 "
    "valign='top' nowrap><a title='Delete Event' href='app:delete::%s:%d'>Delete</a></td></tr>";
const char kRow[] =
    "%s%s%s_ENDTIME_<tr><td valign='top' width='15' ><img title='Mark as complete' class=clickable "
    "src=INCOMPLETE.JPG border=0 onclick=\"window.location='app:setcomplete::%s:%d'\"></td><td valign='top' "
    "width='15' ><font color='%s'>%s</font></td><td class='set'><a title='Open Event Sheet' "
    "href='app:item::%s:%d'>%s (%s)</a></td><td class='set' width=15 valign='top' nowrap><a title='Delete "
    "Event' href='app:delete::%s:%d'>Delete</a></td></tr>";
// Deleted rows have no completion toggle and no item link; only Delete stays active. The grey icon
// is passed in as a value. The timed form takes 9 values and the untimed kRowDeleted takes 8.
const char kRowTimeDeleted[] =
    "%s_ENDTIME_<tr><td valign='top' width='15' ><img src=%s border=0></td><td valign='top' width='15' "
    "><font "
    "color='#ff9191'>%s</font></td><td valign='top' width='65' class='set'><b><span "
    "noref='app:settime::%s:%d'><font color='#ff9191'>%s</font></span></b></td><td class='set'><font "
    "color='#ff9191'>[DELETED] %s</font></td><td class='set' width=30 valign='top' nowrap><img "
    "align=absmiddle src=blank.gif width=15 border=0><a title='Delete Event' "
    "href='app:delete::%s:%d'>Delete</a></td></tr>";
const char kRowDeleted[] =
    "%s%s%s_ENDTIME_<tr><td valign='top' width='15' ><img src=%s border=0></td><td valign='top' width='15' "
    "><font color='#ff9191'>%s</font></td><td class='set'><font color='#ff9191'>[DELETED] %s</font></td><td "
    "class='set' width=30 valign='top' nowrap><img align=absmiddle src=blank.gif width=15 border=0><a "
    "title='Delete Event' href='app:delete::%s:%d'>Delete</a></td></tr>";

// kTableBegin and kTableEnd are added around the sorted rows by itemTable.
const char kTableBegin[] = "<div class=property><table width=100% border=0 cellspacing=0 cellpadding=2>";
const char kTableEnd[] = "</table></div>";

// All of the page's texts are looked up under the context "toviCalendarPage".
QString translated(const char* text)
{
    return QCoreApplication::translate("toviCalendarPage", text);
}

// Safe as element text and inside attributes in either kind of quotes.
QString escaped(const QString& text)
{
    // toHtmlEscaped handles &, <, > and double quotes. The single quote is replaced as well,
    // because the row formats put values inside single-quoted attributes.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString reminderLinks(bool done)
{
    // The string ends with two closing divs: one for the right-aligned links, and one for the
    // reminder div that reminderBlock opened before the text.
    return QStringLiteral("<div align=right><a href=\"app:reminderdone\">%1</a> | <a "
                          "href=\"app:setreminder\">%2</a></div></div>")
        .arg(escaped(done ? translated(QT_TRANSLATE_NOOP("toviCalendarPage", "Mark As Not Done"))
                          : translated(QT_TRANSLATE_NOOP("toviCalendarPage", "Mark As Done"))),
             escaped(translated(QT_TRANSLATE_NOOP("toviCalendarPage", "Delete"))));
}

QString addReminder()
{
    // Only the "Add Reminder" link, shown for a day that has no reminder or could not be read.
    return QStringLiteral(
               "<div class=property><div align=right><a href=\"app:setreminder\">%1</a>&nbsp;</div></div>")
        .arg(escaped(translated(QT_TRANSLATE_NOOP("toviCalendarPage", "Add Reminder"))));
}

// A row format with its fixed texts in the user's language, ready for fill
// (a "%" of a translation is doubled).
QString localised(const char* format)
{
    // The English titles exactly as the formats contain them. localised finds each one as
    // title='<English>' and puts the translation in its place.
    static const char* const titles[] = {
        QT_TRANSLATE_NOOP("toviCalendarPage", "Mark as incomplete"),
        QT_TRANSLATE_NOOP("toviCalendarPage", "Mark as complete"),
        QT_TRANSLATE_NOOP("toviCalendarPage", "Modify Event Time"),
        QT_TRANSLATE_NOOP("toviCalendarPage", "Open Event Sheet"),
        QT_TRANSLATE_NOOP("toviCalendarPage", "Delete Event"),
    };
    // A translation is escaped, then each % is doubled so that fill does not read a translated
    // "%s" as a placeholder. "100% done" becomes "100%% done", which fill writes out as "100%
    // done".
    const auto forFill = [](const char* text)
    { return escaped(translated(text)).replace(QLatin1Char('%'), QLatin1String("%%")); };
    QString result = QString::fromLatin1(format);
    for (const char* title : titles)
        result.replace(QStringLiteral("title='%1'").arg(QLatin1String(title)),
                       QStringLiteral("title='%1'").arg(forFill(title)));
    // Only the link text ">Delete</a>" is matched, so the "Delete" inside title='Delete Event' is
    // left to the title loop.
    result.replace(QLatin1String(">Delete</a>"),
                   QStringLiteral(">%1</a>").arg(forFill(QT_TRANSLATE_NOOP("toviCalendarPage", "Delete"))));
    // Deleted rows carry the "[DELETED] " prefix before the item's name. The translated label
    // keeps the space after it.
    result.replace(QLatin1String("[DELETED] "),
                   forFill(QT_TRANSLATE_NOOP("toviCalendarPage", "[DELETED]")) + QLatin1Char(' '));
    return result;
}

// Fills the "%s" and "%d" of format with values in order ("%%" is a percent
// sign); the values are put in as they are.
QString fill(const QString& format, std::initializer_list<QString> values)
{
    // Walks the format one character at a time. Both %s and %d take the next value as text, so a
    // %d receives the day's seconds already as a string. Once the values are used up, a further %s
    // is copied literally. For example, fill("%s:%d", {"a", "7"}) gives "a:7".
    QString result;
    auto value = values.begin();
    for (qsizetype i = 0; i < format.size(); ++i)
    {
        // At the end of the format, next is a null QChar, so a trailing % is copied as it is.
        const QChar next = i + 1 < format.size() ? format.at(i + 1) : QChar();
        if (format.at(i) == u'%' && (next == u's' || next == u'd') && value != values.end())
        {
            result += *value++;
            ++i;
        }
        else if (format.at(i) == u'%' && next == u'%')
        {
            result += QLatin1Char('%');
            ++i;
        }
        else
            result += format.at(i);
    }
    // In debug builds this checks that each value was placed, meaning the format had as many
    // placeholders as values were passed.
    Q_ASSERT(value == values.end());
    return result;
}

// A text shown over several lines: escaped, line breaks as <br>.
QString escapedLines(const QString& text)
{
    // CRLF is listed before the lone CR and LF, so a Windows line break becomes one <br> and not
    // two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return escaped(text).replace(breaks, QStringLiteral("<br>"));
}

// A part of a sort key that cannot end the key early.
QString keyPart(QString text)
{
    // The loop runs until the marker is gone, because one replacement can create another.
    // "_ENDTIME__ENDTIME_" becomes "_ENDTIME_ENDTIME", which still contains the marker, and then
    // "_ENDTIMEENDTIME".
    while (text.contains(kEndTime))
        text.replace(kEndTime, QLatin1String("_ENDTIME"));
    return text;
}

QString linksTable(bool oneDay, bool statisticsSheet)
{
    // The add links come first. Statistics Sheet is added only for a single day with
    // settings.statisticsSheet set.
    QString links = QStringLiteral("<a href='app:addworkout'>%1</a> | <a href='app:addmeal'>%2</a> | ")
                        .arg(escaped(translated(QT_TRANSLATE_NOOP("toviCalendarPage", "Add Workouts"))),
                             escaped(translated(QT_TRANSLATE_NOOP("toviCalendarPage", "Add Meals"))));
    if (oneDay && statisticsSheet)
        links += QStringLiteral("<a href='app:stats'>%1</a> | ")
                     .arg(escaped(translated(QT_TRANSLATE_NOOP("toviCalendarPage", "Statistics Sheet"))));
    return QStringLiteral("<table width=100% border=0 cellspacing=0 cellpadding=2><tr><td>") + links +
           QStringLiteral("<td><tr></table>");
}

QString warningBlock(const QStringList& warnings)
{
    // With no warnings, nothing is added. Each warning is escaped with its own line breaks as
    // <br>, and the warnings are joined with <br> inside one warning div.
    if (warnings.isEmpty())
        return QString();
    QStringList lines;
    for (const QString& warning : warnings)
        lines << escapedLines(warning);
    return QStringLiteral("<div class=warning>") + lines.join(QStringLiteral("<br>")) +
           QStringLiteral("</div>");
}

QString reminderBlock(const toviCalendarDayTag& day, const toviCalendarPageSettings& settings)
{
    // Reminder state 1 is set and 2 is done; any other value offers only the link to add one.
    if (day.reminder != 1 && day.reminder != 2)
        return addReminder();
    const QString text =
        escaped(day.reminderText.isEmpty() ? translated(QT_TRANSLATE_NOOP("toviCalendarPage", "Reminder"))
                                           : day.reminderText);
    if (day.reminder == 2)
        return QStringLiteral("<div class=reminderdone>") + text + reminderLinks(true);
    // A set reminder is overdue from the start of its day, so today's reminder is already overdue
    // after midnight, not at the end of the day.
    const bool overdue = day.date.startOfDay() <= settings.now;
    return (overdue ? QStringLiteral("<div class=reminderoverdue>")
                    : QStringLiteral("<div class=reminder>")) +
           text + reminderLinks(false);
}

QString journalBlock(const QString& journal)
{
    // A note that is only white space counts as no note and offers "Add Journal Note" instead of
    // "Edit Journal".
    if (journal.trimmed().isEmpty())
        return QStringLiteral("<div class=journal><div align=right><a href=\"app:blog\">%1</a></div></div>")
            .arg(escaped(translated(QT_TRANSLATE_NOOP("toviCalendarPage", "Add Journal Note"))));
    return QStringLiteral("<div class=journal>") + escapedLines(journal) +
           QStringLiteral("<div align=right><a href=\"app:blog\">%1</a></div></div>")
               .arg(escaped(translated(QT_TRANSLATE_NOOP("toviCalendarPage", "Edit Journal"))));
}

// One row of the item table, still with its sort key.
QString itemRow(const toviCalendarItemTag& item, const QString& day, const toviCalendarPageSettings& settings)
{
    // Every type other than "workout" is shown as a diet item, with "D" in green.
    const bool workout = item.type == QLatin1String("workout");
    const QString letter = workout ? QStringLiteral("W") : QStringLiteral("D");
    const QString colour = workout ? QStringLiteral("#ff6804") : QStringLiteral("#006F00");
    // A missing time is sorted and shown as 00:00. HH:mm:ss sorts as a string in time order:
    // "07:30:00" comes before "19:05:00".
    const QTime time = item.time.isValid() ? item.time : QTime(0, 0);
    const QString sortTime = time.toString(QStringLiteral("HH:mm:ss"));
    const QString shownTime = escaped(settings.locale.toString(time, QLocale::ShortFormat));
    const QString id = escaped(item.id);
    const QString name = escaped(item.name);
    const QString parent = escaped(item.parentId);
    // The key parts are not HTML-escaped, since they are cut off before the row is shown. They
    // only go through keyPart.
    const QString type = keyPart(item.type);
    const QString keyName = keyPart(item.name);
    const QString keyId = keyPart(item.id);

    // An item without a reference, or whose saved copy is missing, is shown as deleted. Its grey
    // icon still tells whether it was done.
    if (item.noRef || item.snapshotMissing)
    {
        const QString image = item.done ? QStringLiteral("COMPLETEG.JPG") : QStringLiteral("INCOMPLETEG.JPG");
        if (settings.showTime)
            return fill(localised(kRowTimeDeleted),
                        {sortTime, image, letter, id, day, shownTime, name, id, day});
        return fill(localised(kRowDeleted), {type, keyName, keyId, image, letter, name, id, day});
    }
    if (settings.showTime)
        return fill(localised(item.done ? kRowTimeDone : kRowTime),
                    {sortTime, id, day, colour, letter, id, day, shownTime, id, day, name, parent, id, day});
    return fill(localised(item.done ? kRowDone : kRow),
                {type, keyName, keyId, id, day, colour, letter, id, day, name, parent, id, day});
}

QString itemTable(const toviCalendarDayTag& day, const toviCalendarPageSettings& settings)
{
    // The links name the day by CToviCalendarData::SecondsFromDay. toviParseCalendarAppCommand
    // turns them back into a day with DayFromSeconds.
    const QString seconds = QString::number(CToviCalendarData::SecondsFromDay(day.date));
    CToviStringArray rows;
    for (const toviCalendarItemTag& item : day.items)
        rows << itemRow(item, seconds, settings);
    // The rows are sorted as whole strings, so they fall into the order of their key prefixes: by
    // time, or by type, name and id.
    rows.Sort(settings.showTime ? 1 : 0);
    QString table = QString::fromLatin1(kTableBegin);
    for (const QString& row : std::as_const(rows))
        table += row.mid(row.indexOf(kEndTime) + kEndTime.size());
    return table + QString::fromLatin1(kTableEnd);
}
} // namespace

QString toviCalendarInfoHtml(const QList<QDate>& days, const toviCalendarDayTag& day, bool dayRead,
                             const QStringList& warnings, const QString& journal,
                             const toviCalendarPageSettings& settings)
{
    // With no day selected, the page shows the title, the warnings and an empty section.
    if (days.isEmpty())
        return QStringLiteral("<div class=title>%1</div>")
                   .arg(escaped(translated(QT_TRANSLATE_NOOP("toviCalendarPage", "No item selected")))) +
               warningBlock(warnings) + QStringLiteral("<div class=section></div>");
    // Several days get a plural title from the %n translation and the add links, but no Statistics
    // Sheet, reminder, journal or items.
    if (days.size() > 1)
        return QStringLiteral("<div class=title>%1</div>")
                   .arg(escaped(QCoreApplication::translate("toviCalendarPage", "%n Days selected", nullptr,
                                                            int(days.size())))) +
               warningBlock(warnings) + QStringLiteral("<div class=section>") + linksTable(false, false) +
               QStringLiteral("</div>");

    const QDate selected = days.first();
    QString html = QStringLiteral("<div class=title>") +
                   escaped(settings.locale.toString(selected, QLocale::LongFormat)) +
                   QStringLiteral("</div>") + warningBlock(warnings) + QStringLiteral("<div class=section>") +
                   linksTable(true, settings.statisticsSheet) + QStringLiteral("</div>");
    // A day that could not be read (or has nothing) offers only a new reminder.
    const bool known = dayRead && day.date == selected;
    html += known ? reminderBlock(day, settings) : addReminder();
    html += journalBlock(journal);
    // The item table is added only for a day that was read and matches the selection, and only
    // when it has at least one item.
    if (known && !day.items.empty())
        html += itemTable(day, settings);
    return html;
}

namespace
{
// Only ASCII 0 to 9 pass, and the empty text fails. "+5", " 5" and "-1", which toLongLong would
// otherwise accept, are refused.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

bool toviParseCalendarAppCommand(const QString& command, const QDate& firstDay, const QDate& lastDay,
                                 toviCalendarAppCommandTag& out)
{
    // out is cleared first, so every false return leaves it empty.
    out = toviCalendarAppCommandTag();
    static const QStringList plain{QStringLiteral("back"),        QStringLiteral("deleteall"),
                                   QStringLiteral("addworkout"),  QStringLiteral("addmeal"),
                                   QStringLiteral("blog"),        QStringLiteral("stats"),
                                   QStringLiteral("setreminder"), QStringLiteral("reminderdone")};
    static const QStringList withItem{QStringLiteral("item"), QStringLiteral("delete"),
                                      QStringLiteral("settime"), QStringLiteral("print"),
                                      QStringLiteral("setcomplete")};
    // A plain verb must be the whole command; "back::x" is not "back".
    if (plain.contains(command))
    {
        out.verb = command;
        return true;
    }
    // The verb ends at the first "::". The rest is split at each ':' and must give exactly two
    // parts: "item::0000002a:1709596800" gives ["0000002a", "1709596800"], and a third colon makes
    // three parts and is refused.
    const qsizetype separator = command.indexOf(QLatin1String("::"));
    if (separator < 0 || !withItem.contains(command.left(separator)))
        return false;
    const QStringList parts = command.mid(separator + 2).split(QLatin1Char(':'));
    if (parts.size() != 2 || !CToviCalendarData::IsItemId(parts.at(0)) || !allDigits(parts.at(1)))
        return false;
    bool ok = false;
    // Digits alone can still overflow a 64-bit integer; in that case ok is false and the command
    // is refused.
    const qint64 seconds = parts.at(1).toLongLong(&ok);
    if (!ok)
        return false;
    const QDate day = CToviCalendarData::DayFromSeconds(seconds);
    // The day must be valid and within [firstDay, lastDay]. An invalid bound refuses every command
    // that carries a day.
    if (!day.isValid() || !firstDay.isValid() || !lastDay.isValid() || day < firstDay || day > lastDay)
        return false;
    out.verb = command.left(separator);
    out.itemId = parts.at(0);
    out.day = day;
    return true;
}
