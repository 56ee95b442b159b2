/*
 * Describes a win under its own class name, adding no field to the outcome's.
 */
#include "slots/dataModel/slots/SlotsWin.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SlotsWin::classInfo() {
    static const ClassInfo info = RecordClass<SlotsWin>("dataModel.slots.SlotsWin").extends<SlotsOutcome>().build();
    return info;
}

}  // namespace lumi
