#pragma once

#include "EntityDataTag.h"
#include "toviLoginGlobal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Where a backup or restore stands, for a progress bar and a status line.
// Reported when an entry starts (done 0) and after each chunk of its bytes.
struct CToviBackupProgress
{
    enum Stage
    {
        Preparing,  // collecting the files (backup) or checking the file (restore)
        Processing, // writing entry `index` of `count` into the backup
        Reading,    // restore: entry `index` checked while the backup is walked
        Extracting, // restore: writing entry `index` of `count` into the new folder
        Finishing,  // all entries written; the file or folder is put into place
    };
    Stage stage = Preparing;
    int index = 0;
    int count = 0;
    QString path;           // the entry's path as stored, with "\" separators
    std::uint64_t done = 0; // bytes of the entry written so far
    std::uint64_t total = 0;
};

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

// Backup and restore of a profile's files, without widgets.
//
// A backup file (".pbk") is the 20-byte marker field "_TOVI_BACKUPFILE_" and
// three zeros, the profile's 1100-byte record with its time created set to the
// moment of the backup, then one entry per file: the relative path (264
// bytes, zero-padded UTF-8: "name" for a file of the profile folder,
// "\folder\name" for one of modsw, modsd, modsc, pictures), the content length
// (unsigned 32-bit little-endian) and the content. Paths keep "\" inside the
// file whatever the system, so backups move between systems.
//
// Which files: in the profile folder the regular files ending in ".xml" or
// ".db" (case-sensitive; SQLite's "-wal", "-shm" and "-journal" companions are
// never taken), in the four subfolders the regular files whose names have at
// least 6 characters, each folder in the order the file system lists it.
// Databases are copied through SQLite's online backup, a consistent snapshot
// that includes what still sits in the write-ahead log, even while another
// connection writes. The backup is written to a temporary file in the target
// folder and renamed into place, so a failure never leaves a partial ".pbk";
// contents are streamed in chunks (in the kernel where it can), so memory
// stays flat whatever the size.
//
// A restore checks the whole file before it writes anything: the marker, a
// terminated login name, every entry inside the file and the last one ending
// at its end, every path relative, without "." or "..", empty or duplicate
// names, at most one folder level and only into the four folders, no SQLite
// companion files. It then extracts into a new folder beside the profile
// folder ("<folder>.restore-XXXXXX") and swaps it with the profile folder
// only once every entry is written and synchronised, atomically where the
// file system can (renameat2 RENAME_EXCHANGE), else by renaming the old
// folder aside ("<folder>.old-XXXXXX") and putting it back on failure. A
// failed, cancelled or killed restore leaves the profile folder as it was;
// what a killed one leaves beside it is cleaned up by the next backup or
// restore (an old folder whose profile folder is missing is put back).
// Restores and backups of one data folder are serialised by a lock on it.
//
// Operations return a Result (GetMessage gives the user's text) and keep a
// text saying what failed and why (GetErrorString). One object per thread.
class TOVILOGIN_EXPORT CToviBackup
{
public:
    static constexpr char Marker[] = "_TOVI_BACKUPFILE_";
    static constexpr std::size_t MarkerFieldSize = 20;
    static constexpr std::size_t RecordOffset = 20;
    static constexpr std::size_t HeaderSize = 1120;
    static constexpr std::size_t PathFieldSize = 264;
    static constexpr std::size_t EntryHeaderSize = 268;
    static constexpr std::size_t MaxPathBytes = PathFieldSize - 1;
    static constexpr int MaxEntries = 200000;
    // Left in a swapped-in folder until the old one is gone; never backed up.
    static constexpr const char* CompleteMarker = ".tovi-restore-complete";

    enum Result
    {
        Ok = 0,
        NoProfile,      // backup: the login is not in the profiles file (nothing written)
        CannotCreate,   // backup: a profile file could not be read or the backup not written
        CannotRead,     // restore: the backup file cannot be opened or read
        Invalid,        // restore: the backup file is damaged or not a backup
        UnknownProfile, // restore: the backup's login is not in the profiles file
        LoggedIn,       // restore: that profile is logged in
        EmptyPassword,  // restore: no password given
        WrongPassword,  // restore: not the profile's password
        CannotReplace,  // restore: the profile folder could not be replaced
        CannotWrite,    // restore: the new folder could not be written
        NoSpace,        // restore: not enough free space for the new folder
        Busy,           // another backup or restore of the data folder runs
        Cancelled,      // the progress callback asked to stop
    };

