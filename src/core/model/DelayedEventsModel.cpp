/*
 * Keeps waiting events in arrival order and finds them by flag or by class. Processing by flags
 * only dispatches a signal and leaves the queue as it is; events leave through the methods that
 * remove them. A removed event reaches its own signal through an injector lookup by the event's
 * name.
 */
#include "core/model/DelayedEventsModel.h"

#include <algorithm>

#include "core/dataModel/event/IDelayedEvent.h"
#include "core/record/Record.h"
#include "core/signals/DelayedEventCommandSignal.h"
#include "core/signals/ProcessDelayedEventsCommandSignal.h"
#include "platform/inject/Injector.h"

namespace lumi {

void DelayedEventsModel::inject(Injector& in) {
    in.fill(processSignal_);
    in.fill(injector_);
}

void DelayedEventsModel::addDelayedEvent(std::shared_ptr<IDelayedEvent> event) {
    // Null events are dropped here, so the searches below can dereference each entry unchecked.
    if (event) queue_.push_back(std::move(event));
}

void DelayedEventsModel::processDelayedEvents(uint32_t flags) {
    if (queue_.empty() || !processSignal_) return;
    processSignal_->dispatch(Value(flags));
}

std::shared_ptr<IDelayedEvent> DelayedEventsModel::peekNextDelayedEvent(uint32_t flags) const {
    for (const auto& event : queue_) {
        // One shared bit is enough: flags 18 (2 + 16) match an event of flag 16, since 16 & 18 is
        // 16. An event whose flag is 0 matches nothing, not even ALL_FLAGS.
        if ((event->delayedEventTypeFlag() & flags) != 0) return event;
    }
    return nullptr;
}

std::shared_ptr<IDelayedEvent> DelayedEventsModel::getNextDelayedEvent(uint32_t flags) {
    auto event = peekNextDelayedEvent(flags);
    if (event) removeDelayedEvent(event);
    return event;
}

std::shared_ptr<IDelayedEvent> DelayedEventsModel::getDelayedEvent(const ClassInfo& cls) const {
    for (const auto& event : queue_) {
        // Class information comes from Record, so an event that is not a Record is passed over.
        const auto* record = dynamic_cast<const Record*>(event.get());
        if (record && record->reflectedClass().isSubtypeOf(cls)) return event;
    }
    return nullptr;
}

std::shared_ptr<IDelayedEvent> DelayedEventsModel::getDelayedEventAndProcess(const ClassInfo& cls) {
    auto event = getDelayedEvent(cls);
    if (!event) return nullptr;
    // Removed before the dispatch, so a listener no longer finds it in the queue. Without a bound
    // signal it is still removed and returned.
    removeDelayedEvent(event);
    if (auto signal = commandSignalFor(*event)) dispatchTo(*signal, event);
    return event;
}

bool DelayedEventsModel::hasDelayedEvent(const std::shared_ptr<IDelayedEvent>& event) const {
    return std::find(queue_.begin(), queue_.end(), event) != queue_.end();
}

bool DelayedEventsModel::removeDelayedEvent(const std::shared_ptr<IDelayedEvent>& event) {
    auto it = std::find(queue_.begin(), queue_.end(), event);
    if (it == queue_.end()) return false;
    queue_.erase(it);
    return true;
}

std::shared_ptr<DelayedEventCommandSignal> DelayedEventsModel::commandSignalFor(const IDelayedEvent& event) const {
    auto injector = injector_.lock();
    const std::string name = event.delayedEventName();
    // An injector that has gone gives the same null result as a name without a mapping.
    if (!injector || !injector->hasMapping<DelayedEventCommandSignal>(name)) return nullptr;
    return injector->get<DelayedEventCommandSignal>(name);
}

void DelayedEventsModel::dispatchTo(DelayedEventCommandSignal& signal, const std::shared_ptr<IDelayedEvent>& event) {
    signal.dispatch(Value(std::dynamic_pointer_cast<HostObject>(event)));
}

}  // namespace lumi
