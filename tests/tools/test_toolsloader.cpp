// The tools loader on libraries built by the tests: which files it takes,
// in which order, how many, and what it makes of their texts and of a start
// that throws.

#include "CToviTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
QString Fixture(const QString& name)
{
    return QStringLiteral(TOVI_TEST_TOOLS "/") + name;
}

// A folder holding copies of fixture tools under the names given
// ("copy name" = "fixture name").
class ToolsFolder
{
public:
    bool Add(const QString& as, const QString& fixture) { return QFile::copy(Fixture(fixture), Path(as)); }
    bool Write(const QString& as, const QByteArray& bytes)
    {
        QFile file(Path(as));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    QString Path(const QString& name = {}) const { return m_Dir.path() + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_Dir;
};

QStringList Names(const CToviTools& tools)
{
    QStringList names;
    for (const toviToolTag& tool : tools.GetTools())
        names << tool.name;
    return names;
}

int Runs()
{
    const char* runs = std::getenv("TOVI_TOOL_RUNS");
    return runs ? std::atoi(runs) : 0;
}
} // namespace

// Broken libraries and files that are no libraries are skipped, silently,
// and the good ones around them are still taken, in name order.
TEST(ToolsLoader, SkipsWhatIsNoToolAndKeepsNameOrder)
{
    ToolsFolder folder;
    ASSERT_TRUE(folder.Add(QStringLiteral("b.so"), QStringLiteral("good.so")));
    ASSERT_TRUE(folder.Add(QStringLiteral("a.so"), QStringLiteral("marks.so")));
    ASSERT_TRUE(folder.Add(QStringLiteral("c-declines.so"), QStringLiteral("declines.so")));
    ASSERT_TRUE(folder.Add(QStringLiteral("c-onlystart.so"), QStringLiteral("onlystart.so")));
    ASSERT_TRUE(folder.Add(QStringLiteral("c-emptyname.so"), QStringLiteral("emptyname.so")));
    ASSERT_TRUE(folder.Add(QStringLiteral("c-unresolved.so"), QStringLiteral("unresolved.so")));
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 131 + 7) % 251);
    ASSERT_TRUE(folder.Write(QStringLiteral("c-random.so"), noise));
    ASSERT_TRUE(folder.Write(QStringLiteral("c-empty.so"), {}));
    ASSERT_TRUE(folder.Write(QStringLiteral("c-elf.so"), QByteArray("\x7f"
                                                                    "ELF\x02\x01\x01",
                                                                    7)));
    // Not named "*.so", a folder, links, a hidden file.
    ASSERT_TRUE(folder.Add(QStringLiteral("d.so.1"), QStringLiteral("good.so")));
    ASSERT_TRUE(folder.Add(QStringLiteral("d.SO"), QStringLiteral("good.so")));
    ASSERT_TRUE(folder.Add(QStringLiteral(".hidden.so"), QStringLiteral("good.so")));
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("x.so")));
    ASSERT_TRUE(QFile::link(folder.Path(QStringLiteral("b.so")), folder.Path(QStringLiteral("e-inside.so"))));
    ASSERT_TRUE(QFile::link(Fixture(QStringLiteral("good.so")), folder.Path(QStringLiteral("e-outside.so"))));
    ASSERT_TRUE(
        QFile::link(folder.Path(QStringLiteral("nothing")), folder.Path(QStringLiteral("e-dangling.so"))));

    CToviTools tools;
    EXPECT_EQ(tools.Load(folder.Path()), 2);
    EXPECT_EQ(Names(tools), (QStringList{QStringLiteral("Sets & <Reps>"), QStringLiteral("Test tool")}));
    EXPECT_EQ(tools.GetTools().at(1).path, QDir(folder.Path()).absoluteFilePath(QStringLiteral("b.so")));
}

// A missing or empty folder gives no tool; a loader that holds tools does
// not read again.
TEST(ToolsLoader, LoadsOnce)
{
    CToviTools none;
    EXPECT_EQ(none.Load(QStringLiteral("/nonexistent/tools")), 0);
    ToolsFolder empty;
    EXPECT_EQ(none.Load(empty.Path()), 0);

    ToolsFolder one;
    ASSERT_TRUE(one.Add(QStringLiteral("a.so"), QStringLiteral("good.so")));
    ToolsFolder two;
    ASSERT_TRUE(two.Add(QStringLiteral("a.so"), QStringLiteral("good.so")));
    ASSERT_TRUE(two.Add(QStringLiteral("b.so"), QStringLiteral("marks.so")));
    CToviTools tools;
    EXPECT_EQ(tools.Load(one.Path()), 1);
    EXPECT_EQ(tools.Load(two.Path()), 1);
    EXPECT_EQ(tools.GetCount(), 1);
}

