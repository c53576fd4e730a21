/*
 * Checks the static CToviPathBuilder against real folders under the test data home. The data
 * folder comes from XDG_DATA_HOME, or from HOME plus .local/share when that is empty or relative.
 * Profile folders are named from a digest of the login and are created, with their subfolders,
 * when first asked for. Default files are written when missing or empty and kept otherwise, and
 * installation paths hang off GetAppPath. The builder reads the environment only in Initialize, so
 * DataHomeOverride calls it both on entry and on exit, and each test uses its own login so that
 * the folders the tests leave behind do not collide.
 */
#include "CToviFileException.h"
#include "CToviPathBuilder.h"
#include "toviTestConfig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <gtest/gtest.h>

namespace
{
// The "<missing>" marker makes an unreadable file differ visibly from an empty one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // A fatal assertion in a void helper only returns from the helper, so the test itself goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

QString dataHome()
{
    return qEnvironmentVariable("XDG_DATA_HOME");
}

// Points the builder at another data folder for one test, then back.
class DataHomeOverride
{
public:
    // The raw old value is saved for the destructor. An empty value counts as unset for the
    // builder, as the HOME-fallback test shows.
    explicit DataHomeOverride(const QByteArray& value) : m_Saved(qgetenv("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", value);
        CToviPathBuilder::Initialize();
    }
    ~DataHomeOverride()
    {
        qputenv("XDG_DATA_HOME", m_Saved);
        CToviPathBuilder::Initialize();
    }

private:
    QByteArray m_Saved;
};
} // namespace

TEST(PathBuilder, FoldersComeFromTheEnvironmentAndTheLibraryLocation)
{
    // Initialization at startup must already have produced valid paths. The app paths are compared
    // canonically so that links or relative forms still match.
    ASSERT_TRUE(CToviPathBuilder::IsValid());
    EXPECT_EQ(CToviPathBuilder::GetDataPath(), dataHome() + "/Zelmora");
    EXPECT_TRUE(QFileInfo(CToviPathBuilder::GetDataPath()).isDir());
    EXPECT_EQ(CToviPathBuilder::GetProfilesFile(), dataHome() + "/Zelmora/profiles.dat");
    EXPECT_EQ(QFileInfo(CToviPathBuilder::GetAppPath()).canonicalFilePath(),
              QFileInfo(TOVI_TEST_SHARE_DIR).canonicalFilePath());
}

TEST(PathBuilder, WithoutXdgDataHomeTheHomeFolderIsUsed)
{
    // Both an empty value and a relative one make the builder fall back to HOME.
    for (const QByteArray& value : {QByteArray(), QByteArray("relative/path")})
    {
        DataHomeOverride env(value);
        EXPECT_TRUE(CToviPathBuilder::IsValid());
        EXPECT_EQ(CToviPathBuilder::GetDataPath(), qEnvironmentVariable("HOME") + "/.local/share/Zelmora");
    }
}

// The folder name is the upper-case hex MD5 of the login's UTF-8 bytes, wrapped in braces, so
// logins that differ only in case get different folders.
TEST(PathBuilder, ProfileFolderIsTheUpperCaseMd5OfTheLoginBytes)
{
    const struct
    {
        QString login;
        QString folder;
    } cases[] = {
        {"abc", "{900150983CD24FB0D6963F7D28E17F72}"},
        {"ABC", "{902FBDD2B1DF0C4F70B4A5D23525E932}"},
        {"a", "{0CC175B9C0F1B6A831C399E269772661}"},
        // Bytes as typed: UTF-8 of "é" is C3 A9.
        {QString::fromUtf8("\xC3\xA9"), "{66DDCD97CFDEABB2F6FB8A999B4BC76F}"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CToviPathBuilder::GetProfileFolderName(c.login), c.folder) << c.login.toStdString();
        EXPECT_EQ(CToviPathBuilder::GetProfilePath(c.login),
                  CToviPathBuilder::GetDataPath() + "/" + c.folder);
    }
}

// The first request for a profile creates its folder and four subfolders, but not profile.db. The
// slides path ends with a slash.
TEST(PathBuilder, ProfilePathCreatesTheFolderTree)
{
    const QString profile = CToviPathBuilder::GetProfilePath("tree user");
    for (const char* sub : {"", "/modsw", "/modsd", "/modsc", "/pictures"})
        EXPECT_TRUE(QFileInfo(profile + sub).isDir()) << sub;
    EXPECT_FALSE(QFileInfo::exists(CToviPathBuilder::GetProfileDbPath("tree user")));
    EXPECT_EQ(CToviPathBuilder::GetProfileDbPath("tree user"), profile + "/profile.db");
    EXPECT_EQ(CToviPathBuilder::GetProfileModuleSlidesPath("tree user"), profile + "/pictures/");
}

