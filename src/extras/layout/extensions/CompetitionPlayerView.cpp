/*
 * Fills a competition row's controls from an entrant once takeChildren has found them. Before
 * that, update does little more than remember the entrant, because missing controls are passed
 * over. The remembered entrant decides whether the next score is counted up to or put up at once.
 */
#include "extras/layout/extensions/CompetitionPlayerView.h"

#include <cmath>

#include "platform/event/Event.h"
#include "platform/ui/ImageLoader.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/CompetitionPlayer.h"

namespace lumi {
namespace {

// A NaN or infinite score reads as 0. NaN compares unequal to itself, so update would otherwise
// set a new target on every call.
double scoreOf(const CompetitionPlayer& player) { return std::isfinite(player.score) ? player.score : 0; }

}  // namespace

CompetitionPlayerView::CompetitionPlayerView() {
    added_ = addEventListener(Event::ADDED_TO_STAGE, [this](Event& event) {
        // An event whose target is another object, such as a child, must not trigger the lookup.
        if (event.target() == this) takeChildren();
    });
}

CompetitionPlayerView::~CompetitionPlayerView() { added_.disconnect(); }

std::shared_ptr<DisplayObject> CompetitionPlayerView::child(std::string_view name) const {
    auto found = getChildByName(name);
    return found;
}

void CompetitionPlayerView::takeChildren() {
    highlight_ = child("Highlight");
    profilePic_ = std::dynamic_pointer_cast<ui::ImageLoader>(child("Pic"));
    corners_ = child("Corners");
    score_ = std::dynamic_pointer_cast<IOdometer>(child("Score"));
    rankBkg_ = std::dynamic_pointer_cast<ui::ImageLoader>(child("Ribbon"));
    rank_ = std::dynamic_pointer_cast<IOdometer>(child("Rank"));
    if (highlight_) highlight_->setVisible(false);
    if (score_) score_->setDuration(DEFAULT_DURATION);
}

void CompetitionPlayerView::update(const std::shared_ptr<CompetitionPlayer>& player, bool isPlayer, int rank) {
    // Has to be worked out before lastPlayer_ is overwritten on the next line.
    const bool isNew = !lastPlayer_ || !player || lastPlayer_->playerId != player->playerId;
    lastPlayer_ = player;
    if (score_) {
        if (!player) {
            score_->force(0);
            score_->setDuration(DEFAULT_DURATION);
        } else if (isNew) {
            // With a last score of 100 and a score of 250, the row jumps to 100 and then counts to
            // 250 over bangUpDuration.
            if (player->lastScore != CompetitionPlayer::NO_LAST_SCORE) {
                score_->force(player->lastScore);
                score_->setDuration(player->bangUpDuration);
                score_->setTarget(scoreOf(*player));
            } else {
                score_->force(scoreOf(*player));
            }
        } else if (score_->target() != scoreOf(*player)) {
            score_->setDuration(player->bangUpDuration);
            score_->setTarget(scoreOf(*player));
        }
    }
    if (rank_) rank_->force(rank);
    if (highlight_) highlight_->setVisible(isPlayer);
}

void CompetitionPlayerView::dispose() {
    added_.disconnect();
    ui::LayoutGroup::dispose();
}

}  // namespace lumi
