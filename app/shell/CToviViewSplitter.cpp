/*
 * Manages a two-column splitter: the navigation pane is inserted at index 0, and a stack of module
 * views sits at the right. Each view passed to SetLeftView or AddRightView gets the next number
 * from numberOf, and m_Panes records which number each column shows.
 */
#include "CToviViewSplitter.h"

#include <QStackedWidget>

CToviViewSplitter::CToviViewSplitter(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    // The window keeps the navigation pane's width under this name.
    setObjectName(QStringLiteral("viewSplitter"));
    setChildrenCollapsible(false);
    setHandleWidth(2);
    setStyleSheet(QStringLiteral("QSplitter::handle { background: palette(base); }"));
    m_pRight = new QStackedWidget;
    m_pRight->setObjectName(QStringLiteral("moduleViews"));
    addWidget(m_pRight);
    // Until a left view exists the stack is widget 0; SetLeftView moves it to index 1 and resets
    // both factors.
    setStretchFactor(0, 1);
}

int CToviViewSplitter::SetLeftView(QWidget* view, int width)
{
    insertWidget(0, view);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    // Half the requested width is the least the pane keeps, e.g. 120 for 240, because collapsing
    // is off.
    view->setMinimumWidth(width / 2);
    // The right column takes the rest of the current width, but at least 1.
    setSizes({width, qMax(1, this->width() - width)});
    const int number = numberOf(view);
    m_Panes.insert(qMakePair(0, 0), number);
    return number;
}

int CToviViewSplitter::AddRightView(QWidget* view, bool show)
{
    // The stack hides a view it adds unless it is the first.
    m_pRight->addWidget(view);
    const int number = numberOf(view);
    if (show || m_pRight->count() == 1)
    {
        m_pRight->setCurrentWidget(view);
        m_Panes.insert(qMakePair(0, 1), number);
    }
    return number;
}

bool CToviViewSplitter::ShowView(int number)
{
    QWidget* view = m_Views.value(number);
    // Numbers of the left view and unknown numbers are refused.
    if (!view || m_pRight->indexOf(view) < 0)
        return false;
    m_pRight->setCurrentWidget(view);
    m_Panes.insert(qMakePair(0, 1), number);
    return true;
}

int CToviViewSplitter::numberOf(QWidget* view)
{
    // The count of views so far, so numbers run 0, 1, 2, … and are never reused.
    const int number = int(m_Views.size());
    m_Views.insert(number, view);
    return number;
}
