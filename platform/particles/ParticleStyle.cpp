/*
 * Hands out vertex buffers in rotation, cleared but with their memory kept. A returned buffer is
 * reused once the ring comes round, after 16 calls by default, and createVertexBuffers invalidates
 * it.
 */
#include "platform/particles/ParticleStyle.h"

#include <algorithm>

namespace lumi {

const std::shared_ptr<ParticleStyle>& ParticleStyle::defaultStyle() {
    static const std::shared_ptr<ParticleStyle> style = std::make_shared<ParticleStyle>();
    return style;
}

ParticleStyle::ParticleStyle() { createVertexBuffers(); }

void ParticleStyle::createVertexBuffers(std::size_t particles, std::size_t buffers) {
    particles_ = std::max<std::size_t>(particles, 1);
    buffers_.assign(std::max<std::size_t>(buffers, 1), {});
    next_ = 0;
}

std::vector<Vertex>& ParticleStyle::nextBuffer() {
    std::vector<Vertex>& b = buffers_[next_];
    next_ = (next_ + 1) % buffers_.size();
    b.clear();
    // Four vertices make a quad.
    if (b.capacity() == 0) b.reserve(particles_ * 4);
    return b;
}

}  // namespace lumi
