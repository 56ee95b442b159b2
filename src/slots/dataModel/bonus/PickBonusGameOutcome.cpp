/*
 * Builds the description of a pick game's result on top of BonusOutcome's, which brings the bet,
 * the name and the context values. Each pkg call stands directly after the list it belongs to,
 * bonus for the stages and slots for the jackpots, so a new field must not come between the two.
 */
#include "slots/dataModel/bonus/PickBonusGameOutcome.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PickBonusGameOutcome::classInfo() {
    using O = PickBonusGameOutcome;
    static const ClassInfo info = RecordClass<O>("dataModel.bonus.PickBonusGameOutcome")
                                      .extends<BonusOutcome>()
                                      .field("stages", &O::stages)
                                      .pkg("dataModel.bonus")
                                      .field("jackpotsWon", &O::jackpotsWon)
                                      .pkg("dataModel.slots")
                                      .field("resetPicksOnStageTransition", &O::resetPicksOnStageTransition)
                                      .field("revealAllStagesOnOutro", &O::revealAllStagesOnOutro)
                                      .build();
    return info;
}

}  // namespace lumi
