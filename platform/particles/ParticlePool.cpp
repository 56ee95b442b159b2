/*
 * Keeps free particles on a stack of pointers into fixed blocks. A block is neither moved nor
 * freed while the pool lives, so a particle's address stays valid as the pool grows.
 */
#include "platform/particles/ParticlePool.h"

#include <algorithm>

namespace lumi {

ParticlePool::ParticlePool(std::size_t initial) : block_(std::max<std::size_t>(initial, 1)) { grow(); }

const std::shared_ptr<ParticlePool>& ParticlePool::shared() {
    static const std::shared_ptr<ParticlePool> pool = std::make_shared<ParticlePool>(DEFAULT_SIZE);
    return pool;
}

void ParticlePool::grow() {
    blocks_.push_back(std::make_unique<Particle[]>(block_));
    capacity_ += block_;
    free_.reserve(capacity_);
    Particle* p = blocks_.back().get();
    // Pushed last to first, so that acquire takes a new block's particles in address order.
    for (std::size_t i = block_; i-- > 0;) free_.push_back(p + i);
}

Particle* ParticlePool::acquire() {
    if (free_.empty()) grow();
    Particle* p = free_.back();
    free_.pop_back();
    *p = Particle{};
    return p;
}

void ParticlePool::release(Particle* particle) {
    if (particle) free_.push_back(particle);
}

}  // namespace lumi
