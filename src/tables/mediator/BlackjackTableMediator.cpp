// The table controller's construction, its completions, the opening, the reset from the last
// snapshot and the action pump.

#include "tables/mediator/BlackjackTableMediator.h"

#include <algorithm>

#include "core/controller/IStatsController.h"
#include "core/error/ErrorManager.h"
#include "core/error/ErrorReporting.h"
#include "core/model/ConsoleModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/GoToGameSignal.h"
#include "core/signals/GoToLobbySignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/Stage.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/value/Object.h"
#include "server/model/ActionModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ServiceRegistry.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/SeatData.h"
#include "tables/dataModel/Blackjack.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/model/TableModel.h"
#include "tables/service/TableService.h"
#include "tables/signals/ResetTableCommandSignal.h"
#include "tables/view/BlackjackTableView.h"

namespace lumi {
namespace {

// Shared empty values let seatHand and seatResult return references even for a position outside
// the records, where a reference to a temporary would dangle.
const std::vector<std::string> kNoCards;
const std::string kNoResult(Blackjack::NONE);

}  // namespace

BlackjackTableMediator::BlackjackTableMediator() = default;

BlackjackTableMediator::~BlackjackTableMediator() {
    // These are the connections listen made directly on a signal, outside the listener manager;
    // the mediator has to end them itself.
    for (auto& connection : connections_) connection.disconnect();
    enterFrame_.disconnect();
}

void BlackjackTableMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(tableModel_);
    in.fill(tableService_);
    in.fill(player_);
    in.fill(actions_);
    std::shared_ptr<ViewLayerManager> layers;
    // Filled through a local pointer, so layers_ is assigned only when the injector had something
    // to give.
    if (in.fill(layers)) layers_ = layers;
    in.fill(progress_);
    in.fill(stats_);
    in.fill(services_);
    in.fill(resetTable_);
    in.fill(resetTableComplete_, "ResetTableCompleteSignal");
    in.fill(startProcessing_, "StartProcessingActions");
    in.fill(stopProcessing_, "StopProcessingActions");
    in.fill(leave_, "LeaveSignal");
    in.fill(playVideoPoker_, "PlayVideoPokerSignal");
    in.fill(playBlackjack_, "PlayBlackjackSignal");
    in.fill(goToTournaments_, "GoToTournamentsSignal");
    in.fill(showSpinner_, "ShowSpinnerSignal");
    in.fill(hideSpinner_, "HideSpinnerSignal");
    in.fill(showLoading_, "ShowLoadingViewSignal");
    in.fill(gameInteractive_, "GameInteractiveSignal");
    in.fill(processNextAction_, "ProcessNextActionSignal");
    in.fill(loadStartTime_, "loadStartTime");
    // These two have classes of their own.
    std::shared_ptr<GoToGameSignal> goToGame;
    if (in.fill(goToGame, "GoToGameSignal")) goToGame_ = goToGame;
    std::shared_ptr<GoToLobbySignal> goToLobby;
    if (in.fill(goToLobby, "GoToLobbySignal")) goToLobby_ = goToLobby;
}

std::shared_ptr<BaseLayoutView> BlackjackTableMediator::getView() {
    auto view = injectedView<BlackjackTableView>();
    view_ = view;
    return view;
}

// Returns null once the view is gone, so callers check the result each time instead of keeping it.
std::shared_ptr<BlackjackTableView> BlackjackTableMediator::table() const { return view_.lock(); }

void BlackjackTableMediator::log(const std::string& line) const {
    if (auto* c = console()) c->logDebug(line);
}

void BlackjackTableMediator::logError(const std::string& line) const {
    if (auto* c = console()) c->logError(line);
}

// The reference points into records_, which initTable overwrites at each reset; copy what has to
// outlive one.
const std::vector<std::string>& BlackjackTableMediator::seatHand(int32_t seat, int32_t hand) const {
    return onScreen(seat, hand) ? records_.hands[seat][hand] : kNoCards;
}

const std::string& BlackjackTableMediator::seatResult(int32_t seat, int32_t hand) const {
    return onScreen(seat, hand) ? records_.results[seat][hand] : kNoResult;
}

double BlackjackTableMediator::seatWinnings(int32_t seat, int32_t hand) const {
    return onScreen(seat, hand) ? records_.winnings[seat][hand] : 0;
}

// A bounds check for the record arrays, not a test of visibility. The accessors index by seat and
// hand only after it passes, and negative numbers fail it too.
bool BlackjackTableMediator::onScreen(int32_t seat, int32_t hand) {
    return seat >= 0 && seat < MAX_SEATS && hand >= 0 && hand < MAX_HANDS;
}

