#pragma once

#include <cstdint>
#include <vector>

#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// The level table (id 1): entry i of xpToNextLevel, from 1, is the experience from level i to
// level i + 1 (entry 0 is not used). absXpToLevel follows from it: entry i is the total
// experience at which level i + 1 begins, so the highest level is the length of the list.
class LevelSpec : public BaseSpec {
    LUMI_RECORD(LevelSpec)

    static constexpr double NO_NEXT_LEVEL = 4294967295.0;

    const std::vector<double>& xpToNextLevel() const { return xpToNextLevel_; }
    void setXpToNextLevel(std::vector<double> xpToNextLevel);
    const std::vector<double>& absXpToLevel() const { return absXpToLevel_; }

    // The level at this experience: the number of leading entries of absXpToLevel that are at
    // most xp. The last answer is kept, so asking again with the same xp is free.
    int32_t getLevelByXp(double xp);
    // The experience at which the level begins; 0 outside the table.
    double getLevelXpFloor(int32_t level) const;
    // The experience at which the next level begins; NO_NEXT_LEVEL at the top and outside.
    double getXpToNextLevel(int32_t level) const;

private:
    std::vector<double> xpToNextLevel_;
    std::vector<double> absXpToLevel_;
    double cachedXp_ = 0;
    int32_t cachedLevel_ = 1;
};

}  // namespace lumi
