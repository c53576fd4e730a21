#include "CToviProfileSchema.h"

#include "CToviFileException.h"
#include "CToviPathBuilder.h"
#include "toviPrivateFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <cstring>
#include <iterator>
#include <sqlite3.h>

// The texts below keep the translation context "CToviDatabase" that they
// were first written under.

namespace
{
// The empty profile database, built from profile.sql at build time
// (data/tools/toviDbTemplateGen.cpp) and compiled into toviData.
const QString kTemplateResource = QStringLiteral(":/toviData/profile.db");

// "Tovi" as the file header's application id: the databases this program made.
constexpr int kApplicationId = 1416590953;

// What brings a profile database of the version before `version` up to it.
// Each step ends in exactly the tables profile.sql makes for that version.
struct UpgradeStep
{
    int version;
    const char* sql;
};
const UpgradeStep kUpgradeSteps[] = {
    {2, "CREATE TABLE DayJournal (\n"
        "    JournalDate TEXT PRIMARY KEY NOT NULL\n"
        "        CHECK (JournalDate GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]'),\n"
        "    JournalText TEXT NOT NULL\n"
        ");"},
    // IF NOT EXISTS: a database that has the index already (added by hand)
    // is upgraded all the same.
    {3, "CREATE INDEX IF NOT EXISTS StatsItemReportIndex\n"
        "    ON StatsItem (StatsItemName, StatsItemGroup, StatsItemStorage, StatsItemDate);"},
};
static_assert(std::size(kUpgradeSteps) == CToviProfileSchema::kSchemaVersion - 1,
              "one upgrade step for every version after the first");

QString& createErrorString()
{
    thread_local QString text;
    return text;
}

// Opens the protected empty-file rule of the path builder to this file, so
// profile.db and the XML files follow the one rule (temporary file renamed
// into place; a file with content never opened for writing).
struct PathAccess : CToviPathBuilder
{
    using CToviPathBuilder::createIfEmpty;
};

// Runs `sql` on the open connection; false with the message in `why`.
bool exec(sqlite3* db, const char* sql, QString& why)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    why = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
    sqlite3_free(error);
    return false;
}

// The first integer of a one-row pragma; -1 when it cannot be read.
int pragmaValue(sqlite3* db, const char* pragma)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr);
    const int value = stmt && sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return value;
}

// Runs `create` for a valid login: the path builder's error (18, 19) when the
// profile folder is unknown, 1 when a file operation throws.
template <typename Create> toviError runCreation(const QString& login, Create create)
{
    createErrorString().clear();
    if (CToviPathBuilder::GetProfilePath(login).isEmpty())
    {
        const toviError error = CToviPathBuilder::GetLastError();
        createErrorString() =
            error == toviErrEmptyLogin
                ? QCoreApplication::translate("CToviDatabase", "The login name is empty.")
                : QCoreApplication::translate("CToviDatabase", "The data folder is unknown.");
        return error == toviSuccess ? toviErrUnexpected : error;
    }
    try
    {
        create();
        return toviSuccess;
    }
    catch (const CToviFileException& e)
    {
        createErrorString() = e.GetFileName() + QStringLiteral(": ") + e.GetReason();
    }
    catch (const std::exception& e)
    {
        createErrorString() = QString::fromLocal8Bit(e.what());
    }
    catch (...)
    {
        createErrorString() = QCoreApplication::translate("CToviDatabase", "Unknown failure.");
    }
    return toviErrUnexpected;
}

void createWithDefault(const QString& path, const QString& fileName)
{
    PathAccess::createIfEmpty(path, CToviPathBuilder::GetDefaultContent(fileName));
}

// Copies source to target through a temporary file renamed into place.
void copyFile(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw CToviFileException(source, in.errorString());
    QSaveFile out(target);
    if (!toviOpenPrivate(out))
        throw CToviFileException(target, out.errorString());
    while (!in.atEnd())
    {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            throw CToviFileException(target, out.errorString());
    }
    if (!out.commit())
        throw CToviFileException(target, out.errorString());
}
} // namespace

toviError CToviProfileSchema::CreateProfileDb(const QString& login)
{
    return createProfileDb(login, kTemplateResource);
}

toviError CToviProfileSchema::createProfileDb(const QString& login, const QString& resource)
{
    QFile templateFile(resource);
    const QByteArray content = templateFile.open(QIODevice::ReadOnly) ? templateFile.readAll() : QByteArray();
    if (content.isEmpty())
    {
        createErrorString() =
            QCoreApplication::translate("CToviDatabase", "The empty profile database %1 is missing.")
                .arg(resource);
        return toviErrDbTemplate;
    }
    return runCreation(login, [&]
                       { PathAccess::createIfEmpty(CToviPathBuilder::GetProfileDbPath(login), content); });
}

toviError CToviProfileSchema::CreateProfileTemplate(const QString& login)
{
    return runCreation(login,
                       [&] {
                           createWithDefault(CToviPathBuilder::GetProfileTemplatePath(login),
                                             QStringLiteral("templates.xml"));
                       });
}

