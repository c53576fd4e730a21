// CToviDynVarCollection, CToviDynVar and the toviDynVarGen tool.
#include "CToviDynVarCollection.h"
#include "toviTestConfig.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <ostream>
#include <set>
#include <sys/stat.h>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace
{
// Each test gets its own temporary directory under TOVI_TEST_TMP when that variable is set, else
// under the system temp folder. QTemporaryDir removes the directory and its contents when the
// fixture is destroyed, so tests leave no files behind.
class DynVarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An unset or empty TOVI_TEST_TMP falls back to QDir::tempPath(). QTemporaryDir replaces
        // the XXXXXX with random characters, so concurrent test runs never share a directory.
        const QByteArray base = qgetenv("TOVI_TEST_TMP");
        dir =
            std::make_unique<QTemporaryDir>(base.isEmpty() ? QDir::tempPath() + "/dynvar-XXXXXX"
                                                           : QString::fromLocal8Bit(base) + "/dynvar-XXXXXX");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // directory that could not be created.
        ASSERT_TRUE(dir->isValid());
    }

    // Names may hold subpaths such as "plain.txt/below.bin", which can never exist because
    // plain.txt is a regular file; several error cases rely on that.
    QString path(const QString& name) const { return dir->filePath(name); }

    // WriteOnly truncates an existing file, so rewriting "out.bin" or "source.txt" replaces the
    // old content. An ASSERT here only leaves this helper, but the calling test is still marked
    // failed.
    void writeFile(const QString& name, const QByteArray& content) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }

    // An unreadable or missing file yields an empty array, so callers see a size mismatch rather
    // than a crash.
    QByteArray readFile(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Hidden entries are included so a leftover temporary file whose name starts with a dot would
    // still show. Sorting by name keeps comparisons against literal lists stable.
    QStringList listing() const
    {
        return QDir(dir->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    std::unique_ptr<QTemporaryDir> dir;
};

// Builds one fixed-size field: the text is cut to size bytes and padded with zeros. For example,
// field("$A", 100) gives 2 bytes and 98 zeros, while a 100-byte text gets no terminator at all.
QByteArray field(const QByteArray& text, int size)
{
    QByteArray f = text.left(size);
    f.append(QByteArray(size - f.size(), '\0'));
    return f;
}

// One on-disk record is 100 + 100 + 100 + 30 = 330 bytes, with the fields in name, second, third,
// fourth order. Tests build expected files and byte images with it.
QByteArray record(const QByteArray& name, const QByteArray& second, const QByteArray& third,
                  const QByteArray& fourth)
{
    return field(name, 100) + field(second, 100) + field(third, 100) + field(fourth, 30);
}

// The UTF-8 byte length of the result is count times the character's width: ą, ł and λ take 2
// bytes, 日 takes 3 and 😀 takes 4.
QString repeat(const char* utf8, int count)
{
    return QString::fromUtf8(utf8).repeated(count);
}

// ---- Loading ------------------------------------------------------------

TEST_F(DynVarTest, A660ByteFileLoadsTwoDefinitions)
{
    writeFile("two.bin",
              record("$A", "second A", "third A", "%.1f A") + record("$B", "second B", "third B", "%.0f"));
    // Checks that the helper produced exactly two 330-byte records before the loader is judged.
    ASSERT_EQ(QFileInfo(path("two.bin")).size(), 660);
    CToviDynVarCollection collection(path("two.bin"));
    EXPECT_EQ(collection.GetLastError(), toviSuccess);
    ASSERT_EQ(collection.GetCount(), 2);
    // operator[] looks a definition up by exact name and gives nullptr when none matches.
    const CToviDynVar* a = collection["$A"];
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName(), "$A");
    EXPECT_EQ(a->GetSecond(), "second A");
    EXPECT_EQ(a->GetThird(), "third A");
    EXPECT_EQ(a->GetFourth(), "%.1f A");
    // The descriptive getters return the same text as the second, third and fourth field getters.
    EXPECT_EQ(a->GetDisplayText(), a->GetSecond());
    EXPECT_EQ(a->GetNutrientLabel(), a->GetThird());
    EXPECT_EQ(a->GetNumberFormat(), a->GetFourth());
    ASSERT_NE(collection["$B"], nullptr);
    EXPECT_EQ(collection["$B"]->GetFourth(), "%.0f");
    EXPECT_EQ(collection["$a"], nullptr) << "names are case-sensitive";
}

// Each file is loaded into a fresh collection; every failure must leave no definitions, no first
// entry and a non-empty message.
TEST_F(DynVarTest, BrokenFilesLeaveAnEmptyCollection)
{
    // The folder and plain.txt are created once, before the loop; later cases name them or a path
    // under them.
    ASSERT_TRUE(QDir(dir->path()).mkdir("folder"));
    writeFile("plain.txt", "x");
    const QByteArray two = record("$A", "a", "a", "a") + record("$B", "b", "b", "b");
    struct Case
    {
        const char* name;
        // QByteArray("") is empty but not null, so the empty case writes a 0-byte file, while a
        // null array writes nothing.
        QByteArray content; // null: do not write
        toviError expected;
    };
    // Sizes that are not a multiple of 330 (661 = two records plus one byte, 329 = one byte short
    // of a record) are corrupt. A 0-byte file reports toviErrNoProfile instead. A missing file, a
    // directory and a path under a regular file all report toviErrFileOpen.
    const Case cases[] = {
        {"661.bin", two + "x", toviErrCorruptFile},
        {"329.bin", two.left(329), toviErrCorruptFile},
        {"empty.bin", QByteArray(""), toviErrNoProfile},
        {"missing.bin", QByteArray(), toviErrFileOpen},
        {"folder", QByteArray(), toviErrFileOpen},
        {"plain.txt/below.bin", QByteArray(), toviErrFileOpen},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.content.isNull())
            writeFile(c.name, c.content);
        CToviDynVarCollection collection(path(c.name));
        EXPECT_EQ(collection.GetLastError(), c.expected);
        EXPECT_EQ(collection.GetCount(), 0);
        EXPECT_EQ(collection.GetFirst(), nullptr);
        EXPECT_FALSE(collection.GetErrorString().isEmpty());
    }
}

