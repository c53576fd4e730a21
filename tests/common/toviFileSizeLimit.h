#pragma once

// Test helper: runs a piece of code with the process's file size limit set
// low, so its writes fail part-way as on a full disk (for root too), then
// puts the limit back. SIGXFSZ is ignored meanwhile, so a write past the limit
// fails with EFBIG instead of ending the process.
//
//   const toviError result = toviTestWithFileSizeLimit(4096, [&] { return Save(); });

#include <csignal>
#include <sys/resource.h>

template <typename Run> auto toviTestWithFileSizeLimit(rlim_t bytes, Run run)
{
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    struct Restore
    {
        rlimit limit;
        void (*handler)(int);
        ~Restore()
        {
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, handler);
        }
    } restore{saved, previousHandler};
    return run();
}
