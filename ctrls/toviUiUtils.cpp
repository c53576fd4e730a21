/*
 * Builds the program's 13-pixel font and shows a line edit's hint as a rich-text tool tip. Each
 * falls back to a default or to failure when no GUI application exists.
 */
#include "toviUiUtils.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLineEdit>
#include <QToolTip>

namespace
{
bool hasGuiApplication()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
} // namespace

void toviGetAppFont(QFont& font, bool bold)
{
    const QString tahoma = QStringLiteral("Tahoma");
    // QFontDatabase needs a QGuiApplication; without one a default QFont is used.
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
    font.setPixelSize(13);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
}

int toviShowEditBalloon(QLineEdit* edit, const QString& title, const QString& text, int icon)
{
    if (!edit || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    QString html;
    if (!title.isEmpty())
        html = QStringLiteral("<b>") + title.toHtmlEscaped() + QStringLiteral("</b>");
    if (!text.isEmpty())
    {
        if (!html.isEmpty())
            html += QStringLiteral("<br>");
        // Escaping first keeps the caller's text literal; only the added <br> tags are markup.
        html += text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    }
    if (html.isEmpty())
        return 0;
    // Rich text even for a title-only tip, so the markup is never shown raw.
    html = QStringLiteral("<qt>") + html + QStringLiteral("</qt>");
    // Anchored at the field's bottom-left corner, in global coordinates.
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), html, edit);
    // The result is whatever Qt reports as visible right after the call.
    return QToolTip::isVisible() ? 1 : 0;
}
