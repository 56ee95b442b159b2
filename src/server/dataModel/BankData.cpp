/*
 * Pairs four text keys with the chip bank's members. Both chip amounts start as NaN, so "less
 * than" and "greater than" tests on them are false until values arrive; the two integers start at
 * 0.
 */
#include "server/dataModel/BankData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& BankData::classInfo() {
    static const ClassInfo info = RecordClass<BankData>("dataModel.BankData")
                                      .field("chips", &BankData::chips)
                                      .field("maxChips", &BankData::maxChips)
                                      .field("timesBought", &BankData::timesBought)
                                      .field("productID", &BankData::productID)
                                      .build();
    return info;
}

}  // namespace lumi
