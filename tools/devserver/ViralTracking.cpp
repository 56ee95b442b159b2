/*
 * Keeps accepted gifts per player in memory and builds the value objects that describe them.
 * accepted() stores records under the user id and returns just the new ones, while records()
 * rebuilds the full list from the same map. Both shape a record through recordObject, so its
 * fields match in either answer.
 */
#include "tools/devserver/ViralTracking.h"

#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi::devserver {

Value ViralTracking::recordObject(const Record& record) {
    auto o = Object::make();
    o->set("id", Value(record.id));
    o->set("timestamp", Value(record.timestampMs));
    o->set("numRequests", Value(1));
    o->set("specId", Value(GIFT_SPEC_ID));
    o->set("requestType", Value("sendFreeChips"));
    return Value(o);
}

Value ViralTracking::accepted(const std::string& userId, std::size_t gifts, int64_t nowMs) {
    auto added = Array::make();
    // Creates the player's entry on first use, even when gifts is 0.
    auto& held = accepted_[userId];
    for (std::size_t i = 0; i < gifts; ++i) {
        held.push_back({"accept-" + std::to_string(nextId_++), nowMs});
        added->push(recordObject(held.back()));
    }
    return Value(added);
}

Value ViralTracking::records(const std::string& userId) const {
    auto accepts = Array::make();
    const auto it = accepted_.find(userId);
    const std::size_t count = it == accepted_.end() ? 0 : it->second.size();
    if (it != accepted_.end()) {
        for (const Record& record : it->second) accepts->push(recordObject(record));
    }
    auto o = Object::make();
    o->set("status", Value("OK"));
    o->set("sendRequestTrackingRecords", Value(Array::make()));
    o->set("acceptRequestTrackingRecords", Value(accepts));
    o->set("sendRequestActionsLeft", Value(SENDS_ALLOWED));
    // Two stored records leave 5 - 2 = 3.
    o->set("acceptRequestActionsLeft", Value(ACCEPTS_ALLOWED - static_cast<int32_t>(count)));
    return Value(o);
}

}  // namespace lumi::devserver
