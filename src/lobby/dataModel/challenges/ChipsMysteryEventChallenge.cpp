/*
 * Extends the chip challenge's text with the name of the event that pays.
 */
#include "lobby/dataModel/challenges/ChipsMysteryEventChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

const ClassInfo& ChipsMysteryEventChallenge::classInfo() {
    static const ClassInfo info = RecordClass<ChipsMysteryEventChallenge>("dataModel.challenges.ChipsMysteryEventChallenge")
                                      .extends<ChipsChallenge>()
                                      .build();
    return info;
}

std::string ChipsMysteryEventChallenge::buildDetails(bool isPMX) const {
    const auto spec = ChallengeTexts::machine(*this);
    // A known machine supplies its own event name. Without one, a goal of 500 reads "Win 500 chips
    // from Mystery Events".
    return ChipsChallenge::buildDetails(isPMX) + " from " + (spec ? spec->mysteryEventName : std::string("Mystery")) +
           " Events";
}

}  // namespace lumi
