/*
 * Turns a pending competition reward into chips the player sees fly to the controls. Control runs
 * from show through collect and hide to landed, and the last two steps arrive through callbacks
 * bound with whileAlive. The claim is made and reward_ dropped before the chips fly, so won_ alone
 * carries the amount to landed. Player updates stay disabled from collect until landed, which adds
 * the chips and only then finishes the pop-up.
 */
#include "extras/view/competition/EndOfCompetitionAwardView.h"

#include <cmath>

#include "core/service/IViralService.h"
#include "core/signals/CompetitionAwardSignal.h"
#include "core/view/IChipSpinView.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Button.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/CompetitionPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"

namespace lumi {
namespace {

// Indexed by place minus 1; the last entry serves every other place.
constexpr const char* kHeaders[] = {"1stPlace", "2ndPlace", "3rdPlace", "NthPlace"};

}  // namespace

EndOfCompetitionAwardView::EndOfCompetitionAwardView() : CompetitionPopupView(NAME, LAYOUT, SINGLETON_ERROR) {}

void EndOfCompetitionAwardView::inject(Injector& in) {
    CompetitionPopupView::inject(in);
    signal_ = in.get<CompetitionAwardSignal>("ShowCompetitionAwardSignal");
}

void EndOfCompetitionAwardView::layoutComplete() {
    totalWon_ = getOdometer("TotalWonOdometer", true);
    for (const char* header : kHeaders) {
        if (auto control = getControl(header, true)) control->setVisible(false);
    }
    onButton("CollectButton", static_cast<void (SlotsTournamentPopupView::*)()>(&EndOfCompetitionAwardView::collect));
    listenToShow(signal_, true);
}

void EndOfCompetitionAwardView::onShow(const std::shared_ptr<CompetitionPendingReward>& reward,
                                       std::function<void()> onComplete) {
    show(Value(std::shared_ptr<HostObject>(reward)), std::move(onComplete));
}

void EndOfCompetitionAwardView::show(const Value& value, std::function<void()> done) {
    if (popupVisible()) return;
    auto reward = value.asHost<CompetitionPendingReward>();
    if (!reward) {
        if (done) done();
        return;
    }
    reward_ = reward;
    keepCallbacks(nullptr, std::move(done));
    // Place 2 gives index 1 and place 7 gives 3; a place of 0 or less also falls to 3, so the
    // index stays inside kHeaders.
    const int header = reward->place >= 1 && reward->place <= 3 ? reward->place - 1 : 3;
    for (int i = 0; i < 4; ++i) {
        if (auto control = getControl(kHeaders[i], true)) control->setVisible(i == header);
    }
    showPopup();
    setUpSharing();
    playOnShow();
    // A NaN or infinite payout counts as 0, since won_ is later added to the player's chips.
    won_ = std::isfinite(reward->payout) ? reward->payout : 0;
    if (totalWon_) {
        totalWon_->setDuration(0);
        totalWon_->force(won_);
    }
}

void EndOfCompetitionAwardView::collect() {
    if (closing_ || !shown_) return;
    closing_ = true;
    if (playerService_) playerService_->setDisablePlayerUpdate(true);
    if (shareSelected()) {
        shareFeed(whileAlive([](SlotsTournamentPopupView& v) { static_cast<EndOfCompetitionAwardView&>(v).hide(); }));
    } else {
        hide();
    }
}

void EndOfCompetitionAwardView::hide() {
    // Taken before booking: with 1000 chips and 250 won the flight gets 1250, while landed later
    // adds 250 to the balance held by then.
    const double total = (slotsPlayer_ ? slotsPlayer_->chips() : 0) + won_;
    Point start{0, 0};
    if (auto button = getButton("CollectButton", true)) {
        start = button->localToGlobal(Point{0, 0});
        start.x += button->width() / 2;
        start.y += button->height() / 2;
    }
    landed_ = false;
    auto onLanded = whileAlive([](SlotsTournamentPopupView& v) { static_cast<EndOfCompetitionAwardView&>(v).landed(); });
    dropFeedListeners();
    // The claim needs reward_, so it has to come before the reset below.
    if (reward_) {
        if (viral_) viral_->acceptPendingReward(reward_);
        if (slotsPlayer_) slotsPlayer_->removePendingReward(reward_);
    }
    reward_.reset();
    stopOnShow();
    playOnHide({});
    if (auto chipSpin = IChipSpinView::instance()) {
        chipSpin->playToControls(total, start, onLanded);
    } else {
        onLanded();
    }
}

void EndOfCompetitionAwardView::landed() {
    // The chips are added once even if the landing callback comes again; hide clears the flag
    // before each flight.
    if (landed_) return;
    landed_ = true;
    if (playerService_) playerService_->setDisablePlayerUpdate(false);
    if (slotsPlayer_) slotsPlayer_->setChips(slotsPlayer_->chips() + won_);
    setVisible(false);
    dropActivationListener();
    finish();
}

}  // namespace lumi
