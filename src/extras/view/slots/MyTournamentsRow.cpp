/*
 * Fills one result row from a reward and its machine. onLoad() looks the controls up once, and
 * display() can then be called again and again, setting the visibility of the rank, place, icon
 * and refund controls each time because a row is reused for other results.
 */
#include "extras/view/slots/MyTournamentsRow.h"

#include <string>

#include "extras/view/slots/MyTournamentsRowData.h"
#include "extras/view/slots/SideBarSubView.h"
#include "platform/display/DisplayObject.h"
#include "platform/ui/ImageLoader.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

MyTournamentsRow::MyTournamentsRow(Textures textures) : textures_(std::move(textures)) {}

void MyTournamentsRow::onLoad() {
    // A control that is missing or of another type becomes null here, and display() skips it.
    gameIcon_ = std::dynamic_pointer_cast<ui::ImageLoader>(getControl("GameIcon"));
    rankBkg_ = std::dynamic_pointer_cast<ui::ImageLoader>(getControl("RankBkg"));
    place_ = std::dynamic_pointer_cast<IOdometer>(getControl("Place"));
    prize_ = std::dynamic_pointer_cast<IOdometer>(getControl("Prize"));
    refund_ = getControl("Refund");
}

void MyTournamentsRow::display(const MyTournamentsRowData* data) {
    if (!data || !data->reward || !data->spec) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const TournamentPendingReward& reward = *data->reward;
    // Place 1 gives index 0 and place 4 gives 3, both inside the four rank icons. Place 5 gives 4
    // and place 0 gives -1, so the number is shown instead. A refund takes REFUND_ICON, which is
    // also past the four, and so shows "N/A".
    const int icon = reward.refund ? REFUND_ICON : reward.place - 1;
    const bool ranked = icon >= 0 && icon < static_cast<int>(SideBarSubView::RANKS.size());
    if (rankBkg_) {
        if (ranked && textures_) rankBkg_->setSource(textures_(SideBarSubView::RANKS[static_cast<std::size_t>(icon)]));
        rankBkg_->setVisible(ranked);
    }
    if (place_) {
        place_->setText(reward.refund ? "N/A" : std::to_string(reward.place));
        place_->setVisible(!ranked);
    }
    if (prize_) prize_->setValue(reward.rewardChips());
    if (gameIcon_) {
        if (textures_) gameIcon_->setSource(textures_("TC_" + data->spec->theme()));
        gameIcon_->setVisible(true);
    }
    if (refund_) refund_->setVisible(reward.refund);
}

}  // namespace lumi
