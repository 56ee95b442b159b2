#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <utility>

#include "platform/value/BlockHeap.h"

namespace lumi {

template <typename T>
class Ref;
template <typename T>
class WeakRef;

namespace detail {

// The counts in front of every counted block. The block stays allocated while weak holders
// remain, after the last strong holder has destroyed the object in it.
//
// Counts are plain integers: values belong to the one thread that runs the client, and a
// counted copy then costs an increment rather than a locked instruction.
struct alignas(8) RefCounts {
    uint32_t strong = 1;
    uint32_t weak = 0;
    uint32_t bytes = 0;  // of the whole block, counts included
};

inline void freeBlock(RefCounts& c) { BlockHeap::release(&c, c.bytes); }

template <typename T>
RefCounts& countsOf(const T* p) {
    return *reinterpret_cast<RefCounts*>(reinterpret_cast<char*>(const_cast<T*>(p)) - sizeof(RefCounts));
}

template <typename T>
void retain(const T* p) {
    ++countsOf(p).strong;
}

template <typename T>
void release(const T* p) {
    RefCounts& c = countsOf(p);
    if (--c.strong != 0) return;
    // The object's own members may hold weak links back to it (a cycle closed by a back
    // reference); the extra weak count keeps the block while the destructor lets them go.
    ++c.weak;
    const_cast<T*>(p)->~T();
    if (--c.weak == 0) freeBlock(c);
}

inline void retainWeak(RefCounts& c) { ++c.weak; }

inline void releaseWeak(RefCounts& c) {
    if (--c.weak == 0 && c.strong == 0) freeBlock(c);
}

}  // namespace detail

// An owning handle on a counted object made by makeRef: a copy is another owner of the same
// object, which is destroyed when the last owner lets go. One allocation holds the counts and
// the object.
template <typename T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const Ref& other) : p_(other.p_) {
        if (p_) detail::retain(p_);
    }
    Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    ~Ref() {
        if (p_) detail::release(p_);
    }
    Ref& operator=(const Ref& other) {
        Ref(other).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).swap(*this);
        return *this;
    }

    // Another owner of an object that is known to be alive and counted.
    static Ref share(T* p) {
        if (p) detail::retain(p);
        return Ref(p);
    }
    // Takes over one count that the caller held.
    static Ref adopt(T* p) { return Ref(p); }
    // Gives up ownership without releasing: the caller now holds the count.
    T* release() { return std::exchange(p_, nullptr); }

    T* get() const { return p_; }
    T& operator*() const { return *p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { Ref().swap(*this); }
    void swap(Ref& other) noexcept { std::swap(p_, other.p_); }
    long use_count() const { return p_ ? static_cast<long>(detail::countsOf(p_).strong) : 0; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    explicit Ref(T* p) : p_(p) {}

    T* p_ = nullptr;
};

namespace detail {

template <typename T, bool WithRoom, typename... Args>
Ref<T> makeCounted(std::size_t roomBytes, Args&&... args) {
    static_assert(alignof(T) <= alignof(RefCounts), "counted objects are laid out right after their counts");
    static_assert(sizeof(T) % alignof(RefCounts) == 0, "the room after the object stays aligned");
    const std::size_t bytes = sizeof(RefCounts) + sizeof(T) + roomBytes;
    if (bytes > UINT32_MAX) throw std::bad_alloc();
    void* block = BlockHeap::allocate(bytes);
    auto* counts = new (block) RefCounts{1, 0, static_cast<uint32_t>(bytes)};
    char* at = static_cast<char*>(block) + sizeof(RefCounts);
    try {
        T* object;
        if constexpr (WithRoom) object = new (at) T(static_cast<void*>(at + sizeof(T)), std::forward<Args>(args)...);
        else object = new (at) T(std::forward<Args>(args)...);
        return Ref<T>::adopt(object);
    } catch (...) {
        freeBlock(*counts);
        throw;
    }
}

}  // namespace detail

template <typename T, typename... Args>
Ref<T> makeRef(Args&&... args) {
    return detail::makeCounted<T, false>(0, std::forward<Args>(args)...);
}

// Like makeRef, with `roomBytes` more in the same block right after the object, which its
// constructor gets as the first argument (a pointer to that room).
template <typename T, typename... Args>
Ref<T> makeRefWithRoom(std::size_t roomBytes, Args&&... args) {
    return detail::makeCounted<T, true>(roomBytes, std::forward<Args>(args)...);
}

}  // namespace lumi

template <typename T>
struct std::hash<lumi::Ref<T>> {
    std::size_t operator()(const lumi::Ref<T>& r) const noexcept { return std::hash<T*>{}(r.get()); }
};
