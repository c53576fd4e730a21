// CToviXmlNode: attributes and their number formats, insertion positions,
// moving and removing nodes, XPath, node kinds, and the errors it raises.

#include "CToviXmlDocument.h"
#include "xmlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
// Comma-joined names of the node's children in order; for "<r><a/><b/></r>" the root gives "a,b".
QString childNames(const CToviXmlNode& node)
{
    QStringList names;
    for (int i = 0; i < node.NumNodes(); ++i)
        names << node.GetNode(i).Name();
    return names.join(QLatin1Char(','));
}

// The document written to text and read back, as a check that what the wrappers
// built is well-formed.
CToviXmlDocument reparsed(const CToviXmlDocument& doc)
{
    return parsed(doc.GetXML());
}
} // namespace

TEST(XmlNodeAttributes, MissingIsEmptyAndSettingTwiceKeepsOne)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<a/>"));
    CToviXmlNode a = doc.AsNode();
    EXPECT_TRUE(a.GetValue(QStringLiteral("missing")).isEmpty());
    a.SetValue(QStringLiteral("w"), QStringLiteral("1"));
    // The second call overwrites the value in place instead of adding a duplicate attribute.
    a.SetValue(QStringLiteral("w"), QStringLiteral("2"));
    EXPECT_EQ(a.NumAttributes(), 1);
    EXPECT_EQ(a.GetAttribName(0), QStringLiteral("w"));
    EXPECT_EQ(a.GetAttribVal(0), QStringLiteral("2"));
    // Indexes outside the attributes, high or negative, give an empty string rather than raising.
    EXPECT_TRUE(a.GetAttribName(1).isEmpty());
    EXPECT_TRUE(a.GetAttribVal(-1).isEmpty());
}

struct FormatCase
{
    const char* name;
    // Calls one SetValue overload on the node; expected is the attribute text after a reparse, as
    // UTF-8.
    std::function<void(CToviXmlNode&)> set;
    const char* expected;
};

