#pragma once

#include "CToviMemory.h"
#include "LoginDataTag.h"
#include "toviError.h"
#include "toviLoginGlobal.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class CToviLogin;
class CToviLoginChannel;
class CToviProfileCollection;
class CToviSessionLock;
class QSocketNotifier;

// The process's login object; see CToviLogin.
TOVILOGIN_EXPORT CToviLogin* toviGetLoginObject();

// The login session that every process of the user shares: at most one
// profile is logged in, and logging in or out in one process does so for all.
//
// The session is a LoginDataTag block of named shared memory (GetBlockName()),
// guarded by CToviSessionLock, a flock that dies with its holder. The block is
// scoped to the user's runtime folder, so two sessions of one user (or two
// test runs) never share it. Each process has one CToviLogin, made by
// toviGetLoginObject() when first asked and destroyed at exit.
//
// Attaching and detaching recount the attached processes instead of trusting
// the stored count: every attached process keeps a socket in the session
// folder (CToviLoginChannel), and a socket whose process died refuses
// connections. When no other process is alive at attach the block is zeroed,
// so a block left by crashed processes never keeps a session; the last
// process to detach wipes the block and removes its name. Writes put the
// logged-in flag last on log-in and first on log-out, so a process killed
// half-way through never leaves a half-written session visible.
//
// After a change every attached process, the sender included, gets the
// datagram LoginMessage or LogoutMessage, which emits LoggedIn() or LoggedOut()
// from its event loop. Listening needs a QCoreApplication: the socket notifier
// is made as soon as one exists and the object is used or a signal connected;
// datagrams that arrived before are dropped.
class TOVILOGIN_EXPORT CToviLogin : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* BlockName = "TOVI_LOGINDATA_0B81F431-F684-4f49-9AF7-BA91A5B6F555";
    static constexpr const char* LoginMessage = "TOVI_LOGINMSG_0B81F431-F684-4f49-9AF7-BA91A5B6F555";
    static constexpr const char* LogoutMessage = "TOVI_LOGOUTMSG_0B81F431-F684-4f49-9AF7-BA91A5B6F555";

    // What LogIn shows to pick a profile and take its password. It gets the
    // loaded profiles, and on DialogAccepted (QDialog::Accepted) gives back
    // the chosen login and the MD5 of the typed password
    // (CToviProfile::DigestPassword), having checked the password; anything
    // else means cancelled.
    static constexpr int DialogCancelled = 0;
    static constexpr int DialogAccepted = 1;
    using DialogRunner = std::function<int(CToviProfileCollection& profiles, QString& login,
                                           unsigned char (&digest)[LoginDataTag::DigestSize])>;
    // The runner answers first (tests, programs without windows); an empty
    // one gives the word back to the presenter, the profile-selection dialog
    // that the program installs (toviInstallLoginDialogs of toviLoginUi).
    // With neither, LogIn is cancelled.
    static void SetDialogRunner(DialogRunner runner);
    static void SetDialogPresenter(DialogRunner presenter);

    ~CToviLogin() override;

    // 31 when someone is logged in (nothing shown); the profiles file's error
    // (5, 20, 23) when it cannot be loaded (nothing shown); 30 when the dialog
    // is cancelled; 31 also when another process logged in while the dialog
    // was open (the lock is not held across the dialog, so other processes
    // never wait on a user); 22 when the chosen profile is not among those
    // loaded; 5 when the session is not available; otherwise 0, logged in and
    // announced. Nothing changes unless the result is 0.
    toviError LogIn();
    // Logs login in with the digest of a password the user has just typed and
    // the caller has checked (the profile creation wizard's Finish), without
    // showing anything: LogIn's results other than the dialog's.
    toviError LogInWith(const QString& login, const unsigned char (&digest)[LoginDataTag::DigestSize]);
    // Ends the session and announces it, even when nobody was logged in.
    void LogOut();
    // The state of the session; false, empty or no digest when nobody is
    // logged in or the session cannot be read.
    bool SomeoneLogged() const;
    QString GetLoginName() const;
    // Copies the logged-in user's password digest (MD5 of the text) into
    // `digest`; the caller wipes it. A copy, because the block may change
    // under a pointer as soon as the lock is released.
    bool GetLoginPassword(unsigned char (&digest)[LoginDataTag::DigestSize]) const;

    // Whether the process is attached to the session block.
    bool IsAttached() const { return m_pBlock != nullptr; }
    // The attach count of the block; -1 when not attached.
    int GetAttachCount() const;
    // The shared memory name of the session block (BlockName scoped to the
    // session folder); empty when there is no session folder.
    static QString GetBlockName();

signals:
    void LoggedIn();
    void LoggedOut();

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    friend CToviLogin* toviGetLoginObject();
    CToviLogin();

    void attachChannel();
    void detachChannel();
    void ensureNotifier() const;
    void onMessages();
    // Writes the session of login and announces it; the profiles are checked.
    toviError enterSession(const QString& login, const unsigned char (&digest)[LoginDataTag::DigestSize]);
    static void releaseNotifier();

    QString m_csFolder;
    QByteArray m_csBlockName;
    std::unique_ptr<CToviSessionLock> m_pLock;
    std::unique_ptr<CToviLoginChannel> m_pChannel;
    CToviMemory m_Memory;
    LoginDataTag* m_pBlock = nullptr;
    mutable QSocketNotifier* m_pNotifier = nullptr;
};
