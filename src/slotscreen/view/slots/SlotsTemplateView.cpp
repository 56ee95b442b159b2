// The slot screen's construction, post-construction, properties, intro, hiding and pausing.

#include "slotscreen/view/slots/SlotsTemplateView.h"

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "core/error/ErrorReporting.h"
#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "platform/value/Object.h"
#include "screen/util/BaseViewUtil.h"
#include "screen/view/ScreenServices.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/util/SlotsAnticipationSignal.h"
#include "slots/util/SlotsFakeAnticipationSignal.h"
#include "slots/util/ReelEngine.h"
#include "slots/util/SlotsUtil.h"
#include "slotscreen/util/SlotsClientVersion.h"
#include "slotscreen/view/slots/ISymbolStreakPlayer.h"
#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"

namespace lumi {
namespace {

// The function-local static is built on first use, so a maker can be set from another file's
// static initialisation without depending on the order. It starts out empty.
SlotsTemplateView::ControlsMaker& controlsMaker() {
    static SlotsTemplateView::ControlsMaker maker;
    return maker;
}

// Drops the space character only; tabs and other white space stay. "Lucky  Star 7" becomes
// "LuckyStar7".
std::string withoutBlanks(std::string_view text) {
    std::string compact;
    for (char c : text)
        if (c != ' ') compact.push_back(c);
    return compact;
}

// A nullish value gives empty text without reaching the coercion.
std::string textOf(const Value& value) { return value.isNullish() ? std::string() : Coercion::toText(value); }

}  // namespace

// Screens already built keep the bar they have, because the maker is read only while a bar is
// being made.
void SlotsTemplateView::setControlsMaker(ControlsMaker maker) { controlsMaker() = std::move(maker); }

// An empty std::function tests false, so both a maker never set and one reset with an empty
// function lead to the real bar.
std::shared_ptr<BaseLayoutView> SlotsTemplateView::makeControls(int32_t specId) {
    if (const auto& maker = controlsMaker()) return maker(specId);
    return std::make_shared<SlotsTemplateControlsView>(specId);
}

// The parameter `theme` is moved from in the initialiser list, so the body must read `theme_`. The
// signals are made here, so their accessors can be dereferenced from construction on.
SlotsTemplateView::SlotsTemplateView(int32_t specId, std::string theme, std::vector<int32_t> initialStop)
    : specId_(specId),
      theme_(std::move(theme)),
      initialStop_(std::move(initialStop)),
      introComplete_(std::make_shared<BaseSignal>("introCompleteSignal")),
      soundBundleLoaded_(std::make_shared<BaseSignal>("soundBundleLoadedSignal")),
      freeSpinTransitionInComplete_(std::make_shared<BaseSignal>("freeSpinTransitionInCompleteSignal")),
      freeSpinTransitionOutComplete_(std::make_shared<BaseSignal>("freeSpinTransitionOutCompleteSignal")),
      showBonusGameIntroComplete_(std::make_shared<BaseSignal>("showBonusGameIntroComplete")),
      hideBonusGameIntroComplete_(std::make_shared<BaseSignal>("hideBonusGameIntroComplete")),
      showBonusGameOutroComplete_(std::make_shared<BaseSignal>("showBonusGameOutroComplete")) {
    // The machine's bundle is named after its theme.
    setName(theme_);
    setLayoutName(LAYOUT_NAME);
    _showActivity = false;

    controlsView_ = makeControls(specId_);
    // A raw pointer into the object that `controlsView_` owns, so it is valid only as long as that
    // member keeps this bar. The cast gives null for a null bar as well as for one of the wrong
    // type, and the check below stops both; later methods therefore use `controls_` unchecked.
    controls_ = dynamic_cast<ISlotsTemplateControls*>(controlsView_.get());
    if (!controls_) throw Error("The slot screen's control bar must be an ISlotsTemplateControls", 0, "ArgumentError");
    // The bar's paytable shows the machine's own pages, which its bundle holds.
    controls_->addPaytableBundleDependency(theme_);
    addSubView(CONTROLS_HOST, controlsView_);
    // The frame takes the bar as a weak pointer, so it does not prolong the bar's life.
    payoutView_ = std::make_shared<SlotsTemplatePayoutFrameView>(specId_, controlsView_);
    addSubView(PAYOUT_HOST, payoutView_);
}

SlotsTemplateView::~SlotsTemplateView() = default;

void SlotsTemplateView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    // Held weakly, so the screen does not keep the injector alive.
    injector_ = in.weak_from_this();
    in.fill(specs_);
    in.fill(mainScheduler_);
    in.fill(consoleLog_);
    in.fill(betResponse_);
    in.fill(slotsPlayer_);
    in.fill(anticipationSignal_, "SlotsAnticipation");
    in.fill(fakeAnticipationSignal_, "SlotsFakeAnticipation");
    in.fill(appVersion_, "appVersion");
    in.fill(appStoreVersion_, "appStoreVersion");
}

