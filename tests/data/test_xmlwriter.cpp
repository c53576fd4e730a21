// CToviXmlWriter: the file it writes element by element is the one
// CToviXmlDocument::Save writes for the same tree, for fixed and random trees
// of hostile texts; what Save refuses it refuses, leaving the file alone.

#include "CToviXmlDocument.h"
#include "CToviXmlWriter.h"
#include "xmlTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

#include <libxml/tree.h>

#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include <sys/stat.h>

namespace
{
// A tree to write both ways. An element's content comes first, its child
// elements after it.
struct Node
{
    // What a node is: an element, or content of its parent as plain text or as a CDATA section.
    enum Kind
    {
        Element,
        Text,
        CData,
    };
    Kind kind = Element;
    // A leaf made by text() or cdata() keeps this default name, but build and write never use it
    // there.
    const char* name = "e";
    std::vector<std::pair<const char*, QString>> attributes;
    // Used only by Text and CData nodes.
    QString text;
    std::vector<Node> children;
};

Node element(const char* name, std::vector<Node> children = {},
             std::vector<std::pair<const char*, QString>> attributes = {})
{
    Node node;
    node.name = name;
    node.children = std::move(children);
    node.attributes = std::move(attributes);
    return node;
}

Node text(const QString& value, Node::Kind kind = Node::Text)
{
    Node node;
    node.kind = kind;
    node.text = value;
    return node;
}

Node cdata(const QString& value)
{
    return text(value, Node::CData);
}

// Builds the same tree as libxml2 nodes belonging to doc. The text length is passed along, so a
// text that holds a zero character is not cut short there.
xmlNodePtr build(xmlDocPtr doc, const Node& node)
{
    const QByteArray utf8 = node.text.toUtf8();
    const auto* content = reinterpret_cast<const xmlChar*>(utf8.constData());
    if (node.kind == Node::Text)
        return xmlNewDocTextLen(doc, content, int(utf8.size()));
    if (node.kind == Node::CData)
        return xmlNewCDataBlock(doc, content, int(utf8.size()));
    xmlNodePtr made = xmlNewDocNode(doc, nullptr, BAD_CAST node.name, nullptr);
    for (const auto& [name, value] : node.attributes)
    {
        const bool xmlPrefix = std::strncmp(name, "xml:", 4) == 0;
        // An "xml:" attribute is bound to the reserved xml namespace and given its local name
        // after the four-character prefix. It is therefore written as xml:space and not as one
        // name with a colon in it.
        xmlNsPtr ns = xmlPrefix ? xmlSearchNsByHref(doc, made, XML_XML_NAMESPACE) : nullptr;
        // The temporary UTF-8 array lives until this call returns.
        xmlNewNsProp(made, ns, BAD_CAST(xmlPrefix ? name + 4 : name), BAD_CAST value.toUtf8().constData());
    }
    for (const Node& child : node.children)
        xmlAddChild(made, build(doc, child));
    return made;
}

// What CToviXmlDocument::Save writes for the tree; empty when it refuses.
QByteArray savedByDocument(const Node& root, const QString& path)
{
    CToviXmlDocument document;
    // The tree goes straight into the document's libxml2 doc, bypassing any wrapper API, so Save
    // sees exactly the built nodes.
    xmlDocSetRootElement(document.Interface(), build(document.Interface(), root));
    return document.Save(path) ? readBytes(path) : QByteArray();
}

// Makes the same calls in the same order as build: start, attributes, children, end.
void write(CToviXmlWriter& writer, const Node& node)
{
    if (node.kind == Node::Text)
        return writer.Text(node.text);
    if (node.kind == Node::CData)
        return writer.CData(node.text);
    writer.StartElement(node.name);
    for (const auto& [name, value] : node.attributes)
        writer.Attribute(name, value);
    for (const Node& child : node.children)
        write(writer, child);
    writer.EndElement();
}

QByteArray savedByWriter(const Node& root, const QString& path, QString* error = nullptr)
{
    CToviXmlWriter writer(path);
    write(writer, root);
    // The error is read whether or not the commit worked, so callers can print it beside a
    // mismatch.
    const bool committed = writer.Commit();
    if (error)
        *error = writer.GetError();
    return committed ? readBytes(path) : QByteArray();
}

int fileMode(const QString& path)
{
    struct stat st
    {
    };
    // Permission bits only, including setuid, setgid and sticky; -1 when stat fails, as when the
    // file does not exist.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// Texts that escaping, encoding and CDATA sections care about.
const QStringList& hostileTexts()
{
    // Built once, on the first call. The list holds an empty and a blank string, text inside and
    // outside windows-1252, several forms of "]]>" that a CDATA section cannot contain, markup
    // characters, and carriage returns and line feeds, which text and attributes escape
    // differently.
    static const QStringList texts = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("plain"),
        QString::fromUtf8("café € “q”"), // all in windows-1252
        QString::fromUtf8("łódź 日本 💪"),
        QStringLiteral("a]]>b"),
        QStringLiteral("]]]]>><![CDATA["),
        QStringLiteral("x]]"),
        QStringLiteral("Tom's \"best\" <day> & night"),
        QStringLiteral("tab\tline\nfeed\rreturn\r\n"),
        QStringLiteral("\r\n "),
        QStringLiteral("&#13; &amp;"),
        QString::fromUtf8("\u0081\u007f\u00a0"), // not in windows-1252, DEL, no-break space
    };
    return texts;
}

class XmlWriterTest : public XmlScratchTest
{
protected:
    // The writer's file equals Save's and is private.
    void ExpectSameAsSave(const Node& root, const std::string& label)
    {
        // Save must succeed first; otherwise there is nothing to compare against.
        const QByteArray expected = savedByDocument(root, Path(QStringLiteral("document.xml")));
        ASSERT_FALSE(expected.isEmpty()) << label;
        QString error;
        const QByteArray written = savedByWriter(root, Path(QStringLiteral("writer.xml")), &error);
        // fromLatin1 maps each byte to one character, so the comparison is byte for byte and a
        // mismatch still prints readably.
        EXPECT_EQ(QString::fromLatin1(written), QString::fromLatin1(expected)) << label << ": " << error;
        // The file must be readable and writable by its owner only.
        EXPECT_EQ(fileMode(Path(QStringLiteral("writer.xml"))), 0600) << label;
    }
};
} // namespace

