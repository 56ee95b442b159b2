#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// One step of the win count-up: wins whose increase over the total bet stays below
// `percentageOfBet` (a plain ratio: 2 is twice the bet) count for `duration` seconds to the
// sound `soundGroup` (an id or a collection id of the screen's sound manager).
struct BangupSoundGroup {
    std::optional<std::string> soundGroup;
    double percentageOfBet = 0;
    double duration = 0;

    // One element of a "Bangups" resource: "soundGroup", "percentageOfBet" and "duration".
    // A key that is missing leaves its field unset (no sound, numbers not a number), so such a
    // step never matches by ratio.
    static BangupSoundGroup fromValue(const Value& element);
    // Every element of the list, in its order; anything but a list gives none.
    static std::vector<BangupSoundGroup> listFrom(const Value& list);
    // Shortest first; equal durations keep their order, and steps without a duration (not a
    // number) go last, so that the order is defined for any resource.
    static void sortByDuration(std::vector<BangupSoundGroup>& steps);
};

}  // namespace lumi
