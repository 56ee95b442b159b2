#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/event/Connection.h"
#include "platform/event/Event.h"

namespace lumi {

namespace detail {
struct ListenerTable;
}

// Dispatches events to listeners registered by type.
//
// Rules every caller may rely on:
// - listeners of one type run in the order in which they were added;
// - a listener added while an event is being dispatched is not called for that event;
// - a listener removed while an event is being dispatched is not called from then on, even
//   when it was due later in the same dispatch;
// - a listener added once is removed before its call;
// - adding a receiver's method that is already registered for the type keeps the one listener
//   (a plain callable has no identity and is always added; its connection names it);
// - a listener whose receiver has died is skipped and dropped;
// - a bubbling event visits the target and then its parents, along the path fixed when the
//   dispatch began; stopPropagation ends it after the current object's listeners,
//   stopImmediatePropagation at once;
// - a listener that throws is reported to UncaughtErrors and the next listener still runs;
// - the dispatcher may be released by one of its own listeners: a dispatcher owned by a
//   std::shared_ptr is kept alive until its dispatch returns.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // A callable taking Event& or a subclass reference (E). Events of another class than E
    // pass it by.
    template <class E = Event, class F>
    Connection addEventListener(std::string_view type, F&& listener) {
        static_assert(std::is_base_of_v<Event, E>, "listeners take an Event or a subclass");
        if constexpr (std::is_same_v<E, Event>) {
            return addListener(type, Listener(std::forward<F>(listener)), nullptr);
        } else {
            return addListener(
                type,
                [f = std::forward<F>(listener)](Event& e) mutable {
                    if (auto* typed = dynamic_cast<E*>(&e)) f(*typed);
                },
                nullptr);
        }
    }

    // Called for the next event of the type only: the listener is removed before it is called,
    // so a dispatch it starts itself does not reach it again.
    template <class E = Event, class F>
    Connection addEventListenerOnce(std::string_view type, F&& listener) {
        auto self = std::make_shared<Connection>();
        Connection c = addEventListener<E>(type, [self, f = std::forward<F>(listener)](E& e) mutable {
            self->disconnect();
            f(e);
        });
        *self = c;
        return c;
    }

    // A method of a receiver held weakly: the pair (receiver, method) is the listener's
    // identity, so adding it twice keeps one, and it can be removed by naming it again.
    template <class R, class E>
    Connection addEventListener(std::string_view type, const std::shared_ptr<R>& receiver, void (R::*method)(E&)) {
        std::weak_ptr<R> weak = receiver;
        Listener call = [weak, method](Event& e) {
            auto r = weak.lock();
            if (!r) return;
            if constexpr (std::is_same_v<E, Event>) {
                ((*r).*method)(e);
            } else if (auto* typed = dynamic_cast<E*>(&e)) {
                ((*r).*method)(*typed);
            }
        };
        ReceiverKey key{std::weak_ptr<const void>(receiver), methodKey(method)};
        return addListener(type, std::move(call), &key);
    }

    template <class R, class E>
    bool removeEventListener(std::string_view type, const std::shared_ptr<R>& receiver, void (R::*method)(E&)) {
        ReceiverKey key{std::weak_ptr<const void>(receiver), methodKey(method)};
        return removeListener(type, key);
    }

    // Removes every listener of one type at once.
    void removeEventListeners(std::string_view type);
    // Drops every listener. During a dispatch on this object the remaining listeners of that
    // event still run (a handler may dispose the object it is handling); they are dropped when
    // the outermost dispatch on this object returns.
    void removeAllEventListeners();

    bool hasEventListener(std::string_view type) const;

    // Returns false when a listener called preventDefault.
    bool dispatchEvent(Event& event);
    bool dispatchEventWith(std::string_view type, bool bubbles = false, Value data = {});

protected:
    // The next object up a bubbling event's path; none for a dispatcher outside a tree.
    virtual std::shared_ptr<EventDispatcher> bubbleParent() const { return nullptr; }

private:
    struct ReceiverKey {
        std::weak_ptr<const void> receiver;
        std::string method;
    };

    template <class M>
    static std::string methodKey(M method) {
        std::string key(typeid(M).name());
        key.append(reinterpret_cast<const char*>(&method), sizeof(M));
        return key;
    }

    Connection addListener(std::string_view type, Listener listener, const ReceiverKey* key);
    bool removeListener(std::string_view type, const ReceiverKey& key);
    static void invoke(EventDispatcher& on, Event& event);

    std::shared_ptr<detail::ListenerTable> table_;
};

}  // namespace lumi
