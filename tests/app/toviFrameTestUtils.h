#pragma once

// Helpers for tests that need profiles and a login session: profiles made the
// way the program makes them, and a login answered without the dialog.

#include "CMainFrame.h"
#include "CToviCalendarView.h"
#include "CToviLogin.h"
#include "toviLoginScript.h"
#include "toviMessageBoxScript.h"
#include "toviProfileTestUtils.h"
#include "toviWebTestUtils.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QString>
#include <gtest/gtest.h>

#include <memory>

// Lets the event loop run for a while (for things that must not happen).
inline void toviSpinEvents(int ms)
{
    toviWaitFor([] { return false; }, ms);
}

inline QString toviJson(const QStringList& list)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

// What the band's title says for a module: the calendar names the months
// it shows, the others their module.
inline QString toviBandTitle(const CMainFrame& frame, int slot)
{
    return slot == CMainFrame::SlotCalendar ? frame.GetCalendarView()->GetTitle()
                                            : CMainFrame::ModuleTitle(slot);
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

// The main window shown with a user logged in on a new profile of their own.
class toviLoggedInFrameTest : public testing::Test
{
protected:
    explicit toviLoggedInFrameTest(QString user) : m_csUser(std::move(user)) {}

    void SetUp() override
    {
        toviTestClearDataFolder();
        ASSERT_EQ(toviTestCreateProfile(m_csUser, "pw"), QString());
        frame = std::make_unique<CMainFrame>();
        frame->show();
        ASSERT_TRUE(toviTestLogIn(*frame, m_csUser));
    }

    void TearDown() override
    {
        // Whatever a test left open is dropped, not saved.
        toviMessageBoxScript answers{IDNO, IDNO};
        toviTestLogOut();
        frame.reset();
    }

    std::unique_ptr<CMainFrame> frame;

private:
    QString m_csUser;
};
