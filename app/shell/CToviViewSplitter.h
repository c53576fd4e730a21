#pragma once

#include <QHash>
#include <QMap>
#include <QPair>
#include <QSplitter>

class QStackedWidget;

// The main window's panes: one row of two columns. Column 0 holds the
// navigation pane; column 1 shows one module view at a time. Every view added
// gets a number, from 0 upwards in the order of adding, by which the window
// shows it. The bar and the borders are painted white, so the panes seem to
// touch.
class CToviViewSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit CToviViewSplitter(QWidget* parent = nullptr);

    // Puts view into column 0 with that width. Returns its number.
    int SetLeftView(QWidget* view, int width);
    // Adds a view to column 1 (the splitter takes ownership); with show, the
    // view added last is shown until ShowView says otherwise, without, the
    // view shown stays (and the new one gets no show event). Returns its
    // number.
    int AddRightView(QWidget* view, bool show = true);
    // Shows view number in column 1; false when it is no view of column 1.
    bool ShowView(int number);

    // The view with that number, or null.
    QWidget* GetView(int number) const { return m_Views.value(number); }
    // The number of the view shown in the pane (row, column); -1 for none.
    int GetViewNumberAt(int row, int column) const { return m_Panes.value({row, column}, -1); }

private:
    int numberOf(QWidget* view);

    QStackedWidget* m_pRight;
    QMap<QPair<int, int>, int> m_Panes; // (row, column) -> view number
    QHash<int, QWidget*> m_Views;       // view number -> view
};
