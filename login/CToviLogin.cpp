/*
 * Keeps one login session shared by every process of a session folder: a shared-memory block
 * holding the login name, a password digest and a logged flag, named after a hash of the folder
 * and guarded by CToviSessionLock. Logging in or out writes the block under the lock and
 * broadcasts a message on CToviLoginChannel; each process turns incoming messages into LoggedIn
 * and LoggedOut signals through a socket notifier that exists only on the application's thread.
 * The constructor attaches and the destructor detaches, counting the other attached processes so
 * the last one wipes and unlinks the block. The login dialog comes from a registered runner, else
 * a registered presenter.
 */
#include "CToviLogin.h"

#include "CToviDynVarCollection.h"
#include "CToviLoginChannel.h"
#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "CToviSessionLock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QMetaMethod>
#include <QSocketNotifier>
#include <QThread>
#include <cstring>

namespace
{
// Set by the constructor and cleared by the destructor; releaseNotifier reaches the notifier
// through it.
CToviLogin* s_pInstance = nullptr;

CToviLogin::DialogRunner& dialogRunner()
{
    // Function-local so it is built on first use, before any registration or call.
    static CToviLogin::DialogRunner runner;
    return runner;
}

CToviLogin::DialogRunner& dialogPresenter()
{
    static CToviLogin::DialogRunner presenter;
    return presenter;
}

// Holds the session lock for a scope; ok is false when it could not be had.
class SessionGuard
{
public:
    // m_pLock is declared before ok, so it is set before Lock runs; a null lock (no session
    // folder) gives ok false.
    explicit SessionGuard(CToviSessionLock* lock) : m_pLock(lock), ok(lock && lock->Lock()) {}
    ~SessionGuard()
    {
        if (ok)
            m_pLock->Unlock();
    }
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;

private:
    CToviSessionLock* m_pLock;

public:
    const bool ok;
};
} // namespace

void CToviLogin::SetDialogRunner(DialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

void CToviLogin::SetDialogPresenter(DialogRunner presenter)
{
    dialogPresenter() = std::move(presenter);
}

QString CToviLogin::GetBlockName()
{
    const QString folder = CToviSessionLock::GetSessionFolder();
    if (folder.isEmpty())
        return {};
    // Sixteen hex characters of the SHA-1 of the encoded folder path, so each session folder gets
    // its own block name.
    const QByteArray scope =
        QCryptographicHash::hash(QFile::encodeName(folder), QCryptographicHash::Sha1).toHex().left(16);
    return QLatin1String(BlockName) + "." + QString::fromLatin1(scope);
}

CToviLogin::CToviLogin()
{
    s_pInstance = this;
    // Moved to the application's thread so the notifier, which ensureNotifier creates only there,
    // can serve this object.
    if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() != thread())
        moveToThread(app->thread());
    attachChannel();
    ensureNotifier();
}

CToviLogin::~CToviLogin()
{
    detachChannel();
    s_pInstance = nullptr;
}

void CToviLogin::attachChannel()
{
    m_csFolder = CToviSessionLock::GetSessionFolder();
    if (m_csFolder.isEmpty())
        return;
    m_csBlockName = GetBlockName().toLatin1();
    m_pLock = std::make_unique<CToviSessionLock>(m_csFolder);
    // The lock covers allocation, the count of others and the attach count, so two processes
    // starting together do not both see zero others and wipe each other's data.
    SessionGuard guard(m_pLock.get());
    if (!guard.ok)
        return;
    // The block outlives a process that dies: only the last one to detach
    // wipes it.
    m_Memory.SetSecure(0);
    auto* block =
        static_cast<LoginDataTag*>(m_Memory.Malloc(sizeof(LoginDataTag), m_csBlockName.constData()));
    // On failure m_pBlock stays null, and LogIn and LogInWith then return toviErrFileOpen.
    if (!block)
        return;
    m_pChannel = std::make_unique<CToviLoginChannel>(m_csFolder);
    m_pChannel->Open();
    // Other processes on the channel; zero means whatever the block holds has no living owner.
    const int others = m_pChannel->CountOthers();
    if (others == 0)
        explicit_bzero(block, sizeof(LoginDataTag)); // new, or left by processes that crashed
    block->m_nAttachCount = others + 1;
    m_pBlock = block;
}

