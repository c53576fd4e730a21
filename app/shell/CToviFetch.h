#pragma once

#include "CToviUpdateCheck.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QWidget;

// One GET of a small document for the update check and the Resource Center:
// web addresses and local files only, redirects only to web addresses, a
// transfer timeout and a size cap. It runs in the background; finished()
// says when it is over, however it ended.
class CToviFetch : public QObject
{
    Q_OBJECT

public:
    using Result = CToviUpdateCheck::FetchResult;

    explicit CToviFetch(QObject* parent = nullptr);
    ~CToviFetch() override;

    // Starts the fetch; an address that may not be fetched ends it at once
    // (finished() is still sent, from the event loop) with FetchNoConnection.
    void Start(const QUrl& url);
    // Ends a fetch under way; finished() follows with FetchNotSent.
    void Cancel();
    bool IsRunning() const { return m_pReply != nullptr; }
    bool WasCancelled() const { return m_bCancelled; }

    Result GetResult() const { return m_Result; }
    // The body of a fetch that ended with FetchOk.
    const QByteArray& GetData() const { return m_Data; }

    // Runs a fetch while a small progress dialog over parent offers Cancel;
    // the window keeps being drawn meanwhile. Returns the result; data holds
    // the body. A cancelled fetch returns FetchNotSent with cancelled set.
    static Result Run(QWidget* parent, const QUrl& url, const QString& label, QByteArray& data,
                      bool* cancelled = nullptr);

    // How long a transfer may stall (ms) and how large an answer may be;
    // tests shorten them.
    static void SetTransferTimeout(int ms);
    static int GetTransferTimeout();
    static void SetSizeCap(qint64 bytes);
    static qint64 GetSizeCap();

signals:
    void finished();

private:
    void finishFetch(Result result);
    void onReadyRead();
    void onFinished();

    QNetworkAccessManager* m_pManager = nullptr;
    QPointer<QNetworkReply> m_pReply;
    QByteArray m_Data;
    Result m_Result = Result::FetchNotSent;
    bool m_bTooLarge = false;
    bool m_bCancelled = false;
};
