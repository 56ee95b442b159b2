/*
 * Builds the text and icon of a challenge that counts mystery events; the wording is the same
 * whatever isPMX says.
 */
#include "lobby/dataModel/challenges/MysteryEventChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

const ClassInfo& MysteryEventChallenge::classInfo() {
    static const ClassInfo info = RecordClass<MysteryEventChallenge>("dataModel.challenges.MysteryEventChallenge")
                                      .extends<Challenge>()
                                      .build();
    return info;
}

std::string MysteryEventChallenge::buildDetails(bool /*isPMX*/) const {
    const auto spec = ChallengeTexts::machine(*this);
    // The spec is read only when there is one, otherwise the event is plainly called "Mystery".
    // With a goal of 3 and no spec the text starts "Get 3 Mystery Event", and plural adds the
    // ending.
    return "Get " + ChallengeTexts::number(goalValue) + " " + (spec ? spec->mysteryEventName : std::string("Mystery")) +
           " Event" + ChallengeTexts::plural(*this, "s");
}

std::string MysteryEventChallenge::getIconName() const { return ChallengeTexts::icon(*this, ChallengeTexts::SEVEN_ICON); }

}  // namespace lumi
