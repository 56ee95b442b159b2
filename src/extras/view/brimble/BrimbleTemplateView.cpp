// The charge-meter game's construction, life on the stage, layout completion, listeners,
// balance, tuning values and tile prices.

#include "extras/view/brimble/BrimbleTemplateView.h"

#include <cmath>

#include "core/controller/IStatsController.h"
#include "core/error/ErrorReporting.h"
#include "core/model/ConsoleModel.h"
#include "core/model/DelayedEventsModel.h"
#include "core/model/MessageBoxData.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/GoToGameSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/ViewLayerManager.h"
#include "extras/ui/controls/BrimblePrizeDisplayObjectContainer.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "platform/tween/Animation.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "screen/view/ScreenServices.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ActionModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/PlayBlackjack.h"
#include "server/processes/PlaySlots.h"
#include "server/processes/PlayVideoPoker.h"
#include "server/processes/ShowLobbyView.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "slots/dataModel/slots/BrimbleMachineState.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/signals/SlotsBetFailure.h"
#include "slots/util/SlotsUtil.h"
#include "slotscreen/util/SlotsGameFlow.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {

using SlotsGameFlow::intArg;
using SlotsGameFlow::textArg;

// The control bar and the payout frame are built here, before injection, so nothing in the
// constructor may rely on the spec, the player or the bank. Both become sub-views under the host
// names the layout provides.
BrimbleTemplateView::BrimbleTemplateView(int32_t specId, std::string theme)
    : specId_(specId), theme_(std::move(theme)) {
    // The game's bundle is named after its theme.
    setName(theme_);
    setLayoutName(LAYOUT_NAME);
    controlsView_ = SlotsTemplateView::makeControls(specId_);
    // A non-owning pointer into the object that controlsView_ holds, so it stays valid just as
    // long as that member does. The throw below lets the rest of the class use controls_ without a
    // null test.
    controls_ = dynamic_cast<ISlotsTemplateControls*>(controlsView_.get());
    if (!controls_) throw Error("The charge-meter game's control bar must be an ISlotsTemplateControls", 0, "ArgumentError");
    // The bar's paytable shows the game's own pages, which its bundle holds.
    controls_->addPaytableBundleDependency(theme_);
    addSubView(CONTROLS_HOST, controlsView_);
    payoutView_ = std::make_shared<SlotsTemplatePayoutFrameView>(specId_, controlsView_);
    addSubView(PAYOUT_HOST, payoutView_);
}

BrimbleTemplateView::~BrimbleTemplateView() = default;

void BrimbleTemplateView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(layers_);
    in.fill(specs_);
    in.fill(mainScheduler_);
    in.fill(slots_);
    in.fill(bank_);
    in.fill(player_);
    in.fill(actions_);
    in.fill(delayedEvents_);
    in.fill(popups_);
    in.fill(promotions_);
    in.fill(statsController_);
    in.fill(consoleLog_);
    in.fill(betResponse_);
    in.fill(betFailure_);
    in.fill(messageBox_);
    in.fill(progressTracker_);
    // Many of the signals are plain BaseSignal members, so the type alone can't tell them apart
    // and each is asked for by name.
    in.fill(leaveSignal_, "LeaveSignal");
    in.fill(playVideoPoker_, "PlayVideoPokerSignal");
    in.fill(playBlackjack_, "PlayBlackjackSignal");
    in.fill(goToTournaments_, "GoToTournamentsSignal");
    in.fill(startProcessing_, "StartProcessingActions");
    in.fill(stopProcessing_, "StopProcessingActions");
    in.fill(showSpinner_, "ShowSpinnerSignal");
    in.fill(hideSpinner_, "HideSpinnerSignal");
    in.fill(showLoading_, "ShowLoadingViewSignal");
    in.fill(hideLoading_, "HideLoadingViewSignal");
    in.fill(checkChallengeProgress_, "CheckChallengeProgressSignal");
    in.fill(processNextAction_, "ProcessNextActionSignal");
    in.fill(payoutFinished_, "SlotsPayoutFrameFinishedSignal");
    // These have classes of their own.
    std::shared_ptr<GoToGameSignal> goToGame;
    // The member is a pointer to BaseSignal, so the signal is filled into a local of its own class
    // and then converted. If the fill fails, the member stays null and listenTo later skips it.
    if (in.fill(goToGame, "GoToGameSignal")) goToGame_ = goToGame;
    std::shared_ptr<GoToLobbySignal> goToLobby;
    if (in.fill(goToLobby, "GoToLobbySignal")) goToLobby_ = goToLobby;
    std::shared_ptr<PopupSignal> showStore;
    if (in.fill(showStore, "ShowStoreSignal")) showStore_ = showStore;
    std::shared_ptr<ShowLevelUpSignal> showLevelUp;
    if (in.fill(showLevelUp, "ShowLevelUpSignal")) showLevelUp_ = showLevelUp;
}

