/*
 * Hands the record's amount to the table only when the local player is seated; otherwise the
 * record completes with nothing settled.
 */
#include "tables/command/action/ResolveInsuranceActionCommand.h"

#include "tables/dataModel/action/ResolveInsuranceAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void ResolveInsuranceActionCommand::execute() {
    BaseTableActionCommand::execute();
    if (const auto local = localSeat()) table().resolveInsurance(*local, 0, actionAs<ResolveInsuranceAction>()->amount);
    complete();
}

}  // namespace lumi
