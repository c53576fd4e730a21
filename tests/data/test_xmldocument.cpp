// CToviXmlDocument and CToviXmlNodeList: loading, parse errors, saving through
// a temporary file, shared copies, lifetime of nodes, and AsDocument.

#include "CToviXmlDocument.h"
#include "CToviXmlWriter.h"
#include "toviFileSizeLimit.h"
#include "toviUtils.h"
#include "xmlTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <functional>

namespace
{
const QString kDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>");

QStringList childNames(const CToviXmlNode& node)
{
    QStringList names;
    for (int i = 0; i < node.NumNodes(); ++i)
        names << node.GetNode(i).Name();
    return names;
}

using XmlDocumentTest = XmlScratchTest;
} // namespace

TEST(XmlParseError, GivesCodeLineCharacterAndReason)
{
    CToviXmlDocument doc;
    EXPECT_EQ(doc.LoadXML(QStringLiteral("<a>\n  <b></a>")), 0);
    // 76 is libxml2's "tag name mismatch".
    EXPECT_EQ(doc.GetParseError(),
              QStringLiteral("Error:\nCode = 0x0000004c\nSource = Line: 2, Char: 10\n"
                             "Error Description = Opening and ending tag mismatch: b line 2 and a"));
    EXPECT_FALSE(doc.AsNode().IsValid());

    EXPECT_EQ(doc.LoadXML(QStringLiteral("<a/>")), 1);
    EXPECT_EQ(doc.GetParseError(),
              QStringLiteral("Error:\nCode = 0x00000000\nSource = Line: 0, Char: 0\nError Description = "));
}

TEST(XmlParseError, EmptyTextIsAnError)
{
    CToviXmlDocument doc;
    EXPECT_EQ(doc.LoadXML(QString()), 0);
    EXPECT_TRUE(doc.GetParseError().contains(QLatin1String("Document is empty")));
}

TEST_F(XmlDocumentTest, LoadKeepsTheUrlAndSaveWithoutPathWritesThere)
{
    const QString path = Path(QStringLiteral("options.xml"));
    ASSERT_TRUE(
        writeBytes(path, kDeclaration.toLatin1() + "<options><option name=\"a\" value=\"1\"/></options>"));

    CToviXmlDocument doc;
    ASSERT_EQ(doc.Load(path), 1) << doc.GetParseError().toStdString();
    EXPECT_EQ(doc.GetUrl(), path);
    doc.AsNode().GetNode(QStringLiteral("option")).SetValue(QStringLiteral("value"), QStringLiteral("2"));
    ASSERT_EQ(doc.Save(QString()), 1) << doc.GetSaveError().toStdString();

    CToviXmlDocument again;
    ASSERT_EQ(again.Load(path), 1);
    EXPECT_EQ(again.AsNode().GetNode(QStringLiteral("option")).GetValue(QStringLiteral("value")),
              QStringLiteral("2"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(m_Folder).entryList(QDir::Files), QStringList{QStringLiteral("options.xml")});
}

TEST_F(XmlDocumentTest, SavedFileStartsWithTheDeclarationDirectlyFollowedByTheRoot)
{
    CToviXmlDocument doc =
        parsed(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><calendar><date id=\"05042006\"/>"
                              "</calendar>"));
    const QString path = Path(QStringLiteral("042006"));
    ASSERT_EQ(doc.Save(path), 1);
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.startsWith(kDeclaration.toLatin1() + "<calendar>")) << bytes.constData();
    EXPECT_EQ(bytes.count("<?xml"), 1);
}

TEST_F(XmlDocumentTest, FailedLoadLeavesAnEmptyDocumentThatCannotOverwriteTheFile)
{
    const QString path = Path(QStringLiteral("broken.xml"));
    const QByteArray broken = "<item><part name=\"x\"></item>";
    ASSERT_TRUE(writeBytes(path, broken));

    CToviXmlDocument doc = parsed(QStringLiteral("<old/>"));
    EXPECT_EQ(doc.Load(path), 0);
    EXPECT_FALSE(doc.AsNode().IsValid());
    EXPECT_TRUE(doc.GetUrl().isEmpty());
    EXPECT_EQ(doc.Save(QString()), 0);
    EXPECT_EQ(readBytes(path), broken);
}

TEST_F(XmlDocumentTest, LoadOfAMissingFileSaysWhichFile)
{
    CToviXmlDocument doc;
    const QString path = Path(QStringLiteral("missing.xml"));
    EXPECT_EQ(doc.Load(path), 0);
    EXPECT_TRUE(doc.GetParseError().contains(path));
    EXPECT_EQ(doc.Load(m_Folder), 0) << "a folder is not a document";
}

