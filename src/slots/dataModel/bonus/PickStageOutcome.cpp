/*
 * Builds the description of a stage once and returns the same object on later calls. The unpicked,
 * picked and board lists each have a pkg call of their own, since the call goes with the field
 * just before it. No defaults are given here: a new stage takes them from the member initialisers
 * in the header.
 */
#include "slots/dataModel/bonus/PickStageOutcome.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PickStageOutcome::classInfo() {
    using S = PickStageOutcome;
    static const ClassInfo info = RecordClass<S>("dataModel.bonus.PickStageOutcome")
                                      .field("initialPicks", &S::initialPicks)
                                      .field("revealOnTransition", &S::revealOnTransition)
                                      .field("revealAllPrevious", &S::revealAllPrevious)
                                      .field("revealUnpicked", &S::revealUnpicked)
                                      .field("unpicked", &S::unpicked)
                                      .pkg("dataModel.bonus")
                                      .field("picked", &S::picked)
                                      .pkg("dataModel.bonus")
                                      .field("board", &S::board)
                                      .pkg("dataModel.bonus")
                                      .build();
    return info;
}

}  // namespace lumi
