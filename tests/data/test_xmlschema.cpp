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
// Uses EXPECT, since an ASSERT cannot stand in a function that returns a value. A failed load is
// reported and the test goes on with whatever document there is.
CToviXmlDocument loaded(const QString& path)
{
    CToviXmlDocument doc;
    EXPECT_EQ(doc.Load(path), 1) << path.toStdString() << ": " << doc.GetParseError().toStdString();
    return doc;
}

// Returns bare file names, not paths: only regular files matching *.xml, sorted by name.
QStringList filesOf(const QString& folder)
{
    return QDir(xmlFixture(folder)).entryList(QStringList{QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
}

// chop(4) drops the ".xml" every parameter ends in; hyphens and remaining dots become underscores,
// e.g. "part-in-part.xml" gives "part_in_part".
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
    // toviopt.xml is built from the application path; the other files come from the default
    // contents by name. Either way the text must be non-empty before it is parsed as UTF-8.
    const QByteArray content = GetParam() == QLatin1String("toviopt.xml")
                                   ? CToviPathBuilder::GetOptionsDataDefault(CToviPathBuilder::GetAppPath())
                                   : CToviPathBuilder::GetDefaultContent(GetParam());
    ASSERT_FALSE(content.isEmpty());
    const CToviXmlDocument doc = parsed(QString::fromUtf8(content));
    const toviXmlResultTag valid =
        CToviXmlProc::GetXmlValidation(withSchema(doc, CToviPathBuilder::GetXmlValidationPath(2)));
    EXPECT_EQ(valid.error, toviSuccess) << valid;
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
    // Exactly three templates are expected, so adding or removing a default template changes this
    // count.
    CToviXmlNodeList items = templates.AsNode().FindNodes(QStringLiteral("item"));
    ASSERT_EQ(items.Count(), 3);
    // Next() returns an invalid node once the list is used up, which ends the loop. Each item is
    // re-parsed from its own XML text, so it is checked as a document of its own.
    for (CToviXmlNode item = items.Next(); item.IsValid(); item = items.Next())
    {
        const toviXmlResultTag valid = CToviXmlProc::GetXmlValidation(
            withSchema(parsed(item.GetXML()), CToviPathBuilder::GetXmlValidationPath(1)));
        EXPECT_EQ(valid.error, toviSuccess)
            << item.GetValue(QStringLiteral("type")).toStdString() << ": " << valid;
    }
}

class XmlSchemaValidItem : public ::testing::TestWithParam<QString>
{
};

TEST_P(XmlSchemaValidItem, PassesItemXsd)
{
    const CToviXmlDocument doc = loaded(xmlFixture(QStringLiteral("items/valid/") + GetParam()));
    // The same document is checked two ways: as text carrying a schema location, and as the parsed
    // document with only the bare schema name.
    const toviXmlResultTag text =
        CToviXmlProc::GetXmlValidation(withSchema(doc, CToviPathBuilder::GetXmlValidationPath(1)));
    EXPECT_EQ(text.error, toviSuccess) << text;
    // The parsed document itself, as adding an item checks it.
    const toviXmlResultTag parsedDoc =
        CToviXmlProc::GetDocValidation(doc.Interface(), QStringLiteral("item.xsd"));
    EXPECT_EQ(parsedDoc.error, toviSuccess) << parsedDoc;
}

TEST_P(XmlSchemaValidItem, PassesOtherXsdInsideALibrary)
{
    const CToviXmlDocument doc = loaded(xmlFixture(QStringLiteral("items/valid/") + GetParam()));
    CToviXmlDocument library = parsed(QStringLiteral("<library/>"));
    // The item goes in as the first child of an empty library element, so items must also be valid
    // against the second schema when they sit inside a library.
    library.AsNode().InsertNode(0, doc.AsNode());
    const toviXmlResultTag valid =
        CToviXmlProc::GetXmlValidation(withSchema(library, CToviPathBuilder::GetXmlValidationPath(2)));
    EXPECT_EQ(valid.error, toviSuccess) << valid;
}

INSTANTIATE_TEST_SUITE_P(Items, XmlSchemaValidItem,
                         ::testing::ValuesIn(filesOf(QStringLiteral("items/valid"))), testName);

class XmlSchemaInvalidItem : public ::testing::TestWithParam<QString>
{
};

TEST_P(XmlSchemaInvalidItem, FailsWithTheExpectedMessage)
{
    const CToviXmlDocument doc = loaded(xmlFixture(QStringLiteral("items/invalid/") + GetParam()));
    // The document's first node must be a comment of the form "expect: <text>", placed before the
    // root element.
    const CToviXmlNode comment = doc.AsNode().Parent().GetNode(0);
    ASSERT_EQ(comment.NodeType(), QStringLiteral("comment"));
    // Trimmed before "expect: " is removed, so " expect: foo " gives "foo"; remove() drops every
    // occurrence of "expect: ", not only the first.
    const QString expected = comment.GetNodeValue().trimmed().remove(QStringLiteral("expect: "));
    const toviXmlResultTag text =
        CToviXmlProc::GetXmlValidation(withSchema(doc, CToviPathBuilder::GetXmlValidationPath(1)));
    EXPECT_EQ(text.error, toviErrXmlInvalid);
    EXPECT_TRUE(text.description.contains(expected)) << text << "\nexpected: " << expected.toStdString();
    // The parsed route here gets the full installed path rather than the bare name, and must fail
    // with the same message.
    const toviXmlResultTag parsedDoc =
        CToviXmlProc::GetDocValidation(doc.Interface(), CToviPathBuilder::GetXmlValidationPath(1));
    EXPECT_EQ(parsedDoc.error, toviErrXmlInvalid);
    EXPECT_TRUE(parsedDoc.description.contains(expected)) << parsedDoc;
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
    const toviXmlResultTag valid = CToviXmlProc::GetXmlValidation(withSchema(doc, location));
    EXPECT_EQ(valid.error, GetParam().expected) << valid;
    // Checked for every case, including "network", where only the file name item.xsd is used and
    // the installed schema is read.
    EXPECT_FALSE(port.WasContacted());
}

// "query" fails because its file name is "item.xsd?x=1"; "folder" ends in a slash and so has an
// empty file name; "empty" has no location at all.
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
    // With no schema location the document only has to be well-formed, whatever its elements.
    EXPECT_EQ(CToviXmlProc::GetXmlValidation(QStringLiteral("<anything><at all=\"1\"/></anything>")).error,
              toviSuccess);
    const toviXmlResultTag broken = CToviXmlProc::GetXmlValidation(QStringLiteral("<anything>"));
    EXPECT_EQ(broken.error, toviErrXmlInvalid);
    // An unclosed root fails, and the description must give the line.
    EXPECT_TRUE(broken.description.contains(QLatin1String("line 1"))) << broken;
}

TEST(XmlSchemaLocation, AnUnknownSchemaIsNamedInTheDescription)
{
    const CToviXmlDocument doc = parsed(QStringLiteral("<item/>"));
    const toviXmlResultTag unknown =
        CToviXmlProc::GetXmlValidation(withSchema(doc, QStringLiteral("/var/evil/passwd.xsd")));
    EXPECT_EQ(unknown.error, toviErrXmlInvalid);
    // The description quotes the location exactly as the document gives it.
    EXPECT_EQ(unknown.description,
              QStringLiteral(
                  "The schema \"/var/evil/passwd.xsd\" that the document names is not one of the program's "
                  "schemas."));
    // The parsed route refuses a relative location that leaves the folder, and a null document,
    // with the same code.
    EXPECT_EQ(CToviXmlProc::GetDocValidation(doc.Interface(), QStringLiteral("../evil.xsd")).error,
              toviErrXmlInvalid);
    EXPECT_EQ(CToviXmlProc::GetDocValidation(nullptr, QStringLiteral("item.xsd")).error, toviErrXmlInvalid);
}
} // namespace
