/*
 * Registers the losing-run scenario, which adds the length of the run and the maxCityRequired
 * flag.
 */
#include "tables/dataModel/spec/LossesInARowScenario.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& LossesInARowScenario::classInfo() {
    using S = LossesInARowScenario;
    // The parent chain runs from here through HandScenario and Scenario to BaseSpec; the counter
    // field is registered in Scenario.
    static const ClassInfo info = RecordClass<S>("dataModel.spec.blackjack.LossesInARowScenario")
                                      .extends<HandScenario>()
                                      .field("maxCityRequired", &S::maxCityRequired)
                                      .field("numLosses", &S::numLosses)
                                      .build();
    return info;
}

}  // namespace lumi
