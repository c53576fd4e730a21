// The icons of the windows: every freedesktop name the program asks for has
// a shipped drawing, so a desktop without an icon theme (or with a theme that
// lacks the name) still shows a picture there and never an empty place.

#include "toviTestApplication.h"
#include "toviThemeIcon.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// The names in toviThemeIcon(QStringLiteral("...")) calls of the sources.
QSet<QString> namesUsedInSources()
{
    static const QRegularExpression call(
        QStringLiteral(R"(toviThemeIcon\(\s*QStringLiteral\(\s*"([^"]+)\"\s*\)\s*\))"));
    QSet<QString> names;
    for (const char* folder : {"app", "ctrls", "loginui"})
    {
        QDirIterator it(QStringLiteral(TOVI_SOURCE_DIR "/") + QLatin1String(folder),
                        {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& match : call.globalMatch(text))
                names.insert(match.captured(1));
        }
    }
    return names;
}

// Whether image has a pixel that is not fully transparent.
bool hasInk(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 0)
                return true;
    return false;
}

class ThemeIcons : public testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_NE(toviTestApplication(), nullptr); }

    void SetUp() override { m_Theme = QIcon::themeName(); }
    void TearDown() override { QIcon::setThemeName(m_Theme); }

private:
    QString m_Theme;
};

TEST_F(ThemeIcons, EveryNameTheProgramUsesHasAShippedDrawing)
{
    const QSet<QString> used = namesUsedInSources();
    ASSERT_FALSE(used.isEmpty()) << "no toviThemeIcon call found under " TOVI_SOURCE_DIR;
    const QStringList shipped = toviShippedIconNames();
    // No desktop theme at all: each icon is the shipped drawing.
    QIcon::setThemeName(QStringLiteral("tovi-no-such-theme"));
    for (const QString& name : used)
    {
        EXPECT_TRUE(shipped.contains(name))
            << name.toStdString() << " has no " << toviShippedIconPath(name).toStdString();
        const QIcon icon = toviThemeIcon(name);
        EXPECT_TRUE(hasInk(icon.pixmap(16, 16).toImage())) << name.toStdString();
    }
}

// Each drawing renders at the sizes of lists, toolbars and message boxes,
// and the shipped names are freedesktop-style: lower case words with dashes.
TEST_F(ThemeIcons, ShippedDrawingsRenderAtTheSizesOfTheWindows)
{
    static const QRegularExpression freedesktopName(QStringLiteral("^[a-z]+(-[a-z]+)*$"));
    const QStringList shipped = toviShippedIconNames();
    ASSERT_FALSE(shipped.isEmpty());
    for (const QString& name : shipped)
    {
        EXPECT_TRUE(freedesktopName.match(name).hasMatch()) << name.toStdString();
        const QIcon icon(toviShippedIconPath(name));
        for (const int size : {16, 24, 48})
        {
            const QImage image = icon.pixmap(size, size).toImage();
            EXPECT_EQ(image.size(), QSize(size, size)) << name.toStdString();
            EXPECT_TRUE(hasInk(image)) << name.toStdString() << " at " << size;
        }
    }
}

// A theme that has the name wins over the shipped drawing.
TEST_F(ThemeIcons, TheDesktopThemeComesFirst)
{
    QTemporaryDir themes;
    ASSERT_TRUE(themes.isValid());
    const QDir root(themes.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("tovitest/scalable/places")));
    const auto write = [&root](const QString& path, const QByteArray& text)
    {
        QFile file(root.filePath(path));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    ASSERT_TRUE(write(QStringLiteral("tovitest/index.theme"),
                      "[Icon Theme]\nName=tovitest\nDirectories=scalable/places\n\n"
                      "[scalable/places]\nSize=16\nMinSize=8\nMaxSize=256\nType=Scalable\n"));
    ASSERT_TRUE(write(QStringLiteral("tovitest/scalable/places/folder.svg"),
                      "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                      "<rect width='16' height='16' fill='#ff00ff'/></svg>"));
    const QStringList searchPaths = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths(QStringList{themes.path()} + searchPaths);
    QIcon::setThemeName(QStringLiteral("tovitest"));
    const QImage themed = toviThemeIcon(QStringLiteral("folder")).pixmap(16, 16).toImage();
    QIcon::setThemeSearchPaths(searchPaths);
    ASSERT_FALSE(themed.isNull());
    EXPECT_EQ(themed.pixel(8, 8), qRgb(255, 0, 255));
}
} // namespace
