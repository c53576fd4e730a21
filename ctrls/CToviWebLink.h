#pragma once

#include "toviCtrlsGlobal.h"

#include <QLabel>
#include <QString>
#include <QUrl>

#include <functional>

// A hyperlink: a text in the link colour, underlined while the mouse is over
// it, with a hand cursor. A left click, or Enter or Space while it has the
// focus, opens its address with the desktop's handler. Only http, https,
// mailto and file addresses are taken.
class TOVICTRLS_EXPORT CToviWebLink : public QLabel
{
    Q_OBJECT

public:
    // Opens an address; returns whether it could.
    using OpenUrlHook = std::function<bool(const QUrl&)>;

    explicit CToviWebLink(QWidget* parent = nullptr);
    CToviWebLink(const QString& text, const QString& url, QWidget* parent = nullptr);

    // The text shown; the address is shown while the text is empty.
    void SetText(const QString& text);
    QString GetText() const { return m_csText; }

    // Refuses (returns false, keeps the address it had) what is not an
    // absolute address of an accepted scheme. An empty text clears it.
    bool SetUrl(const QString& url);
    QUrl GetUrl() const { return m_Url; }

    // Opens the address as a click does; false without one or when the
    // handler fails.
    bool Open();

    // Replaces the handler of every link (QDesktopServices::openUrl by
    // default; an empty hook restores it) and returns the one it replaces.
    static OpenUrlHook SetOpenUrlHook(OpenUrlHook hook);

signals:
    // The link is about to open url.
    void activated(const QUrl& url);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void refreshView();
    void setHover(bool hover);

    QString m_csText;
    QUrl m_Url;
    bool m_bPressed = false;
};
