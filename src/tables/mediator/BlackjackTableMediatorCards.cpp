// The table controller's seats, cards, hand values, insurance and the hand events of the
// table model.

#include <algorithm>
#include <cmath>

#include "core/model/ConsoleModel.h"
#include "core/signals/BaseSignal.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "tables/dataModel/Blackjack.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/SeatData.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/layout/extensions/BlackjackCard.h"
#include "tables/mediator/BlackjackTableMediator.h"
#include "tables/mediator/TableSignalValues.h"
#include "tables/model/TableModel.h"
#include "tables/view/BlackjackControlsView.h"
#include "tables/view/BlackjackTableView.h"

namespace lumi {
namespace {

using V = TableSignalValues;

// The model's hand, or none.
std::shared_ptr<HandData> modelHand(const TableModel* model, int32_t seat, int32_t hand) {
    // None covers a missing model, an empty seat, a seat without hands and an index outside the
    // list. The slot itself may also hold a null hand, so callers test what they get back before
    // reading cards or values.
    const auto data = model ? model->getSeat(seat) : nullptr;
    if (!data || !data->hands || hand < 0 || hand >= static_cast<int32_t>(data->hands->size())) return nullptr;
    return (*data->hands)[static_cast<std::size_t>(hand)];
}

// Builds text for the log line: {7, 17} becomes "7,17", and an empty list gives an empty text.
std::string joined(const std::vector<int32_t>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + std::to_string(values[i]);
    return text;
}

}  // namespace

// Expects the seat in v[0], the hand in v[1] and the completion in v[2]; events laid out
// differently unpack their own values. The range check comes before the change because the changes
// index the fixed-size records directly. The completion is released as soon as the change returns,
// so an animation started inside a change is not waited for.
void BlackjackTableMediator::handEvent(const ValueList& v, const std::function<void(int32_t, int32_t)>& change) {
    const int32_t seat = V::integer(v, 0), hand = V::integer(v, 1);
    const Completion completion = V::completion(v, 2);
    append(completion);
    if (onScreen(seat, hand)) change(seat, hand);
    dispatch(completion);
}

void BlackjackTableMediator::playSound(std::string_view id) const {
    if (auto view = table()) view->playSound(id);
}

// --- seats -------------------------------------------------------------------------------

void BlackjackTableMediator::onAddSeat(const ValueList& v) { addSeat(V::integer(v, 0)); }

// Rebuilds one seat from the model: the cards are dealt anew through addCard and each hand's meter
// is set from its values. Results and winnings already recorded for the seat are kept.
void BlackjackTableMediator::addSeat(int32_t seat) {
    auto view = table();
    // The seat is checked with hand 0 before it is used as an index into the records.
    if (!view || !onScreen(seat, 0)) return;
    view->clearCards(seat);
    // The cards are dealt again below: the records start from the same empty seat.
    for (auto& cards : records_.hands[seat]) cards.clear();
    const auto data = tableModel_ ? tableModel_->getSeat(seat) : nullptr;
    if (data && data->hands) {
        const auto& hands = *data->hands;
        for (int32_t h = 0; h < MAX_HANDS && h < static_cast<int32_t>(hands.size()); ++h) {
            const auto& hand = hands[static_cast<std::size_t>(h)];
            if (!hand) continue;
            // No completion is passed, since no game action waits for a rebuilt seat. Emptying the
            // records first also matters to addCard, which counts them to decide which cards stay
            // hidden.
            for (const auto& card : hand->cards) addCard(seat, h, card, hand->hasSplit, nullptr);
            handValueChange(seat, h);
        }
    }
    // For the player's own seat the buttons are announced again. In the play state this names the
    // model's active seat and hand, which may be another seat's; in any other state it names this
    // seat and its hand 0.
    if (tableModel_ && player_ && seat == player_->seatNumber()) {
        const bool playing = tableModel_->state() == std::optional<std::string>(TableData::PLAY_STATE);
        const int32_t activeSeat = playing ? tableModel_->activeSeatNumber : seat;
        const int32_t activeHand = playing ? tableModel_->activeHandNumber : 0;
        tableModel_->onEnabledButtonsChanged.dispatch({Value(activeSeat), Value(activeHand)});
    }
}

// --- cards -------------------------------------------------------------------------------

void BlackjackTableMediator::onAddCard(const ValueList& v) {
    // The values are seat, hand, card, split flag, instant flag and, in v[5], the completion.
    // addCard does no range check of its own, so a seat or hand off the screen has to be turned
    // away here.
    const int32_t seat = V::integer(v, 0), hand = V::integer(v, 1);
    const Completion completion = V::completion(v, 5);
    append(completion);
    if (!onScreen(seat, hand)) {
        dispatch(completion);
        return;
    }
    // The instant flag (v[4]) changes nothing: a rebuilt table deals its cards again.
    addCard(seat, hand, V::text(v, 2), V::flag(v, 3), completion);
}

// Needs a seat and hand that are on the screen. The record keeps what the screen shows, not what
// the model holds: a hidden card is stored as FACE_DOWN, the mark revealAll later looks for.
void BlackjackTableMediator::addCard(int32_t seat, int32_t hand, const std::string& card, bool hasSplit,
                                     const Completion& completion) {
    auto& cards = records_.hands[seat][hand];
    // The dealer is not counted as another player, so the dealer's cards are shown as they were
    // sent. While no player model is set, every seat but the dealer's counts as another player's.
    const bool otherPlayer = seat != DEALER_SEAT_NUMBER && !(player_ && seat == player_->seatNumber());
    // At a table of few decks the other players' first two cards stay hidden.
    const bool hidden = singleOrDoubleDeck_ && cards.size() < 2 && otherPlayer && !hasSplit;
    const std::string code = hidden ? std::string(BlackjackCard::FACE_DOWN) : card;
    cards.push_back(code);
    if (auto view = table()) {
        // The view releases the completion through the releaser when the deal has ended; without a
        // view it has to be released at once, or the waiting action would not end.
        view->dealCard(seat, hand, code, hasSplit, releaser(completion));
    } else {
        dispatch(completion);
    }
}

void BlackjackTableMediator::onReplaceCard(const ValueList& v) {
    // The completion is not appended here: replaceCard does that, and it makes the range checks as
    // well.
    const int32_t seat = V::integer(v, 0), hand = V::integer(v, 1), index = V::integer(v, 2);
    replaceCard(seat, hand, index, V::text(v, 3), false, V::completion(v, 4));
}

// Changes one card that is already recorded. Each way out either releases the completion itself or
// hands it to the view, and the record stays untouched when there is no view to show the change.
void BlackjackTableMediator::replaceCard(int32_t seat, int32_t hand, int32_t index, const std::string& card,
                                         bool instant, const Completion& completion) {
    append(completion);
    auto view = table();
    if (!view || !onScreen(seat, hand) || index < 0 ||
        index >= static_cast<int32_t>(records_.hands[seat][hand].size())) {
        dispatch(completion);
        return;
    }
    auto& recorded = records_.hands[seat][hand][static_cast<std::size_t>(index)];
    // The same card again needs no flip, so a repeated event ends at once.
    if (recorded == card) {
        dispatch(completion);
        return;
    }
    // The record changes before the animation starts. A second reveal that comes during the flip
    // then no longer finds FACE_DOWN and does not flip the card twice.
    recorded = card;
    view->replaceCard(seat, hand, index, instant, card, releaser(completion));
}

// Turns up the face-down cards of a hand, taking the real ones from the model at the same index.
// With a record of two hidden cards and one open card, indexes 0 and 1 are replaced and 2 is left
// alone. Callers must have checked the seat and hand, as the records are indexed directly.
void BlackjackTableMediator::revealAll(int32_t seat, int32_t hand, bool instant) {
    const auto data = modelHand(tableModel_.get(), seat, hand);
    if (!data) return;
    const auto& recorded = records_.hands[seat][hand];
    // Stops at the shorter list, so a card the model does not hold is not asked for. replaceCard
    // overwrites an entry in place and never resizes the list, which keeps the reference valid
    // during the loop.
    for (std::size_t i = 0; i < recorded.size() && i < data->cards.size(); ++i) {
        if (recorded[i] == BlackjackCard::FACE_DOWN)
            replaceCard(seat, hand, static_cast<int32_t>(i), data->cards[i], instant, nullptr);
    }
}

void BlackjackTableMediator::onSplitCards(const ValueList& v) {
    const int32_t seat = V::integer(v, 0), hand = V::integer(v, 1), newHand = V::integer(v, 2);
    const Completion completion = V::completion(v, 3);
    append(completion);
    auto view = table();
    // Both hands must be on the screen, and the source needs at least one card, because its last
    // card is taken below.
    if (!view || !onScreen(seat, hand) || !onScreen(seat, newHand) || records_.hands[seat][hand].empty()) {
        dispatch(completion);
        return;
    }
    auto& from = records_.hands[seat][hand];
    // Copied before the pop, which destroys the entry. A pair in hand 0 split to hand 1 leaves one
    // card in each, so the seat's total stays the same.
    const std::string card = from.back();
    from.pop_back();
    records_.hands[seat][newHand].push_back(card);
    view->splitHand(seat, hand, newHand, card, releaser(completion));
    view->sortHands(seat);
}

// --- hand values -------------------------------------------------------------------------

void BlackjackTableMediator::onHandValueChange(const ValueList& v) {
    // This event brings no completion, so there is nothing to append or release.
    const int32_t seat = V::integer(v, 0), hand = V::integer(v, 1);
    if (onScreen(seat, hand)) handValueChange(seat, hand);
}

void BlackjackTableMediator::handValueChange(int32_t seat, int32_t hand) {
    // A missing hand is treated like one without values: the result is 0, and the meter is still
    // set to it.
    const auto data = modelHand(tableModel_.get(), seat, hand);
    const std::vector<int32_t> values = data ? data->handValues : std::vector<int32_t>{};
    // A soft hand has two values: the meter shows the higher one.
    int32_t value = 0;
    for (int32_t candidate : values) value = std::max(value, candidate);
    auto view = table();
    // The dealer's bust is worked out from the value: 21 stands, 22 is a bust. It is shown right
    // away, and the record later makes onDisplayResults stop before it colors the dealer's meter.
    if (seat == DEALER_SEAT_NUMBER && value > 21) {
        records_.results[seat][hand] = std::string(Blackjack::BUST);
        if (view) view->displayResult(seat, hand, Blackjack::BUST);
        playSound("UI_Bust");
    }
    if (view) view->setMeter(seat, hand, value);
    log("onHandValueChange(" + std::to_string(seat) + ", " + joined(values) + ") -> " + std::to_string(value));
}

// --- insurance ---------------------------------------------------------------------------

void BlackjackTableMediator::onTakeInsurance(const ValueList& v) {
    // Only a call with the flag in v[2] set is kept, as even money: seat and amount wait until
    // onDealerBlackjack uses them or the table clear drops them. One entry is held, so a later one
    // replaces it.
    const int32_t seat = V::integer(v, 0);
    if (!V::flag(v, 2) || !onScreen(seat, 0)) return;
    if (auto view = table()) view->clearResult(seat, 0);
    setPlayerEvenMoney_ = EvenMoney{seat, V::number(v, 1)};
}

void BlackjackTableMediator::onResolveInsurance(const ValueList& v) {
    // The hand comes before the seat here.
    const int32_t hand = V::integer(v, 0), seat = V::integer(v, 1);
    const Completion completion = V::completion(v, 3);
    append(completion);
    if (onScreen(seat, hand)) {
        // Only recorded here. onDisplayResults shows it, counts this result as a win and pays out
        // the amount when it is above zero.
        records_.results[seat][hand] = std::string(Blackjack::INSURANCE_PAY_OUT);
        records_.winnings[seat][hand] = V::number(v, 2);
    }
    dispatch(completion);
}

void BlackjackTableMediator::onDealerBlackjack(const ValueList& v) {
    const Completion completion = V::completion(v, 0);
    append(completion);
    records_.results[DEALER_SEAT_NUMBER][0] = std::string(Blackjack::BLACKJACK);
    // Even money is entered as a push that still has winnings, so the results show a push and a
    // chip flight together. The seat was checked when it was stored, so it is a valid index; the
    // reset keeps the amount from being applied twice.
    if (setPlayerEvenMoney_) {
        records_.results[setPlayerEvenMoney_->seat][0] = std::string(Blackjack::PUSH);
        records_.winnings[setPlayerEvenMoney_->seat][0] = setPlayerEvenMoney_->amount;
        setPlayerEvenMoney_.reset();
    }
    dispatch(completion);
}

void BlackjackTableMediator::onDealerCheckCard(const ValueList& v) {
    const Completion completion = V::completion(v, 0);
    append(completion);
    auto view = table();
    if (!view) {
        dispatch(completion);
        return;
    }
    // The view's callback can come after this mediator has gone, so it holds only a weak pointer.
    // The insurance is hidden before the completion is released, so the next action starts with it
    // already gone.
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    view->dealerCheckCard(DEALER_SEAT_NUMBER, [weak, completion] {
        auto self = std::static_pointer_cast<BlackjackTableMediator>(weak.lock());
        if (!self) return;
        if (auto screen = self->table()) screen->hideInsurance(1);
        self->dispatch(completion);
    });
}

// --- hand events -------------------------------------------------------------------------

void BlackjackTableMediator::onDoubleDown(const ValueList& v) {
    // The indicator belongs to the player's own controls; for other seats only the completion is
    // handled.
    handEvent(v, [this](int32_t seat, int32_t) {
        auto view = table();
        auto controls = view ? view->controls() : nullptr;
        if (controls && player_ && seat == player_->seatNumber()) controls->showDoubleDownIndicator();
    });
}

void BlackjackTableMediator::onPlayerBlackjack(const ValueList& v) {
    handEvent(v, [this](int32_t seat, int32_t hand) {
        records_.results[seat][hand] = std::string(Blackjack::BLACKJACK);
        std::size_t cards = 0;
        // Counts the cards of all the seat's hands, not only this one. After a split, a hand of
        // two beside a hand of one gives 3, so the meter is not colored.
        for (const auto& recorded : records_.hands[seat]) cards += recorded.size();
        // A natural on the first two cards (not on a split hand) beats the dealer at once.
        if (cards == 2) {
            if (auto view = table()) view->colorMeter(DEALER_SEAT_NUMBER, 0, PLAYER_WON_COLOR);
        }
    });
}

void BlackjackTableMediator::onPlayerPush(const ValueList& v) {
    handEvent(v, [this](int32_t seat, int32_t hand) {
        // Started without a completion, so the event ends while the cards may still be turning.
        revealAll(seat, hand, false);
        records_.results[seat][hand] = std::string(Blackjack::PUSH);
    });
}

void BlackjackTableMediator::onWinChips(const ValueList& v) {
    // No completion; the signed reward data is not read here.
    const int32_t seat = V::integer(v, 0), hand = V::integer(v, 1);
    // handEvent does not fit here, since v[2] is the amount won and not a completion.
    if (!onScreen(seat, hand)) return;
    revealAll(seat, hand, false);
    records_.winnings[seat][hand] = V::number(v, 2);
}

void BlackjackTableMediator::onPlayerWin(const ValueList& v) {
    // Only the record changes; the banner waits for onDisplayResults.
    handEvent(v, [this](int32_t seat, int32_t hand) { records_.results[seat][hand] = std::string(Blackjack::WIN); });
}

void BlackjackTableMediator::onPlayerBust(const ValueList& v) {
    handEvent(v, [this](int32_t seat, int32_t hand) {
        records_.results[seat][hand] = std::string(Blackjack::BUST);
        // A bust is shown as it happens, before the round's results. The record is kept as well,
        // so onDisplayResults counts the hand as neither a win nor a push.
        if (auto view = table()) view->displayResult(seat, hand, Blackjack::BUST);
        playSound("UI_Bust");
    });
}

void BlackjackTableMediator::onPlayerHit(const ValueList& v) {
    handEvent(v, [this](int32_t, int32_t) { playSound("Card_Hit"); });
}

void BlackjackTableMediator::onPlayerStand(const ValueList& v) {
    // Nothing changes on the screen, but the completion still has to be released for the waiting
    // action to end.
    handEvent(v, [](int32_t, int32_t) {});
}

void BlackjackTableMediator::onLoseChips(const ValueList& v) {
    // The hidden cards of a losing hand are turned at once, while a push or a win asks for the
    // animated reveal.
    handEvent(v, [this](int32_t seat, int32_t hand) { revealAll(seat, hand, true); });
}

void BlackjackTableMediator::onShowTurnIndicator(const ValueList& v) {
    handEvent(v, [this](int32_t seat, int32_t hand) {
        if (auto view = table()) view->showTurnIndicator(seat, hand);
    });
}

void BlackjackTableMediator::onHideTurnIndicator(const ValueList& v) {
    handEvent(v, [this](int32_t seat, int32_t hand) {
        if (auto view = table()) view->hideTurnIndicator(seat, hand);
    });
}

void BlackjackTableMediator::onLoseHand(const ValueList& v) {
    handEvent(v, [this](int32_t seat, int32_t hand) { records_.results[seat][hand] = std::string(Blackjack::LOSE); });
}

void BlackjackTableMediator::onPlayerTurn(const ValueList& v) {
    handEvent(v, [](int32_t, int32_t) {});
}

void BlackjackTableMediator::onDealerReveal(const ValueList& v) {
    const Completion completion = V::completion(v, 0);
    append(completion);
    auto view = table();
    // Only the turn indicators are cleared here, for the seats the model has filled; no card is
    // turned by this event.
    if (view && tableModel_) {
        if (tableModel_->getSeat(DEALER_SEAT_NUMBER)) view->clearTurnIndicator(DEALER_SEAT_NUMBER, 0);
        if (tableModel_->getSeat(1)) {
            for (int32_t hand = 0; hand < MAX_HANDS; ++hand) view->clearTurnIndicator(1, hand);
        }
    }
    dispatch(completion);
}

// --- the shoe ----------------------------------------------------------------------------

void BlackjackTableMediator::onShoeChange(const ValueList& v) {
    // The shoe is only logged, and not at all with continuous shuffling.
    if (continuousShuffle_ || !tableModel_) return;
    const int32_t decks = tableModel_->rules().numberOfDecks;
    const int32_t total = 52 * decks;
    int32_t remaining = V::integer(v, 0, 0);
    // A count below 1 is wrapped round to the end of the shoe: with 6 decks, 312 cards, 0 becomes
    // 311 and -5 becomes 306.
    if (remaining < 1) remaining = total + remaining - 1;
    // 156 of 312 gives 50. A shoe of no cards gives 0 instead of a division by zero.
    const long percent = total > 0 ? std::lround(static_cast<double>(remaining) / total * 100) : 0;
    log("shoeChange -> " + std::to_string(decks) + " deck shoe, " + std::to_string(remaining) + " of " +
        std::to_string(total) + ", " + std::to_string(percent) + "%");
}

void BlackjackTableMediator::onShuffling(const ValueList& v) {
    const Completion completion = V::completion(v, 0);
    append(completion);
    // The shuffle is only noted here; discardComplete plays it once the cards have left the table.
    if (!continuousShuffle_) playShuffle_ = true;
    dispatch(completion);
}

}  // namespace lumi
