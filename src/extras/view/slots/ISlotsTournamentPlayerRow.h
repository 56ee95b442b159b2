#pragma once

#include <memory>

namespace lumi {

class SlotMachinePlayer;

namespace ui {
class ImageLoader;
}

// One leaderboard row of the tournament side bar, as the side bar's contents fill it: the
// player (none clears the row), the winnings shown and whether it is the signed-in player,
// the rank shown, the picture and whether prizes are shown in place of winnings.
class ISlotsTournamentPlayerRow {
public:
    virtual ~ISlotsTournamentPlayerRow() = default;

    virtual void update(const std::shared_ptr<SlotMachinePlayer>& player, double winnings, bool isPlayer) = 0;
    virtual void setRank(int rank) = 0;
    virtual std::shared_ptr<ui::ImageLoader> profilePic() const = 0;
    virtual void setShowPrizes(bool show) = 0;
    // The player of the last update, none after a clearing one.
    virtual std::shared_ptr<SlotMachinePlayer> lastPlayer() const = 0;
};

}  // namespace lumi
