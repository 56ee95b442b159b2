#pragma once

#include <cstdint>
#include <string>

namespace lumi {

class PrizePool;

// How a competition game's pool is paid out among its entrants: places 1 to 3 win their
// fractions of the pool, the rest of the pool is shared evenly by the places from 4 up to the
// last prize place, and every place after that wins nothing.
struct CompetitionPrizeSplit {
    static constexpr int32_t PAID_PLACES = 3;

    double first = 0;
    double second = 0;
    double third = 0;
    // The last place that wins anything; never below 3.
    int32_t prizePlaces = PAID_PLACES;
    // What each of the places 4 to prizePlaces wins.
    double eachOfRest = 0;
    // Those places as the prize list shows them: "4", "4-" and the last place, or "N/A".
    std::string restRange = "N/A";

    // The split of `pool` chips among `entrants` by the spec's fractions.
    static CompetitionPrizeSplit of(const PrizePool& spec, double pool, int32_t entrants);

    // What the place (counted from 1) wins; 0 outside the prize places.
    double prizeFor(int32_t place) const;
};

}  // namespace lumi
