/*
 * Works out where the program's files live and makes sure the per-user ones exist before callers
 * read them. A loader object runs Initialize when the library loads, filling the static
 * installation, data and profiles-file paths and m_LastError. Each profile getter goes through
 * GetProfilePath, which checks that state, names the folder after an MD5 of the login and creates
 * its subfolders. File getters then pass the path to profileFile and createIfEmpty, which write
 * default XML built by the helpers in the anonymous namespace when a file is missing or empty.
 * Writes go through QSaveFile, so a partly written file is never committed.
 */
#include "CToviPathBuilder.h"

#include "CToviFileException.h"
#include "CToviMd5.h"
#include "toviPrivateFiles.h"
#include "toviUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QUrl>

#include <cerrno>
#include <dlfcn.h>
#include <iterator>
#include <sys/stat.h>

// These are defined before g_Loader further down. Within one translation unit, statics are
// initialized in order of definition, so they exist by the time the loader's Initialize writes
// them.
QString CToviPathBuilder::m_csAppPath;
QString CToviPathBuilder::m_csDataPath;
QString CToviPathBuilder::m_csProfilesFile;
// IsValid() stays false until an Initialize run finds every folder.
toviError CToviPathBuilder::m_LastError = toviErrNoPaths;

namespace
{
// Put straight before the root element by GetDefaultContent and GetOptionsDataDefault, with no
// newline between them.
const char* const kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>";

// Elements written on one line are separated by a tab only; the first child
// starts on its own indented line.
QByteArray oneLine(const char* root, const QList<QByteArray>& children)
{
    // For example, oneLine("tree", {"<a/>", "<b/>"}) gives "<tree>\n\t<a/>\t<b/>\n</tree>\n"; with
    // no children the result equals emptyRoot("tree").
    QByteArray text = QByteArray("<") + root + ">\n";
    for (const QByteArray& child : children)
        text += "\t" + child;
    if (!children.isEmpty())
        text += "\n";
    return text + "</" + root + ">\n";
}

QByteArray emptyRoot(const char* root)
{
    // For example, "calendar" gives "<calendar>\n</calendar>\n".
    return QByteArray("<") + root + ">\n</" + root + ">\n";
}

QByteArray optionsContent()
{
    struct Option
    {
        const char* section;
        const char* name;
        const char* value;
    };
    // Each field is pasted between quotes without escaping, so every entry must already be valid
    // attribute text.
    static const Option options[] = {
        {"login", "homepage", "1"},
        {"homepage", "exstatsdays", "7"},
        {"homepage", "quicklinks", "1"},
        {"homepage", "recentfiles", "1"},
        {"homepage", "tools", "1"},
        {"homepage", "reminderpanel", "1"},
        {"conversion", "weight", "kg|[lb]|"},
        {"conversion", "distance", "km|[mile]|"},
        {"conversion", "length", "cm|[inch]|"},
        {"calendar", "showtime", "true"},
        {"calendar", "weekday", "1"},
        {"slideshow", "interval", "3000"},
        {"slideshow", "mode", "0"},
        {"reminder", "previewrange", "7"},
    };
    QList<QByteArray> children;
    // Every option becomes one self-closing element, and oneLine puts them all on a single line.
    for (const Option& o : options)
        children << QByteArray("<option section=\"") + o.section + "\" name=\"" + o.name + "\" value=\"" +
                        o.value + "\"/>";
    return oneLine("options", children);
}

QByteArray chartsContent()
{
    struct Chart
    {
        const char* id;
        const char* name;
        const char* range;
    };
    static const Chart charts[] = {
        {"5DD93EF4-B8F5-4fec-B2B1-8BC00585EF8B", "Weight, BF Current Month Report", "$CURRMONTH"},
        {"6E64A742-9B58-4a1d-A515-A18AD499933E", "Weight, BF Current Week Report", "$CURRWEEK"},
        {"2C0704B5-9D92-4A24-A1C2-42D468F06381", "Weight, BF Current Day Report", "$CURRDAY"},
    };
    QByteArray text = "<charts>\n";
    // Each chart uses its range for both from and to, and carries the same two data series, Body
    // Fat and Weight, separated by a tab.
    for (const Chart& c : charts)
        text += QByteArray("\t<item id=\"") + c.id + "\" type=\"report\" name=\"" + c.name + "\" from=\"" +
                c.range + "\" to=\"" + c.range + "\">" +
                "<data name=\"Body Fat\" group=\"General\" storage=\"percentage\"/>\t" +
                "<data name=\"Weight\" group=\"General\" storage=\"weight\"/></item>\n";
    return text + "</charts>\n";
}

// One <property> line of the templates file.
struct TemplateProperty
{
    const char* name;
    const char* base;
    // An empty value gives an empty element body, a null control leaves out the control attribute,
    // and readonly adds readonly="1".
    const char* value = "";
    const char* control = nullptr;
    bool readonly = false;
};

QByteArray propertyLine(const TemplateProperty& p, int depth)
{
    // Attributes come in the order name, readonly, control, base. For example, {"Duration", "1",
    // "00:00:00", "time"} at depth 3 gives three tabs, then <property name="Duration"
    // control="time" base="1">00:00:00</property> and a newline.
    QByteArray line(depth, '\t');
    line += QByteArray("<property name=\"") + p.name + "\"";
    if (p.readonly)
        line += " readonly=\"1\"";
    if (p.control)
        line += QByteArray(" control=\"") + p.control + "\"";
    line += QByteArray(" base=\"") + p.base + "\">" + p.value + "</property>\n";
    return line;
}

QByteArray properties(const QList<TemplateProperty>& list, int depth)
{
    // Concatenates the lines in list order, all at the same indent.
    QByteArray text;
    for (const TemplateProperty& p : list)
        text += propertyLine(p, depth);
    return text;
}

QByteArray authorSet()
{
    // The set sits at depth 3 inside a header, so its properties are indented one level deeper.
    // Name starts as $VAR_LOGINNAME and the other fields start empty.
    return "\t\t\t<set name=\"Author\">\n" +
           properties({{"Name", "1", "$VAR_LOGINNAME"},
                       {"Email", "1"},
                       {"Website", "0"},
                       {"Company", "0"},
                       {"Address", "0"},
                       {"Phone", "0"}},
                      4) +
           "\t\t\t</set>\n";
}

QList<TemplateProperty> dietTotals()
{
    // All six are read-only and appear twice in the diet item, once in its header and once in its
    // part.
    return {{"Total Energy", "1", "$DYNVAR_TOTAL_ENERGY", nullptr, true},
            {"Total Proteins", "0", "$DYNVAR_TOTAL_PROTEINS", nullptr, true},
            {"Total Fat", "0", "$DYNVAR_TOTAL_FAT", nullptr, true},
            {"Total Carbs", "0", "$DYNVAR_TOTAL_CARBS", nullptr, true},
            {"Total Fiber", "0", "$DYNVAR_TOTAL_FIBER", nullptr, true},
            {"Total Sodium", "0", "$DYNVAR_TOTAL_SODIUM", nullptr, true}};
}

QByteArray templatesContent()
{
    // Shared by the workout and diet headers. Date gets the date control and starts as
    // $VAR_DATENOW.
    const QList<TemplateProperty> dated = {{"Date", "1", "$VAR_DATENOW", "date"}, {"Description", "1"}};

    QByteArray text = "<templates>\n";
    text += "\t<item id=\"5DD93EF4-B8F5-4fec-B2B1-8BC00585EF8B\" type=\"workout\" name=\"Base Template\" "
            "readonly=\"1\">\n";
    text += "\t\t<header name=\"General\">\n" + properties(dated, 3) + authorSet() + "\t\t</header>\n";
    text +=
        "\t\t<part name=\"Part\">\n" +
        properties({{"Level", "1", "[]|N/A|Beginner|Intermediate|Expert|"},
                    {"Perceived Exertion", "0",
                     "[]|N/A|6 (No exertion at all)|7 (Extremely light)|8|9 (Very Light)|10|11 (Light)|12|"
                     "13 (Somewhat hard)|14|15 (Hard)|16|17 (Very Hard)|18|19 (Extremely hard)|"
                     "20 (Maximal exertion)|"},
                    {"Duration", "1", "00:00:00", "time"},
                    {"Location", "0"},
                    {"Notes", "1"}},
                   3) +
        "\t\t</part>\n";
    text += "\t</item>\n";

    text += "\t<item id=\"6E64A742-9B58-4a1d-A515-A18AD499933E\" type=\"diet\" name=\"Base Template\" "
            "readonly=\"1\">\n";
    // Header order is Date, Description, the six totals, then the Author set.
    text += "\t\t<header name=\"General\">\n" + properties(dated + dietTotals(), 3) + authorSet() +
            "\t\t</header>\n";
    text += "\t\t<part name=\"Part\">\n" +
            properties(dietTotals() + QList<TemplateProperty>{{"Time", "0", "00:00:00", "time"},
                                                              {"Notes", "1"},
                                                              {"Extras", "0"}},
                       3) +
            "\t\t</part>\n";
    text += "\t</item>\n";

    text += "\t<item id=\"2C0704B5-9D92-4A24-A1C2-42D468F06381\" type=\"stats\" name=\"Base Template\" "
            "readonly=\"1\">\n";
    text += "\t\t<part name=\"bodystats\">\n";
    // The statistics item has only one part and no header; the second string of each pair becomes
    // its storage attribute.
    const QList<QPair<const char*, const char*>> stats = {
        {"Weight", "weight"},
        {"Body Fat", "percentage"},
        {"Calories Consumed", "$PRECISION0"},
        {"Calories Burned", "$PRECISION0"},
        {"Resting Heart Rate", "$PRECISION0 (bpm)"},
        {"VO2 Max.", "$PRECISION2 (ml/kg/min)"},
    };
    for (const auto& s : stats)
        text += QByteArray("\t\t\t<property name=\"") + s.first + "\" storage=\"" + s.second + "\"/>\n";
    const char* lengths[] = {
        "Height",      "Neck",           "Shoulders",       "Chest",        "Biceps (Left)", "Biceps (Right)",
        "Biceps",      "Forearm (Left)", "Forearm (Right)", "Forearms",     "Wrist (Left)",  "Wrist (Right)",
        "Wrists",      "Hips",           "Waist",           "Thigh (Left)", "Thigh (Right)", "Thighs",
        "Calf (Left)", "Calf (Right)",   "Calves"};
    // Every body measure uses length storage.
    for (const char* name : lengths)
        text += QByteArray("\t\t\t<property name=\"") + name + "\" storage=\"length\"/>\n";
    text += "\t\t</part>\n\t</item>\n</templates>\n";
    return text;
}

QByteArray treeContent()
{
    // One "My Files" group per module type, workout first.
    return oneLine(
        "tree", {"<group name=\"My Files\" type=\"workout\"/>", "<group name=\"My Files\" type=\"diet\"/>"});
}

// The folder of the shared object that holds this code, or of the program when
// toviCore is linked statically.
QString ownModuleFolder()
{
    Dl_info info{};
    // dladdr on the address of a function in this file names the object file that contains it. On
    // failure, or without a file name, the empty result leaves the builder invalid.
    if (dladdr(reinterpret_cast<const void*>(&ownModuleFolder), &info) && info.dli_fname)
        return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
    return QString();
}

QString userDataHome()
{
    // XDG_DATA_HOME counts only when it is absolute; otherwise the base is HOME plus
    // "/.local/share".
    QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    const QString home = qEnvironmentVariable("HOME");
    // Without HOME there is no base, and Initialize leaves the builder invalid.
    if (home.isEmpty())
        return QString();
    return home + QStringLiteral("/.local/share");
}

// A folder of a profile, made when missing. Nearly always it is there, and
// one mkdir says so without cleaning the path first; only a missing parent
// (a new profile) goes the long way.
void makeProfileFolder(const QString& path)
{
    // EEXIST counts as success. Any other failure, such as a missing parent for a new profile,
    // goes to toviMakePrivatePath, whose result is ignored here.
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || errno == EEXIST)
        return;
    toviMakePrivatePath(path);
}

