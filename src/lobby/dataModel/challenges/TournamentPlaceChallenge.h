#pragma once

#include <cstdint>

#include "server/dataModel/Challenge.h"

namespace lumi {

// Reach a place or better in so many tournaments. Every place but 1 to 3 reads "th" (21th too).
class TournamentPlaceChallenge : public Challenge {
    LUMI_RECORD(TournamentPlaceChallenge)

    // The tournament place to reach or beat.
    uint32_t place = 0;

    std::string getIconName() const override;
    std::string getActionType() const override;

protected:
    std::string buildDetails(bool isPMX) const override;
};

}  // namespace lumi
