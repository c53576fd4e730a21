#pragma once

#include "CToviCalendarData.h"
#include "toviModelGlobal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

// The calendar's information page ("ACTIINFO.HTM") without a window: the
// content of its element "data" for the selected days, and the page's app:
// commands taken apart and checked before the view acts on them.

// What the page depends on besides the day itself.
struct toviCalendarPageSettings
{
    bool showTime = true;         // option "calendar"/"showtime": times shown, rows by time
    QLocale locale;               // long date of the title, short time of the rows
    QDateTime now;                // a set reminder of a day begun by then is overdue
    bool statisticsSheet = false; // the "Statistics Sheet" link is offered
};

// The content of the page's element "data". With one day selected, `day` is
// that day as read from its month file (dayRead false: the file could not be
// loaded) and `journal` its journal note; otherwise both are ignored.
// `warnings` (the broken parts of the month) are shown under the title. Every
// text that comes from a file or the user is HTML-escaped.
TOVIMODEL_EXPORT QString toviCalendarInfoHtml(const QList<QDate>& days, const toviCalendarDayTag& day,
                                              bool dayRead, const QStringList& warnings,
                                              const QString& journal,
                                              const toviCalendarPageSettings& settings);

// One app: command of the page. itemId and day are set only for the verbs
// that carry them ("item", "delete", "settime", "print", "setcomplete").
struct toviCalendarAppCommandTag
{
    QString verb;
    QString itemId;
    QDate day;
};

// Parses the text after "app:". The verbs with an argument take exactly
// verb + "::" + eight hexadecimal digits + ":" + the day's decimal seconds,
// and the day must lie in [firstDay, lastDay]; the others ("back",
// "deleteall", "addworkout", "addmeal", "blog", "stats", "setreminder",
// "reminderdone") must match exactly. false for anything else, with out
// cleared.
TOVIMODEL_EXPORT bool toviParseCalendarAppCommand(const QString& command, const QDate& firstDay,
                                                  const QDate& lastDay, toviCalendarAppCommandTag& out);