// Every way a save can fail returns 0, raises nothing and leaves the old file.
TEST_F(XmlDocumentTest, SaveFailuresReturnZeroAndKeepTheOldFile)
{
    const QString path = Path(QStringLiteral("keep.xml"));
    const QByteArray old = kDeclaration.toLatin1() + "<keep/>";
    ASSERT_TRUE(writeBytes(path, old));

    struct Case
    {
        const char* what;
        std::function<void(CToviXmlDocument&)> change;
        QString target;
    };
    const QString& target = path;
    const std::vector<Case> cases = {
        {"no root element", [](CToviXmlDocument& d) { d.AsNode().Parent().RemoveNode(d.AsNode()); }, target},
        {"no file name", [](CToviXmlDocument&) {}, QString()},
        {"folder missing", [](CToviXmlDocument&) {}, Path(QStringLiteral("no/such/folder/x.xml"))},
        {"target is a folder", [](CToviXmlDocument&) {}, m_Folder},
        {"comment outside windows-1252",
         [](CToviXmlDocument& d) { d.AsNode().GetNode(0).SetText(QStringLiteral("日本")); }, target},
        {"comment with a double hyphen",
         [](CToviXmlDocument& d) { d.AsNode().GetNode(0).SetText(QStringLiteral("a--b")); }, target},
        {"character XML does not allow",
         [](CToviXmlDocument& d) { d.AsNode().SetValue(QStringLiteral("v"), QStringLiteral("a\x01z")); },
         target},
        {"a noncharacter in a text",
         [](CToviXmlDocument& d) { d.AsNode().GetNode(1).SetText(QString(QChar(0xFFFE))); }, target},
    };
    for (const Case& c : cases)
    {
        CToviXmlDocument doc = parsed(QStringLiteral("<new><!--note--><t>x</t></new>"));
        c.change(doc);
        EXPECT_EQ(doc.Save(c.target), 0) << c.what;
        EXPECT_FALSE(doc.GetSaveError().isEmpty()) << c.what;
        EXPECT_EQ(readBytes(path), old) << c.what;
    }
    EXPECT_EQ(QDir(m_Folder).entryList(QDir::Files), QStringList{QStringLiteral("keep.xml")});
}

// A disk that fills up part-way (a low file size limit, which holds for
// root too) fails the save of both writers; the old file stays whole.
TEST_F(XmlDocumentTest, SaveThatRunsOutOfSpaceKeepsTheOldFile)
{
    const QString path = Path(QStringLiteral("keep.xml"));
    const QByteArray old = kDeclaration.toLatin1() + "<keep/>";
    const QString text(8000, QLatin1Char('t')); // above the limit, below Qt's write buffer
    struct Case
    {
        const char* what;
        std::function<bool(QString&)> save; // why it failed into the argument
    } cases[] = {
        {"document",
         [&](QString& why)
         {
             CToviXmlDocument doc = parsed(QStringLiteral("<new><t/></new>"));
             doc.AsNode().GetNode(0).SetText(text);
             const bool saved = doc.Save(path) == 1;
             why = doc.GetSaveError();
             return saved;
         }},
        {"writer",
         [&](QString& why)
         {
             CToviXmlWriter writer(path);
             writer.StartElement("new");
             writer.Text(text);
             writer.EndElement();
             const bool saved = writer.Commit();
             why = writer.GetError();
             return saved;
         }},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(writeBytes(path, old));
        QString why;
        EXPECT_FALSE(toviTestWithFileSizeLimit(4096, [&] { return c.save(why); })) << c.what;
        EXPECT_FALSE(why.isEmpty()) << c.what;
        EXPECT_EQ(readBytes(path), old) << c.what;
        EXPECT_EQ(QDir(m_Folder).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("keep.xml")})
            << c.what;
    }
}

