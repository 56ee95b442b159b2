/*
 * Registers the scenario of equal ranks: how many cards, whether a given rank is required, and
 * which one.
 */
#include "tables/dataModel/spec/OfAKindScenario.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& OfAKindScenario::classInfo() {
    using S = OfAKindScenario;
    // kindRankString is optional and matchRankRequired is a separate flag, so either can be set
    // without the other; nothing here ties them together.
    static const ClassInfo info = RecordClass<S>("dataModel.spec.blackjack.OfAKindScenario")
                                      .extends<HandScenario>()
                                      .field("numOfAKind", &S::numOfAKind)
                                      .field("matchRankRequired", &S::matchRankRequired)
                                      .field("kindRankString", &S::kindRankString)
                                      .field("isMaxCity", &S::isMaxCity)
                                      .field("numFriends", &S::numFriends)
                                      .field("needWinner", &S::needWinner)
                                      .build();
    return info;
}

}  // namespace lumi
