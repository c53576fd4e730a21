// Text in any script survives a save and a reload through every kind of node,
// and the saved file is well-formed windows-1252 with the program's declaration.

#include "CToviXmlDocument.h"
#include "xmlTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace
{
// Saved files are compared with this byte for byte, so its exact spacing matters, including the
// space before the closing "?>"; it also heads the files written by hand below.
const QByteArray kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>";

struct Sample
{
    const char* name;
    QString text;
    bool inWindows1252; // every character exists in windows-1252
};

// Each sample is tried in every kind of node. The "unmapped bytes" sample uses code points equal
// to three of the byte values isWindows1252 rejects, so copying them out as single bytes would
// fail the byte check; "markup" and "whitespace" hold characters the writer must escape or keep
// from line-end normalisation.
const Sample kSamples[] = {
    {"ascii", QStringLiteral("Bench press 3x10"), true},
    {"western", QStringLiteral("Café crème, €5 – “quoted” ™ Œuvre š"), true},
    {"polish", QStringLiteral("Zażółć gęślą jaźń"), false},
    {"greek", QStringLiteral("Καλημέρα κόσμε"), false},
    {"japanese", QStringLiteral("日本語のテキスト、腕立て伏せ"), false},
    {"emoji", QStringLiteral("💪 🏋️‍♀️ 🥗"), false},
    {"markup", QStringLiteral("<b>&amp;</b> \"x\" 'y' ]]> ]] >"), true},
    {"whitespace", QStringLiteral(" lead\ttab\nline\r\ncrlf\rcr trail "), true},
    {"unmapped bytes", QString(QChar(0x81)) + QChar(0x8D) + QChar(0x9D), false},
};

enum class Kind
{
    Attribute,
    Text,
    Cdata,
    Comment,
    Instruction
};

struct KindInfo
{
    Kind kind;
    const char* name;
    // Comments and processing instructions cannot hold character references:
    // their text must be windows-1252 (without line-end characters that
    // parsing would normalise), or the save is refused.
    bool needsWindows1252;
};

// Combined with the nine samples this gives 45 test cases.
const KindInfo kKinds[] = {
    {Kind::Attribute, "attribute", false}, {Kind::Text, "text", false},     {Kind::Cdata, "cdata", false},
    {Kind::Comment, "comment", true},      {Kind::Instruction, "pi", true},
};

// Each template has one property element under the root, with a single placeholder "x" in a node
// of the given kind, where store and fetch expect it: the "name" attribute or the first child.
QString documentFor(Kind kind)
{
    switch (kind)
    {
    case Kind::Attribute:
        return QStringLiteral("<item><property name=\"x\"/></item>");
    case Kind::Text:
        return QStringLiteral("<item><property>x</property></item>");
    case Kind::Cdata:
        return QStringLiteral("<item><property><![CDATA[x]]></property></item>");
    case Kind::Comment:
        return QStringLiteral("<item><property><!--x--></property></item>");
    case Kind::Instruction:
        return QStringLiteral("<item><property><?note x?></property></item>");
    }
    return QString();
}

// For every kind but Attribute, the first child of property is the node itself, and SetText
// replaces its content in place, also for CDATA, comments and processing instructions.
void store(CToviXmlNode property, Kind kind, const QString& text)
{
    if (kind == Kind::Attribute)
        property.SetValue(QStringLiteral("name"), text);
    else
        property.GetNode(0).SetText(text);
}

QString fetch(const CToviXmlNode& property, Kind kind)
{
    if (kind == Kind::Attribute)
        return property.GetValue(QStringLiteral("name"));
    // GetText covers text and CDATA, but a comment or processing instruction adds nothing to it,
    // so for those kinds the text is empty and the value is read from the single child. Example:
    // "<!--x-->" gives an empty GetText and one child, so "x" comes from GetNodeValue.
    return property.GetText().isEmpty() && property.NumNodes() == 1 ? property.GetNode(0).GetNodeValue()
                                                                    : property.GetText();
}

// Bytes that windows-1252 leaves undefined never appear in a valid file.
bool isWindows1252(const QByteArray& bytes)
{
    for (const char c : bytes)
    {
        const unsigned char b = static_cast<unsigned char>(c);
        // Only these five values are checked; any other byte passes.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return false;
    }
    return true;
}

using RoundTrip = std::tuple<KindInfo, Sample>;

class XmlEncodingRoundTrip : public ::testing::TestWithParam<RoundTrip>
{
};
} // namespace

