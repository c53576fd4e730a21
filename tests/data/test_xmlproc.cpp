// CToviXmlProc transformations: golden cases (xml/transform/<case>/ with
// input.xml, sheet.xsl and expected.html), the index of the installation's
// style sheets, the results 3, 4 and 29, and style sheets that try to write
// files or reach the network (xml/hostile/).

#include "CToviPathBuilder.h"
#include "CToviXmlProc.h"
#include "xmlTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace
{
const QString kInput = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?><item name=\"x\"/>");

QString goldenSheet()
{
    return xmlFixture(QStringLiteral("transform/item-to-html/sheet.xsl"));
}

class XmlTransformGolden : public ::testing::TestWithParam<QString>
{
};

TEST_P(XmlTransformGolden, MatchesTheExpectedOutput)
{
    const QString folder = xmlFixture(QStringLiteral("transform/") + GetParam());
    QString result;
    ASSERT_EQ(CToviXmlProc::GetXmlTransformation(readText(folder + QStringLiteral("/input.xml")), result, 0,
                                                 folder + QStringLiteral("/sheet.xsl")),
              toviSuccess)
        << CToviXmlProc::GetLastErrorDescription().toStdString();
    EXPECT_EQ(result, readText(folder + QStringLiteral("/expected.html")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlTransformGolden,
    ::testing::ValuesIn(QDir(xmlFixture(QStringLiteral("transform")))
                            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)),
    [](const ::testing::TestParamInfo<QString>& info)
    { return QString(info.param).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString(); });

// The description after a failure, checked for what it must name.
void expectFailure(toviError got, toviError expected, const QString& mention)
{
    EXPECT_EQ(got, expected) << CToviXmlProc::GetLastErrorDescription().toStdString();
    EXPECT_TRUE(CToviXmlProc::GetLastErrorDescription().contains(mention))
        << CToviXmlProc::GetLastErrorDescription().toStdString() << "\nshould mention "
        << mention.toStdString();
}
} // namespace

TEST(XmlTransformIndex, EachIndexNamesItsStyleSheet)
{
    const struct
    {
        int index;
        const char* sheet;
    } cases[] = {{1, "tr002.xsl"},   {2, "tr003s.xsl"}, {3, "tr003p.xsl"}, {5, "tr004s.xsl"},
                 {6, "tr004p.xsl"},  {8, "tr006s.xsl"}, {9, "tr006p.xsl"}, {11, "tr005s.xsl"},
                 {12, "tr005p.xsl"}, {14, "tr001.xsl"}};
    for (const auto& c : cases)
    {
        const QString path = CToviPathBuilder::GetXmlTransformationPath(c.index);
        ASSERT_TRUE(path.endsWith(QStringLiteral("/xml/") + QLatin1String(c.sheet))) << c.index;
        QString result = QStringLiteral("unchanged");
        const toviError error = CToviXmlProc::GetXmlTransformation(kInput, result, c.index, QString());
        if (QFileInfo(path).isFile())
        {
            EXPECT_NE(error, toviErrXslLoad) << c.sheet << " is installed";
        }
        else
        {
            expectFailure(error, toviErrXslLoad, path);
            EXPECT_EQ(result, QStringLiteral("unchanged"));
        }
    }
}

TEST(XmlTransformIndex, IndexesWithoutStyleSheetGiveThree)
{
    for (int index : {0, 4, 7, 10, 13, 15, 99, -1})
    {
        QString result = QStringLiteral("unchanged");
        EXPECT_EQ(CToviXmlProc::GetXmlTransformation(kInput, result, index, QString()), toviErrXslLoad)
            << index;
        EXPECT_EQ(result, QStringLiteral("unchanged"));
        EXPECT_FALSE(CToviXmlProc::GetLastErrorDescription().isEmpty());
    }
}

TEST(XmlTransformIndex, AStyleSheetGivenByPathWinsOverTheIndex)
{
    for (int index : {4, 14})
    {
        QString result;
        EXPECT_EQ(CToviXmlProc::GetXmlTransformation(kInput, result, index, goldenSheet()), toviSuccess)
            << index;
        EXPECT_TRUE(result.contains(QLatin1String("<h1>x</h1>"))) << result.toStdString();
    }
}