// With 101 good libraries the first 100 in name order are held.
TEST(ToolsLoader, HoldsAtMostAHundred)
{
    ToolsFolder folder;
    for (int i = 0; i <= CToviTools::MaxTools; ++i)
        ASSERT_TRUE(
            folder.Add(QStringLiteral("t%1.so").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("good.so")));
    CToviTools tools;
    EXPECT_EQ(tools.Load(folder.Path()), CToviTools::MaxTools);
    EXPECT_TRUE(tools.GetTools().first().path.endsWith(QLatin1String("/t000.so")));
    EXPECT_TRUE(tools.GetTools().last().path.endsWith(QLatin1String("/t099.so")));
}

// The texts are UTF-8, kept as given (marks and all), and cut to their
// buffers when a tool leaves no terminator.
TEST(ToolsLoader, ReadsTextsAsUtf8WithinTheirBuffers)
{
    ToolsFolder folder;
    ASSERT_TRUE(folder.Add(QStringLiteral("1.so"), QStringLiteral("marks.so")));
    ASSERT_TRUE(folder.Add(QStringLiteral("2.so"), QStringLiteral("utf8.so")));
    ASSERT_TRUE(folder.Add(QStringLiteral("3.so"), QStringLiteral("full.so")));
    CToviTools tools;
    ASSERT_EQ(tools.Load(folder.Path()), 3);
    const QList<toviToolTag>& list = tools.GetTools();
    EXPECT_EQ(list[0].description, QStringLiteral("a < b & c > d"));
    EXPECT_EQ(list[0].author, QStringLiteral("R&D \"Lab\""));
    EXPECT_EQ(list[1].name, QStringLiteral("Übung ☺ 🏋"));
    EXPECT_EQ(list[1].author, QStringLiteral("Zoë"));

    // "abcdefghij" repeated over 254 bytes; "é" (2 bytes) repeated: 127 of
    // them fit in 254 bytes exactly.
    EXPECT_EQ(list[2].name.size(), CToviTools::NameSize - 1);
    EXPECT_TRUE(list[2].name.startsWith(QLatin1String("abcdefghijabc")));
    EXPECT_EQ(list[2].description.size(), CToviTools::DescriptionSize - 1);
    EXPECT_EQ(list[2].author, QString(127, QChar(0xE9)));
}

TEST(ToolsLoader, TextOfDropsACutCharacter)
{
    struct Case
    {
        QByteArray bytes; // the buffer, exactly its size
        QString text;
    } cases[] = {
        {QByteArray("abc\0zz", 6), QStringLiteral("abc")},
        {QByteArray("abcdef", 6), QStringLiteral("abcde")},
        // "é" is C3 A9: the last byte given is the lead of a cut character.
        {QByteArray("ab\xC3\xA9\xC3x", 6), QStringLiteral("abé")},
        // "€" is E2 82 AC, cut after two bytes.
        {QByteArray("a\xE2\x82\xAC\xE2\x82x", 7), QStringLiteral("a€")},
        // A whole four-byte character just fits.
        {QByteArray("a\xF0\x9F\x8F\x8Bx", 6), QStringLiteral("a🏋")},
        // Bad bytes in the middle are shown as replacement characters.
        {QByteArray("a\xFFz\0", 4), QStringLiteral("a\uFFFDz")},
        {QByteArray("\0", 1), QString()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(CToviTools::TextOf(c.bytes.constData(), int(c.bytes.size())), c.text);
    }
}

// Start calls the tool; a bad index does nothing; a throw is caught and told.
TEST(ToolsLoader, StartsAndCatchesWhatAToolThrows)
{
    ToolsFolder folder;
    ASSERT_TRUE(folder.Add(QStringLiteral("a.so"), QStringLiteral("good.so")));
    ASSERT_TRUE(folder.Add(QStringLiteral("b.so"), QStringLiteral("throws.so")));
    CToviTools tools;
    ASSERT_EQ(tools.Load(folder.Path()), 2);

    const int before = Runs();
    QString why = QStringLiteral("stale");
    EXPECT_TRUE(tools.Start(0, why));
    EXPECT_EQ(why, QString());
    EXPECT_EQ(Runs(), before + 1);

    for (int index : {-1, 2, 100})
    {
        EXPECT_FALSE(tools.Start(index, why));
        EXPECT_EQ(why, QString());
    }
    EXPECT_EQ(Runs(), before + 1);

    EXPECT_FALSE(tools.Start(1, why));
    EXPECT_EQ(why, QStringLiteral("the tool broke"));
    EXPECT_FALSE(tools.Start(1, why));
    EXPECT_EQ(why, QStringLiteral("unknown exception"));
    // The good tool still runs.
    EXPECT_TRUE(tools.Start(0, why));
    EXPECT_EQ(Runs(), before + 2);
}
