#pragma once

#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"
#include "platform/event/Connection.h"
#include "platform/value/Value.h"
#include "screen/util/IAnimationStoppable.h"
#include "screen/util/IParticleEmitter.h"

namespace lumi {

class ParticleStyle;
class ParticleSystem;
struct ParticleConfig;
class Texture;
class TextureAtlas;

// A layout element that shows one emitter of the particle system. It has an emitter once it
// has both a configuration (the particle configuration XML) and a texture; every later change
// of the configuration, texture or atlas builds the emitter anew at the same position. A
// configuration the particle system cannot read is reported as a client error and leaves the
// element without an emitter.
//
// While it has an emitter, x and y are the emitter's position and the element itself stays at
// (0, 0); without one they are the element's own. The emitter moves on the main scheduler's
// frame clock. Each start's completion (emission over, last particle gone) is dispatched as
// "complete" on the element, not bubbling.
//
// x and y hide the display object's own: code that moves the element through a base pointer
// moves the element, and its particles with it.
class ParticleEmitterSprite : public Sprite, public IParticleEmitter, public IAnimationStoppable {
public:
    // The emitter's buffers: every element asks the particle system's default style for these.
    static constexpr std::size_t VERTEX_BUFFER_PARTICLES = 4096;
    static constexpr std::size_t VERTEX_BUFFERS = 16;

    ParticleEmitterSprite();
    ~ParticleEmitterSprite() override;

    // True until the first element of the run is made, which sets up the shared particle pool.
    static bool firstStart();

    double x() const;
    double y() const;
    void setX(double x);
    void setY(double y);

    // An XML value or its text; null or anything else clears it.
    const Value& config() const { return config_; }
    void setConfig(const Value& xml);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // None is ignored. The atlas is cleared.
    void setTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<TextureAtlas>& atlas() const { return atlas_; }
    // The texture becomes the atlas's (none with no atlas).
    void setAtlas(std::shared_ptr<TextureAtlas> atlas);
    bool autoPlay() const { return autoPlay_; }
    // Starts (true) or stops (false) the emitter when there is one; one built later starts
    // when set.
    void setAutoPlay(bool on);

    // 0xRRGGBB of the start colour; 0 without an emitter.
    uint32_t color() const;
    // Both the start and the end colour; dropped without an emitter. Each keeps its alpha.
    void setColor(uint32_t rgb);
    uint32_t startColor() const;
    void setStartColor(uint32_t rgb);
    uint32_t endColor() const;
    void setEndColor(uint32_t rgb);

    // 0 takes the configuration's emission duration; a negative duration is endless.
    void start(double duration = 0) override;
    void stop(bool clearParticles = false) override;
    bool isPlaying() const;
    // Stops emitting and clears the particles.
    void stopAnimation() override { stop(true); }

    const std::shared_ptr<ParticleSystem>& system() const { return system_; }
    // The element's own render style, kept for its owner; the emitter draws with the shared
    // default style.
    const std::shared_ptr<ParticleStyle>& renderStyle() const { return renderStyle_; }

    void dispose() override;

private:
    void rebuild();
    void releaseSystem();

    Value config_;
    std::shared_ptr<const ParticleConfig> parsed_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<TextureAtlas> atlas_;
    bool autoPlay_ = false;
    std::shared_ptr<ParticleStyle> renderStyle_;
    std::shared_ptr<ParticleSystem> system_;
    Connection completion_;
};

}  // namespace lumi
