/*
 * Ties the three fields of a promotion's action to their record keys, in a description built on
 * the first call and shared by later ones.
 */
#include "store/dataModel/PromotionAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PromotionAction::classInfo() {
    static const ClassInfo info = RecordClass<PromotionAction>("dataModel.PromotionAction")
                                      .field("type", &PromotionAction::type)
                                      .field("text", &PromotionAction::text)
                                      .field("data", &PromotionAction::data)
                                      .build();
    return info;
}

}  // namespace lumi
