#pragma once

#include <memory>

namespace lumi {

class IPlayerService;
class Injector;

// Runs on "PlayerDataCommandSignal": a full player-data refresh, without the time-zone offset
// and without callbacks.
class PlayerDataCommand {
public:
    void inject(Injector& injector);
    void execute();

private:
    std::shared_ptr<IPlayerService> players_;
};

}  // namespace lumi