class XmlNodeFormats : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(XmlNodeFormats, WritesTheValueAsText)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<a/>"));
    CToviXmlNode a = doc.AsNode();
    GetParam().set(a);
    // Reading from a reparsed copy checks the serialised text, including that escaping and line
    // breaks survive writing.
    EXPECT_EQ(reparsed(doc).AsNode().GetValue(QStringLiteral("v")), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Values, XmlNodeFormats,
    ::testing::Values(
        FormatCase{"int", [](CToviXmlNode& n) { n.SetValue(QStringLiteral("v"), -42); }, "-42"},
        FormatCase{"long", [](CToviXmlNode& n) { n.SetValue(QStringLiteral("v"), 2147483648L); },
                   "2147483648"},
        FormatCase{"short", [](CToviXmlNode& n) { n.SetValue(QStringLiteral("v"), short(-7)); }, "-7"},
        FormatCase{"double", [](CToviXmlNode& n) { n.SetValue(QStringLiteral("v"), 72.5); }, "72.500000"},
        FormatCase{"float", [](CToviXmlNode& n) { n.SetValue(QStringLiteral("v"), 0.25f); }, "0.250000"},
        FormatCase{"true", [](CToviXmlNode& n) { n.SetValue(QStringLiteral("v"), true); }, "True"},
        FormatCase{"false", [](CToviXmlNode& n) { n.SetValue(QStringLiteral("v"), false); }, "False"},
        // A string literal must not turn into a bool.
        FormatCase{"literal", [](CToviXmlNode& n) { n.SetValue("v", "text"); }, "text"},
        FormatCase{"markup", [](CToviXmlNode& n) { n.SetValue("v", "a<b & \"c\" 'd'>"); },
                   "a<b & \"c\" 'd'>"},
        FormatCase{"line breaks", [](CToviXmlNode& n) { n.SetValue("v", "l1\r\nl2\tx"); }, "l1\r\nl2\tx"},
        FormatCase{"empty", [](CToviXmlNode& n) { n.SetValue(QStringLiteral("v"), QString()); }, ""}),
    [](const ::testing::TestParamInfo<FormatCase>& info)
    {
        // "line breaks" has a space, which googletest does not allow in a parameter name.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(XmlNodeAttributes, NamespaceDeclarationsAndPrefixedNames)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<item/>"));
    CToviXmlNode root = doc.AsNode();
    // A prefixed name is accepted as an ordinary attribute name, and attributes keep the order in
    // which they were set.
    root.SetValue(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    root.SetValue(QStringLiteral("xsi:noNamespaceSchemaLocation"), QStringLiteral("item.xsd"));
    EXPECT_EQ(root.GetValue(QStringLiteral("xmlns:xsi")),
              QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    EXPECT_EQ(root.GetValue(QStringLiteral("xsi:noNamespaceSchemaLocation")), QStringLiteral("item.xsd"));
    EXPECT_EQ(root.NumAttributes(), 2);
    EXPECT_EQ(root.GetAttribName(0), QStringLiteral("xmlns:xsi"));
    EXPECT_EQ(root.GetAttribName(1), QStringLiteral("xsi:noNamespaceSchemaLocation"));

    CToviXmlDocument again = reparsed(doc);
    EXPECT_EQ(again.AsNode().GetValue(QStringLiteral("xsi:noNamespaceSchemaLocation")),
              QStringLiteral("item.xsd"));
}

TEST(XmlNodeAttributes, BadNamesAndNonElementsRaise)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<a>text</a>"));
    CToviXmlNode a = doc.AsNode();
    // Empty, a leading digit, a space, a markup character and a name with two colons are all
    // rejected.
    for (const char* name : {"", "1x", "a b", "<", "a:b:c"})
        EXPECT_THROW(a.SetValue(QString::fromUtf8(name), QStringLiteral("v")), CToviXmlException) << name;
    // Only elements take attributes: setting one on the text child raises, while reading one just
    // gives an empty string.
    EXPECT_THROW(a.GetNode(0).SetValue(QStringLiteral("v"), 1), CToviXmlException);
    EXPECT_TRUE(a.GetNode(0).GetValue(QStringLiteral("v")).isEmpty());
    // The rejected names left no attribute behind.
    EXPECT_EQ(a.NumAttributes(), 0);
}

struct InsertCase
{
    int position;
    const char* expected;
};

class XmlNodeInsertPositions : public ::testing::TestWithParam<InsertCase>
{
};

TEST_P(XmlNodeInsertPositions, ByName)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<r><a/><b/><c/></r>"));
    // InsertNode by name creates the element at the position and returns it.
    CToviXmlNode x = doc.AsNode().InsertNode(GetParam().position, QStringLiteral("x"));
    EXPECT_EQ(x.Name(), QStringLiteral("x"));
    EXPECT_EQ(childNames(doc.AsNode()), QString::fromUtf8(GetParam().expected));
}

TEST_P(XmlNodeInsertPositions, ByNodeMovesIt)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<r><a/><b/><c/><holder><x/></holder></r>"));
    CToviXmlNode holder = doc.AsNode().GetNode(QStringLiteral("holder"));
    // holder is detached from the document first; its child can still be moved into the document.
    doc.AsNode().RemoveNode(holder);
    CToviXmlNode moved = doc.AsNode().InsertNode(GetParam().position, holder.GetNode(0));
    // An absolute path resolves in the document even from the detached holder, and == finds the
    // same node that InsertNode returned.
    EXPECT_TRUE(moved == holder.GetNode(QStringLiteral("/r/x")));
    EXPECT_EQ(childNames(doc.AsNode()), QString::fromUtf8(GetParam().expected));
    // The node was moved, not copied, so holder is left empty.
    EXPECT_EQ(holder.NumNodes(), 0);
}

// Positions past the end, such as 99, and negative ones append.
INSTANTIATE_TEST_SUITE_P(Positions, XmlNodeInsertPositions,
                         ::testing::Values(InsertCase{0, "x,a,b,c"}, InsertCase{1, "a,x,b,c"},
                                           InsertCase{2, "a,b,x,c"}, InsertCase{3, "a,b,c,x"},
                                           InsertCase{99, "a,b,c,x"}, InsertCase{-1, "a,b,c,x"}));

