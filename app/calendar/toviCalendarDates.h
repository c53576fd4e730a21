#pragma once

#include <QDate>
#include <QLocale>

class QDateEdit;
class QWidget;

// The days the calendar can show: 1 January 2000 to 31 December 2035.
QDate toviCalendarFirstDay();
QDate toviCalendarLastDay();
// day moved into those limits.
QDate toviCalendarClamp(const QDate& day);

// A date picker limited to the calendar's days, showing locale's short date
// with the year in four digits and a month popup, preset to day (clamped).
QDateEdit* toviCalendarDateEdit(const QDate& day, const QLocale& locale, QWidget* parent);
