/*
 * Reads and writes settings in an XML options file, loading the file anew on every call and
 * picking an option element with an XPath built from the section and name. Getters all go through
 * GetText and convert the found text with ToNumber, ToYesNo or ToUnit. Setters go through SetText,
 * which either changes the value attribute of the found element or appends a new element under the
 * options element, then saves. The file is either a fixed path or the logged-in profile's options
 * path, worked out again at each call.
 */
#include "CToviOptions.h"

#include "CToviFileException.h"
#include "CToviPathBuilder.h"
#include "CToviXmlDocument.h"
#include "toviGetLoginObject.h"
#include "toviUtils.h"

#include <algorithm>
#include <limits>

namespace
{
// XPath 1.0 literals have no escapes: an apostrophe would end the quoted
// text and let the rest of the name become part of the expression.
bool isQuotable(const QString& text)
{
    // SetText and find both check this, so a refused section or name is neither read nor written.
    return !text.contains(QLatin1Char('\'')) && !text.contains(QChar(0));
}

bool isCBlank(QChar c)
{
    // These are the six blanks of isspace in the C locale, so ToNumber reads " 12" as 12 but stops
    // at a no-break space and gives 0.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\v') || c == QLatin1Char('\f') || c == QLatin1Char('\r');
}
} // namespace

CToviOptions CToviOptions::ForFile(const QString& path)
{
    return CToviOptions(path);
}

bool CToviOptions::GetText(const QString& section, const QString& name, QString& value) const
{
    CToviXmlDocument document;
    if (!loadUrl(document))
        return false;
    try
    {
        const CToviXmlNode node = find(document, section, name);
        if (!node.IsValid())
            return false;
        value = node.GetValue(QStringLiteral("value"));
        return true;
    }
    catch (const CToviXmlException&)
    {
        return false;
    }
}

bool CToviOptions::GetNumber(const QString& section, const QString& name, int& value) const
{
    QString text;
    if (!GetText(section, name, text))
        return false;
    // Any found text gives a number: a stored "abc" yields 0 and overwrites the caller's default.
    value = ToNumber(text);
    return true;
}

bool CToviOptions::GetYesNo(const QString& section, const QString& name, bool& value) const
{
    QString text;
    if (!GetText(section, name, text))
        return false;
    // Likewise a found "yes" or "1" makes value false.
    value = ToYesNo(text);
    return true;
}

bool CToviOptions::GetUnit(const QString& name, QString& unit) const
{
    QString list;
    if (!GetText(QStringLiteral("conversion"), name, list))
        return false;
    // A found list with no selected unit, or an empty selected one, fails here and leaves unit
    // unchanged.
    return ToUnit(list, unit);
}

void CToviOptions::SetText(const QString& section, const QString& name, const QString& value) const
{
    // A setting that no selection can find would gain a new element at
    // every write.
    if (!isQuotable(section) || !isQuotable(name))
        return;
    CToviXmlDocument document;
    if (!loadUrl(document))
        return;
    try
    {
        CToviXmlNode node = find(document, section, name);
        if (node.IsValid())
        {
            node.SetValue(QStringLiteral("value"), value);
        }
        else
        {
            // With no options element there is nowhere to append, so nothing is written.
            const CToviXmlNode options = document.AsNode().FindNode(QStringLiteral("//options"));
            if (!options.IsValid())
                return;
            // The new element is built as text, each attribute passed through
            // toviXMLGetValidString, and parsed as a document of its own before insertion.
            const QString text = toviXMLGetEncodingString(true) +
                                 QStringLiteral("<option section=\"%1\" name=\"%2\" value=\"%3\" />")
                                     .arg(toviXMLGetValidString(section), toviXMLGetValidString(name),
                                          toviXMLGetValidString(value));
            CToviXmlDocument fragment;
            if (!fragment.LoadXML(text))
                return;
            CToviXmlNode target = options;
            // Inserting at NumNodes() puts it after every existing child, the last of them in
            // document order.
            target.InsertNode(target.NumNodes(), fragment.AsNode());
        }
        // Reached only when no CToviXmlException interrupted the change, so a failing step drops
        // the whole write.
        document.Save();
    }
    catch (const CToviXmlException&)
    {
    }
}

void CToviOptions::SetNumber(const QString& section, const QString& name, int value) const
{
    SetText(section, name, QString::number(value));
}

void CToviOptions::SetYesNo(const QString& section, const QString& name, bool value) const
{
    SetText(section, name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

int CToviOptions::ToNumber(const QString& text)
{
    // Example: " -0042x" skips one blank, reads the minus, accumulates 4 then 42, stops at "x" and
    // returns -42.
    qsizetype i = 0;
    while (i < text.size() && isCBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        negative = text[i++] == QLatin1Char('-');
    qint64 magnitude = 0;
    // The magnitude is capped at 2^31, one past INT_MAX, so "-2147483648" reaches INT_MIN exactly
    // while "99999999999" clamps to INT_MAX; the cap also keeps magnitude * 10 well inside qint64.
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        magnitude = qMin(limit, magnitude * 10 + (text[i].unicode() - '0'));
    const qint64 value = negative ? -magnitude : magnitude;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool CToviOptions::ToYesNo(const QString& text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

bool CToviOptions::ToUnit(const QString& list, QString& unit)
{
    QStringList units;
    const int selected = SplitUnitList(list, &units);
    if (selected < 0 || units[selected].isEmpty())
        return false;
    unit = units[selected];
    return true;
}

int CToviOptions::SplitUnitList(const QString& list, QStringList* units)
{
    int selected = -1;
    int count = 0;
    qsizetype start = 0;
    // Text after the last "|" is not a piece.
    for (qsizetype end = list.indexOf(QLatin1Char('|')); end >= 0;
         start = end + 1, end = list.indexOf(QLatin1Char('|'), start), ++count)
    {
        // Example: "kg|[lb]|m" gives "kg" at count 0 and "[lb]" at count 1, which loses two
        // brackets and is selected; "m" has no closing "|" and is dropped.
        QString piece = list.mid(start, end - start);
        const qsizetype length = piece.size();
        piece.remove(QLatin1Char('['));
        piece.remove(QLatin1Char(']'));
        // Any two bracket characters count, so "]x[" is selected too; a piece losing one or three
        // is a plain unit with its brackets stripped, and selected < 0 keeps the first qualifying
        // piece.
        if (length - piece.size() == 2 && selected < 0)
            selected = count;
        if (units)
            *units << piece;
    }
    return selected;
}

QString CToviOptions::filePath() const
{
    // A fixed path from ForFile wins over the login.
    if (!m_csPath.isEmpty())
        return m_csPath;
    const QString login = toviGetLoginObject()->GetLoginName();
    // With no login name or a path builder that is not ready, there is simply no file instead of
    // an exception.
    if (login.isEmpty() || !CToviPathBuilder::IsValid())
        return QString();
    try
    {
        return CToviPathBuilder::GetProfileOptionsDataPath(login);
    }
    catch (const CToviFileException&)
    {
        return QString();
    }
}

bool CToviOptions::loadUrl(CToviXmlDocument& document) const
{
    const QString path = filePath();
    // Only a Load result of exactly 1 counts as loaded.
    return !path.isEmpty() && document.Load(path) == 1;
}

CToviXmlNode CToviOptions::find(const CToviXmlDocument& document, const QString& section, const QString& name)
{
    // Checked here as well because the getters reach find without passing through SetText.
    if (!isQuotable(section) || !isQuotable(name))
        return CToviXmlNode();
    return document.AsNode().FindNode(
        QStringLiteral("//options/option[@section='%1' and @name='%2']").arg(section, name));
}
