#pragma once

#include "CToviModuleView.h"

#include <QStringList>
#include <QWidget>

// Stands in the right pane for a module whose own view is not part of the
// program yet: its name and what it will do. It keeps the commands forwarded
// to it.
class CToviModulePlaceholderView : public QWidget, public CToviModuleView
{
    Q_OBJECT

public:
    CToviModulePlaceholderView(const QString& title, const QString& text, QWidget* parent = nullptr);

    bool CanLeave() override { return m_bCanLeave; }
    bool CanClose() override { return m_bCanClose; }
    void ReloadForProfile() override { ++m_nReloads; }
    void HandleModuleCommand(const QString& command) override { m_Commands.append(command); }

    // What it answers when the window asks to leave it or to close; yes to
    // both unless set otherwise.
    void SetAnswers(bool canLeave, bool canClose)
    {
        m_bCanLeave = canLeave;
        m_bCanClose = canClose;
    }

    int GetReloadCount() const { return m_nReloads; }
    QStringList GetCommands() const { return m_Commands; }

private:
    bool m_bCanLeave = true;
    bool m_bCanClose = true;
    int m_nReloads = 0;
    QStringList m_Commands;
};
