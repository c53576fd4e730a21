/*
 * Runs a view's commands by id through its command table and builds pop-up menus from that table.
 * Every run goes through RunCommand, which checks in turn that the id is known, that the view is
 * ready and that the command is shown, and only then asks the table whether it is enabled. Menus
 * list only known, shown commands, and their actions call RunCommand again when chosen, so a state
 * that changed between showing the menu and the click is still checked.
 */
#include "CToviModuleView.h"

#include <QCoreApplication>
#include <QMenu>

bool CToviModuleView::RunCommand(const QString& id)
{
    const int index = m_Commands.Find(id);
    // An unknown, unready or hidden command fails silently; only a shown but disabled one reaches
    // commandRefused.
    if (index < 0 || !prepareCommands() || !isCommandShown(id))
        return false;
    if (!m_Commands.IsEnabled(index))
    {
        commandRefused(id);
        return false;
    }
    m_Commands.Run(index);
    return true;
}

bool CToviModuleView::IsCommandEnabled(const QString& id) const
{
    const int index = m_Commands.Find(id);
    return index >= 0 && m_Commands.IsEnabled(index);
}

QString CToviModuleView::GetCommandText(const QString& id) const
{
    const int index = m_Commands.Find(id);
    return index >= 0 ? m_Commands.GetText(index) : QString();
}

bool CToviModuleView::runPageCommand(const QString& link)
{
    const QString id = m_Commands.FindPageCommand(link);
    return !id.isEmpty() && RunCommand(id);
}

std::unique_ptr<QMenu> CToviModuleView::createMenu(QWidget* parent, const QString& name,
                                                   std::span<const toviMenuRowTag> rows,
                                                   QLatin1StringView defaultCommand, const char* context)
{
    auto popup = std::make_unique<QMenu>(parent);
    popup->setObjectName(name);
    QMenu* submenu = nullptr;
    const char* submenuTitle = nullptr;
    for (const toviMenuRowTag& row : rows)
    {
        if (row.command.isEmpty())
        {
            popup->addSeparator();
            continue;
        }
        const int index = m_Commands.Find(row.command);
        if (index < 0 || !isCommandShown(row.command))
            continue;
        QMenu* target = popup.get();
        if (row.submenu)
        {
            // Titles are compared by pointer, and only with the last submenu opened, so rows "A",
            // "A", "B", "A" give three submenus; rows without a submenu in between do not start a
            // new one.
            if (!submenu || submenuTitle != row.submenu)
            {
                submenu = popup->addMenu(QCoreApplication::translate(context, row.submenu));
                submenuTitle = row.submenu;
            }
            target = submenu;
        }
        QAction* action = target->addAction(m_Commands.GetText(index));
        action->setObjectName(row.command);
        action->setEnabled(m_Commands.IsEnabled(index));
        const QString id = row.command;
        // The popup is the connection's context, so the connection ends with the menu; the lambda
        // keeps this, so the view must outlive the menu.
        QObject::connect(action, &QAction::triggered, popup.get(), [this, id] { RunCommand(id); });
        if (row.command == defaultCommand)
            popup->setDefaultAction(action);
    }
    return popup;
}

std::unique_ptr<QMenu> CToviModuleView::createMenu(QWidget* parent, const QString& name,
                                                   std::span<const QLatin1StringView> rows,
                                                   QLatin1StringView defaultCommand)
{
    // Each id becomes a row built from the id alone, so an empty id still gives a separator; the
    // titles of submenus are not used here.
    std::vector<toviMenuRowTag> lines;
    for (QLatin1StringView row : rows)
        lines.push_back({row});
    return createMenu(parent, name, lines, defaultCommand);
}
