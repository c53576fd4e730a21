/*
 * Turns the login and guide pages into main-window commands. The view loads only when shown, picks
 * its page from the sink's current module, and maps the page's app: links onto the sink's command
 * ids. Without a sink nothing loads and nothing is sent.
 */
#include "CToviLoginPageView.h"

#include "CToviCommandSink.h"

#include <QHash>

CToviLoginPageView::CToviLoginPageView(CToviCommandSink* sink, QWidget* parent)
    : CToviHtmlView(parent), m_pSink(sink)
{
    SetLoadWhenShown(true);
}

void CToviLoginPageView::ShowPageForCurrentModule()
{
    if (!m_pSink)
        return;
    switch (m_pSink->CurrentModule())
    {
    case 0:
        LoadPage(QStringLiteral("INDEX.HTM"));
        break;
    case 7:
        LoadPage(QStringLiteral("GUIDE.HTM"));
        break;
    default:
        break;
    }
}

void CToviLoginPageView::HandleAppCommand(const QString& command)
{
    // Built once, on the first call; any other app: text is ignored.
    static const QHash<QString, QString> commands = {
        {QStringLiteral("menu_login"), toviCommand::Login},
        {QStringLiteral("menu_logout"), toviCommand::Logout},
        {QStringLiteral("menu_newprofile"), toviCommand::NewProfile},
        {QStringLiteral("menu_getstarted"), toviCommand::GettingStarted},
    };
    const auto it = commands.constFind(command);
    if (it != commands.constEnd() && m_pSink)
        m_pSink->SendCommand(*it);
}
