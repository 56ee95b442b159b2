#pragma once

#include <memory>
#include <vector>

#include "platform/clock/Animatable.h"
#include "platform/display/DisplayObject.h"
#include "platform/particles/ParticleConfig.h"

namespace lumi {

class IRandomSource;
class ParticlePool;
class ParticleStyle;
class Texture;
class TextureAtlas;
struct Particle;

// An emitter of particles on the display list, advanced by a frame clock.
//
// Emission: while emitting, particles are born at the configuration's emission rate
// (maxParticles / lifespan per second, the first on the first advance after start) as long
// as fewer than maxParticles live; each lives its lifespan (with its variance) and then
// dies. A particle whose birth falls inside a long frame is born already aged.
//
// Completion: after each start, once the emission is over and the last particle is gone,
// "complete" is dispatched on the emitter (not bubbling), once. An endless emission never
// completes until stop().
//
// Particles come from a pool shared by every emitter and go back to it; the geometry goes
// out through the style's shared vertex buffers in one draw call per emitter. Steady
// emission allocates nothing.
class ParticleSystem : public DisplayObject, public Animatable {
public:
    struct Options {
        std::shared_ptr<ParticlePool> pool;      // the shared pool when none
        std::shared_ptr<ParticleStyle> style;    // the default style when none
        std::shared_ptr<IRandomSource> random;   // the program's uniform source when none
    };

    // The frames are the atlas's textures whose names start with the configuration's frame
    // prefix, or the texture alone. Throws lumi::Error without a configuration or texture.
    ParticleSystem(std::shared_ptr<const ParticleConfig> config, std::shared_ptr<Texture> texture,
                   std::shared_ptr<TextureAtlas> atlas = nullptr, Options options = {});
    ~ParticleSystem() override;

    const ParticleConfig& config() const { return *config_; }
    double emitterX() const { return emitterX_; }
    double emitterY() const { return emitterY_; }
    void setEmitterX(double x) { emitterX_ = x; }
    void setEmitterY(double y) { emitterY_ = y; }
    void setEmitterPosition(double x, double y) { emitterX_ = x; emitterY_ = y; }

    // Starts emitting for `duration` seconds: 0 takes the configuration's duration (which
    // may be endless), a negative value is endless.
    void start(double duration = 0);
    // Ends the emission; with clearParticles the live particles go at once (completing now
    // when a completion is due), otherwise they live out their lives.
    void stop(bool clearParticles = false);
    bool isEmitting() const { return emitting_; }
    int numParticles() const { return static_cast<int>(live_.size()); }

    const ParticleColor& startColor() const { return startColor_; }
    const ParticleColor& endColor() const { return endColor_; }
    void setStartColor(const ParticleColor& c) { startColor_ = c; }
    void setEndColor(const ParticleColor& c) { endColor_ = c; }
    // 0xRRGGBB; writing keeps the colour's alpha.
    uint32_t startColorRgb() const { return startColor_.rgb(); }
    uint32_t endColorRgb() const { return endColor_.rgb(); }
    void setStartColorRgb(uint32_t rgb) { startColor_ = startColor_.withRgb(rgb); }
    void setEndColorRgb(uint32_t rgb) { endColor_ = endColor_.withRgb(rgb); }

    void advanceTime(double seconds) override;

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    // Particles are never hit: touches go through to what lies beneath.
    bool containsPoint(const Point&) const override { return false; }
    void render(Painter& painter) const override;
    void dispose() override;

private:
    double uniform() const;
    double r11() const { return uniform() * 2 - 1; }
    void spawn(double age);
    static void advanceParticle(Particle& p, double seconds, const ParticleConfig& c);
    void clearParticles();
    void completeIfDone();
    void appendQuad(const Particle& p, std::vector<struct Vertex>& out) const;

    std::shared_ptr<const ParticleConfig> config_;
    std::vector<std::shared_ptr<Texture>> frames_;
    std::shared_ptr<ParticlePool> pool_;
    std::shared_ptr<ParticleStyle> style_;
    std::shared_ptr<IRandomSource> random_;
    std::vector<Particle*> live_;
    ParticleColor startColor_;
    ParticleColor endColor_;
    double emitterX_ = 0;
    double emitterY_ = 0;
    bool emitting_ = false;
    bool completionDue_ = false;
    double emissionTime_ = 0;   // seconds since start
    double emissionLength_ = 0; // negative: endless
    long long births_ = 0;
};

}  // namespace lumi
