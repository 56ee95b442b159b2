/*
 * Requires only the seat, because the surrender call takes no hand number; the record's hand
 * serves just to hide the turn indicator.
 */
#include "tables/command/action/SurrenderActionCommand.h"

#include "tables/dataModel/action/SurrenderAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void SurrenderActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto surrender = actionAs<SurrenderAction>();
    requireSeat(surrender->seat());
    table().surrender(surrender->seat());
    table().hideTurnIndicator(surrender->seat(), surrender->hand());
    complete();
}

}  // namespace lumi
