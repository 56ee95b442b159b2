/*
 * Drains the player-event queue, offering each event to the delayed events and to the signal bound
 * under its type. The queue is asked again after every dispatch, so commands run between one event
 * and the next.
 */
#include "core/command/ProcessPlayerEventsCommand.h"

#include "core/dataModel/event/IDelayedEvent.h"
#include "core/model/DelayedEventsModel.h"
#include "core/model/PlayerEventModel.h"
#include "core/signals/PlayerEventCommandSignal.h"
#include "platform/inject/Injector.h"

namespace lumi {

void ProcessPlayerEventsCommand::inject(Injector& in) {
    in.fill(playerEvents_);
    in.fill(delayedEvents_);
    in.fill(injector_);
}

void ProcessPlayerEventsCommand::execute() {
    if (!playerEvents_) return;
    while (auto event = playerEvents_->getNextPlayerEvent()) {
        // The two routes do not exclude each other: an event stored here is also dispatched below
        // when its type has a signal.
        if (auto delayed = std::dynamic_pointer_cast<IDelayedEvent>(event); delayed && delayedEvents_) {
            delayedEvents_->addDelayedEvent(delayed);
        }
        const std::string type = event->eventType();
        if (!injector_ || !injector_->hasMapping<PlayerEventCommandSignal>(type)) continue;
        if (auto signal = injector_->get<PlayerEventCommandSignal>(type)) signal->dispatch(Value(event));
    }
}

}  // namespace lumi
