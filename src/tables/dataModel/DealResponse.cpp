/*
 * Describes the deal answer to the record system, tying each field name to its member on top of
 * those inherited from Response.
 */
#include "tables/dataModel/DealResponse.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& DealResponse::classInfo() {
    // Built once, on the first call. An unset balance is NaN, which needs std::isnan because NaN
    // equals nothing.
    static const ClassInfo info = RecordClass<DealResponse>("dataModel.DealResponse")
                                      .extends<Response>()
                                      .field("hand", &DealResponse::hand)
                                      .field("balance", &DealResponse::balance)
                                      .field("tutorial", &DealResponse::tutorial)
                                      .field("drinkData", &DealResponse::drinkData)
                                      .build();
    return info;
}

}  // namespace lumi
