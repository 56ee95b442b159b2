/*
 * Registers the hit scenario with the same four field names as the double-down scenario.
 */
#include "tables/dataModel/spec/HitScenario.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& HitScenario::classInfo() {
    using S = HitScenario;
    // HandScenario registers no fields of its own, so the names shared with other scenarios are
    // listed again in each class that has them.
    static const ClassInfo info = RecordClass<S>("dataModel.spec.blackjack.HitScenario")
                                      .extends<HandScenario>()
                                      .field("initialHandValue", &S::initialHandValue)
                                      .field("isMaxCity", &S::isMaxCity)
                                      .field("numFriends", &S::numFriends)
                                      .field("needWinner", &S::needWinner)
                                      .build();
    return info;
}

}  // namespace lumi
