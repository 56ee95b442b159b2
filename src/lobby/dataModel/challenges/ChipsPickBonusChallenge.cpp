/*
 * Adds the source of the chips to the text that ChipsChallenge builds; the machine's spec decides
 * whether that is pick bonuses, wheel bonuses or either.
 */
#include "lobby/dataModel/challenges/ChipsPickBonusChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

const ClassInfo& ChipsPickBonusChallenge::classInfo() {
    static const ClassInfo info = RecordClass<ChipsPickBonusChallenge>("dataModel.challenges.ChipsPickBonusChallenge")
                                      .extends<ChipsChallenge>()
                                      .build();
    return info;
}

std::string ChipsPickBonusChallenge::buildDetails(bool isPMX) const {
    const auto spec = ChallengeTexts::machine(*this);
    // The null test has to come first because the next one reads the spec; without a spec both
    // kinds of bonus are named.
    const char* from = !spec ? " from Pick or Wheel Bonuses"
                       : spec->pickBonusIsWheel ? " from Wheel Bonuses"
                                                : " from Pick Bonuses";
    return ChipsChallenge::buildDetails(isPMX) + from;
}

}  // namespace lumi
