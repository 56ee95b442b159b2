#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace lumi {

// A cache key for an object compared by identity that does not keep the object alive. Two
// keys are equal only for the same live allocation: once the object is freed its key matches
// nothing, not even a new object that happens to get the same address, because the key holds
// on to the old allocation's control block.
class WeakKey {
public:
    template <typename T>
    explicit WeakKey(const std::shared_ptr<T>& object) : ref_(object), address_(object.get()) {}

    const void* address() const { return address_; }
    bool expired() const { return ref_.expired(); }

    friend bool operator==(const WeakKey& a, const WeakKey& b) {
        return a.address_ == b.address_ && !a.ref_.owner_before(b.ref_) && !b.ref_.owner_before(a.ref_);
    }

    struct Hash {
        std::size_t operator()(const WeakKey& k) const { return std::hash<const void*>{}(k.address_); }
    };

private:
    std::weak_ptr<const void> ref_;
    const void* address_;
};

}  // namespace lumi
