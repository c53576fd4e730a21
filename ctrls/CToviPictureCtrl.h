#pragma once

#include "toviCtrlsGlobal.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

// Shows one picture file, scaled to fit the control with its aspect ratio
// kept, centred, turned as its EXIF orientation says.
//
// A large picture is never read whole: the decoder shrinks it to about the
// control's size while reading (where the format allows), within
// QImageReader's allocation limit, and it is read again when the control
// grows past what was read. A picture too large to read within that limit
// is refused like any unreadable file.
class TOVICTRLS_EXPORT CToviPictureCtrl : public QWidget
{
    Q_OBJECT

public:
    // The smallest size a picture is read at, so a control not laid out yet
    // still shows a sharp preview once it is.
    static constexpr int kMinReadSide = 256;

    explicit CToviPictureCtrl(QWidget* parent = nullptr);

    // Loads and shows the picture at path. A missing file, or one that is not
    // a picture Qt can read, leaves the control empty and returns false.
    bool SetBitmap(const QString& path);
    // Shows nothing.
    void Clear();
    // The path of the picture shown; empty when none.
    QString GetBitmap() const { return m_csPath; }
    // The size the shown picture was read at, in device pixels; empty when none.
    QSize GetReadSize() const { return m_Pixmap.size(); }

    // The text shown centred while no picture is (none by default).
    void SetPlaceholderText(const QString& text);
    QString GetPlaceholderText() const { return m_csPlaceholder; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The size in device pixels a picture is read at for the current size.
    QSize readBound() const;
    // Reads path to fit bound; false (nothing changed) when it cannot.
    bool readPicture(const QString& path, const QSize& bound);

    QPixmap m_Pixmap;
    QSize m_FullSize; // the shown picture's own size, turned as shown
    QString m_csPath;
    QString m_csPlaceholder;
};
