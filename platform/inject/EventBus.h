#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/signal/Connection.h"
#include "platform/signal/Signal.h"
#include "platform/value/Value.h"

namespace lumi {

// One event on the bus: its type and whatever it carries.
struct BusEvent {
    std::string type;
    Value data;
};

// The shared event bus of a context: listeners by event type, dispatched synchronously in the
// order they were added, with the rules of Signal for changes during a dispatch.
class EventBus {
public:
    using Listener = std::function<void(const BusEvent&)>;

    Connection addListener(std::string_view type, Listener fn);
    template <typename T>
    Connection addListener(std::string_view type, const std::shared_ptr<T>& owner, Listener fn) {
        return signalFor(type).add(owner, std::move(fn));
    }
    bool removeListener(std::string_view type, const Connection& c);
    bool hasListener(std::string_view type) const;
    void dispatch(const BusEvent& event);
    void dispatch(std::string type, Value data = {}) { dispatch(BusEvent{std::move(type), std::move(data)}); }

private:
    Signal<const BusEvent&>& signalFor(std::string_view type);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<Signal<const BusEvent&>>, Hash, std::equal_to<>> signals_;
};

}  // namespace lumi
