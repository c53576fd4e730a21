// CToviXmlProc transformations: golden cases (xml/transform/<case>/ with
// input.xml, sheet.xsl and expected.html), the installation's style sheets,
// the results 3, 4 and 29, and style sheets that try to write
// files or reach the network (xml/hostile/).

#include "CToviPathBuilder.h"
#include "CToviXmlProc.h"
#include "xmlTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <functional>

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

// Reads the case's input.xml as text and hands the sheet over by path, so both input and sheet
// come from the case folder. The ASSERT stops the case before the comparison when the call fails,
// so only the streamed result describes the failure. The comparison is of the whole string against
// expected.html, with no trimming.
TEST_P(XmlTransformGolden, MatchesTheExpectedOutput)
{
    const QString folder = xmlFixture(QStringLiteral("transform/") + GetParam());
    QString result;
    const toviXmlResultTag done = CToviXmlProc::GetXmlTransformation(
        readText(folder + QStringLiteral("/input.xml")), result, folder + QStringLiteral("/sheet.xsl"));
    ASSERT_EQ(done.error, toviSuccess) << done;
    EXPECT_EQ(result, readText(folder + QStringLiteral("/expected.html")));
}

// One case per subfolder of transform, sorted by name; NoDotAndDotDot keeps "." and ".." out. The
// list is read when the suite is instantiated, so adding a folder adds a case. The name generator
// turns hyphens into underscores because gtest names take only letters, digits and underscores,
// e.g. "item-to-html" becomes "item_to_html".
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlTransformGolden,
    ::testing::ValuesIn(QDir(xmlFixture(QStringLiteral("transform")))
                            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)),
    [](const ::testing::TestParamInfo<QString>& info)
    { return QString(info.param).replace(QLatin1Char('-'), QLatin1Char('_')).toStdString(); });

// The description after a failure, checked for what it must name.
void expectFailure(const toviXmlResultTag& got, toviError expected, const QString& mention)
{
    // The code is compared exactly, but the mention is only a substring of the description, so a
    // longer message still passes.
    EXPECT_EQ(got.error, expected) << got;
    EXPECT_TRUE(got.description.contains(mention)) << got << "\nshould mention " << mention.toStdString();
}
} // namespace

TEST(XmlTransformSheets, EveryProgramSheetIsInstalledAndCompiles)
{
    // The sheets are listed by hand; an enumerator left out of this list is not checked. Any
    // result but toviErrXslLoad is accepted, so a sheet that compiles but fails on the minimal
    // kInput still passes: this checks installing and compiling, not output.
    for (toviStyleSheet sheet :
         {toviStyleSheet::ResourceCenter, toviStyleSheet::TemplateInfo, toviStyleSheet::ItemInfo,
          toviStyleSheet::ItemPrint, toviStyleSheet::ReportPage, toviStyleSheet::ReportPrint,
          toviStyleSheet::BodyStatsPanel, toviStyleSheet::BodyStatsPrint, toviStyleSheet::ExerciseStatsPanel,
          toviStyleSheet::ExerciseStatsPrint})
    {
        const QString path = CToviPathBuilder::GetXmlTransformationPath(sheet);
        // EXPECT rather than ASSERT, so one missing sheet does not hide the state of the others.
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
        QString result;
        const toviXmlResultTag done = CToviXmlProc::GetXmlTransformation(kInput, result, sheet);
        EXPECT_NE(done.error, toviErrXslLoad) << path.toStdString() << ": " << done;
    }
}

TEST(XmlTransformSheets, AMissingStyleSheetGivesThreeNamingIt)
{
    // A name inside a fresh scratch folder, so no file is there; the description must carry this
    // full path.
    const QString missing = scratchFolder(QStringLiteral("missing-sheet")) + QStringLiteral("/none.xsl");
    QString result = QStringLiteral("unchanged");
    expectFailure(CToviXmlProc::GetXmlTransformation(kInput, result, missing), toviErrXslLoad, missing);
    // The result is only written on success, so the preset text must survive the failed call.
    EXPECT_EQ(result, QStringLiteral("unchanged"));
}

TEST(XmlTransformErrors, MalformedInputGivesFourAndLeavesTheResult)
{
    QString result = QStringLiteral("unchanged");
    // Mismatched tags in text input; the expected text is the libxml2 parser's own message.
    expectFailure(
        CToviXmlProc::GetXmlTransformation(QStringLiteral("<item><part></item>"), result, goldenSheet()),
        toviErrXmlInvalid, QStringLiteral("Opening and ending tag mismatch"));
    EXPECT_EQ(result, QStringLiteral("unchanged"));

    // A file that cannot be read is reported with the same code as malformed text, and the
    // description must name the file.
    expectFailure(CToviXmlProc::GetFileTransformation(xmlFixture(QStringLiteral("no-such-file.xml")), result,
                                                      toviStyleSheet::ResourceCenter),
                  toviErrXmlInvalid, QStringLiteral("no-such-file.xml"));
    // An empty path gets the "could not be opened" text rather than a file name. One result string
    // is shared by all three failures and must still be unchanged at the end.
    expectFailure(CToviXmlProc::GetFileTransformation(QString(), result, toviStyleSheet::ResourceCenter),
                  toviErrXmlInvalid, QStringLiteral("could not be opened"));
    EXPECT_EQ(result, QStringLiteral("unchanged"));
}

