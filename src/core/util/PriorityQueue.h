#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/util/Prioritizable.h"

namespace lumi {

// A binary heap of elements that order themselves (Prioritizable::compareTo): the head is the
// element that leaves first. Slots are numbered from 1 (slot 0 stays empty), slot i has the
// children 2i and 2i + 1, and every element ranks at least as high as its children.
//
// Elements that rank equal never pass each other while sifting, so they leave in no
// guaranteed order: not necessarily the order in which they came.
template <typename T>
class PriorityQueue {
    static_assert(std::is_base_of_v<Prioritizable, T>, "queued elements order themselves");

public:
    // 0 leaves the queue unbounded; any other capacity bounds it to that many elements.
    explicit PriorityQueue(uint32_t capacity = 0) : capacity_(capacity), heap_(1) {}

    // Adds the element; false when a bounded queue is full. A null element is refused too,
    // as it could not be ordered.
    bool enqueue(std::shared_ptr<T> element) {
        if (!element || (bounded() && count_ >= capacity_)) return false;
        ++count_;
        if (heap_.size() <= count_) heap_.resize(count_ + 1);
        std::size_t at = count_;
        while (at > 1 && element->compareTo(*heap_[at / 2]) > 0) {
            heap_[at] = std::move(heap_[at / 2]);
            at /= 2;
        }
        heap_[at] = std::move(element);
        return true;
    }

    // Removes and gives the head; null when the queue is empty.
    std::shared_ptr<T> dequeue() {
        if (count_ == 0) return nullptr;
        std::shared_ptr<T> head = std::move(heap_[1]);
        std::shared_ptr<T> last = std::move(heap_[count_]);
        --count_;
        if (count_ > 0) {
            std::size_t at = 1;
            while (2 * at <= count_) {
                std::size_t child = 2 * at;
                // On equal children the left one is taken.
                if (child + 1 <= count_ && heap_[child]->compareTo(*heap_[child + 1]) < 0) ++child;
                if (last->compareTo(*heap_[child]) >= 0) break;
                heap_[at] = std::move(heap_[child]);
                at = child;
            }
            heap_[at] = std::move(last);
        }
        return head;
    }

    // The head, left in place; null when empty.
    std::shared_ptr<T> peek() const { return count_ > 0 ? heap_[1] : nullptr; }
    // The element in the last occupied slot, which need not rank lowest; null when empty.
    std::shared_ptr<T> peekLast() const { return count_ > 0 ? heap_[count_] : nullptr; }

    std::size_t length() const { return count_; }
    std::size_t size() const { return count_; }
    bool bounded() const { return capacity_ > 0; }
    uint32_t capacity() const { return capacity_; }

    // Empties the queue; the capacity stays.
    void clear() {
        heap_.assign(1, nullptr);
        count_ = 0;
    }

private:
    uint32_t capacity_;
    std::vector<std::shared_ptr<T>> heap_;
    std::size_t count_ = 0;
};

}  // namespace lumi
