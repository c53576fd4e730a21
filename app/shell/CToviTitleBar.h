#pragma once

#include "CToviBitmap.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// The header band across the top of the main window: a picture, the title of
// the module shown and a subtitle under it, on the light band of the pages'
// heads (dark in the dark scheme, following the program's colour scheme).
// Painted off-screen and copied in one step, so changing the texts never
// flickers.
class CToviTitleBar : public QWidget
{
    Q_OBJECT

public:
    explicit CToviTitleBar(QWidget* parent = nullptr);

    // Each change repaints the band.
    void SetTitle(const QString& title);
    void SetSubtitle(const QString& subtitle);
    QString GetTitle() const { return m_csTitle; }
    QString GetSubtitle() const { return m_csSubtitle; }

    // The line under the band and its fill at the bottom, instead of the
    // scheme's; invalid colours are refused.
    bool SetColors(const QColor& outline, const QColor& fill);
    QColor GetOutlineColor() const { return m_crOutline; }
    QColor GetFillColor() const { return m_crFill; }

    // The picture at the band's left: a picture file or resource (an SVG is
    // drawn at its own size). Pixels of the key colour, and transparent
    // ones, are left out when it is drawn. false, keeping no picture, when
    // the file is no readable picture.
    bool LoadBitmap(const QString& path, const QColor& key = QColor(255, 0, 255));
    bool HasBitmap() const { return !m_Bitmap.IsNull(); }

    // The band as it is painted, at its current size.
    QImage Render() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintBar(QPainter& painter) const;
    void prepareBitmap();
    void followScheme(int scheme);

    QString m_csTitle;
    QString m_csSubtitle;
    QColor m_crOutline;
    QColor m_crFill;
    QColor m_crTop;
    QColor m_crText;
    QColor m_crSubtext;
    bool m_bOwnColors = false;
    QFont m_TitleFont;
    QFont m_SubtitleFont;
    QImage m_Source; // the picture as loaded, with its alpha
    QColor m_crKey;
    CToviBitmap m_Bitmap; // the picture on the fill colour, key colour where transparent
};
