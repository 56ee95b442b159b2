#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "platform/value/Ref.h"

namespace lumi {

// A cache key for an object compared by identity that does not keep the object alive. Two
// keys are equal only for the same live allocation: once the object is freed its key matches
// nothing, not even a new object that happens to get the same address, because the key holds
// on to the old allocation (its control block, or the counted block of a Ref).
class WeakKey {
public:
    template <typename T>
    explicit WeakKey(const std::shared_ptr<T>& object) : ref_(object), address_(object.get()) {}
    template <typename T>
    explicit WeakKey(const Ref<T>& object)
        : counts_(object ? &detail::countsOf(object.get()) : nullptr), address_(object.get()) {
        if (counts_) detail::retainWeak(*counts_);
    }
    WeakKey(const WeakKey& other) : ref_(other.ref_), counts_(other.counts_), address_(other.address_) {
        if (counts_) detail::retainWeak(*counts_);
    }
    WeakKey(WeakKey&& other) noexcept
        : ref_(std::move(other.ref_)), counts_(std::exchange(other.counts_, nullptr)), address_(other.address_) {}
    WeakKey& operator=(WeakKey other) noexcept {
        std::swap(ref_, other.ref_);
        std::swap(counts_, other.counts_);
        std::swap(address_, other.address_);
        return *this;
    }
    ~WeakKey() {
        if (counts_) detail::releaseWeak(*counts_);
    }

    const void* address() const { return address_; }
    bool expired() const { return counts_ ? counts_->strong == 0 : ref_.expired(); }

    friend bool operator==(const WeakKey& a, const WeakKey& b) {
        // A counted block stays allocated while a key holds it, so no other object can take
        // its address until every key of it is gone.
        return a.address_ == b.address_ && a.counts_ == b.counts_ && !a.ref_.owner_before(b.ref_) &&
               !b.ref_.owner_before(a.ref_);
    }

    struct Hash {
        std::size_t operator()(const WeakKey& k) const { return std::hash<const void*>{}(k.address_); }
    };

private:
    std::weak_ptr<const void> ref_;
    detail::RefCounts* counts_ = nullptr;
    const void* address_;
};

}  // namespace lumi
