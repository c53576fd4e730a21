// The options store on real files: which element a setting is, how values
// read back by type, what a write changes, and names that must not reach
// the selection path.

#include "CToviOptions.h"
#include "CToviPathBuilder.h"
#include "CToviXmlDocument.h"
#include "toviGetLoginObject.h"
#include "toviLoginScript.h"
#include "toviProfileTestUtils.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <limits>

namespace
{
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>";

// Each test works on options.xml in the folder named by TOVI_TEST_TMP, and SetUp removes that file
// so nothing left by an earlier test is read.
class Options : public testing::Test
{
protected:
    void SetUp() override
    {
        path = qEnvironmentVariable("TOVI_TEST_TMP") + QStringLiteral("/options.xml");
        QFile::remove(path);
    }

    void Write(const QByteArray& body) const
    {
        QFile file(path);
        // ASSERT_TRUE inside a helper only leaves the helper, so a failed open is reported while
        // the calling test still runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(kDeclaration) + body);
    }

    // The file holding one option per (section, name, value).
    void WriteOptions(std::initializer_list<std::array<const char*, 3>> options) const
    {
        QByteArray body = "<options>\n";
        // Each field is HTML-escaped so that a double quote, ampersand or angle bracket stays
        // inside its attribute; an apostrophe such as in "it's" needs no escaping inside double
        // quotes.
        for (const auto& option : options)
            body += QStringLiteral("<option section=\"%1\" name=\"%2\" value=\"%3\"/>\n")
                        .arg(QString::fromUtf8(option[0]).toHtmlEscaped(),
                             QString::fromUtf8(option[1]).toHtmlEscaped(),
                             QString::fromUtf8(option[2]).toHtmlEscaped())
                        .toUtf8();
        Write(body + "</options>\n");
    }

    QByteArray Read() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every option element as "section|name|value", in document order.
    QStringList Elements() const
    {
        // The file is read back through the XML document class, independently of the options
        // store, so the expected lists check what was actually saved.
        CToviXmlDocument document;
        if (!document.Load(path))
            return {QStringLiteral("<unreadable>")};
        QStringList result;
        // "//option" matches option elements at any depth, so an option appended outside the
        // options element would still appear here.
        CToviXmlNodeList list = document.AsNode().FindNodes(QStringLiteral("//option"));
        for (int i = 0; i < list.Count(); ++i)
        {
            const CToviXmlNode node = list.Node(i);
            result << QStringList{node.GetValue(QStringLiteral("section")),
                                  node.GetValue(QStringLiteral("name")),
                                  node.GetValue(QStringLiteral("value"))}
                          .join(QLatin1Char('|'));
        }
        return result;
    }

    // Every call builds a new store bound to the same path, so no two reads or writes in a test
    // share one object.
    CToviOptions options() const { return CToviOptions::ForFile(path); }

