/*
 * Parses a statistic's storage text once, in the constructor, into a kind, a decimal count and an
 * optional unit, and every other method switches on that kind. Values travel as base numbers:
 * Format and Value go through ToShown to the user's unit, and Parse comes back through ToBase.
 * Refuse checks a base value before it is stored. Unit choices arrive as a toviStatsUnitsTag
 * filled by Read and passed into each call, not kept in the object.
 */
#include "CToviStatsStorage.h"

#include "CToviOptions.h"
#include "toviUtils.h"

#include <QRegularExpression>

#include <cmath>

toviStatsUnitsTag toviStatsUnitsTag::Read(const CToviOptions& options)
{
    toviStatsUnitsTag units;
    options.GetUnit(QStringLiteral("length"), units.length);
    options.GetUnit(QStringLiteral("weight"), units.weight);
    options.GetUnit(QStringLiteral("distance"), units.distance);
    return units;
}

CToviStatsStorage::CToviStatsStorage(const QString& storage) : m_csStorage(storage)
{
    // Example: "$PRECISION2 (bpm)" gives 2 decimals and the unit "bpm", and "$PRECISION2" gives no
    // unit. "$PRECISION9" and "$PRECISION2 bpm" do not match, so they stay Unknown with the
    // default 6 decimals.
    static const QRegularExpression precision(QStringLiteral("^\\$PRECISION([0-3])(?:\\s*\\((.*)\\))?$"));
    struct
    {
        const char* name;
        Kind kind;
        int decimals;
    } const plain[] = {
        {"length", Length, 1},         {"weight", Weight, 1}, {"distance", Distance, 2},
        {"percentage", Percentage, 0}, {"simple", Simple, 0}, {"time", Time, 0},
    };
    // The comparison is exact and case-sensitive, so "Length" falls through to the pattern and
    // then to Unknown.
    for (const auto& kind : plain)
        if (storage == QLatin1String(kind.name))
        {
            m_Kind = kind.kind;
            m_nDecimals = kind.decimals;
            return;
        }
    const QRegularExpressionMatch match = precision.match(storage);
    if (match.hasMatch())
    {
        m_Kind = Precision;
        m_nDecimals = match.captured(1).toInt();
        m_csUnit = match.captured(2).trimmed();
    }
}

// Only the three converted kinds have a user unit; an empty result means ToShown and ToBase
// convert nothing.
QString CToviStatsStorage::userUnit(const toviStatsUnitsTag& units) const
{
    switch (m_Kind)
    {
    case Length:
        return units.length;
    case Weight:
        return units.weight;
    case Distance:
        return units.distance;
    default:
        return QString();
    }
}

QString CToviStatsStorage::GetUnit(const toviStatsUnitsTag& units) const
{
    return m_Kind == Precision ? m_csUnit : userUnit(units);
}

QString CToviStatsStorage::GetReadableUnit(const toviStatsUnitsTag& units) const
{
    switch (m_Kind)
    {
    case Length:
    case Weight:
    case Distance:
    {
        QString unit = userUnit(units);
        if (!unit.isEmpty())
            return unit;
        // With no user unit the value is shown as stored, so the base unit is the one the user
        // reads.
        return QLatin1String(m_Kind == Length ? "cm" : m_Kind == Weight ? "kg" : "km");
    }
    case Percentage:
        return QStringLiteral("%");
    case Time:
        return tr("hh:mm:ss");
    case Precision:
        return m_csUnit;
    case Simple:
        return QString();
    case Unknown:
        break;
    }
    // A code the program does not know ("$PRECISION9") is no unit to show.
    return m_csStorage.startsWith(QLatin1Char('$')) ? QString() : m_csStorage;
}

// Unconverted kinds, an unchosen unit and a conversion that reports failure all return base
// unchanged.
double CToviStatsStorage::ToShown(double base, const toviStatsUnitsTag& units) const
{
    double shown = base;
    const QString unit = userUnit(units);
    if (!unit.isEmpty() && toviBaseToUnit(unit, base, shown))
        return shown;
    return base;
}

