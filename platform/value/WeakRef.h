#pragma once

#include <utility>

#include "platform/value/Ref.h"

namespace lumi {

// A link to a counted object that does not keep it alive: lock() gives an owner while the
// object lives, and nothing once its last owner has let go.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(const Ref<T>& target) : p_(target.get()) {
        if (p_) detail::retainWeak(detail::countsOf(p_));
    }
    WeakRef(const WeakRef& other) : p_(other.p_) {
        if (p_) detail::retainWeak(detail::countsOf(p_));
    }
    WeakRef(WeakRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~WeakRef() {
        if (p_) detail::releaseWeak(detail::countsOf(p_));
    }
    WeakRef& operator=(WeakRef other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }

    bool expired() const { return !p_ || detail::countsOf(p_).strong == 0; }
    Ref<T> lock() const { return expired() ? Ref<T>() : Ref<T>::share(p_); }
    void reset() { WeakRef().swap(*this); }
    void swap(WeakRef& other) noexcept { std::swap(p_, other.p_); }

private:
    T* p_ = nullptr;
};

}  // namespace lumi
