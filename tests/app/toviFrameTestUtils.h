#pragma once

// Helpers for tests that need profiles and a login session: profiles made the
// way the program makes them, and a login answered without the dialog.

#include "CMainFrame.h"
#include "CToviLogin.h"
#include "toviLoginScript.h"
#include "toviProfileTestUtils.h"
#include "toviWebTestUtils.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QString>
#include <gtest/gtest.h>

// Lets the event loop run for a while (for things that must not happen).
inline void toviSpinEvents(int ms)
{
    toviWaitFor([] { return false; }, ms);
}

inline QString toviJson(const QStringList& list)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

// Logs out, when someone is logged in, and waits for the session to say so.
inline void toviTestLogOut()
{
    CToviLogin* login = toviGetLoginObject();
    if (!login->SomeoneLogged())
        return;
    QSignalSpy out(login, &CToviLogin::LoggedOut);
    login->LogOut();
    out.wait(5000);
}

// Logs in through the window's Login command, the dialog answered for user;
// true once the window has handled the login.
inline bool toviTestLogIn(CMainFrame& frame, const QString& user)
{
    toviTestLoginAnswer answer(user);
    QSignalSpy handled(&frame, &CMainFrame::loginHandled);
    frame.SendCommand(toviCommand::Login);
    return toviWaitFor([&] { return !handled.isEmpty() && handled.last().at(0).toBool(); }, 10000);
}
