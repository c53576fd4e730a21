#pragma once

// What the benchmarks that compare with a reference share: how they start
// Google Benchmark, and what they print (its console output, plus the median
// of each benchmark's repetitions for the ratios printed after it).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

class toviMedianReporter : public benchmark::ConsoleReporter
{
public:
    toviMedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.error_occurred || run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            const std::string& args = run.run_name.args;
            m_Median[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = {
                run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
        }
    }
    // Real and CPU time of "name" or "name/argument", in the benchmark's
    // unit; zeros when it did not run.
    std::pair<double, double> Median(const std::string& name) const
    {
        const auto it = m_Median.find(name);
        return it == m_Median.end() ? std::pair{0.0, 0.0} : it->second;
    }

private:
    std::map<std::string, std::pair<double, double>> m_Median;
};

// Initialises Google Benchmark with the repetitions of all benchmarks
// interleaved: the machine is shared, and interleaving lets a busy moment
// hit both sides of a comparison alike. Arguments given on the command line
// win. False when an argument is not understood.
inline bool toviBenchInitialize(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}

// Registers a benchmark as the comparisons run them: in milliseconds, nine
// repetitions, only their aggregates reported. Returns it for arguments.
inline benchmark::internal::Benchmark* toviBenchRegister(const char* name,
                                                         void (*function)(benchmark::State&))
{
    return benchmark::RegisterBenchmark(name, function)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

// Prints one ratio of real times (and of CPU times, which a busy machine
// disturbs less) with its goal (0: none); false when the goal is missed.
inline bool toviPrintRatio(const char* label, std::pair<double, double> ours,
                           std::pair<double, double> theirs, double goal)
{
    if (ours.first <= 0 || theirs.first <= 0)
        return true; // filtered out
    const double ratio = ours.first / theirs.first;
    std::printf("%-40s %8.2f ms / %8.2f ms  ratio %.2f (CPU time %.2f)", label, ours.first, theirs.first,
                ratio, theirs.second > 0 ? ours.second / theirs.second : 0.0);
    const bool met = goal <= 0 || ratio <= goal;
    if (goal > 0)
        std::printf("  goal <= %.2f  %s", goal, met ? "met" : "MISSED");
    std::printf("\n");
    return met;
}
