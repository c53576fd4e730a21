#include "CToviHtmlPage.h"

#include "toviAppCommand.h"
#include "toviHtmlSetup.h"
#include "toviPageTexts.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace
{
// app: addresses are commands, never content: a picture or frame of a page
// that names one gets nothing.
class CToviAppSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        // Even a request that is not a navigation, such as a picture, gets a refusal and no
        // content.
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

// "tovi://res/<name>": the compiled-in file ":/res/<name>", a page with its
// texts in the user's language.
class CToviPageSchemeHandler : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QUrl url = job->requestUrl();
        auto* file = new QFile(QStringLiteral(":/res") + url.path(), job);
        // Any host but "res" fails, even when the file exists.
        if (url.host() != QLatin1String("res") || !file->open(QIODevice::ReadOnly))
        {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(file->fileName(), QMimeDatabase::MatchExtension);
        // The type comes from the file name only; only HTML is rewritten, any other file is
        // streamed unchanged.
        if (type.inherits(QStringLiteral("text/html")))
        {
            auto* page = new QBuffer(job);
            page->setData(toviTranslatePage(file->readAll()));
            page->open(QIODevice::ReadOnly);
            job->reply(type.name().toUtf8(), page);
            return;
        }
        job->reply(type.name().toUtf8(), file);
    }
};

template <typename Handler>
void toviInstallSchemeHandler(QWebEngineProfile* profile, const QByteArray& scheme)
{
    // Skipped when the scheme was never registered (its looked-up name is empty) or the profile
    // already has a handler, so pages sharing a profile install each handler once; the handler is
    // owned by the profile.
    if (QWebEngineUrlScheme::schemeByName(scheme).name().isEmpty() || profile->urlSchemeHandler(scheme))
        return;
    profile->installUrlSchemeHandler(scheme, new Handler(profile));
}
} // namespace

CToviHtmlPage::CToviHtmlPage(QObject* parent) : QWebEnginePage(parent)
{
    toviInstallSchemeHandler<CToviAppSchemeHandler>(profile(), QByteArrayLiteral("app"));
    toviInstallSchemeHandler<CToviPageSchemeHandler>(profile(), QByteArrayLiteral("tovi"));
    connect(this, &QWebEnginePage::newWindowRequested, this, &CToviHtmlPage::onNewWindowRequested);
    toviFollowColorScheme(this);
}

bool CToviHtmlPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // app: addresses never reach the base class, so they never load.
    if (toviIsAppAddress(url.toString()))
    {
        emit appCommand(toviAppCommandOf(url));
        return false;
    }
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

void CToviHtmlPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                             int lineNumber, const QString& sourceID)
{
    if (!m_bSilent)
        QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}

void CToviHtmlPage::onNewWindowRequested(QWebEngineNewWindowRequest& request)
{
    // Not opened in a page of ours: the program has no browser windows.
    const QUrl url = request.requestedUrl();
    // Addresses of any other scheme are ignored.
    if (toviIsAppAddress(url.toString()))
        emit appCommand(toviAppCommandOf(url));
    else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
             url.scheme() == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}
