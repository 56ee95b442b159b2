/*
 * Builds the class description that ties the purchase event's record name and field names to its
 * C++ members.
 */
#include "core/dataModel/PurchaseComplete.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PurchaseComplete::classInfo() {
    // Built on the first call only; later calls return the same object.
    static const ClassInfo info = RecordClass<PurchaseComplete>("dataModel.PurchaseComplete")
                                      .extends<PlayerEvent>()
                                      .field("productId", &PurchaseComplete::productId)
                                      .field("transactionId", &PurchaseComplete::transactionId)
                                      .build();
    return info;
}

}  // namespace lumi
