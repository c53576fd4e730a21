/*
 * Builds the HTML fragments of the reports page: the no-selection hint, an error block, and a
 * transformed report with its menu and generation time filled in. toviAscTime gives the time in a
 * fixed English layout, whatever the locale.
 */
#include "toviReportPage.h"

#include <QCoreApplication>

namespace
{
// Indexed by dayOfWeek minus one, since Qt counts Monday as 1, and by month minus one.
const char* const kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
} // namespace

QString toviReportNoSelectionHtml()
{
    return QStringLiteral("<div class=title>%1</div><div class=section></div><div class=property>%2</div>")
        .arg(QCoreApplication::translate("toviReportPage", "No Report selected"),
             QCoreApplication::translate("toviReportPage",
                                         "Select a report in the <b>Reports List</b> or <a "
                                         "href='app:newreport'>click here</a> to create a new report."));
}

QString toviReportErrorHtml(const QString& name, const QString& why)
{
    // Both texts are escaped so that markup in a report name or error shows as plain text.
    QString html =
        QStringLiteral("<div class=title>%1</div><div class=section></div><div class=property>%2</div>")
            .arg(name.toHtmlEscaped(),
                 QCoreApplication::translate("toviReportPage", "Error : Cannot Load Report"));
    if (!why.isEmpty())
        html += QStringLiteral("<div class=hint>%1</div>").arg(why.toHtmlEscaped());
    return html;
}

QString toviReportPageHtml(const QString& transformed, const QDateTime& now)
{
    QString html = transformed;
    // Every occurrence of the placeholder is replaced. The links' app: targets are the page links
    // of the command table.
    html.replace(
        QStringLiteral("$REPORT_MENU"),
        QStringLiteral("<table width=100% border=0 cellspacing=0 cellpadding=2><tr><td><a "
                       "href='app:export'>%1</a> | <a href='app:print'>%2</a> "
                       "| <a href='app:refresh'>%3</a> | <a href='app:delete'>%4</a><td><tr></table>")
            .arg(QCoreApplication::translate("toviReportPage", "Export Report"),
                 QCoreApplication::translate("toviReportPage", "Print Report"),
                 QCoreApplication::translate("toviReportPage", "Refresh Report"),
                 QCoreApplication::translate("toviReportPage", "Delete Report")));
    html.replace(QStringLiteral("$REPORT_DATE"),
                 QCoreApplication::translate("toviReportPage", "generated %1").arg(toviAscTime(now)));
    return html;
}

QString toviAscTime(const QDateTime& now)
{
    const QDate day = now.date();
    const QTime time = now.time();
    // %3d pads the day to three places after the month, so day 6 gives "  6" and day 16 gives "
    // 16". %.2d turns 8 into "08". The trailing newline of the asctime layout stays in the text.
    return QString::asprintf("%s %s%3d %.2d:%.2d:%.2d %d\n", kWeekdays[day.dayOfWeek() - 1],
                             kMonths[day.month() - 1], day.day(), time.hour(), time.minute(), time.second(),
                             day.year());
}
