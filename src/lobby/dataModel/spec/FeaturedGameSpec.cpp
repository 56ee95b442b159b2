/*
 * Describes the featured machine record on top of the base spec. startDate is optional and empty
 * until it is filled, while durationInDays starts at 3.
 */
#include "lobby/dataModel/spec/FeaturedGameSpec.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& FeaturedGameSpec::classInfo() {
    static const ClassInfo info = RecordClass<FeaturedGameSpec>("dataModel.spec.FeaturedGameSpec")
                                      .extends<BaseSpec>()
                                      .field("startDate", &FeaturedGameSpec::startDate)
                                      .field("durationInDays", &FeaturedGameSpec::durationInDays)
                                      .build();
    return info;
}

}  // namespace lumi
