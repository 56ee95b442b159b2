#pragma once

namespace lumi {

// A display object that plays something of its own which a screen must be able to stop when it
// hands the object back: an animated container stops its animations, a skeletal-animation
// element resets, a particle emitter stops and clears its particles.
class IAnimationStoppable {
public:
    virtual ~IAnimationStoppable() = default;
    virtual void stopAnimation() = 0;
};

}  // namespace lumi
