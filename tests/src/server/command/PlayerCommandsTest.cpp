/*
 * Checks three small player commands by dispatching the signals they are bound to. The first
 * copies the volumes from the player's settings to the sound manager and does nothing while there
 * are no settings; the other two each end in one call on the player service, which the session bed
 * writes to its log.
 */
#include <gtest/gtest.h>

#include "core/command/NamedSignalCommandMap.h"
#include "core/service/ISoundManager.h"
#include "core/signals/BaseSignal.h"
#include "server/command/InitializePlayerSettingsCommand.h"
#include "server/command/PlayerDataCommand.h"
#include "server/command/SaveSettingsCommand.h"
#include "server/dataModel/PlayerSettingsData.h"
#include "src/server/support/SessionFlowBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Both volumes start at 1, a value the settings below do not use, so an untouched manager can be
// told from one that was set.
class Volumes : public ISoundManager {
public:
    void setSoundVolume(double v) override { sound = v; }
    void setMusicVolume(double v) override { music = v; }
    double masterVolume() const override { return 1; }
    void setMasterVolume(double) override {}
    void stopMusic() override {}
    std::shared_ptr<IMiniSoundManager> getMiniSoundManager(std::string_view) override { return nullptr; }
    void removeMiniSoundManager(std::string_view) override {}
    double sound = 1, music = 1;
};

TEST(PlayerCommandsTest, the_settings_volumes_reach_the_sound_manager_only_once_settings_exist) {
    SessionFlowBed bed;
    auto sounds = std::make_shared<Volumes>();
    bed.in->mapInstance<ISoundManager>(sounds);
    NamedSignalCommandMap map{bed.in};
    auto signal = map.mapSignalClass<BaseSignal, InitializePlayerSettingsCommand>("InitializePlayerSettingsSignal");

    bed.player()->setSettings(nullptr);
    signal->dispatch();
    EXPECT_EQ(sounds->sound, 1);
    EXPECT_EQ(sounds->music, 1);

    auto settings = std::make_shared<PlayerSettingsData>();
    // Two different values show a mix-up of sound and music. Both are exact in binary, so plain
    // equality is enough.
    settings->setSoundVolume(0.25);
    settings->setMusicVolume(0.75);
    bed.player()->setSettings(settings);
    signal->dispatch();
    EXPECT_EQ(sounds->sound, 0.25);
    EXPECT_EQ(sounds->music, 0.75);
}

TEST(PlayerCommandsTest, refresh_and_save_go_to_the_player_service) {
    SessionFlowBed bed;
    NamedSignalCommandMap map{bed.in};
    map.mapSignalClass<BaseSignal, PlayerDataCommand>("PlayerDataCommandSignal")->dispatch();
    map.mapSignalClass<BaseSignal, SaveSettingsCommand>("SaveSettingsSignal")->dispatch();
    // Comparing the whole log also rules out extra calls and a changed order.
    EXPECT_EQ(bed.log, (Log{"updatePlayerData without offset", "savePlayerSettings"}));
}

}  // namespace
