#include "CToviHtmlPage.h"

#include "toviAppCommand.h"

#include <QDesktopServices>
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
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

void toviInstallAppSchemeHandler(QWebEngineProfile* profile)
{
    const QByteArray scheme = QByteArrayLiteral("app");
    if (QWebEngineUrlScheme::schemeByName(scheme).name().isEmpty() || profile->urlSchemeHandler(scheme))
        return;
    profile->installUrlSchemeHandler(scheme, new CToviAppSchemeHandler(profile));
}
} // namespace

CToviHtmlPage::CToviHtmlPage(QObject* parent) : QWebEnginePage(parent)
{
    toviInstallAppSchemeHandler(profile());
    connect(this, &QWebEnginePage::newWindowRequested, this, &CToviHtmlPage::_OnNewWindowRequested);
}

bool CToviHtmlPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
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

void CToviHtmlPage::_OnNewWindowRequested(QWebEngineNewWindowRequest& request)
{
    // Not opened in a page of ours: the program has no browser windows.
    const QUrl url = request.requestedUrl();
    if (toviIsAppAddress(url.toString()))
        emit appCommand(toviAppCommandOf(url));
    else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
             url.scheme() == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}