// --- completions -------------------------------------------------------------------------

void BlackjackTableMediator::append(const Completion& completion) {
    // Registers a completion as awaited. Only completions in this list are ever dispatched, so
    // clearing it cancels them all at once; a null one is ignored.
    if (completion) pendingSignals_.push_back(completion);
}

void BlackjackTableMediator::dispatch(const Completion& completion) {
    if (!completion) return;
    const auto at = std::find(pendingSignals_.begin(), pendingSignals_.end(), completion);
    // Not pending any more: a reset or the leave abandoned it.
    if (at == pendingSignals_.end()) return;
    // Erased before it is dispatched: its listeners may append or dispatch other completions,
    // which would invalidate the iterator, and a repeated call for this one must find it already
    // gone.
    pendingSignals_.erase(at);
    completion->dispatch();
}

// Makes the callback to run when a step, such as an animation, has ended. It keeps the completion
// alive but not the mediator, and does nothing if either the mediator is gone or the completion
// was abandoned in the meantime.
std::function<void()> BlackjackTableMediator::releaser(const Completion& completion) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return [weak, completion] {
        if (auto self = std::static_pointer_cast<BlackjackTableMediator>(weak.lock())) self->dispatch(completion);
    };
}

// --- subscriptions -----------------------------------------------------------------------

void BlackjackTableMediator::listen(BaseSignal* signal, Handler handler, int priority) {
    // A signal that was not injected is passed over, so registerListeners can list the optional
    // ones without checks.
    if (!signal) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    auto call = [weak, handler](const ValueList& values) {
        if (auto self = std::static_pointer_cast<BlackjackTableMediator>(weak.lock())) ((*self).*handler)(values);
    };
    // Priority 0 goes through the listener manager. Any other value connects directly to the
    // signal, and the connection is kept in connections_ for onRemoveFromStage or the destructor
    // to end.
    if (priority == 0) {
        listenerManager().addSignalListener(*signal, call);
    } else {
        connections_.push_back(signal->add(std::move(call), priority));
    }
}

void BlackjackTableMediator::viewLoaded() {
    if (!tableModel_) return;
    const TableSpec& rules = tableModel_->rules();
    // True for 1 or 2 decks, false from 3 on.
    singleOrDoubleDeck_ = rules.numberOfDecks < 3;
    // Both ends of the range count as continuous shuffling: 0 and 100 give true, 75 gives false.
    continuousShuffle_ = rules.reshufflePercent == 0 || rules.reshufflePercent == 100;
}

void BlackjackTableMediator::registerListeners() {
    using M = BlackjackTableMediator;
    if (tableModel_) {
        TableModelSignals& s = *tableModel_;
        listen(&s.onAddSeat, &M::onAddSeat);
        listen(&s.onRemoveSeat, &M::onRemoveSeat);
        listen(&s.onClearTable, &M::onClearTable);
        listen(&s.onShoeChange, &M::onShoeChange);
        listen(&s.onShuffling, &M::onShuffling);
        listen(&s.onAddCard, &M::onAddCard);
        listen(&s.onReplaceCard, &M::onReplaceCard);
        listen(&s.onSplitCards, &M::onSplitCards);
        listen(&s.onDoubleDown, &M::onDoubleDown);
        listen(&s.onBetChange, &M::onBetChange);
        listen(&s.onTakeInsurance, &M::onTakeInsurance);
        listen(&s.onDeclineInsurance, &M::onDeclineInsurance);
        listen(&s.onResolveInsurance, &M::onResolveInsurance);
        listen(&s.onHandValueChange, &M::onHandValueChange);
        listen(&s.onDealerBlackjack, &M::onDealerBlackjack);
        listen(&s.onDealerCheckCard, &M::onDealerCheckCard);
        listen(&s.onPlayerBlackjack, &M::onPlayerBlackjack);
        listen(&s.onPlayerPush, &M::onPlayerPush);
        listen(&s.onWinChips, &M::onWinChips);
        listen(&s.onPlayerWin, &M::onPlayerWin);
        listen(&s.onPlayerBust, &M::onPlayerBust);
        listen(&s.onPlayerHit, &M::onPlayerHit);
        listen(&s.onPlayerStand, &M::onPlayerStand);
        listen(&s.onPlayerLoseChips, &M::onLoseChips);
        listen(&s.onShowTurnIndicator, &M::onShowTurnIndicator);
        listen(&s.onHideTurnIndicator, &M::onHideTurnIndicator);
        listen(&s.onHandLost, &M::onLoseHand);
        listen(&s.onPlayerTurn, &M::onPlayerTurn);
        listen(&s.onDisplayResults, &M::onDisplayResults);
        listen(&s.onDealerReveal, &M::onDealerReveal);
    }
    listen(startProcessing_.get(), &M::onStartProcessingActions);
    listen(stopProcessing_.get(), &M::onStopProcessingActions);
    // The only subscription here that passes a priority, to set its rank among the listeners of
    // the reset signal.
    listen(resetTable_.get(), &M::onResetTable, RESET_STOP_PRIORITY);
    listen(resetTableComplete_.get(), &M::onResetTableComplete);
    listen(leave_.get(), &M::onGoBackToLobby);
    listen(goToGame_.get(), &M::onGoToGame);
    listen(playVideoPoker_.get(), &M::onPlayVideoPoker);
    listen(playBlackjack_.get(), &M::onPlayBlackjack);
    listen(goToTournaments_.get(), &M::onGoToTournaments);
    listen(goToLobby_.get(), &M::onGoToLobby);
}

