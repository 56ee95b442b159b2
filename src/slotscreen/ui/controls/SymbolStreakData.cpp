/*
 * Maps a streak rule's data fields to members and turns its loosely typed reel table into a
 * checked list. The table is read anew at each call, so callers get their own copy of the list.
 */
#include "slotscreen/ui/controls/SymbolStreakData.h"

#include <cmath>

#include "core/record/RecordClass.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi {

const ClassInfo& SymbolStreakData::classInfo() {
    using S = SymbolStreakData;
    static const ClassInfo info = RecordClass<S>("ui.controls.SymbolStreakData")
                                      .field("symbolName", &S::symbolName)
                                      .field("wildName", &S::wildName)
                                      .field("matchType", &S::matchType)
                                      .field("soundPrefix", &S::soundPrefix)
                                      .field("stopCount", &S::stopCount)
                                      .field("minWin", &S::minWin)
                                      .field("validReels", &S::validReels)
                                      .field("soundPlayType", &S::soundPlayType)
                                      .build();
    return info;
}

// One bad entry rejects the whole list: [0, 2, 3.5] gives none, not [0, 2]. An empty list is valid
// and gives an empty vector.
std::optional<std::vector<int32_t>> SymbolStreakData::validReelsFor(const std::string& spinType) const {
    const auto table = validReels.asObject();
    if (!table || !table->has(spinType)) return std::nullopt;
    const auto list = table->get(spinType).asArray();
    if (!list) return std::nullopt;
    std::vector<int32_t> reels;
    for (const Value& entry : list->dense) {
        // The checks come before the cast, since NaN, infinity or a number beyond the int32_t
        // range cannot be converted safely.
        const auto number = entry.asNumber();
        if (!number || !std::isfinite(*number) || std::trunc(*number) != *number || std::abs(*number) > 1e9)
            return std::nullopt;
        reels.push_back(static_cast<int32_t>(*number));
    }
    return reels;
}

}  // namespace lumi
