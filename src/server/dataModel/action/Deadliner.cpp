/*
 * Describes Deadliner as an interface: a class name without any fields.
 */
#include "server/dataModel/action/Deadliner.h"

namespace lumi {

const ClassInfo& Deadliner::classInfo() {
    static const ClassInfo info("dataModel.action.Deadliner", ClassKind::Interface);
    return info;
}

}  // namespace lumi
