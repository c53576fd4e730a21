#pragma once

#include "toviModelGlobal.h"

#include <QList>

// The module shown in the main window and the Back and Forward histories
// behind it. Both histories are stacks whose top is the last element.
//
// Showing a module with history (Visit with addToHistory) pushes the module
// that was shown on the Back history and empties Forward; showing the module
// that is already shown adds nothing. Back takes the top of the Back history
// and puts the module shown on Forward; Forward is its mirror image. A step
// only moves the histories: the caller then shows the module it returned
// without history, or puts a copy of the history back when that fails.
class TOVIMODEL_EXPORT CToviModuleHistory
{
public:
    explicit CToviModuleHistory(int current = 0) : m_nCurrent(current) {}

    int Current() const { return m_nCurrent; }
    // Makes m the module shown.
    void Visit(int m, bool addToHistory);

    bool CanGoBack() const { return !m_Back.isEmpty(); }
    bool CanGoForward() const { return !m_Forward.isEmpty(); }
    // The module to show for Back (Forward), taken off its history, with the
    // module shown pushed on the other one; -1, and nothing changed, when the
    // history is empty.
    int TakeBack();
    int TakeForward();

    // Empties both histories; the module shown stays.
    void Clear();

    // Oldest first; the top is last.
    QList<int> GetBack() const { return m_Back; }
    QList<int> GetForward() const { return m_Forward; }

private:
    static int take(QList<int>& from, QList<int>& to, int current);

    int m_nCurrent;
    QList<int> m_Back;
    QList<int> m_Forward;
};
