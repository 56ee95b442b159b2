#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/record/Record.h"

namespace lumi::sounds {

// A sound-list or music-list entry of a screen's sound document.
class SoundData : public Record {
    LUMI_RECORD(SoundData)

    // Where the data are found; a url containing ".m4a" is streamed.
    std::optional<std::string> url;
    // The per-sound level, 0 to 1.
    double volume = 1;
    // Seconds between the request and the start (effects only).
    double delay = 0;
    // Seconds of fade when the sound is stopped; 0 stops it at once.
    double fadeOutTime = 0;
    // A rank for callers; the engine never orders or drops sounds by it.
    int32_t priority = 0;
};

}  // namespace lumi::sounds
