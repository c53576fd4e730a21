#pragma once

#include "CToviHtmlView.h"

class CToviCommandSink;

// The right pane while nobody is logged in ("INDEX.HTM", the login page) and
// for the guides ("GUIDE.HTM"). It only sends commands to the main window.
class CToviLoginPageView : public CToviHtmlView
{
    Q_OBJECT

public:
    // sink: the main window, not owned; may be null (commands are dropped).
    explicit CToviLoginPageView(CToviCommandSink* sink, QWidget* parent = nullptr);

    // Loads the page of the window's current module: 0 "INDEX.HTM",
    // 7 "GUIDE.HTM", nothing for any other module. A hidden view loads it
    // when it is shown.
    void ShowPageForCurrentModule();

    // "menu_login", "menu_logout", "menu_newprofile", "menu_getstarted".
    void HandleAppCommand(const QString& command) override;

private:
    CToviCommandSink* m_pSink;
};