TEST(XmlNodeInsert, ExistingNodeBeforeItselfOrAfterItselfStaysPut)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<r><a/><b/><c/></r>"));
    CToviXmlNode r = doc.AsNode();
    // Inserting a node at its own index, or after itself, leaves the order as it was.
    r.InsertNode(1, r.GetNode(1));
    r.InsertAfter(r.GetNode(1), r.GetNode(1));
    EXPECT_EQ(childNames(r), QStringLiteral("a,b,c"));
    // Moving an existing child to index 0 takes it out of its old place: "a,b,c" becomes "c,a,b".
    r.InsertNode(0, r.GetNode(2));
    EXPECT_EQ(childNames(r), QStringLiteral("c,a,b"));
}

TEST(XmlNodeInsert, BeforeAndAfterASibling)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<r><a><k/></a><b/></r>"));
    CToviXmlNode r = doc.AsNode();
    r.InsertBefore(r.GetNode(QStringLiteral("b")), QStringLiteral("x"));
    r.InsertAfter(r.GetNode(QStringLiteral("b")), QStringLiteral("y"));
    r.InsertAfter(r.GetNode(QStringLiteral("a")), QStringLiteral("z"));
    // A null reference sibling appends for both InsertBefore and InsertAfter, which puts end1 then
    // end2 at the end.
    r.InsertBefore(CToviXmlNode(), QStringLiteral("end1"));
    r.InsertAfter(CToviXmlNode(), QStringLiteral("end2"));
    EXPECT_EQ(childNames(r), QStringLiteral("a,z,x,b,y,end1,end2"));

    CToviXmlDocument other = parsed(QStringLiteral("<o><p/></o>"));
    // The reference must be a direct child of r: a node of another document and a grandchild both
    // raise.
    EXPECT_THROW(r.InsertAfter(other.AsNode().GetNode(0), QStringLiteral("q")), CToviXmlException);
    EXPECT_THROW(r.InsertBefore(r.GetNode(0).GetNode(0), QStringLiteral("q")), CToviXmlException);
    // Failed inserts leave the children unchanged.
    EXPECT_EQ(childNames(r), QStringLiteral("a,z,x,b,y,end1,end2"));
}

TEST(XmlNodeInsert, NodesOfAnotherDocumentAreCopied)
{
    CToviXmlDocument target = parsed(QStringLiteral("<options/>"));
    CToviXmlDocument fragment = parsed(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>"
        "<option section=\"calendar\" name=\"weekday\" value=\"1\"><x:y xmlns:x=\"urn:x\"/></option>"));
    // A node of another document is copied in: the fragment keeps its value and its parent, and
    // the returned node belongs to target.
    CToviXmlNode inserted = target.AsNode().InsertNode(0, fragment.AsNode());
    inserted.SetValue(QStringLiteral("value"), QStringLiteral("2"));
    EXPECT_EQ(fragment.AsNode().GetValue(QStringLiteral("value")), QStringLiteral("1"));
    EXPECT_TRUE(fragment.AsNode().Parent().IsValid());
    EXPECT_TRUE(inserted.ParentDocument().AsNode() == target.AsNode());
    // The prefixed child reparses with its prefix, so the copy carries its namespace declaration.
    EXPECT_EQ(reparsed(target).AsNode().GetNode(QStringLiteral("option/*")).Name(), QStringLiteral("x:y"));
}