// A spec handed over through setSpec wins; the lookup by specId_ runs only when there is none.
// Without any spec the base class's postConstruct is skipped and the problem is reported, but the
// start time and the first state are still set.
void BrimbleTemplateView::postConstruct() {
    if (!spec_ && specs_) spec_ = SlotsUtil::getSlotsSpec(*specs_, specId_);
    if (spec_) {
        themeName_ = spec_->getThemeName();
        BaseLayoutView::postConstruct();
    } else {
        ErrorReporting::current().reportClientError(
            "BrimbleTemplateView", "No slot machine spec " + std::to_string(specId_) + " for the game \"" + theme_ + "\"",
            std::nullopt, std::nullopt, Value::null());
    }
    // The starting point for the load time that layoutComplete sends as a statistic. It uses the
    // monotonic clock, so a change of the wall clock doesn't distort the difference.
    loadStartTime_ = ScreenServices::clock().monotonicMs();
    state_ = IDLE;
}

std::shared_ptr<BrimbleTemplateView> BrimbleTemplateView::self() {
    return std::static_pointer_cast<BrimbleTemplateView>(sharedFromThis());
}

std::function<void()> BrimbleTemplateView::whileAlive(std::function<void(BrimbleTemplateView&)> step) {
    // The wrapped step holds the view weakly, so a stored callback doesn't keep the screen alive.
    // The lock keeps it alive while the step runs, and the tornDown test covers a view that
    // something still references after its teardown.
    std::weak_ptr<BrimbleTemplateView> weak = self();
    return [weak, step = std::move(step)] {
        auto view = weak.lock();
        if (view && !view->tornDown()) step(*view);
    };
}

void BrimbleTemplateView::reportOnce(const std::string& what, const std::string& message) {
    // The key joins both texts, and insert tells whether it is new. Two different missing keys
    // therefore give two reports, while the same key read on every play gives one.
    if (!reported_.insert(what + ":" + message).second) return;
    ErrorReporting::current().reportClientError("BrimbleTemplateView", what + ": " + message, std::nullopt,
                                                std::nullopt, Value::null());
}

// --- On the stage ---

void BrimbleTemplateView::addedToStage() {
    // Without the main scheduler the screen has no scheduler of its own, which is why the other
    // methods test windowScheduler_ before using it.
    if (!mainScheduler_) return;
    windowScheduler_ = mainScheduler_->createMiniProcessManager(WINDOW_SCHEDULER);
    // The seat is kept while the game loads.
    std::weak_ptr<ISlotsService> slots = slots_;
    // The timer captures the service weakly and not the view, so neither is kept alive by it.
    keepAlive_ = windowScheduler_->timedCall(
        [slots] {
            if (auto service = slots.lock()) service->keepAlive();
        },
        KEEP_ALIVE_PERIOD);
}

void BrimbleTemplateView::removeFromStage() {
    stopListeningToPlay();
    // The screen's scheduler is emptied first and only then given up by the main scheduler that
    // created it in addedToStage.
    if (windowScheduler_) {
        windowScheduler_->completeAllTweens(true);
        windowScheduler_->purge();
        if (mainScheduler_) mainScheduler_->killMiniProcessManagerInstance(windowScheduler_.get());
    }
    // layoutComplete drops the timer too; this covers a view that leaves the stage before its
    // layout is done.
    keepAlive_.reset();
}