struct Loader
{
    // Built during this unit's static initialization, so the paths are set before any caller can
    // use the class.
    Loader() { CToviPathBuilder::Initialize(); }
} g_Loader;
} // namespace

void CToviPathBuilder::Initialize()
{
    // Resets everything first, so a rerun that fails leaves nothing from the earlier run.
    m_LastError = toviErrNoPaths;
    m_csAppPath.clear();
    m_csDataPath.clear();
    m_csProfilesFile.clear();

    const QString module = ownModuleFolder();
    // The macro is a string literal pasted after "/". cleanPath folds any "." and ".." segments in
    // the joined path.
    if (!module.isEmpty())
        m_csAppPath = QDir::cleanPath(module + QStringLiteral("/" TOVI_LIB_TO_SHARE));

    const QString base = userDataHome();
    // Both folders are required: with either one missing, the data folder is not even made.
    if (base.isEmpty() || m_csAppPath.isEmpty())
        return;
    const QString data = base + QStringLiteral("/Zelmora");
    // When the private data folder cannot be made, m_LastError stays toviErrNoPaths.
    if (!toviMakePrivatePath(data))
        return;
    m_csDataPath = data;
    m_csProfilesFile = data + QStringLiteral("/profiles.dat");
    m_LastError = toviSuccess;
}

