/*
 * Builds the text and icon of a challenge that counts pick or wheel bonuses, worded after the
 * machine's spec; isPMX changes nothing in the text.
 */
#include "lobby/dataModel/challenges/PickBonusChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

const ClassInfo& PickBonusChallenge::classInfo() {
    static const ClassInfo info = RecordClass<PickBonusChallenge>("dataModel.challenges.PickBonusChallenge")
                                      .extends<Challenge>()
                                      .build();
    return info;
}

std::string PickBonusChallenge::buildDetails(bool /*isPMX*/) const {
    const auto spec = ChallengeTexts::machine(*this);
    // No spec means either kind may count, so both are named. The null test must stay ahead of the
    // read of pickBonusIsWheel.
    const char* bonus = !spec ? " Pick or Wheel Bonus" : spec->pickBonusIsWheel ? " Wheel Bonus" : " Pick Bonus";
    return "Get " + ChallengeTexts::number(goalValue) + bonus + ChallengeTexts::plural(*this, "es");
}

std::string PickBonusChallenge::getIconName() const { return ChallengeTexts::icon(*this, ChallengeTexts::SEVEN_ICON); }

}  // namespace lumi
