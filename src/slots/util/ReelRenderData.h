#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

class BaseSymbol;

// The render state of one reel of one reel set, owned by a reel class: where the reel stands
// on its strip, how fast it moves, its motion state, the render strip (a copy of the spec's
// strip into which results are spliced) and the symbol objects it shows by strip index.
class ReelRenderData {
public:
    static constexpr std::string_view REEL_STATE_ANTICIPATE_PRIMER = "ANTICIPATE_PRIMER";
    static constexpr std::string_view REEL_STATE_ANTICIPATING = "ANTICIPATING";
    static constexpr std::string_view REEL_STATE_LOCKED = "LOCKED";
    static constexpr std::string_view REEL_STATE_STOPPED = "STOPPED";
    static constexpr std::string_view REEL_STATE_SPINNING = "SPINNING";
    static constexpr std::string_view REEL_STATE_STOP_REQUESTED = "STOP_REQ";
    static constexpr std::string_view REEL_STATE_NUDGE_REQUESTED = "NUDGE_REQ";
    static constexpr std::string_view REEL_STATE_SPIN_REQUESTED = "SPIN_REQ";
    static constexpr std::string_view REEL_STATE_STOPPING = "STOPPING";
    static constexpr std::string_view REEL_STATE_NUDGING = "NUDGING";

    explicit ReelRenderData(int32_t reelIndex) : reelIndex_(reelIndex) {}
    ReelRenderData(const ReelRenderData&) = delete;
    ReelRenderData& operator=(const ReelRenderData&) = delete;
    ~ReelRenderData();

    int32_t reelIndex() const { return reelIndex_; }

    bool anticipating() const { return anticipating_; }
    // A change writes the debug line "Reel <index> anticipation start" (or "stop").
    void setAnticipating(bool anticipating);
    bool anticipationWon = false;
    // Strip position of the top visible row; the fraction is the scroll within a cell.
    double offset = 0;
    // The render strip equals the spec's strip.
    bool restored = true;
    // Cells per second.
    double speed = 0;
    double maxSpeed = 0;
    std::string state{REEL_STATE_STOPPED};
    // The strip index the reel lands on.
    int32_t stop = 0;
    // Cells passed since the spin began.
    int32_t tics = 0;
    std::vector<std::string> symbols;
    std::map<int32_t, std::shared_ptr<BaseSymbol>> displayObjects;

    // Removes every shown symbol object from its parent, disposing it, and empties the map.
    void dispose();

private:
    int32_t reelIndex_;
    bool anticipating_ = false;
};

}  // namespace lumi