TEST_F(DynVarTest, UnterminatedFieldsAndDuplicateNamesLoad)
{
    // A field without its zero stops at the field's end; a later record of
    // the same name replaces the earlier one.
    writeFile("odd.bin", record(QByteArray(100, 'N'), "s", "t", QByteArray(30, 'F')) +
                             record("$D", "first", "t", "f") + record("$D", "second", "t", "f"));
    // The count is 2, one N-named definition and one "$D", because the duplicate replaces rather
    // than adds.
    CToviDynVarCollection collection(path("odd.bin"));
    EXPECT_EQ(collection.GetLastError(), toviSuccess);
    EXPECT_EQ(collection.GetCount(), 2);
    // A name filling all 100 bytes without a zero comes back as all 100 characters.
    const CToviDynVar* odd = collection[QString(100, 'N')];
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetFourth(), QString(30, 'F'));
    ASSERT_NE(collection["$D"], nullptr);
    // "second" proves the later of the two "$D" records won.
    EXPECT_EQ(collection["$D"]->GetSecond(), "second");
}

// ---- CreateVar ----------------------------------------------------------

struct CreateCase
{
    const char* label;
    QString name, second, third, fourth;
    // Whether CreateVar should return a definition for these four values.
    bool accepted;
};

// TEST_P needs a fixture type derived from TestWithParam, even one with no members.
class CreateVarLengths : public ::testing::TestWithParam<CreateCase>
{
};

