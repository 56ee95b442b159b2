/*
 * Shows a notice for one reward and claims that reward when the player closes it. show keeps the
 * reward in reward_ until close sends it to the service, removes it from the inbox and starts the
 * common close.
 */
#include "extras/view/competition/CompetitionNoAwardView.h"

#include "core/service/IViralService.h"
#include "core/signals/CompetitionAwardSignal.h"
#include "platform/inject/Injector.h"
#include "server/dataModel/CompetitionPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"

namespace lumi {

CompetitionNoAwardView::CompetitionNoAwardView() : CompetitionPopupView(NAME, LAYOUT, SINGLETON_ERROR) {}

void CompetitionNoAwardView::inject(Injector& in) {
    CompetitionPopupView::inject(in);
    signal_ = in.get<CompetitionAwardSignal>("ShowCompetitionNoAwardSignal");
}

void CompetitionNoAwardView::layoutComplete() {
    onCloseButtons(static_cast<void (CompetitionPopupView::*)()>(&CompetitionNoAwardView::close));
    listenToShow(signal_, true);
}

void CompetitionNoAwardView::onShow(const std::shared_ptr<CompetitionPendingReward>& reward,
                                    std::function<void()> onComplete) {
    show(Value(std::shared_ptr<HostObject>(reward)), std::move(onComplete));
}

void CompetitionNoAwardView::show(const Value& value, std::function<void()> done) {
    // Returning before the assignment keeps the reward on screen as the one that close will claim.
    if (popupVisible()) return;
    reward_ = value.asHost<CompetitionPendingReward>();
    keepCallbacks(nullptr, std::move(done));
    showPopup();
    playOnShow();
}

void CompetitionNoAwardView::close() {
    // The same test as in closePopup, made earlier so that a press during the hide animation
    // claims nothing.
    if (closing_ || !shown_) return;
    if (reward_) {
        if (viral_) viral_->acceptPendingReward(reward_);
        if (slotsPlayer_) slotsPlayer_->removePendingReward(reward_);
    }
    reward_.reset();
    closePopup();
}

}  // namespace lumi
