#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/util/IStatsEventSink.h"

namespace lumi {

class IStatsController;

// Counts the events of components that know only IStatsEventSink (the error manager, the
// action queue) as samples of the statistics service: one sample of the counter (category,
// action, label) with the value, at the time of the event.
class StatsEventSink : public IStatsEventSink {
public:
    // The service must not be null. The sink keeps it alive; a service that hands a sink of
    // itself to others passes a pointer that does not own it and keeps the sink to itself.
    explicit StatsEventSink(std::shared_ptr<IStatsController> stats);

    void event(std::string_view category, std::string_view action, std::string_view label, int32_t value) override;

private:
    std::shared_ptr<IStatsController> stats_;
};

}  // namespace lumi
