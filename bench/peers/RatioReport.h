#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumi::bench {

// The console report of a comparison run, which keeps each benchmark's best time and its
// counters so that the run can end with ratios between them: where the project stands against
// its peers, and against its goals, without anyone working the figures out by hand.
class RatioReport : public benchmark::ConsoleReporter {
public:
    // In colour on a terminal, plain when the output goes to a file or a pipe.
    RatioReport();
    void ReportRuns(const std::vector<Run>& runs) override;

    // The best seconds per iteration of a benchmark, or nothing when it did not run.
    std::optional<double> seconds(const std::string& name) const;
    std::optional<double> counter(const std::string& name, const std::string& counter) const;

    // Prints "label: ratio" with the goal beside it, when both figures are there.
    //   faster: how many times faster `name` ran than `reference` (reference time / name time)
    //   share:  `name`'s figure over `reference`'s (time, or the counter when one is given)
    void faster(const std::string& label, const std::string& name, const std::string& reference, const std::string& goal = {});
    void share(const std::string& label, const std::string& name, const std::string& reference, const std::string& counter,
               const std::string& goal = {});
    void heading(const std::string& text);
    // One line per benchmark: its best time, the megabytes it read or wrote per second (its
    // "document_MB" counter over that time) and its tree's heap.
    void table();

private:
    struct Result {
        double seconds = 0;
        std::map<std::string, double> counters;
    };
    void print(const std::string& label, std::optional<double> ratio, const std::string& goal);

    std::map<std::string, Result> results_;
};

}  // namespace lumi::bench
