#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/particles/Particle.h"

namespace lumi {

// Particles shared by every emitter, made in blocks and handed out again: emitters take
// particles from it and give them back as they die, so steady emission allocates nothing.
// It grows by a block of its initial size whenever it runs dry.
class ParticlePool {
public:
    static constexpr std::size_t DEFAULT_SIZE = 1024;

    explicit ParticlePool(std::size_t initial = DEFAULT_SIZE);
    ParticlePool(const ParticlePool&) = delete;
    ParticlePool& operator=(const ParticlePool&) = delete;

    // The pool of the run, made with 1024 particles on first use.
    static const std::shared_ptr<ParticlePool>& shared();

    Particle* acquire();
    void release(Particle* particle);
    std::size_t capacity() const { return capacity_; }
    std::size_t available() const { return free_.size(); }

private:
    void grow();

    std::size_t block_;
    std::size_t capacity_ = 0;
    std::vector<std::unique_ptr<Particle[]>> blocks_;
    std::vector<Particle*> free_;
};

}  // namespace lumi
