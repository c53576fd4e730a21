/*
 * Builds the placeholder's look: a white background it paints itself, and a bold blue title over a
 * wrapping grey body text, both kept at the top of a padded vertical layout.
 */
#include "CToviModulePlaceholderView.h"

#include <QLabel>
#include <QVBoxLayout>

CToviModulePlaceholderView::CToviModulePlaceholderView(const QString& title, const QString& text,
                                                       QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("modulePlaceholder"));
    // The palette's Window colour is painted behind a child widget only when it fills its own
    // background, so without this the white would not show.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    setPalette(colours);

    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("placeholderTitle"));
    heading->setStyleSheet(QStringLiteral("color: #316ac5; font-size: 18px; font-weight: bold;"));
    auto* body = new QLabel(text, this);
    body->setObjectName(QStringLiteral("placeholderText"));
    body->setWordWrap(true);
    body->setStyleSheet(QStringLiteral("color: #555555; font-size: 13px;"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 24, 28, 24);
    layout->setSpacing(10);
    layout->addWidget(heading);
    layout->addWidget(body);
    // The stretch takes the spare height below the body, so both labels stay at the top however
    // tall the pane is.
    layout->addStretch(1);
}
