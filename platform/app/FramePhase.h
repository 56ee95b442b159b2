#pragma once

#include <string_view>

namespace lumi {

// The parts of one frame, in the order they run. Steps of one phase run in the order added.
enum class FramePhase {
    Input,        // window and pointer events, key events, touches
    Network,      // the network poll and other deferred results (decoded images)
    EnterFrame,   // per-frame listeners of the display tree
    Timers,       // wall-clock timers
    Clock,        // the main frame clock: processes, delayed and timed calls
    Tweens,       // the tween clock
    Validation,   // the UI kit's deferred layout ("validate" on the stage)
    Render,       // drawing the frame
    Destruction,  // objects queued for disposal during the frame
};

std::string_view framePhaseName(FramePhase phase);

// Whether the phase runs while rendering is stopped: the display list's frame (per-frame
// listeners, the frame clock, tweens, drawing) stops, the rest goes on.
bool framePhaseRunsWhileStopped(FramePhase phase);

}  // namespace lumi
