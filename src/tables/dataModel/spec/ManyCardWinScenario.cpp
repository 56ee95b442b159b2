/*
 * Registers the many-card win scenario, a card count with a flag that goes with it.
 */
#include "tables/dataModel/spec/ManyCardWinScenario.h"

#include "core/record/RecordClass.h"

namespace lumi {

// The description is made once, on the first call, even if several threads make that call
// together; later calls return the same object.
const ClassInfo& ManyCardWinScenario::classInfo() {
    using S = ManyCardWinScenario;
    static const ClassInfo info = RecordClass<S>("dataModel.spec.blackjack.ManyCardWinScenario")
                                      .extends<HandScenario>()
                                      .field("cardCount", &S::cardCount)
                                      .field("orGreater", &S::orGreater)
                                      .build();
    return info;
}

}  // namespace lumi
