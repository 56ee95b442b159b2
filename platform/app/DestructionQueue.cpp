#include "platform/app/DestructionQueue.h"

#include "platform/display/DisplayObject.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {

void DestructionQueue::disposeLater(std::shared_ptr<DisplayObject> object) {
    if (!object) return;
    object->removeFromParent();
    work_.push_back([object = std::move(object)] { object->dispose(); });
}

void DestructionQueue::defer(std::function<void()> work) {
    if (work) work_.push_back(std::move(work));
}

void DestructionQueue::flush() {
    // Bounded, so work that keeps queueing itself cannot hold the frame for ever.
    for (int round = 0; round < 64 && !work_.empty(); ++round) {
        std::vector<std::function<void()>> due;
        due.swap(work_);
        for (auto& w : due) UncaughtErrors::runGuarded(w);
    }
}

}  // namespace lumi
