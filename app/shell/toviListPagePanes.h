#pragma once

#include <QString>

class CToviHeaderBar;
class CToviHtmlCtrl;
class CToviListCtrl;
class QWidget;

// The two panes of a module that lists its items beside a page: on the left
// a header band with a menu button over a one-column list (column 0 the
// name, 1 the item's id, hidden), on the right a header band over the
// module's HTML page, loaded once it is first shown. The owner connects the
// signals.
struct toviListPagePanes
{
    CToviHeaderBar* listHeader = nullptr;
    CToviListCtrl* list = nullptr;
    CToviHeaderBar* pageHeader = nullptr;
    CToviHtmlCtrl* page = nullptr;
};

// Lays the panes out in view (white behind them). The widgets are named
// after the items: "<items>Header", "<items>List", "<item>Header" and
// "<item>Page" (items "albums", item "album").
toviListPagePanes toviCreateListPagePanes(QWidget* view, const QString& item, const QString& items,
                                          const QString& listTitle, const QString& pageTitle,
                                          const QString& pageFile, int listWidth);
