#pragma once

#include "toviCommandTable.h"

#include <QString>

#include <memory>

class QMenu;
class QWidget;

// What the main window asks of the module views in its right pane, and the
// command methods every view shares: a view gives its command table once
// (setCommands) and runs, enables, names and shows its commands by id
// through it. A view that has nothing to say keeps the defaults, which
// always agree.
class CToviModuleView
{
public:
    virtual ~CToviModuleView() = default;

    // Whether the window may show another module (a builder with an unsaved
    // file asks the user first).
    virtual bool CanLeave() { return true; }
    // Whether the window may log out or close.
    virtual bool CanClose() { return true; }
    // The logged-in profile changed (login or logout): reload what it shows.
    virtual void ReloadForProfile() {}
    // A command the window forwards to this view ("Today", "New", ...): by
    // default the table's command of that id.
    virtual void HandleModuleCommand(const QString& command) { RunCommand(command); }

    // Commands of the view's table ------------------------------------------------
    // Runs a command; false when it is unknown or may not run now.
    bool RunCommand(const QString& id);
    bool IsCommandEnabled(const QString& id) const;
    // The command's menu text as it would be shown now; empty for an unknown id.
    QString GetCommandText(const QString& id) const;

protected:
    // The view's table; the view gives it once, when it is made.
    void setCommands(toviCommandTable commands) { m_Commands = std::move(commands); }
    // Runs the command of the page's app: link; false for other links.
    bool runPageCommand(const QString& link);
    // A pop-up menu of the rows as it would be shown now (owned by the
    // caller, a child of parent, named name); its actions run the commands
    // and defaultCommand (if any) is its bold item. Submenu titles are
    // translated in context.
    std::unique_ptr<QMenu> createMenu(QWidget* parent, const QString& name,
                                      std::span<const toviMenuRowTag> rows, QLatin1StringView defaultCommand,
                                      const char* context = nullptr);
    // ... of command ids, an empty one for a separator.
    std::unique_ptr<QMenu> createMenu(QWidget* parent, const QString& name,
                                      std::span<const QLatin1StringView> rows,
                                      QLatin1StringView defaultCommand);

    // Whether the view can run commands now (its profile's data is there);
    // asked before each command is run.
    virtual bool prepareCommands() { return true; }
    // Whether the command is in the menus and may run at all here.
    virtual bool isCommandShown(const QString& id) const
    {
        Q_UNUSED(id);
        return true;
    }
    // A shown command was asked for while its rule says no.
    virtual void commandRefused(const QString& id) { Q_UNUSED(id); }

private:
    toviCommandTable m_Commands;
};
