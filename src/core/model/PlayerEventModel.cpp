/*
 * Queues event batches and signals when they may be processed; the signal carries no event, so
 * events are taken out with getNextPlayerEvent.
 */
#include "core/model/PlayerEventModel.h"

#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"

namespace lumi {

void PlayerEventModel::inject(Injector& in) { in.fill(processSignal_, "ProcessPlayerEventsSignal"); }

void PlayerEventModel::processPlayerEvents(const std::vector<std::shared_ptr<PlayerEvent>>& events) {
    for (const auto& event : events) {
        if (event) queue_.push_back(event);
    }
    process();
}

std::shared_ptr<PlayerEvent> PlayerEventModel::getNextPlayerEvent() {
    if (queue_.empty()) return nullptr;
    auto event = queue_.front();
    queue_.pop_front();
    return event;
}

void PlayerEventModel::startProcessingEvents() {
    // Set before process(), which does nothing while the gate is closed.
    processing_ = true;
    process();
}

void PlayerEventModel::process() {
    // One dispatch covers the whole queue, however many events wait.
    if (processing_ && !queue_.empty() && processSignal_) processSignal_->dispatch();
}

}  // namespace lumi
