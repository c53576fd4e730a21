#pragma once

// Logging in from tests without the profile-selection dialog.

#include "CToviLogin.h"
#include "CToviProfile.h"
#include "CToviProfileCollection.h"
#include "toviGetLoginObject.h"

#include <QByteArray>
#include <QString>

// While it lives, LogIn picks `login` with `password` without a dialog (or
// answers `result` when that is not Accepted, 1).
class toviTestLoginAnswer
{
public:
    explicit toviTestLoginAnswer(const QString& login, const QByteArray& password = "pw", int result = 1)
    {
        CToviLogin::SetDialogRunner(
            [login, password, result](CToviProfileCollection&, QString& name, unsigned char(&digest)[16])
            {
                if (result != 1)
                    return result;
                name = login;
                CToviProfile::DigestPassword(password.constData(), digest);
                return 1;
            });
    }
    ~toviTestLoginAnswer() { CToviLogin::SetDialogRunner({}); }
    toviTestLoginAnswer(const toviTestLoginAnswer&) = delete;
    toviTestLoginAnswer& operator=(const toviTestLoginAnswer&) = delete;
};

// Logs `login` in as if it was chosen in the dialog with `password`.
inline toviError toviTestLogIn(const QString& login, const QByteArray& password = "pw")
{
    toviTestLoginAnswer answer(login, password);
    return toviGetLoginObject()->LogIn();
}
