/*
 * Takes a released event off the queue between its check and its work: a raise in run() comes too
 * late to keep it queued, and a missing event or queue skips only the removal.
 */
#include "core/command/BaseDelayedEventCommand.h"

#include "core/dataModel/event/IDelayedEvent.h"
#include "core/model/DelayedEventsModel.h"
#include "platform/inject/Injector.h"
#include "platform/value/Value.h"

namespace lumi {

void BaseDelayedEventCommand::inject(Injector& in) {
    Value event;
    if (in.fill(event, "IDelayedEvent")) event_ = event.asHost<IDelayedEvent>();
    in.fill(delayedEvents_);
}

void BaseDelayedEventCommand::execute() {
    check();
    if (delayedEvents_ && event_) delayedEvents_->removeDelayedEvent(event_);
    run();
}

}  // namespace lumi
