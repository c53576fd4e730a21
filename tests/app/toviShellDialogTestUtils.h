#pragma once

// Helpers of the tests of the Profile menu's dialogs: playing the user in a
// dialog that code under test opens with exec(), profiles with chosen
// details, and whole files.

#include "CToviPathBuilder.h"
#include "CToviProfileCollection.h"
#include "toviQStringPrint.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Runs drive once on the first widget that find gives, looking every few
// milliseconds from the event loop (so also from inside the exec() of the
// code under test); the returned flag tells it ran. Gives up (a test
// failure naming what) after timeoutMs.
inline std::shared_ptr<bool> toviWhen(std::function<QWidget*()> find, std::function<void(QWidget*)> drive,
                                      const QString& what, int timeoutMs = 5000)
{
    auto ran = std::make_shared<bool>(false);
    auto* timer = new QTimer(qApp);
    const QDeadlineTimer deadline(timeoutMs);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, find, drive, ran, deadline, what]
                     {
                         QWidget* widget = find();
                         if (!widget && !deadline.hasExpired())
                             return;
                         timer->stop();
                         timer->deleteLater();
                         if (!widget)
                         {
                             ADD_FAILURE() << "no " << what.toStdString() << " opened";
                             return;
                         }
                         *ran = true;
                         drive(widget);
                     });
    timer->start(5);
    return ran;
}

// The next modal dialog of type T to be shown.
template <class T> std::shared_ptr<bool> toviWhenModal(std::function<void(T*)> drive, int timeoutMs = 5000)
{
    return toviWhen(
        []() -> QWidget*
        {
            T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            return dialog && dialog->isVisible() ? dialog : nullptr;
        },
        [drive](QWidget* widget) { drive(static_cast<T*>(widget)); },
        QString::fromLatin1(T::staticMetaObject.className()), timeoutMs);
}

// The next pop-up menu to be shown.
inline std::shared_ptr<bool> toviWhenMenu(std::function<void(QMenu*)> drive, int timeoutMs = 5000)
{
    return toviWhen([]() -> QWidget* { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                    [drive](QWidget* widget) { drive(static_cast<QMenu*>(widget)); }, QStringLiteral("menu"),
                    timeoutMs);
}

// Closes every modal dialog a failed test may have left open.
inline void toviCloseModals()
{
    for (int i = 0; i < 10; ++i)
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        modal->close();
    }
}

struct toviTestProfileTag
{
    QString login;
    const char* password = "pw";
    char gender = 'M';
    QDateTime created; // invalid: now
    QString first;
    QString last;
    QDateTime dob;
};

// Creates the profiles with their files, in this order, in the profiles file;
// "" when it worked, else what failed.
inline QString toviTestCreateProfiles(const QList<toviTestProfileTag>& list)
{
    CToviProfileCollection profiles(CToviPathBuilder::GetProfilesFile());
    for (const toviTestProfileTag& p : list)
    {
        CToviProfile* profile = profiles.CreateEntity(p.login, p.password);
        if (!profile)
            return QStringLiteral("CreateEntity %1: %2").arg(p.login, profiles.GetErrorString());
        profile->SetGender(p.gender);
        profile->SetFirstName(p.first);
        profile->SetLastName(p.last);
        if (p.created.isValid())
            profile->SetTimeCreated(p.created);
        if (p.dob.isValid())
            profile->SetDOB(p.dob);
    }
    if (profiles.Serialize() != toviSuccess)
        return QStringLiteral("Serialize: ") + profiles.GetErrorString();
    return QString();
}

inline QByteArray toviTestRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool toviTestWrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The profile's folder, without making it.
inline QString toviTestProfileFolder(const QString& login)
{
    return CToviPathBuilder::GetDataPath() + QLatin1Char('/') + CToviPathBuilder::GetProfileFolderName(login);
}
