/*
 * Gives payouts their common interface class, which the concrete entries name in implements().
 */
#include "slots/dataModel/slots/IPayout.h"

namespace lumi {

const ClassInfo& IPayout::classInfo() {
    static const ClassInfo info("dataModel.slots.IPayout", ClassKind::Interface);
    return info;
}

}  // namespace lumi
