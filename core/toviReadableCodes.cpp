/*
 * Turns stored template codes into text a user can read. Variable describes a $VAR_ or $DYNVAR_
 * code from the table, or else from its own words. FieldValue shows a choice list as its options,
 * or replaces every code in free text through Variable. ProfilePath shortens a profile path by
 * hiding a GUID at the start of its last part.
 */
#include "toviReadableCodes.h"

#include <QRegularExpression>
#include <QStringList>

namespace
{
// The variables the templates use, with their meanings.
struct KnownVariable
{
    const char* name;
    const char* text;
};
const KnownVariable knownVariables[] = {
    {"$VAR_DATENOW", QT_TRANSLATE_NOOP("CToviReadableCodes", "(today's date)")},
    {"$VAR_LOGINNAME", QT_TRANSLATE_NOOP("CToviReadableCodes", "(your login name)")},
    {"$DYNVAR_TOTAL_ENERGY", QT_TRANSLATE_NOOP("CToviReadableCodes", "(total energy)")},
    {"$DYNVAR_TOTAL_PROTEINS", QT_TRANSLATE_NOOP("CToviReadableCodes", "(total proteins)")},
    {"$DYNVAR_TOTAL_FAT", QT_TRANSLATE_NOOP("CToviReadableCodes", "(total fat)")},
    {"$DYNVAR_TOTAL_CARBS", QT_TRANSLATE_NOOP("CToviReadableCodes", "(total carbs)")},
    {"$DYNVAR_TOTAL_FIBER", QT_TRANSLATE_NOOP("CToviReadableCodes", "(total fiber)")},
    {"$DYNVAR_TOTAL_SODIUM", QT_TRANSLATE_NOOP("CToviReadableCodes", "(total sodium)")},
};

const QRegularExpression& variablePattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\$(?:DYN)?VAR_[A-Z0-9_]+"));
    return pattern;
}

// A choice list: pieces each ended by "|", the chosen one in brackets, the
// first often "[]" (none chosen yet).
bool isChoiceList(const QString& stored)
{
    // "[]|Apple|[Pear]|" qualifies because it ends with "|" and holds four of them; "a|b" does
    // not.
    return stored.endsWith(QLatin1Char('|')) && stored.count(QLatin1Char('|')) >= 2;
}

QString choices(const QString& stored)
{
    QStringList shown;
    const QStringList pieces = stored.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) // the text after the last "|" is no option
    {
        QString option = pieces[i];
        // For "[]|Apple|[Pear]|" the pieces are "[]", "Apple", "[Pear]" and an empty last one,
        // shown as "Apple, Pear (chosen)". Every bracket in a piece is removed, not only the outer
        // pair.
        const bool chosen = option.startsWith(QLatin1Char('[')) && option.endsWith(QLatin1Char(']'));
        option.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        if (option.isEmpty())
            continue; // "[]": nothing chosen
        shown.append(chosen ? CToviReadableCodes::tr("%1 (chosen)").arg(option) : option);
    }
    return shown.join(QLatin1String(", "));
}
} // namespace

QString CToviReadableCodes::Variable(const QString& name)
{
    for (const KnownVariable& known : knownVariables)
        if (name == QLatin1String(known.name))
            return tr(known.text);
    const QRegularExpressionMatch match = variablePattern().match(name);
    // Only a name that is wholly one code is accepted. "x$VAR_A" and "$VAR_a" both give an empty
    // string.
    if (!match.hasMatch() || match.capturedStart() != 0 || match.capturedLength() != name.size())
        return QString();
    // One the program does not know by name: its words, "$DYNVAR_TOTAL_IRON"
    // as "(total iron)".
    QString words = name.mid(name.indexOf(QLatin1Char('_')) + 1).toLower();
    words.replace(QLatin1Char('_'), QLatin1Char(' '));
    return QStringLiteral("(%1)").arg(words);
}

QString CToviReadableCodes::FieldValue(const QString& stored)
{
    if (isChoiceList(stored))
        return choices(stored);
    // Text with no "$" cannot hold a code and is returned as stored.
    if (!stored.contains(QLatin1Char('$')))
        return stored;
    QString shown;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = variablePattern().globalMatch(stored); it.hasNext();)
    {
        const QRegularExpressionMatch match = it.next();
        // Copies the text between codes unchanged, so "Hi $VAR_LOGINNAME!" becomes "Hi (your login
        // name)!".
        shown += QStringView(stored).mid(from, match.capturedStart() - from);
        shown += Variable(match.captured());
        from = match.capturedEnd();
    }
    shown += QStringView(stored).mid(from);
    return shown;
}

QString CToviReadableCodes::ProfilePath(const QString& stored)
{
    static const QRegularExpression guidName(QStringLiteral(
        "^\\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}?"));
    // Backslashes become slashes and empty parts are dropped, so "C:\Data\\x" gives "C:/Data/x"
    // and "/home/a" gives "home/a". A path made only of separators gives an empty string.
    QStringList parts = QString(stored)
                            .replace(QLatin1Char('\\'), QLatin1Char('/'))
                            .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString();
    QString& name = parts.last();
    // The GUID pattern is anchored at the start only. A leading GUID, braces optional, is replaced
    // by an ellipsis and whatever follows it is kept, so a GUID followed by ".tpp" shows as
    // "….tpp".
    const QRegularExpressionMatch guid = guidName.match(name);
    if (guid.hasMatch())
        name = QStringLiteral("…") + name.mid(guid.capturedEnd());
    return parts.join(QLatin1Char('/'));
}
