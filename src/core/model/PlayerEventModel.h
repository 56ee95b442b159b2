#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "core/dataModel/event/PlayerEvent.h"

namespace lumi {

class BaseSignal;
class Injector;

// The queue of player events that answers carried, oldest first. Until the login has
// finished the events only wait; startProcessingEvents opens the gate (for good), and from
// then on every batch that leaves the queue non-empty dispatches "ProcessPlayerEventsSignal"
// at once, so the events are processed before the answer's own handling goes on.
class PlayerEventModel {
public:
    virtual ~PlayerEventModel() = default;

    void inject(Injector& in);
    void setProcessSignal(std::shared_ptr<BaseSignal> signal) { processSignal_ = std::move(signal); }

    // Appends every event that is there, in order, then processes when the gate is open.
    virtual void processPlayerEvents(const std::vector<std::shared_ptr<PlayerEvent>>& events);
    bool hasNextPlayerEvent() const { return !queue_.empty(); }
    // Removes and gives the oldest event; none when the queue is empty.
    std::shared_ptr<PlayerEvent> getNextPlayerEvent();
    // Opens the gate and processes what has waited.
    void startProcessingEvents();
    bool processing() const { return processing_; }

    const std::deque<std::shared_ptr<PlayerEvent>>& queue() const { return queue_; }

private:
    void process();

    std::shared_ptr<BaseSignal> processSignal_;
    std::deque<std::shared_ptr<PlayerEvent>> queue_;
    bool processing_ = false;
};

}  // namespace lumi