TEST_P(XmlEncodingRoundTrip, SurvivesSaveAndReload)
{
    const auto& [kind, sample] = GetParam();
    CToviXmlDocument doc;
    ASSERT_EQ(doc.LoadXML(documentFor(kind.kind)), 1);
    store(doc.AsNode().GetNode(0), kind.kind, sample.text);
    // Checked before any file is touched, so a failure here points at store and fetch rather than
    // at encoding.
    EXPECT_EQ(fetch(doc.AsNode().GetNode(0), kind.kind), sample.text) << "in memory";

    const QString folder = scratchFolder(QStringLiteral("encoding"));
    const QString path = folder + QStringLiteral("/file.xml");
    // An existing file with known bytes lets a refused save be shown to leave it untouched.
    const QByteArray old = kDeclaration + "<old/>";
    ASSERT_TRUE(writeBytes(path, old));

    // Example: the "whitespace" sample in a comment fits windows-1252 but holds "\r", so writable
    // is false and the save must be refused; the same sample as text is writable because text does
    // not need windows-1252.
    const bool writable =
        !kind.needsWindows1252 || (sample.inWindows1252 && !sample.text.contains(QLatin1Char('\r')));
    // A comment cannot hold "--" and a processing instruction cannot hold "?>"; none of the
    // current samples contains either, so today only writable decides a refusal.
    const bool commentable = !(kind.kind == Kind::Comment && sample.text.contains(QLatin1String("--"))) &&
                             !(kind.kind == Kind::Instruction && sample.text.contains(QLatin1String("?>")));
    if (!writable || !commentable)
    {
        EXPECT_EQ(doc.Save(path), 0) << "would not come back unchanged";
        EXPECT_EQ(readBytes(path), old);
        return;
    }
    ASSERT_EQ(doc.Save(path), 1) << doc.GetSaveError().toStdString();

    const QByteArray bytes = readBytes(path);
    // The declaration is followed directly by the root element, with nothing between them.
    EXPECT_TRUE(bytes.startsWith(kDeclaration + "<item>")) << bytes.constData();
    EXPECT_TRUE(isWindows1252(bytes)) << bytes.toHex().constData();

    CToviXmlDocument again;
    // Reading from the file goes through its declared encoding, unlike LoadXML, which takes
    // decoded text.
    ASSERT_EQ(again.Load(path), 1) << again.GetParseError().toStdString() << "\n" << bytes.constData();
    EXPECT_EQ(fetch(again.AsNode().GetNode(0), kind.kind), sample.text) << bytes.constData();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, XmlEncodingRoundTrip,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kSamples)),
                         [](const ::testing::TestParamInfo<RoundTrip>& info)
                         {
                             std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                                std::get<1>(info.param).name;
                             // "unmapped bytes" has a space, and googletest accepts only letters,
                             // digits and underscores in parameter names.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(XmlEncoding, CharactersOfWindows1252AreWrittenAsSingleBytes)
{
    CToviXmlDocument doc;
    ASSERT_EQ(doc.LoadXML(QStringLiteral("<a v=\"€é\">œ“”</a>")), 1);
    const QString path = scratchFolder(QStringLiteral("bytes")) + QStringLiteral("/a.xml");
    ASSERT_EQ(doc.Save(path), 1);
    // Each of the five characters becomes a single byte with no reference, and the file ends with
    // one newline after the root's end tag.
    EXPECT_EQ(readBytes(path), kDeclaration + "<a v=\"\x80\xE9\">\x9C\x93\x94</a>\n");
}

TEST(XmlEncoding, OtherCharactersBecomeReferencesAndCdataBecomesText)
{
    CToviXmlDocument doc;
    ASSERT_EQ(
        doc.LoadXML(QStringLiteral("<a v=\"ł\"><p>ł</p><c><![CDATA[<ł>]]></c><d><![CDATA[<é>]]></d></a>")),
        1);
    const QString path = scratchFolder(QStringLiteral("references")) + QStringLiteral("/a.xml");
    ASSERT_EQ(doc.Save(path), 1);
    const QByteArray bytes = readBytes(path);
    EXPECT_TRUE(bytes.contains("v=\"&#322;\"")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("<p>&#322;</p>")) << bytes.constData();
    // Character references are not recognised inside CDATA, so a section holding a character
    // outside windows-1252 is written as escaped text instead.
    EXPECT_TRUE(bytes.contains("<c>&lt;&#322;&gt;</c>")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("<d><![CDATA[<\xE9>]]></d>")) << "a CDATA section that fits stays one";
    // The document in memory still holds the CDATA section.
    EXPECT_EQ(doc.AsNode().GetNode(QStringLiteral("c")).GetNode(0).NodeType(),
              QStringLiteral("cdatasection"));
}

TEST(XmlEncoding, TextInMemoryIsReadAsUtf8WhateverItsDeclarationSays)
{
    CToviXmlDocument doc;
    // LoadXML takes an already decoded QString, so the declared encoding is ignored.
    ASSERT_EQ(doc.LoadXML(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\" ?><a>łó€</a>")), 1)
        << doc.GetParseError().toStdString();
    EXPECT_EQ(doc.AsNode().GetText(), QStringLiteral("łó€"));
    ASSERT_EQ(doc.LoadXML(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-7\"?><a>Ωμέγα</a>")), 1);
    EXPECT_EQ(doc.AsNode().GetText(), QStringLiteral("Ωμέγα"));
    // GetXML replaces the declaration that was read in with the program's own windows-1252 one.
    EXPECT_TRUE(doc.GetXML().startsWith(QString::fromLatin1(kDeclaration) + QStringLiteral("<a>Ωμέγα</a>")));
}

TEST(XmlEncoding, FilesAreReadInTheirDeclaredEncoding)
{
    const QString folder = scratchFolder(QStringLiteral("declared"));
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"windows-1252", kDeclaration + "<a>\x80\xE9\x9C</a>"},
        {"utf-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xE2\x82\xAC\xC3\xA9\xC5\x93</a>"},
        {"no declaration", "<a>\xE2\x82\xAC\xC3\xA9\xC5\x93</a>"},
        {"utf-16", QByteArray("\xFF\xFE<\0a\0>\0\xAC\x20\xE9\0\x53\x01<\0/\0a\0>\0", 22)},
    };
    for (const Case& c : cases)
    {
        // Every case reuses the same path, so each write must replace the previous case's bytes.
        const QString path = folder + QStringLiteral("/file.xml");
        ASSERT_TRUE(writeBytes(path, c.bytes));
        CToviXmlDocument doc;
        ASSERT_EQ(doc.Load(path), 1) << c.name << ": " << doc.GetParseError().toStdString();
        // All four encodings must decode to the same three characters.
        EXPECT_EQ(doc.AsNode().GetText(), QStringLiteral("€éœ")) << c.name;
    }
}
