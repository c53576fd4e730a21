// The one-pass scan of a file (toviXmlScanFile) against the document load it
// stands in for: it accepts the same files and reads every attribute as the
// document holds it. The broken and hostile files it must refuse are in
// test_xmlbroken.cpp.

#include "CToviXmlDocument.h"
#include "toviRawXml.h"
#include "toviXmlScan.h"
#include "xmlTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace
{
// Every element as "depth prefix:name" and its attributes as "name=value",
// in document order.
using Seen = std::vector<std::string>;

// Walks one sibling list and records only element nodes, skipping text, comments, CDATA and
// instructions just as the scan reports only elements. The prefix is empty when the element has no
// namespace or its namespace has no prefix, as under a default namespace. Each attribute is
// recorded in document order, then the walk recurses into the children one depth deeper.
void describeDocument(const xmlNode* element, int depth, Seen& seen, std::deque<std::string>& storage)
{
    for (; element; element = element->next)
    {
        if (element->type != XML_ELEMENT_NODE)
            continue;
        const std::string prefix =
            element->ns && element->ns->prefix ? reinterpret_cast<const char*>(element->ns->prefix) : "";
        seen.push_back(std::to_string(depth) + " " + prefix + ":" +
                       reinterpret_cast<const char*>(element->name));
        for (const xmlAttr* attribute = element->properties; attribute; attribute = attribute->next)
        {
            const char* name = reinterpret_cast<const char*>(attribute->name);
            // What the callers read: the first attribute of a name.
            seen.push_back(std::string(name) + "=" + std::string(toviRawAttribute(element, name, storage)));
        }
        describeDocument(element->children, depth + 1, seen, storage);
    }
}

bool describeScan(const QString& path, Seen& seen)
{
    // The callback runs once per element. The result is what toviXmlScanFile returns, so a refused
    // file gives false even when some elements were already seen.
    return toviXmlScanFile(
        path,
        [&](const toviXmlScanElementTag& element)
        {
            seen.push_back(std::to_string(element.depth) + " " + std::string(element.prefix) + ":" +
                           std::string(element.name));
            for (int i = 0; i < element.attributeCount; ++i)
            {
                // Attribute entries come five to an attribute with the local name first, so entry
                // 5*i is the name of attribute i.
                const char* name = reinterpret_cast<const char*>(element.attributes[5 * i]);
                seen.push_back(std::string(name) + "=" + std::string(element.Attribute(name)));
            }
        });
}

// Brings in Path() and m_Folder, the scratch folder the cases write into.
class XmlScan : public XmlScratchTest
{
};

TEST_F(XmlScan, ReadsWhatTheDocumentHolds)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"windows-1252 with entities and character references",
         "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n<tree>\n"
         "\t<group name=\"Gym &amp; Pool \xE9t\xE9 \x80\" type=\"workout\">\n"
         "\t\t<item id=\"&#48;&#x30;a&lt;&gt;&quot;&apos;&#38;\"/>\n\t</group>\n</tree>\n"},
        {"UTF-8, white space in values normalised",
         "<data><item name=\"tab\there&#9;ref\nline&#10;ref\" readonly=\"\"/><item/></data>"},
        {"namespaces: prefixes kept apart, the first of a local name wins",
         "<t:tree xmlns:t=\"urn:t\" xmlns:u=\"urn:u\"><group u:name=\"U\" name=\"Plain\" t:name=\"T\">"
         "<u:item id=\"x\"/></group></t:tree>"},
        {"default namespace, mixed content, comments, CDATA and instructions",
         "<tree xmlns=\"urn:d\"><!-- c --><?pi x?><group name=\"a\">text<![CDATA[<item id=\"no\"/>]]>"
         "<item id=\"1\"><deeper id=\"2\"/></item></group>tail</tree>"},
        {"xml:space and other xml: attributes", "<tree xml:space=\"preserve\" xml:lang=\"de\"> <g/> </tree>"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        const QString path = Path(QStringLiteral("case.xml"));
        ASSERT_TRUE(writeBytes(path, test.bytes));
        CToviXmlDocument document;
        // Each case is first loaded as a document, which must succeed; only then are the two
        // descriptions compared. The comparison is of whole vectors, so order, depth and every
        // attribute value must agree.
        ASSERT_EQ(document.Load(path), 1) << document.GetParseError().toStdString();
        Seen fromDocument, fromScan;
        std::deque<std::string> storage;
        describeDocument(toviRawRoot(document), 0, fromDocument, storage);
        EXPECT_TRUE(describeScan(path, fromScan));
        EXPECT_EQ(fromScan, fromDocument);
    }
}

// For each file that the document load refuses (Load returns 0), the scan must return false.
TEST_F(XmlScan, RefusesWhatTheDocumentLoadRefuses)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"no file", QByteArray()},
        {"empty", ""},
        {"cut short", "<tree><group name=\"a\">"},
        {"an undeclared prefix", "<tree><x:group/></tree>"},
        {"an attribute twice", "<tree a=\"1\" a=\"2\"/>"},
        {"a document type, even a harmless one", "<!DOCTYPE tree><tree/>"},
        {"an entity of its own", "<!DOCTYPE tree [<!ENTITY e \"x\">]><tree a=\"&e;\"/>"},
        {"bytes that are not the declared encoding", "<?xml version=\"1.0\"?><tree a=\"\xE9\"/>"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.what);
        const QString path = Path(QStringLiteral("case.xml"));
        // The previous case's file is removed first, so "no file" really finds none. A null
        // QByteArray means write nothing, while "" writes an empty file: two different cases.
        QFile::remove(path);
        if (!test.bytes.isNull())
        {
            ASSERT_TRUE(writeBytes(path, test.bytes));
        }
        CToviXmlDocument document;
        EXPECT_EQ(document.Load(path), 0);
        EXPECT_FALSE(toviXmlScanFile(path, [](const toviXmlScanElementTag&) {}));
    }
    // A folder is no file.
    EXPECT_FALSE(toviXmlScanFile(m_Folder, [](const toviXmlScanElementTag&) {}));
}
} // namespace
