/*
 * Describes a promotion's fields to the record system and works out how long the promotion still
 * runs.
 */
#include "store/dataModel/PromotionSpec.h"

#include <algorithm>

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PromotionSpec::classInfo() {
    static const ClassInfo info = RecordClass<PromotionSpec>("dataModel.PromotionSpec")
                                      .field("id", &PromotionSpec::id)
                                      .field("promotionType", &PromotionSpec::promotionType)
                                      .field("action", &PromotionSpec::action)
                                      .field("name", &PromotionSpec::name)
                                      .field("endDate", &PromotionSpec::endDate)
                                      .field("endDateSet", &PromotionSpec::endDateSet)
                                      .field("showConditions", &PromotionSpec::showConditions)
                                      .field("showCount", &PromotionSpec::showCount)
                                      .build();
    return info;
}

double PromotionSpec::getRemainingMs(double nowMs) const {
    // A promotion that does not end gives the same 0 as one that is over; only endDate tells them
    // apart.
    if (!endDate) return 0;
    // With an end of 5000, a now of 2000 gives 3000, and a now of 6000 gives 0 instead of -1000.
    return std::max(0.0, endDate->ms - nowMs);
}

}  // namespace lumi
