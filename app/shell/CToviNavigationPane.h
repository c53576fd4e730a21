#pragma once

#include "CToviHtmlView.h"

class CToviCommandSink;
class CToviDayTimer;
class QTimer;

// The navigation pane ("MENU.HTM"): today's date, the Back and Forward
// buttons, the Home line, the module lines (live while someone is logged in,
// inactive otherwise) and the resource lines. Its links become commands of the
// main window.
//
// What the window asks for before the page has loaded (the window starts
// logged out while the page is still on its way) is shown as soon as the page
// is there, not lost.
class CToviNavigationPane : public CToviHtmlView
{
    Q_OBJECT

public:
    enum NavButton
    {
        NavBack,
        NavForward,
    };

    // sink: the main window, not owned; may be null (commands are dropped).
    // The page starts loading at once, unless first is given: then it waits
    // until first has completed a page of its own (see the frame).
    explicit CToviNavigationPane(CToviCommandSink* sink, QWidget* parent = nullptr,
                                 CToviHtmlView* first = nullptr);

    // Puts the module lines into "module_menu" and starts showing the date:
    // it is written half a second later, then again when it changes at
    // midnight (see CToviDayTimer).
    void RebuildModuleMenu(bool loggedIn);

    // Shows the enabled or disabled picture of one history button.
    void SetNavButton(bool available, NavButton which);

    // The date text last written into "module_date" (empty before).
    QString GetDateText() const { return m_csDate; }

    // The navigation menu commands ("menu_home", "menu_activity", ...).
    void HandleAppCommand(const QString& command) override;

    // The markup of "module_menu" and of a history button's cell.
    static QString ModuleMenuHtml(bool loggedIn);
    static QString NavButtonHtml(bool available, NavButton which);

private:
    void onDateTimer();
    void onDocumentComplete();
    void writeModuleMenu();
    void writeNavButton(NavButton which);

    CToviCommandSink* m_pSink;
    QTimer* m_pDateTimer;       // the first writing of the date
    CToviDayTimer* m_pDayTimer; // the date, and when it changes
    QString m_csDate;
    bool m_bDateStarted = false;
    bool m_bMenuSet = false;
    bool m_bLoggedIn = false;
    bool m_bNavSet[2] = {false, false};
    bool m_bNavAvailable[2] = {false, false};
};
