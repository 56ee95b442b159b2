#pragma once

#include <memory>

namespace lumi {

class ISoundManager;
class Injector;
class PlayerModel;

// Runs on "InitializePlayerSettingsSignal": once the player model holds the player's settings,
// the sound manager takes their sound and music volumes; without settings the volumes stay.
class InitializePlayerSettingsCommand {
public:
    void inject(Injector& injector);
    void execute();

private:
    std::shared_ptr<PlayerModel> player_;
    std::shared_ptr<ISoundManager> sounds_;
};

}  // namespace lumi