    QString path;
};

TEST_F(Options, FirstMatchingElementIsReadAndWritten)
{
    // Two elements share login/homepage: the read gives the first one's 3, and the write changes
    // only that element, leaving "2" and the order as they were.
    WriteOptions({{"login", "homepage", "3"}, {"login", "homepage", "2"}, {"login", "other", "9"}});
    int value = -1;
    ASSERT_TRUE(options().GetNumber("login", "homepage", value));
    EXPECT_EQ(value, 3);

    options().SetNumber("login", "homepage", 4);
    EXPECT_EQ(Elements(), (QStringList{"login|homepage|4", "login|homepage|2", "login|other|9"}));
}

// The first SetText for a missing option appends one element after the existing ones; later sets
// of the same option change its value only, and SetYesNo(true) saves the text "true".
TEST_F(Options, SettingAMissingOptionAppendsOneElementThenOnlyChangesItsValue)
{
    WriteOptions({{"login", "homepage", "1"}});
    options().SetText("calendar", "weekday", "2");
    EXPECT_EQ(Elements(), (QStringList{"login|homepage|1", "calendar|weekday|2"}));
    options().SetText("calendar", "weekday", "5");
    options().SetYesNo("calendar", "showtime", false);
    options().SetYesNo("calendar", "showtime", true);
    EXPECT_EQ(Elements(), (QStringList{"login|homepage|1", "calendar|weekday|5", "calendar|showtime|true"}));
    EXPECT_TRUE(Read().startsWith(kDeclaration));
}

TEST_F(Options, TextOfEveryKindRoundTrips)
{
    WriteOptions({{"login", "homepage", "1"}});
    // Markup, non-ASCII text, surrounding spaces and a null string each have to come back
    // unchanged.
    const QString texts[] = {
        QStringLiteral("<b>&amp; \"quoted\" it's</b>"),
        QStringLiteral("Zoë Łódź 東京 🏃"),
        QStringLiteral("  leading and trailing  "),
        QString(),
    };
    for (const QString& text : texts)
    {
        options().SetText("notes", "text", text);
        // The section and name hold XML specials and %1 %2, so the store has to treat them as
        // literal text rather than as markup or format arguments.
        options().SetText("a<&>\"b", "%1 %2", text);
        QString read = QStringLiteral("unread");
        ASSERT_TRUE(options().GetText("notes", "text", read)) << text.toStdString();
        EXPECT_EQ(read, text);
        read = QStringLiteral("unread");
        ASSERT_TRUE(options().GetText("a<&>\"b", "%1 %2", read));
        EXPECT_EQ(read, text);
    }
    // homepage plus the two options written in the loop; any count above 3 would mean a repeated
    // set appended instead of overwriting.
    EXPECT_EQ(Elements().size(), 3);
}

TEST_F(Options, NamesThatWouldLeaveTheQuotedTextAreNeverFound)
{
    // Here the section or name really contains an apostrophe, yet the cases below expect those
    // lookups to find nothing.
    WriteOptions({{"login", "homepage", "4"}, {"it's", "homepage", "5"}, {"login", "it's", "6"}});
    const QByteArray before = Read();
    struct Case
    {
        QString section;
        QString name;
    } cases[] = {
        {"it's", "homepage"},
        {"login", "it's"},
        // Would select login/homepage if pasted into the path.
        {"nothing' or @section='login", "homepage"},
        {"login", "x' or @name='homepage"},
        {"login", "homepage' or '1'='1"},
        {"login", QStringLiteral("home") + QChar(0) + QStringLiteral("page")},
        {"login']/..//option[@name='homepage", "homepage"},
    };
    for (const Case& c : cases)
    {
        QString text = QStringLiteral("untouched");
        int number = -1;
        EXPECT_FALSE(options().GetText(c.section, c.name, text))
            << c.section.toStdString() << " / " << c.name.toStdString();
        EXPECT_FALSE(options().GetNumber(c.section, c.name, number));
        EXPECT_EQ(text, QStringLiteral("untouched"));
        EXPECT_EQ(number, -1);
        options().SetText(c.section, c.name, QStringLiteral("7"));
    }
    EXPECT_EQ(Read(), before);
}

// The expectations follow a leading-integer parse: skip whitespace, take one sign, read decimal
// digits up to the first other character, and clamp to the int range; for example "0x10" stops
// after the 0, and "- 3" has no digit right after the sign, so it gives 0.
TEST_F(Options, NumbersReadAsTheirLeadingInteger)
{
    struct Case
    {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {"12abc", 12},
        {"  -7", -7},
        {"\t\n+5x", 5},
        {"4 2", 4},
        {"0x10", 0},
        {"abc", 0},
        {"", 0},
        {"- 3", 0},
        {"2147483647", std::numeric_limits<int>::max()},
        {"99999999999999999999", std::numeric_limits<int>::max()},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"-99999999999", std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases)
    {
        WriteOptions({{"n", "v", c.text}});
        // The sentinel 12345 shows that a value with no digits is still reported as found and
        // writes 0.
        int value = 12345;
        ASSERT_TRUE(options().GetNumber("n", "v", value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(Options, MissingSettingsLeaveTheCallersDefault)
{
    WriteOptions({{"login", "homepage", "1"}});
    int number = 77;
    bool yes = true;
    QString text = QStringLiteral("default");
    QString unit = QStringLiteral("kg");
    // Lookups are case-sensitive: "Homepage" and "Login" miss, and every output keeps the caller's
    // value.
    EXPECT_FALSE(options().GetNumber("login", "Homepage", number));
    EXPECT_FALSE(options().GetYesNo("calendar", "showtime", yes));
    EXPECT_FALSE(options().GetText("Login", "homepage", text));
    EXPECT_FALSE(options().GetUnit("weight", unit));
    EXPECT_EQ(number, 77);
    EXPECT_TRUE(yes);
    EXPECT_EQ(text, QStringLiteral("default"));
    EXPECT_EQ(unit, QStringLiteral("kg"));
}

TEST_F(Options, YesIsTrueInAnyLetterCase)
{
    struct Case
    {
        const char* text;
        bool yes;
    } cases[] = {{"true", true}, {"TRUE", true},   {"True", true},   {"tRuE", true},   {"1", false},
                 {"yes", false}, {"false", false}, {" true", false}, {"truer", false}, {"", false}};
    for (const Case& c : cases)
    {
        WriteOptions({{"calendar", "showtime", c.text}});
        // The variable starts at the opposite of the expected result, so a pass shows that
        // GetYesNo wrote it.
        bool yes = !c.yes;
        ASSERT_TRUE(options().GetYesNo("calendar", "showtime", yes)) << c.text;
        EXPECT_EQ(yes, c.yes) << c.text;
    }
}

// From the cases: "kg|[lb]|" gives lb, the first bracketed piece wins in "kg|[lb]|[st]|", and text
// after the bar is ignored, while a missing bar ("kg|[lb]"), empty brackets or a bar inside the
// brackets finds nothing.
TEST_F(Options, UnitIsTheBracketedPieceBeforeABar)
{
    struct Case
    {
        const char* list;
        const char* unit; // null: not found
    } cases[] = {
        {"kg|[lb]|", "lb"},         {"[kg]|lb|", "kg"}, {"km|[mile]|", "mile"},  {"kg|lb|", nullptr},
        {"kg|[lb]", nullptr},       {"[kg]", nullptr},  {"", nullptr},           {"[]|kg|", nullptr},
        {"[kg|lb]|", nullptr},      {"[[kg|lb|", "kg"}, {"kg|[lb]|[st]|", "lb"}, {"[kg]]|[lb]|", "lb"},
        {"cm|[inch]|tail", "inch"},
    };
    for (const Case& c : cases)
    {
        // GetUnit takes only the name and reads it from the conversion section.
        WriteOptions({{"conversion", "weight", c.list}});
        QString unit = QStringLiteral("unchanged");
        EXPECT_EQ(options().GetUnit("weight", unit), c.unit != nullptr) << c.list;
        EXPECT_EQ(unit, c.unit ? QString::fromLatin1(c.unit) : QStringLiteral("unchanged")) << c.list;
    }
}

TEST_F(Options, UnreadableFilesReadAsNotFoundAndAreNeverWritten)
{
    struct Case
    {
        const char* what;
        bool exists;
        QByteArray body;
    } cases[] = {
        {"missing", false, {}},
        {"malformed", true, "<options><option section=\"login\" name=\"homepage\" value=\"2\"></options>"},
        {"empty", true, ""},
        {"no options element", true,
         "<settings><option section=\"login\" name=\"homepage\" value=\"2\"/></settings>"},
    };
    // A missing, malformed, empty or wrongly rooted file has to read as not found, and neither set
    // may create, repair or rewrite it.
    for (const Case& c : cases)
    {
        QFile::remove(path);
        if (c.exists)
            Write(c.body);
        const QByteArray before = Read();
        QString text;
        int number = 5;
        EXPECT_FALSE(options().GetText("login", "homepage", text)) << c.what;
        EXPECT_FALSE(options().GetNumber("login", "homepage", number)) << c.what;
        EXPECT_EQ(number, 5);
        options().SetText("login", "homepage", QStringLiteral("3"));
        options().SetText("calendar", "weekday", QStringLiteral("3"));
        EXPECT_EQ(QFile::exists(path), c.exists) << c.what;
        EXPECT_EQ(Read(), before) << c.what;
    }
}

// The default object works on whoever is logged in, and on nothing while
// nobody is.
TEST(OptionsOfTheLogin, FollowTheLoggedInProfile)
{
    CToviLogin* login = toviGetLoginObject();
    login->LogOut();
    QString text;
    EXPECT_FALSE(CToviOptions().GetText("login", "homepage", text));
    CToviOptions().SetText("login", "homepage", QStringLiteral("2"));

    toviTestClearDataFolder();
    ASSERT_EQ(toviTestCreateProfile(QStringLiteral("mira"), "pw"), QString());
    {
        // The answer object is scoped so that it applies only to this LogIn call.
        toviTestLoginAnswer answer(QStringLiteral("mira"));
        ASSERT_EQ(login->LogIn(), toviSuccess);
    }

    int homepage = 0;
    // A newly created profile already has homepage 1 and the weight unit lb.
    ASSERT_TRUE(CToviOptions().GetNumber("login", "homepage", homepage));
    EXPECT_EQ(homepage, 1);
    QString weight;
    ASSERT_TRUE(CToviOptions().GetUnit("weight", weight));
    EXPECT_EQ(weight, QStringLiteral("lb"));

    CToviOptions().SetNumber("login", "homepage", 3);
    homepage = 0;
    // The number written through the default store is read back from the profile's own options
    // file, which shows where the write went.
    ASSERT_TRUE(CToviOptions::ForFile(CToviPathBuilder::GetProfileOptionsDataPath("mira"))
                    .GetNumber("login", "homepage", homepage));
    EXPECT_EQ(homepage, 3);

    login->LogOut();
    // After logout the same read fails again, so the store follows the current login on every
    // call.
    EXPECT_FALSE(CToviOptions().GetNumber("login", "homepage", homepage));
}
} // namespace
