// The shipped translations, read with libxml2 as lupdate writes them: every
// text translated, and no translation that would break the program where it is
// shown (a lost placeholder, accelerator or ellipsis).
#include <gtest/gtest.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace
{
// Holds one message element of a .ts file, tagged with the name of the context it appeared in.
struct Message
{
    QString context;
    QString source;
    // A message with no numerusform holds the whole text of its translation element as its single
    // entry.
    QStringList translations; // one per plural form
    QString type;             // "unfinished", "vanished", "obsolete" or empty
};

// xmlNodeGetContent returns a new string, which the unique_ptr frees with xmlFree. A null result
// becomes a null QString.
QString text(xmlNode* node)
{
    std::unique_ptr<xmlChar, decltype(xmlFree)> content(xmlNodeGetContent(node), xmlFree);
    return content ? QString::fromUtf8(reinterpret_cast<const char*>(content.get())) : QString();
}

// A missing attribute gives a null QString, whose isEmpty() is true, so a finished translation
// with no type attribute passes the type check.
QString attribute(xmlNode* node, const char* name)
{
    std::unique_ptr<xmlChar, decltype(xmlFree)> value(xmlGetProp(node, BAD_CAST name), xmlFree);
    return value ? QString::fromUtf8(reinterpret_cast<const char*>(value.get())) : QString();
}

// The element-type test keeps text and comment nodes from matching a tag name.
bool named(xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST name) == 0;
}

// XML_PARSE_NONET stops the parser from fetching anything over the network, and XML_PARSE_NOBLANKS
// drops whitespace-only text nodes. A file that cannot be parsed gives an empty list and leaves
// *language as it was.
std::vector<Message> readTs(const QString& path, QString* language)
{
    std::vector<Message> messages;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadFile(QFile::encodeName(path).constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS),
        xmlFreeDoc);
    if (!doc)
        return messages;
    xmlNode* root = xmlDocGetRootElement(doc.get());
    *language = attribute(root, "language");
    for (xmlNode* ctx = root->children; ctx; ctx = ctx->next)
    {
        if (!named(ctx, "context"))
            continue;
        // A message takes the last name element seen before it in its context, so a message placed
        // before any name gets an empty context.
        QString contextName;
        for (xmlNode* child = ctx->children; child; child = child->next)
        {
            if (named(child, "name"))
                contextName = text(child);
            if (!named(child, "message"))
                continue;
            Message m{contextName, {}, {}, {}};
            for (xmlNode* part = child->children; part; part = part->next)
            {
                if (named(part, "source"))
                    m.source = text(part);
                if (!named(part, "translation"))
                    continue;
                m.type = attribute(part, "type");
                // If a translation has numerusform children, only those forms are collected. The
                // element's own text is used only when there are none.
                bool plural = false;
                for (xmlNode* form = part->children; form; form = form->next)
                    if (named(form, "numerusform"))
                    {
                        plural = true;
                        m.translations << text(form);
                    }
                if (!plural)
                    m.translations << text(part);
            }
            messages.push_back(m);
        }
    }
    return messages;
}

// The placeholders a text fills in (%1..%99, %n, %L1), sorted.
QStringList placeholders(const QString& s)
{
    // The pattern allows at most two digits, so "%100" counts as "%10". Sorting lets a translation
    // reorder "%1 … %2", while duplicates are kept, so dropping one of two "%1" still fails.
    static const QRegularExpression re(QStringLiteral("%L?(\\d{1,2}|n)"));
    QStringList found;
    for (auto it = re.globalMatch(s); it.hasNext();)
        found << it.next().captured(0);
    found.sort();
    return found;
}