toviError CToviProfileSchema::CreateProfileModuleDb(const QString& login)
{
    return runCreation(
        login,
        [&]
        {
            createWithDefault(CToviPathBuilder::GetProfileModuleRefPath(login, toviModuleWorkout),
                              QStringLiteral("modsw.xml"));
            createWithDefault(CToviPathBuilder::GetProfileModuleRefPath(login, toviModuleDiet),
                              QStringLiteral("modsd.xml"));
            createWithDefault(CToviPathBuilder::GetProfileModulesTreePath(login), QStringLiteral("tree.xml"));
            createWithDefault(CToviPathBuilder::GetProfileFavoritesPath(login),
                              QStringLiteral("favorites.xml"));
            createWithDefault(CToviPathBuilder::GetProfileSlidesPath(login), QStringLiteral("slides.xml"));
            createWithDefault(CToviPathBuilder::GetProfileChartsPath(login), QStringLiteral("charts.xml"));
        });
}

toviError CToviProfileSchema::CreateProfileLibraryDb(const QString& login)
{
    return runCreation(login,
                       [&]
                       {
                           const QString path = CToviPathBuilder::GetProfileLibraryDataPath(login);
                           const QString shipped =
                               CToviPathBuilder::GetAppPath() + QStringLiteral("/xml/library.xml");
                           if (!QFileInfo::exists(path) && QFileInfo::exists(shipped))
                               copyFile(shipped, path);
                           createWithDefault(path, QStringLiteral("library.xml"));
                       });
}

QString CToviProfileSchema::GetCreateErrorString()
{
    return createErrorString();
}

bool CToviProfileSchema::Upgrade(sqlite3* db, const QString& path, QString& why)
{
    // Only the program's own databases carry its schema versions.
    if (pragmaValue(db, "PRAGMA application_id") != kApplicationId)
        return true;
    const auto refuse = [&](const QString& message)
    {
        why = message;
        return false;
    };
    const auto newer = [&](int version)
    {
        return refuse(QStringLiteral("The profile database %1 was made by a newer version of the program "
                                     "(database version %2; this version knows up to %3). It was not "
                                     "opened and nothing in it was changed.")
                          .arg(path)
                          .arg(version)
                          .arg(kSchemaVersion));
    };
    int version = pragmaValue(db, "PRAGMA user_version");
    if (version == kSchemaVersion)
        return true;
    if (version > kSchemaVersion)
        return newer(version);

    // One write transaction: another process upgrading at the same time
    // waits, then finds the work done; a failed step leaves the file as it was.
    if (!exec(db, "BEGIN IMMEDIATE", why))
        return refuse(
            QCoreApplication::translate("CToviDatabase", "The profile database %1 could not be upgraded: %2")
                .arg(path, why));
    version = pragmaValue(db, "PRAGMA user_version");
    if (version > kSchemaVersion)
    {
        exec(db, "ROLLBACK", why);
        return newer(version);
    }
    bool done = version >= 1;
    if (!done)
        why = QStringLiteral("it has no schema version");
    for (const UpgradeStep& step : kUpgradeSteps)
    {
        if (!done || step.version <= version)
            continue;
        const QByteArray setVersion = "PRAGMA user_version = " + QByteArray::number(step.version);
        done = exec(db, step.sql, why) && exec(db, setVersion.constData(), why);
    }
    if (done && exec(db, "COMMIT", why))
        return true;
    QString ignored;
    exec(db, "ROLLBACK", ignored);
    return refuse(
        QCoreApplication::translate("CToviDatabase", "The profile database %1 could not be upgraded: %2")
            .arg(path, why));
}

bool CToviProfileSchema::CheckFile(const QString& path, QString& why)
{
    // Opened as an unchanging file: no journal, no shared memory, no upgrade.
    QUrl uri = QUrl::fromLocalFile(path);
    uri.setQuery(QStringLiteral("mode=ro&immutable=1"));
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(uri.toEncoded().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    const auto message = [&]
    { return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)); };
    bool whole = false;
    if (rc == SQLITE_OK)
    {
        sqlite3_stmt* check = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &check, nullptr);
        if (rc == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW)
        {
            const char* answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            whole = answer && std::strcmp(answer, "ok") == 0;
            if (!whole)
                why = QString::fromUtf8(answer ? answer : "");
        }
        else
            why = message();
        sqlite3_finalize(check);
    }
    else
        why = message();
    if (whole)
    {
        sqlite3_stmt* tables = nullptr;
        int found = 0;
        if (sqlite3_prepare_v2(db,
                               "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                               "('StatsItem', 'EventItem')",
                               -1, &tables, nullptr) == SQLITE_OK &&
            sqlite3_step(tables) == SQLITE_ROW)
            found = sqlite3_column_int(tables, 0);
        else
            why = message();
        sqlite3_finalize(tables);
        whole = found == 2;
        if (!whole && why.isEmpty())
            why = QCoreApplication::translate("CToviDatabase", "It lacks the tables of a profile.");
    }
    sqlite3_close_v2(db);
    return whole;
}
