/*
 * Keeps the shown module plus two stacks of earlier and later modules, moving one entry between
 * the stacks per Back or Forward step.
 */
#include "CToviModuleHistory.h"

void CToviModuleHistory::Visit(int m, bool addToHistory)
{
    if (addToHistory && m != m_nCurrent)
    {
        m_Back.append(m_nCurrent);
        m_Forward.clear();
    }
    m_nCurrent = m;
}

int CToviModuleHistory::TakeBack()
{
    return take(m_Back, m_Forward, m_nCurrent);
}

int CToviModuleHistory::TakeForward()
{
    return take(m_Forward, m_Back, m_nCurrent);
}

void CToviModuleHistory::Clear()
{
    m_Back.clear();
    m_Forward.clear();
}

int CToviModuleHistory::take(QList<int>& from, QList<int>& to, int current)
{
    // Returning before any push leaves both stacks untouched when there is nowhere to go.
    if (from.isEmpty())
        return -1;
    to.append(current);
    return from.takeLast();
}
