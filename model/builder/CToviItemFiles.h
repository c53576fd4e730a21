#pragma once

#include "toviModelGlobal.h"

#include "CToviCalendarSnapshots.h"
#include "CToviPathBuilder.h"
#include "CToviXmlDocument.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

class CToviFileException;

// The item files of one builder module (workouts or diets) of one profile:
// one file per item in the module's folder, named after its identifier, and
// the calendar's snapshots, which open as items do. CToviModuleData adds the
// index and the folders that list them. Its messages keep the translation
// context of the module data they were first written for.
//
// Operations return false (or an empty result) on failure; GetLastError()
// then holds the message for the user. GetWarnings() lists what the last
// operation skipped in damaged files.
class TOVIMODEL_EXPORT CToviItemFiles
{
    Q_DECLARE_TR_FUNCTIONS(CToviModuleData)

public:
    static const char* const kItemNotLoaded;

    CToviItemFiles(const QString& login, toviModuleType type);
    virtual ~CToviItemFiles();

    const QString& GetLogin() const { return m_csLogin; }
    toviModuleType GetType() const { return m_Type; }
    // "workout" or "diet".
    QString GetTypeWord() const { return TypeWord(m_Type); }
    static QString TypeWord(toviModuleType type);

    // The item file of an identifier; empty for one that cannot name a file
    // (a calendar snapshot, a path separator, "." or "..").
    QString GetItemPath(const QString& id) const;
    // The item document of a file, a template or a calendar snapshot
    // ("_EVE_..." from the profile database); invalid on failure.
    CToviXmlDocument LoadItem(const QString& id);
    // The item's information page (HTML), transformed by the template's or
    // the file's page; none when the item cannot be loaded or transformed.
    std::optional<QString> LoadInformationPage(const QString& id, bool isTemplate);

    const QString& GetLastError() const { return m_csLastError; }
    const QStringList& GetWarnings() const { return m_Warnings; }

    // The message of a file operation that failed: the file and why.
    static QString FileProblem(const CToviFileException& error);

protected:
    // "workout files" or "diet files", for messages.
    QString filesWord() const;
    bool fail(const QString& message);
    void clearMessages();
    // False, with the message, without a data folder or a login.
    bool checkProfile();
    // The document at path with the root element `root`; false with why.
    static bool loadFile(CToviXmlDocument& document, const QString& path, QLatin1String root, QString& why);

    QString m_csLastError;
    QStringList m_Warnings;

private:
    QString m_csLogin;
    toviModuleType m_Type;
};