TEST(XmlDocument, CopiesShareOneDocument)
{
    CToviXmlDocument first = parsed(QStringLiteral("<a/>"));
    CToviXmlDocument second = first;
    second.AsNode().SetValue(QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_EQ(first.AsNode().GetValue(QStringLiteral("x")), QStringLiteral("1"));
    ASSERT_EQ(second.LoadXML(QStringLiteral("<b/>")), 1);
    EXPECT_EQ(first.AsNode().Name(), QStringLiteral("b"));
}

TEST(XmlDocument, NodesKeepTheirDocumentAlive)
{
    CToviXmlNode node = parsed(QStringLiteral("<a><b x=\"1\"/></a>")).AsNode().GetNode(QStringLiteral("b"));
    EXPECT_EQ(node.GetValue(QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(node.Parent().Name(), QStringLiteral("a"));

    CToviXmlNodeList list = parsed(QStringLiteral("<a><b/><b/></a>")).AsNode().FindNodes(QStringLiteral("b"));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Node(1).Name(), QStringLiteral("b"));
}

TEST(XmlDocument, NodesOfReplacedContentStayUsable)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<a><b>old</b></a>"));
    CToviXmlNode old = doc.AsNode().GetNode(0);
    ASSERT_EQ(doc.LoadXML(QStringLiteral("<c/>")), 1);
    EXPECT_EQ(old.GetText(), QStringLiteral("old"));
    EXPECT_EQ(doc.AsNode().Name(), QStringLiteral("c"));
    EXPECT_EQ(old.ParentDocument().AsNode().Name(), QStringLiteral("a"));
}

TEST(XmlDocument, RemovedNodeOutlivesEveryOtherWrapper)
{
    CToviXmlNode removed;
    {
        CToviXmlDocument doc = parsed(QStringLiteral("<a><b><c>deep</c></b></a>"));
        CToviXmlNode inner = doc.AsNode().GetNode(QStringLiteral("b/c"));
        removed = doc.AsNode().RemoveNode(doc.AsNode().GetNode(0));
        EXPECT_EQ(doc.AsNode().NumNodes(), 0);
        EXPECT_EQ(inner.GetText(), QStringLiteral("deep"));
    }
    EXPECT_EQ(removed.GetXML(), QStringLiteral("<b><c>deep</c></b>"));
    EXPECT_FALSE(removed.Parent().IsValid());
}

TEST(XmlDocument, CreateProcessingInstructionNeedsARootAndAddsNoSecondDeclaration)
{
    CToviXmlDocument empty;
    EXPECT_EQ(empty.CreateProcessingInstruction(), 0);
    CToviXmlDocument doc = parsed(QStringLiteral("<a/>"));
    EXPECT_EQ(doc.CreateProcessingInstruction(), 1);
    EXPECT_EQ(doc.GetXML(), kDeclaration + QStringLiteral("<a/>\n"));
}

TEST(XmlDocument, CloneIsIndependentAndHasNoUrl)
{
    const QString path = scratchFolder(QStringLiteral("clone")) + QStringLiteral("/a.xml");
    ASSERT_TRUE(writeBytes(path, "<a><b/></a>"));
    CToviXmlDocument doc;
    ASSERT_EQ(doc.Load(path), 1);
    CToviXmlDocument copy = doc.Clone();
    copy.AsNode().InsertNode(0, QStringLiteral("c"));
    EXPECT_EQ(doc.AsNode().NumNodes(), 1);
    EXPECT_EQ(copy.AsNode().NumNodes(), 2);
    EXPECT_TRUE(copy.GetUrl().isEmpty());
    EXPECT_EQ(copy.Save(QString()), 0);
}

TEST(XmlDocument, InvalidWrappersDoNothing)
{
    CToviXmlDocument doc(nullptr);
    EXPECT_FALSE(doc.IsValid());
    EXPECT_EQ(doc.Load(xmlFixture(QStringLiteral("items/valid/workout.xml"))), 0);
    EXPECT_EQ(doc.LoadXML(QStringLiteral("<a/>")), 0);
    EXPECT_EQ(doc.Save(QStringLiteral("/tmp/never-written.xml")), 0);
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/never-written.xml")));
    EXPECT_EQ(doc.CreateProcessingInstruction(), 0);
    EXPECT_TRUE(doc.GetXML().isEmpty());
    EXPECT_FALSE(doc.AsNode().IsValid());
    EXPECT_FALSE(doc.Clone().IsValid());
    EXPECT_EQ(doc.Interface(), nullptr);

    CToviXmlNode node;
    EXPECT_TRUE(node.GetValue(QStringLiteral("a")).isEmpty());
    node.SetValue(QStringLiteral("a"), 1);
    node.SetText(QStringLiteral("x"));
    EXPECT_EQ(node.NumNodes(), 0);
    EXPECT_FALSE(node.InsertNode(0, QStringLiteral("x")).IsValid());
    EXPECT_FALSE(node.FindNode(QStringLiteral("((")).IsValid())
        << "an invalid node does not even parse the path";
    EXPECT_FALSE(node.FindNodes(QStringLiteral("*")).IsValid());
    EXPECT_EQ(node.RemoveNodes(QStringLiteral("*")), 0);
    EXPECT_FALSE(node.RemoveNode(CToviXmlNode()).IsValid());
    EXPECT_FALSE(node.ParentDocument().IsValid());
    EXPECT_TRUE(node.GetXML().isEmpty());

    CToviXmlNodeList list;
    EXPECT_FALSE(list.IsValid());
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Next().IsValid());
    EXPECT_FALSE(list.AsDocument().IsValid());
}

