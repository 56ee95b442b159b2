/*
 * Puts the table into the insurance state when the local player's seat is among those offered it;
 * otherwise the state stays, and either way it finishes at once.
 */
#include "tables/command/action/OfferInsuranceActionCommand.h"

#include <algorithm>

#include "tables/dataModel/action/OfferInsuranceAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void OfferInsuranceActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto& seats = require(actionAs<OfferInsuranceAction>()->seats, "seats");
    const auto local = localSeat();
    if (local && std::find(seats.begin(), seats.end(), *local) != seats.end()) table().setState(std::string(INSURANCE));
    complete();
}

}  // namespace lumi
