#include "core/command/ProcessDelayedEventsCommand.h"

#include "core/dataModel/event/IDelayedEvent.h"
#include "core/model/DelayedEventsModel.h"
#include "core/record/Coercion.h"
#include "core/signals/DelayedEventCommandSignal.h"
#include "platform/inject/Injector.h"

namespace lumi {

void ProcessDelayedEventsCommand::inject(Injector& in) {
    in.fill(delayedEvents_);
    Value flags;
    if (in.fill(flags, "uint") && !flags.isNullish()) flags_ = Coercion::toUint32(flags);
}

void ProcessDelayedEventsCommand::execute() {
    if (!delayedEvents_) return;
    while (auto event = delayedEvents_->peekNextDelayedEvent(flags_)) {
        auto signal = delayedEvents_->commandSignalFor(*event);
        if (!signal) {
            delayedEvents_->removeDelayedEvent(event);
            continue;
        }
        DelayedEventsModel::dispatchTo(*signal, event);
        // Still queued: its command raised before it could take it (the error has been
        // reported); it waits in its place for the next release.
        if (delayedEvents_->hasDelayedEvent(event)) return;
    }
}

}  // namespace lumi
