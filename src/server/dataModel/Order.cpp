/*
 * Describes a store order by pairing each data member with its text name. The description is built
 * on the first call and the same object is returned afterwards, so callers may keep the reference.
 */
#include "server/dataModel/Order.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& Order::classInfo() {
    static const ClassInfo info = RecordClass<Order>("dataModel.Order")
                                      .field("currency", &Order::currency)
                                      .field("orderId", &Order::orderId)
                                      .field("price", &Order::price)
                                      .field("productId", &Order::productId)
                                      .field("quantity", &Order::quantity)
                                      .field("timestamp", &Order::timestamp)
                                      .build();
    return info;
}

}  // namespace lumi
