#pragma once

#include "core/record/Record.h"

namespace lumi {

// How a competition game's pool is paid: the fractions of it that places 1 to 3 win and the
// fraction of the entrants that win anything (see CompetitionPrizeSplit). seed, max and rate
// are the server's; the client reads them nowhere.
class PrizePool : public Record {
    LUMI_RECORD(PrizePool)

    double seed = 0;
    double max = 0;
    double rate = 0;
    double eligiblePopulation = 0;
    double firstPlace = 0;
    double secondPlace = 0;
    double thirdPlace = 0;
};

}  // namespace lumi
