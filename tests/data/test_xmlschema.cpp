// The shipped schemas through CToviXmlProc::GetXmlValidation: every default
// file of a profile passes "other.xsd", every item document of
// xml/items/valid passes "item.xsd" and every one of xml/items/invalid fails
// with the message its "expect:" comment names; and the schema location of a
// document only ever selects a schema of the installation's "xml" folder.

#include "CToviPathBuilder.h"
#include "CToviXmlProc.h"
#include "xmlTestSupport.h"

#include <gtest/gtest.h>

namespace
{
CToviXmlDocument loaded(const QString& path)
{
    CToviXmlDocument doc;
    EXPECT_EQ(doc.Load(path), 1) << path.toStdString() << ": " << doc.GetParseError().toStdString();
    return doc;
}

QStringList filesOf(const QString& folder)
{
    return QDir(xmlFixture(folder)).entryList(QStringList{QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

std::string testName(const ::testing::TestParamInfo<QString>& info)
{
    QString name = info.param;
    name.chop(4);
    return name.replace(QLatin1Char('-'), QLatin1Char('_'))
        .replace(QLatin1Char('.'), QLatin1Char('_'))
        .toStdString();
}

class XmlSchemaDefaultFile : public ::testing::TestWithParam<QString>
{
};

TEST_P(XmlSchemaDefaultFile, PassesOtherXsd)
{
    const QByteArray content = GetParam() == QLatin1String("toviopt.xml")
                                   ? CToviPathBuilder::GetOptionsDataDefault(CToviPathBuilder::GetAppPath())
                                   : CToviPathBuilder::GetDefaultContent(GetParam());
    ASSERT_FALSE(content.isEmpty());
    const CToviXmlDocument doc = parsed(QString::fromUtf8(content));
    EXPECT_EQ(CToviXmlProc::GetXmlValidation(withSchema(doc, CToviPathBuilder::GetXmlValidationPath(2))),
              toviSuccess)
        << CToviXmlProc::GetLastErrorDescription().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, XmlSchemaDefaultFile,
                         ::testing::Values(QStringLiteral("templates.xml"), QStringLiteral("options.xml"),
                                           QStringLiteral("tree.xml"), QStringLiteral("favorites.xml"),
                                           QStringLiteral("slides.xml"), QStringLiteral("charts.xml"),
                                           QStringLiteral("modsc.xml"), QStringLiteral("modsw.xml"),
                                           QStringLiteral("modsd.xml"), QStringLiteral("library.xml"),
                                           QStringLiteral("toviopt.xml")),
                         testName);

TEST(XmlSchemaDefaultFile, EveryDefaultTemplatePassesItemXsd)
{
    const CToviXmlDocument templates =
        parsed(QString::fromUtf8(CToviPathBuilder::GetDefaultContent("templates.xml")));
    CToviXmlNodeList items = templates.AsNode().FindNodes(QStringLiteral("item"));
    ASSERT_EQ(items.Count(), 3);
    for (CToviXmlNode item = items.Next(); item.IsValid(); item = items.Next())
        EXPECT_EQ(CToviXmlProc::GetXmlValidation(
                      withSchema(parsed(item.GetXML()), CToviPathBuilder::GetXmlValidationPath(1))),
                  toviSuccess)
            << item.GetValue(QStringLiteral("type")).toStdString() << ": "
            << CToviXmlProc::GetLastErrorDescription().toStdString();
}

class XmlSchemaValidItem : public ::testing::TestWithParam<QString>
{
};

TEST_P(XmlSchemaValidItem, PassesItemXsd)
{
    const CToviXmlDocument doc = loaded(xmlFixture(QStringLiteral("items/valid/") + GetParam()));
    EXPECT_EQ(CToviXmlProc::GetXmlValidation(withSchema(doc, CToviPathBuilder::GetXmlValidationPath(1))),
              toviSuccess)
        << CToviXmlProc::GetLastErrorDescription().toStdString();
    // The parsed document itself, as adding an item checks it.
    EXPECT_EQ(CToviXmlProc::GetDocValidation(doc.Interface(), QStringLiteral("item.xsd")), toviSuccess)
        << CToviXmlProc::GetLastErrorDescription().toStdString();
}

TEST_P(XmlSchemaValidItem, PassesOtherXsdInsideALibrary)
{
    const CToviXmlDocument doc = loaded(xmlFixture(QStringLiteral("items/valid/") + GetParam()));
    CToviXmlDocument library = parsed(QStringLiteral("<library/>"));
    library.AsNode().InsertNode(0, doc.AsNode());
    EXPECT_EQ(CToviXmlProc::GetXmlValidation(withSchema(library, CToviPathBuilder::GetXmlValidationPath(2))),
              toviSuccess)
        << CToviXmlProc::GetLastErrorDescription().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Items, XmlSchemaValidItem,
                         ::testing::ValuesIn(filesOf(QStringLiteral("items/valid"))), testName);

class XmlSchemaInvalidItem : public ::testing::TestWithParam<QString>
{
};

TEST_P(XmlSchemaInvalidItem, FailsWithTheExpectedMessage)
{
    const CToviXmlDocument doc = loaded(xmlFixture(QStringLiteral("items/invalid/") + GetParam()));
    const CToviXmlNode comment = doc.AsNode().Parent().GetNode(0);
    ASSERT_EQ(comment.NodeType(), QStringLiteral("comment"));
    const QString expected = comment.GetNodeValue().trimmed().remove(QStringLiteral("expect: "));
    EXPECT_EQ(CToviXmlProc::GetXmlValidation(withSchema(doc, CToviPathBuilder::GetXmlValidationPath(1))),
              toviErrXmlInvalid);
    EXPECT_TRUE(CToviXmlProc::GetLastErrorDescription().contains(expected))
        << CToviXmlProc::GetLastErrorDescription().toStdString() << "\nexpected: " << expected.toStdString();
    EXPECT_EQ(CToviXmlProc::GetDocValidation(doc.Interface(), CToviPathBuilder::GetXmlValidationPath(1)),
              toviErrXmlInvalid);
    EXPECT_TRUE(CToviXmlProc::GetLastErrorDescription().contains(expected))
        << CToviXmlProc::GetLastErrorDescription().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Items, XmlSchemaInvalidItem,
                         ::testing::ValuesIn(filesOf(QStringLiteral("items/invalid"))), testName);

struct LocationCase
{
    const char* name;
    QString location;
    toviError expected;
};

class XmlSchemaLocation : public ::testing::TestWithParam<LocationCase>
{
};

// Only the file name of a location counts, and it must be a schema of the
// installation; the valid workout passes wherever its location pointed.
TEST_P(XmlSchemaLocation, SelectsOnlyInstalledSchemas)
{
    ListeningPort port;
    QString location = GetParam().location;
    location.replace(QStringLiteral("@URL@"), port.Url());
    const CToviXmlDocument doc = loaded(xmlFixture(QStringLiteral("items/valid/workout.xml")));
    EXPECT_EQ(CToviXmlProc::GetXmlValidation(withSchema(doc, location)), GetParam().expected)
        << CToviXmlProc::GetLastErrorDescription().toStdString();
    EXPECT_FALSE(port.WasContacted());
}

INSTANTIATE_TEST_SUITE_P(
    Locations, XmlSchemaLocation,
    ::testing::Values(LocationCase{"installed_path", CToviPathBuilder::GetXmlValidationPath(1), toviSuccess},
                      LocationCase{"bare_name", QStringLiteral("item.xsd"), toviSuccess},
                      LocationCase{"other_folder", QStringLiteral("/tmp/elsewhere/item.xsd"), toviSuccess},
                      LocationCase{"windows_path",
                                   QStringLiteral("C:\\Program Files\\Toviplan\\xml\\item.xsd"), toviSuccess},
                      LocationCase{"network", QStringLiteral("@URL@item.xsd"), toviSuccess},
                      LocationCase{"unknown_schema", QStringLiteral("missing.xsd"), toviErrXmlInvalid},
                      LocationCase{"not_a_schema", QStringLiteral("../../../../etc/passwd"),
                                   toviErrXmlInvalid},
                      LocationCase{"query", QStringLiteral("item.xsd?x=1"), toviErrXmlInvalid},
                      LocationCase{"folder", QStringLiteral("/usr/share/"), toviErrXmlInvalid},
                      LocationCase{"empty", QString(), toviErrXmlInvalid}),
    [](const ::testing::TestParamInfo<LocationCase>& info) { return std::string(info.param.name); });

TEST(XmlSchemaLocation, NamingNoSchemaOnlyNeedsWellFormedness)
{
    EXPECT_EQ(CToviXmlProc::GetXmlValidation(QStringLiteral("<anything><at all=\"1\"/></anything>")),
              toviSuccess);
    EXPECT_EQ(CToviXmlProc::GetXmlValidation(QStringLiteral("<anything>")), toviErrXmlInvalid);
    EXPECT_TRUE(CToviXmlProc::GetLastErrorDescription().contains(QLatin1String("line 1")));
}

TEST(XmlSchemaLocation, AnUnknownSchemaIsNamedInTheDescription)
{
    const CToviXmlDocument doc = parsed(QStringLiteral("<item/>"));
    EXPECT_EQ(CToviXmlProc::GetXmlValidation(withSchema(doc, QStringLiteral("/var/evil/passwd.xsd"))),
              toviErrXmlInvalid);
    EXPECT_EQ(CToviXmlProc::GetLastErrorDescription(),
              QStringLiteral(
                  "The schema \"/var/evil/passwd.xsd\" that the document names is not one of the program's "
                  "schemas."));
    EXPECT_EQ(CToviXmlProc::GetDocValidation(doc.Interface(), QStringLiteral("../evil.xsd")),
              toviErrXmlInvalid);
    EXPECT_EQ(CToviXmlProc::GetDocValidation(nullptr, QStringLiteral("item.xsd")), toviErrXmlInvalid);
}
} // namespace
