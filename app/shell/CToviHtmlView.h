#pragma once

#include <QWebEngineView>

class CToviHtmlPage;

// Host of a module page: a browser view showing one page of the compiled-in
// resources. Links of the page to "app:" addresses come back as commands
// (HandleAppCommand); the program fills elements of the page by their ids and
// runs script in it once the page has completed loading.
//
// A new host starts as every page view of the program does: no context menu,
// no scroll bars, not a drop target (drops reach the window behind it) and
// silent about script errors. It owns its page.
class CToviHtmlView : public QWebEngineView
{
    Q_OBJECT

public:
    // Host user-interface flags. Only "no help menu" (which also means no
    // context menu) and "no scroll bars" (of the document: elements that
    // scroll keep theirs) change what the browser does here; the other two
    // are kept for the callers that set them.
    enum HostFlag : quint32
    {
        HostDialog = 0x01,
        HostNoHelpMenu = 0x02,
        HostNoScroll = 0x08,
        HostFlatScroll = 0x80,
    };

    explicit CToviHtmlView(QWidget* parent = nullptr);

    // Starts loading the compiled-in page name (toviPageUrl). false,
    // without navigating, when there is no such page. With load when shown,
    // a view that is not visible loads the page the next time it is shown
    // (the last page asked for, once).
    virtual bool LoadPage(const QString& name);

    // The module views of the main window load their pages only when they are
    // shown, so the pages that nobody looks at yet cost nothing at start-up.
    void SetLoadWhenShown(bool on) { m_bLoadWhenShown = on; }
    // The page waiting for the view to be shown; empty when none is.
    QString GetPendingPage() const { return m_csPendingPage; }

    // A command of an app: link of the page (the text after "app:"). Views
    // answer their own commands; the base ignores them.
    virtual void HandleAppCommand(const QString& command);

    // True from the first page that completed loading on; never reset, so
    // content set while a later page loads is lost with the old page.
    bool IsPageReady() const { return m_bPageReady; }

    // Replaces the inner HTML of the element with that id in the current
    // page. Does nothing and returns false while the page is not ready.
    // Both texts reach the page as script string literals, never as code.
    bool SetElementHtml(const QString& id, const QString& html);

    // Runs script in the page's window. Does nothing and returns false while
    // the page is not ready.
    bool RunScript(const QString& script);

    quint32 GetHostFlags() const { return m_dwHostFlags; }
    // Switching the scroll bars reloads the current page (its filled-in
    // content is lost), as the engine applies that only to a new document.
    void SetHostFlag(quint32 flag, bool on);
    void SetRegisterAsDropTarget(bool on);
    void SetSilent(bool on);

    CToviHtmlPage* HtmlPage() const { return m_pPage; }

signals:
    // Every app: command, before HandleAppCommand runs.
    void appCommand(const QString& command);
    // A page has completed loading (each time one does).
    void documentComplete();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onLoadFinished(bool ok);
    void applyNoScroll(bool on);
    void onAppCommand(const QString& command);

    CToviHtmlPage* m_pPage = nullptr;
    quint32 m_dwHostFlags = 0;
    bool m_bPageReady = false;
    bool m_bLoadWhenShown = false;
    QString m_csPendingPage;
};
