#include "toviUtils.h"

#include <QByteArray>
#include <QLocale>
#include <QUuid>
#include <climits>
#include <cstring>
#include <ctime>
#include <vector>

QString toviXMLGetValidString(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    out.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return out;
}

QString toviDBGetValidString(const QString& s)
{
    QString out = s;
    out.replace(QLatin1Char('\''), QLatin1String("''"));
    return out;
}

QString toviXMLGetEncodingString(bool declaration)
{
    if (declaration)
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>");
    return QStringLiteral("windows-1252");
}

QString toviGetNowDateString(const QString& format)
{
    const QByteArray fmt = format.toUtf8();
    if (fmt.isEmpty())
        return QString();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return QString();
    // strftime gives 0 both for "too small" and for an empty result, so the
    // buffer grows a few times before the result is taken as empty.
    for (std::size_t size = 256; size <= 64 * 1024; size *= 4)
    {
        std::vector<char> buffer(size);
        const std::size_t written = std::strftime(buffer.data(), size, fmt.constData(), &local);
        if (written > 0)
            return QString::fromUtf8(buffer.data(), qsizetype(written));
    }
    return QString();
}

namespace
{
// True when field occurs as a letter of a Qt time picture outside quotes.
bool hasField(const QString& picture, QChar field)
{
    bool quoted = false;
    for (const QChar ch : picture)
    {
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && ch == field)
            return true;
    }
    return false;
}

// The literal text between the hour and the minute field of a Qt time
// picture, kept as written (quotes included) so that it matches inside it.
QString timeSeparatorOf(const QString& picture)
{
    bool quoted = false;
    qsizetype i = 0;
    for (; i < picture.size(); ++i)
    {
        const QChar ch = picture.at(i);
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (ch == QLatin1Char('h') || ch == QLatin1Char('H')))
            break;
    }
    while (i < picture.size() && (picture.at(i) == QLatin1Char('h') || picture.at(i) == QLatin1Char('H')))
        ++i;
    const qsizetype start = i;
    quoted = false;
    for (; i < picture.size(); ++i)
    {
        const QChar ch = picture.at(i);
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && ch == QLatin1Char('m'))
            break;
    }
    const QString separator = picture.mid(start, i - start);
    return separator.isEmpty() || i >= picture.size() ? QStringLiteral(":") : separator;
}

// Windows time pictures carry no time-zone field; Qt's long ones end in " t".
// Times of day are formatted with the result, so the zone is left out.
QString withoutTimeZone(QString picture)
{
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i)
    {
        const QChar ch = picture.at(i);
        if (ch == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && ch == QLatin1Char('t'))
        {
            qsizetype end = i + 1;
            while (end < picture.size() && picture.at(end) == QLatin1Char('t'))
                ++end;
            qsizetype begin = i;
            while (begin > 0 && picture.at(begin - 1) == QLatin1Char(' '))
                --begin;
            picture.remove(begin, end - begin);
            return picture.trimmed();
        }
    }
    return picture;
}

// atoi: leading blanks, an optional sign, digits up to the first non-digit.
int readNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') ||
                               (text.at(i) >= QLatin1Char('\t') && text.at(i) <= QLatin1Char('\r'))))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
    {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i)
    {
        value = value * 10 + (text.at(i).unicode() - '0');
        if (value > 0x7fffffffLL)
            value = 0x7fffffffLL;
    }
    return int(negative ? -value : value);
}

struct UnitFactor
{
    const char* name;
    double toUnit;
    double toBase;
};

// The pairs are not exact inverses; these six factors are the required ones.
constexpr UnitFactor kUnits[] = {
    {"kg", 1.0, 1.0}, {"lb", 2.204622622, 0.45359237}, {"km", 1.0, 1.0}, {"mile", 0.6214, 1.609347},
    {"cm", 1.0, 1.0}, {"inch", 0.3937008, 2.54},
};

const UnitFactor* findUnit(const QString& unit)
{
    for (const UnitFactor& entry : kUnits)
        if (unit == QLatin1String(entry.name))
            return &entry;
    return nullptr;
}
} // namespace

