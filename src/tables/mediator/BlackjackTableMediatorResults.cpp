// The table controller's round results with their chip flights, the table clear and the
// shuffle banner that may follow it.

#include "core/schedule/MiniProcessManager.h"
#include "lobby/view/ChipSpinView.h"
#include "platform/geom/Point.h"
#include "tables/dataModel/Blackjack.h"
#include "tables/layout/extensions/BlackjackHand.h"
#include "tables/layout/extensions/BlackjackSeat.h"
#include "tables/mediator/BlackjackTableMediator.h"
#include "tables/mediator/TableSignalValues.h"
#include "tables/model/TableModel.h"
#include "tables/view/BlackjackControlsView.h"
#include "tables/view/BlackjackTableView.h"

namespace lumi {
namespace {

// A push is not a win: onDisplayResults counts it apart, as it also keeps the dealer's meter from
// turning green.
bool isWin(std::string_view result) {
    return result == Blackjack::BLACKJACK || result == Blackjack::INSURANCE_PAY_OUT || result == Blackjack::WIN;
}

}  // namespace

void BlackjackTableMediator::onDisplayResults(const ValueList&) {
    auto view = table();
    if (!view || !tableModel_) return;
    constexpr int32_t seat = 1;
    const bool seated = tableModel_->getSeat(seat) != nullptr;
    int wins = 0, pushes = 0, handsShown = 0;
    if (seated) {
        for (int32_t hand = 0; hand < MAX_HANDS; ++hand) {
            // A hand without cards is skipped and not counted, so the comparison with the wins
            // below covers only hands in play.
            if (view->getNextCardIndex(seat, hand) < 1) continue;
            ++handsShown;
            const std::string& result = records_.results[seat][hand];
            if (isWin(result)) ++wins;
            if (result == Blackjack::PUSH) ++pushes;
            if (result != Blackjack::NONE) view->displayResult(seat, hand, result);
            // Winnings are checked apart from the result, so a push with an even money amount also
            // shows its win and sends a chip.
            if (const double won = records_.winnings[seat][hand]; won > 0) {
                view->displayWin(seat, hand, won);
                flyChip(seat, hand);
            }
        }
    }
    // Red on the dealer's meter: the player beat the dealer; green: the dealer won.
    const std::string& dealer = records_.results[DEALER_SEAT_NUMBER][0];
    // The bust was already shown by handValueChange when the dealer's value passed 21.
    if (dealer == Blackjack::BUST) return;
    if (dealer == Blackjack::BLACKJACK) {
        view->displayResult(DEALER_SEAT_NUMBER, 0, Blackjack::BLACKJACK);
        view->colorMeter(DEALER_SEAT_NUMBER, 0, DEALER_WON_COLOR);
        return;
    }
    if (!seated) return;
    // With two hands shown, two wins color the meter red and two losses green; a win with a loss,
    // or a push with a loss, leaves it as it is.
    if (wins == handsShown) {
        view->colorMeter(DEALER_SEAT_NUMBER, 0, PLAYER_WON_COLOR);
    } else if (wins == 0 && pushes == 0) {
        view->colorMeter(DEALER_SEAT_NUMBER, 0, DEALER_WON_COLOR);
    }
}

void BlackjackTableMediator::flyChip(int32_t seat, int32_t hand) {
    auto view = table();
    auto chipSpin = ChipSpinView::instance();
    auto controls = view ? view->controls() : nullptr;
    auto seatElement = view ? view->seat(seat) : nullptr;
    // The flight is only decoration: when any piece of it is missing the win stays displayed
    // without one.
    if (!chipSpin || !controls || !controls->creditChip() || !seatElement) return;
    const auto& hands = seatElement->hands();
    if (hand < 0 || hand >= static_cast<int32_t>(hands.size()) || !hands[static_cast<std::size_t>(hand)]) return;
    const auto& chip = hands[static_cast<std::size_t>(hand)]->chip();
    if (!chip) return;
    // Both ends are taken in global coordinates, since the two chips sit in different parts of the
    // screen and their local points cannot be compared.
    const Point start = chip->localToGlobal(Point{0, 0});
    const Point end = controls->creditChip()->localToGlobal(Point{0, 0});
    // Held weakly, so a flight that outlasts the controls ends without the bounce.
    std::weak_ptr<BlackjackControlsView> bar = controls;
    chipSpin->playTo(start, end, CHIP_FLIGHT, [bar] {
        if (auto landed = bar.lock()) landed->playChipBounce();
    });
}

// --- the table clear ---------------------------------------------------------------------

void BlackjackTableMediator::onClearTable(const ValueList& v) {
    const Completion completion = TableSignalValues::completion(v, 0);
    append(completion);
    auto view = table();
    std::vector<int32_t> toClear;
    if (tableModel_) {
        for (int32_t seat = 0; seat < MAX_SEATS; ++seat)
            if (tableModel_->getSeat(seat)) toClear.push_back(seat);
    }
    // The full count is added before any seat starts to clear. With seats 0 and 1 it goes 2, 1, 0,
    // and a callback that comes at once cannot bring it to zero while the other seat is still to
    // be cleared.
    seatsToClear_ += static_cast<uint32_t>(toClear.size());
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    for (int32_t seat : toClear) {
        // Without a view the discard is counted directly, so the completion is still released.
        if (!view) {
            discardComplete(completion);
            continue;
        }
        view->clearSeat(seat, [weak, completion] {
            if (auto self = std::static_pointer_cast<BlackjackTableMediator>(weak.lock())) self->discardComplete(completion);
        });
    }
    if (auto controls = view ? view->controls() : nullptr) controls->clear();
    // A table without seats has nothing to discard: it counts as one discard done at once.
    if (toClear.empty()) {
        ++seatsToClear_;
        discardComplete(completion);
    }
}

void BlackjackTableMediator::discardComplete(const Completion& completion) {
    // The counter is unsigned, so it is not lowered below zero, where it would wrap to a huge
    // number. Only the call that brings it to zero goes on to reset the round.
    if (seatsToClear_ > 0) --seatsToClear_;
    if (seatsToClear_ > 0) return;
    auto view = table();
    if (auto scheduler = view ? view->viewProcessManager() : nullptr) scheduler->purge();
    records_ = Records{};
    // New records hold default strings, so each result is set to NONE, the value onDisplayResults
    // compares with to show no banner.
    for (auto& seat : records_.results) seat.fill(std::string(Blackjack::NONE));
    if (view) {
        view->clearCards(DEALER_SEAT_NUMBER);
        view->clearCards(1);
    }
    // Even money not used by a dealer blackjack must not carry over into the next round.
    setPlayerEvenMoney_.reset();
    if (playShuffle_ && view) {
        // Cleared before the banner starts, so one shuffle event plays it once. The completion
        // passes to the view and is released when the shuffle has ended, which holds the waiting
        // action until then.
        playShuffle_ = false;
        view->shuffle(releaser(completion));
        return;
    }
    playShuffle_ = false;
    dispatch(completion);
}

}  // namespace lumi
