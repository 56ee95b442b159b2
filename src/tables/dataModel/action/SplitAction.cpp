/*
 * Registers what a split adds to a chips action and extends the inherited text with the card.
 */
#include "tables/dataModel/action/SplitAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SplitAction::classInfo() {
    using A = SplitAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.SplitAction")
                                      .extends<ChipsAction>()
                                      .field("newHandNumber", &A::newHandNumber)
                                      .field("card", &A::card)
                                      .field("newCard", &A::newCard)
                                      .field("handValues", &A::handValues)
                                      .field("newHandValues", &A::newHandValues)
                                      .field("strategyRecommends", &A::strategyRecommends)
                                      .field("onStrategy", &A::onStrategy)
                                      .build();
    return info;
}

// An absent card counts as empty text, but the blank before it is still added, so the result then
// ends in a blank. The card newCard and the hand totals are left out of this text.
std::string SplitAction::params() const { return ChipsAction::params() + " " + card.value_or(""); }

}  // namespace lumi