double CToviStatsStorage::ToBase(double shown, const toviStatsUnitsTag& units) const
{
    double base = shown;
    const QString unit = userUnit(units);
    if (!unit.isEmpty() && toviUnitToBase(unit, shown, base))
        return base;
    return shown;
}

QString CToviStatsStorage::Format(double base, const toviStatsUnitsTag& units) const
{
    if (m_Kind == Time)
        return FormatTime(base);
    // Example: a distance of 12.3456 with no chosen unit gives "12.35", and a percentage of 18
    // gives "18%". A Precision kind's unit is never appended here.
    const QString number = QString::number(ToShown(base, units), 'f', m_nDecimals);
    return m_Kind == Percentage ? number + QLatin1Char('%') : number;
}

bool CToviStatsStorage::Parse(const QString& text, const toviStatsUnitsTag& units, double& base) const
{
    QString typed = text.trimmed();
    if (m_Kind == Time)
        return ParseTime(typed, base);
    // A unit typed or shown behind the number is allowed.
    const QString unit = m_Kind == Percentage ? QStringLiteral("%") : GetUnit(units);
    // Example: "80 kg" with weight unit "kg" is chopped to "80", which ToBase turns into a base
    // value. "80kg" works too, because the rest is trimmed again.
    if (!unit.isEmpty() && typed.endsWith(unit))
        typed = typed.chopped(unit.size()).trimmed();
    bool ok = false;
    const double shown = typed.toDouble(&ok);
    // Infinity and NaN texts are refused here, and base stays untouched as on any other failure.
    if (!ok || !std::isfinite(shown))
        return false;
    base = ToBase(shown, units);
    return true;
}

QString CToviStatsStorage::FormatTime(double seconds)
{
    // Negative and non-finite seconds show as "00:00:00". 5400.4 rounds to 5400 and gives
    // "01:30:00", and 360000 gives "100:00:00".
    const qint64 whole = std::isfinite(seconds) ? std::llround(std::max(0.0, seconds)) : 0;
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600, 2, 10, QLatin1Char('0'))
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

bool CToviStatsStorage::ParseTime(const QString& text, double& seconds)
{
    // Example: "1:30:00" is 5400 s, "30:00" is 1800 s and "90" is 90 s. The \d+ branch lets lone
    // seconds pass 59, but "5:75" then matches with minutes and is refused below.
    static const QRegularExpression form(
        QStringLiteral("^(?:(?:(\\d{1,4}):)?([0-5]?\\d):)?([0-5]?\\d|\\d+)$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    const bool hasMinutes = match.capturedLength(2) > 0;
    const qint64 last = match.captured(3).toLongLong();
    // Seconds alone may be any number; after minutes they stay below 60.
    if (hasMinutes && last > 59)
        return false;
    // A part that was not captured reads as 0 through toLongLong.
    seconds = double(match.captured(1).toLongLong() * 3600 + match.captured(2).toLongLong() * 60 + last);
    return true;
}

QString CToviStatsStorage::BadNumberText()
{
    return tr("bad number");
}

QString CToviStatsStorage::Refuse(double base, const toviStatsUnitsTag& units) const
{
    // The shown figure is checked as well, because a finite base can still convert to a figure
    // that is not finite.
    if (!std::isfinite(base) || !std::isfinite(ToShown(base, units)))
        return BadNumberText();
    switch (m_Kind)
    {
    case Weight:
        return base < 0 ? tr("a weight cannot be negative") : QString();
    case Length:
        return base < 0 ? tr("a length cannot be negative") : QString();
    case Distance:
        return base < 0 ? tr("a distance cannot be negative") : QString();
    case Time:
        return base < 0 ? tr("a time cannot be negative") : QString();
    case Percentage:
        return base < 0 || base > 100 ? tr("a percentage lies between 0 and 100") : QString();
    default:
        return QString();
    }
}
