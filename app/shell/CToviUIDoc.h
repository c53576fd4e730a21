#pragma once

#include <QtGlobal>

// The document of the main window: one number and nothing else. It is never
// saved; every module keeps its own files.
class CToviUIDoc
{
public:
    qint32 GetValue() const { return m_nValue; }
    void SetValue(qint32 value) { m_nValue = value; }

private:
    qint32 m_nValue = 0;
};