TEST_P(CreateVarLengths, CountsUtf8BytesAgainstTheFields)
{
    const CreateCase& c = GetParam();
    // Loading from a path that cannot exist fails with toviErrFileOpen but leaves an empty, usable
    // collection. The assert pins that starting state before CreateVar is tried.
    CToviDynVarCollection collection(QStringLiteral("/nonexistent/dynvar.bin"));
    ASSERT_EQ(collection.GetLastError(), toviErrFileOpen);
    CToviDynVar* var = collection.CreateVar(c.name, c.second, c.third, c.fourth);
    // A rejected definition gives nullptr and must not be added to the collection.
    if (!c.accepted)
    {
        EXPECT_EQ(var, nullptr);
        EXPECT_EQ(collection.GetCount(), 0) << "nothing is added";
        return;
    }
    ASSERT_NE(var, nullptr);
    EXPECT_EQ(collection.GetCount(), 1);
    EXPECT_EQ(collection[c.name], var);
    EXPECT_EQ(var->GetName(), c.name);
    EXPECT_EQ(var->GetSecond(), c.second);
    EXPECT_EQ(var->GetThird(), c.third);
    EXPECT_EQ(var->GetFourth(), c.fourth);
    // For accepted values, the byte after the longest allowed text is still zero: 99 name bytes in
    // the 100-byte field and 29 fourth-field bytes in the 30-byte field.
    EXPECT_EQ(var->m_szName[99], '\0');
    EXPECT_EQ(var->m_szFourth[29], '\0');
}

// A non-empty value for the fields a case is not testing.
const QString ok = QStringLiteral("ok");

// Each field is probed on both sides of its limit: a field of N bytes takes at most N - 1 UTF-8
// bytes, and no field may be empty. Lengths count UTF-8 bytes, not QString units; 😀 is 2 UTF-16
// units but 4 bytes. The name generator uses each label as the test name, so labels must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    DynVar, CreateVarLengths,
    ::testing::Values(CreateCase{"Short", "$X", ok, ok, ok, true},
                      CreateCase{"Fourth29", "$X", ok, ok, QString(29, 'f'), true},
                      CreateCase{"Fourth30", "$X", ok, ok, QString(30, 'f'), false},
                      CreateCase{"Name99", QString(99, 'n'), ok, ok, ok, true},
                      CreateCase{"Name100", QString(100, 'n'), ok, ok, ok, false},
                      CreateCase{"Second100", "$X", QString(100, 's'), ok, ok, false},
                      CreateCase{"Third100", "$X", ok, QString(100, 't'), ok, false},
                      CreateCase{"EmptyName", "", ok, ok, ok, false},
                      CreateCase{"EmptySecond", "$X", "", ok, ok, false},
                      CreateCase{"EmptyThird", "$X", ok, "", ok, false},
                      CreateCase{"EmptyFourth", "$X", ok, ok, "", false},
                      // 14 Polish letters of 2 bytes fit the fourth field, 15 (30 bytes) do not.
                      CreateCase{"PolishFourth28Bytes", "$X", ok, ok, repeat("ą", 14), true},
                      CreateCase{"PolishFourth30Bytes", "$X", ok, ok, repeat("ą", 15), false},
                      // 33 Japanese characters are 99 bytes, 34 are 102.
                      CreateCase{"JapaneseName99Bytes", repeat("日", 33), ok, ok, ok, true},
                      CreateCase{"JapaneseName102Bytes", repeat("日", 34), ok, ok, ok, false},
                      // 24 emoji are 96 bytes (48 UTF-16 units), 25 are 100.
                      CreateCase{"EmojiThird96Bytes", "$X", ok, repeat("😀", 24), ok, true},
                      CreateCase{"EmojiThird100Bytes", "$X", ok, repeat("😀", 25), ok, false},
                      CreateCase{"GreekSecond98Bytes", "$X", repeat("λ", 49), ok, ok, true},
                      CreateCase{"GreekSecond100Bytes", "$X", repeat("λ", 50), ok, ok, false}),
    [](const ::testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.label); });

