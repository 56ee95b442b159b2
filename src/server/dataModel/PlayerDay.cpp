/*
 * Describes one day of purchases; a fresh record holds 0 chips and no orders, and so reads as a
 * day without purchases.
 */
#include "server/dataModel/PlayerDay.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PlayerDay::classInfo() {
    static const ClassInfo info = RecordClass<PlayerDay>("dataModel.PlayerDay")
                                      .field("chipsPurchased", &PlayerDay::chipsPurchased)
                                      .field("orders", &PlayerDay::orders)
                                      .build();
    return info;
}

}  // namespace lumi
