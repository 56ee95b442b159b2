/*
 * Maps each event name to its own signal, through which on adds listeners and emit reaches them.
 * The channel is held by reference and must outlive this object.
 */
#include "platform/native/common/NativeEvents.h"

#include "platform/native/common/NativeChannel.h"

namespace lumi {

NativeEvents::NativeEvents(const NativeChannel& channel, std::vector<std::string_view> names) : channel_(channel) {
    // A name listed twice still gets a single signal.
    for (std::string_view name : names) signals_.try_emplace(std::string(name));
}

Connection NativeEvents::on(std::string_view name, Listener listener) {
    auto it = signals_.find(name);
    if (it == signals_.end()) {
        channel_.report("no event named \"" + std::string(name) + "\" to listen to");
        return {};
    }
    // An empty listener gets an empty connection without a report, but only after the name was
    // found.
    if (!listener) return {};
    return it->second.add(std::move(listener));
}

void NativeEvents::emit(std::string_view name, const std::string& data) {
    auto it = signals_.find(name);
    if (it == signals_.end()) {
        channel_.report("no event named \"" + std::string(name) + "\" to raise");
        return;
    }
    it->second.dispatch(data);
}

std::size_t NativeEvents::listenerCount(std::string_view name) const {
    auto it = signals_.find(name);
    return it == signals_.end() ? 0 : it->second.numListeners();
}

// The names stay known, so listeners can be added again afterwards.
void NativeEvents::clear() {
    for (auto& [name, signal] : signals_) signal.removeAll();
}

}  // namespace lumi
