/*
 * Builds the text, icon and action of a challenge counted in purchases; isPMX turns chips into
 * coins in the text.
 */
#include "lobby/dataModel/challenges/PurchaseChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"

namespace lumi {

const ClassInfo& PurchaseChallenge::classInfo() {
    static const ClassInfo info = RecordClass<PurchaseChallenge>("dataModel.challenges.PurchaseChallenge")
                                      .extends<Challenge>()
                                      .build();
    return info;
}

std::string PurchaseChallenge::buildDetails(bool isPMX) const {
    // The first literal is made a std::string because two plain literals cannot be joined with +.
    return std::string("Buy ") + (isPMX ? "coins " : "chips ") + ChallengeTexts::number(goalValue) + " time" +
           ChallengeTexts::plural(*this, "s");
}

std::string PurchaseChallenge::getIconName() const { return ChallengeTexts::CHIP_ICON; }

std::string PurchaseChallenge::getActionType() const { return "open_store"; }

}  // namespace lumi
