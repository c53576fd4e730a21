#pragma once

// Pictures that tests take of real windows (under xvfb-run): where they are
// saved, and counting the pixels of a colour in a part of a picture. A test
// program defines TOVI_ARTIFACTS_DIR; TOVI_SCREENSHOT_DIR overrides it.

#include "toviStoredCodes.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

inline QString shotFolder()
{
    QString folder = QString::fromLocal8Bit(qgetenv("TOVI_SCREENSHOT_DIR"));
    if (folder.isEmpty())
        folder = QStringLiteral(TOVI_ARTIFACTS_DIR);
    QDir().mkpath(folder);
    return folder;
}

// The window's picture, saved as <name>.png in the shot folder.
inline QImage shoot(QWidget& window, const QString& name)
{
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    EXPECT_TRUE(image.save(shotFolder() + "/" + name + ".png")) << name.toStdString();
    toviExpectNoStoredCodes(window, name);
    return image;
}

// How many pixels of the rectangle (clipped to the picture) are within
// tolerance of colour in each channel.
inline int countNear(const QImage& image, const QRect& rect, QColor colour, int tolerance)
{
    int count = 0;
    const QRect inside = rect & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
        {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance &&
                qAbs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}
