/*
 * Builds the text, icon and action of a challenge to finish high enough in a number of
 * tournaments, and registers the place as a record field next to what the base holds.
 */
#include "lobby/dataModel/challenges/TournamentPlaceChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"

namespace lumi {

const ClassInfo& TournamentPlaceChallenge::classInfo() {
    static const ClassInfo info = RecordClass<TournamentPlaceChallenge>("dataModel.challenges.TournamentPlaceChallenge")
                                      .extends<Challenge>()
                                      .field("place", &TournamentPlaceChallenge::place)
                                      .build();
    return info;
}

std::string TournamentPlaceChallenge::buildDetails(bool /*isPMX*/) const {
    // First place gets no "or better", since nothing ranks above it. Place 2 with a goal of 5
    // reads "Place 2nd or better in 5 tournaments".
    const char* rank = place == 1 ? "st" : place == 2 ? "nd or better" : place == 3 ? "rd or better" : "th or better";
    return "Place " + ChallengeTexts::number(place) + rank + " in " + ChallengeTexts::number(goalValue) + " tournament" +
           ChallengeTexts::plural(*this, "s");
}

std::string TournamentPlaceChallenge::getIconName() const { return ChallengeTexts::icon(*this, ChallengeTexts::TROPHY_ICON); }

std::string TournamentPlaceChallenge::getActionType() const { return "open_tournaments"; }

}  // namespace lumi
