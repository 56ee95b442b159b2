/*
 * Registers the shared parent of the hand scenarios, which adds no fields to Scenario.
 */
#include "tables/dataModel/spec/HandScenario.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& HandScenario::classInfo() {
    static const ClassInfo info = RecordClass<HandScenario>("dataModel.spec.blackjack.HandScenario").extends<Scenario>().build();
    return info;
}

}  // namespace lumi
