/*
 * Describes the plain chip-winning challenge by delegating its text and icon to ChallengeTexts.
 */
#include "lobby/dataModel/challenges/ChipsChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"

namespace lumi {

const ClassInfo& ChipsChallenge::classInfo() {
    // Built once, on the first call, and kept for the program's life, so the returned reference
    // stays valid.
    static const ClassInfo info = RecordClass<ChipsChallenge>("dataModel.challenges.ChipsChallenge")
                                      .extends<Challenge>()
                                      .build();
    return info;
}

std::string ChipsChallenge::buildDetails(bool isPMX) const {
    return ChallengeTexts::winChips(*this, isPMX);
}

std::string ChipsChallenge::getIconName() const { return ChallengeTexts::icon(*this, ChallengeTexts::CHIP_ICON); }

}  // namespace lumi
