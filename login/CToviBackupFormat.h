#pragma once

#include "CToviFolderSwap.h"
#include "EntityDataTag.h"
#include "toviLoginGlobal.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// What a backup file says about itself once it has been checked whole.
struct CToviBackupInfo
{
    QString login;     // the record's login name
    QDateTime created; // the record's time created: when the backup was made
    EntityDataTag record{};
    int count = 0;              // entries
    std::uint64_t bytes = 0;    // content bytes of all entries
    std::uint64_t fileSize = 0; // size of the backup file
};

// The layout of a backup file (".pbk"), without folders or databases: the
// bytes a writer puts before each part, and the check of a whole file.
//
// A backup file is the 20-byte marker field "_TOVI_BACKUPFILE_" and three
// zeros, the profile's 1100-byte record with its time created set to the
// moment of the backup, then one entry per file: the relative path (264
// bytes, zero-padded UTF-8: "name" for a file of the profile folder,
// "\folder\name" for one of modsw, modsd, modsc, pictures), the content length
// (unsigned 32-bit little-endian) and the content. Paths keep "\" inside the
// file whatever the system, so backups move between systems.
//
// The check accepts a file only whole: the marker, a terminated login name,
// every entry inside the file and the last one ending at its end, every path
// relative, without "." or "..", empty or duplicate names, at most one folder
// level and only into the four folders, no SQLite companion files.
class TOVILOGIN_EXPORT CToviBackupFormat
{
    Q_DECLARE_TR_FUNCTIONS(CToviBackupFormat)

public:
    static constexpr char Marker[] = "_TOVI_BACKUPFILE_";
    static constexpr std::size_t MarkerFieldSize = 20;
    static constexpr std::size_t RecordOffset = 20;
    static constexpr std::size_t HeaderSize = 1120;
    static constexpr std::size_t PathFieldSize = 264;
    static constexpr std::size_t EntryHeaderSize = 268;
    static constexpr std::size_t MaxPathBytes = PathFieldSize - 1;
    static constexpr int MaxEntries = 200000;
    // The profile folder's subfolders whose files a backup holds, in the order
    // a backup takes them (after the files of the profile folder itself).
    static constexpr const char* Folders[] = {"modsw", "modsd", "modsc", "pictures"};
    // A name of the profile folder that no backup may hold (the swap's
    // completion marker), besides SQLite's companion files.
    static constexpr const char* ReservedName = CToviFolderSwap::CompleteMarker;

    // An entry as the check found it.
    struct Entry
    {
        std::uint64_t offset = 0; // of the content
        std::uint32_t length = 0;
        QString folder; // empty for the profile folder itself
        QString name;

        // The path as stored ("name" or "\folder\name"), for the user.
        QString StoredText() const;
    };

    enum CheckResult
    {
        Valid,
        Unreadable, // the file could not be read (or is no regular file)
        Invalid,    // not a backup, or a damaged one
        Stopped,    // the entry callback returned false
    };
    // Told of each entry, in file order, once it has passed its checks;
    // returning false stops the check.
    using EntryCallback = std::function<bool(int index, const Entry& entry)>;

    // Fills the HeaderSize bytes of `header`: the marker field and `record`
    // with its time created set to `created`.
    static void FillHeader(char* header, const EntityDataTag& record, const QDateTime& created);
    // Fills the EntryHeaderSize bytes of `head`: the stored path (at most
    // MaxPathBytes, as EncodePath gives it) and the content length.
    static void FillEntryHeader(char* head, const QByteArray& stored, std::uint32_t length);

    // The stored form of a relative path ("name" or "\folder\name"), UTF-8;
    // empty when it does not fit the 263 bytes.
    static QByteArray EncodePath(const QString& folder, const QString& name);
    // The relative path of a 264-byte path field, checked as a restore checks
    // it: false, with `why`, when it is not one it may write.
    static bool DecodePath(const char* field, QString& folder, QString& name, QString& why);

    // Checks the whole backup open on `fd` (read with pread: the descriptor's
    // position does not matter). Valid with `info` filled and, when `entries`
    // is given, every entry appended; otherwise `why` tells what is wrong.
    static CheckResult Check(int fd, CToviBackupInfo& info, std::vector<Entry>* entries,
                             const EntryCallback& onEntry, QString& why);
};
