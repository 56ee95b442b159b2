/*
 * Runs the shared base step and finishes at once, changing nothing else.
 */
#include "tables/command/action/DefaultTableActionCommand.h"

#include "tables/model/TableModel.h"

namespace lumi {

void DefaultTableActionCommand::execute() {
    BaseTableActionCommand::execute();
    complete();
}

}  // namespace lumi