void BrimbleTemplateView::layoutComplete() {
    // 1. The screen's listeners, for its life.
    registerListeners();
    // 2. Loaded: the seat no longer needs the keep-alive.
    if (keepAlive_ && windowScheduler_) windowScheduler_->remove(keepAlive_.get());
    keepAlive_.reset();
    // 3.
    if (player_ && player_->ftue && statsController_) {
        // A copy of the shared counter, so that setting the qualifier leaves the constant
        // untouched. The value sent is the number of milliseconds since postConstruct.
        Counter sit = IStatsController::FUNNEL_SIT_COMPLETE;
        sit.qualifier = std::to_string(specId_);
        statsController_->event(sit, static_cast<double>(ScreenServices::clock().monotonicMs() - loadStartTime_));
    }
    // 4.-5. The count-up steps and the tuning values.
    const auto own = resourceBundle();
    if (auto bangups = own ? own->getJSON("Bangups") : nullptr) controls_->setBangups(bangups->data(), localSoundManager());
    const auto variables = own ? own->getJSON("Variables") : nullptr;
    // After this line variables_ is always an object: a missing resource, or one whose top level
    // is something else, becomes an empty object. Lookups then fall through to their defaults. It
    // must be set before any step that reads a tuning value.
    variables_ = variables && variables->data().asObject() ? variables->data() : Value(Object::make());
    // 6. The bar's count reaching its target ends the frame's coin spray.
    std::weak_ptr<SlotsTemplatePayoutFrameView> payout = payoutView_;
    // The handler holds the payout frame weakly, since the listener would otherwise share in its
    // ownership.
    listenerManager().addSignalListener(controls_->targetReachedSignal(), [payout](const ValueList&) {
        if (auto frame = payout.lock()) frame->onBangupComplete();
    });
    payoutView_->disableMysteryJackpot();
    // 7.-11.
    startProcessingActions();
    // Forced, so that the opening balance appears at once instead of counting up from the initial
    // 0.
    setTotalChips(player_ ? player_->tableBalance() : 0, true);
    if (popups_) popups_->clear();
    initCharge();
    playTracked("OnLayoutComplete", "OnLayoutComplete");
    // 12.-15.
    setContextValue("gameMode", Value("Base"));
    controls_->enableBetSpinControls();
    controls_->hideFreeSpinControls();
    if (player_ && player_->ftue && player_->hasFtueSpins) controls_->hideNonFtueContent();
    if (inTournament()) showTournamentPlays();
    controls_->showControls();
    controls_->hideSkipButton();
    // 16.
    if (delayedEvents_) delayedEvents_->processDelayedEvents(DelayedEventsModel::ALL_FLAGS);
    checkPendingRewards();
    // 17.
    machineState_ = bank_ ? std::dynamic_pointer_cast<BrimbleMachineState>(bank_->machineState) : nullptr;
    // A sit without a prize board prices the tiles from the standard one.
    if (!machineState_) machineState_ = std::make_shared<BrimbleMachineState>();
    // The tiles must be collected before they are priced, and the pricing also reads
    // machineState_, so these steps can't be swapped. The reset flag makes this first pass mark
    // the big prizes as well.
    initPrizes();
    setPrizeValues(true);
}

void BrimbleTemplateView::showTournamentPlays() {
    const double totalBet = controls_->getTotalBet();
    // Without a bet there is nothing to count plays in.
    double total = 0, made = 0;
    if (totalBet > 0 && spec_ && std::isfinite(spec_->tournamentStartingCredits)) {
        // Plays are counted in whole bets. With 1000 starting credits and a bet of 30 the total is
        // floor(33.3) = 33; with 700 chips left, floor(23.3) = 23 plays remain, so 33 - 23 = 10
        // are made. Without a player the chips count as 0, and every play counts as made.
        total = std::floor(spec_->tournamentStartingCredits / totalBet);
        made = total - std::floor((player_ ? player_->tournamentChips() : 0) / totalBet);
    }
    controls_->setFreeSpinsTotalAmount(total);
    controls_->setFreeSpinsRemainingAmount(made);
    std::shared_ptr<SlotMachinePlayer> own;
    // playerId is tested before it is dereferenced, as a player may have no id yet. If no entry or
    // no payout is found, the win amount is set to 0 explicitly.
    if (bank_ && player_ && player_->playerId()) own = bank_->getPlayerById(*player_->playerId());
    if (own && own->payout > 0) {
        controls_->forceWinAmount(own->payout);
        controls_->showWinAmountAnimation();
    } else {
        controls_->forceWinAmount(0);
    }
    controls_->setFreeSpinControlsAlwaysUp(true);
    controls_->showFreeSpinControls();
}

bool BrimbleTemplateView::inTournament() const { return bank_ && bank_->isInTournament(); }

// --- Listeners ---

void BrimbleTemplateView::listenTo(BaseSignal* signal,
                                   std::function<void(BrimbleTemplateView&, const ValueList&)> handler) {
    // A signal that injection didn't supply is skipped here, so registerListeners can pass its
    // pointers unchecked. Handlers get the view as an argument and needn't capture it, which would
    // risk a dangling pointer or an ownership cycle.
    if (!signal) return;
    std::weak_ptr<BrimbleTemplateView> weak = self();
    listenerManager().addSignalListener(*signal, [weak, handler = std::move(handler)](const ValueList& values) {
        auto view = weak.lock();
        if (view && !view->tornDown()) handler(*view, values);
    });
}

