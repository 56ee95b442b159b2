/*
 * Declares a challenge with its own text, icon and action that adds no field to its base.
 */
#pragma once

#include "server/dataModel/Challenge.h"

namespace lumi {

// Enter so many tournaments.
class TournamentEntryChallenge : public Challenge {
    LUMI_RECORD(TournamentEntryChallenge)

    std::string getIconName() const override;
    std::string getActionType() const override;

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
