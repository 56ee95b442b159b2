#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "extras/view/slots/ISlotsTournamentPlayerRow.h"
#include "platform/event/Connection.h"
#include "platform/ui/LayoutGroup.h"

namespace lumi {

class DisplayObject;
class IOdometer;
class Texture;

namespace ui {
class Label;
}

// One leaderboard row of the tournament side bar, a layout element that layout files name by
// its class. Its parts are children found by name when it reaches the stage (or when first
// used): "Highlight" (the signed-in player's mark), "Pic" (the profile picture), "Corners"
// (the picture's frame), "Name", "Value" (the winnings, counting over half a second), "Prize"
// with its "Chip", "RankBkg" (the rank icon) and "Rank". Any part may be missing.
//
// A leaderboard row (inGame) keeps picture and name while it shows a player; a carousel row
// shows them only with the winnings, so in prize mode it shows just its rank and prize.
class SlotsTournamentPlayer : public ui::LayoutGroup, public ISlotsTournamentPlayerRow {
public:
    static constexpr std::string_view CLASS_NAME = "layout.extensions.SlotsTournamentPlayer";
    static constexpr double VALUE_DURATION = 0.5;

    SlotsTournamentPlayer();
    ~SlotsTournamentPlayer() override;

    // Shows the player (none clears the row) with the winnings.
    void update(const std::shared_ptr<SlotMachinePlayer>& player, double winnings, bool isPlayer) override;
    void setRank(int rank) override;
    std::shared_ptr<ui::ImageLoader> profilePic() const override;
    void setShowPrizes(bool show) override;
    std::shared_ptr<SlotMachinePlayer> lastPlayer() const override { return lastPlayer_; }

    bool showPrizes() const { return showPrizes_; }
    bool inGame() const { return inGame_; }
    void setInGame(bool on);
    // The place's prize; none (with the text shown in its place) leaves the row without one.
    void setPrize(double amount);
    void clearPrize(std::string_view text);
    // The rank icon, or none to hide it.
    void setRankIcon(const std::shared_ptr<Texture>& texture);

    // The parts, looked up on first use.
    std::shared_ptr<DisplayObject> highlight() const;
    std::shared_ptr<DisplayObject> corners() const;
    std::shared_ptr<ui::Label> nameLabel() const;
    std::shared_ptr<IOdometer> value() const;
    std::shared_ptr<IOdometer> prize() const;
    std::shared_ptr<DisplayObject> chip() const;
    std::shared_ptr<ui::ImageLoader> rankBkg() const;
    std::shared_ptr<IOdometer> rank() const;

    // Picks the parts up again (a layout that changed the row's children).
    void collect();

    // The row a member of a layout's group "Player" holds: its first child, when that is a row.
    static std::shared_ptr<SlotsTournamentPlayer> heldBy(const std::shared_ptr<DisplayObject>& member);
    // One loaded picture for every row whose last player has that id.
    static void showPicture(const std::vector<std::shared_ptr<SlotsTournamentPlayer>>& rows, const std::string& playerId,
                            const std::shared_ptr<Texture>& texture);

private:
    struct Parts;
    const Parts& parts() const;
    void applyVisibility();

    std::unique_ptr<Parts> parts_;
    Connection added_;
    std::shared_ptr<SlotMachinePlayer> lastPlayer_;
    bool showPrizes_ = false;
    bool inGame_ = false;
};

}  // namespace lumi
