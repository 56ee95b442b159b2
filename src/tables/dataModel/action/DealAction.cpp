/*
 * Describes a dealt card as a hand event with a deadline, and appends the card to the hand's log
 * text.
 */
#include "tables/dataModel/action/DealAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& DealAction::classInfo() {
    using A = DealAction;
    // Deadliner is named here as well as in the C++ base list; ButtonEnabler is already declared
    // by the parent HandAction.
    static const ClassInfo info = RecordClass<A>("dataModel.action.DealAction")
                                      .extends<HandAction>()
                                      .implements(Deadliner::classInfo())
                                      .field("deadline", &A::deadline)
                                      .field("cardNumber", &A::cardNumber)
                                      .field("card", &A::card)
                                      .field("strategyRecommends", &A::strategyRecommends)
                                      .field("handValues", &A::handValues)
                                      .build();
    return info;
}

// An absent card leaves the text ending in the separating blank.
std::string DealAction::params() const { return HandAction::params() + " " + card.value_or(""); }

}  // namespace lumi
