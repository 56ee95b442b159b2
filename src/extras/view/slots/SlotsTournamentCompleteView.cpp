/*
 * Shows a tournament reward and pays it out visually when the player collects it. onShow stores
 * the reward and fills the controls; onCollect leads, directly or after the feed post, to hide,
 * which claims the reward and starts the chip flight. The landing of the chips, not the end of the
 * hide animation, finishes the pop-up and hands control back to the queue. Player updates stay
 * paused from the collect step until that landing.
 */
#include "extras/view/slots/SlotsTournamentCompleteView.h"

#include "controls/layout/extensions/OrdinalFormatter.h"
#include "core/service/IViralService.h"
#include "core/view/IChipSpinView.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToggleButton.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/dataModel/spec/StartupData.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

SlotsTournamentCompleteView::SlotsTournamentCompleteView() : SlotsTournamentPopupView(NAME, true, SINGLETON_ERROR) {}

void SlotsTournamentCompleteView::inject(Injector& in) {
    SlotsTournamentPopupView::inject(in);
    in.fill(specs_);
}

std::string SlotsTournamentCompleteView::placeText(int32_t place) {
    OrdinalFormatter ordinal;
    ordinal.setUseLowerCase(false);
    return ordinal.format(place) + " PLACE";
}

std::shared_ptr<DisplayObject> SlotsTournamentCompleteView::gameIcon() { return getControl("GameIcon", true); }
std::shared_ptr<DisplayObject> SlotsTournamentCompleteView::placeLabel() { return getControl("PlaceLabel", true); }
std::shared_ptr<IOdometer> SlotsTournamentCompleteView::totalWon() {
    return std::dynamic_pointer_cast<IOdometer>(getControl("TotalWonOdometer", true));
}
std::shared_ptr<ui::ToggleButton> SlotsTournamentCompleteView::shareToggle() {
    return std::dynamic_pointer_cast<ui::ToggleButton>(getControl("ShareToggle", true));
}
std::shared_ptr<ui::Button> SlotsTournamentCompleteView::collectButton() {
    return std::dynamic_pointer_cast<ui::Button>(getControl("CollectButton", true));
}

void SlotsTournamentCompleteView::layoutComplete() {
    // The cast to a base member pointer is valid because the step is only ever called on this same
    // object, which has the derived type.
    onButton("CollectButton", static_cast<void (SlotsTournamentPopupView::*)()>(&SlotsTournamentCompleteView::onCollect));
}

void SlotsTournamentCompleteView::onShow(const Value& reward, std::function<void()> onComplete, std::function<void()> done) {
    if (popupVisible()) return;
    // Also clears closing_, which lets Collect work again for this showing.
    keepCallbacks(std::move(onComplete), std::move(done));
    reward_ = reward.asHost<TournamentPendingReward>();
    // Without a reward the pop-up still opens, with 0 chips, no sound and the text for place 0.
    const double chips = reward_ ? reward_->rewardChips() : 0;
    if (chips > 0 && localSoundManager()) localSoundManager()->playSoundFromList(ON_SHOW);
    showGameIcon();
    if (auto label = std::dynamic_pointer_cast<ui::Label>(placeLabel()))
        label->setText(placeText(reward_ ? reward_->place : 0));
    showPopup();
    setUpSharing();
    playOnShow();
    if (auto odometer = totalWon()) odometer->force(chips);
}

void SlotsTournamentCompleteView::showGameIcon() {
    auto icon = std::dynamic_pointer_cast<ui::ImageLoader>(gameIcon());
    auto startup = specs_ ? specs_->startupData().asHost<StartupData>() : nullptr;
    if (!icon || !startup || !reward_) return;
    for (const auto& spec : startup->slotSpecs) {
        if (!spec || spec->id() != reward_->specId) continue;
        // The first machine of that id; without its card the layout's icon stays.
        auto machine = std::dynamic_pointer_cast<SlotMachineSpec>(spec);
        const std::string texture = "TC_" + (machine ? machine->theme() : std::string());
        if (machine && hasTexture(texture)) icon->setSource(getTexture(texture));
        return;
    }
}

void SlotsTournamentCompleteView::onCollect() {
    if (closing_ || !shown_) return;
    // Stays set until the next showing, so a second press during the feed post or the chip flight
    // cannot claim twice.
    closing_ = true;
    if (playerService_) playerService_->setDisablePlayerUpdate(true);
    if (shareSelected()) {
        shareFeed(whileAlive([](SlotsTournamentPopupView& v) { static_cast<SlotsTournamentCompleteView&>(v).hide(); }));
    } else {
        hide();
    }
}

void SlotsTournamentCompleteView::hide() {
    // Both amounts are read before the reward is claimed and reset below. With a balance of 1000
    // and a reward of 250, the chips fly towards a total of 1250.
    const double chips = reward_ ? reward_->rewardChips() : 0;
    const double total = (slotsPlayer_ ? slotsPlayer_->chips() : 0) + chips;
    Point start{0, 0};
    if (auto button = collectButton()) {
        // The flight starts at the button's middle: a global origin of (100, 400) and a size of
        // 200 by 60 give (200, 430). Without the button it starts at (0, 0).
        start = button->localToGlobal(Point{0, 0});
        start.x += button->width() / 2;
        start.y += button->height() / 2;
    }
    // Arms onChipSpinComplete for one run; it must precede both the flight and the direct call at
    // the end.
    landed_ = false;
    auto landed = whileAlive([](SlotsTournamentPopupView& v) { static_cast<SlotsTournamentCompleteView&>(v).onChipSpinComplete(); });
    auto chipSpin = IChipSpinView::instance();
    dropFeedListeners();
    if (reward_) {
        if (viral_) viral_->acceptPendingReward(reward_);
        if (slotsPlayer_) slotsPlayer_->removePendingReward(reward_);
    }
    reward_.reset();
    stopOnShow();
    // No continuation is passed, because finishing here as well would hand back before the chips
    // land.
    playOnHide({});
    if (chipSpin) chipSpin->playToControls(total, start, landed);
    else landed();
}

void SlotsTournamentCompleteView::onChipSpinComplete() {
    // Repeated landing reports stop here, so updates resume and the callbacks run once per
    // collect.
    if (landed_) return;
    landed_ = true;
    if (playerService_) playerService_->setDisablePlayerUpdate(false);
    // The pop-up is already invisible when finish runs the callbacks.
    setVisible(false);
    dropActivationListener();
    finish();
}

}  // namespace lumi
