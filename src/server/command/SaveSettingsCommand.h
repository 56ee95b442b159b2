#pragma once

#include <memory>

namespace lumi {

class IPlayerService;
class Injector;

// Runs on "SaveSettingsSignal": saves the player's settings on the server.
class SaveSettingsCommand {
public:
    void inject(Injector& injector);
    void execute();

private:
    std::shared_ptr<IPlayerService> players_;
};

}  // namespace lumi
