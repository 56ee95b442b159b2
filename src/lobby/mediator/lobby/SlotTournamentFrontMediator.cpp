/*
 * Works out a lock of its own from the player's level and keeps it in locked_, which touches and
 * selections then read in place of the card data's flag. supply has to come before onSetup, since
 * the comparison needs both services.
 */
#include "lobby/mediator/lobby/SlotTournamentFrontMediator.h"

#include "platform/inject/Injector.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/PlayerModel.h"

namespace lumi::lobby {

void SlotTournamentFrontMediator::supply(Injector& injector) {
    injector.fill(specs_);
    injector.fill(player_);
}

int32_t SlotTournamentFrontMediator::lockedLevel() const {
    const auto settings = specs_ ? specs_->getSpecAs<GameSettings>("GameSettings", 1) : nullptr;
    return settings ? settings->tournamentLockedLevel : DEFAULT_LOCKED_LEVEL;
}

void SlotTournamentFrontMediator::refreshLock() {
    const int32_t level = lockedLevel();
    // With a required level of 5, a player at 4 is locked and one at 5 is not; without a player
    // model the card stays unlocked.
    locked_ = player_ && player_->level() < level;
    showLock(locked_, level);
}

void SlotTournamentFrontMediator::onSetup() {
    Mediator::onSetup();
    refreshLock();
}

void SlotTournamentFrontMediator::onPageChanged() { refreshLock(); }

void SlotTournamentFrontMediator::onTouch(TouchEvent& event) { touchWithLock(event, locked_); }

void SlotTournamentFrontMediator::onSelection() {
    if (!locked_) callSelectionFunction();
}

}  // namespace lumi::lobby
