#include "toviHtmlSetup.h"

#include "CToviColorScheme.h"
#include "CToviHelpIndex.h"
#include "CToviPathBuilder.h"

#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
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
    return toviHelpFolder() + QLatin1Char('/') + CToviHelpIndex::kStartPage;
}

namespace
{
const QString kColorSchemeScript = QStringLiteral("toviColorScheme");

QString colorSchemeSource(bool dark)
{
    return QStringLiteral("(function (dark) {"
                          "  function mark() {"
                          "    var html = document.documentElement;"
                          "    html.classList.toggle('dark', dark);"
                          "    html.classList.toggle('light', !dark);"
                          "  }"
                          "  if (document.documentElement) mark();"
                          "  else document.addEventListener('DOMContentLoaded', mark);"
                          "})(%1);")
        .arg(dark ? QLatin1String("true") : QLatin1String("false"));
}

void showColorScheme(QWebEnginePage* page, CToviColorScheme::Scheme scheme)
{
    const QString source = colorSchemeSource(scheme == CToviColorScheme::Dark);
    QWebEngineScriptCollection& scripts = page->scripts();
    for (const QWebEngineScript& old : scripts.find(kColorSchemeScript))
        scripts.remove(old);
    QWebEngineScript script;
    script.setName(kColorSchemeScript);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    script.setSourceCode(source);
    scripts.insert(script);
    page->setBackgroundColor(CToviColorScheme::Color(CToviColorScheme::Surface, scheme));
    // The document already shown switches now.
    if (!page->url().isEmpty())
        page->runJavaScript(source, QWebEngineScript::ApplicationWorld);
}
} // namespace

void toviFollowColorScheme(QWebEnginePage* page)
{
    CToviColorScheme& scheme = CToviColorScheme::Instance();
    showColorScheme(page, scheme.GetScheme());
    QObject::connect(&scheme, &CToviColorScheme::schemeChanged, page,
                     [page](CToviColorScheme::Scheme now) { showColorScheme(page, now); });
}
