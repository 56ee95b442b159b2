#pragma once

#include <memory>

namespace lumi {

class ConsoleModel;
class ISlotsService;
class Injector;

// Runs on each tick of the slot game's poll ("GetSlotsBankCommandSignal"): asks the slots
// service for news when it is idle. A request that has been loading for more than 30 s is
// logged and the poll is asked for anyway; the service lets it through only when what is in
// flight is itself a poll or a keep-alive.
class GetSlotsBankCommand {
public:
    static constexpr double STUCK_REQUEST_SECONDS = 30;

    void inject(Injector& injector);
    void execute();

private:
    std::shared_ptr<ISlotsService> slots_;
    std::shared_ptr<ConsoleModel> console_;
};

}  // namespace lumi