QString CToviPathBuilder::GetProfileFolderName(const QString& login)
{
    // Every path of a profile starts with it: the last login's is kept.
    static QMutex mutex;
    static QString lastLogin;
    static QString lastName;
    const QMutexLocker locker(&mutex);
    // The empty-name test keeps the very first call from returning the empty cache for an empty
    // login.
    if (!lastName.isEmpty() && login == lastLogin)
        return lastName;
    // The 16 digest bytes become 32 upper-case hex digits, so the name is 34 characters long
    // including the braces.
    const QByteArray bytes = login.toUtf8();
    CToviMd5 md5;
    // A return of -1 only means the bytes were buffered; GetDigest still processes them.
    md5.AddData(int(bytes.size()), bytes.constData());
    char digest[16];
    md5.GetDigest(digest);
    lastLogin = login;
    lastName =
        QLatin1Char('{') + QString::fromLatin1(QByteArray(digest, 16).toHex().toUpper()) + QLatin1Char('}');
    return lastName;
}

QString CToviPathBuilder::GetProfilePath(const QString& login)
{
    // Missing folders take priority over an empty login when choosing the error.
    if (m_csDataPath.isEmpty() || m_csAppPath.isEmpty())
    {
        m_LastError = toviErrNoPaths;
        return QString();
    }
    if (login.isEmpty())
    {
        m_LastError = toviErrEmptyLogin;
        return QString();
    }
    // A success clears an earlier empty-login error: the folders are known,
    // and IsValid() must not stay false because of one bad call.
    m_LastError = toviSuccess;
    QString path = m_csDataPath + QLatin1Char('/') + GetProfileFolderName(login);
    // Runs on every call; "thumbs" is not among these folders.
    for (const char* sub : {"modsw", "modsd", "modsc", "pictures"})
        makeProfileFolder(path + QLatin1Char('/') + QLatin1String(sub));
    return path;
}

