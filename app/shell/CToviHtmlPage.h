#pragma once

#include <QWebEnginePage>

// The page of a module page host. Navigations to "app:" addresses never load:
// they are cancelled and reported as commands. Links that ask for a new
// window open in the desktop's browser. Script errors stay silent unless
// asked otherwise.
class CToviHtmlPage : public QWebEnginePage
{
    Q_OBJECT

public:
    explicit CToviHtmlPage(QObject* parent = nullptr);

    void SetSilent(bool silent) { m_bSilent = silent; }
    bool IsSilent() const { return m_bSilent; }

signals:
    // The text after "app:" of a cancelled navigation.
    void appCommand(const QString& command);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;

private:
    void onNewWindowRequested(QWebEngineNewWindowRequest& request);

    bool m_bSilent = false;
};