// A name already present returns the stored definition as it is. The third call passes values that
// would fail every check, and it still returns the same pointer.
TEST_F(DynVarTest, CreateVarWithAnExistingNameReturnsItUnchanged)
{
    CToviDynVarCollection collection(path("none.bin"));
    CToviDynVar* first = collection.CreateVar("$X", "a", "b", "c");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(collection.CreateVar("$X", "other", "other", "other"), first);
    EXPECT_EQ(collection.CreateVar("$X", "", QString(200, 't'), QString(40, 'f')), first)
        << "the existing definition is found before any length check";
    EXPECT_EQ(collection.GetCount(), 1);
    EXPECT_EQ(first->GetSecond(), "a");
    EXPECT_EQ(first->GetThird(), "b");
    EXPECT_EQ(first->GetFourth(), "c");
}

TEST_F(DynVarTest, DeleteLookUpAndEnumerate)
{
    CToviDynVarCollection collection(path("none.bin"));
    // Names are created out of order, and the enumeration is compared as a set, so no particular
    // order is assumed.
    for (const char* name : {"$C", "$A", "$B"})
        ASSERT_NE(collection.CreateVar(name, "s", "t", "f"), nullptr);
    // GetNext before any GetFirst gives nullptr.
    EXPECT_EQ(collection.GetNext(), nullptr) << "no enumeration started";

    std::set<QString> seen;
    // GetFirst restarts the enumeration, and GetNext advances until it gives nullptr.
    for (CToviDynVar* var = collection.GetFirst(); var; var = collection.GetNext())
        seen.insert(var->GetName());
    EXPECT_EQ(seen, (std::set<QString>{"$A", "$B", "$C"}));
    EXPECT_EQ(collection.GetNext(), nullptr) << "stays at the end";

    // Deleting the definition just returned does not break the enumeration.
    CToviDynVar* var = collection.GetFirst();
    const QString firstName = var->GetName();
    // The definition just returned by GetFirst is deleted mid-enumeration; GetNext must still
    // yield the other two.
    collection.DeleteVar(firstName);
    int rest = 0;
    for (var = collection.GetNext(); var; var = collection.GetNext())
        ++rest;
    EXPECT_EQ(rest, 2);
    EXPECT_EQ(collection[firstName], nullptr);
    EXPECT_EQ(collection.GetCount(), 2);

    // Deleting a name that is not present changes nothing.
    collection.DeleteVar("$missing");
    EXPECT_EQ(collection.GetCount(), 2);
}

// ---- Text fields --------------------------------------------------------

TEST(DynVarTextField, CutsOnlyAtCharacterBoundaries)
{
    // Exercises toviSetTextField and toviGetTextField directly on a raw buffer, without a
    // collection.
    struct Case
    {
        QString text;
        std::size_t size;
        QString stored;
        bool fits;
    };
    // Worked cases: "abcd" in a 4-byte field keeps "abc" plus the terminator and returns false.
    // Twenty ą are 40 bytes for a 30-byte field; a 15th letter would end at byte 30, leaving no
    // terminator, so 14 are kept. Ten 日 are exactly 30 bytes and keep 9. A character is never
    // split.
    const Case cases[] = {
        {"abc", 4, "abc", true},
        {"abcd", 4, "abc", false},
        {repeat("ą", 20), 30, repeat("ą", 14), false}, // 28 bytes, 2 left
        {repeat("ą", 14) + "x", 30, repeat("ą", 14) + "x", true},
        {repeat("日", 10), 30, repeat("日", 9), false},             // 27 bytes
        {repeat("😀", 8), 30, repeat("😀", 7), false},                // 28 bytes
        {repeat("λ", 60), 100, repeat("λ", 49), false},             // 98 bytes
        {"a" + repeat("😀", 30), 100, "a" + repeat("😀", 24), false}, // 97 bytes
        {"", 30, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text.toStdString());
        // 0x7F marks untouched bytes. The largest size is 100, so buffer[c.size] stays inside the
        // 128 bytes.
        char buffer[128];
        std::memset(buffer, 0x7F, sizeof buffer);
        EXPECT_EQ(toviSetTextField(buffer, c.size, c.text), c.fits);
        EXPECT_EQ(toviGetTextField(buffer, c.size), c.stored);
        // Every byte from the end of the stored text up to the field's end must be zero: the
        // setter pads the whole field, not just one terminator.
        const std::size_t used = std::size_t(c.stored.toUtf8().size());
        for (std::size_t i = used; i < c.size; ++i)
            EXPECT_EQ(buffer[i], '\0') << "padding at " << i;
        // The byte right after the field must keep its marker value.
        EXPECT_EQ(buffer[c.size], 0x7F) << "nothing written past the field";
    }
}

