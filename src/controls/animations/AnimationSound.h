#pragma once

#include <memory>
#include <string>

#include "controls/animations/AnimationData.h"

namespace lumi {

class Animation;
class IEvaluator;

// A sound child of a timeline definition: after its delay it plays (or stops) a sound of a
// sound manager registered with the global one, a screen's own or "Music".
class AnimationSound : public AnimationData {
public:
    std::string soundManagerId;
    // The sound's name, or an expression text beginning with "(" for the evaluator.
    std::string soundId;
    bool stop = false;
    double delay = 0;  // seconds
    // The evaluator given when the definition was parsed; it must outlive the definition.
    IEvaluator* evaluator = nullptr;

    // The delayed call that plays or stops the sound, or none when the global sound manager
    // or the manager of soundManagerId does not exist now: the child is then left out of this
    // timeline even if the manager comes later. The call holds the manager weakly, so a
    // manager dropped before the call comes due is not played on.
    std::shared_ptr<Animation> make() const;
};

}  // namespace lumi
