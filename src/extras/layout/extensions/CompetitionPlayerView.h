#pragma once

#include <memory>
#include <string_view>

#include "platform/event/Connection.h"
#include "platform/ui/LayoutGroup.h"

namespace lumi {

class CompetitionPlayer;
class DisplayObject;
class IOdometer;
namespace ui {
class ImageLoader;
}  // namespace ui

// One row of the competition board, a layout element. When it reaches the stage it takes its
// children by name: "Highlight" (hidden), the picture "Pic", "Corners", the odometers "Score"
// (count-up 0.5 s) and "Rank", and the ribbon "Ribbon". A row counts a score up from the one
// it showed before; an entrant new to the row counts from its last score when it has one.
class CompetitionPlayerView : public ui::LayoutGroup {
public:
    static constexpr std::string_view CLASS_NAME = "layout.extensions.CompetitionPlayerView";
    static constexpr double DEFAULT_DURATION = 0.5;

    CompetitionPlayerView();
    ~CompetitionPlayerView() override;

    const std::shared_ptr<DisplayObject>& highlight() const { return highlight_; }
    const std::shared_ptr<ui::ImageLoader>& profilePic() const { return profilePic_; }
    const std::shared_ptr<DisplayObject>& corners() const { return corners_; }
    const std::shared_ptr<IOdometer>& score() const { return score_; }
    const std::shared_ptr<ui::ImageLoader>& rankBkg() const { return rankBkg_; }
    const std::shared_ptr<IOdometer>& rank() const { return rank_; }
    const std::shared_ptr<CompetitionPlayer>& lastPlayer() const { return lastPlayer_; }
    void setLastPlayer(std::shared_ptr<CompetitionPlayer> player) { lastPlayer_ = std::move(player); }

    // Shows the entrant (or none) with the place number; the highlight only on the player's row.
    void update(const std::shared_ptr<CompetitionPlayer>& player, bool isPlayer, int rank);
    // Takes the named children (also done on reaching the stage).
    void takeChildren();

    void dispose() override;

private:
    std::shared_ptr<DisplayObject> child(std::string_view name) const;

    std::shared_ptr<DisplayObject> highlight_;
    std::shared_ptr<ui::ImageLoader> profilePic_;
    std::shared_ptr<DisplayObject> corners_;
    std::shared_ptr<IOdometer> score_;
    std::shared_ptr<ui::ImageLoader> rankBkg_;
    std::shared_ptr<IOdometer> rank_;
    std::shared_ptr<CompetitionPlayer> lastPlayer_;
    Connection added_;
};

}  // namespace lumi
