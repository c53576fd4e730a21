#pragma once

#include <QString>

// What the main window asks of the module views in its right pane. A view
// that has nothing to say keeps the defaults, which always agree.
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
    // A command the window forwards to this view ("Today", "New", ...).
    virtual void HandleModuleCommand(const QString& command) { Q_UNUSED(command); }
};
