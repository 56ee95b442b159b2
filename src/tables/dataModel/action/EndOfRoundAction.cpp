/*
 * Describes the end of a round with its seat summaries and the counts of shoe cards and tournament
 * rounds left.
 */
#include "tables/dataModel/action/EndOfRoundAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& EndOfRoundAction::classInfo() {
    using A = EndOfRoundAction;
    // The longer time-out is a constant returned by an override, so it is not a field here.
    static const ClassInfo info = RecordClass<A>("dataModel.action.EndOfRoundAction")
                                      .extends<ActionData>()
                                      .field("shoeCardsRemaining", &A::shoeCardsRemaining)
                                      .field("seatSummaries", &A::seatSummaries)
                                      .field("tournamentRoundsRemaining", &A::tournamentRoundsRemaining)
                                      .build();
    return info;
}

}  // namespace lumi