// An empty login yields an empty path and toviErrEmptyLogin. The file getters then build on that
// empty path and return /charts.xml, yet create nothing at the root.
TEST(PathBuilder, EmptyLoginGivesNoPathAndTheErrorDoesNotStick)
{
    EXPECT_EQ(CToviPathBuilder::GetProfilePath(""), QString());
    EXPECT_EQ(CToviPathBuilder::GetLastError(), toviErrEmptyLogin);
    EXPECT_EQ(CToviPathBuilder::GetProfileChartsPath(""), "/charts.xml");
    EXPECT_FALSE(QFileInfo::exists("/charts.xml"));

    // A later successful call makes IsValid true again, so the error does not stick.
    EXPECT_FALSE(CToviPathBuilder::GetProfilePath("someone").isEmpty());
    EXPECT_TRUE(CToviPathBuilder::IsValid());
}

// The data home is set to a path inside a regular file, so no folder can be made. IsValid then
// fails, the error is toviErrNoPaths, and every folder getter returns empty.
TEST(PathBuilder, WithoutADataFolderNothingIsCreated)
{
    const QString blocker = dataHome() + "/not-a-folder";
    writeAll(blocker, "x");
    DataHomeOverride env(QFile::encodeName(blocker + "/inside"));
    EXPECT_FALSE(CToviPathBuilder::IsValid());
    EXPECT_EQ(CToviPathBuilder::GetLastError(), toviErrNoPaths);
    EXPECT_EQ(CToviPathBuilder::GetDataPath(), QString());
    EXPECT_EQ(CToviPathBuilder::GetProfilesFile(), QString());
    EXPECT_EQ(CToviPathBuilder::GetProfilePath("abc"), QString());
    EXPECT_EQ(CToviPathBuilder::GetLastError(), toviErrNoPaths);
    // File getters still return root-relative paths, but they write nothing there.
    EXPECT_EQ(CToviPathBuilder::GetProfileOptionsDataPath("abc"), "/options.xml");
    EXPECT_EQ(CToviPathBuilder::GetProfileModulesCalendarPath("abc", 1144000000, true), "/modsc/042006");
    EXPECT_FALSE(QFileInfo::exists("/options.xml"));
    EXPECT_FALSE(QFileInfo::exists("/modsc"));
}

// The module type chooses the subfolder: modsd for diet, modsw for workout. An unknown value gives
// an empty segment, hence the double slash.
TEST(PathBuilder, ModuleDataPaths)
{
    const QString profile = CToviPathBuilder::GetProfilePath("mod");
    EXPECT_EQ(CToviPathBuilder::GetProfileModuleDataPath("mod", "00002af9.xml", toviModuleDiet),
              profile + "/modsd/00002af9.xml");
    EXPECT_EQ(CToviPathBuilder::GetProfileModuleDataPath("mod", "00002af9.xml", toviModuleWorkout),
              profile + "/modsw/00002af9.xml");
    EXPECT_EQ(CToviPathBuilder::GetProfileModuleDataPath("mod", "x.xml", toviModuleType(7)),
              profile + "//x.xml");
    EXPECT_EQ(CToviPathBuilder::GetProfileModuleRefPath("mod", toviModuleDiet), profile + "/modsd.xml");
    EXPECT_EQ(CToviPathBuilder::GetProfileModuleRefPath("mod", toviModuleWorkout), profile + "/modsw.xml");
}

