/*
 * Forwards each event to the statistics service as one counter built from owned copies of the
 * three texts, with the value unchanged.
 */
#include "core/controller/StatsEventSink.h"

#include <string>
#include <utility>

#include "core/controller/IStatsController.h"

namespace lumi {

StatsEventSink::StatsEventSink(std::shared_ptr<IStatsController> stats) : stats_(std::move(stats)) {}

void StatsEventSink::event(std::string_view category, std::string_view action, std::string_view label, int32_t value) {
    stats_->event(Counter(std::string(category), std::string(action), std::string(label)), value);
}

}  // namespace lumi
