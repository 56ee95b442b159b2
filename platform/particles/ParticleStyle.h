#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/display/Painter.h"

namespace lumi {

// How emitters turn their particles into geometry: a ring of vertex buffers, each holding
// the quads of one emitter's frame, which emitters take in turn, so that drawing many
// emitters reuses the same memory frame after frame. A buffer takes its memory on first use.
class ParticleStyle {
public:
    static constexpr std::size_t DEFAULT_PARTICLES = 4096;
    static constexpr std::size_t DEFAULT_BUFFERS = 16;

    // The style every emitter uses unless given another.
    static const std::shared_ptr<ParticleStyle>& defaultStyle();

    ParticleStyle();
    // Replaces the buffers by `buffers` empty ones, each for `particles` particles.
    void createVertexBuffers(std::size_t particles = DEFAULT_PARTICLES, std::size_t buffers = DEFAULT_BUFFERS);
    std::size_t bufferCount() const { return buffers_.size(); }
    std::size_t particlesPerBuffer() const { return particles_; }

    // The next buffer of the ring, emptied, with room for the buffer's particles.
    std::vector<Vertex>& nextBuffer();

private:
    std::size_t particles_ = DEFAULT_PARTICLES;
    std::vector<std::vector<Vertex>> buffers_;
    std::size_t next_ = 0;
};

}  // namespace lumi
