/*
 * Maps the prize figures of a competition by field name. CompetitionPrizeSplit multiplies the
 * three place values straight into the pool, so 0.5 stands for half of it, and a place left at its
 * default of 0 wins nothing.
 */
#include "extras/dataModel/spec/PrizePool.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PrizePool::classInfo() {
    static const ClassInfo info = RecordClass<PrizePool>("dataModel.spec.PrizePool")
                                      .field("seed", &PrizePool::seed)
                                      .field("max", &PrizePool::max)
                                      .field("rate", &PrizePool::rate)
                                      .field("eligiblePopulation", &PrizePool::eligiblePopulation)
                                      .field("firstPlace", &PrizePool::firstPlace)
                                      .field("secondPlace", &PrizePool::secondPlace)
                                      .field("thirdPlace", &PrizePool::thirdPlace)
                                      .build();
    return info;
}

}  // namespace lumi
