#pragma once

namespace lumi {

// An element that emits particles (the controls library's ParticleEmitterSprite), as the tree
// walks of AnimationUtil start it. It dispatches the display-list event "complete" on itself,
// not bubbling, once per start when its emission has run out and its last particle is gone.
class IParticleEmitter {
public:
    virtual ~IParticleEmitter() = default;

    // Emits for `duration` seconds: 0 takes the configuration's own, a negative value is endless.
    virtual void start(double duration) = 0;
    // Ends the emission; with clearParticles the live particles go at once.
    virtual void stop(bool clearParticles) = 0;
};

}  // namespace lumi
