// The video poker controller's injection, load report, opening, listeners, bet and level.

#include "tables/mediator/VideoPokerMediator.h"

#include <cmath>

#include "core/controller/Counter.h"
#include "core/controller/IStatsController.h"
#include "core/model/DelayedEventsModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/GoToGameSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/TouchEvent.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "platform/ui/Button.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/view/ScreenServices.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ITableGames.h"
#include "tables/layout/extensions/VideoPokerCard3D.h"
#include "tables/layout/extensions/VideoPokerPaytable.h"
#include "tables/view/IVideoPokerControls.h"
#include "tables/view/VideoPokerView.h"

namespace lumi {

namespace {
constexpr const char* kLoadReport = "loadProgress";
}  // namespace

VideoPokerMediator::VideoPokerMediator() = default;
VideoPokerMediator::~VideoPokerMediator() = default;

void VideoPokerMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(service_);
    in.fill(player_);
    in.fill(delayedEvents_);
    in.fill(stats_);
    in.fill(layers_);
    in.fill(progress_);
    in.fill(dealResponse_, "VideoPokerDealResponse");
    in.fill(drawResponse_, "VideoPokerDrawResponse");
    in.fill(failure_, "VideoPokerFailureResponse");
    in.fill(leave_, "LeaveSignal");
    in.fill(playVideoPoker_, "PlayVideoPokerSignal");
    in.fill(playBlackjack_, "PlayBlackjackSignal");
    in.fill(goToTournaments_, "GoToTournamentsSignal");
    in.fill(showLoading_, "ShowLoadingViewSignal");
    // These have classes of their own.
    std::shared_ptr<GoToGameSignal> goToGame;
    // The signal is filled through a pointer of its own class and then kept as a BaseSignal. When
    // fill reports false the member stays null.
    if (in.fill(goToGame, "GoToGameSignal")) goToGame_ = goToGame;
    std::shared_ptr<GoToLobbySignal> goToLobby;
    if (in.fill(goToLobby, "GoToLobbySignal")) goToLobby_ = goToLobby;
    std::shared_ptr<PopupSignal> showStore;
    if (in.fill(showStore, "ShowStoreSignal")) showStore_ = showStore;
    std::shared_ptr<ShowLevelUpSignal> showLevelUp;
    if (in.fill(showLevelUp, "ShowLevelUpSignal")) showLevelUp_ = showLevelUp;
}

void VideoPokerMediator::postConstruct() {
    BaseLayoutViewMediator::postConstruct();
    auto view = injectedView<VideoPokerView>();
    view_ = view;
    // A bare pointer that owns nothing: it does not keep the bar alive, and the view itself is
    // held weakly. It must be set before registerListeners and levelChanged run, because they
    // dereference it directly.
    controls_ = &view->controls();
}

std::shared_ptr<BaseLayoutView> VideoPokerMediator::getView() { return injectedView<VideoPokerView>(); }

// Wraps a step for schedulers and listeners that may outlast the mediator. The weak pointer is
// locked at the time of the call, so a late call does nothing, and the locked pointer keeps the
// mediator alive until the step returns.
std::function<void()> VideoPokerMediator::whileAlive(Step step) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return [weak, step = std::move(step)] {
        if (auto self = std::static_pointer_cast<VideoPokerMediator>(weak.lock())) step(*self);
    };
}

// --- The load report ---

void VideoPokerMediator::onAddedToStage() { startLoadReport(); }

void VideoPokerMediator::startLoadReport() {
    auto scheduler = localProcessManager();
    // A held loadReport_ means the report is already running, so a second arrival on the stage
    // does not start another timer.
    if (!scheduler || loadReport_) return;
    loadReport_ = scheduler->timedCallNamed(whileAlive([](VideoPokerMediator& m) { m.reportLoadProgress(); }),
                                            LOAD_REPORT_PERIOD, kLoadReport);
}

// Called both when the layout completes and when the screen leaves the stage; whichever comes
// second finds loadReport_ empty and returns. The reset also lets startLoadReport begin again
// later.
void VideoPokerMediator::stopLoadReport() {
    if (!loadReport_) return;
    if (auto scheduler = localProcessManager()) scheduler->remove(loadReport_.get());
    loadReport_.reset();
}

void VideoPokerMediator::reportLoadProgress() {
    auto view = view_.lock();
    if (!stats_ || !view) return;
    // The view's start time must come from the same monotonic clock for the difference to mean
    // anything. The report carries whole seconds, rounded down: 20450 ms is sent as 20.
    const double elapsedMs = static_cast<double>(ScreenServices::clock().monotonicMs() - view->loadStartTime());
    stats_->event(Counter("Load", "theme_progress", view->themeName()), std::floor(elapsedMs / 1000));
}

// --- Opening ---

void VideoPokerMediator::listenTo(BaseSignal* signal,
                                  std::function<void(VideoPokerMediator&, const ValueList&)> handler) {
    // A signal that was not injected is skipped here, so registerListeners can pass its pointers
    // without testing them.
    if (!signal) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    // The handler receives the mediator as an argument instead of capturing it, so a listener
    // stored by a signal holds no owning reference to it.
    listenerManager().addSignalListener(*signal, [weak, handler = std::move(handler)](const ValueList& values) {
        if (auto self = std::static_pointer_cast<VideoPokerMediator>(weak.lock())) handler(*self, values);
    });
}