TEST(XmlNodeInsert, RefusesWhatCannotGoThere)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<r a=\"1\"><b><c/></b>text</r>"));
    CToviXmlNode r = doc.AsNode();
    CToviXmlNode b = r.GetNode(0);
    // Each refused insert raises before changing anything, as the final check of the whole text
    // shows.
    EXPECT_THROW(b.InsertNode(0, r), CToviXmlException) << "an ancestor";
    EXPECT_THROW(b.InsertNode(0, b), CToviXmlException) << "itself";
    EXPECT_THROW(b.InsertNode(0, r.FindNode(QStringLiteral("@a"))), CToviXmlException) << "an attribute";
    EXPECT_THROW(b.InsertNode(0, CToviXmlNode()), CToviXmlException) << "nothing";
    EXPECT_THROW(r.GetNode(1).InsertNode(0, QStringLiteral("x")), CToviXmlException)
        << "a text has no children";
    EXPECT_THROW(b.InsertNode(0, QStringLiteral("bad name")), CToviXmlException);
    // The document node above the root accepts no second element, no moved element and no text.
    CToviXmlNode document = r.Parent();
    ASSERT_EQ(document.NodeType(), QStringLiteral("document"));
    EXPECT_THROW(document.InsertNode(0, QStringLiteral("second")), CToviXmlException);
    EXPECT_THROW(document.InsertNode(0, b), CToviXmlException);
    EXPECT_THROW(document.InsertNode(0, r.GetNode(1)), CToviXmlException) << "text at document level";
    EXPECT_EQ(doc.AsNode().GetXML(), QStringLiteral("<r a=\"1\"><b><c/></b>text</r>"));
}

TEST(XmlNodeRemove, RemovedNodesCanBePutBack)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<r><a><k/></a><b/></r>"));
    CToviXmlNode r = doc.AsNode();
    // RemoveNode returns the removed node, still holding its children, so it can be inserted
    // again.
    CToviXmlNode a = r.RemoveNode(r.GetNode(0));
    EXPECT_EQ(childNames(r), QStringLiteral("b"));
    EXPECT_EQ(a.GetNode(0).Name(), QStringLiteral("k"));
    r.InsertNode(1, a);
    EXPECT_EQ(childNames(r), QStringLiteral("b,a"));
    // k is a grandchild of r, not a child, so removing it through r raises.
    EXPECT_THROW(r.RemoveNode(a.GetNode(0)), CToviXmlException) << "not a child of r";
    EXPECT_THROW(r.RemoveNode(CToviXmlNode()), CToviXmlException);

    r.SetValue(QStringLiteral("x"), QStringLiteral("1"));
    // Attributes are removed through RemoveNode too, found with an "@" path; the returned node
    // still holds the value.
    CToviXmlNode attribute = r.RemoveNode(r.FindNode(QStringLiteral("@x")));
    EXPECT_EQ(r.NumAttributes(), 0);
    EXPECT_EQ(attribute.GetNodeValue(), QStringLiteral("1"));
}

TEST(XmlNodeRemove, RemoveNodesTakesEverySelectedNode)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<data><item type=\"diet\"><item type=\"diet\"/></item>"
                                                 "<item type=\"workout\"/><item type=\"diet\"/></data>"));
    CToviXmlNode root = doc.AsNode();
    // Three items match: the outer and inner diet items and the last one. Removing the outer item
    // also takes the inner one, but it still counts as selected.
    EXPECT_EQ(root.RemoveNodes(QStringLiteral("//item[@type='diet']")), 3);
    EXPECT_EQ(root.GetXML(), QStringLiteral("<data><item type=\"workout\"/></data>"));
    // The remaining item's type attribute is the one match; a path that selects nothing removes 0.
    EXPECT_EQ(root.RemoveNodes(QStringLiteral("//item/@type")), 1);
    EXPECT_EQ(root.RemoveNodes(QStringLiteral("nothing")), 0);
    EXPECT_EQ(root.GetXML(), QStringLiteral("<data><item/></data>"));
}

TEST(XmlNodeReplace, PutsTheNewChildInPlace)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<r><a/><b/><c/></r>"));
    CToviXmlNode r = doc.AsNode();
    CToviXmlDocument other = parsed(QStringLiteral("<n/>"));
    // The new node comes first and the one replaced second; the old child is returned.
    CToviXmlNode old = r.ReplaceNode(other.AsNode(), r.GetNode(1));
    EXPECT_EQ(old.Name(), QStringLiteral("b"));
    EXPECT_EQ(childNames(r), QStringLiteral("a,n,c"));
    // Replacing with an existing child moves it: c takes a's place and leaves its own, so "a,n,c"
    // becomes "c,n".
    r.ReplaceNode(r.GetNode(2), r.GetNode(0));
    EXPECT_EQ(childNames(r), QStringLiteral("c,n"));
    // b is no longer a child of r, so it cannot be replaced.
    EXPECT_THROW(r.ReplaceNode(other.AsNode(), old), CToviXmlException);

    // The root element of a document can be replaced.
    CToviXmlNode document = r.Parent();
    // The replacement comes from another document, and afterwards AsNode returns it as the root.
    document.ReplaceNode(other.AsNode(), r);
    EXPECT_EQ(doc.AsNode().Name(), QStringLiteral("n"));
}

