#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace lumi {

// A vector borrowed for one scope from a per-thread pool of spare vectors and handed back
// empty when the scope ends, so that a walk done every frame (a bubbling path, the receivers of
// a broadcast, a snapshot of a child list) reuses storage that earlier walks grew instead of
// allocating it again. Walks nested in one another each borrow their own vector. A vector
// grown past `kKeepLimit` elements is freed rather than kept, so that one large walk does not
// hold its storage for the rest of the thread's life. During the thread's exit, after the pool
// is gone, a scratch vector still works and simply frees its storage.
template <typename T>
class ScratchVector {
public:
    static constexpr std::size_t kKeepLimit = 4096;

    ScratchVector() {
        if (Pool* pool = Pool::get(); pool && !pool->spare.empty()) {
            items_ = std::move(pool->spare.back());
            pool->spare.pop_back();
        }
    }
    ~ScratchVector() {
        items_.clear();
        if (items_.capacity() == 0 || items_.capacity() > kKeepLimit) return;
        Pool* pool = Pool::get();
        if (!pool) return;
        try {
            pool->spare.push_back(std::move(items_));
        } catch (...) {
            // The pool could not grow: the storage is freed with this vector instead.
        }
    }
    ScratchVector(const ScratchVector&) = delete;
    ScratchVector& operator=(const ScratchVector&) = delete;

    std::vector<T>& operator*() { return items_; }
    std::vector<T>* operator->() { return &items_; }
    std::vector<T>& get() { return items_; }

    // How many spare vectors this thread's pool holds (for tests).
    static std::size_t spareCount() {
        Pool* pool = Pool::get();
        return pool ? pool->spare.size() : 0;
    }

private:
    struct Pool {
        std::vector<std::vector<T>> spare;
        ~Pool() { gone() = true; }
        // None once the thread's pool has been destroyed.
        static Pool* get() {
            if (gone()) return nullptr;
            thread_local Pool pool;
            return &pool;
        }
        // Trivially destructible, so it can still be read after the pool's destruction.
        static bool& gone() {
            thread_local bool flag = false;
            return flag;
        }
    };

    std::vector<T> items_;
};

}  // namespace lumi
