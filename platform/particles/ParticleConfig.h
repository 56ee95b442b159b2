#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/BlendMode.h"
#include "platform/particles/ParticleColor.h"
#include "platform/texture/LoadResult.h"

namespace lumi {

// An emitter's configuration, read from the particle configuration XML of
// platform/particles/README.md. Angles are degrees (0 to the right, 90 down), distances
// points, times seconds. Each `...Variance` widens its value by up to that much either way.
struct ParticleConfig {
    // Beyond this a configuration is refused: it is the capacity of one shared vertex buffer.
    static constexpr int MAX_PARTICLES = 4096;

    int maxParticles = 100;
    double lifespan = 1, lifespanVariance = 0;
    double duration = -1;  // seconds of emission; negative: endless
    double sourceVarianceX = 0, sourceVarianceY = 0;
    double angle = 0, angleVariance = 0;
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    double startSize = 16, startSizeVariance = 0;
    double endSize = 16, endSizeVariance = 0;
    double startRotation = 0, startRotationVariance = 0;
    double endRotation = 0, endRotationVariance = 0;
    ParticleColor startColor, startColorVariance{0, 0, 0, 0};
    ParticleColor endColor, endColorVariance{0, 0, 0, 0};
    BlendMode blendMode = BlendMode::Normal;
    // Frames of an atlas: the names that start with this prefix, in name order. Empty: the
    // whole texture (or every frame of the atlas given).
    std::string framePrefix;
    // Each particle runs through the frames over its life; otherwise it keeps a random one.
    bool animateFrames = false;

    // Particles born per second while emitting.
    double emissionRate() const { return maxParticles / lifespan; }

    // The configuration, or an error naming the element and attribute at fault; nothing
    // throws.
    static LoadResult<const ParticleConfig> fromXml(std::string_view xml);
};

}  // namespace lumi
