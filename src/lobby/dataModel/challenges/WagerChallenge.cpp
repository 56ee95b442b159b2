/*
 * Builds the text and icon of a challenge counted in chips bet.
 */
#include "lobby/dataModel/challenges/WagerChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"

namespace lumi {

const ClassInfo& WagerChallenge::classInfo() {
    static const ClassInfo info = RecordClass<WagerChallenge>("dataModel.challenges.WagerChallenge")
                                      .extends<Challenge>()
                                      .build();
    return info;
}

std::string WagerChallenge::buildDetails(bool isPMX) const {
    // Here goalValue is an amount of chips, not a number of bets; isPMX only swaps the word, so
    // 500 reads as 500 coins or 500 chips.
    return "Bet " + ChallengeTexts::number(goalValue) + (isPMX ? " coin" : " chip") + ChallengeTexts::plural(*this, "s");
}

std::string WagerChallenge::getIconName() const { return ChallengeTexts::icon(*this, ChallengeTexts::CHIP_ICON); }

}  // namespace lumi
