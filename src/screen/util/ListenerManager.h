#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/event/EventDispatcher.h"
#include "platform/signal/DynamicSignal.h"
#include "platform/signal/Signal.h"

namespace lumi {

// The subscriptions one owner (a screen, a mediator, a sub-view, a state of the slot flow)
// makes to display-tree events and to signals, so that the owner can drop all of them at once
// when its life ends.
//
// A listener is named again by a handle: make one with eventListener() or signalListener()
// and pass the same handle to add and remove. Two records holding the same handle are the same
// listener; a plain function has no identity and is only dropped by removeAll (or through the
// connection that add returns).
//
// Each call makes its own subscription and its own record, also when the same subscription is
// recorded already: adding one handle twice calls it twice per dispatch, and one removal drops
// the first record and its subscription only. A one-time subscription stays recorded after it
// has fired, until it is removed. Lookups scan the records in the order they were made.
class ListenerManager {
public:
    template <class E = Event>
    using EventListener = std::shared_ptr<const std::function<void(E&)>>;
    using SignalListener = std::shared_ptr<const DynamicSignal::Listener>;
    template <typename... A>
    using TypedListener = std::shared_ptr<const std::function<void(A...)>>;

    ListenerManager() = default;
    ListenerManager(const ListenerManager&) = delete;
    ListenerManager& operator=(const ListenerManager&) = delete;
    // A dying manager leaves nothing subscribed behind.
    ~ListenerManager() { removeAll(); }

    template <class E = Event, class F>
    static EventListener<E> eventListener(F&& fn) {
        return std::make_shared<const std::function<void(E&)>>(std::forward<F>(fn));
    }
    template <class F>
    static SignalListener signalListener(F&& fn) {
        return std::make_shared<const DynamicSignal::Listener>(std::forward<F>(fn));
    }
    template <typename... A, class F>
    static TypedListener<A...> typedListener(F&& fn) {
        return std::make_shared<const std::function<void(A...)>>(std::forward<F>(fn));
    }

    // Events of the display tree. Subscribes first, then records, so a refused subscription
    // leaves no record.
    template <class E = Event>
    Connection addEventListener(EventDispatcher& dispatcher, std::string_view type, const EventListener<E>& listener) {
        requireListener(listener != nullptr && *listener);
        std::function<void(E&)> call = [held = listener](E& e) { (*held)(e); };
        Connection c = dispatcher.addEventListener<E>(type, std::move(call));
        events_.push_back(EventRecord{&dispatcher, std::string(type), listener, c});
        return c;
    }
    template <class E = Event>
    Connection addEventListener(EventDispatcher& dispatcher, std::string_view type, std::function<void(E&)> fn) {
        requireListener(static_cast<bool>(fn));
        Connection c = dispatcher.addEventListener<E>(type, std::move(fn));
        events_.push_back(EventRecord{&dispatcher, std::string(type), nullptr, c});
        return c;
    }
    // Drops the first record of this dispatcher, type (by text) and listener (by identity) and
    // its subscription; nothing when there is none.
    template <class E = Event>
    void removeEventListener(EventDispatcher& dispatcher, std::string_view type, const EventListener<E>& listener) {
        removeEventRecord(&dispatcher, type, listener.get());
    }

    // Signals. The name is for the reader only.
    Connection addSignalListener(DynamicSignal& signal, const SignalListener& listener,
                                 const std::optional<std::string>& name = std::nullopt, bool onceOnly = false);
    Connection addSignalListener(DynamicSignal& signal, DynamicSignal::Listener fn,
                                 const std::optional<std::string>& name = std::nullopt, bool onceOnly = false);
    Connection addOnceListener(DynamicSignal& signal, const SignalListener& listener,
                               const std::optional<std::string>& name = std::nullopt) {
        return addSignalListener(signal, listener, name, true);
    }
    Connection addOnceListener(DynamicSignal& signal, DynamicSignal::Listener fn,
                               const std::optional<std::string>& name = std::nullopt) {
        return addSignalListener(signal, std::move(fn), name, true);
    }
    void removeSignalListener(DynamicSignal& signal, const SignalListener& listener) {
        removeSignalRecord(&signal, listener.get());
    }

    // The same for the platform's typed signals.
    template <typename... A>
    Connection addSignalListener(Signal<A...>& signal, const TypedListener<A...>& listener, bool onceOnly = false) {
        requireListener(listener != nullptr && *listener);
        typename Signal<A...>::Listener call = [held = listener](A... args) { (*held)(args...); };
        Connection c = onceOnly ? signal.addOnce(std::move(call)) : signal.add(std::move(call));
        signals_.push_back(SignalRecord{&signal, listener, c});
        return c;
    }
    template <typename... A>
    Connection addSignalListener(Signal<A...>& signal, typename Signal<A...>::Listener fn, bool onceOnly = false) {
        requireListener(static_cast<bool>(fn));
        Connection c = onceOnly ? signal.addOnce(std::move(fn)) : signal.add(std::move(fn));
        signals_.push_back(SignalRecord{&signal, nullptr, c});
        return c;
    }
    template <typename... A>
    void removeSignalListener(Signal<A...>& signal, const TypedListener<A...>& listener) {
        removeSignalRecord(&signal, listener.get());
    }

    // True when any record holds the signal, whatever its listener, also a one-time record
    // that has fired.
    bool hasSignalListener(const DynamicSignal& signal) const { return hasSignal(&signal); }
    template <typename... A>
    bool hasSignalListener(const Signal<A...>& signal) const {
        return hasSignal(&signal);
    }

    // Unsubscribes every event record in the order made, then every signal record; a
    // subscription that is gone already (fired once, dropped elsewhere, its emitter dead) is
    // passed by. The manager records new subscriptions afterwards as before.
    void removeAll();

    std::size_t eventRecordCount() const { return events_.size(); }
    std::size_t signalRecordCount() const { return signals_.size(); }

private:
    struct EventRecord {
        const EventDispatcher* dispatcher;  // identity only
        std::string type;
        std::shared_ptr<const void> listener;  // none for a plain function
        Connection connection;
    };
    struct SignalRecord {
        const void* signal;  // identity only
        std::shared_ptr<const void> listener;
        Connection connection;
    };

    static void requireListener(bool present);
    void removeEventRecord(const EventDispatcher* dispatcher, std::string_view type, const void* listener);
    void removeSignalRecord(const void* signal, const void* listener);
    bool hasSignal(const void* signal) const;

    std::vector<EventRecord> events_;
    std::vector<SignalRecord> signals_;
};

}  // namespace lumi