// --- opening -----------------------------------------------------------------------------

void BlackjackTableMediator::layoutComplete() {
    auto view = table();
    if (!view) return;
    const std::string playerId = playerModel() && playerModel()->playerId() ? *playerModel()->playerId() : "";
    // Without a seat for the player the opening stops here: leave is signalled, and no music,
    // interactive signal or first reset follows.
    if (!tableModel_ || !tableModel_->getSeatForPlayerId(playerId)) {
        logError("Failed to find player with ID: " + playerId + " at table on table init");
        if (leave_) leave_->dispatch();
        return;
    }
    view->playMusic("Music_Loop");
    if (popupQueue()) popupQueue()->clear();
    if (gameInteractive_) gameInteractive_->dispatch();
    if (auto scheduler = view->viewProcessManager()) {
        std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
        // A delay of 0 hands the first update to the scheduler instead of running it inside
        // layoutComplete. The weak pointer makes it a no-op if the mediator is gone by then.
        scheduler->delayCall(
            [weak] {
                if (auto self = std::static_pointer_cast<BlackjackTableMediator>(weak.lock())) self->onFirstUpdate();
            },
            0);
    }
}

// Starts the chain that draws the table: the reset signal reaches onResetTable, which stops and
// clears, and the later completion signal reaches onResetTableComplete, which draws and starts the
// pump.
void BlackjackTableMediator::onFirstUpdate() {
    log("TableViewMediator: onFirstUpdate");
    // The table is first drawn through the same reset as every later recovery.
    if (resetTable_) resetTable_->dispatch();
}

// --- the reset ---------------------------------------------------------------------------

void BlackjackTableMediator::dropScheduled(bool endTweens) {
    auto view = table();
    auto scheduler = view ? view->viewProcessManager() : nullptr;
    if (!scheduler) return;
    // Tweens are completed before the purge, so that what they move reaches its end position;
    // purging first could leave it halfway.
    if (endTweens) scheduler->completeAllTweens(true);
    scheduler->purge();
}

void BlackjackTableMediator::onResetTable(const ValueList&) {
    log("TableViewMediator: ResetTable");
    stopProcessing();
    // Cleared before the tweens are ended: a releaser that runs as a tween completes then finds
    // its completion no longer pending and stays silent.
    pendingSignals_.clear();
    // Cards in flight jump to where they were going, without telling anyone.
    dropScheduled(true);
}

void BlackjackTableMediator::onResetTableComplete(const ValueList&) {
    log("TableViewMediator: ResetTableComplete");
    // The table is rebuilt before anything else, and processing starts last, so that new actions
    // meet the redrawn hands and not the old ones.
    initTable();
    if (tableModel_) {
        const int32_t seat = tableModel_->activeSeatNumber, hand = tableModel_->activeHandNumber;
        // The active seat or hand may lie outside the table, for example when it is negative; no
        // indicator is shown then.
        if (auto view = table(); view && onScreen(seat, hand)) view->showTurnIndicator(seat, hand);
    }
    if (tableService_) tableService_->readyForNextRound();
    startProcessing();
}