TEST(XmlTransformErrors, AFileIsReadInItsDeclaredEncoding)
{
    const QString path = scratchFolder(QStringLiteral("file-input")) + QStringLiteral("/in.xml");
    // Byte 0xE9 is é in windows-1252 but on its own is not valid UTF-8. The file therefore loads
    // only when the declaration is obeyed, and the ItemInfo output must hold the character U+00E9
    // in its title div.
    ASSERT_TRUE(writeBytes(path, "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><item name=\"\xE9\"/>"));
    QString result;
    const toviXmlResultTag done = CToviXmlProc::GetFileTransformation(path, result, toviStyleSheet::ItemInfo);
    ASSERT_EQ(done.error, toviSuccess) << done;
    EXPECT_TRUE(result.contains(QStringLiteral("<div class=\"title\">\u00E9</div>"))) << result.toStdString();
}

// Each call answers for itself: a call that succeeds after one that failed
// says nothing of the earlier failure, whichever kind of call failed.
TEST(XmlProcResults, AFailureDoesNotReachTheNextCall)
{
    const QString validItem = readText(xmlFixture(QStringLiteral("items/valid/workout.xml")));
    QString result;
    // Each case pairs a failing call with a succeeding one. The lambdas capture result and
    // validItem by reference, so the calls share the same output string.
    const struct
    {
        const char* what;
        std::function<toviXmlResultTag()> failing;
        std::function<toviXmlResultTag()> succeeding;
    } cases[] = {
        {"broken input, then a transformation",
         [&] { return CToviXmlProc::GetXmlTransformation(QStringLiteral("<broken"), result, goldenSheet()); },
         [&] { return CToviXmlProc::GetXmlTransformation(kInput, result, goldenSheet()); }},
        {"a missing style sheet, then a validation",
         [&] { return CToviXmlProc::GetXmlTransformation(kInput, result, QStringLiteral("/no/such.xsl")); },
         [&] { return CToviXmlProc::GetXmlValidation(kInput); }},
        {"an invalid item, then a transformation of a file",
         [&]
         {
             // The part-in-part fixture is parsed and given item.xsd as its schema, so the
             // validation itself fails, not the parse.
             return CToviXmlProc::GetXmlValidation(
                 withSchema(parsed(readText(xmlFixture(QStringLiteral("items/invalid/part-in-part.xml")))),
                            QStringLiteral("item.xsd")));
         },
         [&]
         {
             return CToviXmlProc::GetFileTransformation(xmlFixture(QStringLiteral("items/valid/workout.xml")),
                                                        result, toviStyleSheet::ItemInfo);
         }},
        {"no document, then a valid one",
         [&] { return CToviXmlProc::GetDocValidation(nullptr, QStringLiteral("item.xsd")); },
         [&] {
             // The temporary document from parsed() lives until the end of this full expression,
             // so the pointer from Interface() stays valid for the whole call.
             return CToviXmlProc::GetDocValidation(parsed(validItem).Interface(), QStringLiteral("item.xsd"));
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const toviXmlResultTag failed = c.failing();
        // ASSERT here means the succeeding call runs only after a real failure with a description;
        // otherwise the case would prove nothing.
        ASSERT_NE(failed.error, toviSuccess);
        ASSERT_FALSE(failed.description.isEmpty());
        const toviXmlResultTag succeeded = c.succeeding();
        EXPECT_EQ(succeeded.error, toviSuccess) << succeeded;
        // Success must come with an empty description as well as the success code.
        EXPECT_TRUE(succeeded.description.isEmpty()) << succeeded;
    }
}

// One hostile fixture: its file name under xml/hostile, the error it must give, and a substring of
// the description.
struct HostileCase
{
    const char* sheet;
    toviError expected;
    const char* mention; // part of the description
};

class XmlTransformHostile : public ::testing::TestWithParam<HostileCase>
{
protected:
    // The fixture is a template. Placeholders are filled with this run's paths: @OUT@ with the
    // file the sheet tries to write, @URL@ with the listening port, and the two @OUTSIDE...@ with
    // fixtures outside the scratch folder. "@OUTSIDE@" cannot match inside "@OUTSIDE_XSL@",
    // because an underscore, not "@", follows "OUTSIDE" there. The filled sheet is then written
    // into the scratch folder.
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
    // Only its URL and WasContacted are used: the URL goes into the sheet, and WasContacted tells
    // afterwards whether anything connected.
    ListeningPort m_Port;
};

TEST_P(XmlTransformHostile, FailsWithoutWritingOrConnecting)
{
    QString result = QStringLiteral("unchanged");
    expectFailure(CToviXmlProc::GetXmlTransformation(kInput, result, m_Sheet), GetParam().expected,
                  QString::fromUtf8(GetParam().mention));
    // On every hostile case the result stays untouched, nothing is created at @OUT@, the folder
    // holds nothing new and the port saw no connection.
    EXPECT_EQ(result, QStringLiteral("unchanged"));
    EXPECT_FALSE(QFileInfo::exists(m_Output));
    // The single entry is the sheet SetUp wrote, so a file written under any other name in the
    // folder also fails this.
    EXPECT_EQ(QDir(m_Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
    EXPECT_FALSE(m_Port.WasContacted());
}

// Sheets refused while loading or compiling (includes, entities, the entity loop, malformed XML, a
// bad expression) expect toviErrXslLoad. Sheets that compile but do the forbidden thing while
// running expect toviErrTransform, and so does terminate.xsl, whose description must carry the
// quoted text.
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
        // The name is the file name up to its first dot, with hyphens made underscores, e.g.
        // "write-xsl-document.xsl" gives "write_xsl_document".
        std::string name = info.param.sheet;
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });
