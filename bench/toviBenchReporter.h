#pragma once

// What the benchmarks print: Google Benchmark's console output, plus the
// median of each benchmark's repetitions for the ratios printed after it.

#include <benchmark/benchmark.h>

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
