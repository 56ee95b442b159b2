/*
 * Fills the leaderboard rows with ranks, icons and prizes from the machine's spec at setup, then
 * with players from the bank model on each tick. onSetup stores every row twice, in players_ for
 * the picture and prize calls and in rows_ for the base class's syncPlayers, so both lists share
 * one index per place. onTick refreshes the rows until the bank reports the end, then finishes
 * with the base tick, which redraws the timer and schedules the next one.
 */
#include "extras/view/slots/SideBarInGameView.h"

#include <string>

#include "core/schedule/MiniProcessManager.h"
#include "extras/layout/extensions/SlotsTournamentPlayer.h"
#include "extras/view/slots/PlayerProfilePicLoadedEvent.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "platform/tween/Animation.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/ListenerManager.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/command/slots/TournamentEndedActionCommand.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"

namespace lumi {

bool SideBarInGameView::isPrizeRow(std::size_t index) const {
    const auto& machine = spec();
    return machine && index < machine->tournamentPrizePool.size();
}

void SideBarInGameView::onSetup() {
    SlotsSideBarView& bar = frame();
    const int n = bar.getControlGroupLength(PLAYER_GROUP);
    const auto& machine = spec();
    players_.clear();
    rows_.clear();
    for (int i = 0; i < n; ++i) {
        auto row = SlotsTournamentPlayer::heldBy(bar.getControlFromGroup(PLAYER_GROUP, i, true));
        // A missing row is stored as null too, so index i stays place i + 1 in both lists.
        players_.push_back(row);
        rows_.push_back(row);
        if (!row) continue;
        const auto index = static_cast<std::size_t>(i);
        if (isPrizeRow(index)) {
            // The icons cover the first four places; further prize places show their prize only.
            row->setRankIcon(index < RANKS.size() ? getTexture(RANKS[index]) : nullptr);
            row->setPrize(machine->tournamentPrizePool[index]);
            row->setShowPrizes(showsPrizes());
        } else {
            row->setRankIcon(nullptr);
            row->clearPrize(NO_PRIZE);
        }
        row->setRank(i + 1);
        row->setInGame(true);
        // With maxPlayers at 5, rows 0 to 4 show and later ones hide; without a spec every row
        // hides.
        row->setVisible(machine && i < machine->maxPlayers);
    }
    const std::weak_ptr<SideBarSubView> weak = weak_from_this();
    listenerManager().addEventListener<PlayerProfilePicLoadedEvent>(
        bar, PlayerProfilePicLoadedEvent::TYPE, [weak](PlayerProfilePicLoadedEvent& event) {
            auto self = std::static_pointer_cast<SideBarInGameView>(weak.lock());
            if (self && event.player) self->onPictureLoaded(*event.player, event.texture);
        });
}

void SideBarInGameView::onPictureLoaded(const SlotMachinePlayer& player, const std::shared_ptr<Texture>& texture) {
    SlotsTournamentPlayer::showPicture(players_, player.playerId, texture);
}

void SideBarInGameView::onTick() {
    const bool ended = bank_ && bank_->state() == std::string(TournamentEndedActionCommand::TOURNAMENT_ENDED);
    // After the end the rows keep what they showed last.
    if (!ended && bank_) syncPlayers(bank_->players(), rows_);
    // Both bounds are exclusive: 6000 ms left is still silent, 5999 plays the sound, and 0 is
    // silent again.
    const double remaining = getRemainingMs();
    if (remaining > 0 && remaining < COUNTDOWN_MS) playCountdown();
    SideBarSubView::onTick();
}

void SideBarInGameView::playCountdown() {
    if (const auto sounds = soundManager()) sounds->play(COUNTDOWN_SOUND);
}

double SideBarInGameView::playerWinnings(const std::shared_ptr<SlotMachinePlayer>& /*player*/) const {
    return player_ ? player_->tournamentPayout() : 0;
}

void SideBarInGameView::onTabButton() {
    const std::string_view stop = out_ ? ON_SHOW_IN_GAME : ON_HIDE_IN_GAME;
    const std::string_view play = out_ ? ON_HIDE_IN_GAME : ON_SHOW_IN_GAME;
    if (const auto scheduler = processManager()) {
        // The opposite slide may still be running and would move the frame against the one about
        // to start.
        scheduler->killTween(stop);
        if (auto played = frame().playAnimation(play)) scheduler->addTween(play, played);
    }
    // The state flips even when there is no scheduler or no animation, so the next press still
    // asks for the other direction.
    out_ = !out_;
}

void SideBarInGameView::onDisplayToggle() {
    const bool prizes = showsPrizes();
    for (std::size_t i = 0; i < players_.size(); ++i) {
        if (players_[i] && isPrizeRow(i)) players_[i]->setShowPrizes(prizes);
    }
}

}  // namespace lumi
