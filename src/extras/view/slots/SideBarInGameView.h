#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "extras/view/slots/SideBarSubView.h"

namespace lumi {

class SlotsTournamentPlayer;

// The live leaderboard of the tournament side bar on a tournament machine: one row per place
// of the frame's group "Player" with the place's rank icon and prize, the players of the slot
// game every second until the tournament has ended, the signed-in player's own row with the
// payout the client holds, and the "Countdown" sound in the last six seconds. It starts out
// (shown); the tab slides it in and out.
class SideBarInGameView : public SideBarSubView {
public:
    static constexpr std::string_view PLAYER_GROUP = "Player";
    static constexpr std::string_view ON_SHOW_IN_GAME = "OnShowInGame";
    static constexpr std::string_view ON_HIDE_IN_GAME = "OnHideInGame";
    static constexpr std::string_view COUNTDOWN_SOUND = "Countdown";
    static constexpr std::string_view NO_PRIZE = "N/A";
    static constexpr double COUNTDOWN_MS = 6000;

    using SideBarSubView::SideBarSubView;

    void onSetup() override;
    void onTick() override;
    void onTabButton() override;
    void onDisplayToggle() override;
    // The player model's tournament payout, whoever the player is.
    double playerWinnings(const std::shared_ptr<SlotMachinePlayer>& player) const override;

    // The rows in layout order (none where a group member holds no row).
    const std::vector<std::shared_ptr<SlotsTournamentPlayer>>& players() const { return players_; }
    bool out() const { return out_; }

protected:
    // The "Countdown" sound on the frame's sound player.
    virtual void playCountdown();

private:
    bool isPrizeRow(std::size_t index) const;
    void onPictureLoaded(const SlotMachinePlayer& player, const std::shared_ptr<Texture>& texture);

    std::vector<std::shared_ptr<SlotsTournamentPlayer>> players_;
    Rows rows_;
    bool out_ = true;
};

}  // namespace lumi