void BlackjackTableMediator::initTable() {
    records_ = Records{};
    // Fresh records hold empty strings. Filling in the "none" result makes an untouched hand read
    // the same as the fallback of seatResult.
    for (auto& seat : records_.results) seat.fill(std::string(Blackjack::NONE));
    setupDealer();
    // Besides the dealer, only seat 1 is drawn again, and only if the model has it.
    if (tableModel_ && tableModel_->getSeat(1)) addSeat(1);
}

void BlackjackTableMediator::setupDealer() {
    auto view = table();
    // Cleared ahead of the early returns, so old dealer cards vanish even when the model has no
    // dealer or no hand to draw.
    if (view) view->clearCards(DEALER_SEAT_NUMBER);
    const auto dealer = tableModel_ ? tableModel_->getDealer() : nullptr;
    if (!dealer) return;
    bool anyHand = false;
    if (dealer->hands) {
        // The list may contain null hands. A missing list, an empty one and one of nulls alone are
        // all reported as an empty dealer hand, while {null, hand} goes on and the loop below
        // skips index 0.
        for (const auto& hand : *dealer->hands) anyHand = anyHand || hand != nullptr;
    }
    if (!anyHand) {
        const std::string stack = "at BlackjackTableMediator::setupDealer()\nat BlackjackTableMediator::initTable()";
        logError("TableViewMediator::setupDealer() " + stack);
        auto details = Object::make();
        details->set("error_message", Value("Dealer hand is empty"));
        ErrorReporting::current().reportClientError("Dealer hand is empty", std::nullopt, stack,
                                                    ErrorManager::getConsoleTrace(console()), Value(details));
        return;
    }
    // The dereference relies on the check above: anyHand can be true only if the list exists.
    const auto& hands = *dealer->hands;
    for (int32_t h = 0; h < static_cast<int32_t>(hands.size()); ++h) {
        const auto& hand = hands[static_cast<std::size_t>(h)];
        if (!hand || !onScreen(DEALER_SEAT_NUMBER, h)) continue;
        for (const auto& card : hand->cards) addCard(DEALER_SEAT_NUMBER, h, card, hand->hasSplit, nullptr);
        // Updated once per hand, after its last card, so the value covers the whole hand.
        handValueChange(DEALER_SEAT_NUMBER, h);
    }
}

// --- processing --------------------------------------------------------------------------

void BlackjackTableMediator::onStartProcessingActions(const ValueList&) { startProcessing(); }

void BlackjackTableMediator::onStopProcessingActions(const ValueList&) { stopProcessing(); }

void BlackjackTableMediator::startProcessing() {
    log("Start processing table actions.");
    // Called even if the pump already runs; only the frame listener below is guarded, since a
    // second one would process actions twice a frame.
    if (tableModel_) tableModel_->startTableUpdate();
    if (pumping_) return;
    auto view = table();
    auto stage = view ? view->stage() : nullptr;
    // With no stage pumping_ stays false, so a later start can still attach the listener.
    if (!stage) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    enterFrame_ = stage->addEventListener<Event>(Event::ENTER_FRAME, [weak](Event&) {
        if (auto self = std::static_pointer_cast<BlackjackTableMediator>(weak.lock())) self->processNextAction();
    });
    pumpStage_ = stage;
    pumping_ = true;
}

// More than a pause: the queued actions are dropped and the service is aborted, so a later start
// goes on with what arrives after it. It can also be called when the pump is not running.
void BlackjackTableMediator::stopProcessing() {
    log("Stop processing table actions.");
    if (tableModel_) tableModel_->stopTableUpdate();
    if (actions_) actions_->clearActionQueue();
    if (tableService_) tableService_->abort();
    enterFrame_.disconnect();
    pumping_ = false;
}

// Runs on each frame while pumping. It only sends the signal; choosing and carrying out the action
// is left to that signal's listeners.
void BlackjackTableMediator::processNextAction() {
    if (!processNextAction_) return;
    // Once a frame: kept out of the log.
    processNextAction_->setSupressLog(true);
    processNextAction_->dispatch();
}

// --- the end -----------------------------------------------------------------------------

void BlackjackTableMediator::onRemoveFromStage() {
    for (auto& connection : connections_) connection.disconnect();
    // Emptied so that the destructor does not go through the same connections again.
    connections_.clear();
}

void BlackjackTableMediator::onMediatorRemove() {
    // Stopped first, so that no frame can process an action while the model is being left and
    // reset. With the pending list cleared as well, a releaser that fires late does nothing.
    stopProcessing();
    pendingSignals_.clear();
    if (tableModel_) {
        tableModel_->leftTable();
        tableModel_->resetGame();
    }
}

}  // namespace lumi