void BrimbleTemplateView::registerListeners() {
    using V = BrimbleTemplateView;
    listenTo(startProcessing_.get(), [](V& v, const ValueList&) { v.startProcessingActions(); });
    listenTo(stopProcessing_.get(), [](V& v, const ValueList&) { v.stopProcessingActions(); });
    if (player_) {
        listenTo(&player_->onChipsChanged(), [](V& v, const ValueList& values) {
            // A signal without values leaves the balance alone, while a first value that isn't a
            // number is shown as 0.
            if (!values.empty()) v.setTotalChips(values[0].asNumber().value_or(0));
        });
        listenTo(&player_->onLevelChanged(), [](V& v, const ValueList&) { v.onLevelChanged(); });
    }
    listenTo(leaveSignal_.get(), [](V& v, const ValueList&) {
        // The layer manager is locked before leaving, so the lobby step can still be added
        // whatever doLeave does to the view.
        auto layers = v.layers_.lock();
        v.doLeave();
        if (layers) layers->layerAddChild("hidden", std::make_shared<ShowLobbyView>());
    });
    listenTo(goToGame_.get(), [](V& v, const ValueList& values) {
        const int32_t specId = intArg(values, 0, 0), gameId = intArg(values, 1, -1);
        v.leaveThen(std::make_shared<PlaySlots>(specId, gameId));
    });
    listenTo(playVideoPoker_.get(), [](V& v, const ValueList& values) {
        const int32_t specId = intArg(values, 0, 0);
        v.leaveThen(std::make_shared<PlayVideoPoker>(specId));
    });
    listenTo(playBlackjack_.get(), [](V& v, const ValueList& values) {
        v.leaveThen(std::make_shared<PlayBlackjack>(textArg(values, 0)));
    });
    listenTo(goToTournaments_.get(), [](V& v, const ValueList&) {
        v.leaveThen(std::make_shared<ShowLobbyView>(std::string("TOURNAMENTS"), -1));
    });
    listenTo(goToLobby_.get(), [](V& v, const ValueList& values) {
        v.leaveThen(std::make_shared<ShowLobbyView>(textArg(values, 0), intArg(values, 1, -1)));
    });
    listenTo(&controls_->betAmountSetSignal(), [](V& v, const ValueList&) { v.onBetChanged(); });
    listenTo(&controls_->spinButtonSignal(), [](V& v, const ValueList&) { v.onPlayButtonPressed(); });
    listenTo(&controls_->checkFtueSignal(), [](V& v, const ValueList&) { v.checkFtueComplete(); });
}

// --- Balance and tuning ---

void BrimbleTemplateView::setTotalChips(double value, bool force) {
    // This test comes before the one for force: forcing removes the count-up time but doesn't
    // write an unchanged balance again.
    if (value == shownBalance_) return;
    // With a line bet of 5 and 100 shown, 104 counts up over 1 s, 110 over 3 s because the rise of
    // 10 exceeds 5, and 90 appears at once. A rise of exactly 5 still takes 1 s.
    double seconds = 1;
    if (value < shownBalance_ || force) {
        seconds = 0;
    } else if (value - shownBalance_ > controls_->lineBet()) {
        seconds = 3;
    }
    // A layout element bound to the balance finds its time and speed already set.
    setContextValue("totalCreditsTime", Value(seconds));
    setContextValue("totalCreditsDigitSpeed", Value(0.1));
    setContextValue("totalCredits", Value(value));
    // This is the balance last sent to the layout, not the digits visible halfway through a
    // count-up, so the next change is measured from the target.
    shownBalance_ = value;
}

double BrimbleTemplateView::variableNumber(std::string_view key) {
    const auto object = variables_.asObject();
    const Value value = object ? object->get(key) : Value();
    // NaN and infinite values are treated like a missing key, so callers can calculate with the
    // result without checking it.
    if (auto number = value.asNumber(); number && std::isfinite(*number)) return *number;
    reportOnce("Variables", "no number \"" + std::string(key) + "\"");
    return 0;
}

std::string BrimbleTemplateView::variableText(std::string_view key) {
    const auto object = variables_.asObject();
    const Value value = object ? object->get(key) : Value();
    if (auto text = value.asString()) return std::string(*text);
    reportOnce("Variables", "no text \"" + std::string(key) + "\"");
    // The fallback is an easing name whatever the key, so it suits only entries that name an
    // easing.
    return LINEAR_EASE;
}

