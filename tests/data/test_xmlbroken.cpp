// Broken and hostile files (xml/broken/) fail cleanly, with the parser's
// reason, through the document wrappers and through the transformation
// service alike; none of them reaches the network or reads another file.

#include "CToviXmlDocument.h"
#include "CToviXmlProc.h"
#include "toviXmlScan.h"
#include "xmlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
struct BrokenCase
{
    const char* file;
    const char* reason; // part of the first error the parser gives
};

const BrokenCase kBroken[] = {
    {"truncated.xml", "CData section not finished"},
    {"mismatched-tags.xml", "Opening and ending tag mismatch: part line 2 and header"},
    {"bad-utf8.xml", "Input is not proper UTF-8"},
    {"bad-windows-1252.xml", "input conversion failed"},
    {"empty.xml", "Document is empty"},
    {"not-xml.xml", "Start tag expected"},
    {"two-roots.xml", "Extra content at the end of the document"},
    {"undeclared-prefix.xml", "Namespace prefix xsi for noNamespaceSchemaLocation on item is not defined"},
    {"invalid-character-reference.xml", "invalid xmlChar value 1"},
    {"undefined-entity.xml", "Entity 'nbsp' not defined"},
    {"too-deep.xml", "Excessive depth in document: 256"},
    {"billion-laughs.xml", "Document type declarations (<!DOCTYPE>) are not accepted."},
    {"external-entity.xml", "Document type declarations (<!DOCTYPE>) are not accepted."},
    {"external-dtd-http.xml", "Document type declarations (<!DOCTYPE>) are not accepted."},
    {"parameter-entity-http.xml", "Document type declarations (<!DOCTYPE>) are not accepted."},
};

class XmlBrokenFile : public ::testing::TestWithParam<BrokenCase>
{
protected:
    // The fixture, with "@URL@" pointing at a port that would notice a visit.
    QString Prepared()
    {
        QByteArray bytes =
            readBytes(xmlFixture(QStringLiteral("broken/") + QString::fromUtf8(GetParam().file)));
        bytes.replace("@URL@", m_Port.Url().toUtf8());
        const QString path = scratchFolder(QStringLiteral("broken")) + QLatin1Char('/') + GetParam().file;
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }

    ListeningPort m_Port;
};

TEST_P(XmlBrokenFile, LoadFailsWithTheReason)
{
    const QString path = Prepared();
    CToviXmlDocument doc;
    ASSERT_EQ(doc.LoadXML(QStringLiteral("<previous/>")), 1);
    EXPECT_EQ(doc.Load(path), 0);
    const QString error = doc.GetParseError();
    EXPECT_TRUE(error.startsWith(QLatin1String("Error:\nCode = 0x"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reason))) << error.toStdString();
    EXPECT_FALSE(doc.AsNode().IsValid());
    EXPECT_TRUE(doc.GetUrl().isEmpty());
    EXPECT_FALSE(m_Port.WasContacted());
}

TEST_P(XmlBrokenFile, TransformationRefusesItAsInput)
{
    const QString path = Prepared();
    QString result = QStringLiteral("unchanged");
    const toviXmlResultTag done =
        CToviXmlProc::GetFileTransformation(path, result, toviStyleSheet::ResourceCenter);
    EXPECT_EQ(done.error, toviErrXmlInvalid);
    EXPECT_EQ(result, QStringLiteral("unchanged"));
    EXPECT_TRUE(done.description.contains(QString::fromUtf8(GetParam().reason))) << done;
    EXPECT_FALSE(m_Port.WasContacted());
}

// The one-pass scan, which stands in for a document load where only the
// contents are read, refuses every one of them too.
TEST_P(XmlBrokenFile, ScanRefusesIt)
{
    const QString path = Prepared();
    EXPECT_FALSE(toviXmlScanFile(path, [](const toviXmlScanElementTag&) {}));
    EXPECT_FALSE(m_Port.WasContacted());
}

INSTANTIATE_TEST_SUITE_P(Files, XmlBrokenFile, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& info)
                         {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
} // namespace

TEST(XmlHostile, EveryBrokenFileIsInTheTable)
{
    QStringList listed;
    for (const BrokenCase& c : kBroken)
        listed << QString::fromUtf8(c.file);
    listed << QStringLiteral("xinclude.xml");
    listed.sort();
    EXPECT_EQ(QDir(xmlFixture(QStringLiteral("broken"))).entryList(QDir::Files, QDir::Name), listed);
}

TEST(XmlHostile, XIncludeIsNeverProcessed)
{
    CToviXmlDocument doc;
    ASSERT_EQ(doc.Load(xmlFixture(QStringLiteral("broken/xinclude.xml"))), 1);
    EXPECT_EQ(doc.AsNode().GetNode(0).Name(), QStringLiteral("xi:include"));
    EXPECT_FALSE(doc.GetXML().contains(QLatin1String("root:")));
    EXPECT_TRUE(doc.AsNode().GetText().isEmpty());
}

// libxml2's limits for one text (10 MB) stay in force.
TEST(XmlHostile, HugeTextIsRefused)
{
    const QByteArray text = "<a>" + QByteArray(10'000'001, 'x') + "</a>";
    CToviXmlDocument doc;
    EXPECT_EQ(doc.LoadXML(QString::fromLatin1(text)), 0);
    EXPECT_TRUE(doc.GetParseError().contains(QLatin1String("Huge input lookup")))
        << doc.GetParseError().toStdString();
}

TEST(XmlHostile, DoctypeIsRefusedInTextToo)
{
    CToviXmlDocument doc;
    EXPECT_EQ(doc.LoadXML(QStringLiteral("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>")), 0);
    EXPECT_EQ(doc.GetParseError(),
              QStringLiteral("Error:\nCode = 0x0000006f\nSource = Line: 1, Char: 13\n"
                             "Error Description = Document type declarations (<!DOCTYPE>) are "
                             "not accepted."));
    EXPECT_EQ(CToviXmlProc::GetXmlValidation(QStringLiteral("<!DOCTYPE a SYSTEM \"a.dtd\"><a/>")).error,
              toviErrXmlInvalid);
}
