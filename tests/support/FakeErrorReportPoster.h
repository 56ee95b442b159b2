#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/IErrorReportPoster.h"
#include "core/util/IStatsEventSink.h"

namespace lumi::testing {

// Keeps every error report it is asked to post; the test answers them.
class FakeErrorReportPoster : public IErrorReportPoster {
public:
    struct Sent {
        Id id;
        ErrorReportPost report;
        Done done;
    };

    Id post(const ErrorReportPost& report, Done done) override {
        sent.push_back({nextId, report, std::move(done)});
        return nextId++;
    }
    void cancel(Id id) override { cancelled.push_back(id); }

    void answer(std::size_t index, bool delivered) {
        Done done = std::move(sent.at(index).done);
        if (done) done(delivered);
    }

    std::optional<std::string> field(std::size_t index, std::string_view name) const {
        for (const auto& [key, value] : sent.at(index).report.fields) {
            if (key == name) return value;
        }
        return std::nullopt;
    }

    std::vector<Sent> sent;
    std::vector<Id> cancelled;
    Id nextId = 100;
};

// Keeps every statistics sample of error reports.
class FakeStatsEventSink : public IStatsEventSink {
public:
    struct Sample {
        std::string category, action, label;
        int32_t value;
        bool operator==(const Sample&) const = default;
    };
    void event(std::string_view category, std::string_view action, std::string_view label, int32_t value) override {
        samples.push_back({std::string(category), std::string(action), std::string(label), value});
    }
    std::vector<Sample> samples;
};

}  // namespace lumi::testing
