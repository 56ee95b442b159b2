/*
 * Sets the shoe count before asking for the shuffle, and leaves the record open until the
 * shuffle's signal fires.
 */
#include "tables/command/action/ShuffleActionCommand.h"

#include "tables/dataModel/action/ShuffleAction.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/model/TableModel.h"

namespace lumi {

void ShuffleActionCommand::execute() {
    BaseTableActionCommand::execute();
    TableModel& t = table();
    // Six decks give 6 * 52 - 1 = 311 cards.
    t.setShoeCardsRemaining(t.rules().numberOfDecks * CARDS_PER_DECK - 1);
    t.shuffle(completion("ShuffleActionCommand_onAnimationComplete", [this] { complete(); }));
}

}  // namespace lumi
