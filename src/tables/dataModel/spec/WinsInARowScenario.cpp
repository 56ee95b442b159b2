/*
 * Describes the scenario to the record system: two fields bound by name to their members on top of
 * those of HandScenario, built once at the first classInfo call and shared afterwards.
 */
#include "tables/dataModel/spec/WinsInARowScenario.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& WinsInARowScenario::classInfo() {
    using S = WinsInARowScenario;
    static const ClassInfo info = RecordClass<S>("dataModel.spec.blackjack.WinsInARowScenario")
                                      .extends<HandScenario>()
                                      .field("maxCityRequired", &S::maxCityRequired)
                                      .field("numWins", &S::numWins)
                                      .build();
    return info;
}

}  // namespace lumi
