/*
 * Turns game events into signals and stores nothing in the seats. Events about one hand share
 * raiseHandEvent, which fixes their value order as seat, hand, completion; events about the whole
 * table go straight to raise. A completion is only handed on to the listeners: nothing here
 * dispatches it, so with enableSignals off nobody receives it.
 */
#include "tables/model/TableModel.h"

namespace lumi {

// Events change no data: they only need numbers that can name a seat and a hand.
void TableModel::raiseHandEvent(BaseSignal& signal, int32_t seat, int32_t hand, const Completion& completion) {
    // Only the ranges are tested, not the slot: seat 5, hand 3 is announced even when nobody sits
    // there, while seat 8 is dropped.
    if (!inRange(seat, hand)) return;
    // A missing completion is sent as null, so the list has three entries in either case and a
    // listener can rely on the positions.
    raise(signal, {Value(seat), Value(hand), CompletionSignal::toValue(completion)});
}

void TableModel::insurance(int32_t seat, double amount, bool evenMoney) {
    // Insurance names no hand; the constant 0 is in range, which leaves the seat as the only thing
    // tested.
    if (!inRange(seat, 0)) return;
    // Zero, a negative amount and NaN all fail this test and count as declined; evenMoney is then
    // not sent.
    if (amount > 0) {
        raise(onTakeInsurance, {Value(seat), Value(amount), Value(evenMoney)});
    } else {
        raise(onDeclineInsurance, {Value(seat)});
    }
}

void TableModel::resolveInsurance(int32_t seat, int32_t hand, double amount, const Completion& completion) {
    if (!inRange(seat, hand)) return;
    // For seat 2 and hand 1 the list starts 1, 2, the reverse of the other hand events, so a
    // listener can't share their reading order.
    raise(onResolveInsurance, {Value(hand), Value(seat), Value(amount), CompletionSignal::toValue(completion)});
}

void TableModel::winChips(int32_t seat, int32_t hand, double winAmount, const std::optional<std::string>& signedRewardData) {
    if (!inRange(seat, hand)) return;
    // The reward text is passed on unchanged as the fourth value, or null without one; this event
    // carries no completion.
    raise(onWinChips, {Value(seat), Value(hand), Value(winAmount), signedRewardData ? Value(*signedRewardData) : Value::null()});
}

void TableModel::dealerTipped(int32_t seat, double tipAmount) {
    if (!inRange(seat, 0)) return;
    raise(onTippedDealer, {Value(seat), Value(tipAmount)});
}

// These events concern no seat, so there is no number to check, and the completion is the first
// and only value.
void TableModel::dealerBlackjack(const Completion& completion) { raise(onDealerBlackjack, {CompletionSignal::toValue(completion)}); }
void TableModel::dealerCheckCard(const Completion& completion) { raise(onDealerCheckCard, {CompletionSignal::toValue(completion)}); }
void TableModel::dealerReveal(const Completion& completion) { raise(onDealerReveal, {CompletionSignal::toValue(completion)}); }
void TableModel::shuffle(const Completion& completion) { raise(onShuffling, {CompletionSignal::toValue(completion)}); }
void TableModel::displayResults() { raise(onDisplayResults, {}); }

void TableModel::playerBlackjack(int32_t s, int32_t h, const Completion& c) { raiseHandEvent(onPlayerBlackjack, s, h, c); }
void TableModel::playerBust(int32_t s, int32_t h, const Completion& c) { raiseHandEvent(onPlayerBust, s, h, c); }
void TableModel::loseChips(int32_t s, int32_t h, const Completion& c) { raiseHandEvent(onPlayerLoseChips, s, h, c); }
void TableModel::showTurnIndicator(int32_t s, int32_t h, const Completion& c) { raiseHandEvent(onShowTurnIndicator, s, h, c); }
void TableModel::hideTurnIndicator(int32_t s, int32_t h, const Completion& c) { raiseHandEvent(onHideTurnIndicator, s, h, c); }
void TableModel::playerHit(int32_t s, int32_t h, const Completion& c) { raiseHandEvent(onPlayerHit, s, h, c); }
void TableModel::handLost(int32_t s, int32_t h, const Completion& c) { raiseHandEvent(onHandLost, s, h, c); }
void TableModel::playerPush(int32_t s, int32_t h, const Completion& c) { raiseHandEvent(onPlayerPush, s, h, c); }
void TableModel::playerStand(int32_t s, int32_t h, const Completion& c) { raiseHandEvent(onPlayerStand, s, h, c); }
void TableModel::playerTurn(int32_t s, int32_t h, const Completion& c) { raiseHandEvent(onPlayerTurn, s, h, c); }
void TableModel::playerWin(int32_t s, int32_t h, const Completion& c) { raiseHandEvent(onPlayerWin, s, h, c); }

}  // namespace lumi