QString toviGetShortTimeFormat(const QString& picture, const QString& separator)
{
    QString out = picture;
    qsizetype at = out.indexOf(separator + QLatin1String("ss"));
    if (at >= 0)
        return out.remove(at, separator.size() + 2);
    at = out.indexOf(separator + QLatin1String("s"));
    if (at >= 0)
        return out.remove(at, separator.size() + 1);
    return out;
}

QString toviGetShortTimeFormat()
{
    return toviGetShortTimeFormat(QLocale::system());
}

QString toviGetShortTimeFormat(const QLocale& locale)
{
    const QString longFormat = locale.timeFormat(QLocale::LongFormat);
    const QString shortFormat = locale.timeFormat(QLocale::ShortFormat);
    // The picture with seconds is the one to shorten; the short one otherwise.
    const QString picture =
        withoutTimeZone(hasField(longFormat, QLatin1Char('s')) ? longFormat : shortFormat);
    QString result = toviGetShortTimeFormat(picture, timeSeparatorOf(picture));
    // Some locales' long pictures put other text before the seconds
    // ("HH 'h' mm 'min' ss 's'"); the locale's own short picture then serves.
    if (hasField(result, QLatin1Char('s')) && !hasField(shortFormat, QLatin1Char('s')))
        return withoutTimeZone(shortFormat);
    return result;
}

QString toviGetShortDateFormat(const QString& picture)
{
    QString result = picture;
    const qsizetype at = result.indexOf(QLatin1String("yy"));
    if (at >= 0 && !result.contains(QLatin1String("yyyy")))
        result.replace(at, 2, QStringLiteral("yyyy"));
    return result;
}

QString toviGetShortDateFormat()
{
    return toviGetShortDateFormat(QLocale::system().dateFormat(QLocale::ShortFormat));
}

bool toviParseDateTime(const QString& text, int& a, int& b, int& c, bool isDate)
{
    const qsizetype length = text.size();
    const QStringView view(text);
    if (isDate)
    {
        if (length != 10 && length != 8)
            return false;
        a = readNumber(view.mid(0, 2));
        b = readNumber(view.mid(3, 2));
        c = readNumber(view.right(4));
        return a >= 0 && a <= 31 && b >= 0 && b <= 12 && c >= 100 && c <= 9999;
    }
    if (length != 8)
        return false;
    a = readNumber(view.mid(0, 2));
    b = readNumber(view.mid(3, 2));
    c = readNumber(view.right(2));
    return a >= 0 && a <= 23 && b >= 0 && b <= 59 && c >= 0 && c <= 59;
}

QString toviGetGUID()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

bool toviBaseToUnit(const QString& unit, double value, double& result)
{
    const UnitFactor* entry = findUnit(unit);
    if (!entry)
        return false;
    result = value * entry->toUnit;
    return true;
}

bool toviUnitToBase(const QString& unit, double value, double& result)
{
    const UnitFactor* entry = findUnit(unit);
    if (!entry)
        return false;
    result = value * entry->toBase;
    return true;
}

toviRgb toviGetFadedColor(toviRgb c, uchar percent)
{
    const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    const int dr = 255 - r, dg = 255 - g, db = 255 - b;
    const int m = qMax(dr, qMax(dg, db));
    const int n = (int(percent) * m) / 100;
    if (n < 1)
        return c;
    const auto step = [&](int x, int dx) { return toviRgb(float(x) + float(n - 1) * float(dx) / float(m)); };
    return (c & 0xFF000000u) | (step(r, dr) << 16) | (step(g, dg) << 8) | step(b, db);
}

QString toviGetHRDescription(long hr)
{
    long code = hr;
    if (((hr >> 16) & 0x1FFF) == 8)
        code = hr & 0xFFFF;
    if (code < INT_MIN || code > INT_MAX)
        return QString();
    const int errnum = int(code);
    // glibc answers "Unknown error N" for codes it has no text for; its name
    // table tells such codes apart in any language.
    if (!strerrorname_np(errnum))
        return QString();
    char buffer[256];
    const char* text = strerror_r(errnum, buffer, sizeof buffer);
    if (!text || !*text || std::strncmp(text, "Unknown error", 13) == 0)
        return QString();
    return QString::fromLocal8Bit(text);
}
