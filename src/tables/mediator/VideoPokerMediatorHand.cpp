// The video poker hand: the shared Deal/Draw press, holds, the deal and draw with their
// answers, the cards turning over, the end of a hand and the way back after a failure.

#include <algorithm>

#include "core/model/DelayedEventsModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/display/TouchEvent.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Object.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ITableGames.h"
#include "tables/dataModel/DealResponse.h"
#include "tables/dataModel/DrawResponse.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"
#include "tables/layout/extensions/VideoPokerCard3D.h"
#include "tables/mediator/VideoPokerMediator.h"
#include "tables/view/IVideoPokerControls.h"
#include "tables/view/VideoPokerView.h"

namespace lumi {

// --- The press ---

void VideoPokerMediator::onButtonPress() {
    auto view = view_.lock();
    if (!view) return;
    view->playSound("Click1");
    // The state decides what the shared press means. In stateWait neither branch matches, so a
    // press makes its click and sends no request.
    if (state_ == STATE_DEAL || state_ == STATE_END_OF_PLAY) {
        // A balance equal to the bet is enough: with a bet of 50, a balance of 50 deals and 49
        // queues the store. Without a player the check is skipped, and a draw is not checked at
        // all.
        if (player_ && player_->tableBalance() < totalBet_) {
            queueStore();
            return;
        }
        deal();
    } else if (state_ == STATE_DRAW) {
        draw();
    }
}

void VideoPokerMediator::deal() {
    auto view = view_.lock();
    if (!view) return;
    // Saved before the state is overwritten, since a hand can be dealt from stateDeal or from
    // stateEndOfPlay and recover must return to the right one.
    stateBeforeDeal_ = state_;
    state_ = STATE_WAIT;
    // showCards passes over held cards, so holds left from the last hand would keep old faces on
    // the table during the new one.
    for (const auto& card : view->cards()) card->setHold(false);
    view->disablePlayButtons();
    view->disableBetButtons();
    view->hideResult();
    // Set before the request goes out, so an answer that arrives during the service call itself is
    // still accepted by onDealResponse.
    pending_ = Request::Deal;
    if (service_) service_->deal(gameId_, controls_->lineBet(), controls_->activeLine());
}

void VideoPokerMediator::draw() {
    auto view = view_.lock();
    if (!view) return;
    state_ = STATE_WAIT;
    // Positions of the cards to replace, counted from 0: in a hand of five with cards 0 and 3
    // held, the list is 1, 2, 4. With all cards held it is empty and the request is still sent.
    std::vector<int32_t> discard;
    const auto& cards = view->cards();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!cards[i]->hold()) discard.push_back(static_cast<int32_t>(i));
    }
    // The bet buttons need no step here: deal disabled them, and they stay so until the hand ends
    // or the deal fails.
    view->disablePlayButtons();
    pending_ = Request::Draw;
    if (service_) service_->draw(gameId_, discard, false);
}

void VideoPokerMediator::onCardTouched(VideoPokerCard3D& card, const Event& event) {
    if (state_ != STATE_DRAW) return;
    const auto* touch = dynamic_cast<const TouchEvent*>(&event);
    // A touch sends several events; acting on its end alone makes one tap flip the hold once.
    if (!touch || !touch->getTouch(&card, TouchPhase::Ended)) return;
    if (auto view = view_.lock()) view->playSound("Click1");
    card.setHold(!card.hold());
}

// --- The answers ---

void VideoPokerMediator::onDealResponse(const Value& answer) {
    // Only the deal the screen waits for moves it on.
    if (pending_ != Request::Deal) return;
    // Cleared before the answer is used, so a second copy of it is ignored by the check above.
    pending_ = Request::None;
    auto response = answer.asHost<DealResponse>();
    // NaN marks a balance to leave alone. The deal's balance is applied at once, even if the hand
    // then cannot be shown, whereas a draw's waits for its cards.
    if (player_ && response && !std::isnan(response->balance)) player_->setTableBalance(response->balance);
    if (!response || !showCards(response->hand, STATE_DRAW)) {
        DebugTrace::write("VideoPokerMediator: the deal's hand cannot be shown");
        // Put back because recover acts on the pending request and would otherwise return without
        // restoring anything.
        pending_ = Request::Deal;
        recover();
    }
}

