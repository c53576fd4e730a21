#pragma once

#include "toviCtrlsGlobal.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QToolButton;

// A caption band: a text in white bold on a vertical gradient of two colours,
// with an optional menu button at the left and an optional close button at
// the right. A right click on the band counts as the menu button while that
// button is shown.
class TOVICTRLS_EXPORT CToviHeaderBar : public QWidget
{
    Q_OBJECT

public:
    explicit CToviHeaderBar(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString GetText() const { return m_csText; }

    // Top and bottom colours of the band; invalid colours are refused and
    // leave the band as it was.
    bool SetColors(const QColor& top, const QColor& bottom);
    QColor GetTopColor() const { return m_crTop; }
    QColor GetBottomColor() const { return m_crBottom; }

    // Both buttons are hidden until shown.
    void ShowMenuButton(bool show);
    void ShowCloseButton(bool show);
    bool HasMenuButton() const { return m_bMenuButton; }
    bool HasCloseButton() const { return m_bCloseButton; }

    // The global point just under the band's left edge, where the menu of
    // the menu button belongs.
    QPoint GetMenuPos() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void menuClicked();
    void closeClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutBar();
    void updateToolTip();
    QRect textRectOf() const;

    QToolButton* m_pMenuButton = nullptr;
    QToolButton* m_pCloseButton = nullptr;
    bool m_bMenuButton = false;
    bool m_bCloseButton = false;
    QString m_csText;
    QColor m_crTop;
    QColor m_crBottom;
};
