/*
 * Registers the running-ranks scenario, which has the card count and orGreater of the many-card
 * win.
 */
#include "tables/dataModel/spec/StraightScenario.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& StraightScenario::classInfo() {
    using S = StraightScenario;
    // needWinner is a field here, while the many-card scenario, a win by its own description,
    // registers none.
    static const ClassInfo info = RecordClass<S>("dataModel.spec.blackjack.StraightScenario")
                                      .extends<HandScenario>()
                                      .field("cardCount", &S::cardCount)
                                      .field("orGreater", &S::orGreater)
                                      .field("needWinner", &S::needWinner)
                                      .build();
    return info;
}

}  // namespace lumi
