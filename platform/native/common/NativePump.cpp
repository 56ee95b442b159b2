#include "platform/native/common/NativePump.h"

#include <algorithm>

#include "platform/error/UncaughtErrors.h"

namespace lumi {

void NativePump::post(std::weak_ptr<void> owner, int frames, Work work) {
    Item item{frame_ + static_cast<uint64_t>(std::max(frames, 1)), nextOrder_++, std::move(owner), std::move(work)};
    const auto at = std::upper_bound(items_.begin(), items_.end(), item, [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    items_.insert(at, std::move(item));
}

void NativePump::pump() {
    ++frame_;
    const auto end = std::find_if(items_.begin(), items_.end(), [this](const Item& i) { return i.due > frame_; });
    // Taken out first: what the work queues goes to a later pump and cannot disturb this walk.
    std::vector<Item> due(std::make_move_iterator(items_.begin()), std::make_move_iterator(end));
    items_.erase(items_.begin(), end);
    for (Item& item : due) {
        // Checked at delivery: earlier work of this pump may have disposed the owner.
        if (item.owner.expired() || !item.work) continue;
        UncaughtErrors::runGuarded(item.work);
    }
}

}  // namespace lumi
