/*
 * Takes one exclusive, cross-process lock per profile folder in two layers. The first is an
 * in-process registry keyed by the cleaned absolute folder path; the second is a flock on the lock
 * file inside that folder. lockFolder first claims the registry entry: the owning thread only
 * bumps a count, and other threads wait on a condition variable. It then polls flock with a
 * growing pause until a deadline and checks that the locked descriptor still names the file at the
 * path. The destructor undoes one level, closing the descriptor and waking waiters on the last
 * one. WaitNotice reports the first real wait to the program's hook and its end on scope exit.
 */
#include "CToviProfileLock.h"

#include "CToviPathBuilder.h"
#include "toviPosixFile.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
using Clock = std::chrono::steady_clock;

// The profiles this process holds: one descriptor each, however often the
// holding thread has locked it.
struct HeldTag
{
    int fd = -1; // -1 while the holder is still taking the flock
    std::thread::id owner;
    // Number of live CToviProfileLock objects the owner thread holds on this folder; the
    // descriptor is closed only when it drops to zero.
    int count = 0;
};

// The mutex guards both the map and the hook; freed is notified whenever an entry leaves the map,
// waking threads waiting for that folder.
struct RegistryTag
{
    std::mutex mutex;
    std::condition_variable freed;
    std::map<QString, HeldTag> held;
    std::function<void(bool)> hook;
};

RegistryTag& registry()
{
    // A function-local static is built on first use with thread-safe initialization, so locks
    // taken from any thread share one registry.
    static RegistryTag instance;
    return instance;
}

// A negative value means the timeout was never set, so defaultTimeout falls back to the
// environment and then to the constant.
std::atomic<int> g_DefaultTimeout{-1};

int defaultTimeout()
{
    const int set = g_DefaultTimeout.load();
    if (set >= 0)
        return set;
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("TOVI_PROFILE_LOCK_TIMEOUT_MS", &ok);
    // For example, a variable of 800 gives 800 ms, while an unset, non-numeric or negative one
    // gives kDefaultTimeoutMs, 5000. A SetDefaultTimeout(200) overrides both.
    return ok && fromEnvironment >= 0 ? fromEnvironment : CToviProfileLock::kDefaultTimeoutMs;
}

// Tells the program's hook once that a wait began, and that it ended.
class WaitNotice
{
public:
    ~WaitNotice()
    {
        if (m_Hook)
            m_Hook(false);
    }
    void Begin()
    {
        if (m_bBegun)
            return;
        m_bBegun = true;
        {
            RegistryTag& r = registry();
            const std::lock_guard guard(r.mutex);
            // The hook is copied under the mutex and run outside it, so it never runs with the
            // registry locked, and the false call goes to the same hook as the true call.
            m_Hook = r.hook;
        }
        if (m_Hook)
            m_Hook(true);
    }

private:
    std::function<void(bool)> m_Hook;
    bool m_bBegun = false;
};

// Compares device and inode of the open descriptor with whatever the path names now; a failed
// stat, such as a removed file, counts as different.
bool sameFile(int fd, const QByteArray& path)
{
    struct stat held;
    struct stat named;
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}
} // namespace

CToviProfileLock::CToviProfileLock(const QString& login, int timeoutMs)
{
    // An empty login yields an empty folder, which lockFolder refuses with an error instead of
    // locking anything.
    const QString folder = login.isEmpty() ? QString() : CToviPathBuilder::GetProfilePath(login);
    lockFolder(folder, timeoutMs);
}

CToviProfileLock::CToviProfileLock(ForFolderTag, const QString& folder, int timeoutMs)
{
    lockFolder(folder, timeoutMs);
}

CToviProfileLock::CToviProfileLock(CToviProfileLock&& other) noexcept
    : m_csFolder(std::move(other.m_csFolder)), m_csError(std::move(other.m_csError)),
      m_bLocked(other.m_bLocked), m_bBusy(other.m_bBusy)
{
    // Only m_bLocked is cleared so the moved-from destructor does nothing; the registry count is
    // untouched, and the one level passes to the new object.
    other.m_bLocked = false;
}

CToviProfileLock CToviProfileLock::ForFolder(const QString& folder, int timeoutMs)
{
    return CToviProfileLock(ForFolderTag{}, folder, timeoutMs);
}

QString CToviProfileLock::BusyText()
{
    return tr("The profile is busy: another program is writing to it. Try again in a moment.");
}

void CToviProfileLock::SetWaitHook(std::function<void(bool)> hook)
{
    RegistryTag& r = registry();
    const std::lock_guard guard(r.mutex);
    r.hook = std::move(hook);
}