QString CToviPathBuilder::GetProfileDbPath(const QString& login)
{
    return GetProfilePath(login) + QStringLiteral("/profile.db");
}

QString CToviPathBuilder::GetProfileModuleDataPath(const QString& login, const QString& fileName,
                                                   toviModuleType type)
{
    // Any other type leaves the folder empty, which puts two separators before fileName.
    QString folder;
    if (type == toviModuleDiet)
        folder = QStringLiteral("modsd");
    else if (type == toviModuleWorkout)
        folder = QStringLiteral("modsw");
    return GetProfilePath(login) + QLatin1Char('/') + folder + QLatin1Char('/') + fileName;
}

QString CToviPathBuilder::GetProfileModuleSlidesPath(const QString& login)
{
    return GetProfilePath(login) + QStringLiteral("/pictures/");
}

QString CToviPathBuilder::GetProfileThumbnailsPath(const QString& login)
{
    return GetProfilePath(login) + QStringLiteral("/thumbs/");
}

QString CToviPathBuilder::GetProfileModulesCalendarPath(const QString& login)
{
    return profileFile(login, QStringLiteral("modsc.xml"));
}

QString CToviPathBuilder::GetProfileModulesCalendarPath(const QString& login, long date, bool create)
{
    const QString profile = GetProfilePath(login);
    QString path = profile + QStringLiteral("/modsc/");
    // Returns before any formatting or file creation.
    if (date == 0)
        return path;
    // For example, a time in the third month of year Y gives "03" followed by the four digits of
    // Y.
    path += QDateTime::fromSecsSinceEpoch(date, Qt::LocalTime).toString(QStringLiteral("MMyyyy"));
    // The month file starts with the calendar default content.
    if (create && !profile.isEmpty())
        createIfEmpty(path, GetDefaultContent(QStringLiteral("modsc.xml")));
    return path;
}

