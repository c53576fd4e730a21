/*
 * Builds the HTML of the home page's panels from plain values and returns each panel as one
 * string. The side panels (reminders, quick links, tools) share one frame: PanelPrefix opens it
 * with a picture, a translated title and an empty menu row, rows are appended, and kPanelSuffix
 * ends it. Texts from a profile, a reminder or a tool go through toviHomeEscape before they are
 * placed in markup or in single-quoted attributes. Links carry app: commands, such as
 * app:gotodate:: with a day number and app:tool:: with a list position.
 */
#include "toviHomePanels.h"

#include "CToviCalendarData.h"

#include <QCoreApplication>
#include <algorithm>

namespace
{
// A reminder text longer than this is cut; a 53-character text stays whole.
constexpr int kReminderShown = 53;
// Characters kept before "..." when cut, so a cut text is 53 characters long: a 60-character text
// becomes its first 50 plus "...".
constexpr int kReminderCut = 50;
// Bounds of toviHomePreviewRange's clamp.
constexpr int kMinRange = 1;
constexpr int kMaxRange = 35;

// The menu row of the side panels, which have no Refresh, Print or Export links.
const QString kEmptyMenu = QStringLiteral("<table width=100% border=0 cellspacing=0 cellpadding=0><tr><td "
                                          "class=modulemenu>&nbsp;<td><tr></table>");
// Closes the table and the divisions that PanelPrefix opens, so every side panel ends with it.
const QString kPanelSuffix = QStringLiteral("</table></div></div></div></div></div>");
// The address linked from the tools panel when the list of tools is empty.
const QString kToolsSite = QStringLiteral("https://www.zelmora.example/toviplan/tools/");

// The frame shared by the side panels, up to where the rows go.
QString PanelPrefix(const char* picture, const char* title)
{
    // The title is translated in the "toviHomePanels" context, so callers mark their literals with
    // QT_TRANSLATE_NOOP in that same context. The picture name is not escaped: only fixed file
    // names are passed.
    return QStringLiteral("<div class='panelspacer'><div class='panelframe'><img align='absmiddle' src='%1' "
                          "height='30' width='30'/><b>%2</b><div>%3</div><div class='panelcontainer'><div "
                          "class='paneldata'><table width='100%' border='0' cellspacing='0' cellpadding='2'>")
        .arg(QLatin1String(picture), QCoreApplication::translate("toviHomePanels", title), kEmptyMenu);
}
} // namespace

QString toviHomeEscape(const QString& text)
{
    QString escaped;
    // About an eighth extra is reserved for entities. Text with more special characters makes the
    // string grow again.
    escaped.reserve(text.size() + text.size() / 8);
    for (const QChar c : text)
        switch (c.unicode())
        {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        // Single quotes need escaping because the panels put texts into single-quoted attributes
        // such as title='...' and src='...'.
        case '\'':
            escaped += QLatin1String("&#39;");
            break;
        default:
            escaped += c;
        }
    return escaped;
}

QString toviHomeReminderText(const QString& text)
{
    // A 60-character text becomes left(50) plus "..."; a text of 53 or fewer characters is
    // returned unchanged.
    return text.size() > kReminderShown ? text.left(kReminderCut) + QStringLiteral("...") : text;
}

QString toviHomeWelcomeHtml(const QString& name, const QString& pictureUrl)
{
    QString html = QStringLiteral("<table width='100%' border='0' cellspacing='2' cellpadding='2'>"
                                  "<tr><td><div class=welcome><b><font size=3>") +
                   QCoreApplication::translate("toviHomePanels", "Hello<br>%1").arg(toviHomeEscape(name)) +
                   QStringLiteral("</font></b></div></td><td valign=top nowrap rowspan=2><div "
                                  "class=profilepic align=center><img class=welcome src='");
    // An empty URL shows DEFAULTPIC.JPG with the Add Picture link. Any other URL is escaped into
    // the src attribute and paired with Delete Picture.
    if (pictureUrl.isEmpty())
        html += QStringLiteral(
                    "DEFAULTPIC.JPG'></div><div align=center><a href='app:addpicture'>%1</a></div></td></tr>")
                    .arg(QCoreApplication::translate("toviHomePanels", "Add Picture"));
    else
        html += toviHomeEscape(pictureUrl) +
                QStringLiteral("'></div><div align=center><a href='app:deletepicture'>%1</a></div></td></tr>")
                    .arg(QCoreApplication::translate("toviHomePanels", "Delete Picture"));
    html += QStringLiteral(
                "<tr><td><div class=welcome>%1"
                "<br><br><table width=100% border=0 cellspacing=2 cellpadding=2><tr><td class=quicklinks><a "
                "href='app:profile'>%2</a> | <a href='app:password'>%3</a> | <a "
                "href='app:backup'>%4</a> | <a href='app:options'>%5</a> | <a "
                "href='app:menu_logout'>%6</a><td><tr></table></div></td></tr></table>")
                .arg(QCoreApplication::translate(
                         "toviHomePanels", "Welcome to your home page. Select one of the links below to "
                                           "manage your information and preferences. You may also choose a "
                                           "link located on the navigation bar on the left."),
                     QCoreApplication::translate("toviHomePanels", "Profile Information"),
                     QCoreApplication::translate("toviHomePanels", "Change Password"),
                     QCoreApplication::translate("toviHomePanels", "Profile Backup"),
                     QCoreApplication::translate("toviHomePanels", "Profile Options"),
                     QCoreApplication::translate("toviHomePanels", "Logout"));
    return html;
}

