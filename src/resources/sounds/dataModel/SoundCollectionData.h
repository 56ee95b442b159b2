#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/Record.h"
#include "resources/sounds/dataModel/WeightedSoundData.h"

namespace lumi::sounds {

// A collection of the sound document: members chosen by an access mode, with an optional
// random level range and a delay. lastIndex and indicePool are run-time state of the draws.
class SoundCollectionData : public Record {
    LUMI_RECORD(SoundCollectionData)

    static constexpr std::string_view RANDOM_ACCESS = "random";
    static constexpr std::string_view RANDOM_ROUNDROBIN = "randomroundrobin";
    static constexpr std::string_view RANDOM_NOREPEAT = "randomnorepeat";
    static constexpr std::string_view SEQUENTIAL_ACCESS = "sequential";
    static constexpr std::string_view CONCURRENT_ACCESS = "concurrent";

    // None: the collection plays nothing.
    std::optional<std::vector<std::shared_ptr<WeightedSoundData>>> sounds;
    // The range of a random per-sound level, used only when both are 0 or more.
    double minVolume = -1;
    double maxVolume = -1;
    // Seconds before each chosen member is requested, added to the member entry's own delay.
    double delay = 0;
    std::string access{RANDOM_ACCESS};
    // The member chosen last (for "sequential", the next one).
    uint32_t lastIndex = 0;
    int32_t priority = 0;
    // Member indices not yet drawn ("randomroundrobin") or the candidates of the last draw
    // ("randomnorepeat").
    std::vector<int32_t> indicePool;
};

}  // namespace lumi::sounds
