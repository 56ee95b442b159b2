/*
 * Builds the text, icon and action of a challenge counted in tournament entries; it needs no
 * machine spec for its text.
 */
#include "lobby/dataModel/challenges/TournamentEntryChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"

namespace lumi {

const ClassInfo& TournamentEntryChallenge::classInfo() {
    static const ClassInfo info = RecordClass<TournamentEntryChallenge>("dataModel.challenges.TournamentEntryChallenge")
                                      .extends<Challenge>()
                                      .build();
    return info;
}

std::string TournamentEntryChallenge::buildDetails(bool /*isPMX*/) const {
    return "Enter " + ChallengeTexts::number(goalValue) + " tournament" + ChallengeTexts::plural(*this, "s");
}

// The trophy goes through ChallengeTexts::icon together with the challenge, unlike the chip of
// PurchaseChallenge, which is returned outright.
std::string TournamentEntryChallenge::getIconName() const { return ChallengeTexts::icon(*this, ChallengeTexts::TROPHY_ICON); }

std::string TournamentEntryChallenge::getActionType() const { return "open_tournaments"; }

}  // namespace lumi
