#pragma once

#include "toviCoreGlobal.h"
#include "toviError.h"

#include <QCoreApplication>
#include <QString>

// The module whose data folder a path names.
enum toviModuleType : int
{
    toviModuleDiet = 1,    // folder and index "modsd"
    toviModuleWorkout = 2, // folder and index "modsw"
};

// The program's own XSL style sheets in the installation's "xml" folder, each
// named after the page it makes. A "Print" sheet makes the page that is
// printed and exported; its partner makes what the program shows.
enum class toviStyleSheet
{
    ResourceCenter,     // tr001.xsl: the Resource Center's catalogue
    TemplateInfo,       // tr002.xsl: a template's pane in the builders' file tree
    ItemInfo,           // tr003s.xsl: a workout or diet file's pane in the file tree
    ItemPrint,          // tr003p.xsl: a workout or diet file, the statistics sheet
    ReportPage,         // tr004s.xsl: a statistics report or chart on the reports page
    ReportPrint,        // tr004p.xsl
    BodyStatsPanel,     // tr006s.xsl: the home page's latest body statistics
    BodyStatsPrint,     // tr006p.xsl
    ExerciseStatsPanel, // tr005s.xsl: the home page's latest exercise statistics
    ExerciseStatsPrint, // tr005p.xsl
};

// Where everything lives on disk: the installation folder with the files that
// ship with the program, the per-user data folder with the profiles file, and
// one folder per profile. All members are static and set when toviCore loads.
//
// Getters of a profile's XML files create a missing or empty file with its
// default content, so a caller can always load what it is given; they throw
// CToviFileException when the file cannot be opened or written. When the
// builder is not valid (no data folder) or the login is empty, profile getters
// return only the relative tail and create nothing: test IsValid() first.
class TOVICORE_EXPORT CToviPathBuilder
{
    Q_DECLARE_TR_FUNCTIONS(CToviPathBuilder)

public:
    static const QString& GetAppPath() { return m_csAppPath; }
    static const QString& GetDataPath() { return m_csDataPath; }
    static const QString& GetProfilesFile() { return m_csProfilesFile; }
    static bool IsValid() { return m_LastError == toviSuccess; }
    static toviError GetLastError() { return m_LastError; }

    // The profile folder, "{" + MD5 of the login's UTF-8 bytes in upper-case
    // hex + "}", with its module, calendar and picture folders created.
    static QString GetProfileFolderName(const QString& login);
    static QString GetProfilePath(const QString& login);
    static QString GetProfileDbPath(const QString& login);
    static QString GetProfileModuleDataPath(const QString& login, const QString& fileName,
                                            toviModuleType type);
    static QString GetProfileModuleSlidesPath(const QString& login);
    // The album pictures' thumbnails ("thumbs/" with a trailing separator,
    // not created here). They are made from the pictures whenever missing,
    // so backups leave them out.
    static QString GetProfileThumbnailsPath(const QString& login);
    static QString GetProfileModulesCalendarPath(const QString& login);
    // The month file of date (seconds since 1970, local time) as "MMYYYY";
    // date 0 gives the calendar folder with a trailing separator.
    static QString GetProfileModulesCalendarPath(const QString& login, long date, bool create);
    static QString GetProfileTemplatePath(const QString& login);
    static QString GetProfileOptionsDataPath(const QString& login);
    static QString GetProfileModulesTreePath(const QString& login);
    static QString GetProfileFavoritesPath(const QString& login);
    static QString GetProfileSlidesPath(const QString& login);
    static QString GetProfileChartsPath(const QString& login);
    static QString GetProfileModuleRefPath(const QString& login, toviModuleType type);
    // Starts a profile's library as a copy of the shipped one.
    static QString GetProfileLibraryDataPath(const QString& login);

    static QString GetOptionsDataPath();
    static QString GetToolsPath();
    static QString GetDynVarDefinitionPath();
    static QString GetXmlTransformationPath(toviStyleSheet sheet);
    static QString GetXmlValidationPath(int index);

    // The application options file's default content for an installation in
    // appPath (its resource-centre address points into that folder).
    static QByteArray GetOptionsDataDefault(const QString& appPath);
    // Default content of each per-profile file, declaration included.
    static QByteArray GetDefaultContent(const QString& fileName);

    // Finds the installation and data folders again from the environment.
    // Runs when toviCore loads; tests call it after changing XDG_DATA_HOME.
    static void Initialize();

protected:
    static QString profileFile(const QString& login, const QString& fileName);
    // Writes `content` into a missing or empty file; a profile's file is made
    // 0600, the installation's (privateFile false) as the umask says.
    static void createIfEmpty(const QString& path, const QByteArray& content, bool privateFile = true);

private:
    static QString m_csAppPath;
    static QString m_csDataPath;
    static QString m_csProfilesFile;
    static toviError m_LastError;
};
