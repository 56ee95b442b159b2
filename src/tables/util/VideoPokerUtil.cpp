/*
 * Looks up a video poker line bet from the spec's map of level keys to bet lists. Both public
 * methods go through byLevel, which turns the keys into sorted numbers on each call, so nothing is
 * cached between calls.
 */
#include "tables/util/VideoPokerUtil.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/error/IClientErrorReporter.h"
#include "core/record/Coercion.h"
#include "platform/error/Error.h"
#include "platform/value/Object.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"

namespace lumi {
namespace {

// The keys that read as numbers, with their lists, in ascending order of the number.
std::vector<std::pair<double, const std::vector<double>*>> byLevel(const VideoPokerSpec& spec) {
    // The pointers lead into the spec's own map, so the result must not outlive the spec or a
    // change to that map.
    std::vector<std::pair<double, const std::vector<double>*>> keys;
    for (const auto& [key, bets] : spec.validLineBetsByLevel) {
        const double level = Coercion::toNumber(Value(key));
        // A NaN key has to go before the sort, since it compares false with everything and would
        // break the ordering std::stable_sort relies on.
        if (!std::isnan(level)) keys.emplace_back(level, &bets);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return keys;
}

}  // namespace

int32_t VideoPokerUtil::getValidLineBetsByLevel(uint32_t level, const VideoPokerSpec* spec, IClientErrorReporter* errors) {
    std::vector<std::pair<double, const std::vector<double>*>> keys;
    if (spec) keys = byLevel(*spec);
    const std::vector<double>* list = keys.empty() ? nullptr : keys.front().second;
    // With keys 1, 5 and 10, level 7 takes the list of 1, then that of 5, and stops at 10. Level 0
    // stops at once and keeps the front list set above.
    for (const auto& [key, bets] : keys) {
        if (key > level) break;
        list = bets;
    }
    // An empty list is not replaced by a lower key's list; it goes on to the report and 0.
    if (list && !list->empty()) return static_cast<int32_t>(std::trunc(list->front()));
    if (errors) {
        const std::string specId = spec ? std::to_string(spec->id()) : std::string("none");
        auto details = Object::make();
        details->set("specId", spec ? Value(spec->id()) : Value::null());
        details->set("level", Value(static_cast<double>(level)));
        errors->reportClientError("VideoPokerUtil.getValidLineBetsByLevel",
                                  "No line bet for level " + std::to_string(level) + " of video poker spec " + specId,
                                  captureStack(), std::nullopt, Value(details));
    }
    return 0;
}

bool VideoPokerUtil::hasNewValidLineBets(uint32_t level, const VideoPokerSpec* spec) {
    if (!spec) return false;
    for (const auto& [key, bets] : byLevel(*spec)) {
        if (key == level) return true;
    }
    return false;
}

}  // namespace lumi
