/*
 * Extends the text of CollectChallenge with the winning-payline condition and inherits its icon.
 */
#include "lobby/dataModel/challenges/PaylineCollectChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"

namespace lumi {

// The base named here is CollectChallenge, not Challenge, because that is the class that registers
// symbolName.
const ClassInfo& PaylineCollectChallenge::classInfo() {
    static const ClassInfo info = RecordClass<PaylineCollectChallenge>("dataModel.challenges.PaylineCollectChallenge")
                                      .extends<CollectChallenge>()
                                      .build();
    return info;
}

std::string PaylineCollectChallenge::buildDetails(bool isPMX) const {
    return CollectChallenge::buildDetails(isPMX) + " on winning paylines";
}

}  // namespace lumi
