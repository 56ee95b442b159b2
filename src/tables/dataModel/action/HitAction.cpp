/*
 * Describes a hit as a hand event with a deadline, and logs its card after the hand's text.
 */
#include "tables/dataModel/action/HitAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& HitAction::classInfo() {
    using A = HitAction;
    // DealAction is a sibling and not a base, so the fields the two have in common are listed in
    // both descriptors; onStrategy is the one found only here.
    static const ClassInfo info = RecordClass<A>("dataModel.action.HitAction")
                                      .extends<HandAction>()
                                      .implements(Deadliner::classInfo())
                                      .field("deadline", &A::deadline)
                                      .field("cardNumber", &A::cardNumber)
                                      .field("card", &A::card)
                                      .field("strategyRecommends", &A::strategyRecommends)
                                      .field("handValues", &A::handValues)
                                      .field("onStrategy", &A::onStrategy)
                                      .build();
    return info;
}

// An absent card adds just the blank.
std::string HitAction::params() const { return HandAction::params() + " " + card.value_or(""); }

}  // namespace lumi
