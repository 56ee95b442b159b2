/*
 * Applies a bet in two stages: the table is asked to clear, and the rest waits in the completion
 * callback, which also finishes the command. The callback holds the bet record itself, so the
 * record outlives this call.
 */
#include "tables/command/action/BetActionCommand.h"

#include "platform/inject/Injector.h"
#include "resources/sounds/SoundManager.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "tables/dataModel/action/BetAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void BetActionCommand::inject(Injector& injector) {
    TableActionCommand::inject(injector);
    injector.fill(soundManager_);
}

void BetActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto bet = actionAs<BetAction>();
    table().clearTable(completion("BetActionCommand_onAnimationComplete", [this, bet] {
        if (soundManager_) soundManager_->playSoundFromCollection(CHIP_SOUNDS, GAME_CATEGORY);
        table().setBet(bet->seat(), bet->hand(), bet->betAmount);
        // The seat or its player may have gone while the table was cleared.
        const auto seat = table().getSeat(bet->seat());
        auto* local = player();
        // Zero means no bet has been noted yet, so later bets leave the value alone: after bets in
        // rounds 12 and 13 it stays 12.
        if (seat && seat->player && local && seat->player->userId() == local->playerId() && local->firstRoundBet == 0) {
            local->firstRoundBet = static_cast<uint32_t>(bet->round);
        }
        complete();
    }));
}

}  // namespace lumi