// A time of 0 returns the calendar folder itself, ending in a slash, and creates no month file.
TEST(PathBuilder, CalendarMonthFiles)
{
    const QString folder = CToviPathBuilder::GetProfilePath("cal") + "/modsc/";
    EXPECT_EQ(CToviPathBuilder::GetProfileModulesCalendarPath("cal", 0, true), folder);
    EXPECT_TRUE(QDir(folder).isEmpty());

    const long april2006 = long(QDateTime(QDate(2006, 4, 15), QTime(12, 0)).toSecsSinceEpoch());
    // A month file is named with the two-digit month followed by the four-digit year of the local
    // date. The false flag only names the file; the true flag writes an empty calendar document.
    EXPECT_EQ(CToviPathBuilder::GetProfileModulesCalendarPath("cal", april2006, false), folder + "042006");
    EXPECT_FALSE(QFileInfo::exists(folder + "042006"));
    EXPECT_EQ(CToviPathBuilder::GetProfileModulesCalendarPath("cal", april2006, true), folder + "042006");
    EXPECT_EQ(readAll(folder + "042006"),
              "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><calendar>\n</calendar>\n");

    const long december1999 = long(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)).toSecsSinceEpoch());
    EXPECT_EQ(CToviPathBuilder::GetProfileModulesCalendarPath("cal", december1999, false), folder + "121999");
}

// Every default file, byte for byte, against the golden copies.
TEST(PathBuilder, DefaultFilesMatchTheGoldenCopies)
{
    using Getter = QString (*)(const QString&);
    // Each default file name is paired with the getter that creates it. The capture-less lambdas
    // convert to Getter and supply the extra arguments themselves.
    const struct
    {
        const char* file;
        Getter getter;
    } cases[] = {
        {"templates.xml", &CToviPathBuilder::GetProfileTemplatePath},
        {"options.xml", &CToviPathBuilder::GetProfileOptionsDataPath},
        {"tree.xml", &CToviPathBuilder::GetProfileModulesTreePath},
        {"favorites.xml", &CToviPathBuilder::GetProfileFavoritesPath},
        {"slides.xml", &CToviPathBuilder::GetProfileSlidesPath},
        {"charts.xml", &CToviPathBuilder::GetProfileChartsPath},
        {"modsc.xml", [](const QString& l) { return CToviPathBuilder::GetProfileModulesCalendarPath(l); }},
        {"modsw.xml",
         [](const QString& l) { return CToviPathBuilder::GetProfileModuleRefPath(l, toviModuleWorkout); }},
        {"modsd.xml",
         [](const QString& l) { return CToviPathBuilder::GetProfileModuleRefPath(l, toviModuleDiet); }},
    };
    const QString golden = QStringLiteral(TOVI_TEST_DATA_DIR "/defaults/");
    for (const auto& c : cases)
    {
        // The first call for this login creates the file, which is then compared byte for byte.
        const QString path = c.getter("golden");
        EXPECT_EQ(path, CToviPathBuilder::GetProfilePath("golden") + "/" + c.file);
        EXPECT_EQ(readAll(path), readAll(golden + c.file)) << c.file;
    }
}

TEST(PathBuilder, ExistingContentIsNeverTouchedAndEmptyFilesAreRefilled)
{
    const QString charts = CToviPathBuilder::GetProfileChartsPath("edit");
    const QByteArray defaults = readAll(charts);
    ASSERT_TRUE(defaults.contains("Weight, BF Current Month Report"));

    // Content that is not empty is kept even when it differs from the defaults.
    writeAll(charts, "<charts/>");
    EXPECT_EQ(CToviPathBuilder::GetProfileChartsPath("edit"), charts);
    EXPECT_EQ(readAll(charts), "<charts/>");

    const QString options = CToviPathBuilder::GetProfileOptionsDataPath("edit");
    // An empty file counts as missing, so the next call writes the default content into it again.
    writeAll(options, "");
    CToviPathBuilder::GetProfileOptionsDataPath("edit");
    EXPECT_EQ(readAll(options), CToviPathBuilder::GetDefaultContent("options.xml"));
}

TEST(PathBuilder, AFileThatCannotBeWrittenThrows)
{
    const QString profile = CToviPathBuilder::GetProfilePath("blocked");
    // A folder standing where favorites.xml belongs makes the file impossible to write.
    ASSERT_TRUE(QDir().mkpath(profile + "/favorites.xml"));
    try
    {
        CToviPathBuilder::GetProfileFavoritesPath("blocked");
        FAIL() << "no exception";
    }
    catch (const CToviFileException& e)
    {
        // The exception carries the full path of the file and a non-empty reason.
        EXPECT_EQ(e.GetFileName(), profile + "/favorites.xml");
        EXPECT_FALSE(e.GetReason().isEmpty());
    }
}

