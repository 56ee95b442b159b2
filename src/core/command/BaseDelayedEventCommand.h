#pragma once

#include <memory>

namespace lumi {

class DelayedEventsModel;
class IDelayedEvent;
class Injector;

// The base of the commands of delayed events, run with the released event. It checks first
// that it can do the work (check() raises when not), only then takes the event off the
// queue, and then runs the work; an event whose check fails stays queued in its place.
class BaseDelayedEventCommand {
public:
    virtual ~BaseDelayedEventCommand() = default;

    // Subclasses that inject more call this first.
    void inject(Injector& in);
    void execute();

protected:
    // Raises an error when the work cannot be done now.
    virtual void check() {}
    virtual void run() = 0;
    const std::shared_ptr<IDelayedEvent>& event() const { return event_; }

private:
    std::shared_ptr<IDelayedEvent> event_;
    std::shared_ptr<DelayedEventsModel> delayedEvents_;
};

}  // namespace lumi
