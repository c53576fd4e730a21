#pragma once

#include <QByteArray>
#include <QString>

// A password typed on the controlling terminal, never echoed. The text is
// wiped when the object goes.
class CToviCliPassword
{
public:
    enum Result
    {
        Ok,
        NoTerminal, // the process has no terminal to ask on
        Failed,     // the terminal could not be read (closed, interrupted)
    };

    CToviCliPassword() = default;
    ~CToviCliPassword();

    CToviCliPassword(const CToviCliPassword&) = delete;
    CToviCliPassword& operator=(const CToviCliPassword&) = delete;

    // Writes prompt to /dev/tty, turns echo off and reads one line. The
    // terminal's settings come back afterwards, also when the process is
    // stopped by Ctrl-C (or another terminating signal) while it waits.
    Result Ask(const QString& prompt);

    // The text typed, zero-terminated; empty when nothing was typed.
    const char* GetText() const { return m_Text.constData(); }
    bool IsEmpty() const { return m_Text.isEmpty(); }

private:
    void wipe();

    QByteArray m_Text;
};
