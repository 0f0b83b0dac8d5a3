#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_support {

// Prints as usual and remembers each benchmark's median real time per
// iteration (in seconds), so a benchmark binary can end with its headline ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median" ||
                (run.aggregate_name.empty() && !medians_.count(key(run))))
                medians_[key(run)] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints `ratio NAME VALUE` for ours / baseline, both named
    // "function/argument" (e.g. "BM_Scene/1000"); prints nothing if either is missing.
    void printRatio(const char* name, const std::string& ours, const std::string& baseline) const {
        const auto a = medians_.find(ours);
        const auto b = medians_.find(baseline);
        if (a != medians_.end() && b != medians_.end() && b->second > 0.0)
            std::printf("ratio %s %.3f\n", name, a->second / b->second);
    }

    // Prints `figure NAME VALUE UNIT`: the median real time of `run` per
    // iteration, for the absolute figures beside the ratios.
    void printFigure(const char* name, const std::string& run,
                     benchmark::TimeUnit unit = benchmark::kMicrosecond) const {
        const auto found = medians_.find(run);
        if (found == medians_.end()) return;
        const char* unitName = unit == benchmark::kMillisecond  ? "ms"
                               : unit == benchmark::kSecond     ? "s"
                               : unit == benchmark::kNanosecond ? "ns"
                                                                : "us";
        std::printf("figure %s %.3f %s\n", name,
                    found->second * benchmark::GetTimeUnitMultiplier(unit), unitName);
    }

private:
    static std::string key(const Run& run) {
        return run.run_name.args.empty() ? run.run_name.function_name
                                         : run.run_name.function_name + "/" + run.run_name.args;
    }
    std::map<std::string, double> medians_;
};

// Five repetitions reported only as their aggregates: a ratio of medians,
// which a busy machine moves far less than single runs.
inline benchmark::internal::Benchmark* medianOfFive(benchmark::internal::Benchmark* b) {
    return b->Repetitions(5)->ReportAggregatesOnly(true);
}

// How the repetitions of the benchmarks are ordered. Interleaved shuffles
// them, so that both sides of a ratio see the same drift of a loaded machine
// or a busy disk.
enum class Repetitions { InOrder, Interleaved };

// The main of a benchmark binary: run everything, then let `report` print the ratios.
template <typename Report>
int runWithRatios(int argc, char** argv, Report report, Repetitions order = Repetitions::InOrder) {
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (order == Repetitions::Interleaved) args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    report(reporter);
    return 0;
}

}  // namespace bench_support
