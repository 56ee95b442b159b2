/*
 * Copies two stored volumes from the player model to the sound manager, using the objects that
 * inject filled in beforehand.
 */
#include "server/command/InitializePlayerSettingsCommand.h"

#include "core/service/ISoundManager.h"
#include "platform/inject/Injector.h"
#include "server/dataModel/PlayerSettingsData.h"
#include "server/model/PlayerModel.h"

namespace lumi {

void InitializePlayerSettingsCommand::inject(Injector& injector) {
    injector.fill(player_);
    injector.fill(sounds_);
}

void InitializePlayerSettingsCommand::execute() {
    // Either object may be unbound, and then there is nothing to read or set.
    if (!player_ || !sounds_) return;
    const auto& settings = player_->settings();
    if (!settings) return;
    sounds_->setSoundVolume(settings->soundVolume());
    sounds_->setMusicVolume(settings->musicVolume());
}

}  // namespace lumi
