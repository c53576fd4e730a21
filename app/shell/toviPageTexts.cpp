/*
 * Translates the visible texts of built-in HTML pages as they are served. kPageTexts lists the
 * source strings, marked for the translation tool, and textIndex maps each decoded string back to
 * its pointer. toviTranslatePage scans the HTML, sending the text between tags through appendText
 * and each tag through appendTag, which translates only title and alt values; comments,
 * declarations and the bodies of script and style elements are copied as they are. A text is
 * replaced only when, after trimming and decoding its character references, it equals a whole
 * table entry whose translation differs. A shared changed flag lets the caller get the input back
 * untouched when nothing was replaced.
 */
#include "toviPageTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>

#include <iterator>

namespace
{
// Each text once, in the order the pages first show it.
const char* const kPageTexts[] = {
    // ACTIINFO.HTM, LISTINFO.HTM, TREEINFO.HTM, REPORTS.HTM, RESCENTER.HTM,
    // SLIDES.HTM, PRINT.HTM: the title, the rest is filled in by the program.
    QT_TRANSLATE_NOOP("toviPages", "Calendar information"),
    QT_TRANSLATE_NOOP("toviPages", "Library information"),
    QT_TRANSLATE_NOOP("toviPages", "File information"),
    QT_TRANSLATE_NOOP("toviPages", "Statistic report"),
    QT_TRANSLATE_NOOP("toviPages", "Resource Center"),
    QT_TRANSLATE_NOOP("toviPages", "Photo albums"),
    QT_TRANSLATE_NOOP("toviPages", "Print"),
    // GUIDE.HTM
    QT_TRANSLATE_NOOP("toviPages", "Toviplan Guides"),
    QT_TRANSLATE_NOOP("toviPages", "Toviplan"),
    QT_TRANSLATE_NOOP("toviPages", "Resources Center"),
    QT_TRANSLATE_NOOP("toviPages", "Guides to every part of Toviplan, and more online."),
    QT_TRANSLATE_NOOP("toviPages", "Home"),
    QT_TRANSLATE_NOOP("toviPages", "Reminders, latest statistics, quick links and tools at a glance."),
    QT_TRANSLATE_NOOP("toviPages", "Calendar"),
    QT_TRANSLATE_NOOP("toviPages", "Schedule workouts and meals, set reminders and record each day."),
    QT_TRANSLATE_NOOP("toviPages", "Workout Builder"),
    QT_TRANSLATE_NOOP("toviPages", "Build routines from templates and the exercise library, set by set."),
    QT_TRANSLATE_NOOP("toviPages", "Diet Planner"),
    QT_TRANSLATE_NOOP("toviPages", "Compose diet plans from the food library, with the totals of each meal."),
    QT_TRANSLATE_NOOP("toviPages", "Statistic Reports"),
    QT_TRANSLATE_NOOP("toviPages", "Tables and charts of your measurements over any range of dates."),
    QT_TRANSLATE_NOOP("toviPages", "Photo Albums"),
    QT_TRANSLATE_NOOP("toviPages", "Progress photos kept in albums and played back as a slide show."),
    QT_TRANSLATE_NOOP("toviPages", "Resources"),
    QT_TRANSLATE_NOOP("toviPages", "New User? Get Started here!"),
    QT_TRANSLATE_NOOP("toviPages", "– from your first profile to your first workout"),
    QT_TRANSLATE_NOOP("toviPages", "Online guides"),
    QT_TRANSLATE_NOOP("toviPages", "– training and nutrition articles"),
    QT_TRANSLATE_NOOP("toviPages", "Templates and add-ons"),
    QT_TRANSLATE_NOOP("toviPages", "– workout and diet templates, tools"),
    QT_TRANSLATE_NOOP("toviPages", "Technical support"),
    QT_TRANSLATE_NOOP("toviPages", "– questions and answers, contact"),
    // HOME.HTM
    QT_TRANSLATE_NOOP("toviPages", "Home Page"),
    QT_TRANSLATE_NOOP("toviPages", "Logout"),
    // INDEX.HTM
    QT_TRANSLATE_NOOP("toviPages", "Welcome to Toviplan"),
    QT_TRANSLATE_NOOP("toviPages", "Plan, record and follow your training and nutrition."),
    QT_TRANSLATE_NOOP("toviPages", "Create a new profile"),
    QT_TRANSLATE_NOOP("toviPages", "Create a profile"),
    QT_TRANSLATE_NOOP("toviPages", "If you do not have a profile, use this link to create one."),
    QT_TRANSLATE_NOOP("toviPages", "Access your profile"),
    QT_TRANSLATE_NOOP("toviPages", "Login"),
    QT_TRANSLATE_NOOP("toviPages", "Login to access your profile."),
    QT_TRANSLATE_NOOP("toviPages", "Toviplan on the web"),
    QT_TRANSLATE_NOOP("toviPages", "– news, tips and add-ons"),
    // MENU.HTM
    QT_TRANSLATE_NOOP("toviPages", "Navigation"),
    QT_TRANSLATE_NOOP("toviPages", "Back"),
    QT_TRANSLATE_NOOP("toviPages", "Forward"),
    QT_TRANSLATE_NOOP("toviPages", "HISTORY"),
    QT_TRANSLATE_NOOP("toviPages", "Go to your home page"),
    QT_TRANSLATE_NOOP("toviPages", "Learn the first steps"),
    QT_TRANSLATE_NOOP("toviPages", "Getting Started"),
    QT_TRANSLATE_NOOP("toviPages", "Open the help index"),
    QT_TRANSLATE_NOOP("toviPages", "Toviplan Help"),
    QT_TRANSLATE_NOOP("toviPages", "Check for a newer version"),
    QT_TRANSLATE_NOOP("toviPages", "Toviplan Updates"),
};

// Built once, on first use. Keys are the decoded strings; the value is the table's own pointer,
// which translate needs as the source text. The table lists each text once, so no key is
// overwritten.
const QHash<QString, const char*>& textIndex()
{
    static const QHash<QString, const char*> index = []
    {
        QHash<QString, const char*> texts;
        for (const char* text : kPageTexts)
            texts.insert(QString::fromUtf8(text), text);
        return texts;
    }();
    return index;
}

// The character references the pages use; an unknown one leaves its text
// untranslated.
QString decodeEntities(const QString& raw)
{
    // The named references understood; numeric ones are handled separately below.
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")},       {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},        {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")},      {QStringLiteral("nbsp"), QString(QChar(0xa0))},
        {QStringLiteral("ndash"), QString(QChar(0x2013))},  {QStringLiteral("mdash"), QString(QChar(0x2014))},
        {QStringLiteral("hellip"), QString(QChar(0x2026))},
    };
    QString text;
    for (qsizetype i = 0; i < raw.size();)
    {
        // Only an '&' with a later ';' starts a reference; for "&amp;" the name read is "amp". An
        // '&' with no ';' after it is copied as a plain character.
        const qsizetype end = raw.at(i) == QLatin1Char('&') ? raw.indexOf(QLatin1Char(';'), i) : -1;
        if (end < 0)
        {
            text.append(raw.at(i++));
            continue;
        }
        const QString name = raw.mid(i + 1, end - i - 1);
        bool ok = false;
        char32_t code = 0;
        // "#x2013" is read as hex 0x2013 and "#8211" as decimal 8211; if parsing fails, ok stays
        // false and the name is looked up among the named references instead.
        if (name.startsWith(QLatin1String("#x")) || name.startsWith(QLatin1String("#X")))
            code = name.mid(2).toUInt(&ok, 16);
        else if (name.startsWith(QLatin1Char('#')))
            code = name.mid(1).toUInt(&ok, 10);
        // Code 0 and values above the Unicode maximum 0x10FFFF are not accepted as numbers and
        // fall through to the named lookup.
        if (ok && code > 0 && code <= 0x10ffff)
            text.append(QString::fromUcs4(&code, 1));
        else if (named.contains(name))
            text.append(named.value(name));
        else
            return QString();
        i = end + 1;
    }
    return text;
}

