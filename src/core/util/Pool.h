#pragma once

#include <deque>
#include <memory>
#include <utility>

namespace lumi {

// Display objects kept for reuse (list-item renderers, card views), handed out oldest first.
template <typename T>
class Pool {
public:
    void put(std::shared_ptr<T> item) { items_.push_back(std::move(item)); }
    // The oldest object put in, taken out of the pool; null when the pool is empty.
    std::shared_ptr<T> get() {
        if (items_.empty()) return nullptr;
        std::shared_ptr<T> item = std::move(items_.front());
        items_.pop_front();
        return item;
    }
    bool isEmpty() const { return items_.empty(); }

private:
    std::deque<std::shared_ptr<T>> items_;
};

}  // namespace lumi
