/*
 * Forwards each kind of subscription to the one ListenerManager of the owner, which makes and
 * records it. The names are dropped on the way, so they cannot serve to find or remove a
 * subscription.
 */
#include "screen/util/RecordedSubscriptions.h"

namespace lumi {

Connection RecordedSubscriptions::addNamedSignal(DynamicSignal& signal, DynamicSignal::Listener listener,
                                                 std::string_view) {
    return listeners_.addSignalListener(signal, std::move(listener));
}
Connection RecordedSubscriptions::addOnceSignal(DynamicSignal& signal, DynamicSignal::Listener listener,
                                                std::string_view) {
    return listeners_.addOnceListener(signal, std::move(listener));
}
Connection RecordedSubscriptions::addControlSignalListener(DynamicSignal& signal, DynamicSignal::Listener listener) {
    return listeners_.addSignalListener(signal, std::move(listener));
}
Connection RecordedSubscriptions::addListener(EventDispatcher* dispatcher, std::string_view type,
                                              std::function<void(Event&)> listener) {
    // With no dispatcher nothing is recorded, and the caller gets a default Connection instead of
    // an error.
    if (!dispatcher) return {};
    return listeners_.addEventListener<Event>(*dispatcher, type, std::move(listener));
}

}  // namespace lumi
