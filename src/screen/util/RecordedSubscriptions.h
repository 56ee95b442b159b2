#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "platform/event/Connection.h"
#include "platform/event/EventDispatcher.h"
#include "platform/signal/DynamicSignal.h"
#include "platform/signal/Signal.h"
#include "screen/util/ListenerManager.h"

namespace lumi {

// The subscription calls a layout sub-view and its mediator give their subclasses, each one
// recorded in the owner's own listener manager so that the owner drops all of them at once
// when its life ends. The name is for the reader only; the event forms do nothing for no
// dispatcher.
class RecordedSubscriptions {
public:
    ListenerManager& listenerManager() { return listeners_; }

    Connection addNamedSignal(DynamicSignal& signal, DynamicSignal::Listener listener, std::string_view name = {});
    Connection addOnceSignal(DynamicSignal& signal, DynamicSignal::Listener listener, std::string_view name = {});
    Connection addControlSignalListener(DynamicSignal& signal, DynamicSignal::Listener listener);
    template <typename... A>
    Connection addNamedSignal(Signal<A...>& signal, typename Signal<A...>::Listener listener, std::string_view = {}) {
        return listeners_.addSignalListener(signal, std::move(listener));
    }
    template <typename... A>
    Connection addOnceSignal(Signal<A...>& signal, typename Signal<A...>::Listener listener, std::string_view = {}) {
        return listeners_.addSignalListener(signal, std::move(listener), true);
    }
    template <typename... A>
    Connection addControlSignalListener(Signal<A...>& signal, typename Signal<A...>::Listener listener) {
        return listeners_.addSignalListener(signal, std::move(listener));
    }
    Connection addListener(EventDispatcher* dispatcher, std::string_view type, std::function<void(Event&)> listener);
    Connection addControlEventListener(EventDispatcher* dispatcher, std::string_view type,
                                       std::function<void(Event&)> listener) {
        return addListener(dispatcher, type, std::move(listener));
    }

protected:
    RecordedSubscriptions() = default;
    ~RecordedSubscriptions() = default;
    RecordedSubscriptions(const RecordedSubscriptions&) = delete;
    RecordedSubscriptions& operator=(const RecordedSubscriptions&) = delete;

    ListenerManager listeners_;
};

}  // namespace lumi
