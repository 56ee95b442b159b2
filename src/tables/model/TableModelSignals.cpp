/*
 * Names every signal of the table model and fixes the number, order and type of its arguments. The
 * constructor is the only code here: two small helpers supply the recurring types, and the
 * initializer list passes them to the signals declared in the header. A dispatcher must pass its
 * values, and a listener must read them, in the order listed here.
 */
#include "tables/model/TableModelSignals.h"

namespace lumi {
namespace {

// Serves for hand numbers as well as seat numbers, so seat(), seat() in a signature is two
// different numbers. Card indexes, places and the shoe count spell out int32 themselves.
ValueType seat() { return ValueType::int32(); }
// Typed as any because the value may be null as well as a signal.
ValueType completion() { return ValueType::any(); }

}  // namespace

// The types can't catch swapped arguments: onResolveInsurance takes hand then seat, both int32, so
// only the order tells them apart. A trailing any isn't always a completion either; in onWinChips
// it carries the reward data.
TableModelSignals::TableModelSignals()
    : onAddSeat("TableModel_onAddSeat", seat()),
      onRemoveSeat("TableModel_onRemoveSeat", seat()),
      onAddCard("TableModel_onAddCard", seat(), seat(), ValueType::string(), ValueType::boolean(), ValueType::boolean(),
                completion()),
      onReplaceCard("TableModel_onReplaceCard", seat(), seat(), ValueType::int32(), ValueType::string(), completion()),
      onSplitCards("TableModel_onSplitCards", seat(), seat(), seat(), completion()),
      onDoubleDown("TableModel_onDoubleDown", seat(), seat(), completion()),
      onBetChange("TableModel_onBetChange", seat(), seat()),
      onTakeInsurance("TableModel_onTakeInsurance", seat(), ValueType::number(), ValueType::boolean()),
      onDeclineInsurance("TableModel_onDeclineInsurance", seat()),
      onShoeChange("TableModel_onShoeChange", ValueType::int32()),
      onHandValueChange("TableModel_onHandValueChange", seat(), seat()),
      onTimeRemainingChange("TableModel_onTimeRemainingChange", ValueType::number()),
      onEnabledButtonsChanged("TableModel_onEnabledButtonsChanged", seat(), seat()),
      onClearTable("TableModel_onClearTable", completion()),
      onDealerBlackjack("TableModel_onDealerBlackjack", completion()),
      onDealerCheckCard("TableModel_onDealerCheckCard", completion()),
      onPlayerBlackjack("TableModel_onPlayerBlackjack", seat(), seat(), completion()),
      onWinChips("TableModel_onWinChips", seat(), seat(), ValueType::number(), ValueType::any()),
      onPlayerBust("TableModel_onPlayerBust", seat(), seat(), completion()),
      onPlayerLoseChips("TableModel_onPlayerLoseChips", seat(), seat(), completion()),
      onShowTurnIndicator("TableModel_onShowTurnIndicator", seat(), seat(), completion()),
      onHideTurnIndicator("TableModel_onHideTurnIndicator", seat(), seat(), completion()),
      onPlayerHit("TableModel_onPlayerHit", seat(), seat(), completion()),
      onHandLost("TableModel_onHandLost", seat(), seat(), completion()),
      onPlayerPush("TableModel_onPlayerPush", seat(), seat(), completion()),
      onPlayerStand("TableModel_onPlayerStand", seat(), seat(), completion()),
      onPlayerTurn("TableModel_onPlayerTurn", seat(), seat(), completion()),
      onPlayerWin("TableModel_onPlayerWin", seat(), seat(), completion()),
      onDealerReveal("TableModel_onDealerReveal", completion()),
      onDisplayResults("TableModel_onDisplayResults"),
      onResolveInsurance("TableModel_onResolveInsurance", seat(), seat(), ValueType::number(), completion()),
      onSurrender("TableModel_onSurrender", seat()),
      onTippedDealer("TableModel_onTippedDealer", seat(), ValueType::number()),
      onPlaceChange("TableModel_onPlaceChange", seat(), ValueType::int32()),
      onShuffling("TableModel_onShuffling", completion()) {}

}  // namespace lumi
