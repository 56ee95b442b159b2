#pragma once

#include <memory>
#include <string_view>

#include "server/command/BaseTableActionCommand.h"

namespace lumi {

class SlotsBankModel;

// A tournament ended (at a slot machine or a table): after the table bookkeeping, the bank
// model takes the final standings, the player's table balance means chips again and the
// game's state becomes "TOURNAMENT_ENDED", on which the slot screen shows the end and then
// leaves the game.
//
// The action is left current on purpose: nothing more of this game is run until the action
// queue is cleared or the game is reset, while the poll and the player events go on, so the
// tournament reward still arrives.
class TournamentEndedActionCommand : public BaseTableActionCommand {
public:
    static constexpr std::string_view TOURNAMENT_ENDED = "TOURNAMENT_ENDED";

    void inject(Injector& injector) override;
    void execute() override;

private:
    std::shared_ptr<SlotsBankModel> slotsBankModel_;
};

}  // namespace lumi
