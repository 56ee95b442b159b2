/*
 * Describes ButtonEnabler as an interface, with a name and no fields.
 */
#include "server/dataModel/action/ButtonEnabler.h"

namespace lumi {

const ClassInfo& ButtonEnabler::classInfo() {
    static const ClassInfo info("dataModel.action.ButtonEnabler", ClassKind::Interface);
    return info;
}

}  // namespace lumi
