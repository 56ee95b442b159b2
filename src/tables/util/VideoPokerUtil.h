#pragma once

#include <cstdint>

namespace lumi {

class IClientErrorReporter;
class VideoPokerSpec;

// The line bet of a video poker machine for a player level.
struct VideoPokerUtil {
    // The first bet of the list under the highest level key not above the level (keys sorted
    // as numbers), cut to a whole number. A level below the lowest key takes the lowest key's
    // list. Without a spec, a map or a bet in the list it is 0, reported with the spec id and
    // the level (when a reporter is given).
    static int32_t getValidLineBetsByLevel(uint32_t level, const VideoPokerSpec* spec,
                                           IClientErrorReporter* errors = nullptr);
    // Whether a new line bet starts at this level: it is one of the keys.
    static bool hasNewValidLineBets(uint32_t level, const VideoPokerSpec* spec);
};

}  // namespace lumi
