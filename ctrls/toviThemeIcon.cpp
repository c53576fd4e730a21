#include "toviThemeIcon.h"

#include <QAbstractButton>
#include <QDir>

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