TEST(XmlTransformErrors, MalformedInputGivesFourAndLeavesTheResult)
{
    QString result = QStringLiteral("unchanged");
    expectFailure(
        CToviXmlProc::GetXmlTransformation(QStringLiteral("<item><part></item>"), result, 0, goldenSheet()),
        toviErrXmlInvalid, QStringLiteral("Opening and ending tag mismatch"));
    EXPECT_EQ(result, QStringLiteral("unchanged"));

    expectFailure(
        CToviXmlProc::GetFileTransformation(xmlFixture(QStringLiteral("no-such-file.xml")), result, 14),
        toviErrXmlInvalid, QStringLiteral("no-such-file.xml"));
    expectFailure(CToviXmlProc::GetFileTransformation(QString(), result, 14), toviErrXmlInvalid,
                  QStringLiteral("could not be opened"));
    EXPECT_EQ(result, QStringLiteral("unchanged"));
}

TEST(XmlTransformErrors, AFileIsReadInItsDeclaredEncodingAndThenNeedsAStyleSheet)
{
    const QString path = scratchFolder(QStringLiteral("file-input")) + QStringLiteral("/in.xml");
    ASSERT_TRUE(writeBytes(path, "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><item name=\"\xE9\"/>"));
    QString result = QStringLiteral("unchanged");
    expectFailure(CToviXmlProc::GetFileTransformation(path, result, 4), toviErrXslLoad,
                  CToviPathBuilder::GetXmlTransformationPath(4));
    EXPECT_EQ(result, QStringLiteral("unchanged"));
}

TEST(XmlTransformErrors, SuccessLeavesTheLastDescription)
{
    QString result;
    ASSERT_EQ(CToviXmlProc::GetXmlTransformation(QStringLiteral("<broken"), result, 0, goldenSheet()),
              toviErrXmlInvalid);
    const QString description = CToviXmlProc::GetLastErrorDescription();
    ASSERT_EQ(CToviXmlProc::GetXmlTransformation(kInput, result, 0, goldenSheet()), toviSuccess);
    EXPECT_EQ(CToviXmlProc::GetLastErrorDescription(), description);
}

struct HostileCase
{
    const char* sheet;
    toviError expected;
    const char* mention; // part of the description
};

class XmlTransformHostile : public ::testing::TestWithParam<HostileCase>
{
protected:
    void SetUp() override
    {
        m_Folder = scratchFolder(QStringLiteral("hostile"));
        m_Output = m_Folder + QStringLiteral("/written.txt");
        QByteArray text =
            readBytes(xmlFixture(QStringLiteral("hostile/") + QString::fromUtf8(GetParam().sheet)));
        text.replace("@OUT@", m_Output.toUtf8());
        text.replace("@URL@", m_Port.Url().toUtf8());
        text.replace("@OUTSIDE@", xmlFixture(QStringLiteral("hostile/outside.xml")).toUtf8());
        text.replace("@OUTSIDE_XSL@", xmlFixture(QStringLiteral("hostile/outside.xsl")).toUtf8());
        m_Sheet = m_Folder + QLatin1Char('/') + QString::fromUtf8(GetParam().sheet);
        ASSERT_TRUE(writeBytes(m_Sheet, text));
    }

    QString m_Folder;
    QString m_Output;
    QString m_Sheet;
    ListeningPort m_Port;
};

TEST_P(XmlTransformHostile, FailsWithoutWritingOrConnecting)
{
    QString result = QStringLiteral("unchanged");
    expectFailure(CToviXmlProc::GetXmlTransformation(kInput, result, 14, m_Sheet), GetParam().expected,
                  QString::fromUtf8(GetParam().mention));
    EXPECT_EQ(result, QStringLiteral("unchanged"));
    EXPECT_FALSE(QFileInfo::exists(m_Output));
    EXPECT_EQ(QDir(m_Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_FALSE(m_Port.WasContacted());
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, XmlTransformHostile,
    ::testing::Values(HostileCase{"write-xsl-document.xsl", toviErrTransform, "is not allowed"},
                      HostileCase{"write-exsl-document.xsl", toviErrTransform, "is not allowed"},
                      HostileCase{"read-network.xsl", toviErrTransform, "is not allowed"},
                      HostileCase{"read-outside.xsl", toviErrTransform, "is not allowed"},
                      HostileCase{"include-outside.xsl", toviErrXslLoad, "is not allowed"},
                      HostileCase{"external-entity.xsl", toviErrXslLoad, "is not allowed"},
                      HostileCase{"billion-laughs.xsl", toviErrXslLoad, "Detected an entity reference loop"},
                      HostileCase{"terminate.xsl", toviErrTransform, "The report has no data."},
                      HostileCase{"malformed.xsl", toviErrXslLoad, "Opening and ending tag mismatch"},
                      HostileCase{"compile-error.xsl", toviErrXslLoad,
                                  "could not compile select expression"}),
    [](const ::testing::TestParamInfo<HostileCase>& info)
    {
        std::string name = info.param.sheet;
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });
