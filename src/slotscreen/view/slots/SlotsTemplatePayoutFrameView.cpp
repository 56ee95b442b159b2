// The payout frame's construction, life cycle, requests and the mystery jackpot's chest.

#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"

#include <cmath>

#include "core/controller/IStatsController.h"
#include "core/model/CTRLimiterModel.h"
#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/util/DeviceProfile.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/Control.h"
#include "platform/inject/Injector.h"
#include "platform/value/Object.h"
#include "screen/util/BaseViewUtil.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/SlotsUtil.h"

namespace lumi {

// Sets up the payout frame, holds the request for a celebration until the layout is ready, and
// runs the mystery jackpot's chest. Construction and postConstruct fix the layout and theme, and
// addedToStage makes the schedulers and the touch area. A request and the layout may arrive in
// either order: initPayoutFrameAndPlay stores the request, and whichever of it and
// setLayoutComplete comes second shows the frame. The chest methods record the last state asked
// for and play its animation on the frame's scheduler. Removal from the stage undoes the stage
// set-up and returns the keep-alive hold.
SlotsTemplatePayoutFrameView::SlotsTemplatePayoutFrameView(int32_t specId, std::weak_ptr<BaseLayoutView> controls)
    : specId_(specId), controls_(std::move(controls)), frameShown_(std::make_shared<BaseSignal>("frameShown")) {
    setName(SCREEN_NAME);
    setLayoutName(LAYOUT_NAME);
    _showActivity = false;
}

SlotsTemplatePayoutFrameView::~SlotsTemplatePayoutFrameView() = default;

void SlotsTemplatePayoutFrameView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(specs_);
    in.fill(mainScheduler_);
    in.fill(slotsService_);
    in.fill(stats_);
    in.fill(limiter_);
    // Both signals have the same type, so they are told apart by name.
    in.fill(finished_, "SlotsPayoutFrameFinishedSignal");
    in.fill(showPaytable_, "ShowPaytableSignal");
}

void SlotsTemplatePayoutFrameView::postConstruct() {
    if (specs_) spec_ = SlotsUtil::getSlotsSpec(*specs_, specId_);
    if (spec_) {
        BaseViewUtil::initializeViewContext(_viewContext, *spec_);
        theme_ = spec_->theme();
    } else {
        theme_ = DEFAULT_THEME;
    }
    // The theme needs an object to be stored in. Without a spec nothing above has filled the
    // context, so an empty object is made here when there is none.
    if (!_viewContext.asObject()) _viewContext = Value(Object::make());
    _viewContext.asObject()->set("theme", Value(theme_));
    // Runs last so that the base class finds the theme already in the context.
    BaseLayoutView::postConstruct();
}

// Works only while a shared pointer owns the view, so it must not be called from the constructor.
std::shared_ptr<SlotsTemplatePayoutFrameView> SlotsTemplatePayoutFrameView::self() {
    return std::static_pointer_cast<SlotsTemplatePayoutFrameView>(sharedFromThis());
}

// --- Life cycle ---

void SlotsTemplatePayoutFrameView::addedToStage() {
    // Without a main scheduler no frame schedulers are made here, which is why their users test
    // for null.
    if (mainScheduler_) {
        scheduler_ = mainScheduler_->createMiniProcessManager(SCHEDULER);
        particleScheduler_ = mainScheduler_->createMiniProcessManager(PARTICLES_SCHEDULER);
    }
    if (!touchArea_) {
        auto s = stage();
        // Covers the whole stage, or a single unit when there is no stage to measure. It starts
        // hidden and fully transparent.
        touchArea_ = std::make_shared<Quad>(s ? s->stageWidth() : 1, s ? s->stageHeight() : 1);
        touchArea_->setName("PayoutFrameTouchArea");
        touchArea_->setAlpha(0);
        touchArea_->setVisible(false);
        // The area is a child of the stage and not of this view, so it does not leave with the
        // frame; removeFromStage has to detach it.
        if (s) s->addChild(touchArea_);
    }
}

void SlotsTemplatePayoutFrameView::layoutComplete() {
    const auto* profile = DeviceProfile::current();
    // The dismiss control appears on the web alone, and stays hidden when no device profile is
    // known.
    setControlVisible("popup.dismiss", profile && profile->isWeb());
    emitter_ = getControl("spray.coins");
    // Keeps the coin spray from taking touches meant for what lies beneath it.
    if (emitter_) emitter_->setTouchable(false);
    mysteryJackpotButton_ = std::dynamic_pointer_cast<ui::Control>(getControl("MysteryJackpotButton"));
    if (mysteryJackpotButton_) {
        hasMysteryJackpotButton_ = true;
        // The enabled state may have been set before the button existed, so the remembered value
        // is applied now.
        mysteryJackpotButton_->setIsEnabled(mysteryJackpotButtonEnabled_);
    }
}

void SlotsTemplatePayoutFrameView::setMysteryJackpotButtonEnabled(bool enabled) {
    mysteryJackpotButtonEnabled_ = enabled;
    if (mysteryJackpotButton_) mysteryJackpotButton_->setIsEnabled(enabled);
}

