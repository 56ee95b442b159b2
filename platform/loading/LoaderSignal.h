#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/error/UncaughtErrors.h"
#include "platform/signal/Signal.h"

namespace lumi {

// A loader's event: a typed signal whose dispatch also tells whether a listener threw. The
// error still goes to the uncaught-error hook and the other listeners are still called; the
// loader library uses the answer to count the item whose listener failed as failed, so one
// broken listener never stops a queue.
template <typename... Args>
class LoaderSignal {
public:
    using Listener = std::function<void(Args...)>;

    Connection add(Listener fn) { return signal_.add(wrap(std::move(fn))); }
    Connection addOnce(Listener fn) { return signal_.addOnce(wrap(std::move(fn))); }
    template <typename T>
    Connection add(const std::shared_ptr<T>& owner, Listener fn) {
        return signal_.add(owner, wrap(std::move(fn)));
    }
    bool remove(const Connection& c) { return signal_.remove(c); }
    void removeAll() { signal_.removeAll(); }
    std::size_t numListeners() const { return signal_.numListeners(); }

    // True when every listener returned normally; otherwise `failure` (when given) holds the
    // first error's message.
    bool dispatch(Args... args, std::string* failure = nullptr) {
        // Held locally: a listener may destroy this signal's owner.
        const std::shared_ptr<State> state = state_;
        const std::shared_ptr<Failure> previous = std::exchange(state->current, std::make_shared<Failure>());
        const std::shared_ptr<Failure> mine = state->current;
        signal_.dispatch(args...);
        state->current = previous;
        if (mine->failed && failure) *failure = mine->message;
        return !mine->failed;
    }

private:
    struct Failure {
        bool failed = false;
        std::string message;
    };

    // Which dispatch a throwing listener belongs to; nested dispatches keep their own.
    struct State {
        std::shared_ptr<Failure> current;
    };

    Listener wrap(Listener fn) {
        return [state = state_, fn = std::move(fn)](Args... args) {
            try {
                fn(args...);
            } catch (...) {
                const std::shared_ptr<Failure> current = state->current;
                if (current && !current->failed) {
                    current->failed = true;
                    current->message = UncaughtErrors::describe(std::current_exception()).message;
                }
                throw;  // the signal reports it to the uncaught-error hook
            }
        };
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    Signal<Args...> signal_;
};

}  // namespace lumi
