#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace lumi {

// Function values that bind leading arguments, for event handlers, delayed calls and pop-up
// queue entries.
//
// curry(f, nullptr, bound...) calls f(bound..., args...) with whatever arguments it is given
// and returns f's result. curry(&T::method, receiver, bound...) does the same on a receiver
// held as a std::weak_ptr: once the receiver is gone, calling does nothing and returns a
// default value, so a stored callback never reaches a freed object.
template <typename F, typename... Bound>
auto curry(F f, std::nullptr_t, Bound... bound) {
    return [f = std::move(f), ... bound = std::move(bound)](auto&&... args) mutable -> decltype(auto) {
        return std::invoke(f, bound..., std::forward<decltype(args)>(args)...);
    };
}

template <typename F, typename T, typename... Bound>
auto curry(F f, std::weak_ptr<T> receiver, Bound... bound) {
    return [f = std::move(f), receiver = std::move(receiver), ... bound = std::move(bound)](auto&&... args) mutable {
        using Result = std::invoke_result_t<F&, T*, Bound&..., decltype(args)...>;
        const std::shared_ptr<T> self = receiver.lock();
        if constexpr (std::is_void_v<Result>) {
            if (self) std::invoke(f, self.get(), bound..., std::forward<decltype(args)>(args)...);
        } else {
            if (!self) return Result{};
            return std::invoke(f, self.get(), bound..., std::forward<decltype(args)>(args)...);
        }
    };
}

// The same, but the function passes on exactly one argument of its own after the bound ones
// and drops any further arguments (for handlers that receive one event).
template <typename F, typename... Bound>
auto curry1(F f, std::nullptr_t, Bound... bound) {
    return [f = std::move(f), ... bound = std::move(bound)](auto&& arg, auto&&...) mutable -> decltype(auto) {
        return std::invoke(f, bound..., std::forward<decltype(arg)>(arg));
    };
}

template <typename F, typename T, typename... Bound>
auto curry1(F f, std::weak_ptr<T> receiver, Bound... bound) {
    return [inner = curry(std::move(f), std::move(receiver), std::move(bound)...)](auto&& arg, auto&&...) mutable {
        return inner(std::forward<decltype(arg)>(arg));
    };
}

}  // namespace lumi