TEST(XmlNodeText, SetTextReplacesChildrenAndEscapes)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<r><p>old<i>x</i></p><![CDATA[c]]><!--k--><?pi d?></r>"));
    CToviXmlNode r = doc.AsNode();
    CToviXmlNode p = r.GetNode(0);
    CToviXmlNode italic = p.GetNode(1);
    // SetText on an element replaces every child, including the italic element, with one text
    // node.
    p.SetText(QStringLiteral("a & b < c ]]> &amp;"));
    EXPECT_EQ(p.NumNodes(), 1);
    EXPECT_EQ(p.GetText(), QStringLiteral("a & b < c ]]> &amp;"));
    EXPECT_EQ(italic.GetText(), QStringLiteral("x")) << "a replaced child stays usable";
    // The text is escaped on writing, so a reparse gives back the same string, "]]>" and "&amp;"
    // included.
    EXPECT_EQ(reparsed(doc).AsNode().GetNode(0).GetText(), QStringLiteral("a & b < c ]]> &amp;"));

    // On CDATA, comment and processing-instruction nodes SetText changes the content in place and
    // keeps the node kind.
    r.GetNode(1).SetText(QStringLiteral("new cdata"));
    r.GetNode(2).SetText(QStringLiteral("new comment"));
    r.GetNode(3).SetText(QStringLiteral("new data"));
    // In text, "&", "<" and the ">" of "]]>" are escaped; CDATA, comment and instruction content
    // is written as set.
    EXPECT_EQ(r.GetXML(), QStringLiteral("<r><p>a &amp; b &lt; c ]]&gt; &amp;amp;</p><![CDATA[new cdata]]>"
                                         "<!--new comment--><?pi new data?></r>"));
    // An empty string leaves the element with no child at all rather than an empty text node.
    p.SetText(QString());
    EXPECT_EQ(p.NumNodes(), 0);
    // The document node takes no text.
    EXPECT_THROW(r.Parent().SetText(QStringLiteral("x")), CToviXmlException);
}

TEST(XmlNodeKinds, NamesTypesAndValues)
{
    CToviXmlDocument doc =
        parsed(QStringLiteral("<x:r xmlns:x=\"urn:x\" x:a=\"v\">t<![CDATA[c]]><!--k--><?pi d?></x:r>"));
    CToviXmlNode r = doc.AsNode();
    struct Case
    {
        CToviXmlNode node;
        const char* name;
        const char* type;
        const char* value;
    };
    // Names follow DOM conventions: "#document", "#text", "#cdata-section" and "#comment", and a
    // processing instruction is named by its target. Elements and the document have an empty
    // value.
    const Case cases[] = {
        {r.Parent(), "#document", "document", ""},
        {r, "x:r", "element", ""},
        {r.FindNode(QStringLiteral("@*")), "x:a", "attribute", "v"},
        {r.GetNode(0), "#text", "text", "t"},
        {r.GetNode(1), "#cdata-section", "cdatasection", "c"},
        {r.GetNode(2), "#comment", "comment", "k"},
        {r.GetNode(3), "pi", "processinginstruction", "d"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.node.Name(), QString::fromUtf8(c.name));
        EXPECT_EQ(c.node.NodeType(), QString::fromUtf8(c.type)) << c.name;
        EXPECT_EQ(c.node.GetNodeValue(), QString::fromUtf8(c.value)) << c.name;
    }
    // GetText joins the text and CDATA children and skips the comment and the instruction.
    EXPECT_EQ(r.GetText(), QStringLiteral("tc"));
    // An attribute node writes itself as name="value".
    EXPECT_EQ(r.FindNode(QStringLiteral("@*")).GetXML(), QStringLiteral("x:a=\"v\""));
}

