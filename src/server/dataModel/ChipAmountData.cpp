/*
 * Pairs two text keys with the parts of a level-dependent amount: base 1000 and levelBonus 50 give
 * 1500 chips at level 10.
 */
#include "server/dataModel/ChipAmountData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ChipAmountData::classInfo() {
    static const ClassInfo info = RecordClass<ChipAmountData>("dataModel.ChipAmountData")
                                      .field("base", &ChipAmountData::base)
                                      .field("levelBonus", &ChipAmountData::levelBonus)
                                      .build();
    return info;
}

}  // namespace lumi