TEST_F(XmlWriterTest, WritesWhatSaveWritesForTheSameTree)
{
    std::vector<Node> deep = {text(QStringLiteral("bottom"))};
    // Each pass wraps the previous list, so the outermost d has n=39 and the innermost has n=0 and
    // holds the text "bottom".
    for (int level = 0; level < 40; ++level) // past libxml2's 60 characters of indentation
        deep = {element("d", std::move(deep), {{"n", QString::number(level)}})};
    const struct
    {
        const char* label;
        Node root;
    } cases[] = {
        {"empty root", element("root")},
        {"empty children", element("root", {element("a"), element("b", {}, {{"x", QStringLiteral("1")}})})},
        {"nested",
         element("item", {element("part", {element("set", {element("p", {cdata(QStringLiteral("v"))})})})})},
        {"text then elements: no indentation below",
         element("root",
                 {element("p", {text(QStringLiteral("t")), element("q", {element("r")}), cdata("c")})})},
        {"adjacent sections",
         element("root", {element("p", {cdata(QStringLiteral("a]]")), cdata(QStringLiteral(">b"))})})},
        {"empty section", element("root", {element("p", {cdata(QString())})})},
        {"xml:space", element("root", {element("p", {text(QStringLiteral("\r\n "))},
                                               {{"xml:space", QStringLiteral("preserve")}})})},
        {"deep", element("root", std::move(deep))},
    };
    for (const auto& c : cases)
        ExpectSameAsSave(c.root, c.label);

    // Every hostile text as an attribute value, a text and a CDATA section.
    for (const QString& value : hostileTexts())
    {
        const Node root = element("root", {element("a", {}, {{"name", value}, {"other", value}}),
                                           element("t", {text(value)}), element("c", {cdata(value)}),
                                           element("m", {cdata(value), element("inner", {text(value)})})});
        ExpectSameAsSave(root, value.toStdString());
    }
}