void SlotsTemplatePayoutFrameView::removeFromStage() {
    // Disconnected first, so that completing the tweens below cannot reach the emitter's handler.
    emitterDone_.disconnect();
    if (scheduler_) {
        // The tweens are completed while the scheduler still exists; it is killed further down.
        scheduler_->completeAllTweens(true);
        scheduler_->purge();
    }
    // A frame that goes while shown gives its hold back.
    releaseKeepAlive();
    if (mainScheduler_) {
        for (const auto& scheduler : {scheduler_, particleScheduler_})
            if (scheduler) mainScheduler_->killMiniProcessManagerInstance(scheduler.get());
    }
    if (touchArea_) touchArea_->removeFromParent();
}

// --- Requests ---

void SlotsTemplatePayoutFrameView::initPayoutFrameAndPlay(double winAmount, bool bigWin, bool mysteryJackpot,
                                                          double progressiveWinAmount, int32_t progressiveTier,
                                                          bool autoSpin, std::string winType, Value ogRewardClaimData,
                                                          Completion onComplete) {
    applyOpenGraph();
    winAmount_ = winAmount;
    bigWin_ = bigWin;
    mysteryJackpotWin_ = mysteryJackpot;
    progressiveWinAmount_ = progressiveWinAmount;
    progressiveTier_ = progressiveTier;
    autoSpin_ = autoSpin;
    winType_ = std::move(winType);
    ogRewardClaimData_ = std::move(ogRewardClaimData);
    onComplete_ = std::move(onComplete);
    // All fields are stored before this test, because showPayoutFrame takes no arguments and must
    // find the request in them.
    if (layoutComplete_) {
        showPayoutFrame();
    } else {
        // A flag rather than a queue: setLayoutComplete shows whatever request the fields hold at
        // that moment.
        launchPending_ = true;
    }
}

void SlotsTemplatePayoutFrameView::setLayoutComplete() {
    applyOpenGraph();
    setControlVisible("popup", false);
    if (touchArea_) touchArea_->setVisible(false);
    layoutComplete_ = true;
    // The flag is cleared as it is read, so a second call does not show the same request again.
    // This comes after the pop-up and touch area are hidden, since the other order would hide a
    // frame just shown.
    if (std::exchange(launchPending_, false)) showPayoutFrame();
}

// The publish buttons and the plain close button exclude each other, and the feed text is hidden
// in both cases. It runs for each request and again at the layout, as controls may be absent
// before then.
void SlotsTemplatePayoutFrameView::applyOpenGraph() {
    // Without a limiter nothing limits the publish.
    const bool allowed = !limiter_ || limiter_->allowOGPublish();
    setControlVisible("openGraphButtonGroup", allowed);
    setControlVisible("okFeedCloseButton", !allowed);
    setControlVisible("sendFeedTextGroup", false);
}

void SlotsTemplatePayoutFrameView::setControlVisible(const char* name, bool visible) {
    if (auto control = getControl(name)) control->setVisible(visible);
}

void SlotsTemplatePayoutFrameView::releaseKeepAlive() {
    // Clearing the flag while reading it means one hold is given back once, even if both a caller
    // and removeFromStage release it.
    if (!std::exchange(keepAliveHeld_, false)) return;
    if (slotsService_) slotsService_->stopAutoKeepAlive();
}

// --- The mystery jackpot's chest ---

void SlotsTemplatePayoutFrameView::setMysteryJackpotHelpPage(const Value& page) {
    // Other kinds of value are rejected before coercion, and text that yields no number is
    // rejected after it. In both cases the previous page stays.
    if (!page.isNumber() && !page.isString()) return;
    const double number = Coercion::toNumber(page);
    if (std::isnan(number)) return;
    mysteryJackpotHelpPage_ = Coercion::toInt32(number);
}

void SlotsTemplatePayoutFrameView::showMysteryJackpotChest() {
    mysteryJackpot_ = MysteryJackpot::ChestShown;
    playOnScheduler("ShowMysteryJackpotChest");
}

void SlotsTemplatePayoutFrameView::hideMysteryJackpotChest(bool hasMysteryJackpot) {
    // A machine without a mystery jackpot keeps its recorded state, so it is not marked as having
    // a hidden chest.
    if (!hasMysteryJackpot) return;
    mysteryJackpot_ = MysteryJackpot::ChestHidden;
    playOnScheduler("HideMysteryJackpotChest");
}

void SlotsTemplatePayoutFrameView::disableMysteryJackpot() {
    mysteryJackpot_ = MysteryJackpot::Disabled;
    playOnScheduler("DisableJackpot");
}

void SlotsTemplatePayoutFrameView::showMysteryJackpotHelp() {
    // The page is 0 until setMysteryJackpotHelpPage accepts a value.
    if (showPaytable_) showPaytable_->dispatch({Value(mysteryJackpotHelpPage_)});
}

void SlotsTemplatePayoutFrameView::playOnScheduler(const char* animation) {
    // Tracked while it plays; one of the name still playing is completed first.
    if (scheduler_) scheduler_->completeTween(animation, true);
    // Without a scheduler the animation still plays, but nothing tracks it, so a repeated call
    // cannot complete the earlier one.
    auto played = playAnimation(animation);
    if (played && scheduler_) scheduler_->addTween(animation, played);
}

}  // namespace lumi
