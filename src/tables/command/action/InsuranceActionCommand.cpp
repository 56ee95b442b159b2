/*
 * Passes the insurance amount and the even money choice to the table model together, after
 * checking the seat; no hand is involved.
 */
#include "tables/command/action/InsuranceActionCommand.h"

#include "tables/dataModel/action/InsuranceAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void InsuranceActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto insured = actionAs<InsuranceAction>();
    requireSeat(insured->seat());
    table().insurance(insured->seat(), insured->insuranceAmount, insured->evenMoney);
    complete();
}

}  // namespace lumi
