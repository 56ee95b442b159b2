/*
 * Builds the text and icon of a challenge counted in spins, and registers maxBetOnly as a record
 * field. The machine's main class picks the verb.
 */
#include "lobby/dataModel/challenges/SpinChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"

namespace lumi {

const ClassInfo& SpinChallenge::classInfo() {
    static const ClassInfo info = RecordClass<SpinChallenge>("dataModel.challenges.SpinChallenge")
                                      .extends<Challenge>()
                                      .field("maxBetOnly", &SpinChallenge::maxBetOnly)
                                      .build();
    return info;
}

std::string SpinChallenge::buildDetails(bool /*isPMX*/) const {
    // No spec, or a spec without a main class, counts as a reel machine; "Play" needs a main class
    // that is set and differs from the default.
    const auto spec = ChallengeTexts::machine(*this);
    // A machine whose screen is not the standard reel screen is played, not spun.
    const bool reels = !spec || spec->mainClass().value_or(std::string(SlotMachineSpec::DEFAULT_MAIN_CLASS)) ==
                                    SlotMachineSpec::DEFAULT_MAIN_CLASS;
    // On a reel machine, a goal of 20 with maxBetOnly set gives "Spin 20 times at Max Bet".
    return std::string(reels ? "Spin " : "Play ") + ChallengeTexts::number(goalValue) + " time" +
           ChallengeTexts::plural(*this, "s") + (maxBetOnly ? " at Max Bet" : "");
}

std::string SpinChallenge::getIconName() const { return ChallengeTexts::icon(*this, ChallengeTexts::SEVEN_ICON); }

}  // namespace lumi
