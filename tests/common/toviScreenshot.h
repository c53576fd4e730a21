#pragma once

// Pictures that tests take of real windows (under xvfb-run): where they are
// saved, and counting the pixels of a colour in a part of a picture. A test
// program defines TOVI_ARTIFACTS_DIR; TOVI_SCREENSHOT_DIR overrides it. A run
// in the dark scheme (TOVI_COLOR_SCHEME=dark) keeps its pictures beside the
// light run's, named with "-dark" before the suffix.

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

inline bool shotIsDark()
{
    return qEnvironmentVariable("TOVI_COLOR_SCHEME")
               .trimmed()
               .compare(QLatin1String("dark"), Qt::CaseInsensitive) == 0;
}

// The colour a check looks for: light's, or its counterpart in a dark run.
inline QColor shotColor(const QColor& light, const QColor& dark)
{
    return shotIsDark() ? dark : light;
}

// The path of the picture file called name (with its suffix) in the shot
// folder, "-dark" added in a dark run.
inline QString shotFile(const QString& name)
{
    QString file = name;
    if (shotIsDark())
    {
        const int dot = file.lastIndexOf(QLatin1Char('.'));
        file.insert(dot < 0 ? file.size() : dot, QLatin1String("-dark"));
    }
    return shotFolder() + QLatin1Char('/') + file;
}

// The window's picture, saved as <name>.png in the shot folder.
inline QImage shoot(QWidget& window, const QString& name)
{
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    EXPECT_TRUE(image.save(shotFile(name + ".png"))) << name.toStdString();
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