void CToviLogin::detachChannel()
{
    // The notifier goes first, before the channel it watches is closed.
    delete m_pNotifier;
    m_pNotifier = nullptr;
    if (!m_pBlock)
        return;
    SessionGuard guard(m_pLock.get());
    // Closing before counting keeps this process out of the count.
    m_pChannel->Close();
    // Without the lock the count cannot be trusted, so one other is assumed: the block is then
    // neither wiped nor unlinked, and its count is left alone.
    const int others = guard.ok ? m_pChannel->CountOthers() : 1;
    if (others == 0)
    {
        explicit_bzero(m_pBlock, sizeof(LoginDataTag));
        m_Memory.SetSecure(1);
        m_Memory.Free();
        CToviMemory::Unlink(m_csBlockName.constData());
    }
    else
    {
        if (guard.ok)
            m_pBlock->m_nAttachCount = others;
        m_Memory.Free();
    }
    m_pBlock = nullptr;
}

int CToviLogin::GetAttachCount() const
{
    SessionGuard guard(m_pLock.get());
    // -1 tells that the lock or the block could not be had, distinct from any real count.
    return guard.ok && m_pBlock ? int(m_pBlock->m_nAttachCount) : -1;
}

bool CToviLogin::SomeoneLogged() const
{
    ensureNotifier();
    SessionGuard guard(m_pLock.get());
    return guard.ok && m_pBlock && m_pBlock->m_bLogged == 1;
}

QString CToviLogin::GetLoginName() const
{
    ensureNotifier();
    SessionGuard guard(m_pLock.get());
    if (!guard.ok || !m_pBlock || m_pBlock->m_bLogged != 1)
        return {};
    return toviGetTextField(m_pBlock->m_szLoginName, LoginDataTag::NameSize);
}

bool CToviLogin::GetLoginPassword(unsigned char (&digest)[LoginDataTag::DigestSize]) const
{
    SessionGuard guard(m_pLock.get());
    if (!guard.ok || !m_pBlock || m_pBlock->m_bLogged != 1)
    {
        // The digest is zeroed on failure so a caller never reads stale bytes.
        std::memset(digest, 0, sizeof(digest));
        return false;
    }
    std::memcpy(digest, m_pBlock->m_Password, sizeof(digest));
    return true;
}

toviError CToviLogin::LogIn()
{
    ensureNotifier();
    if (!m_pBlock)
        return toviErrFileOpen;
    // This check runs outside the lock; enterSession checks the flag again under it.
    if (SomeoneLogged())
        return toviErrAlreadyLoggedIn;

    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    if (profiles.GetLastError() != toviSuccess)
        return profiles.GetLastError();

    QString login;
    CToviMemory secure;
    // The digest lives in a CToviMemory allocation rather than on the stack.
    auto* digest =
        static_cast<unsigned char(*)[LoginDataTag::DigestSize]>(secure.Malloc(LoginDataTag::DigestSize));
    if (!digest)
        return toviErrFileOpen;
    // Copies: a runner may replace itself (a scripted test ending) while it runs.
    const DialogRunner runner = dialogRunner() ? dialogRunner() : dialogPresenter();
    // With neither runner nor presenter registered, the login counts as cancelled.
    const int answer = runner ? runner(profiles, login, *digest) : DialogCancelled;
    if (answer != DialogAccepted)
        return toviErrCancelled;
    // The chosen login must still be in the profiles file.
    if (!profiles[login])
        return toviErrUnknownProfile;
    return enterSession(login, *digest);
}

