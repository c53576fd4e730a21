// Prints the CPU time the given processes have used, summed, in nanoseconds:
// each one's whole-process clock (clock_getcpuclockid), which counts threads
// that have ended and is not rounded to clock ticks as /proc/<pid>/stat is.
// A process that has gone is left out.
//
//   bench_cputime PID...

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv)
{
    long long total = 0;
    for (int i = 1; i < argc; ++i)
    {
        clockid_t clock{};
        timespec used{};
        const auto pid = static_cast<pid_t>(std::strtol(argv[i], nullptr, 10));
        if (pid <= 0 || clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0)
            continue;
        total += static_cast<long long>(used.tv_sec) * 1000000000LL + used.tv_nsec;
    }
    std::printf("%lld\n", total);
    return 0;
}
