#pragma once

#include "toviCtrlsGlobal.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

// Shows one picture file, scaled to fit the control with its aspect ratio
// kept, centred.
class TOVICTRLS_EXPORT CToviPictureCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CToviPictureCtrl(QWidget* parent = nullptr);

    // Loads and shows the picture at path. A missing file, or one that is not
    // a picture Qt can read, leaves the control empty and returns false.
    bool SetBitmap(const QString& path);
    // Shows nothing.
    void Clear();
    // The path of the picture shown; empty when none.
    QString GetBitmap() const { return m_csPath; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_Pixmap;
    QString m_csPath;
};