    // Called as the work goes on; returning false stops it (Cancelled), with
    // nothing changed.
    using Progress = std::function<bool(const CToviBackupProgress&)>;

    CToviBackup();
    virtual ~CToviBackup();

    CToviBackup(const CToviBackup&) = delete;
    CToviBackup& operator=(const CToviBackup&) = delete;

    // Backs up the profile `login` of the profiles file into `target`
    // (replacing a file of that name only when the new one is complete). The
    // record is taken from the profiles file as it is now, its time created
    // set to now. NoProfile (nothing written) when the login is not there.
    Result Backup(const QString& login, const QString& target, const Progress& progress = {});
    // The same for a given record and profile folder.
    Result Write(const EntityDataTag& record, const QString& profileFolder, const QString& target,
                 const Progress& progress = {});

    // Opens and checks the whole backup: CannotRead or Invalid, else Ok with
    // `info` filled.
    Result Open(const QString& backup, CToviBackupInfo& info);
    // Whether the backup's profile may be restored with `password`:
    // UnknownProfile, LoggedIn, then (unless `password` is null, which skips
    // the password) EmptyPassword, WrongPassword. Reads the profiles file again.
    Result CheckProfile(const CToviBackupInfo& info, const char* password);
    // Open, CheckProfile and Restore into the profile's folder; afterwards a
    // profile without a database gets an empty one.
    Result RestoreProfile(const QString& backup, const char* password, const Progress& progress = {});
    // Replaces the folder `profileFolder` with the files of `backup` (checked
    // whole first). The parent of `profileFolder` holds the new and old
    // folders during the swap and is locked meanwhile.
    Result Restore(const QString& backup, const QString& profileFolder, const Progress& progress = {});

    // folder + "/" + date as "%d%m%Y_" + login + ".pbk"; a "/" of the login
    // becomes "_".
    static QString GetBackupFileName(const QString& folder, const QString& login, const QDateTime& when);
    // The stored form of a relative path ("name" or "\folder\name"), UTF-8;
    // empty when it does not fit the 263 bytes.
    static QByteArray EncodePath(const QString& folder, const QString& name);
    // The relative path of a 264-byte path field, checked as a restore checks
    // it: false, with `why`, when it is not one it may write.
    static bool DecodePath(const char* field, QString& folder, QString& name, QString& why);
    // The user's text for a result (empty for Ok, NoProfile and Cancelled).
    static const char* GetMessage(Result result);

    // What the last failure failed at and why; empty after a success.
    QString GetErrorString() const { return m_csError; }

    // Tests switch these off to exercise the fallbacks: the atomic folder
    // exchange (renameat2) and the in-kernel copy (copy_file_range).
    void SetAtomicExchange(bool enabled) { m_bExchange = enabled; }
    void SetKernelCopy(bool enabled) { m_bKernelCopy = enabled; }

protected:
    struct Entry;
    struct Source;

    Result _Fail(Result result, const QString& why);
    Result _Check(int fd, CToviBackupInfo& info, std::vector<Entry>* entries, const Progress& progress);
    Result _Collect(const QString& profileFolder, std::vector<Source>& sources);
    bool _Copy(int in, std::uint64_t inOffset, int out, std::uint64_t outOffset, std::uint64_t length,
               const std::function<bool(std::uint64_t)>& chunk);
    Result _Extract(int fd, const std::vector<Entry>& entries, const QString& staging,
                    const Progress& progress);
    Result _Swap(int parentFd, const QString& parent, const QString& base, const QString& staging);
    static void _Recover(int parentFd, const QString& parent);
    static void _CleanTemporaries(const QString& folder);

    QString m_csError;
    bool m_bExchange = true;
    bool m_bKernelCopy = true;
    bool m_bCancelled = false; // the last _Copy stopped because its callback said so
    QByteArray m_Buffer;       // the fallback copy's chunk, made when first needed
};