QString toviHomeRemindersHtml(const QList<toviHomeReminderTag>& reminders, const QDate& today,
                              const QLocale& locale)
{
    QString html = PanelPrefix("reminderpanel.jpg", QT_TRANSLATE_NOOP("toviHomePanels", "My Reminders"));
    // Rows follow the list's order; nothing is sorted here. A reminder dated today or earlier gets
    // the "reminderoverdue" class. For example, with today = 10 May, both 10 May and 9 May are
    // overdue and 11 May is not. The link carries CToviCalendarData::SecondsFromDay of the day.
    for (const toviHomeReminderTag& reminder : reminders)
        html +=
            QStringLiteral("<tr><td class=set valign=top><table width='10' border='0' cellspacing='0' "
                           "cellpadding='0'><tr><td class='%1'><img src=blank.gif heigth=10 "
                           "width=10></td></tr></table></td><td class=set valign=top nowrap><b><a "
                           "href='app:gotodate::%2'>%3</a></b></td><td valign=top class=set>%4</tr>")
                .arg(reminder.day <= today ? QStringLiteral("reminderoverdue") : QStringLiteral("reminder"))
                .arg(CToviCalendarData::SecondsFromDay(reminder.day))
                .arg(toviHomeEscape(locale.toString(reminder.day, QLocale::ShortFormat)),
                     toviHomeEscape(toviHomeReminderText(reminder.text)));
    return html + kPanelSuffix;
}

QString toviHomeQuickLinksHtml()
{
    return PanelPrefix("quickpanel.jpg", QT_TRANSLATE_NOOP("toviHomePanels", "Quick Links")) +
           QStringLiteral("<tr><td class='set'><a href='app:statssheet'>%1</a></tr>"
                          "<tr><td class='set'><a href='app:newworkout'>%2</a></td></tr>"
                          "<tr><td class='set'><a href='app:newreport'>%3</a></tr>")
               .arg(QCoreApplication::translate("toviHomePanels", "Today's Statistics Sheet"),
                    QCoreApplication::translate("toviHomePanels", "New Workout Routine"),
                    QCoreApplication::translate("toviHomePanels", "New Statistic Report")) +
           kPanelSuffix;
}

QString toviHomeToolsHtml(const QList<QStringList>& tools)
{
    QString html = PanelPrefix("toolspanel.jpg", QT_TRANSLATE_NOOP("toviHomePanels", "Tools"));
    // The number in app:tool::i is the tool's position in the list, so the list must be in the
    // same order as the tools the commands start. Missing fields come back empty from value()
    // instead of failing.
    for (qsizetype i = 0; i < tools.size(); ++i)
    {
        const QStringList& tool = tools[i];
        html += QStringLiteral("<tr><td class='set' valign='top' width='100%'><a title='") +
                toviHomeEscape(tool.value(1)) + QStringLiteral("' href='app:tool::%1'>").arg(i) +
                toviHomeEscape(tool.value(0)) + QStringLiteral("</a> <i>") +
                QCoreApplication::translate("toviHomePanels", "by %1").arg(toviHomeEscape(tool.value(2))) +
                QStringLiteral("</i></td></tr>");
    }
    // With no tools there is a single row, which opens the tools site in a new window.
    if (tools.isEmpty())
        html += QStringLiteral("<tr><td class='set' valign='top' width='100%'><a href='%1' "
                               "target='_blank'>%2</a></td></tr>")
                    .arg(kToolsSite, QCoreApplication::translate("toviHomePanels", "No tool installed"));
    return html + kPanelSuffix;
}

QString toviHomeStatsPanel(QString transformed, const QString& marker, const QString& print,
                           const QString& exportCommand)
{
    // The string is taken by value, so the caller's copy stays unchanged. Every occurrence of
    // marker is replaced, and text without the marker comes back as it was. print and
    // exportCommand go unescaped after "app:".
    return transformed.replace(
        marker, QStringLiteral("<table width=100% border=0 cellspacing=0 cellpadding=0><tr><td "
                               "class=modulemenu><a href='app:refresh'>%1</a> | <a "
                               "href='app:%2'>%3</a> | <a href='app:%4'>%5</a><td><tr>"
                               "</table>")
                    .arg(QCoreApplication::translate("toviHomePanels", "Refresh"), print,
                         QCoreApplication::translate("toviHomePanels", "Print"), exportCommand,
                         QCoreApplication::translate("toviHomePanels", "Export")));
}

int toviHomePreviewRange(int option)
{
    // For example, 0 becomes 1, 40 becomes 35 and 10 stays 10.
    return std::clamp(option, kMinRange, kMaxRange);
}
