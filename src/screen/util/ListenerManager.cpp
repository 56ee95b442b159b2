/*
 * Keeps a record beside each subscription it makes, so that one can be found again by emitter and
 * handle, or all dropped together. Adding checks the listener, subscribes, then appends a record
 * with the connection; removing takes the first match out of its list and disconnects it. Emitters
 * are compared by address and never followed, so a record may outlast its emitter.
 */
#include "screen/util/ListenerManager.h"

#include <algorithm>

#include "platform/error/Error.h"

namespace lumi {

// Runs before the subscription is made, so an empty listener changes neither the signal nor the
// records.
void ListenerManager::requireListener(bool present) {
    if (!present) throw Error("Listener must not be empty", 0, "ArgumentError");
}

Connection ListenerManager::addSignalListener(DynamicSignal& signal, const SignalListener& listener,
                                              const std::optional<std::string>&, bool onceOnly) {
    requireListener(listener != nullptr && *listener);
    // The wrapper holds its own share of the handle, so the listener stays alive while subscribed
    // even when the caller drops its copy.
    DynamicSignal::Listener call = [held = listener](const ValueList& values) { (*held)(values); };
    Connection c = onceOnly ? signal.addOnce(std::move(call)) : signal.add(std::move(call));
    signals_.push_back(SignalRecord{&signal, listener, c});
    return c;
}

Connection ListenerManager::addSignalListener(DynamicSignal& signal, DynamicSignal::Listener fn,
                                              const std::optional<std::string>&, bool onceOnly) {
    requireListener(static_cast<bool>(fn));
    Connection c = onceOnly ? signal.addOnce(std::move(fn)) : signal.add(std::move(fn));
    signals_.push_back(SignalRecord{&signal, nullptr, c});
    return c;
}

void ListenerManager::removeEventRecord(const EventDispatcher* dispatcher, std::string_view type,
                                        const void* listener) {
    // A plain function has no identity, so no handle (not even a missing one) names it.
    if (!listener) return;
    auto it = std::find_if(events_.begin(), events_.end(), [&](const EventRecord& r) {
        return r.dispatcher == dispatcher && r.listener.get() == listener && r.type == type;
    });
    if (it == events_.end()) return;
    Connection c = it->connection;
    // The record goes before the disconnect, on a copied connection: code run by the disconnect
    // may change the list, which would leave the iterator invalid.
    events_.erase(it);
    c.disconnect();
}

void ListenerManager::removeSignalRecord(const void* signal, const void* listener) {
    if (!listener) return;
    auto it = std::find_if(signals_.begin(), signals_.end(), [&](const SignalRecord& r) {
        return r.signal == signal && r.listener.get() == listener;
    });
    if (it == signals_.end()) return;
    Connection c = it->connection;
    signals_.erase(it);
    c.disconnect();
}

bool ListenerManager::hasSignal(const void* signal) const {
    return std::any_of(signals_.begin(), signals_.end(), [&](const SignalRecord& r) { return r.signal == signal; });
}

void ListenerManager::removeAll() {
    // The lists are taken first: an unsubscription may run code that records anew, and such
    // records belong to the manager's next life, not to this sweep.
    std::vector<EventRecord> events = std::exchange(events_, {});
    for (auto& r : events) r.connection.disconnect();
    std::vector<SignalRecord> signals = std::exchange(signals_, {});
    for (auto& r : signals) r.connection.disconnect();
}

}  // namespace lumi