std::vector<std::string> BrimbleTemplateView::variableList(std::string_view key) {
    const auto object = variables_.asObject();
    const Value value = object ? object->get(key) : Value();
    std::vector<std::string> out;
    if (const auto list = value.asArray()) {
        // A null entry becomes an empty string rather than being dropped, so the positions in the
        // list are kept. A list that is present but empty is returned without a report.
        for (const Value& entry : list->dense) out.push_back(entry.isNullish() ? std::string() : Coercion::toText(entry));
        return out;
    }
    reportOnce("Variables", "no list \"" + std::string(key) + "\"");
    return out;
}

// --- The tiles ---

void BrimbleTemplateView::initPrizes() {
    // Cleared first, so a second call doesn't add the tiles twice.
    prizes_.clear();
    for (int32_t i = 0;; ++i) {
        auto tile = std::dynamic_pointer_cast<BrimblePrizeDisplayObjectContainer>(getControl("Prize" + std::to_string(i)));
        // The first gap ends the search: with "Prize0", "Prize1" and "Prize3" only two tiles are
        // found. A control of another class ends it too.
        if (!tile) break;
        // Tiles are numbered from 1, while prizes_ and the multipliers are indexed from 0.
        tile->setIndex(i + 1);
        prizes_.push_back(std::move(tile));
    }
}

void BrimbleTemplateView::setPrizeValues(bool reset, double multiplier) {
    const std::vector<double> none;
    const auto& multipliers = machineState_ ? machineState_->prizeMultipliers : none;
    const double threshold = machineState_ ? machineState_->bigPrizeMultiplierThreshold : 0;
    // The flag limits this to one report per view. reportOnce alone would report again if either
    // count changed, because the message would differ.
    if (prizes_.size() > multipliers.size() && !shortListReported_) {
        shortListReported_ = true;
        reportOnce("prizeMultipliers", std::to_string(multipliers.size()) + " multipliers for " +
                                           std::to_string(prizes_.size()) + " tiles");
    }
    for (std::size_t i = 0; i < prizes_.size(); ++i) {
        // A tile beyond the board shows nothing.
        const double base = i < multipliers.size() ? multipliers[i] : 0;
        // A base of 10, a line bet of 0.5 and a multiplier of 3 give a prize of 15.
        const double value = base * controls_->lineBet() * multiplier;
        if (reset) {
            // The threshold is inclusive: a base of 50 is a big prize at a threshold of 50. The
            // index test is needed because a tile beyond the board has a base of 0, which would
            // otherwise pass a threshold of 0.
            prizes_[i]->setPrize(value, i < multipliers.size() && threshold <= base);
        } else {
            prizes_[i]->setPrize(value);
        }
        // A multiplier of 1 leaves the tile's multiplier untouched, so a plain repricing doesn't
        // alter it.
        if (multiplier > 1) prizes_[i]->setMultiplier(multiplier);
    }
}

// --- Animations ---

std::shared_ptr<Animation> BrimbleTemplateView::playWithDone(std::string_view name, std::function<void()> done,
                                                             const std::shared_ptr<DisplayObject>& target,
                                                             bool fromScripting) {
    // There are three ways to the end: an unknown name carries `done` in its settings, an
    // animation that can't be played runs it at once, and a played one runs it on completion.
    // Moving `done` in the first branch is fine because that branch returns.
    if (!hasAnimation(name)) {
        // Plays nothing; the screen framework ends it on the next frame with its "onComplete".
        auto settings = Object::make();
        if (done) settings->set("onComplete", FunctionValue::ofAction(std::move(done)));
        return fromScripting ? playAnimationFromScripting(name, Value(settings))
                             : playAnimation(name, target, Value(settings));
    }
    auto played = fromScripting ? playAnimationFromScripting(name) : playAnimation(name, target);
    if (!played) {
        // Here `done` runs before this method returns, so a caller must have its state in order
        // before the call and not after it.
        if (done) done();
        return nullptr;
    }
    if (done) played->setCallback(TweenEvent::Complete, [done](Animation&, const ValueList&) { done(); });
    return played;
}

void BrimbleTemplateView::playTracked(std::string_view name, std::string_view id, std::function<void()> done,
                                      const std::shared_ptr<DisplayObject>& target) {
    auto played = playWithDone(name, std::move(done), target);
    // Tracking lets removeFromStage finish the animation along with the scheduler's other tweens.
    // An empty id plays it untracked, and a null result has nothing to track.
    if (played && windowScheduler_ && !id.empty()) windowScheduler_->addTween(id, played);
}

}  // namespace lumi
