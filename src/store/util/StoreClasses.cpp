/*
 * Enters five store record types in the table the caller passes, through one variadic call, and
 * keeps no state of its own between calls.
 */
#include "store/util/StoreClasses.h"

#include "core/dataModel/PurchaseComplete.h"
#include "core/record/ClassRegistry.h"
#include "store/dataModel/ConditionsData.h"
#include "store/dataModel/PromotionAction.h"
#include "store/dataModel/PromotionSpec.h"
#include "store/dataModel/spec/ProductStoreSpec.h"

namespace lumi {

void registerStoreClasses(ClassRegistry& registry) {
    registry.add<ProductStoreSpec, PromotionSpec, ConditionsData, PromotionAction, PurchaseComplete>();
}

}  // namespace lumi
