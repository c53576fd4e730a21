/*
 * Fixes the calendar's range of days and builds date pickers that stay within it.
 */
#include "toviCalendarDates.h"

#include "toviUtils.h"

#include <QDateEdit>

QDate toviCalendarFirstDay()
{
    return QDate(2000, 1, 1);
}

QDate toviCalendarLastDay()
{
    return QDate(2035, 12, 31);
}

QDate toviCalendarClamp(const QDate& day)
{
    // An invalid date, such as a default-constructed QDate, counts as too early and becomes the
    // first day.
    if (!day.isValid() || day < toviCalendarFirstDay())
        return toviCalendarFirstDay();
    return day > toviCalendarLastDay() ? toviCalendarLastDay() : day;
}

QDateEdit* toviCalendarDateEdit(const QDate& day, const QLocale& locale, QWidget* parent)
{
    auto* edit = new QDateEdit(parent);
    edit->setLocale(locale);
    edit->setDisplayFormat(toviGetShortDateFormat(locale.dateFormat(QLocale::ShortFormat)));
    edit->setDateRange(toviCalendarFirstDay(), toviCalendarLastDay());
    edit->setCalendarPopup(true);
    // Clamping before setDate keeps the preset within the range just set: any day after 2035 opens
    // on 31 December 2035.
    edit->setDate(toviCalendarClamp(day));
    return edit;
}