// Setters cut like toviSetTextField and return false when they cut; the cut text is what Serialize
// writes and a new load reads back.
TEST_F(DynVarTest, SettersCutAndSurviveSerialize)
{
    CToviDynVarCollection collection(path("cut.bin"));
    CToviDynVar* var = collection.CreateVar("$CUT", "s", "t", "f");
    ASSERT_NE(var, nullptr);
    // 34 × 3 = 102 bytes for a 100-byte field, so 33 characters (99 bytes) are kept.
    EXPECT_FALSE(var->SetSecond(repeat("日", 34)));
    EXPECT_FALSE(var->SetThird("Zażółć " + repeat("😀", 30)));
    // 20 ł are 40 bytes against 29, so the text is cut. 14 ł are 28 bytes and fit. 13 ł plus an
    // emoji is 26 + 4 = 30 bytes, so the emoji is dropped whole and the call still replaces the
    // value, as the reload below shows.
    EXPECT_FALSE(var->SetFourth(repeat("ł", 20)));
    EXPECT_TRUE(var->SetFourth(repeat("ł", 14)));
    EXPECT_FALSE(var->SetFourth(repeat("ł", 13) + "😀"));
    ASSERT_EQ(collection.Serialize(), toviSuccess);

    CToviDynVarCollection loaded(path("cut.bin"));
    ASSERT_EQ(loaded.GetLastError(), toviSuccess);
    const CToviDynVar* back = loaded["$CUT"];
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetSecond(), repeat("日", 33));
    EXPECT_EQ(back->GetThird(), "Zażółć " + repeat("😀", 22)); // 11 + 88 = 99 bytes
    EXPECT_EQ(back->GetFourth(), repeat("ł", 13));
}

// ---- Serialize ----------------------------------------------------------

TEST_F(DynVarTest, SerializeRoundTripKeepsNonAsciiText)
{
    struct Definition
    {
        QString name, second, third, fourth;
    };
    // The last definition puts 99 bytes in each of the first three fields (33 × 3, 49 × 2 + 1, 24
    // × 4 + 3) and 29 bytes in the fourth (14 × 2 + 1).
    const Definition definitions[] = {
        {"$DYNVAR_POLSKI", "Zażółć gęślą jaźń", "Błonnik", "%.1f źdźbła"},
        {"$DYNVAR_ΕΛΛΗΝΙΚΑ", "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία", "Πρωτεΐνες", "%.0f γρ."},
        {"$DYNVAR_日本語", "いろはにほへと ちりぬるを", "食物繊維", "%.1f グラム"},
        {"$DYNVAR_EMOJI", "🍎🥦🥩🍞", "🔥 Energy", "%.0f 🔥"},
        // Every field full to the last byte before the terminator.
        {repeat("名", 33), repeat("ę", 49) + "x", repeat("😀", 24) + "abc", repeat("ß", 14) + "%"},
    };
    {
        CToviDynVarCollection collection(path("round.bin"));
        for (const Definition& d : definitions)
            ASSERT_NE(collection.CreateVar(d.name, d.second, d.third, d.fourth), nullptr)
                << d.name.toStdString();
        ASSERT_EQ(collection.Serialize(), toviSuccess) << collection.GetErrorString().toStdString();
    }
    const QByteArray bytes = readFile("round.bin");
    // Five definitions of 330 bytes each: 1650 bytes, with no header or separator.
    ASSERT_EQ(bytes.size(), 5 * 330);

    // The file holds the records exactly in the 330-byte record layout.
    std::set<QByteArray> records;
    // Records are compared as a set because their order on disk is not assumed. Each expected
    // image is built with record(), so any difference in padding fails the match.
    for (int i = 0; i < 5; ++i)
        records.insert(bytes.mid(i * 330, 330));
    for (const Definition& d : definitions)
        EXPECT_TRUE(
            records.count(record(d.name.toUtf8(), d.second.toUtf8(), d.third.toUtf8(), d.fourth.toUtf8())))
            << d.name.toStdString();

    CToviDynVarCollection loaded(path("round.bin"));
    ASSERT_EQ(loaded.GetLastError(), toviSuccess);
    ASSERT_EQ(loaded.GetCount(), 5);
    for (const Definition& d : definitions)
    {
        SCOPED_TRACE(d.name.toStdString());
        const CToviDynVar* var = loaded[d.name];
        ASSERT_NE(var, nullptr);
        EXPECT_EQ(var->GetSecond(), d.second);
        EXPECT_EQ(var->GetThird(), d.third);
        EXPECT_EQ(var->GetFourth(), d.fourth);
    }
}