// The translation of the raw `text` (markup, entities, surrounding white
// space), escaped and with the white space kept; empty when it has none.
QByteArray translated(QByteArrayView raw)
{
    // The text is trimmed so that the indentation and line breaks around a text node do not
    // prevent a match; a node that is only white space is skipped.
    const QString text = QString::fromUtf8(raw);
    const QString core = text.trimmed();
    if (core.isEmpty())
        return QByteArray();
    const char* source = textIndex().value(decodeEntities(core));
    if (!source)
        return QByteArray();
    const QString translation = QCoreApplication::translate("toviPages", source);
    // An empty result means "keep the raw bytes", so a translation identical to its source leaves
    // the flag unchanged and the page as it was.
    if (translation == QString::fromUtf8(source))
        return QByteArray();
    // The position of the trimmed core splits off the surrounding white space, which is kept; the
    // translation is HTML-escaped because it is inserted as markup. Example: "\n  Home\n" becomes
    // "\n  " + escaped translation + "\n".
    const qsizetype start = text.indexOf(core);
    return (text.left(start) + translation.toHtmlEscaped() + text.mid(start + core.size())).toUtf8();
}

// Appends `raw`, translated when it is a text of the table.
void appendText(QByteArray& out, QByteArrayView raw, bool& changed)
{
    const QByteArray translation = translated(raw);
    // The flag only ever goes from false to true, so one replacement anywhere in the page marks
    // the whole page as changed.
    changed = changed || !translation.isEmpty();
    out.append(translation.isEmpty() ? raw : QByteArrayView(translation));
}