void SlotsTemplateView::postConstruct() {
    // A spec given through setSpec wins; the store is asked only when there is none.
    if (!spec_ && specs_) spec_ = SlotsUtil::getSlotsSpec(*specs_, specId_);
    if (spec_) {
        // `themeName_` loses its blanks while `theme_`, which names the screen and its bundle,
        // keeps them: the two can differ and are not interchangeable.
        themeName_ = withoutBlanks(spec_->theme());
        // The context is filled from the spec first, then with the screen's own entries, and all
        // of it before the base class's post-construction runs.
        BaseViewUtil::initializeViewContext(_viewContext, *spec_);
        auto context = _viewContext.asObject();
        context->set("theme", Value(themeName_));
        context->set("newCollectionsTray", Value(true));
        context->set("clientVersion",
                     Value(SlotsClientVersion::clientVersion(textOf(appVersion_), textOf(appStoreVersion_))));
        context->set("controlsName", Value(CONTROLS_NAME));
        BaseLayoutView::postConstruct();
    } else {
        // The missing spec is only reported here and the base post-construction is skipped; the
        // exception that fails the load comes later, from registerResources.
        ErrorReporting::current().reportClientError(
            "SlotsTemplateView", "No slot machine spec " + std::to_string(specId_) + " for the screen \"" + theme_ + "\"",
            std::nullopt, std::nullopt, Value::null());
    }
    // A monotonic reading is good for measuring elapsed time, not as a date.
    loadStartTime_ = ScreenServices::clock().monotonicMs();
}

void SlotsTemplateView::registerResources(const std::shared_ptr<ResourceBundle>&) {
    // Without its spec the machine cannot be built: the load fails and the screen goes.
    if (!spec_) throw Error("No slot machine spec " + std::to_string(specId_), 0, "Error");
}

void SlotsTemplateView::addedToStage() {
    // Without a main scheduler all three members stay as they were, null at first, which is why
    // their users test them before each call.
    if (!mainScheduler_) return;
    windowScheduler_ = mainScheduler_->createMiniProcessManager(WINDOW_SCHEDULER);
    particleScheduler_ = mainScheduler_->createMiniProcessManager(PARTICLES_SCHEDULER);
    spinScheduler_ = mainScheduler_->createMiniProcessManager(SPIN_SCHEDULER);
}

// Needs the screen to be owned by a shared_ptr already, so it cannot be used in the constructor.
std::shared_ptr<SlotsTemplateView> SlotsTemplateView::self() {
    return std::static_pointer_cast<SlotsTemplateView>(sharedFromThis());
}

// --- Properties ---

std::string SlotsTemplateView::reelState() const {
    return reelEngine_ ? reelEngine_->reelState() : std::string(ReelEngine::STATE_STOPPED);
}

void SlotsTemplateView::setProgressiveEnabled(bool enabled) {
    progressiveEnabled_ = enabled;
    controls_->setProgressiveEnabled(enabled);
}

void SlotsTemplateView::setBonusGameView(std::shared_ptr<SlotsTemplateBonusGameView> view) {
    // Without this test, setting the same view again would dispose it and then host the disposed
    // view.
    if (bonusGameView_ == view) return;
    // The member is emptied before the old view is removed, so code that runs during the removal
    // finds no bonus game here.
    if (auto previous = std::exchange(bonusGameView_, nullptr)) {
        previous->removeFromParent();
        previous->dispose();
    }
    bonusGameView_ = std::move(view);
    hostBonusGameView();
}

void SlotsTemplateView::hostBonusGameView() {
    // Needs both halves: a view set before the host is known simply waits in the member, and a
    // null view hosts nothing.
    if (bonusGameView_ && bonusGameHost_) bonusGameHost_->addChild(bonusGameView_);
}

// --- Intro, hiding and pausing ---

void SlotsTemplateView::doIntro() {
    // Events are not suppressed here, so the callback of a highlight still running can run before
    // the rest of the intro.
    killHighlightLines();
    controls_->doIntro();
    if (auto base = getControl("Base")) base->setVisible(true);
    for (const char* part : {"Free", "FreeSpin_Intro", "Bonus_Intro"}) {
        if (auto control = getControl(part)) control->setVisible(false);
    }
    auto intro = playAnimation(INTRO_ANIMATION);
    // Tracking the animation on the window scheduler lets pauseView hold it together with the
    // screen's other work.
    if (windowScheduler_ && intro) windowScheduler_->addTween(INTRO_ANIMATION, intro);
    // Dispatched whether or not the layout has the animation, and without waiting for its end, so
    // listeners must not take it as the moment the animation finished.
    introComplete();
}

void SlotsTemplateView::introComplete() { introComplete_->dispatch(); }

void SlotsTemplateView::finishIntro() {
    if (windowScheduler_ && windowScheduler_->hasAnimation("intro")) windowScheduler_->completeTween("intro");
}

void SlotsTemplateView::hideView() {
    if (auto base = getControl("Base")) base->setVisible(false);
    pauseView();
}

void SlotsTemplateView::showView() {
    if (auto base = getControl("Base")) base->setVisible(true);
    resumeView();
}

// The particle and spin schedulers are not paused here.
void SlotsTemplateView::pauseView() {
    if (windowScheduler_) windowScheduler_->pause();
    if (reelEngine_) reelEngine_->pause();
}

void SlotsTemplateView::resumeView() {
    if (windowScheduler_) windowScheduler_->resume();
    if (reelEngine_) reelEngine_->resume();
}

// This version always returns null, so callers must accept having no emitter.
std::shared_ptr<ParticleEmitterSprite> SlotsTemplateView::createParticleTouch() {
    if (auto dust = getControl("LuckyDust")) dust->setTouchable(false);
    return nullptr;
}

void SlotsTemplateView::removeStreakPlayer() {
    // The player is kept after it stops, so the member stays set.
    if (streakPlayer_) streakPlayer_->removeFromStage();
}

}  // namespace lumi
