#pragma once

#include "core/signals/BaseSignal.h"

namespace lumi {

// The change signals of the table model. A completion value is the CompletionSignal (or
// null) that the listener dispatches when it has shown the change; seat and hand numbers are
// ints. onResolveInsurance alone carries the hand before the seat.
struct TableModelSignals {
    TableModelSignals();
    TableModelSignals(const TableModelSignals&) = delete;
    TableModelSignals& operator=(const TableModelSignals&) = delete;

    BaseSignal onAddSeat;            // seat
    BaseSignal onRemoveSeat;         // seat
    BaseSignal onAddCard;            // seat, hand, card, hasSplit, instant, completion
    BaseSignal onReplaceCard;        // seat, hand, card index, card, completion
    BaseSignal onSplitCards;         // seat, hand, new hand, completion
    BaseSignal onDoubleDown;         // seat, hand, completion
    BaseSignal onBetChange;          // seat, hand
    BaseSignal onTakeInsurance;      // seat, amount, even money
    BaseSignal onDeclineInsurance;   // seat
    BaseSignal onShoeChange;         // cards remaining
    BaseSignal onHandValueChange;    // seat, hand
    BaseSignal onTimeRemainingChange;  // seconds
    BaseSignal onEnabledButtonsChanged;  // seat, hand
    BaseSignal onClearTable;         // completion
    BaseSignal onDealerBlackjack;    // completion
    BaseSignal onDealerCheckCard;    // completion
    BaseSignal onPlayerBlackjack;    // seat, hand, completion
    BaseSignal onWinChips;           // seat, hand, amount, signed reward data
    BaseSignal onPlayerBust;         // seat, hand, completion
    BaseSignal onPlayerLoseChips;    // seat, hand, completion
    BaseSignal onShowTurnIndicator;  // seat, hand, completion
    BaseSignal onHideTurnIndicator;  // seat, hand, completion
    BaseSignal onPlayerHit;          // seat, hand, completion
    BaseSignal onHandLost;           // seat, hand, completion
    BaseSignal onPlayerPush;         // seat, hand, completion
    BaseSignal onPlayerStand;        // seat, hand, completion
    BaseSignal onPlayerTurn;         // seat, hand, completion
    BaseSignal onPlayerWin;          // seat, hand, completion
    BaseSignal onDealerReveal;       // completion
    BaseSignal onDisplayResults;     // none
    BaseSignal onResolveInsurance;   // hand, seat, amount, completion
    BaseSignal onSurrender;          // seat
    BaseSignal onTippedDealer;       // seat, amount
    BaseSignal onPlaceChange;        // seat, place
    BaseSignal onShuffling;          // completion
};

}  // namespace lumi
