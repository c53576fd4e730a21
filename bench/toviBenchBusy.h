#pragma once

// A busy machine for the benchmarks that must keep their margins there: a
// child process that spins on one core from construction to destruction, so
// that what is measured and its reference run under the same load.

#include <csignal>
#include <cstdio>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

class toviBenchBusyCore
{
public:
    // Starts the spinning child when `busy`; nothing otherwise.
    explicit toviBenchBusyCore(bool busy)
    {
        if (!busy)
            return;
        std::fflush(nullptr); // nothing buffered is written twice
        m_Child = ::fork();
        if (m_Child == 0)
        {
            // Only arithmetic here: the parent may hold locks of other threads.
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
        if (m_Child < 0)
            std::perror("fork (busy core)");
    }
    ~toviBenchBusyCore()
    {
        if (m_Child <= 0)
            return;
        ::kill(m_Child, SIGKILL);
        int status = 0;
        ::waitpid(m_Child, &status, 0);
    }
    toviBenchBusyCore(const toviBenchBusyCore&) = delete;
    toviBenchBusyCore& operator=(const toviBenchBusyCore&) = delete;

    bool IsBusy() const { return m_Child > 0; }

private:
    pid_t m_Child = -1;
};
