/*
 * Pairs five text keys with the members of the ad segment, in a description built once, on the
 * first call.
 */
#include "server/dataModel/AdSegmentData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& AdSegmentData::classInfo() {
    // Until filled, a segment has amount 0, gender "NOT_DEFINED", age -1 and no creation date, so
    // an amount of 0 does not prove that data arrived.
    static const ClassInfo info = RecordClass<AdSegmentData>("dataModel.AdSegmentData")
                                      .field("totalPurchaseAmountInUSD", &AdSegmentData::totalPurchaseAmountInUSD)
                                      .field("gender", &AdSegmentData::gender)
                                      .field("age", &AdSegmentData::age)
                                      .field("creationDate", &AdSegmentData::creationDate)
                                      .field("custom", &AdSegmentData::custom)
                                      .build();
    return info;
}

}  // namespace lumi
