#pragma once

#include <QDateTime>
#include <QString>

// The texts the reports view puts into its page's element "data".

// No report selected: the hint with a link that creates one.
QString toviReportNoSelectionHtml();
// A report that could not be generated or shown, under its name, with why
// when that is known (both escaped).
QString toviReportErrorHtml(const QString& name, const QString& why = QString());
// A transformed report with its menu of links in place of "$REPORT_MENU" and
// "generated <now>" in place of "$REPORT_DATE".
QString toviReportPageHtml(const QString& transformed, const QDateTime& now);
// now in the fixed layout of C's asctime: "Sun Dec  6 08:05:09 2026\n".
QString toviAscTime(const QDateTime& now);
