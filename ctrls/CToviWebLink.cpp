/*
 * Turns a plain-text QLabel into a link that keeps a text and a parsed QUrl, and shows the text,
 * or the address when the text is empty, with the address as its tool tip. A click, Enter, Space
 * and Open() all end in Open(), which emits activated() and then hands the address to the one hook
 * shared by every link, or to QDesktopServices when that hook is empty.
 */
#include "CToviWebLink.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>

namespace
{
CToviWebLink::OpenUrlHook& Hook()
{
    // A function-local static, so every link shares one hook; an empty one means the desktop's
    // handler.
    static CToviWebLink::OpenUrlHook hook;
    return hook;
}
} // namespace

CToviWebLink::CToviWebLink(QWidget* parent) : QLabel(parent)
{
    // Plain text, so a text such as "<b>" is shown as typed.
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setForegroundRole(QPalette::Link);
}

CToviWebLink::CToviWebLink(const QString& text, const QString& url, QWidget* parent) : CToviWebLink(parent)
{
    // A refused url leaves the link without an address; the text is still set.
    SetUrl(url);
    SetText(text);
}

void CToviWebLink::SetText(const QString& text)
{
    m_csText = text;
    refreshView();
}

bool CToviWebLink::SetUrl(const QString& url)
{
    if (url.isEmpty())
    {
        m_Url = QUrl();
        refreshView();
        return true;
    }
    const QUrl parsed(url); // tolerant: a mail subject may hold blanks
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"),
                                        QStringLiteral("mailto"), QStringLiteral("file")};
    if (!parsed.isValid() || parsed.isRelative() || !schemes.contains(parsed.scheme().toLower()))
        return false;
    // An address with nowhere to go opens nothing useful.
    const bool mail = parsed.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0;
    if (mail ? parsed.path().isEmpty() : parsed.host().isEmpty() && parsed.path().isEmpty())
        return false;
    m_Url = parsed;
    refreshView();
    return true;
}

bool CToviWebLink::Open()
{
    if (m_Url.isEmpty())
        return false;
    const QUrl url = m_Url; // a slot of activated() may change the link
    // The signal goes out before the open, whether or not the open then succeeds.
    emit activated(url);
    if (const OpenUrlHook& hook = Hook())
        return hook(url);
    return QDesktopServices::openUrl(url);
}

CToviWebLink::OpenUrlHook CToviWebLink::SetOpenUrlHook(OpenUrlHook hook)
{
    OpenUrlHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

void CToviWebLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        m_bPressed = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void CToviWebLink::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    // Like a button: pressing and then sliding off the link cancels.
    const bool click = m_bPressed && rect().contains(event->position().toPoint());
    m_bPressed = false;
    event->accept();
    if (click)
        Open();
}

void CToviWebLink::keyPressEvent(QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Without an address the key goes on to QLabel.
        if (!m_Url.isEmpty())
        {
            event->accept();
            Open();
            return;
        }
        break;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void CToviWebLink::enterEvent(QEnterEvent* event)
{
    setHover(true);
    QLabel::enterEvent(event);
}

void CToviWebLink::leaveEvent(QEvent* event)
{
    setHover(false);
    QLabel::leaveEvent(event);
}

void CToviWebLink::refreshView()
{
    // Both are redone on every change of text or address.
    setText(m_csText.isEmpty() ? m_Url.toString() : m_csText);
    setToolTip(m_Url.toString());
}

void CToviWebLink::setHover(bool hover)
{
    QFont shown = font();
    shown.setUnderline(hover);
    setFont(shown);
}