// Random trees of hostile texts: whatever the shape, the same bytes.
TEST_F(XmlWriterTest, RandomTreesMatchSave)
{
    // A fixed seed builds the same 200 trees on every run, so a failure can be found again by its
    // tree number.
    std::mt19937 random(20240611);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const char* const names[] = {"item", "part", "set", "property", "meta"};
    const std::function<Node(int)> grow = [&](int depth)
    {
        Node node = element(names[pick(5)]);
        // a counts down, so two attributes come as "control" and then "name", never the same name
        // twice.
        for (int a = pick(3); a > 0; --a)
            node.attributes.push_back(
                {a == 1 ? "name" : "control", hostileTexts()[pick(hostileTexts().size())]});
        // A third of the nodes start with a text or CDATA, and a quarter have one more CDATA after
        // it; content always comes before child elements.
        if (pick(3) == 0)
            node.children.push_back(pick(2) ? text(hostileTexts()[pick(hostileTexts().size())])
                                            : cdata(hostileTexts()[pick(hostileTexts().size())]));
        if (pick(4) == 0)
            node.children.push_back(cdata(hostileTexts()[pick(hostileTexts().size())]));
        // Only depth 0 to 4 get children, up to three each, so no tree is more than six levels
        // deep.
        for (int c = depth < 5 ? pick(4) : 0; c > 0; --c)
            node.children.push_back(grow(depth + 1));
        return node;
    };
    for (int tree = 0; tree < 200; ++tree)
        ExpectSameAsSave(grow(0), "tree " + std::to_string(tree));
}

// What Save cannot write, the writer refuses too, and the old file stays.
TEST_F(XmlWriterTest, RefusesWhatCannotBeWrittenAndKeepsTheFile)
{
    const QString path = Path(QStringLiteral("kept.xml"));
    ASSERT_TRUE(writeBytes(path, "old"));
    // bad holds U+0001. zero keeps its embedded U+0000 because the length 3 is given.
    const QString bad = QStringLiteral("a\x01");
    const QString zero = QString::fromUtf16(u"a\u0000b", 3);
    // Content of a root element "r", then documents that are no tree.
    const struct
    {
        const char* label;
        std::function<void(CToviXmlWriter&)> content;
    } inRoot[] =
        {
            {"control character in an attribute", [&](CToviXmlWriter& w) { w.Attribute("a", bad); }},
            {"zero character in an attribute", [&](CToviXmlWriter& w) { w.Attribute("a", zero); }},
            {"control character in text", [&](CToviXmlWriter& w) { w.Text(bad); }},
            {"noncharacter in a CDATA section",
             [&](CToviXmlWriter& w) { w.CData(QStringLiteral("\uFFFE")); }},
            {"zero character in a CDATA section", [&](CToviXmlWriter& w) { w.CData(zero); }},
            {"text after child elements",
             [&](CToviXmlWriter& w)
             {
                 w.StartElement("c");
                 w.EndElement();
                 w.Text(QStringLiteral("late"));
             }},
            {"attribute after content",
             [&](CToviXmlWriter& w)
             {
                 w.Text(QStringLiteral("t"));
                 w.Attribute("a", QStringLiteral("v"));
             }},
        },
      noTree[] = {
          {"element not closed", [&](CToviXmlWriter& w) { w.StartElement("r"); }},
          {"no root element", [&](CToviXmlWriter&) {}},
          {"two root elements",
           [&](CToviXmlWriter& w)
           {
               for (const char* name : {"r", "s"})
               {
                   w.StartElement(name);
                   w.EndElement();
               }
           }},
      };
    // Each refusal starts a fresh writer on the same path. Commit must fail and give an error, and
    // "old" must still be the whole file.
    const auto refused = [&](const char* label, const std::function<void(CToviXmlWriter&)>& steps)
    {
        CToviXmlWriter writer(path);
        steps(writer);
        EXPECT_FALSE(writer.Commit()) << label;
        EXPECT_FALSE(writer.GetError().isEmpty()) << label;
        EXPECT_EQ(readBytes(path), "old") << label;
    };
    for (const auto& c : inRoot)
        refused(c.label,
                [&](CToviXmlWriter& w)
                {
                    // The content cases run inside a root element r, so only their content is
                    // wrong.
                    w.StartElement("r");
                    c.content(w);
                    w.EndElement();
                });
    for (const auto& c : noTree)
        refused(c.label, c.content);

    // Not committed: dropped.
    {
        // The writer leaves scope without Commit, and the file must still hold "old".
        CToviXmlWriter writer(path);
        writer.StartElement("r");
        writer.EndElement();
    }
    EXPECT_EQ(readBytes(path), "old");

    // The folder is missing, so the commit cannot write the file and must say why.
    CToviXmlWriter nowhere(Path(QStringLiteral("no/such/folder/x.xml")));
    nowhere.StartElement("r");
    nowhere.EndElement();
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_FALSE(nowhere.GetError().isEmpty());
}
