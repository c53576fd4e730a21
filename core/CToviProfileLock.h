#pragma once

#include "toviCoreGlobal.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

// One writer at a time per profile, across processes: the program, the
// command-line companion and every dialog take this lock around each
// read-modify-write of a profile's shared files (month files, a day's
// statistics rows with the day's mark, favorites, the module index, the
// database during a backup), from reading the file as it is to the renamed
// result. It is never held across a question to the user.
//
// The lock is an exclusive flock on "profile.lock" in the profile folder: the
// kernel drops it when its holder dies, so a killed writer never blocks the
// others. A restore swaps the whole folder; whoever then wakes up holding the
// lock of the folder that went away takes the new folder's instead.
//
// Within a process the lock is recursive for the thread that holds it (an
// operation may call another that locks too); other threads of the process
// wait as other processes do. When the lock is busy for longer than the
// timeout, the object is not locked and GetErrorString() gives BusyText();
// the caller changes nothing and says so.
class TOVICORE_EXPORT CToviProfileLock
{
    Q_DECLARE_TR_FUNCTIONS(CToviProfileLock)

public:
    // How long a writer waits for another before giving up.
    static constexpr int kDefaultTimeoutMs = 5000;
    // Its name in the profile folder; never backed up.
    static constexpr const char* LockName = "profile.lock";

    // Locks the profile `login` (an empty login or unknown data folder locks
    // nothing and fails).
    explicit CToviProfileLock(const QString& login, int timeoutMs = -1);
    ~CToviProfileLock();
    CToviProfileLock(const CToviProfileLock&) = delete;
    CToviProfileLock& operator=(const CToviProfileLock&) = delete;
    // The lock goes with the object it is moved into.
    CToviProfileLock(CToviProfileLock&& other) noexcept;
    CToviProfileLock& operator=(CToviProfileLock&&) = delete;

    // Locks the profile kept in `folder`.
    static CToviProfileLock ForFolder(const QString& folder, int timeoutMs = -1);

    bool IsLocked() const { return m_bLocked; }
    // Why the lock was not taken: BusyText() when another writer held it too
    // long, else what the system said.
    const QString& GetErrorString() const { return m_csError; }
    bool IsBusy() const { return m_bBusy; }

    // "The profile is busy: another program is writing to it. Try again in a moment."
    static QString BusyText();

    // The program shows the wait cursor while a lock is awaited: called with
    // true when a wait begins and false when it ends. Not called when the
    // lock is free at once.
    static void SetWaitHook(std::function<void(bool waiting)> hook);
    // The timeout of locks made without one (tests shorten it); -1 restores
    // the default. The environment variable TOVI_PROFILE_LOCK_TIMEOUT_MS
    // (milliseconds) sets it for a whole process.
    static void SetDefaultTimeout(int timeoutMs);

private:
    struct ForFolderTag
    {
    };
    CToviProfileLock(ForFolderTag, const QString& folder, int timeoutMs);
    void lockFolder(const QString& folder, int timeoutMs);

    QString m_csFolder;
    QString m_csError;
    bool m_bLocked = false;
    bool m_bBusy = false;
};
