/*
 * Registers the drip interval on top of BaseSpec's fields, in a class description that is built on
 * the first call and then reused.
 */
#include "server/dataModel/spec/FreeChipSpec.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& FreeChipSpec::classInfo() {
    static const ClassInfo info = RecordClass<FreeChipSpec>("dataModel.spec.FreeChipSpec")
                                      .extends<BaseSpec>()
                                      .field("chipDripMinutes", &FreeChipSpec::chipDripMinutes)
                                      .build();
    return info;
}

}  // namespace lumi
