#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "lobby/mediator/lobby/Mediator.h"

namespace lumi {

class GameList;
class IClock;
class IOdometer;
class ISlotsTournamentsService;
class PopupQueue;
class PopupSignal;
class SlotGameSummary;
class VTGSlotsPlayerModel;

namespace lobby {

// The card of a tournament machine in the lobby's tournament section: the tournament's terms
// (entry fee, the prizes of the first four places and their sum, seats, entrants needed,
// spins), a countdown with a shrinking time bar for the game it offers, and a join button.
// Among the machine's games still open for entry it offers the one with the most human
// players, says "REJOIN" when the player has a seat there, and on a touch sends the player
// into it (or into a new tournament of the machine when none is open), or to the store when
// the player cannot pay the entry fee.
//
// It ticks every second on the page's scheduler until it is torn down or the lobby changes
// its pages. The page controller owns it; the pending tick holds only a token that dies with
// it, so a tick that comes after it is gone does nothing.
class SlotsTournamentMediator : public Mediator {
public:
    static constexpr std::string_view JOIN = "JOIN";
    static constexpr std::string_view REJOIN = "REJOIN";
    static constexpr std::string_view JOIN_SOUND = "Join";
    static constexpr std::string_view STORE_POPUP = "ShowStore";
    static constexpr std::string_view TICK_NAME = "SlotsTournamentMediator.tick";
    static constexpr double TICK_SECONDS = 1;
    static constexpr double MAX_LIST_AGE_MS = 5 * 60 * 1000;
    // The time bar's width at the end and at the start of a tournament.
    static constexpr double BAR_MIN_WIDTH = 53.72;
    static constexpr double BAR_SPAN = 199;
    static constexpr double BAR_MAX_WIDTH = BAR_MIN_WIDTH + BAR_SPAN;
    static constexpr int PRIZE_PLACES = 4;

    SlotsTournamentMediator(const std::shared_ptr<LobbyPageView>& view, int index, std::shared_ptr<LobbyCardData> spec);
    ~SlotsTournamentMediator() override;

    void supply(Injector& injector) override;
    void onSetup() override;
    void onTearDown() override;
    void onPageChanged() override;
    void onSelection() override;
    void onFrontSwitch() override;
    void onBackSwitch() override;

    // The one-second refresh.
    void onTick();
    // Chooses the offered game.
    void updateTournamentSelection();

    const std::shared_ptr<GameList>& availableTournaments() const { return available_; }
    void setAvailableTournaments(std::shared_ptr<GameList> list) { available_ = std::move(list); }
    const std::shared_ptr<SlotGameSummary>& selection() const { return selection_; }
    bool killed() const { return killed_; }

    // The sum of the prizes as the card writes it: the scaled number and the magnitude word in
    // upper case (empty below a thousand).
    static std::pair<std::string, std::string> prizeSum(double sum);

    // --- The card's controls ---
    std::shared_ptr<DisplayObject> front() const;
    std::shared_ptr<DisplayObject> back() const;
    std::shared_ptr<DisplayObject> buyIn() const;
    std::shared_ptr<DisplayObject> frontGameIcon() const;
    std::shared_ptr<DisplayObject> backGameIcon() const;
    std::shared_ptr<IOdometer> buyInAmount() const;
    std::shared_ptr<DisplayObject> timerBar() const;
    // Place 1 to 4.
    std::shared_ptr<DisplayObject> prizeRow(int place) const;
    std::shared_ptr<IOdometer> prizeAmount(int place) const;
    std::shared_ptr<ui::Label> frontTimerLabel() const;
    std::shared_ptr<ui::Label> backTimerLabel() const;
    std::shared_ptr<IOdometer> maxPlayers() const;
    std::shared_ptr<IOdometer> minPlayers() const;
    std::shared_ptr<IOdometer> numberOfSpins() const;
    std::shared_ptr<ui::Label> maxPrizeLabel() const;
    std::shared_ptr<ui::Label> prizeDenomLabel() const;
    std::shared_ptr<ui::Label> prizeDenomShadow() const;
    std::shared_ptr<ui::Label> joinButtonLabel() const;

protected:
    // "TC_" + theme, whatever the slot's size.
    std::shared_ptr<Texture> getTexture(int index, std::string_view theme) const override;
    bool hasTexture(int index, std::string_view theme) const override;
    // "Join" on the lobby's music player.
    virtual void playJoin();

private:
    double nowMs() const;
    bool playerIsIn() const;
    std::shared_ptr<IOdometer> odometer(std::string_view group) const;
    std::shared_ptr<ui::Label> label(std::string_view group) const;
    void showIcons(const std::shared_ptr<Texture>& texture) const;
    void scheduleTick();

    std::shared_ptr<PopupQueue> popups_;
    std::shared_ptr<ISlotsTournamentsService> tournaments_;
    std::shared_ptr<VTGSlotsPlayerModel> player_;
    std::shared_ptr<PopupSignal> showStore_;
    std::shared_ptr<IClock> clock_;
    std::shared_ptr<GameList> available_;
    std::shared_ptr<SlotGameSummary> selection_;
    // Lives as long as the card: the pending tick checks it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool killed_ = false;
};

}  // namespace lobby
}  // namespace lumi
