/*
 * Stores each statistics event as a comparable sample in call order, copying the texts because a
 * string_view does not own its characters.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/util/IStatsEventSink.h"

namespace lumi::testing {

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
