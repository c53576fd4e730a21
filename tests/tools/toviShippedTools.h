#pragma once

// The shipped tools as the program gets them: loaded from the build tree's
// tools folder by the real loader, and started through their entry point.

#include "CToviTools.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

inline CToviTools& toviShippedTools()
{
    static CToviTools tools;
    tools.Load(QStringLiteral(TOVI_SHIPPED_TOOLS));
    return tools;
}

// Starts the tool of this name; the window it opened, found by its object
// name, or null.
inline QDialog* toviStartShippedTool(const QString& name, const QString& window)
{
    const QList<toviToolTag>& tools = toviShippedTools().GetTools();
    for (int i = 0; i < tools.size(); ++i)
        if (tools[i].name == name)
        {
            QString why;
            if (!toviShippedTools().Start(i, why))
                return nullptr;
            QApplication::processEvents();
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == window && widget->isVisible())
                    return qobject_cast<QDialog*>(widget);
        }
    return nullptr;
}

// Closes a tool's window; it deletes itself.
inline void toviCloseShippedTool(QDialog* dialog)
{
    dialog->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
