/*
 * Changes the hands of a seat: cards, bets, values, splits and enabled buttons. Methods for one
 * hand first resolve it with handAt and return silently when there is none, then change the data
 * and raise the matching signal. addCard may pass its work to replaceCard, and splitHand finishes
 * through setHandValues, so one call can end in another method's signal.
 */
#include <cmath>

#include "tables/model/TableModel.h"

namespace lumi {

void TableModel::addCard(int32_t seat, int32_t hand, const std::string& cardId, bool hasSplit, bool instant,
                         const Completion& completion) {
    HandData* h = handAt(seat, hand);
    if (!h) return;
    if (seat != DEALER_SEAT_NUMBER) {
        // The card takes the face-down card's place, so the hand doesn't grow and onReplaceCard is
        // raised instead of onAddCard; hasSplit and instant are not passed on.
        if (const int32_t faceDown = h->getFaceDownCardIndex(); faceDown >= 0) {
            replaceCard(seat, hand, faceDown, cardId, completion);
            return;
        }
    }
    h->addCard(cardId);
    raise(onAddCard, {Value(seat), Value(hand), Value(cardId), Value(hasSplit), Value(instant),
                      CompletionSignal::toValue(completion)});
}

void TableModel::replaceCard(int32_t seat, int32_t hand, int32_t cardNumber, const std::string& cardId,
                             const Completion& completion) {
    HandData* h = handAt(seat, hand);
    // When the hand refuses the replacement, no signal is raised and the completion goes to
    // nobody.
    if (!h || !h->replaceCard(cardNumber, cardId)) return;
    raise(onReplaceCard, {Value(seat), Value(hand), Value(cardNumber), Value(cardId), CompletionSignal::toValue(completion)});
}

void TableModel::setBet(int32_t seat, int32_t hand, double betAmount) {
    HandData* h = handAt(seat, hand);
    if (!h) return;
    // Worked out before bet is overwritten: going from 50 to 100 gives 50. A NaN bet counts as 0,
    // so a first bet of 25 gives 25 and the NaN does not spread.
    h->doubleBet = betAmount - (std::isnan(h->bet) ? 0 : h->bet);
    h->bet = betAmount;
    raise(onBetChange, {Value(seat), Value(hand)});
}

void TableModel::setHandValues(int32_t seat, int32_t hand, const std::vector<int32_t>& values) {
    HandData* h = handAt(seat, hand);
    if (!h) return;
    h->handValues = values;
    raise(onHandValueChange, {Value(seat), Value(hand)});
}

void TableModel::doubleDown(int32_t seat, int32_t hand, const Completion& completion) {
    HandData* h = handAt(seat, hand);
    if (!h) return;
    h->doubledDown = 1;
    raise(onDoubleDown, {Value(seat), Value(hand), CompletionSignal::toValue(completion)});
}

void TableModel::splitHand(int32_t seat, int32_t hand, int32_t newHand, const std::vector<int32_t>& handValues,
                           const std::vector<int32_t>& newHandValues, const Completion& completion) {
    HandData* h = handAt(seat, hand);
    // newHand is checked by range alone, as the seat need not hold it before the split.
    if (!h || !inRange(seat, newHand)) return;
    const std::string* second = h->getCard(1);
    // The card is copied into a string of its own first, because second points at a card of the
    // hand that is about to be split. A missing second card is passed as an empty string.
    seatAt(seat)->splitHand(hand, newHand, second ? std::string(*second) : std::string());
    // The split is announced before the values, so a listener hears of the new hand before its
    // onHandValueChange.
    raise(onSplitCards, {Value(seat), Value(hand), Value(newHand), CompletionSignal::toValue(completion)});
    setHandValues(seat, hand, handValues);
    setHandValues(seat, newHand, newHandValues);
}

void TableModel::surrender(int32_t seat) {
    SeatData* s = seatAt(seat);
    if (!s) return;
    s->surrender();
    raise(onSurrender, {Value(seat)});
}

void TableModel::clearTable(const Completion& completion) {
    // The seats stay in their slots; only their contents are cleared.
    for (const auto& seat : seats_) {
        if (seat) seat->clear();
    }
    activeSeatNumber = -4;
    activeHandNumber = -1;
    raise(onClearTable, {CompletionSignal::toValue(completion)});
}

void TableModel::setEnabledButtons(int32_t seat, int32_t hand, const std::vector<std::string>& buttons) {
    HandData* h = handAt(seat, hand);
    if (!h) return;
    h->setEnabledButtons(buttons);
    raise(onEnabledButtonsChanged, {Value(seat), Value(hand)});
}

TableModel::ButtonList TableModel::getEnabledButtons(int32_t seat, int32_t hand) const {
    const HandData* h = handAt(seat, hand);
    return h ? h->enabledButtonsList() : nullptr;
}

void TableModel::clearEnabledButtons() {
    for (const auto& seat : seats_) {
        // A seat can have no hand list at all, as the one emptySlots creates.
        if (!seat || !seat->hands) continue;
        for (const auto& hand : *seat->hands) {
            // A list obtained earlier from getEnabledButtons is the same object, so its holder
            // finds it empty without being told.
            if (hand) hand->clearEnabledButtons();
        }
    }
}

}  // namespace lumi
