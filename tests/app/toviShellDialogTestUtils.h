#pragma once

// Helpers of the tests of the Profile menu's dialogs: playing the user in a
// dialog that code under test opens with exec() (profiles and files:
// toviProfileTestUtils.h).

#include "toviProfileTestUtils.h"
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
inline std::shared_ptr<bool> toviWhen(const std::function<QWidget*()>& find,
                                      const std::function<void(QWidget*)>& drive, const QString& what,
                                      int timeoutMs = 5000)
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
template <class T>
std::shared_ptr<bool> toviWhenModal(const std::function<void(T*)>& drive, int timeoutMs = 5000)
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
inline std::shared_ptr<bool> toviWhenMenu(const std::function<void(QMenu*)>& drive, int timeoutMs = 5000)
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
