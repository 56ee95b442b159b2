/*
 * Adding a listener creates the signal for its event type on first use; removing, querying and
 * dispatching only look the type up, so an event nobody has listened for costs one lookup and
 * stores nothing.
 */
#include "platform/inject/EventBus.h"

namespace lumi {

Signal<const BusEvent&>& EventBus::signalFor(std::string_view type) {
    auto it = signals_.find(type);
    if (it == signals_.end()) {
        it = signals_.emplace(std::string(type), std::make_unique<Signal<const BusEvent&>>()).first;
    }
    return *it->second;
}

Connection EventBus::addListener(std::string_view type, Listener fn) { return signalFor(type).add(std::move(fn)); }

bool EventBus::removeListener(std::string_view type, const Connection& c) {
    auto it = signals_.find(type);
    return it != signals_.end() && it->second->remove(c);
}

bool EventBus::hasListener(std::string_view type) const {
    auto it = signals_.find(type);
    // An entry outlives its last listener, so finding the signal is not enough.
    return it != signals_.end() && it->second->numListeners() > 0;
}

void EventBus::dispatch(const BusEvent& event) {
    auto it = signals_.find(event.type);
    // The signals are never erased, so the reference stays good through the dispatch.
    if (it != signals_.end()) it->second->dispatch(event);
}

}  // namespace lumi
