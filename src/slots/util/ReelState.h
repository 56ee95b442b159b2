#pragma once

#include <string_view>

namespace lumi {

// The values of a reel engine's state (`reelState`). Only STOPPED, SPINNING and STOPPING are
// ever entered; nudges leave the engine state as it was.
struct ReelState {
    static constexpr std::string_view STOPPED = "stopped";
    static constexpr std::string_view STARTINITIATED = "startinitiated";
    static constexpr std::string_view STARTING = "starting";
    static constexpr std::string_view SPINNINGUP = "spinningup";
    static constexpr std::string_view SPINNING = "spinning";
    static constexpr std::string_view STOPINITIATED = "stopinitiated";
    static constexpr std::string_view STOPPING = "stopping";
    static constexpr std::string_view NUDGING = "nudging";
};

}  // namespace lumi
