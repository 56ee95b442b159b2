#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/event/Connection.h"
#include "platform/signal/ListenerList.h"

namespace lumi {

// What a reporting dispatch tells its caller: how many listeners threw.
struct DispatchReport {
    std::size_t failures = 0;
};

// A typed signal: an ordered list of listeners that dispatch calls synchronously, in the order
// they were added, with the values Args. A listener added with a priority is called before
// those of lower priorities; listeners of one priority keep the order they were added in, and
// every listener added without one has priority 0, so priorities only matter where one is given.
//
// Registrations:
// - add(fn) / addOnce(fn): a plain function; the returned Connection is its identity.
// - add(owner, &T::method) / addOnce(owner, &T::method): a method of an object held by
//   shared_ptr. The object is held weakly: once it is gone the listener is never called and
//   its registration is dropped. The (object, method) pair is the identity, so adding the
//   same pair again returns the existing registration, and remove/hasListener take the pair.
// - add(owner, fn) / addOnce(owner, fn): a function bound to the lifetime of an owner.
// A once-listener is removed before its call, so a dispatch from inside it does not reach it.
//
// Changes during a dispatch: a listener added during a dispatch is first called by the next
// one; a listener removed during a dispatch is not called by it if it has not been yet; a
// listener may remove itself; destroying the signal inside a listener ends the dispatch
// after that listener. Each call runs through UncaughtErrors::runGuarded, so a failing
// listener is reported and the rest are still called.
template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() : list_(std::make_shared<ListenerList>()) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    Signal(Signal&& other) noexcept : list_(std::exchange(other.list_, std::make_shared<ListenerList>())) {}
    Signal& operator=(Signal&& other) noexcept {
        if (this != &other) {
            list_->close();
            list_ = std::exchange(other.list_, std::make_shared<ListenerList>());
        }
        return *this;
    }
    ~Signal() {
        if (list_) list_->close();
    }

    Connection add(Listener fn) { return addPlain(std::move(fn), false); }
    // Called before the listeners of a lower priority (0 by default).
    Connection add(Listener fn, int priority) { return addPlain(std::move(fn), false, priority); }
    Connection addOnce(Listener fn) { return addPlain(std::move(fn), true); }

    template <typename T, typename F>
    Connection add(const std::shared_ptr<T>& owner, F&& f) {
        return addOwned(std::weak_ptr<T>(owner), std::forward<F>(f), false);
    }
    template <typename T, typename F>
    Connection addOnce(const std::shared_ptr<T>& owner, F&& f) {
        return addOwned(std::weak_ptr<T>(owner), std::forward<F>(f), true);
    }
    template <typename T, typename F>
    Connection add(const std::weak_ptr<T>& owner, F&& f) {
        return addOwned(owner, std::forward<F>(f), false);
    }
    template <typename T, typename F>
    Connection add(const std::shared_ptr<T>& owner, F&& f, int priority) {
        return addOwned(std::weak_ptr<T>(owner), std::forward<F>(f), false, priority);
    }
    template <typename T, typename F>
    Connection addOnce(const std::weak_ptr<T>& owner, F&& f) {
        return addOwned(owner, std::forward<F>(f), true);
    }

    bool remove(const Connection& c) {
        const std::size_t i = list_->find(c);
        if (i == ListenerList::npos) return false;
        list_->remove(*list_->at(i));
        return true;
    }
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    bool remove(const std::shared_ptr<T>& owner, M method) {
        const std::size_t i = findKeyed(std::weak_ptr<T>(owner), method);
        if (i == npos) return false;
        list_->remove(*list_->at(i));
        return true;
    }
    void removeAll() { list_->removeAll(); }

    bool hasListener(const Connection& c) const { return list_->find(c) != ListenerList::npos; }
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    bool hasListener(const std::shared_ptr<T>& owner, M method) const {
        return findKeyed(std::weak_ptr<T>(owner), method) != npos;
    }
    // Registrations, counting owner-bound ones whose owner is gone until a dispatch drops them.
    std::size_t numListeners() const { return list_->activeCount(); }

    void dispatch(Args... args) { walk([](const DispatchReport&) { return false; }, args...); }

