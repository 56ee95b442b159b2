#pragma once

namespace lumi {

// Everything that can stand in a timeline definition's child list: a nested definition
// (AnimationTween), a label, a function call or a sound.
class AnimationData {
public:
    virtual ~AnimationData() = default;
    // Read by the triggers of animated containers: whether the animation stops the container's
    // others when it starts. Only a whole definition can say no.
    virtual bool stopCurrent() const { return true; }
};

}  // namespace lumi
