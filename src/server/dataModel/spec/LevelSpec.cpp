/*
 * Keeps a table of experience steps together with its running totals, and answers level questions
 * from the totals. Setting the table rebuilds the totals and resets the remembered answer; the
 * lookups then count or index entries. With steps {0, 100, 150} the totals are {0, 100, 250}, so
 * 120 experience is level 2, which begins at 100 and ends at 250.
 */
#include "server/dataModel/spec/LevelSpec.h"

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "platform/trace/DebugTrace.h"

namespace lumi {

const ClassInfo& LevelSpec::classInfo() {
    static const ClassInfo info = RecordClass<LevelSpec>("dataModel.spec.LevelSpec")
                                      .extends<BaseSpec>()
                                      .accessor("xpToNextLevel", &LevelSpec::xpToNextLevel, &LevelSpec::setXpToNextLevel)
                                      .readOnly("absXpToLevel", &LevelSpec::absXpToLevel)
                                      .build();
    return info;
}

void LevelSpec::setXpToNextLevel(std::vector<double> xpToNextLevel) {
    xpToNextLevel_ = std::move(xpToNextLevel);
    absXpToLevel_.assign(xpToNextLevel_.size(), 0.0);
    // Starts at 1 because total 0 stays 0: level 1 begins without experience.
    for (std::size_t i = 1; i < xpToNextLevel_.size(); ++i) absXpToLevel_[i] = absXpToLevel_[i - 1] + xpToNextLevel_[i];
    // A level kept from the old table would be wrong for the new one.
    cachedXp_ = 0;
    cachedLevel_ = 1;
}

int32_t LevelSpec::getLevelByXp(double xp) {
    if (xp == cachedXp_) return cachedLevel_;
    // A drop is only traced. The count below starts from the first entry, so the lower level is
    // still found.
    if (xp < cachedXp_) {
        DebugTrace::write("LevelSpec::getLevelByXp - warning current xp lower than cached xp(" + Coercion::numberToText(xp) +
                          ")");
    }
    int32_t level = 0;
    while (static_cast<std::size_t>(level) < absXpToLevel_.size() && absXpToLevel_[static_cast<std::size_t>(level)] <= xp) {
        ++level;
    }
    cachedXp_ = xp;
    cachedLevel_ = level;
    return level;
}

double LevelSpec::getLevelXpFloor(int32_t level) const {
    // Testing for less than 1 first keeps a negative level from becoming a huge index in the cast.
    if (level < 1 || static_cast<std::size_t>(level) > absXpToLevel_.size()) return 0;
    return absXpToLevel_[static_cast<std::size_t>(level) - 1];
}

double LevelSpec::getXpToNextLevel(int32_t level) const {
    // The top level equals the table size and has no entry after it, hence >= here but > in
    // getLevelXpFloor.
    if (level < 1 || static_cast<std::size_t>(level) >= absXpToLevel_.size()) return NO_NEXT_LEVEL;
    return absXpToLevel_[static_cast<std::size_t>(level)];
}

}  // namespace lumi
