#pragma once

// Helpers for tests that drive real pages: waiting for the engine and asking
// the page's document.

#include "CToviCommandSink.h"
#include "CToviHtmlView.h"
#include "toviQStringPrint.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>
#include <QTimer>
#include <QWebEnginePage>
#include <memory>

// Keeps the commands a view sends and answers with a fixed module.
class CToviRecordingSink : public CToviCommandSink
{
public:
    void SendCommand(const QString& id) override { m_Commands.append(id); }
    int CurrentModule() const override { return m_nModule; }

    QStringList m_Commands;
    int m_nModule = 0;
};

// Runs the event loop until condition() holds or timeoutMs passed; true when
// it holds. Unlike QTest::qWaitFor it never sleeps between rounds: the page
// engine talks to the UI thread in many small steps, and a sleep between each
// would stretch a page load to seconds.
template <typename Condition> bool toviWaitFor(Condition condition, int timeoutMs)
{
    if (condition())
        return true;
    QEventLoop loop;
    QTimer poll;
    bool checking = false; // a condition that asks the page runs a loop of its own
    QObject::connect(&poll, &QTimer::timeout, &loop,
                     [&]
                     {
                         if (checking)
                             return;
                         checking = true;
                         if (condition())
                             loop.quit();
                         checking = false;
                     });
    poll.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return condition();
}

// The value of a script expression in the view's current page, as JSON text
// produced in the page (JSON.stringify), so arrays and objects compare as text.
// Empty when the page does not answer in time.
inline QString toviEvalJson(QWebEngineView* view, const QString& expression, int timeoutMs = 10000)
{
    // Shared with the callback, which may run after a timed-out wait.
    auto result = std::make_shared<std::pair<bool, QString>>(false, QString());
    view->page()->runJavaScript(QStringLiteral("JSON.stringify(%1)").arg(expression),
                                [result](const QVariant& value)
                                {
                                    result->first = true;
                                    result->second = value.toString();
                                });
    if (!toviWaitFor([&] { return result->first; }, timeoutMs))
        return QString();
    return result->second;
}

// The text of a string-valued expression.
inline QString toviEvalString(QWebEngineView* view, const QString& expression, int timeoutMs = 10000)
{
    const QString json = toviEvalJson(view, expression, timeoutMs);
    return QJsonDocument::fromJson(QStringLiteral("[%1]").arg(json).toUtf8()).array().at(0).toString();
}

// Loads a compiled-in page and waits until it has completed.
inline bool toviLoadAndWait(CToviHtmlView* view, const QString& name, int timeoutMs = 20000)
{
    bool complete = false;
    const auto connection =
        QObject::connect(view, &CToviHtmlView::documentComplete, [&] { complete = true; });
    const bool started = view->LoadPage(name);
    const bool loaded = started && toviWaitFor([&] { return complete; }, timeoutMs);
    QObject::disconnect(connection);
    return loaded;
}
