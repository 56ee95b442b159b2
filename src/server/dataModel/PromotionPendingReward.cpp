/*
 * Adds the gift list and the promotion id to the fields of PendingReward. Both matter beyond
 * storage: the list yields the chip total, and the id takes part in equality.
 */
#include "server/dataModel/PromotionPendingReward.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PromotionPendingReward::classInfo() {
    static const ClassInfo info = RecordClass<PromotionPendingReward>("dataModel.PromotionPendingReward")
                                      .extends<PendingReward>()
                                      .field("rewards", &PromotionPendingReward::rewards)
                                      .field("promotionID", &PromotionPendingReward::promotionID)
                                      .build();
    return info;
}

}  // namespace lumi
