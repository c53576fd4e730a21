/*
 * Helpers that need Qt Gui, Widgets or Multimedia: a faded palette colour, the application font, a
 * wave cue played to its end, and a tool tip shown as a balloon under an edit field. Each one
 * first checks that the right kind of application object exists and returns a default or 0 when it
 * does not. toviPlayWav drives a QSoundEffect through waitFor's nested event loop in three bounded
 * stages: loaded, started and finished.
 */
#include "toviUiUtils.h"

#include "toviUtils.h"

#include <QApplication>
#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPalette>
#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <functional>
#include <type_traits>

// toviGetFadedSysColor hands the palette's QRgb straight to toviGetFadedColor, so the two types
// must match exactly.
static_assert(std::is_same_v<QRgb, toviRgb>, "toviGetFadedColor takes and returns QRgb");

namespace
{
bool hasGuiApplication()
{
    // The cast gives null both for a plain QCoreApplication and when no application object exists
    // at all.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Runs the event loop until done() holds or timeoutMs passes; user input is
// held back so that the caller is not re-entered from the keyboard or mouse.
bool waitFor(QSoundEffect& effect, const std::function<bool()>& done, int timeoutMs)
{
    // When the condition already holds, for example the sound is already Ready, no loop is
    // started.
    if (done())
        return true;
    QEventLoop loop;
    QTimer timer;
    // The single-shot timer bounds the wait when no signal ever arrives.
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto check = [&]
    {
        if (done())
            loop.quit();
    };
    // With the loop as context object, these connections end when the loop is destroyed, so the
    // lambda never runs after its captured locals are gone.
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, check);
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, check);
    timer.start(timeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The result is asked again, so a timeout gives false unless the condition came true
    // meanwhile.
    return done();
}
} // namespace

QRgb toviGetFadedSysColor(int index, uchar percent)
{
    QRgb color = qRgb(0, 0, 0);
    // An index of -1 or of NColorRoles stays black before fading.
    if (index >= 0 && index < int(QPalette::NColorRoles))
    {
        const QPalette palette = hasGuiApplication() ? QGuiApplication::palette() : QPalette();
        color = palette.color(QPalette::Active, QPalette::ColorRole(index)).rgb();
    }
    return toviGetFadedColor(color, percent);
}

void toviGetAppFont(QFont& font, bool bold)
{
    const QString tahoma = QStringLiteral("Tahoma");
    if (hasGuiApplication())
    {
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        if (QFontDatabase::families().contains(tahoma, Qt::CaseInsensitive))
            font.setFamily(tahoma);
    }
    else
    {
        font = QFont();
    }
    // The pixel size is set after the family, so it replaces the system font's size.
    font.setPixelSize(13);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
}

int toviPlayWav(const char* name)
{
    if (!name || !*name)
        return 0;
    const QString resourceName = QString::fromUtf8(name);
    QString path = QStringLiteral(":/wave/") + resourceName;
    if (!QFile::exists(path))
    {
        path = QStringLiteral(":/") + resourceName;
        if (!QFile::exists(path))
            return 0;
    }
    // Sound effects load and play through the event loop of the main thread.
    QCoreApplication* app = QCoreApplication::instance();
    // Off the main thread the function returns 0 before any QSoundEffect is created.
    if (!app || QThread::currentThread() != app->thread())
        return 0;
    if (QMediaDevices::audioOutputs().isEmpty())
        return 0;

    QSoundEffect effect;
    effect.setSource(QUrl(QStringLiteral("qrc") + path));
    // Error also ends the wait, so a broken resource fails at once instead of after 3000 ms.
    const bool loaded = waitFor(
        effect,
        [&]
        {
            const auto status = effect.status();
            return status == QSoundEffect::Ready || status == QSoundEffect::Error;
        },
        3000);
    if (!loaded || effect.status() != QSoundEffect::Ready)
        return 0;
    effect.play();
    const bool started = waitFor(
        effect, [&] { return effect.isPlaying() || effect.status() == QSoundEffect::Error; }, 2000);
    if (!started || !effect.isPlaying())
        return 0;
    // The original played synchronously; wave resources are short cues.
    waitFor(
        effect, [&] { return !effect.isPlaying(); }, 10000);
    // A sound longer than the 10000 ms wait is cut off here, and the call still returns 1.
    effect.stop();
    return 1;
}

int toviShowEditBalloon(QLineEdit* edit, const QString& title, const QString& text, int icon)
{
    // QToolTip is a widget, so a QGuiApplication alone is not enough.
    if (!edit || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    QString html;
    if (!title.isEmpty())
        html = QStringLiteral("<b>") + title.toHtmlEscaped() + QStringLiteral("</b>");
    if (!text.isEmpty())
    {
        if (!html.isEmpty())
            html += QStringLiteral("<br>");
        // Escaping comes before the newline replacement so that the inserted breaks stay markup:
        // "a<b\nc" becomes "a&lt;b<br>c".
        html += text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    }
    if (html.isEmpty())
        return 0;
    // Rich text even for a title-only tip, so the markup is never shown raw.
    html = QStringLiteral("<qt>") + html + QStringLiteral("</qt>");
    // The tip is anchored at the edit field's bottom-left corner, mapped to screen coordinates.
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), html, edit);
    return QToolTip::isVisible() ? 1 : 0;
}
