#pragma once

#include "toviLoginGlobal.h"

#include <QString>
#include <mutex>

// The lock that guards the shared login block: an exclusive flock on the file
// "TOVI_LOGINMUTEX_0B81F431-F684-4f49-9AF7-BA91A5B6F555" in the session
// folder. The kernel drops a flock when its holder dies, so a process killed
// while holding the lock never blocks the others. Threads of one process are
// serialised by a mutex of the object as well. Not recursive.
class TOVILOGIN_EXPORT CToviSessionLock
{
public:
    static constexpr const char* LockName = "TOVI_LOGINMUTEX_0B81F431-F684-4f49-9AF7-BA91A5B6F555";

    // Opens (creating) the lock file in `folder`.
    explicit CToviSessionLock(const QString& folder);
    virtual ~CToviSessionLock();

    CToviSessionLock(const CToviSessionLock&) = delete;
    CToviSessionLock& operator=(const CToviSessionLock&) = delete;

    bool IsValid() const { return m_hFile >= 0; }
    // Waits for the lock; false when it cannot be had (no lock file).
    bool Lock();
    void Unlock();

    // The folder of the session's lock and sockets, private to the user
    // (0700): the user's runtime folder + "/toviplan". When that path is too
    // long for socket addresses, a folder of the temporary folder named after
    // the user and a digest of the runtime path stands in. Created when
    // missing; empty when it cannot be made or is not the user's own.
    static QString GetSessionFolder();

protected:
    int m_hFile = -1;
    std::mutex m_Mutex;
};
