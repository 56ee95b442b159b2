/*
 * Registers the double-down scenario's four fields on top of HandScenario, so that the record
 * system knows them by name.
 */
#include "tables/dataModel/spec/DoubleDownScenario.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& DoubleDownScenario::classInfo() {
    using S = DoubleDownScenario;
    // The quoted name is separate from the C++ one: it has a "blackjack" part that the namespace
    // here lacks, and renaming the class does not change it.
    static const ClassInfo info = RecordClass<S>("dataModel.spec.blackjack.DoubleDownScenario")
                                      .extends<HandScenario>()
                                      .field("initialHandValue", &S::initialHandValue)
                                      .field("isMaxCity", &S::isMaxCity)
                                      .field("numFriends", &S::numFriends)
                                      .field("needWinner", &S::needWinner)
                                      .build();
    return info;
}

}  // namespace lumi
