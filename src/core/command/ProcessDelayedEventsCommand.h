#pragma once

#include <cstdint>
#include <memory>

namespace lumi {

class DelayedEventsModel;
class Injector;

// Releases the delayed events of the dispatched moment flags (all flags when none came),
// oldest first, each to the command signal bound under its name; each command runs before
// the next event is taken. An event without a bound signal is removed and dropped. An event
// whose command fails before taking it (see BaseDelayedEventCommand) keeps its place, and the
// release ends there, so a later release delivers it and those after it.
class ProcessDelayedEventsCommand {
public:
    void inject(Injector& in);
    void execute();

private:
    std::shared_ptr<DelayedEventsModel> delayedEvents_;
    uint32_t flags_ = 0xFFFFFFFF;
};

}  // namespace lumi
