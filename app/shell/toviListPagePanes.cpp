/*
 * Builds a two-pane view: a fixed-width list pane on the left and an HTML page pane taking the
 * remaining width on the right, each topped by a coloured header band. The helper stack puts a
 * header above a given widget in a zero-margin vertical layout on the pane.
 * toviCreateListPagePanes fills the returned struct with the four widgets so the caller can
 * connect their signals.
 */
#include "toviListPagePanes.h"

#include "CToviHeaderBar.h"
#include "CToviHtmlCtrl.h"
#include "CToviListCtrl.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
// The two colours passed to SetColors for every header band built here.
const QColor kHeaderTop(0x5b, 0x8c, 0xd6);
const QColor kHeaderBottom(0x31, 0x6a, 0xc5);

// A header band over the widget below it, filling pane.
CToviHeaderBar* stack(QWidget* pane, const QString& name, const QString& title, QWidget* below)
{
    auto* header = new CToviHeaderBar(pane);
    header->setObjectName(name);
    header->SetColors(kHeaderTop, kHeaderBottom);
    header->SetText(title);
    // The widget below is reparented into pane before it is laid out, so pane owns both it and the
    // header; stretch 1 gives it all the height the header leaves.
    below->setParent(pane);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(below, 1);
    return header;
}
} // namespace

toviListPagePanes toviCreateListPagePanes(QWidget* view, const QString& item, const QString& items,
                                          const QString& listTitle, const QString& pageTitle,
                                          const QString& pageFile, int listWidth)
{
    view->setAutoFillBackground(true);
    // The ground of pages and lists, following the colour scheme.
    view->setBackgroundRole(QPalette::Base);

    toviListPagePanes panes;
    auto* listPane = new QWidget(view);
    // The list pane keeps exactly listWidth when view is resized; the page pane, added with
    // stretch 1, takes the rest.
    listPane->setFixedWidth(listWidth);
    panes.list = new CToviListCtrl(listPane, CToviListCtrl::NoColumnHeader);
    panes.list->setObjectName(items + QStringLiteral("List"));
    // Column 1 is kept but hidden, so each row can carry a second value that the user never sees.
    panes.list->setColumnCount(2);
    panes.list->setColumnHidden(1, true);
    panes.list->setSelectionMode(QAbstractItemView::SingleSelection);
    panes.list->setRootIsDecorated(false);
    // With CustomContextMenu, a right click emits customContextMenuRequested for the owner to
    // handle instead of showing a default menu.
    panes.list->setContextMenuPolicy(Qt::CustomContextMenu);
    panes.listHeader = stack(listPane, items + QStringLiteral("Header"), listTitle, panes.list);
    panes.listHeader->ShowMenuButton(true);

    auto* pagePane = new QWidget(view);
    panes.page = new CToviHtmlCtrl(pagePane);
    panes.page->setObjectName(item + QStringLiteral("Page"));
    panes.page->SetLoadWhenShown(true);
    panes.page->LoadPage(pageFile);
    panes.pageHeader = stack(pagePane, item + QStringLiteral("Header"), pageTitle, panes.page);

    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    // Spacing 1 leaves a one-pixel gap between the panes, through which the view's filled Base
    // background shows.
    layout->setSpacing(1);
    layout->addWidget(listPane);
    layout->addWidget(pagePane, 1);
    return panes;
}
