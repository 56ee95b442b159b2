/*
 * Registers the one-suit scenario: how many cards, whether more will do, which suit, and the
 * maxCityRequired flag.
 */
#include "tables/dataModel/spec/FlushScenario.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& FlushScenario::classInfo() {
    using S = FlushScenario;
    // Of these fields only flushSuit is optional, so a scenario that names no suit differs from
    // one with an empty suit text.
    static const ClassInfo info = RecordClass<S>("dataModel.spec.blackjack.FlushScenario")
                                      .extends<HandScenario>()
                                      .field("maxCityRequired", &S::maxCityRequired)
                                      .field("numCards", &S::numCards)
                                      .field("orGreater", &S::orGreater)
                                      .field("flushSuit", &S::flushSuit)
                                      .build();
    return info;
}

}  // namespace lumi
