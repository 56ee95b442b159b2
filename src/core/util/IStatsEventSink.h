#pragma once

#include <cstdint>
#include <string_view>

namespace lumi {

// Where error reports that are not posted are counted: one statistics sample of the counter
// (category, action, label) with a value.
class IStatsEventSink {
public:
    virtual ~IStatsEventSink() = default;
    virtual void event(std::string_view category, std::string_view action, std::string_view label, int32_t value) = 0;
};

}  // namespace lumi
