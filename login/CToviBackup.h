#pragma once

#include "CToviBackupFormat.h"
#include "CToviFolderSwap.h"
#include "EntityDataTag.h"
#include "toviLoginGlobal.h"
#include "toviPosixFile.h"

#include <QByteArray>
#include <QCoreApplication>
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

// Backup and restore of a profile's files, without widgets: the layout of the
// file is CToviBackupFormat's, the swap of the profile folder
// CToviFolderSwap's, the copy of a database CToviDatabase::Snapshot's.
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
// A backup is one moment of the profile: it holds the profile's lock while
// it takes the database's snapshot and the XML and month files, and opens
// the pictures meanwhile (they never change once written), so every
// calendar entry in it has its saved copy and every picture an album names
// is in it; the pictures are copied after the lock is released.
//
// A restore checks the whole file before it writes anything, then extracts
// into a new folder beside the profile folder, checks what it extracted
// (the database passes SQLite's integrity check and has the profile's
// tables, every XML file parses) and swaps it with the profile folder, under
// the profile's lock, only once every entry is written and synchronised. A failed,
// cancelled or killed restore leaves the profile folder as it was; what a
// killed one leaves beside it is cleaned up by the next backup or restore.
// Restores and backups of one data folder are serialised by a lock on it.
//
// Operations return a Result (GetMessage gives the user's text) and keep a
// text saying what failed and why (GetErrorString). One object per thread.
class TOVILOGIN_EXPORT CToviBackup
{
    Q_DECLARE_TR_FUNCTIONS(CToviBackup)

public:
    // Left in a swapped-in folder until the old one is gone; never backed up.
    static constexpr const char* CompleteMarker = CToviFolderSwap::CompleteMarker;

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
        ProfileBusy,    // another program kept writing to the profile
        Damaged,        // restore: a file inside the backup is damaged (nothing changed)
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
    // Open, then CheckProfile without the password: what a restore checks
    // before it asks for the password.
    Result OpenToRestore(const QString& backup, CToviBackupInfo& info);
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
    // The user's text for a result (empty for Ok, NoProfile and Cancelled).
    static QString GetMessage(Result result);
    // The user's texts for a backup written to `target` and a finished restore.
    static QString GetBackupDoneText(const QString& target);
    static QString GetRestoreDoneText();

    // What the last failure failed at and why; empty after a success.
    QString GetErrorString() const { return m_csError; }

    // Tests switch these off to exercise the fallbacks: the atomic folder
    // exchange (renameat2) and the in-kernel copy (copy_file_range).
    void SetAtomicExchange(bool enabled) { m_bExchange = enabled; }
    void SetKernelCopy(bool enabled) { m_Copier.SetKernelCopy(enabled); }

protected:
    struct Source;

    Result fail(Result result, const QString& why);
    Result checkBackup(int fd, CToviBackupInfo& info, std::vector<CToviBackupFormat::Entry>* entries,
                       const Progress& progress);
    Result collect(const QString& profileFolder, std::vector<Source>& sources);
    // Writes the entries into `staging`; `current` is the folder it replaces.
    Result extract(int fd, const std::vector<CToviBackupFormat::Entry>& entries, const QString& staging,
                   const QString& current, const Progress& progress);
    // Linked when `existing` holds the entry's bytes and is now linked as
    // `path`; chunk is told of the bytes compared as a copy tells them.
    enum LinkResult
    {
        Linked,
        NotLinked,
        LinkStopped,
    };
    LinkResult linkUnchanged(int fd, const CToviBackupFormat::Entry& entry, const QString& existing,
                             const QString& path, const std::function<bool(std::uint64_t)>& chunk);
    // Damaged when a database or XML file of the extracted folder is not whole.
    Result checkExtracted(const QString& staging);

    QString m_csError;
    bool m_bExchange = true;
    CToviRangeCopier m_Copier;
    QByteArray m_Compared; // two blocks: the backup's and the existing file's
};
