#pragma once

#include "toviCoreGlobal.h"

#include <QLocale>
#include <QString>

// Shared helpers that need Qt Core only. None of them raises
// errors or keeps state; results are reported by the return value.

// Text escaping ------------------------------------------------------------

// s with "&", "<", ">", '"' and "'" replaced by their XML entities (the
// ampersand first, so the other entities are not escaped twice).
TOVICORE_EXPORT QString toviXMLGetValidString(const QString& s);

// s with every apostrophe doubled, for single-quoted SQL literals.
TOVICORE_EXPORT QString toviDBGetValidString(const QString& s);

// false: "windows-1252"; true: the whole XML declaration with that encoding,
// without a line break after it.
TOVICORE_EXPORT QString toviXMLGetEncodingString(bool declaration);

// Dates and times ----------------------------------------------------------

// The current local time formatted with the strftime-style format.
TOVICORE_EXPORT QString toviGetNowDateString(const QString& format);

// The user's time format (a QTime::toString picture of QLocale::system())
// without seconds: the locale's picture with seconds (long, else short),
// without its time-zone field, shortened by the rule below with the text
// between its hour and minute fields as separator. When the rule leaves the
// seconds in (a picture like "HH 'h' mm 'min' ss 's'"), the locale's short
// picture is returned instead.
TOVICORE_EXPORT QString toviGetShortTimeFormat();
// The same picture for another locale (a dialog shown in a given locale).
TOVICORE_EXPORT QString toviGetShortTimeFormat(const QLocale& locale);

// The pure rule behind toviGetShortTimeFormat(): picture without the first
// separator+"ss", else without the first separator+"s", else unchanged.
TOVICORE_EXPORT QString toviGetShortTimeFormat(const QString& picture, const QString& separator);

// The user's short date format (a QDate::toString picture of
// QLocale::system()) with the year in four digits.
TOVICORE_EXPORT QString toviGetShortDateFormat();

// The rule behind it: a picture without "yyyy" gets its "yy" widened to "yyyy".
TOVICORE_EXPORT QString toviGetShortDateFormat(const QString& picture);

// Reads three numbers by position: a date "dd/mm/yyyy" (10 or 8 characters,
// day 0-31, month 0-12, year 100-9999) when isDate, else a time "hh:mm:ss"
// (exactly 8 characters, 0-23, 0-59, 0-59). Separators are not checked. The
// out-parameters are written even when false is returned for a range failure.
TOVICORE_EXPORT bool toviParseDateTime(const QString& text, int& a, int& b, int& c, bool isDate);

// Identifiers and units ----------------------------------------------------

// A new GUID in registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}",
// upper-case, 38 characters.
TOVICORE_EXPORT QString toviGetGUID();

// Conversion between stored base units (kg, km, cm) and the display unit
// "kg", "lb", "km", "mile", "cm" or "inch" (case-sensitive). An unknown unit
// returns false and leaves result untouched.
TOVICORE_EXPORT bool toviBaseToUnit(const QString& unit, double value, double& result);
TOVICORE_EXPORT bool toviUnitToBase(const QString& unit, double value, double& result);

// Colours and system texts -------------------------------------------------

// A colour 0xAARRGGBB: the same type as Qt Gui's QRgb, spelt here so that this
// header needs Qt Core only.
using toviRgb = unsigned int;

// c moved toward white by percent of its largest channel distance, after
// n-1 steps; white stays white. The alpha channel is kept.
TOVICORE_EXPORT toviRgb toviGetFadedColor(toviRgb c, uchar percent);

// The system's text for an error code (errno table, user's language); for a
// code with facility 8 (Win32) its low 16 bits are looked up. Empty when the
// system has no text for it.
TOVICORE_EXPORT QString toviGetHRDescription(long hr);
