/*
 * Registers the three prize wheel scalars as record fields on top of BaseSpec.
 */
#include "lobby/dataModel/spec/PrizeWheelSpec.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PrizeWheelSpec::classInfo() {
    // As a function-local static the record is built once, on the first call, and every later call
    // returns the same object.
    static const ClassInfo info = RecordClass<PrizeWheelSpec>("dataModel.spec.PrizeWheelSpec")
                                      .extends<BaseSpec>()
                                      .field("levelScalar", &PrizeWheelSpec::levelScalar)
                                      .field("daysScalar", &PrizeWheelSpec::daysScalar)
                                      .field("friendsScalar", &PrizeWheelSpec::friendsScalar)
                                      .build();
    return info;
}

}  // namespace lumi