// The four ASCII white-space bytes that may separate an attribute name, '=' and its value.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// ASCII letters, digits, '-' and '_': the bytes that make up a tag or attribute name here.
bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// Appends the tag `tag` ("<name ...>") with its title and alt values translated.
void appendTag(QByteArray& out, QByteArrayView tag, bool& changed)
{
    // Bytes other than name characters are copied one by one; a name is read and lowercased for
    // comparison only, and if '=' and a quoted value follow it, the value is copied or translated.
    // For <img alt="Home" src="x.png">, "img" has no '=', "alt" gets its value translated and
    // "src" gets it copied.
    qsizetype i = 0;
    while (i < tag.size())
    {
        if (!isNameChar(tag.at(i)))
        {
            out.append(tag.at(i++));
            continue;
        }
        qsizetype nameEnd = i;
        while (nameEnd < tag.size() && isNameChar(tag.at(nameEnd)))
            ++nameEnd;
        const QByteArray name = tag.sliced(i, nameEnd - i).toByteArray().toLower();
        qsizetype j = nameEnd;
        while (j < tag.size() && isSpace(tag.at(j)))
            ++j;
        out.append(tag.sliced(i, j - i));
        i = j;
        if (i >= tag.size() || tag.at(i) != '=')
            continue;
        out.append('=');
        ++i;
        while (i < tag.size() && isSpace(tag.at(i)))
            out.append(tag.at(i++));
        // An unquoted value is not treated as a value: the loop copies it as ordinary bytes.
        if (i >= tag.size() || (tag.at(i) != '"' && tag.at(i) != '\''))
            continue;
        const char quote = tag.at(i);
        const qsizetype close = QByteArrayView(tag).indexOf(quote, i + 1);
        // With no closing quote, the rest of the tag is copied unchanged and the scan stops.
        if (close < 0)
        {
            out.append(tag.sliced(i));
            return;
        }
        out.append(quote);
        const QByteArrayView value = tag.sliced(i + 1, close - i - 1);
        if (name == "title" || name == "alt")
            appendText(out, value, changed);
        else
            out.append(value);
        out.append(quote);
        i = close + 1;
    }
}

} // namespace

// A copy of the table in its order, holding pointers to the same static strings.
QList<const char*> toviPageTexts()
{
    return QList<const char*>(std::begin(kPageTexts), std::end(kPageTexts));
}

QByteArray toviTranslatePage(const QByteArray& html)
{
    // Lowercased byte for byte, so offsets in lower match those in html; it is used to find script
    // and style tags whatever their case.
    const QByteArray lower = html.toLower();
    QByteArray out;
    // Reserves a quarter more than the input for translations longer than their sources; this only
    // sizes the buffer, it sets no limit.
    out.reserve(html.size() + html.size() / 4);
    bool changed = false;
    qsizetype pos = 0;
    while (pos < html.size())
    {
        const qsizetype open = html.indexOf('<', pos);
        // The text before the next '<', or up to the end when there is none, goes through
        // appendText.
        appendText(out, QByteArrayView(html).sliced(pos, (open < 0 ? html.size() : open) - pos), changed);
        if (open < 0)
            break;
        qsizetype end = -1;
        // For a comment, end is set to the '>' of "-->", so the comment is sliced and copied
        // whole.
        if (html.sliced(open).startsWith("<!--"))
        {
            end = html.indexOf("-->", open);
            end = end < 0 ? -1 : end + 2;
        }
        else
        {
            // The closing '>' outside quoted values.
            char quote = 0;
            // Quotes are tracked so that a '>' inside a value such as title="a > b" does not end
            // the tag.
            for (qsizetype i = open + 1; i < html.size() && end < 0; ++i)
            {
                const char c = html.at(i);
                if (quote)
                    quote = c == quote ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == '>')
                    end = i;
            }
        }
        // An unterminated tag or comment is copied to the end of the page unchanged.
        if (end < 0)
        {
            out.append(html.sliced(open));
            break;
        }
        const QByteArrayView tag = QByteArrayView(html).sliced(open, end + 1 - open);
        // "<!" covers comments and declarations such as a doctype; their contents are never
        // translated.
        if (tag.startsWith("<!"))
            out.append(tag);
        else
            appendTag(out, tag, changed);
        pos = end + 1;
        // A script or style sheet is copied up to its closing tag.
        for (const char* raw : {"script", "style"})
        {
            const QByteArray name = QByteArray("<") + raw;
            // The tag must start with "<script" or "<style" followed by a byte that cannot extend
            // a name, so a tag such as "<scripts" does not match.
            if (!lower.sliced(open).startsWith(name) || isNameChar(lower.at(open + name.size())))
                continue;
            // The element's body is copied verbatim up to its "</script" or "</style", or to the
            // end if there is none; the closing tag itself is handled on the next turn as an
            // ordinary tag.
            const qsizetype closing = lower.indexOf(QByteArray("</") + raw, pos);
            const qsizetype stop = closing < 0 ? html.size() : closing;
            out.append(html.sliced(pos, stop - pos));
            pos = stop;
        }
    }
    // When nothing was translated the input is returned as is, so callers get the exact bytes they
    // passed.
    return changed ? out : html;
}
