#pragma once

#include <memory>

namespace lumi {

class DelayedEventsModel;
class Injector;
class PlayerEventModel;

// Processes the queued player events, oldest first: an event that waits for a moment goes to
// the delayed events, and an event whose type has a PlayerEventCommandSignal bound under it
// is handed to that signal. An event with neither is dropped.
class ProcessPlayerEventsCommand {
public:
    void inject(Injector& in);
    void execute();

private:
    std::shared_ptr<PlayerEventModel> playerEvents_;
    std::shared_ptr<DelayedEventsModel> delayedEvents_;
    std::shared_ptr<Injector> injector_;
};

}  // namespace lumi