TEST_F(DynVarTest, SerializeOfAnEmptyCollectionDeletesTheFile)
{
    writeFile("one.bin", record("$A", "a", "a", "a"));
    CToviDynVarCollection collection(path("one.bin"));
    ASSERT_EQ(collection.GetCount(), 1);
    collection.DeleteVar("$A");
    // An empty collection reports toviErrNoProfile from Serialize and removes the file. Calling it
    // again with no file present reports the same code.
    EXPECT_EQ(collection.Serialize(), toviErrNoProfile);
    EXPECT_EQ(collection.GetLastError(), toviErrNoProfile);
    EXPECT_FALSE(QFile::exists(path("one.bin")));
    EXPECT_EQ(collection.Serialize(), toviErrNoProfile) << "no file to delete";
}

TEST_F(DynVarTest, SerializeFailuresKeepTheOldFileAndLeaveNothingBehind)
{
    writeFile("plain.txt", "x");
    // The parent of the target is a regular file, so nothing can be created there.
    CToviDynVarCollection below(path("plain.txt/below.bin"));
    ASSERT_NE(below.CreateVar("$A", "a", "a", "a"), nullptr);
    EXPECT_EQ(below.Serialize(), toviErrFileOpen);
    EXPECT_FALSE(below.GetErrorString().isEmpty());

    // Serialize does not create missing parent directories.
    CToviDynVarCollection missing(path("no/folder.bin"));
    ASSERT_NE(missing.CreateVar("$A", "a", "a", "a"), nullptr);
    EXPECT_EQ(missing.Serialize(), toviErrFileOpen);

    // The target cannot be replaced (a folder stands there): the temporary
    // file is removed and the target is untouched.
    ASSERT_TRUE(QDir(dir->path()).mkpath("target.bin/inside"));
    CToviDynVarCollection blocked(path("target.bin"));
    ASSERT_NE(blocked.CreateVar("$A", "a", "a", "a"), nullptr);
    EXPECT_EQ(blocked.Serialize(), toviErrFileOpen);
    EXPECT_TRUE(QFileInfo(path("target.bin/inside")).isDir());
    // Only the two entries the test made remain: no temporary file sits beside the target, and
    // neither "no" nor a file under plain.txt was created.
    EXPECT_EQ(listing(), (QStringList{"plain.txt", "target.bin"}));
}