TEST(XmlNodeNavigation, SiblingsParentsAndDocument)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<r a=\"1\"><first/><second/></r>"));
    CToviXmlNode first = doc.AsNode().GetNode(0);
    EXPECT_EQ(first.GetNextSibling().Name(), QStringLiteral("second"));
    EXPECT_FALSE(first.GetPrevSibling().IsValid());
    EXPECT_FALSE(first.GetNextSibling().GetNextSibling().IsValid());
    EXPECT_EQ(first.Parent().Name(), QStringLiteral("r"));
    EXPECT_EQ(first.Parent().Parent().NodeType(), QStringLiteral("document"));
    // Above the document there is nothing, so the chain ends in an invalid node.
    EXPECT_FALSE(first.Parent().Parent().Parent().IsValid());
    CToviXmlNode attribute = doc.AsNode().FindNode(QStringLiteral("@a"));
    // An attribute has no parent and no next sibling here; an out-of-range GetNode index likewise
    // gives an invalid node instead of raising.
    EXPECT_FALSE(attribute.Parent().IsValid());
    EXPECT_FALSE(attribute.GetNextSibling().IsValid());
    EXPECT_FALSE(doc.AsNode().GetNode(5).IsValid());
    EXPECT_FALSE(doc.AsNode().GetNode(-1).IsValid());
    EXPECT_TRUE(first.ParentDocument().AsNode() == doc.AsNode());
}

TEST(XmlNodeXPath, RelativeAbsoluteAndErrors)
{
    CToviXmlDocument doc =
        parsed(QStringLiteral("<library><item id=\"00002af9\" type=\"workout\"><set name=\"s\"/></item>"
                              "<item id=\"00002afa\" type=\"diet\"/></library>"));
    CToviXmlNode set = doc.AsNode().GetNode(QStringLiteral("item/set"));
    ASSERT_TRUE(set.IsValid());
    // A path without a leading slash is relative to set, which has no item child.
    EXPECT_FALSE(set.FindNode(QStringLiteral("item")).IsValid()) << "relative to the node";
    EXPECT_EQ(set.FindNode(QStringLiteral("//item[@type='diet']")).GetValue(QStringLiteral("id")),
              QStringLiteral("00002afa"));
    // Absolute paths search from the document root whichever node they start from.
    EXPECT_EQ(set.FindNodes(QStringLiteral("/library/item")).Count(), 2);
    EXPECT_EQ(set.FindNodes(QStringLiteral("namespace::*")).Count(), 0) << "namespace nodes are left out";
    // A malformed expression, an expression that gives a number rather than nodes, and an empty
    // path all raise.
    EXPECT_THROW(set.FindNode(QStringLiteral("item[")), CToviXmlException);
    EXPECT_THROW(set.FindNodes(QStringLiteral("count(//item)")), CToviXmlException);
    EXPECT_THROW(set.GetNode(QString()), CToviXmlException);
}

TEST(XmlNodeNamespaces, AMovedElementTakesItsDeclarationsAlong)
{
    CToviXmlDocument doc =
        parsed(QStringLiteral("<r><holder xmlns:p=\"urn:p\"><p:e p:a=\"1\"/></holder></r>"));
    CToviXmlNode r = doc.AsNode();
    // The prefixed element leaves the holder that declares its prefix, and the holder is then
    // removed, so the saved file must still declare the prefix where the element now sits for the
    // reload to resolve p:e and p:a.
    r.InsertNode(0, r.GetNode(QStringLiteral("holder/*")));
    r.RemoveNodes(QStringLiteral("holder"));
    const QString path = scratchFolder(QStringLiteral("namespaces")) + QStringLiteral("/moved.xml");
    ASSERT_EQ(doc.Save(path), 1) << doc.GetSaveError().toStdString();
    CToviXmlDocument again;
    ASSERT_EQ(again.Load(path), 1) << again.GetParseError().toStdString();
    EXPECT_EQ(again.AsNode().GetNode(0).Name(), QStringLiteral("p:e"));
    EXPECT_EQ(again.AsNode().GetNode(0).GetValue(QStringLiteral("p:a")), QStringLiteral("1"));
}
