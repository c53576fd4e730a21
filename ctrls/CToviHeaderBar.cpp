/*
 * Paints a caption band as a vertical two-colour gradient with white, shadowed, elided text, and
 * places two small tool buttons at its ends. Every change of size or of button visibility goes
 * through layoutBar, which moves the buttons, shows or hides them, renews the tooltip and
 * repaints. textRectOf gives the space left between the buttons, and both painting and the tooltip
 * use it. Right presses emit menuClicked only while the menu button is shown.
 */
#include "CToviHeaderBar.h"

#include "toviUiUtils.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace
{
// Spacing unit: half of it sits between a button and the band's edge, all of it beside the text.
constexpr int kMargin = 6;
// Side of both square buttons, also used for the band's minimum height and the text's reserved
// space.
constexpr int kButtonSize = 20;

enum class Glyph
{
    Menu,
    Close
};

// White line icons, drawn here so the band looks the same under every style.
QIcon MakeGlyph(Glyph glyph, qreal ratio)
{
    const int side = 16;
    // The pixmap is sized in device pixels so the glyph stays sharp; with ratio 2 it is 32x32 but
    // painted in 16x16 logical coordinates.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    if (glyph == Glyph::Menu)
    {
        // A downward chevron for the menu; the else branch draws an X for close.
        QPainterPath arrow;
        arrow.moveTo(4, 6);
        arrow.lineTo(8, 10.5);
        arrow.lineTo(12, 6);
        painter.drawPath(arrow);
    }
    else
    {
        painter.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        painter.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
    }
    return QIcon(pixmap);
}

QToolButton* MakeButton(QWidget* parent, Glyph glyph, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setIcon(MakeGlyph(glyph, parent->devicePixelRatioF()));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(kButtonSize, kButtonSize);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setToolTip(tip);
    // The style sheet gives a transparent button a light hover and a dark press over the gradient,
    // whatever the widget style.
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 3px; background: transparent; }"
                       "QToolButton:hover { background: rgba(255, 255, 255, 56); }"
                       "QToolButton:pressed { background: rgba(0, 0, 0, 48); }"));
    // Buttons start hidden; layoutBar sets their visibility from the flags.
    button->hide();
    return button;
}
} // namespace

CToviHeaderBar::CToviHeaderBar(QWidget* parent)
    : QWidget(parent), m_crTop(123, 164, 224), m_crBottom(49, 106, 197)
{
    QFont font;
    toviGetAppFont(font, true);
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // paintEvent fills the whole rect, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_pMenuButton = MakeButton(this, Glyph::Menu, tr("Menu"));
    m_pCloseButton = MakeButton(this, Glyph::Close, tr("Close"));
    connect(m_pMenuButton, &QToolButton::clicked, this, &CToviHeaderBar::menuClicked);
    connect(m_pCloseButton, &QToolButton::clicked, this, &CToviHeaderBar::closeClicked);
    // Places the buttons for the current size; resizeEvent places them again once the band has its
    // real height.
    layoutBar();
}

void CToviHeaderBar::SetText(const QString& text)
{
    // An unchanged text skips the tooltip check and the repaint.
    if (text == m_csText)
        return;
    m_csText = text;
    updateToolTip();
    update();
}

bool CToviHeaderBar::SetColors(const QColor& top, const QColor& bottom)
{
    // Both colours are checked before either is stored, so one invalid colour changes nothing.
    if (!top.isValid() || !bottom.isValid())
        return false;
    m_crTop = top;
    m_crBottom = bottom;
    update();
    return true;
}

void CToviHeaderBar::ShowMenuButton(bool show)
{
    m_bMenuButton = show;
    layoutBar();
}

void CToviHeaderBar::ShowCloseButton(bool show)
{
    m_bCloseButton = show;
    layoutBar();
}

QPoint CToviHeaderBar::GetMenuPos() const
{
    return mapToGlobal(QPoint(0, height()));
}

QSize CToviHeaderBar::sizeHint() const
{
    const int text = fontMetrics().horizontalAdvance(m_csText);
    // Room for the text, its margins and both buttons whether shown or not; a 100-pixel text gives
    // 100 + 12 + 52 = 164.
    return QSize(text + 2 * kMargin + 2 * (kButtonSize + kMargin), minimumSizeHint().height());
}

QSize CToviHeaderBar::minimumSizeHint() const
{
    // Height is at least 26 (button plus 6) or the font's height plus 10; an 18-pixel font gives
    // 28.
    return QSize(2 * (kButtonSize + kMargin), qMax(kButtonSize + 6, fontMetrics().height() + 10));
}

void CToviHeaderBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, m_crTop);
    gradient.setColorAt(1, m_crBottom);
    painter.fillRect(rect(), gradient);
    // A lighter line on top and a darker one at the bottom give the band depth.
    painter.setPen(m_crTop.lighter(115));
    painter.drawLine(0, 0, width() - 1, 0);
    painter.setPen(m_crBottom.darker(125));
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);

    const QRect textRect = textRectOf();
    // A band too narrow for any text (both buttons on a band under about 52 pixels) paints only
    // the gradient.
    if (m_csText.isEmpty() || textRect.width() <= 0)
        return;
    const QString shown = fontMetrics().elidedText(m_csText, Qt::ElideRight, textRect.width());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.setFont(font());
    // The same text, one pixel down and right in translucent black, draws a shadow under the white
    // text.
    painter.setPen(QColor(0, 0, 0, 90));
    painter.drawText(textRect.translated(1, 1), flags, shown);
    painter.setPen(Qt::white);
    painter.drawText(textRect, flags, shown);
}

void CToviHeaderBar::resizeEvent(QResizeEvent*)
{
    layoutBar();
}

void CToviHeaderBar::updateToolTip()
{
    // The whole text as a tip only when the band cuts it.
    const bool cut = fontMetrics().horizontalAdvance(m_csText) > textRectOf().width();
    setToolTip(cut ? m_csText : QString());
}

void CToviHeaderBar::mousePressEvent(QMouseEvent* event)
{
    // Without a shown menu button the right press goes on to QWidget as usual.
    if (event->button() == Qt::RightButton && m_bMenuButton)
    {
        event->accept();
        emit menuClicked();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CToviHeaderBar::layoutBar()
{
    // Buttons are centred vertically: a 26-pixel band gives top 3.
    const int top = (height() - kButtonSize) / 2;
    m_pMenuButton->move(kMargin / 2, top);
    m_pCloseButton->move(width() - kButtonSize - kMargin / 2, top);
    m_pMenuButton->setVisible(m_bMenuButton);
    m_pCloseButton->setVisible(m_bCloseButton);
    updateToolTip();
    update();
}

QRect CToviHeaderBar::textRectOf() const
{
    // With both buttons on a 200-pixel band the text runs from 26 to 174, 148 wide; without
    // buttons from 6 to 194. A very narrow band gives a width of zero or less, which paintEvent
    // skips.
    const int left = m_bMenuButton ? kMargin / 2 + kButtonSize + kMargin / 2 : kMargin;
    const int right = m_bCloseButton ? width() - kButtonSize - kMargin : width() - kMargin;
    return QRect(left, 0, right - left, height());
}