void VideoPokerMediator::onDrawResponse(const Value& answer) {
    if (pending_ != Request::Draw) return;
    pending_ = Request::None;
    auto response = answer.asHost<DrawResponse>();
    auto view = view_.lock();
    if (!response || !view) {
        DebugTrace::write("VideoPokerMediator: the draw's answer cannot be shown");
        pending_ = Request::Draw;
        recover();
        return;
    }
    view->setWinAmount(response->prizeAmount);
    if (response->prizeAmount > 0) {
        const int32_t row = response->winningPayline - 1;
        view->setWinningPayline(row);
        // The conditional makes a temporary vector in either case, and binding it to the reference
        // keeps it alive to the end of this block.
        const auto& paytable = spec_ ? spec_->paytable : std::vector<std::shared_ptr<VideoPokerPaytableEntry>>{};
        // A row outside the table, or one without an entry, gives an empty result text instead of
        // reading past the list.
        const bool inTable = row >= 0 && row < static_cast<int32_t>(paytable.size()) && paytable[row];
        view->setResult(inTable ? paytable[row]->desc : std::string());
    } else {
        view->setWinningPayline(-1);
    }
    // The balance and experience wait until the cards have turned, so the totals do not move ahead
    // of the hand. If showCards refuses the hand, the completion does not run and both stay as
    // they were.
    const double newBalance = response->newBalance;
    const double endingXp = response->endingXp;
    const bool shown = showCards(response->hand, STATE_END_OF_PLAY, [newBalance, endingXp](VideoPokerMediator& m) {
        if (!m.player_) return;
        if (!std::isnan(newBalance)) m.player_->setTableBalance(newBalance);
        m.player_->setXp(endingXp);
    });
    if (!shown) {
        DebugTrace::write("VideoPokerMediator: the draw's hand cannot be shown");
        // Takes back the row marked above, since recover restores the state and buttons but not
        // the paytable.
        view->setWinningPayline(-1);
        pending_ = Request::Draw;
        recover();
    }
}

void VideoPokerMediator::onFailure(const Value& message) {
    DebugTrace::write("VideoPokerMediator: " + (message.asString() ? std::string(*message.asString()) : std::string()));
    recover();
}

void VideoPokerMediator::recover() {
    auto view = view_.lock();
    // Reads and clears the request in one step. A repeated failure then finds None and changes
    // nothing, and a late answer to the failed request is dropped by its handler.
    const Request request = std::exchange(pending_, Request::None);
    if (!view || request == Request::None) return;
    if (request == Request::Deal) {
        state_ = stateBeforeDeal_;
        controls_->showDealButton();
        view->enablePlayButtons();
        view->enableBetButtons();
    } else {
        // The holds stay as the player left them.
        state_ = STATE_DRAW;
        // The hand is still in play, so Draw comes back but the bet buttons stay disabled, unlike
        // after a failed deal.
        controls_->hideDealButton();
        view->enablePlayButtons();
    }
}

// --- The cards ---