TEST_F(DynVarTest, SerializeReplacesTheFileWhole)
{
    writeFile("defs.bin", record("$OLD", "o", "o", "o"));
    // A non-default mode lets the test see whether the replacement takes over the old file's
    // permissions.
    ASSERT_EQ(::chmod(QFile::encodeName(path("defs.bin")).constData(), 0640), 0);
    CToviDynVarCollection collection(path("defs.bin"));
    ASSERT_NE(collection.CreateVar("$NEW", "n", "n", "n"), nullptr);
    ASSERT_EQ(collection.Serialize(), toviSuccess);
    EXPECT_EQ(listing(), QStringList{"defs.bin"}) << "no temporary file remains";
    // Two records: "$OLD", read when the collection was built, and "$NEW". The whole collection is
    // written, not appended to the old content.
    EXPECT_EQ(QFileInfo(path("defs.bin")).size(), 2 * 330);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path("defs.bin")).constData(), &st), 0);
    // Masking with 07777 keeps the permission and special bits and drops the file-type bits of
    // st_mode.
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the replaced file keeps its permissions";

    CToviDynVarCollection fresh(path("fresh.bin"));
    ASSERT_NE(fresh.CreateVar("$A", "a", "a", "a"), nullptr);
    ASSERT_EQ(fresh.Serialize(), toviSuccess);
    ASSERT_EQ(::stat(QFile::encodeName(path("fresh.bin")).constData(), &st), 0);
    // A target with no earlier file is expected to get mode 0644.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
}

// ---- The shipped definitions and their generator ---------------------------

TEST(DynVarShipped, HoldsTheSixDietTotals)
{
    // TOVI_TEST_SHARE_DIR comes from toviTestConfig.h and joins with the literal by string-literal
    // concatenation.
    CToviDynVarCollection collection(QStringLiteral(TOVI_TEST_SHARE_DIR "/toviDynVar.bin"));
    ASSERT_EQ(collection.GetLastError(), toviSuccess) << collection.GetErrorString().toStdString();
    struct Expected
    {
        const char* name;
        const char* display;
        const char* label;
        const char* format;
        // %.0f rounds 1234.56 to 1235 and %.1f to 1234.6.
        const char* formatted; // the format applied to 1234.56
    };
    const Expected expected[] = {
        {"$DYNVAR_TOTAL_ENERGY", "0 kcal", "Energy", "%.0f kcal", "1235 kcal"},
        {"$DYNVAR_TOTAL_PROTEINS", "0 g", "Proteins", "%.1f g", "1234.6 g"},
        {"$DYNVAR_TOTAL_FAT", "0 g", "Fat", "%.1f g", "1234.6 g"},
        {"$DYNVAR_TOTAL_CARBS", "0 g", "Carbs", "%.1f g", "1234.6 g"},
        {"$DYNVAR_TOTAL_FIBER", "0 g", "Fiber", "%.1f g", "1234.6 g"},
        {"$DYNVAR_TOTAL_SODIUM", "0 mg", "Sodium", "%.0f mg", "1235 mg"},
    };
    EXPECT_EQ(collection.GetCount(), 6);
    EXPECT_EQ(QFileInfo(TOVI_TEST_SHARE_DIR "/toviDynVar.bin").size(), 6 * 330);
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.name);
        const CToviDynVar* var = collection[e.name];
        ASSERT_NE(var, nullptr);
        EXPECT_EQ(var->GetDisplayText(), e.display);
        EXPECT_EQ(var->GetNutrientLabel(), e.label);
        EXPECT_EQ(var->GetNumberFormat(), e.format);
        char text[64];
        // The raw fourth field is used as the format with one double argument, so each shipped
        // format must hold exactly one floating-point conversion.
        std::snprintf(text, sizeof text, var->m_szFourth, 1234.56);
        EXPECT_STREQ(text, e.formatted);
    }
}

