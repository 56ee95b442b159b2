/*
 * Describes a spin as a record: the spinner, the bet, the wins and the standings afterwards.
 */
#include "slots/dataModel/action/SpinAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& SpinAction::classInfo() {
    using A = SpinAction;
    // Built once and then shared. Each pkg call belongs to the list field directly before it, wins
    // and seatSummaries, whose elements are records of the slots package, so a new field must not
    // be put between such a pair.
    static const ClassInfo info = RecordClass<A>("dataModel.action.SpinAction")
                                      .extends<ActionData>()
                                      .field("playerId", &A::playerId)
                                      .field("seatNumber", &A::seatNumber)
                                      .field("lineBet", &A::lineBet)
                                      .field("linesPlayed", &A::linesPlayed)
                                      .field("wins", &A::wins)
                                      .pkg("dataModel.slots")
                                      .field("endingChips", &A::endingChips)
                                      .field("seatSummaries", &A::seatSummaries)
                                      .pkg("dataModel.slots")
                                      .build();
    return info;
}

}  // namespace lumi