bool VideoPokerMediator::showCards(const std::vector<std::string>& hand, const std::string& nextState, Step completion) {
    auto view = view_.lock();
    if (!view) return false;
    const auto& cards = view->cards();
    // Checked before a card is touched, which also keeps hand[i] in range below. A draw's answer
    // must therefore list the whole hand, held cards included.
    if (cards.empty() || hand.size() != cards.size()) return false;
    auto scheduler = view->viewProcessManager();
    const bool deucesWild = spec_ && spec_->deucesWild;
    // Five turning cards start at 0.09, 0.18 and so on to 0.45, leaving delay at 0.54; the end of
    // play adds 0.5, giving 1.04. Held cards add no step, so a draw replacing two starts them at
    // 0.09 and 0.18 and ends at 0.77.
    double delay = FLIP_STEP;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& card = cards[i];
        if (card->hold()) continue;
        card->setIsFaceUp(false);
        card->setCardFace(hand[i], deucesWild);
        const std::string flip = FLIP_ANIMATION + std::to_string(i);
        // Flips are named by card position, so one still running from the last turn is stopped
        // before its successor starts on the same card.
        if (scheduler) scheduler->killTween(flip);
        auto vars = Object::make();
        vars->set("delay", Value(delay));
        auto animation = view->playAnimation(FLIP_ANIMATION, card, Value(vars));
        if (animation && scheduler) scheduler->addTween(flip, animation);
        delay += FLIP_STEP;
    }
    if (nextState == STATE_END_OF_PLAY) delay += END_OF_PLAY_WAIT;
    // Until this runs, state_ is still stateWait although the request is answered, so presses and
    // holds do nothing while the cards turn. The state is entered before the completion is called.
    auto enter = whileAlive([nextState, completion = std::move(completion)](VideoPokerMediator& m) {
        m.enterState(nextState);
        if (completion) completion(m);
    });
    if (scheduler) {
        scheduler->delayCall(std::move(enter), delay);
    } else {
        // With no scheduler the state is entered at once; otherwise the screen would stay in
        // stateWait.
        enter();
    }
    return true;
}

void VideoPokerMediator::enterState(const std::string& nextState) {
    auto view = view_.lock();
    if (!view) return;
    state_ = nextState;
    if (nextState == STATE_DRAW) {
        controls_->hideDealButton();
        view->enablePlayButtons();
    } else if (nextState == STATE_END_OF_PLAY) {
        endOfPlay();
    }
}

void VideoPokerMediator::endOfPlay() {
    auto view = view_.lock();
    if (!view) return;
    controls_->showDealButton();
    view->enablePlayButtons();
    view->enableBetButtons();
    view->showResult();
    // Rewards are queued ahead of the promotions, and both after the buttons are back and the
    // result is shown.
    offerPendingRewards();
    queuePromotions();
}

// --- After a hand ---

void VideoPokerMediator::offerPendingRewards() {
    if (delayedEvents_) delayedEvents_->processDelayedEvents(DelayedEventsModel::FLAG_VIDEO_POKER);
    auto queue = popupQueue();
    if (!player_ || !queue || !player_->pendingRewards) return;
    for (const auto& reward : *player_->pendingRewards) {
        auto award = std::dynamic_pointer_cast<LevelUpPendingAward>(reward);
        // The list can hold rewards of other kinds; they are passed over here.
        if (!award) continue;
        std::weak_ptr<BaseSignal> levelUp = showLevelUp_;
        queue->enqueue("ShowLevelUp", [levelUp, award](PopupQueue::Done done) {
            auto signal = levelUp.lock();
            // Until a level-up pop-up listens, nothing may hold the queue.
            if (!signal || signal->numListeners() == 0) return done();
            // The pop-up receives the queue's done callback as the second value, so the queue's
            // step ends when done is called and not when dispatch returns.
            signal->dispatch(Value(std::static_pointer_cast<HostObject>(award)), PopupSignal::doneValue(done));
        });
    }
}

void VideoPokerMediator::queuePromotions() {
    auto queue = popupQueue();
    if (!queue) return;
    std::weak_ptr<IPromotionsService> promotions = promotionsService();
    queue->enqueue("PromotionsGameOver", [promotions](PopupQueue::Done done) {
        if (auto service = promotions.lock()) {
            service->showPromotionsWithGameType("game_over", true, done);
        } else {
            // If the service is gone by the time this step is reached, the step finishes itself so
            // that the pop-ups behind it can follow.
            done();
        }
    });
}

void VideoPokerMediator::queueStore() {
    auto queue = popupQueue();
    if (!queue) return;
    // Held weakly because the step may wait in the queue; a signal that is gone or was not
    // injected ends the step at once.
    std::weak_ptr<BaseSignal> store = showStore_;
    queue->enqueue("ShowStore", [store](PopupQueue::Done done) {
        auto signal = store.lock();
        if (!signal) return done();
        signal->dispatch(PopupSignal::doneValue(done));
    });
}

}  // namespace lumi