void CToviProfileLock::SetDefaultTimeout(int timeoutMs)
{
    g_DefaultTimeout = timeoutMs;
}

void CToviProfileLock::lockFolder(const QString& folder, int timeoutMs)
{
    if (folder.isEmpty())
    {
        m_csError = tr("The profile's folder is unknown.");
        return;
    }
    // The key is normalized so spellings of one folder share an entry: "/p/x/../y/" becomes
    // "/p/y", and relative paths resolve against the current directory.
    const QString key = QDir::cleanPath(QDir(folder).absolutePath());
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(timeoutMs >= 0 ? timeoutMs : defaultTimeout());
    const std::thread::id self = std::this_thread::get_id();
    RegistryTag& r = registry();
    // Declared before any return so its destructor ends the wait notice on every path out of this
    // method.
    WaitNotice notice;
    {
        std::unique_lock guard(r.mutex);
        auto it = r.held.find(key);
        // Recursion for the holding thread adds a level only; no second flock is taken.
        if (it != r.held.end() && it->second.owner == self)
        {
            ++it->second.count;
            m_csFolder = key;
            m_bLocked = true;
            return;
        }
        // Another thread of ours holds it: wait as another process would.
        while (r.held.count(key) != 0)
        {
            // The mutex is released first so the hook runs without it.
            guard.unlock();
            notice.Begin();
            guard.lock();
            // Wakeups may be spurious or for another folder, hence the loop. If the folder was
            // freed just as the deadline passed, the loop ends and the entry is claimed.
            if (r.freed.wait_until(guard, deadline) == std::cv_status::timeout && r.held.count(key) != 0)
            {
                m_bBusy = true;
                m_csError = BusyText();
                return;
            }
        }
        // The entry is claimed before flock, with fd -1, so other threads of this process wait on
        // the condition variable rather than polling flock themselves.
        r.held[key] = {-1, self, 1};
    }

    // Undoes the claim and wakes waiters so another thread can try; it returns void so callers can
    // return its result.
    auto giveUp = [&](const QString& why, bool busy)
    {
        const std::lock_guard guard(r.mutex);
        r.held.erase(key);
        r.freed.notify_all();
        m_csError = why;
        m_bBusy = busy;
    };
    const QByteArray path = QFile::encodeName(key + QLatin1Char('/') + QLatin1String(LockName));
    // The pause doubles per busy try, 2, 4, 8, 16, then 25 ms from there on.
    auto pause = std::chrono::milliseconds(2);
    for (;;)
    {
        // A fresh descriptor on each pass, so a retry locks the file that now bears the name.
        // O_NOFOLLOW refuses a symbolic link there, and O_CLOEXEC keeps the descriptor out of
        // child processes.
        CToviFd fd(::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (!fd.IsValid())
            return giveUp(QStringLiteral("%1: %2").arg(QFile::decodeName(path), toviSystemError(errno)),
                          false);
        // Non-blocking so the deadline can be checked between tries; EINTR simply retries.
        while (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
        {
            if (errno == EINTR)
                continue;
            if (errno != EWOULDBLOCK)
                return giveUp(QStringLiteral("%1: %2").arg(QFile::decodeName(path), toviSystemError(errno)),
                              false);
            if (Clock::now() >= deadline)
                return giveUp(BusyText(), true);
            notice.Begin();
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(25));
        }
        // The folder may have been swapped (a restore) or the file removed
        // while we waited: then the lock guards nothing, and the file that
        // bears the name now is the one to lock.
        if (sameFile(fd.Get(), path))
        {
            const std::lock_guard guard(r.mutex);
            // The descriptor moves into the registry, where the destructor closes it on the last
            // release.
            r.held[key].fd = fd.Release();
            m_csFolder = key;
            m_bLocked = true;
            return;
        }
        // The file changed under us: if time remains, the loop reopens the path and locks again.
        if (Clock::now() >= deadline)
            return giveUp(BusyText(), true);
    }
}

CToviProfileLock::~CToviProfileLock()
{
    if (!m_bLocked)
        return;
    RegistryTag& r = registry();
    const std::lock_guard guard(r.mutex);
    auto it = r.held.find(m_csFolder);
    // Not found or still held by an outer level: nothing to release yet.
    if (it == r.held.end() || --it->second.count > 0)
        return;
    if (it->second.fd >= 0)
        ::close(it->second.fd); // drops the flock
    r.held.erase(it);
    // Wakes threads of this process waiting in lockFolder for this folder.
    r.freed.notify_all();
}
