/*
 * Builds the text and icon of a challenge that counts free-spin or respin bonuses, worded after
 * the machine's spec; isPMX changes nothing in the text.
 */
#include "lobby/dataModel/challenges/FreeSpinsChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

const ClassInfo& FreeSpinsChallenge::classInfo() {
    static const ClassInfo info = RecordClass<FreeSpinsChallenge>("dataModel.challenges.FreeSpinsChallenge")
                                      .extends<Challenge>()
                                      .build();
    return info;
}

std::string FreeSpinsChallenge::buildDetails(bool /*isPMX*/) const {
    const auto spec = ChallengeTexts::machine(*this);
    // Without a spec the text names both kinds. That test must stay first, as the second one reads
    // the spec.
    const char* bonus = !spec ? " Free Spin or Respin Bonus" : spec->freeSpinsAreRespins ? " Respin Bonus" : " Free Spin Bonus";
    return "Get " + ChallengeTexts::number(goalValue) + bonus + ChallengeTexts::plural(*this, "es");
}

std::string FreeSpinsChallenge::getIconName() const { return ChallengeTexts::icon(*this, ChallengeTexts::SEVEN_ICON); }

}  // namespace lumi
