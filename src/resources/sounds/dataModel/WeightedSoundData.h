#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record/Record.h"

namespace lumi::sounds {

// A member of a sound collection: a sound-list id and its weight in "random" draws.
class WeightedSoundData : public Record {
    LUMI_RECORD(WeightedSoundData)

    std::optional<std::string> soundId;
    // A fractional weight is cut to its whole part.
    int32_t weight = 0;
};

}  // namespace lumi::sounds
