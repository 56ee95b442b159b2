/*
 * Ends a hand's turn in the table model.
 */
#include "tables/command/action/EndOfHandActionCommand.h"

#include "tables/dataModel/action/EndOfHandAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void EndOfHandActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto ended = actionAs<EndOfHandAction>();
    // Without a local seat the comparison is false, so an onlooker's table keeps its state. The
    // value -1 stands for none below.
    if (localSeat() == ended->seat()) table().setState(std::string(IDLE));
    table().activeSeatNumber = -1;
    table().activeHandNumber = -1;
    complete();
}

}  // namespace lumi
