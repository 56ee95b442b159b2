#pragma once

#include <memory>
#include <string_view>

#include "tables/command/action/TableActionCommand.h"

namespace lumi {

class SoundManager;

// A bet: the table is cleared first (the screen discards the cards); once it is, a chip sound,
// the bet on the hand, and the round of the local player's first bet since the sit. A bet
// does not make its hand the active one.
class BetActionCommand : public TableActionCommand {
public:
    static constexpr std::string_view CHIP_SOUNDS = "singleChipSounds";
    static constexpr std::string_view GAME_CATEGORY = "game";

    void inject(Injector& injector) override;
    void execute() override;

private:
    std::shared_ptr<SoundManager> soundManager_;
};

}  // namespace lumi