TEST(XmlDocument, DetachLetsGoOfOneCopyOnly)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<a/>"));
    CToviXmlDocument other = doc;
    doc.Detach();
    EXPECT_FALSE(doc.IsValid());
    EXPECT_EQ(other.AsNode().Name(), QStringLiteral("a"));
}

TEST(XmlDocument, WhitespaceOnlyTextIsDroppedUnlessPreserved)
{
    CToviXmlDocument doc =
        parsed(QStringLiteral("<calendar>\n\t<date id=\"1\">\n</date>\n\t<v xml:space=\"preserve\"> </v>"
                              "<c><![CDATA[  ]]></c><m> x </m></calendar>\n"));
    const CToviXmlNode root = doc.AsNode();
    EXPECT_EQ(childNames(root), (QStringList{"date", "v", "c", "m"}));
    EXPECT_EQ(root.GetNode(0).NumNodes(), 0);
    EXPECT_EQ(root.GetNode(1).GetText(), QStringLiteral(" "));
    EXPECT_EQ(root.GetNode(2).GetText(), QStringLiteral("  "));
    EXPECT_EQ(root.GetNode(3).GetText(), QStringLiteral(" x "));
}

TEST(XmlNodeList, CursorAndIndexes)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<a><i n=\"1\"/><i n=\"2\"/><i n=\"3\"/></a>"));
    CToviXmlNodeList list = doc.AsNode().FindNodes(QStringLiteral("i"));
    ASSERT_TRUE(list.IsValid());
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.Node(-1).IsValid());
    EXPECT_FALSE(list.Node(3).IsValid());
    QStringList seen;
    for (CToviXmlNode n = list.Next(); n.IsValid(); n = list.Next())
        seen << n.GetValue(QStringLiteral("n"));
    EXPECT_EQ(seen, (QStringList{"1", "2", "3"}));
    EXPECT_FALSE(list.Next().IsValid());
    list.Start();
    EXPECT_EQ(list.Next().GetValue(QStringLiteral("n")), QStringLiteral("1"));

    // A snapshot: removing a node does not change the list.
    doc.AsNode().RemoveNodes(QStringLiteral("i[@n='2']"));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.Node(1).Parent().IsValid());
}

TEST(XmlNodeList, AsDocumentOfAnEmptySelectionHoldsOnlyNodeList)
{
    CToviXmlDocument doc = parsed(QStringLiteral("<a/>"));
    CToviXmlDocument result = doc.AsNode().FindNodes(QStringLiteral("nothing")).AsDocument();
    ASSERT_TRUE(result.IsValid());
    EXPECT_EQ(result.GetXML(), kDeclaration + QStringLiteral("<NodeList/>\n"));
}

TEST(XmlNodeList, AsDocumentCopiesEveryNodeInOrder)
{
    CToviXmlDocument doc =
        parsed(QStringLiteral("<data><item id=\"1\"><p>x</p></item><skip/><item id=\"2\"/></data>"));
    CToviXmlDocument result = doc.AsNode().FindNodes(QStringLiteral("//item | //@id")).AsDocument();
    EXPECT_EQ(result.AsNode().GetXML(),
              QStringLiteral("<NodeList id=\"2\"><item id=\"1\"><p>x</p></item><item id=\"2\"/></NodeList>"));
    // Deep copies: changing the result leaves the source alone.
    result.AsNode().GetNode(0).SetValue(QStringLiteral("id"), QStringLiteral("changed"));
    EXPECT_EQ(doc.AsNode().GetNode(0).GetValue(QStringLiteral("id")), QStringLiteral("1"));

    CToviXmlDocument whole = doc.AsNode().FindNodes(QStringLiteral("/")).AsDocument();
    EXPECT_EQ(whole.AsNode().GetNode(0).Name(), QStringLiteral("data"));
}