toviError CToviLogin::LogInWith(const QString& login, const unsigned char (&digest)[LoginDataTag::DigestSize])
{
    ensureNotifier();
    if (!m_pBlock)
        return toviErrFileOpen;
    if (SomeoneLogged())
        return toviErrAlreadyLoggedIn;
    const CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    if (profiles.GetLastError() != toviSuccess)
        return profiles.GetLastError();
    if (!profiles[login])
        return toviErrUnknownProfile;
    return enterSession(login, digest);
}

toviError CToviLogin::enterSession(const QString& login,
                                   const unsigned char (&digest)[LoginDataTag::DigestSize])
{
    SessionGuard guard(m_pLock.get());
    if (!guard.ok)
        return toviErrFileOpen;
    // Another process may have logged in since SomeoneLogged was asked.
    if (m_pBlock->m_bLogged == 1)
        return toviErrAlreadyLoggedIn;
    toviSetTextField(m_pBlock->m_szLoginName, LoginDataTag::NameSize, login);
    std::memcpy(m_pBlock->m_Password, digest, LoginDataTag::DigestSize);
    m_pBlock->m_bLogged = 1;
    // The broadcast goes out after the block is fully written and while the lock is held, so a
    // receiver that reads the block sees the new session.
    if (m_pChannel)
        m_pChannel->Broadcast(LoginMessage);
    return toviSuccess;
}

void CToviLogin::LogOut()
{
    ensureNotifier();
    SessionGuard guard(m_pLock.get());
    if (!guard.ok || !m_pBlock)
        return;
    // No check of the flag: a logout clears and broadcasts even when no one was logged in.
    m_pBlock->m_bLogged = 0;
    explicit_bzero(m_pBlock->m_szLoginName, LoginDataTag::NameSize);
    explicit_bzero(m_pBlock->m_Password, LoginDataTag::DigestSize);
    if (m_pChannel)
        m_pChannel->Broadcast(LogoutMessage);
}

void CToviLogin::connectNotify(const QMetaMethod& signal)
{
    // Connecting a slot to either signal is what makes messages start arriving, when a notifier
    // can be made.
    if (signal == QMetaMethod::fromSignal(&CToviLogin::LoggedIn) ||
        signal == QMetaMethod::fromSignal(&CToviLogin::LoggedOut))
        ensureNotifier();
}

void CToviLogin::ensureNotifier() const
{
    if (m_pNotifier || !m_pChannel || m_pChannel->GetSocket() < 0)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    // The notifier is made only when called on this object's thread and that thread is the
    // application's.
    if (!app || QThread::currentThread() != thread() || thread() != app->thread())
        return;
    auto* self = const_cast<CToviLogin*>(this);
    // The returned messages are dropped, so signals report only changes after the notifier exists.
    m_pChannel->ReadPending(); // news from before anyone listened
    m_pNotifier = new QSocketNotifier(qintptr(m_pChannel->GetSocket()), QSocketNotifier::Read, self);
    connect(m_pNotifier, &QSocketNotifier::activated, self, [self] { self->onMessages(); });
    // The notifier must go before the application's event dispatcher does.
    qAddPostRoutine(&CToviLogin::releaseNotifier);
}

void CToviLogin::releaseNotifier()
{
    // Deleting twice is harmless: the pointer is nulled afterwards, and the check covers a
    // destroyed instance.
    if (!s_pInstance)
        return;
    delete s_pInstance->m_pNotifier;
    s_pInstance->m_pNotifier = nullptr;
}

void CToviLogin::onMessages()
{
    // Read everything first: a slot may run a nested event loop (a dialog)
    // that comes back here.
    const QList<QByteArray> messages = m_pChannel->ReadPending();
    // Messages other than the two known ones are ignored.
    for (const QByteArray& message : messages)
    {
        if (message == LoginMessage)
            emit LoggedIn();
        else if (message == LogoutMessage)
            emit LoggedOut();
    }
}