// A keyboard accelerator: "&" before a letter or digit, not "&&" and not an
// entity such as "&nbsp;".
bool hasAccelerator(const QString& s)
{
    // In "Fish && Chips" the first & is followed by &, and the second is preceded by one, so
    // neither counts. Without unicode properties, \w would miss the "ö" in "&öffnen".
    static const QRegularExpression re(QStringLiteral("(?<!&)&(?!&)(?![A-Za-z]+;)\\w"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re.match(s).hasMatch();
}

bool endsWithEllipsis(const QString& s)
{
    // Three dots and the single ellipsis character are accepted on either side, so a translation
    // may swap one for the other.
    return s.endsWith(QLatin1String("...")) || s.endsWith(QChar(0x2026));
}

QStringList tsFiles()
{
    return QDir(QStringLiteral(TOVI_TS_DIR)).entryList({QStringLiteral("toviplan_*.ts")}, QDir::Files);
}
} // namespace

TEST(Translations, EveryShippedLanguageIsCompleteAndKeepsWhatTheProgramFillsIn)
{
    const QStringList files = tsFiles();
    ASSERT_FALSE(files.isEmpty()) << "no translations in " << TOVI_TS_DIR;
    for (const QString& file : files)
    {
        SCOPED_TRACE(file.toStdString());
        QString language;
        const std::vector<Message> messages = readTs(QStringLiteral(TOVI_TS_DIR "/") + file, &language);
        ASSERT_FALSE(messages.empty()) << "unreadable or empty";
        // The part of a code such as "de_DE" before the underscore, here "de", must appear in the
        // file's name.
        EXPECT_TRUE(file.contains(language.section(QLatin1Char('_'), 0, 0)))
            << "language " << language.toStdString();
        for (const Message& m : messages)
        {
            const std::string where =
                (m.context + QStringLiteral(": \"") + m.source + QLatin1Char('"')).toStdString();
            EXPECT_TRUE(m.type.isEmpty()) << where << " is " << m.type.toStdString();
            for (const QString& t : m.translations)
            {
                // The continue skips the placeholder, accelerator and ellipsis checks, so an empty
                // form is reported only once.
                if (t.isEmpty())
                {
                    ADD_FAILURE() << where << " has no translation";
                    continue;
                }
                QStringList expected = placeholders(m.source);
                // A plural form may leave the count out ("ein Eintrag").
                QStringList got = placeholders(t);
                // %n is dropped only when a message has more than one form. A message with a
                // single form must keep %n wherever its source has it.
                if (m.translations.size() > 1)
                {
                    expected.removeAll(QStringLiteral("%n"));
                    got.removeAll(QStringLiteral("%n"));
                }
                EXPECT_EQ(got, expected)
                    << where << " -> \"" << t.toStdString() << "\" changes the placeholders";
                // A translation must keep an accelerator only when its source has one, and it may
                // add one freely. The ellipsis check below works the same way.
                if (hasAccelerator(m.source))
                {
                    EXPECT_TRUE(hasAccelerator(t))
                        << where << " -> \"" << t.toStdString() << "\" lost its accelerator";
                }
                if (endsWithEllipsis(m.source))
                {
                    EXPECT_TRUE(endsWithEllipsis(t))
                        << where << " -> \"" << t.toStdString() << "\" lost its \"...\"";
                }
            }
        }
    }
}

TEST(Translations, TheCheckerSeesTheFaultsItLooksFor)
{
    struct Case
    {
        const char* text;
        QStringList placeholders;
        bool accelerator;
        bool ellipsis;
    };
    const Case cases[] = {
        {"&File", {}, true, false},
        {"Save &As...", {}, true, true},
        {"Fish && Chips", {}, false, false},
        {"Statistikblatt &\u00f6ffnen...", {}, true, true},
        {"A&nbsp;B", {}, false, false},
        {"%1 of %2 done", {"%1", "%2"}, false, false},
        {"%n more\u2026", {"%n"}, false, true},
        {"%L1 kg", {"%L1"}, false, false},
    };
    for (const Case& c : cases)
    {
        const QString s = QString::fromUtf8(c.text);
        EXPECT_EQ(placeholders(s), c.placeholders) << c.text;
        EXPECT_EQ(hasAccelerator(s), c.accelerator) << c.text;
        EXPECT_EQ(endsWithEllipsis(s), c.ellipsis) << c.text;
    }
}
