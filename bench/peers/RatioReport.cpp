/*
 * Prints the usual console report and meanwhile keeps one result per benchmark, from which ratios
 * are worked out. ReportRuns fills results_ as runs finish; seconds and counter read it and give
 * nothing for an unknown name. The functions faster and share divide two such figures and leave
 * the output to print, which writes "not measured" when there is no ratio. They and table are
 * therefore useful only after the benchmarks have run.
 */
#include "bench/peers/RatioReport.h"

#include <unistd.h>

#include <cstdio>

namespace lumi::bench {

RatioReport::RatioReport() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

void RatioReport::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // Failed runs leave no entry, and a zero iteration count must not reach the division
        // below.
        if (run.error_occurred || run.iterations == 0) continue;
        // The "best" aggregate of repeated runs, or the single run when there are no repetitions.
        const bool best = run.run_type == Run::RT_Aggregate && run.aggregate_name == "best";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!best && !single) continue;
        // The function name leaves out suffixes such as the repetition count, so results are found
        // under the registered name. Cases differing only in arguments would share an entry, the
        // last one winning.
        Result& result = results_[run.run_name.function_name];
        // Seconds per iteration, whatever unit the benchmark displays: 0.5 s over 100 iterations
        // is 0.005.
        result.seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
        for (const auto& [name, c] : run.counters) result.counters[name] = c.value;
    }
    // The base class gets every run, including those skipped above, so errors still show on the
    // console.
    ConsoleReporter::ReportRuns(runs);
}

std::optional<double> RatioReport::seconds(const std::string& name) const {
    auto it = results_.find(name);
    if (it == results_.end()) return std::nullopt;
    return it->second.seconds;
}

std::optional<double> RatioReport::counter(const std::string& name, const std::string& counter) const {
    auto it = results_.find(name);
    if (it == results_.end()) return std::nullopt;
    auto c = it->second.counters.find(counter);
    if (c == it->second.counters.end()) return std::nullopt;
    return c->second;
}

void RatioReport::faster(const std::string& label, const std::string& name, const std::string& reference,
                         const std::string& goal) {
    const auto a = seconds(name);
    const auto b = seconds(reference);
    // Time ratios put the reference on top: 30 ms against 10 ms prints 3.00x. A missing or zero
    // time gives no ratio.
    print(label, a && b && *a > 0 ? std::optional<double>(*b / *a) : std::nullopt, goal);
}

void RatioReport::share(const std::string& label, const std::string& name, const std::string& reference,
                        const std::string& counterName, const std::string& goal) {
    // Without a counter name the times are compared. Here the reference is the divisor, so 20 MB
    // against 40 MB prints 0.50x.
    const auto a = counterName.empty() ? seconds(name) : counter(name, counterName);
    const auto b = counterName.empty() ? seconds(reference) : counter(reference, counterName);
    print(label, a && b && *b > 0 ? std::optional<double>(*a / *b) : std::nullopt, goal);
}

void RatioReport::heading(const std::string& text) { std::printf("\n%s\n", text.c_str()); }

void RatioReport::table() {
    std::printf("  %-22s %10s %10s %10s\n", "benchmark", "best ms", "MB/s", "tree MB");
    for (const auto& [name, result] : results_) {
        const auto size = result.counters.find("document_MB");
        const auto tree = result.counters.find("tree_MB");
        std::printf("  %-22s %10.1f", name.c_str(), result.seconds * 1e3);
        // A document of 50 MB handled in 0.1 s shows as 500 MB/s.
        if (size != result.counters.end() && result.seconds > 0) std::printf(" %10.0f", size->second / result.seconds);
        else std::printf(" %10s", "-");
        if (tree != result.counters.end()) std::printf(" %10.1f", tree->second);
        std::printf("\n");
    }
    std::fflush(stdout);
}

void RatioReport::print(const std::string& label, std::optional<double> ratio, const std::string& goal) {
    if (!ratio) {
        std::printf("  %-58s (not measured)\n", label.c_str());
    } else if (goal.empty()) {
        std::printf("  %-58s %6.2fx\n", label.c_str(), *ratio);
    } else {
        std::printf("  %-58s %6.2fx   goal %s\n", label.c_str(), *ratio, goal.c_str());
    }
    std::fflush(stdout);
}

}  // namespace lumi::bench
