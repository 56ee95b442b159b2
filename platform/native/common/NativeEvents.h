#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/signal/Signal.h"

namespace lumi {

class NativeChannel;

// The named events of one native service, each carrying a text (JSON or plain, as the
// service says). The names are fixed when the service is made; a listener for another name,
// or an event of another name, is reported through the service's channel and goes nowhere.
// Listeners are called in the order added, each through UncaughtErrors; the returned
// connection is the listener's identity.
class NativeEvents {
public:
    using Listener = std::function<void(const std::string& data)>;

    NativeEvents(const NativeChannel& channel, std::vector<std::string_view> names);

    bool knows(std::string_view name) const { return signals_.find(name) != signals_.end(); }
    Connection on(std::string_view name, Listener listener);
    // Calls the listeners now; services call it from inside a pump delivery.
    void emit(std::string_view name, const std::string& data);
    std::size_t listenerCount(std::string_view name) const;
    // Every listener of every event goes.
    void clear();

private:
    const NativeChannel& channel_;
    std::map<std::string, Signal<const std::string&>, std::less<>> signals_;
};

}  // namespace lumi
