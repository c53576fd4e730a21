// A second (third, ...) process for the login tests. It reads one command per
// line on standard input and answers one line on standard output:
//
//   attach              -> "attached <count>" (makes the login object)
//   login <name> <pw>   -> "result <toviError>" (the dialog answers <name>, <pw>)
//   cancel              -> "result <toviError>" (the dialog is cancelled)
//   logout              -> "done"
//   state               -> "state <0|1> <name>"
//   count               -> "count <attach count>"
//   lock                -> "locked" (holds the session lock, never releases it)
//   save-loop <file>    -> "saving", then saves that profiles file over and
//                          over until killed
//   quit                -> exits normally
//
// The login object's signals are reported as "event login" / "event logout"
// whenever they arrive.
#include "CToviProfile.h"
#include "CToviProfileCollection.h"
#include "CToviSessionLock.h"
#include "toviGetLoginObject.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace
{
void reply(const QByteArray& line)
{
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::unique_ptr<CToviSessionLock> s_pHeldLock;

void run(const QList<QByteArray>& words)
{
    const QByteArray command = words.value(0);
    if (command == "attach")
    {
        CToviLogin* login = toviGetLoginObject();
        QObject::connect(login, &CToviLogin::LoggedIn, [] { reply("event login"); });
        QObject::connect(login, &CToviLogin::LoggedOut, [] { reply("event logout"); });
        reply("attached " + QByteArray::number(login->GetAttachCount()));
    }
    else if (command == "login" || command == "cancel")
    {
        const QString name = QString::fromUtf8(words.value(1));
        const QByteArray password = words.value(2);
        const bool accept = command == "login";
        CToviLogin::SetDialogRunner(
            [&](CToviProfileCollection&, QString& login, unsigned char(&digest)[16])
            {
                if (!accept)
                    return 0;
                login = name;
                CToviProfile::DigestPassword(password.constData(), digest);
                return 1;
            });
        const toviError result = toviGetLoginObject()->LogIn();
        CToviLogin::SetDialogRunner({});
        reply("result " + QByteArray::number(int(result)));
    }
    else if (command == "logout")
    {
        toviGetLoginObject()->LogOut();
        reply("done");
    }
    else if (command == "state")
    {
        CToviLogin* login = toviGetLoginObject();
        reply("state " + QByteArray(login->SomeoneLogged() ? "1" : "0") + " " +
              login->GetLoginName().toUtf8());
    }
    else if (command == "count")
        reply("count " + QByteArray::number(toviGetLoginObject()->GetAttachCount()));
    else if (command == "lock")
    {
        s_pHeldLock = std::make_unique<CToviSessionLock>(CToviSessionLock::GetSessionFolder());
        reply(s_pHeldLock->Lock() ? "locked" : "failed");
    }
    else if (command == "save-loop")
    {
        CToviProfileCollection profiles(QString::fromUtf8(words.value(1)));
        reply("saving " + QByteArray::number(int(profiles.GetLastError())));
        while (profiles.Serialize() == toviSuccess)
        {
        }
        reply("failed");
    }
    else if (command == "quit")
        QCoreApplication::exit(0);
    else
        reply("unknown " + command);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated,
                     [&]
                     {
                         char buffer[1024];
                         const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof(buffer));
                         if (got <= 0)
                         {
                             QCoreApplication::exit(0); // the test went away
                             input.setEnabled(false);
                             return;
                         }
                         pending.append(buffer, qsizetype(got));
                         qsizetype end;
                         while ((end = pending.indexOf('\n')) >= 0)
                         {
                             const QByteArray line = pending.left(end).trimmed();
                             pending.remove(0, end + 1);
                             if (!line.isEmpty())
                                 run(line.split(' '));
                         }
                     });
    return app.exec();
}
