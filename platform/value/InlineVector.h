/*
 * Stores a sequence either in raw memory lent by its owner or in a heap buffer of its own, with
 * owned_ telling which. Additions go through emplace_back, which constructs in place while there
 * is capacity and otherwise moves everything to a larger heap buffer through adopt. Once it has
 * left the lent room, the vector does not return to it. Growing moves the elements, so pointers,
 * references and iterators do not survive it.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lumi {

// A vector that can start in room its owner allocated together with itself: a decoded array
// or object keeps its elements in the block that holds it, so each container is one heap
// block. Past that room, or without it, it grows in a heap buffer of its own as std::vector
// does. Iterators are pointers.
template <typename T>
class InlineVector {
public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    // Room for `capacity` elements that outlives this vector and is not freed by it.
    struct Room {
        // Raw memory, aligned for T: elements are constructed into it, so it must not hold live
        // objects.
        void* storage;
        std::size_t capacity;
    };

    InlineVector() = default;
    explicit InlineVector(Room room) : data_(static_cast<T*>(room.storage)), cap_(checked(room.capacity)) {}
    InlineVector(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
    // A std::vector cannot hand over its buffer, so the elements are moved one by one.
    InlineVector(std::vector<T>&& items) { moveFrom(items.data(), items.size()); }
    InlineVector(const std::vector<T>& items) { assign(items.begin(), items.end()); }
    InlineVector(const InlineVector& other) { assign(other.begin(), other.end()); }
    // A heap buffer changes hands as it is. Lent room belongs to the other vector's owner, so from
    // there the elements are moved singly, and the other is left empty with its room.
    InlineVector(InlineVector&& other) noexcept {
        if (other.owned_) {
            take(other);
        } else {
            moveFrom(other.data_, other.size_);
            other.clear();
        }
    }
    // The self check is needed because assign destroys the old elements before it copies.
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this == &other) return *this;
        if (other.owned_) {
            // The old elements and buffer must go first, as take overwrites the fields that refer
            // to them.
            clear();
            freeBuffer();
            take(other);
        } else {
            // Emptied before reserving, so that a relocation has no old elements to move.
            clear();
            reserve(other.size_);
            for (uint32_t i = 0; i < other.size_; ++i) new (data_ + i) T(std::move(other.data_[i]));
            size_ = other.size_;
            other.clear();
        }
        return *this;
    }
    InlineVector& operator=(std::initializer_list<T> items) {
        assign(items.begin(), items.end());
        return *this;
    }
    ~InlineVector() {
        clear();
        freeBuffer();
    }

    operator std::vector<T>() const { return std::vector<T>(begin(), end()); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    std::size_t capacity() const { return cap_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    const T* cbegin() const { return data_; }
    const T* cend() const { return data_ + size_; }
    std::reverse_iterator<T*> rbegin() { return std::reverse_iterator<T*>(end()); }
    std::reverse_iterator<T*> rend() { return std::reverse_iterator<T*>(begin()); }
    std::reverse_iterator<const T*> rbegin() const { return std::reverse_iterator<const T*>(end()); }
    std::reverse_iterator<const T*> rend() const { return std::reverse_iterator<const T*>(begin()); }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& at(std::size_t i) {
        if (i >= size_) throw std::out_of_range("InlineVector::at");
        return data_[i];
    }
    const T& at(std::size_t i) const {
        if (i >= size_) throw std::out_of_range("InlineVector::at");
        return data_[i];
    }
    T& front() { return data_[0]; }
    const T& front() const { return data_[0]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    template <typename... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == cap_) return growAndEmplace(std::forward<Args>(args)...);
        T* slot = new (data_ + size_) T(std::forward<Args>(args)...);
        // Counted only once constructed, so a constructor that throws leaves the vector as it was.
        ++size_;
        return *slot;
    }
    void push_back(const T& v) { emplace_back(v); }
    void push_back(T&& v) { emplace_back(std::move(v)); }
    // The vector must not be empty, or size_ wraps around.
    void pop_back() { data_[--size_].~T(); }

    // Grows to exactly n, without the doubling of emplace_back, and does not shrink.
    void reserve(std::size_t n) {
        if (n <= cap_) return;
        relocate(checked(n));
    }
    void resize(std::size_t n) { resizeWith(n, [](T* p) { new (p) T(); }); }
    void resize(std::size_t n, const T& fill) { resizeWith(n, [&](T* p) { new (p) T(fill); }); }
    // Keeps the buffer and its capacity for reuse.
    void clear() {
        for (uint32_t i = 0; i < size_; ++i) data_[i].~T();
        size_ = 0;
    }

    // The range is walked twice, to count and then to copy, so single-pass iterators will not do.
    // It must not lie in this vector, whose elements are destroyed first.
    template <typename It>
    void assign(It first, It last) {
        clear();
        reserve(static_cast<std::size_t>(std::distance(first, last)));
        for (; first != last; ++first) new (data_ + size_++) T(*first);
    }

    // Appends and rotates into place: x at index 1 of a, b, c gives a, b, c, x and then a, x, b,
    // c. The index is taken first because appending may move the buffer, and `v` is a copy, so it
    // may come from this vector.
    T* insert(const T* pos, T v) {
        const auto index = static_cast<std::size_t>(pos - data_);
        emplace_back(std::move(v));
        std::rotate(data_ + index, data_ + size_ - 1, data_ + size_);
        return data_ + index;
    }
    T* erase(const T* pos) { return erase(pos, pos + 1); }
    // Moves the tail down and destroys what is left over. Erasing indexes 1 and 2 of a, b, c, d
    // moves d to index 1, destroys slots 2 and 3 and leaves a size of 2. An empty range returns
    // early, which avoids moving elements onto themselves.
    T* erase(const T* first, const T* last) {
        T* f = data_ + (first - data_);
        T* l = data_ + (last - data_);
        if (f == l) return f;
        T* out = std::move(l, end(), f);
        for (T* p = out; p != end(); ++p) p->~T();
        size_ = static_cast<uint32_t>(out - data_);
        return f;
    }

    friend bool operator==(const InlineVector& a, const InlineVector& b) {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    // Frees nothing of its own, so the caller must have emptied this vector. The other is reset so
    // that its destructor does not free the buffer too.
    void take(InlineVector& other) {
        data_ = other.data_;
        size_ = other.size_;
        cap_ = other.cap_;
        owned_ = other.owned_;
        other.data_ = nullptr;
        other.size_ = 0;
        other.cap_ = 0;
        other.owned_ = false;
    }

    // The limit, 2147483647, is the largest value the 31 bits of cap_ can hold.
    static uint32_t checked(std::size_t n) {
        if (n > UINT32_MAX / 2) throw std::length_error("InlineVector too long");
        return static_cast<uint32_t>(n);
    }

    // For a vector still empty: it constructs from slot 0 and sets the size outright.
    void moveFrom(T* items, std::size_t n) {
        reserve(n);
        for (std::size_t i = 0; i < n; ++i) new (data_ + i) T(std::move(items[i]));
        size_ = static_cast<uint32_t>(n);
    }

    template <typename Fill>
    void resizeWith(std::size_t n, Fill fill) {
        if (n < size_) {
            erase(data_ + n, end());
            return;
        }
        reserve(n);
        while (size_ < n) {
            fill(data_ + size_);
            ++size_;
        }
    }

    // From no capacity this gives 4, 8, 16 and so on; lent room for 3 grows to 4, and room for 5
    // to 10.
    uint32_t grown() const { return checked(cap_ < 4 ? 4 : std::size_t{cap_} * 2); }

    template <typename... Args>
    T& growAndEmplace(Args&&... args) {
        const uint32_t cap = grown();
        T* fresh = static_cast<T*>(::operator new(sizeof(T) * cap));
        // Made before the old elements move, as the argument may be one of them.
        T* slot;
        // If the constructor throws, the old buffer is still in use and untouched, so only the new
        // one is dropped.
        try {
            slot = new (fresh + size_) T(std::forward<Args>(args)...);
        } catch (...) {
            ::operator delete(fresh);
            throw;
        }
        // size_ still has its old value here, so adopt moves just the old elements and leaves the
        // new slot alone.
        adopt(fresh, cap);
        ++size_;
        return *slot;
    }

    void relocate(uint32_t cap) { adopt(static_cast<T*>(::operator new(sizeof(T) * cap)), cap); }

    // Moves the elements into `fresh` and makes it the buffer.
    void adopt(T* fresh, uint32_t cap) {
        for (uint32_t i = 0; i < size_; ++i) {
            new (fresh + i) T(std::move(data_[i]));
            data_[i].~T();
        }
        freeBuffer();
        data_ = fresh;
        cap_ = cap;
        owned_ = true;
    }

    // Leaves data_ pointing at the freed memory, so a caller must replace it next or be the
    // destructor.
    void freeBuffer() {
        if (owned_) ::operator delete(data_);
        owned_ = false;
    }

    T* data_ = nullptr;
    uint32_t size_ = 0;
    // Shares 32 bits with owned_, which keeps the vector at a pointer and two 32-bit words.
    uint32_t cap_ : 31 = 0;
    uint32_t owned_ : 1 = 0;  // the buffer is this vector's own, not its owner's room
};

}  // namespace lumi
