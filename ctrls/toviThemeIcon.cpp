/*
 * Resolves icon names to theme icons, with shipped SVG fallbacks under ":/icons", and lists those
 * shipped files. It also strips pictures from dialog buttons, either for a given list or for the
 * whole program through an event filter on the application.
 */
#include "toviThemeIcon.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QPushButton>

namespace
{
// Watches the whole program for buttons being made ready to show.
class PlainButtonsFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Polish comes before a widget is first shown; only buttons inside a QDialogButtonBox that
        // map to a standard button are cleared.
        if (event->type() == QEvent::Polish)
            if (auto* button = qobject_cast<QPushButton*>(watched))
                if (auto* box = qobject_cast<QDialogButtonBox*>(button->parent()))
                    if (box->standardButton(button) != QDialogButtonBox::NoButton)
                        button->setIcon(QIcon());
        // The event is never consumed.
        return false;
    }
};
} // namespace

QString toviShippedIconPath(const QString& name)
{
    return QStringLiteral(":/icons/%1.svg").arg(name);
}

QIcon toviThemeIcon(const QString& name)
{
    return QIcon::fromTheme(name, QIcon(toviShippedIconPath(name)));
}

QStringList toviShippedIconNames()
{
    QStringList names;
    const QStringList files =
        QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        names << file.chopped(4);
    return names;
}

void toviPlainButtons(const QList<QAbstractButton*>& buttons)
{
    for (QAbstractButton* button : buttons)
        button->setIcon(QIcon());
}

void toviInstallPlainButtons()
{
    static const QString name = QStringLiteral("toviPlainButtons");
    QCoreApplication* app = QCoreApplication::instance();
    // The object name marks the filter, so a second call finds it among the application's direct
    // children and returns; parented to the application, the filter goes with it.
    if (!app || app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* filter = new PlainButtonsFilter(app);
    filter->setObjectName(name);
    app->installEventFilter(filter);
}