    // A dispatch for callers that must know how it went: after each listener call it asks
    // stop(report so far) and ends when the answer is true; it returns how many listeners
    // threw. Failures are reported to the uncaught-error hook as with dispatch.
    template <typename Stop>
    DispatchReport dispatchUntil(Stop&& stop, Args... args) {
        return walk(stop, args...);
    }

private:
    using MethodBytes = std::array<unsigned char, 32>;
    static constexpr std::size_t npos = ListenerList::npos;

    template <typename Stop>
    DispatchReport walk(Stop&& stop, Args&... args) {
        DispatchReport report;
        std::shared_ptr<ListenerList> list = list_;  // survives the signal's destruction
        list->beginWalk();
        struct WalkEnd {
            ListenerList& l;
            ~WalkEnd() { l.endWalk(); }
        } walkEnd{*list};
        const std::size_t count = list->slotCount();
        for (std::size_t i = 0; i < count && !list->closed(); ++i) {
            ListenerRecord* base = list->at(i);
            if (!base->active()) continue;
            auto& record = static_cast<Record&>(*base);
            if (record.once()) list->remove(record);
            bool ownerAlive = true;
            if (!UncaughtErrors::runGuarded([&] { ownerAlive = record.fn(args...); })) ++report.failures;
            if (!ownerAlive) list->remove(record);
            if (stop(static_cast<const DispatchReport&>(report))) break;
        }
        return report;
    }

    struct Record : ListenerRecord {
        std::function<bool(Args...)> fn;  // false when its owner is gone
        bool keyed = false;
        std::weak_ptr<void> owner;
        const std::type_info* methodType = nullptr;
        MethodBytes method{};
    };

    template <typename M>
    static MethodBytes bytesOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodBytes), "member function pointer too large");
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    static bool sameOwner(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
        return !a.owner_before(b) && !b.owner_before(a);
    }

    // The slot of the active registration of (owner, method), or npos.
    template <typename T, typename M>
    std::size_t findKeyed(const std::weak_ptr<T>& owner, M method) const {
        if (owner.expired()) return npos;
        const std::weak_ptr<void> o = owner;
        const MethodBytes bytes = bytesOf(method);
        for (std::size_t i = 0; i < list_->slotCount(); ++i) {
            ListenerRecord* base = list_->at(i);
            if (!base->active()) continue;
            auto* r = static_cast<Record*>(base);
            if (r->keyed && *r->methodType == typeid(M) && r->method == bytes && sameOwner(r->owner, o)) return i;
        }
        return npos;
    }

    Connection addPlain(Listener fn, bool once, int priority = 0) {
        if (!fn) throw Error("Signal listener must not be empty", 0, "ArgumentError");
        auto record = std::make_shared<Record>();
        record->fn = [f = std::move(fn)](Args... args) {
            f(args...);
            return true;
        };
        list_->append(record, once, priority);
        return handle(record);
    }

    static Connection handle(const std::shared_ptr<ListenerRecord>& record) {
        return Connection(std::weak_ptr<Connection::Body>(record));
    }

    template <typename T, typename F>
    Connection addOwned(const std::weak_ptr<T>& owner, F&& f, bool once, int priority = 0) {
        if (owner.expired()) throw Error("Signal listener owner is already gone", 0, "ArgumentError");
        auto record = std::make_shared<Record>();
        using Fn = std::decay_t<F>;
        if constexpr (std::is_member_function_pointer_v<Fn>) {
            if (const std::size_t existing = findKeyed(owner, f); existing != npos) {
                if (list_->at(existing)->once() != once) {
                    throw Error("Signal listener already added with the other of add and addOnce", 0,
                                "IllegalOperationError");
                }
                return handle(list_->shared(existing));
            }
            record->keyed = true;
            record->methodType = &typeid(Fn);
            record->method = bytesOf(f);
            record->fn = [owner, f](Args... args) {
                std::shared_ptr<T> o = owner.lock();
                if (!o) return false;
                std::invoke(f, *o, args...);
                return true;
            };
        } else {
            record->fn = [owner, fn = Fn(std::forward<F>(f))](Args... args) mutable {
                std::shared_ptr<T> o = owner.lock();
                if (!o) return false;
                fn(args...);
                return true;
            };
        }
        record->owner = owner;
        list_->append(record, once, priority);
        return handle(record);
    }

    std::shared_ptr<ListenerList> list_;
};

}  // namespace lumi
