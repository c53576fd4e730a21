#include "CToviHtmlView.h"

#include "CToviHtmlPage.h"
#include "toviHtmlSetup.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <utility>

namespace
{
const QString kNoScrollScript = QStringLiteral("toviNoScroll");

// text as a JavaScript string literal (JSON quoting), so page content and ids
// can never break out of the script that carries them.
QString toviScriptString(const QString& text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}
} // namespace

CToviHtmlView::CToviHtmlView(QWidget* parent) : QWebEngineView(parent)
{
    toviInitUiResources();
    m_pPage = new CToviHtmlPage(this);
    setPage(m_pPage);
    connect(m_pPage, &QWebEnginePage::loadFinished, this, &CToviHtmlView::onLoadFinished);
    connect(m_pPage, &CToviHtmlPage::appCommand, this, &CToviHtmlView::onAppCommand);

    SetHostFlag(HostDialog, true);
    SetHostFlag(HostNoHelpMenu, true);
    SetHostFlag(HostNoScroll, true);
    SetHostFlag(HostFlatScroll, true);
    SetRegisterAsDropTarget(false);
    SetSilent(true);
}

bool CToviHtmlView::LoadPage(const QString& name)
{
    if (name.isEmpty() || !QFile::exists(QStringLiteral(":/res/") + name))
        return false;
    if (m_bLoadWhenShown && !isVisible())
    {
        m_csPendingPage = name;
        return true;
    }
    m_csPendingPage.clear();
    load(toviPageUrl(name));
    return true;
}

void CToviHtmlView::showEvent(QShowEvent* event)
{
    QWebEngineView::showEvent(event);
    if (!m_csPendingPage.isEmpty())
        load(toviPageUrl(std::exchange(m_csPendingPage, QString())));
}

void CToviHtmlView::HandleAppCommand(const QString& command)
{
    Q_UNUSED(command);
}

bool CToviHtmlView::SetElementHtml(const QString& id, const QString& html)
{
    return RunScript(QStringLiteral("(function(id,html){var e=document.getElementById(id);"
                                    "if(e)e.innerHTML=html;})(%1,%2);")
                         .arg(toviScriptString(id), toviScriptString(html)));
}

bool CToviHtmlView::RunScript(const QString& script)
{
    if (!m_bPageReady)
        return false;
    m_pPage->runJavaScript(script);
    return true;
}

void CToviHtmlView::SetHostFlag(quint32 flag, bool on)
{
    const quint32 flags = on ? (m_dwHostFlags | flag) : (m_dwHostFlags & ~flag);
    if (flags == m_dwHostFlags)
        return;
    const bool scrollChanged = (flags ^ m_dwHostFlags) & HostNoScroll;
    m_dwHostFlags = flags;
    setContextMenuPolicy((m_dwHostFlags & HostNoHelpMenu) ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    if (!scrollChanged)
        return;
    applyNoScroll(m_dwHostFlags & HostNoScroll);
    // The change applies to the next document only.
    if (!url().isEmpty())
        load(url());
}

void CToviHtmlView::applyNoScroll(bool on)
{
    // No scroll bars means the document's own: the page itself neither shows
    // them nor scrolls, but an element of it that overflows keeps its scroll
    // bar, so a page can lay itself out to fit the view and scroll a part of
    // it. (The engine's setting would hide every scroll bar.)
    QWebEngineScriptCollection& scripts = m_pPage->scripts();
    for (const QWebEngineScript& script : scripts.find(kNoScrollScript))
        scripts.remove(script);
    if (!on)
        return;
    QWebEngineScript script;
    script.setName(kNoScrollScript);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(QStringLiteral(
        "(function () {"
        "  function hide() { document.documentElement.style.setProperty('overflow', 'hidden', 'important'); }"
        "  if (document.documentElement) hide();"
        "  else document.addEventListener('DOMContentLoaded', hide);"
        "})();"));
    scripts.insert(script);
}

void CToviHtmlView::SetRegisterAsDropTarget(bool on)
{
    setAcceptDrops(on);
}

void CToviHtmlView::SetSilent(bool on)
{
    m_pPage->SetSilent(on);
}

void CToviHtmlView::onLoadFinished(bool ok)
{
    // A cancelled app: navigation also ends in loadFinished(false); only a
    // page that really loaded counts.
    if (!ok)
        return;
    m_bPageReady = true;
    emit documentComplete();
}

void CToviHtmlView::onAppCommand(const QString& command)
{
    emit appCommand(command);
    HandleAppCommand(command);
}