QString CToviPathBuilder::GetProfileTemplatePath(const QString& login)
{
    return profileFile(login, QStringLiteral("templates.xml"));
}

QString CToviPathBuilder::GetProfileOptionsDataPath(const QString& login)
{
    return profileFile(login, QStringLiteral("options.xml"));
}

QString CToviPathBuilder::GetProfileModulesTreePath(const QString& login)
{
    return profileFile(login, QStringLiteral("tree.xml"));
}

QString CToviPathBuilder::GetProfileFavoritesPath(const QString& login)
{
    return profileFile(login, QStringLiteral("favorites.xml"));
}

QString CToviPathBuilder::GetProfileSlidesPath(const QString& login)
{
    return profileFile(login, QStringLiteral("slides.xml"));
}

QString CToviPathBuilder::GetProfileChartsPath(const QString& login)
{
    return profileFile(login, QStringLiteral("charts.xml"));
}

QString CToviPathBuilder::GetProfileModuleRefPath(const QString& login, toviModuleType type)
{
    return profileFile(login,
                       type == toviModuleDiet ? QStringLiteral("modsd.xml") : QStringLiteral("modsw.xml"));
}

QString CToviPathBuilder::GetProfileLibraryDataPath(const QString& login)
{
    const QString profile = GetProfilePath(login);
    QString path = profile + QStringLiteral("/library.xml");
    // Without a profile, the relative tail is returned and nothing is copied or created.
    if (profile.isEmpty())
        return path;
    const QString shipped = m_csAppPath + QStringLiteral("/xml/library.xml");
    // Copies only when the user's file is missing. An existing empty file is not copied over;
    // createIfEmpty fills it with an empty library instead.
    if (!QFileInfo::exists(path) && QFileInfo::exists(shipped))
    {
        // Copy through a temporary file so an interrupted copy never leaves a
        // truncated library that would then count as the user's.
        QFile source(shipped);
        QSaveFile target(path);
        // If the source opened, the failure must be the target's, so its message is used.
        if (!source.open(QIODevice::ReadOnly) || !toviOpenPrivate(target))
            throw CToviFileException(path, source.isOpen() ? target.errorString() : source.errorString());
        // A short write (the disk full at the last chunk) leaves the source
        // at its end all the same: only a copy written whole is committed.
        bool whole = true;
        while (whole && !source.atEnd())
        {
            // Reads in 64 KiB chunks. An empty chunk before atEnd ends the loop as a failed copy.
            const QByteArray chunk = source.read(1 << 16);
            whole = !chunk.isEmpty() && target.write(chunk) == chunk.size();
        }
        if (!whole || !target.commit())
        {
            // Uses the target's error first, then the source's, and otherwise assumes the disk is
            // full.
            const QString reason = target.error() != QFileDevice::NoError   ? target.errorString()
                                   : source.error() != QFileDevice::NoError ? source.errorString()
                                                                            : tr("The disk is full.");
            // Drops the temporary file, so no partial library stays at path.
            target.cancelWriting();
            throw CToviFileException(path, reason);
        }
    }
    // After a successful copy the file has content and is left alone, unless the shipped library
    // was itself empty.
    createIfEmpty(path, GetDefaultContent(QStringLiteral("library.xml")));
    return path;
}

QString CToviPathBuilder::GetOptionsDataPath()
{
    QString path = m_csAppPath + QStringLiteral("/toviopt.xml");
    // With no installation folder, the returned "/toviopt.xml" is not created.
    if (!m_csAppPath.isEmpty())
        createIfEmpty(path, GetOptionsDataDefault(m_csAppPath), false);
    return path;
}

QString CToviPathBuilder::GetToolsPath()
{
    return m_csAppPath + QStringLiteral("/tools/");
}

QString CToviPathBuilder::GetDynVarDefinitionPath()
{
    return m_csAppPath + QStringLiteral("/toviDynVar.bin");
}

