/*
 * Registers the super wheel's two dictionaries as record fields on top of BaseSpec; both are plain
 * Values, so their entries are not mapped to types here.
 */
#include "lobby/dataModel/spec/SuperWheelSpec.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SuperWheelSpec::classInfo() {
    static const ClassInfo info = RecordClass<SuperWheelSpec>("dataModel.spec.SuperWheelSpec")
                                      .extends<BaseSpec>()
                                      .field("weightedWheels", &SuperWheelSpec::weightedWheels)
                                      .field("productID", &SuperWheelSpec::productID)
                                      .build();
    return info;
}

}  // namespace lumi