// Runs the TOVI_DYNVARGEN tool on a source file in the test directory and checks the output with
// the same loader.
class DynVarGenerator : public DynVarTest
{
protected:
    // Runs the tool; returns its exit code and keeps its error output.
    int run(const QByteArray& source)
    {
        writeFile("source.txt", source);
        QProcess tool;
        // The tool takes the source path, then the output path.
        tool.start(TOVI_DYNVARGEN, {path("source.txt"), path("out.bin")});
        // A 30-second limit; EXPECT records a timeout but lets the exit code and error output
        // still be read.
        EXPECT_TRUE(tool.waitForFinished(30000));
        errors = QString::fromUtf8(tool.readAllStandardError());
        // A crash is reported as -1, so it can never be mistaken for a successful exit code of 0.
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }
    QString errors;
};

TEST_F(DynVarGenerator, WritesTheDefinitions)
{
    // The source mixes a comment, a blank line, spaces around fields and a CRLF ending, all of
    // which must be ignored; the fields come back as "0 g", not " 0 g ". "%5.2e%%" is accepted
    // because %% is a literal percent sign, not a second conversion.
    ASSERT_EQ(run("# comment\n\n  $DYNVAR_A | 0 g | Fat | %.1f g \r\n$DYNVAR_B|0 🔥|Énergie|%5.2e%%\n"), 0)
        << errors.toStdString();
    CToviDynVarCollection collection(path("out.bin"));
    ASSERT_EQ(collection.GetLastError(), toviSuccess);
    ASSERT_EQ(collection.GetCount(), 2);
    ASSERT_NE(collection["$DYNVAR_A"], nullptr);
    EXPECT_EQ(collection["$DYNVAR_A"]->GetSecond(), "0 g");
    EXPECT_EQ(collection["$DYNVAR_A"]->GetThird(), "Fat");
    EXPECT_EQ(collection["$DYNVAR_A"]->GetFourth(), "%.1f g");
    ASSERT_NE(collection["$DYNVAR_B"], nullptr);
    EXPECT_EQ(collection["$DYNVAR_B"]->GetSecond(), "0 🔥");
    EXPECT_EQ(collection["$DYNVAR_B"]->GetThird(), "Énergie");

    // A second run starts from nothing, not from the old output.
    ASSERT_EQ(run("$DYNVAR_C|0|C|%.0f\n"), 0);
    CToviDynVarCollection again(path("out.bin"));
    EXPECT_EQ(again.GetCount(), 1);
}

TEST_F(DynVarGenerator, RejectsBadLines)
{
    struct Case
    {
        const char* label;
        QByteArray source;
        int line; // the line the message must name; 0 for a message without one
    };
    const Case cases[] = {
        {"three fields", "$DYNVAR_A|0 g|Fat\n", 1},
        {"five fields", "# c\n$DYNVAR_A|0 g|Fat|%.1f|x\n", 2},
        {"not a dynamic variable", "$VAR_A|0 g|Fat|%.1f g\n", 1},
        {"defined twice", "$DYNVAR_A|0|A|%.0f\n$DYNVAR_A|0|A|%.0f\n", 2},
        {"empty display text", "$DYNVAR_A||Fat|%.1f g\n", 1},
        {"format too long", "$DYNVAR_A|0|Fat|%.1f " + QByteArray(30, 'g') + "\n", 1},
        {"string conversion", "$DYNVAR_A|0|Fat|%s\n", 1},
        {"two conversions", "$DYNVAR_A|0|Fat|%.1f %.1f\n", 1},
        {"no conversion", "$DYNVAR_A|0|Fat|grams\n", 1},
        {"label too long", "$DYNVAR_A|0|" + QByteArray(100, 'L') + "|%.0f\n", 1},
        {"no definitions", "# only a comment\n", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A file already stands at the output path, so the check below shows that a failing run
        // leaves no output file even when one existed beforehand.
        writeFile("out.bin", "stale");
        EXPECT_NE(run(c.source), 0);
        EXPECT_FALSE(QFile::exists(path("out.bin"))) << "no output is left behind";
        if (c.line)
            EXPECT_TRUE(errors.contains(QStringLiteral("source.txt:%1:").arg(c.line)))
                << errors.toStdString();
        else
            EXPECT_FALSE(errors.isEmpty());
    }
}
} // namespace
