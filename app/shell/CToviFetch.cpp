/*
 * Downloads one URL into memory through QNetworkAccessManager, with a transfer timeout and a size
 * cap held in file-wide variables that every instance shares. Start resets the state and wires up
 * the reply's signals. onReadyRead collects data under the cap, onFinished maps the reply's error
 * and HTTP status to a Result, and Cancel aborts. Each path ends in finishFetch, which stores the
 * result and emits finished. Run wraps this in a local event loop and a delayed progress dialog,
 * so callers get a blocking call.
 */
#include "CToviFetch.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressDialog>
#include <QTimer>

namespace
{
// The timeout is read only when Start builds a request; the cap is read on every progress and read
// callback, so changing it affects a fetch already running.
int g_nTransferTimeout = 15000;
// 1 << 20 is 1,048,576 bytes.
qint64 g_nSizeCap = 1 << 20;
constexpr int kMaxRedirects = 5;
} // namespace

CToviFetch::CToviFetch(QObject* parent) : QObject(parent), m_pManager(new QNetworkAccessManager(this)) {}

CToviFetch::~CToviFetch()
{
    // Disconnecting first keeps the abort's finished signal from reaching onFinished while this
    // object is being destroyed.
    if (m_pReply)
    {
        m_pReply->disconnect(this);
        m_pReply->abort();
    }
}

void CToviFetch::SetTransferTimeout(int ms)
{
    g_nTransferTimeout = ms;
}

int CToviFetch::GetTransferTimeout()
{
    return g_nTransferTimeout;
}

void CToviFetch::SetSizeCap(qint64 bytes)
{
    g_nSizeCap = bytes;
}

qint64 CToviFetch::GetSizeCap()
{
    return g_nSizeCap;
}

void CToviFetch::Start(const QUrl& url)
{
    // A running request is cancelled first, and that emits finished with FetchNotSent before the
    // new fetch begins.
    Cancel();
    m_Data.clear();
    m_bTooLarge = false;
    m_bCancelled = false;
    if (!toviResCenterAddress::IsFetchable(url))
    {
        // Posted instead of emitted now. A QEventLoop::quit made before exec() is lost, so Run's
        // loop would otherwise never end.
        QTimer::singleShot(0, this, [this] { finishFetch(Result::FetchNoConnection); });
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(g_nTransferTimeout);
    // With this policy each redirect waits for redirectAllowed, which the redirected handler below
    // grants or refuses.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    m_pReply = m_pManager->get(request);
    QNetworkReply* reply = m_pReply;
    connect(reply, &QNetworkReply::redirected, this,
            [reply](const QUrl& target)
            {
                // A web server may send us on to another web address, never
                // to a file or another kind of address.
                if (toviResCenterAddress::IsWeb(target))
                    emit reply->redirectAllowed();
                else
                    reply->abort();
            });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total)
            {
                // Both the bytes received and the advertised total are checked, so a body
                // announced as 2,000,000 bytes is aborted before it arrives. An unknown total is
                // -1, which never exceeds the cap.
                if (received > g_nSizeCap || total > g_nSizeCap)
                {
                    m_bTooLarge = true;
                    reply->abort();
                }
            });
    connect(reply, &QIODevice::readyRead, this, &CToviFetch::onReadyRead);
    connect(reply, &QNetworkReply::finished, this, &CToviFetch::onFinished);
}

void CToviFetch::onReadyRead()
{
    if (!m_pReply || m_bTooLarge)
        return;
    // Checked before reading, so m_Data never grows past the cap. For example, with 1,000,000
    // bytes held and 100,000 available, 1,100,000 > 1,048,576 and the reply is aborted.
    if (m_Data.size() + m_pReply->bytesAvailable() > g_nSizeCap)
    {
        m_bTooLarge = true;
        m_pReply->abort();
        return;
    }
    m_Data += m_pReply->readAll();
}

void CToviFetch::onFinished()
{
    QNetworkReply* reply = m_pReply;
    if (!reply)
        return;
    // Drains any bytes that readyRead left unread before the result is decided.
    if (!m_bTooLarge)
        onReadyRead();
    Result result = Result::FetchOk;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Server-side answers such as missing, denied or server errors become FetchNoData. Every other
    // error, including the abort from a refused redirect, becomes FetchNotSent.
    switch (reply->error())
    {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::UnknownServerError:
    case QNetworkReply::ServiceUnavailableError:
        result = Result::FetchNoData;
        break;
    default:
        result = Result::FetchNotSent;
        break;
    }
    // An oversized body counts as no data even though its abort mapped to FetchNotSent. An
    // error-free reply with a status of 300 or more, such as 304, is treated the same.
    if (m_bTooLarge || (status >= 300 && result == Result::FetchOk))
        result = Result::FetchNoData;
    if (result != Result::FetchOk)
        m_Data.clear();
    // Cleared before finishFetch, so a Start or Cancel called from a finished handler sees no
    // running reply.
    m_pReply = nullptr;
    reply->deleteLater();
    finishFetch(result);
}

void CToviFetch::Cancel()
{
    if (!m_pReply)
        return;
    QNetworkReply* reply = m_pReply;
    m_pReply = nullptr;
    // Disconnected before the abort so onFinished does not also report this reply; Cancel reports
    // FetchNotSent itself.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    m_Data.clear();
    m_bCancelled = true;
    finishFetch(Result::FetchNotSent);
}

void CToviFetch::finishFetch(Result result)
{
    m_Result = result;
    emit finished();
}

// Blocks the caller in a nested event loop until the fetch reports, then copies out the data and
// the result. When cancelled is given, it separates a user's Cancel from other FetchNotSent
// outcomes.
CToviFetch::Result CToviFetch::Run(QWidget* parent, const QUrl& url, const QString& label, QByteArray& data,
                                   bool* cancelled)
{
    CToviFetch fetch;
    // A range of 0 to 0 gives a busy bar. setValue(0) reaches that maximum, so auto-reset and
    // auto-close are turned off below; otherwise the dialog would reset or close at once.
    QProgressDialog progress(label, tr("Cancel"), 0, 0, parent);
    progress.setWindowTitle(QStringLiteral("Toviplan"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(400);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // Starts the clock: the dialog shows only when the fetch takes longer.
    progress.setValue(0);
    QEventLoop loop;
    connect(&fetch, &CToviFetch::finished, &loop, &QEventLoop::quit);
    // The dialog's Cancel button calls Cancel, which emits finished and so quits the loop.
    connect(&progress, &QProgressDialog::canceled, &fetch, &CToviFetch::Cancel);
    fetch.Start(url);
    loop.exec();
    data = fetch.GetData();
    if (cancelled)
        *cancelled = fetch.WasCancelled();
    return fetch.GetResult();
}