void VideoPokerMediator::listenToButton(const std::shared_ptr<DisplayObject>& button, Step step) {
    if (!button) return;
    auto call = whileAlive(std::move(step));
    listenerManager().addEventListener<Event>(*button, ui::Button::TRIGGERED, [call](Event&) { call(); });
}

void VideoPokerMediator::registerListeners() {
    using M = VideoPokerMediator;
    auto view = view_.lock();
    if (!view) return;
    if (player_) {
        // An empty dispatch leaves the shown chips alone, while a first value that is not a number
        // shows 0.
        listenTo(&player_->onChipsChanged(), [](M& m, const ValueList& v) {
            auto screen = m.view_.lock();
            if (screen && !v.empty()) screen->setTotalChips(v[0].asNumber().value_or(0));
        });
        listenTo(&player_->onLevelChanged(), [](M& m, const ValueList& v) {
            m.levelChanged(v.empty() ? 0 : static_cast<uint32_t>(v[0].asNumber().value_or(0)));
        });
    }
    // An empty dispatch still reaches the handler, as a default Value, instead of being dropped.
    // These three handlers are what end the wait for a request, so they have to run even when the
    // answer carries nothing.
    listenTo(dealResponse_.get(), [](M& m, const ValueList& v) { m.onDealResponse(v.empty() ? Value() : v[0]); });
    listenTo(drawResponse_.get(), [](M& m, const ValueList& v) { m.onDrawResponse(v.empty() ? Value() : v[0]); });
    listenTo(failure_.get(), [](M& m, const ValueList& v) { m.onFailure(v.empty() ? Value() : v[0]); });
    listenTo(&controls_->betAmountSetSignal(), [](M& m, const ValueList& v) {
        m.onBetChanged(v.empty() ? 0 : static_cast<int32_t>(v[0].asNumber().value_or(0)));
    });
    // Both buttons lead to the same handler, which goes by state_ and not by which button was
    // pressed.
    listenTo(&controls_->dealButtonSignal(), [](M& m, const ValueList&) { m.onButtonPress(); });
    listenTo(&controls_->drawButtonSignal(), [](M& m, const ValueList&) { m.onButtonPress(); });
    // Just the click is played for these two; the changed bet arrives separately through
    // betAmountSetSignal.
    listenToButton(controls_->raiseButton(), [](M& m) { m.playClick(); });
    listenToButton(controls_->lowerButton(), [](M& m) { m.playClick(); });
    const auto& buttons = view->selectBetButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        listenToButton(buttons[i], [index](M& m) {
            m.playClick();
            m.selectBet(index);
        });
    }
    for (const auto& card : view->cards()) {
        // The card is captured weakly because the listener is registered on that same card; an
        // owning capture could keep the card alive through its own listener.
        std::weak_ptr<VideoPokerCard3D> weakCard = card;
        auto call = [weakCard](M& m, const Event& event) {
            if (auto touched = weakCard.lock()) m.onCardTouched(*touched, event);
        };
        std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
        listenerManager().addEventListener<Event>(*card, TouchEvent::TOUCH, [weak, call](Event& event) {
            if (auto self = std::static_pointer_cast<VideoPokerMediator>(weak.lock())) call(*self, event);
        });
    }
    listenToNavigation();
}

void VideoPokerMediator::layoutComplete() {
    // Loading has ended, so the report stops before the view check and ends even if the view is
    // already gone.
    stopLoadReport();
    auto view = view_.lock();
    if (!view) return;
    // Copied out of the view for the hand's later steps: gameId_ goes with the deal and draw
    // requests, and spec_ gives the pay rows and the wild-card rule.
    themeName_ = view->themeName();
    spec_ = view->spec();
    gameId_ = view->gameId();
    if (view->localSoundManager()) view->localSoundManager()->playThemeMusic(0);
    view->setTotalChips(player_ ? player_->tableBalance() : 0, true);
    if (popupQueue()) popupQueue()->clear();
    auto intro = view->playAnimation(LAYOUT_ANIMATION);
    if (intro && view->viewProcessManager()) view->viewProcessManager()->addTween(LAYOUT_ANIMATION, intro);
    // The opening level takes the same path as a later change, so the line bet and paytable are
    // filled before the first hand. Without a player the level is 0.
    levelChanged(player_ ? static_cast<uint32_t>(player_->level()) : 0);
}

void VideoPokerMediator::onRemoveFromStage() { stopLoadReport(); }

// --- Bet and level ---

void VideoPokerMediator::levelChanged(uint32_t level) {
    // The line bet must be set first, because the paytable below is filled from
    // controls_->lineBet(); in the other order it would show the amounts for the previous level's
    // bet.
    controls_->initLineBetFromLevel(level);
    auto view = view_.lock();
    if (view && view->paytable()) view->paytable()->setPaytable(view->spec(), controls_->lineBet());
}

void VideoPokerMediator::onBetChanged(int32_t total) {
    // Kept for the balance check made before a deal. The paytable's marked column is taken from
    // the bar's active line, not worked out from this total.
    totalBet_ = total;
    auto view = view_.lock();
    if (view && view->paytable()) view->paytable()->setActiveBetLine(controls_->activeLine());
}

void VideoPokerMediator::selectBet(int32_t index) {
    if (controls_->activeLine() != index + 1) controls_->setActiveLine(index + 1);
}

void VideoPokerMediator::playClick() {
    if (auto view = view_.lock()) view->playSound("Click1");
}

}  // namespace lumi