TEST(PathBuilder, LibraryStartsFromTheShippedOneOrEmpty)
{
    const QString shipped = CToviPathBuilder::GetAppPath() + "/xml/library.xml";
    // The library starts as a copy of the shipped xml/library.xml when there is one, otherwise as
    // the built-in default content.
    const QString path = CToviPathBuilder::GetProfileLibraryDataPath("lib");
    EXPECT_EQ(path, CToviPathBuilder::GetProfilePath("lib") + "/library.xml");
    if (QFileInfo::exists(shipped))
        EXPECT_EQ(readAll(path), readAll(shipped));
    else
        EXPECT_EQ(readAll(path), CToviPathBuilder::GetDefaultContent("library.xml"));

    // The user's own library is kept once it exists.
    writeAll(path, "<library><item id=\"00002af9\"/></library>");
    CToviPathBuilder::GetProfileLibraryDataPath("lib");
    EXPECT_EQ(readAll(path), "<library><item id=\"00002af9\"/></library>");
}

TEST(PathBuilder, InstallationFiles)
{
    const QString app = CToviPathBuilder::GetAppPath();
    // The tools path ends with a slash; the two data files sit directly in the app folder.
    EXPECT_EQ(CToviPathBuilder::GetToolsPath(), app + "/tools/");
    EXPECT_EQ(CToviPathBuilder::GetDynVarDefinitionPath(), app + "/toviDynVar.bin");
    EXPECT_EQ(CToviPathBuilder::GetOptionsDataPath(), app + "/toviopt.xml");
    EXPECT_TRUE(QFileInfo(app + "/tools").isDir());
    EXPECT_TRUE(QFileInfo(app + "/xml").isDir());
    EXPECT_TRUE(QFileInfo(CToviPathBuilder::GetDynVarDefinitionPath()).size() > 0);

    // The shipped options file is the default one for this folder, and its
    // resource-centre address is a local folder that exists.
    const QByteArray options = readAll(CToviPathBuilder::GetOptionsDataPath());
    // The shipped options file must equal what GetOptionsDataDefault generates for this folder.
    EXPECT_EQ(options, CToviPathBuilder::GetOptionsDataDefault(app));
    // This takes the text after the first url=" up to the next quote.
    const QUrl url(QString::fromUtf8(options).section("url=\"", 1).section('"', 0, 0));
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_TRUE(QFileInfo(url.toLocalFile()).isDir()) << url.toString().toStdString();
}

TEST(PathBuilder, OptionsDefaultEscapesTheAddress)
{
    // The app path goes into a file URL ending in rescenter/, with & escaped as &amp; for the XML
    // attribute.
    EXPECT_EQ(CToviPathBuilder::GetOptionsDataDefault("/opt/a&b"),
              "<?xml version=\"1.0\" encoding=\"windows-1252\" ?><options>\n"
              "\t<rescenter url=\"file:///opt/a&amp;b/rescenter/\" lang=\"us\"/>\n</options>\n");
}

TEST(PathBuilder, StyleSheetAndSchemaPaths)
{
    const QString xml = CToviPathBuilder::GetAppPath() + "/xml/";
    const struct
    {
        toviStyleSheet sheet;
        const char* file;
    } sheets[] = {{toviStyleSheet::ResourceCenter, "tr001.xsl"},
                  {toviStyleSheet::TemplateInfo, "tr002.xsl"},
                  {toviStyleSheet::ItemInfo, "tr003s.xsl"},
                  {toviStyleSheet::ItemPrint, "tr003p.xsl"},
                  {toviStyleSheet::ReportPage, "tr004s.xsl"},
                  {toviStyleSheet::ReportPrint, "tr004p.xsl"},
                  {toviStyleSheet::BodyStatsPanel, "tr006s.xsl"},
                  {toviStyleSheet::BodyStatsPrint, "tr006p.xsl"},
                  {toviStyleSheet::ExerciseStatsPanel, "tr005s.xsl"},
                  {toviStyleSheet::ExerciseStatsPrint, "tr005p.xsl"}};
    for (const auto& c : sheets)
        EXPECT_EQ(CToviPathBuilder::GetXmlTransformationPath(c.sheet), xml + c.file) << c.file;

    EXPECT_EQ(CToviPathBuilder::GetXmlValidationPath(1), xml + "item.xsd");
    EXPECT_EQ(CToviPathBuilder::GetXmlValidationPath(2), xml + "other.xsd");
    // Any number other than 1 or 2 gives the xml folder alone.
    for (int i : {0, 3, -1})
        EXPECT_EQ(CToviPathBuilder::GetXmlValidationPath(i), xml);
}
