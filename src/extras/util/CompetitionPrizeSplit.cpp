/*
 * Works out what each finishing place of a competition wins, then answers lookups by place from
 * the stored amounts. Amounts are rounded down to whole chips, so the sum paid can fall a little
 * short of the pool.
 */
#include "extras/util/CompetitionPrizeSplit.h"

#include <algorithm>
#include <cmath>

#include "core/record/Coercion.h"
#include "extras/dataModel/spec/PrizePool.h"

namespace lumi {

CompetitionPrizeSplit CompetitionPrizeSplit::of(const PrizePool& spec, double pool, int32_t entrants) {
    CompetitionPrizeSplit split;
    split.first = std::floor(pool * spec.firstPlace);
    split.second = std::floor(pool * spec.secondPlace);
    split.third = std::floor(pool * spec.thirdPlace);
    // Through the wrapping conversion: a product beyond the 32-bit range must not be cast.
    split.prizePlaces = std::max(PAID_PLACES, Coercion::toInt32(static_cast<double>(entrants) * spec.eligiblePopulation));
    // With a pool of 1000, place fractions 0.5, 0.2 and 0.1, 50 entrants and eligiblePopulation
    // 0.2, prizePlaces is 10 and each of the 7 places 4 to 10 gets floor(1000 * 0.2 / 7) = 28. If
    // the three fractions add up to more than 1, the rest is held at 0.
    if (split.prizePlaces > PAID_PLACES) {
        const double rest = std::max(0.0, 1 - (spec.firstPlace + spec.secondPlace + spec.thirdPlace));
        split.eachOfRest = std::floor(pool * rest * (1.0 / (split.prizePlaces - PAID_PLACES)));
        split.restRange = split.prizePlaces == PAID_PLACES + 1 ? "4" : "4-" + std::to_string(split.prizePlaces);
    }
    return split;
}

double CompetitionPrizeSplit::prizeFor(int32_t place) const {
    switch (place) {
        case 1:
            return first;
        case 2:
            return second;
        case 3:
            return third;
        default:
            return place > PAID_PLACES && place <= prizePlaces ? eachOfRest : 0;
    }
}

}  // namespace lumi