QString CToviPathBuilder::GetXmlTransformationPath(toviStyleSheet sheet)
{
    // In the order of the enumerators.
    static const char* const files[] = {"tr001.xsl",  "tr002.xsl",  "tr003s.xsl", "tr003p.xsl", "tr004s.xsl",
                                        "tr004p.xsl", "tr006s.xsl", "tr006p.xsl", "tr005s.xsl", "tr005p.xsl"};
    // Ties the array length to the last enumerator, so adding a sheet without a file name fails to
    // compile. The array is indexed by enumerator value.
    static_assert(std::size(files) == std::size_t(toviStyleSheet::ExerciseStatsPrint) + 1);
    return m_csAppPath + QStringLiteral("/xml/") + QLatin1String(files[std::size_t(sheet)]);
}

QString CToviPathBuilder::GetXmlValidationPath(int index)
{
    QString folder = m_csAppPath + QStringLiteral("/xml/");
    // Index 1 and index 2 pick the two schemas; any other index returns the folder with a trailing
    // separator.
    if (index == 1)
        return folder + QStringLiteral("item.xsd");
    if (index == 2)
        return folder + QStringLiteral("other.xsd");
    return folder;
}

QByteArray CToviPathBuilder::GetOptionsDataDefault(const QString& appPath)
{
    const QString url =
        QUrl::fromLocalFile(appPath + QStringLiteral("/rescenter/")).toString(QUrl::FullyEncoded);
    return QByteArray(kDeclaration) + "<options>\n\t<rescenter url=\"" + toviXMLGetValidString(url).toUtf8() +
           "\" lang=\"us\"/>\n</options>\n";
}

QByteArray CToviPathBuilder::GetDefaultContent(const QString& fileName)
{
    QByteArray body;
    // An unknown name gets an empty array without the declaration, so createIfEmpty would create
    // an empty file.
    if (fileName == QLatin1String("modsc.xml"))
        body = emptyRoot("calendar");
    else if (fileName == QLatin1String("modsw.xml") || fileName == QLatin1String("modsd.xml"))
        body = emptyRoot("data");
    else if (fileName == QLatin1String("library.xml"))
        body = emptyRoot("library");
    else if (fileName == QLatin1String("favorites.xml"))
        body = emptyRoot("favorites");
    else if (fileName == QLatin1String("slides.xml"))
        body = emptyRoot("slides");
    else if (fileName == QLatin1String("tree.xml"))
        body = treeContent();
    else if (fileName == QLatin1String("options.xml"))
        body = optionsContent();
    else if (fileName == QLatin1String("charts.xml"))
        body = chartsContent();
    else if (fileName == QLatin1String("templates.xml"))
    {
        // The longest by far, and asked for whenever a profile's templates
        // file is looked up: made once.
        static const QByteArray templates = templatesContent();
        body = templates;
    }
    else
        return QByteArray();
    // The declaration is followed directly by the body, on the same line.
    return kDeclaration + body;
}

QString CToviPathBuilder::profileFile(const QString& login, const QString& fileName)
{
    const QString profile = GetProfilePath(login);
    QString path = profile + QLatin1Char('/') + fileName;
    // Without a profile, only the relative tail is returned and nothing is created.
    if (!profile.isEmpty())
        createIfEmpty(path, GetDefaultContent(fileName));
    return path;
}

void CToviPathBuilder::createIfEmpty(const QString& path, const QByteArray& content, bool privateFile)
{
    // A file with content is never touched (nor opened for writing: the
    // installation's options file may sit in a read-only folder).
    const QFileInfo info(path);
    // A directory or other non-file at the path is an error, not a file to fill.
    if (info.exists() && !info.isFile())
        throw CToviFileException(path, tr("This is not a file."));
    // A file that already has content is returned without being opened.
    if (info.exists() && info.size() > 0)
        return;
    QSaveFile save(path);
    // A profile file is opened private, the installation's with toviOpenSave.
    const bool opened = privateFile ? toviOpenPrivate(save) : toviOpenSave(save);
    // Any failure throws. The QSaveFile is destroyed without a commit, so the file at path is
    // never replaced by a partial one.
    if (!opened || save.write(content) != content.size() || !save.commit())
        throw CToviFileException(path, save.errorString());
}
