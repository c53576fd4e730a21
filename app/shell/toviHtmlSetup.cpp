#include "toviHtmlSetup.h"

#include "CToviPathBuilder.h"

#include <QCoreApplication>
#include <QWebEngineUrlScheme>
#include <unistd.h>

// Outside any namespace: Q_INIT_RESOURCE names a function of the global one.
static void toviRegisterUiResources()
{
    Q_INIT_RESOURCE(toviui);
}

void toviPrepareWebEngine()
{
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // A scheme the engine knows navigates like any other address, so every
    // app: navigation, also one started by script, reaches the page's
    // navigation check; an unknown one would go to the desktop instead.
    if (QWebEngineUrlScheme::schemeByName(QByteArrayLiteral("app")).name().isEmpty())
    {
        QWebEngineUrlScheme scheme(QByteArrayLiteral("app"));
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
    // The pages come from the resources under a scheme of their own, which,
    // unlike "qrc", may show pictures of local files (profile pictures,
    // album photos).
    if (QWebEngineUrlScheme::schemeByName(QByteArrayLiteral("tovi")).name().isEmpty())
    {
        QWebEngineUrlScheme scheme(QByteArrayLiteral("tovi"));
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                        QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
    toviInitUiResources();
}

void toviInitUiResources()
{
    static const bool registered = (toviRegisterUiResources(), true);
    Q_UNUSED(registered);
}

QUrl toviPageUrl(const QString& name)
{
    return QUrl(QStringLiteral("tovi://res/") + name);
}

QString toviHelpFolder()
{
    return CToviPathBuilder::GetAppPath() + QStringLiteral("/help");
}

QString toviGettingStartedPath()
{
    return toviHelpFolder() + QStringLiteral("/toviguide.html");
}

QString toviHelpIndexPath()
{
    return toviHelpFolder() + QStringLiteral("/tovimanual.html");
}
