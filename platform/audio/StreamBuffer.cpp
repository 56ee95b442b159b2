/*
 * Keeps a sliding window of samples under absolute frame numbers: dropping from the front raises
 * base_ by the same count, so a reader's position stays valid.
 */
#include "platform/audio/StreamBuffer.h"

#include <algorithm>

namespace lumi {

std::size_t StreamBuffer::read(uint64_t frame, std::size_t max, const float** data) const {
    if (frame < base_ || frame >= frames()) return 0;
    *data = samples_.data() + (frame - base_) * 2;
    return static_cast<std::size_t>(std::min<uint64_t>(max, frames() - frame));
}

void StreamBuffer::dropBefore(uint64_t played) {
    if (played <= base_) return;
    // With base_ 1000, 500 frames held and played 2000, only 500 are dropped and base_ becomes
    // 1500.
    const uint64_t drop = std::min<uint64_t>(played - base_, samples_.size() / 2);
    samples_.erase(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(drop * 2));
    base_ += drop;
}

void StreamBuffer::reset() {
    samples_.clear();
    base_ = 0;
    finished_ = false;
}

}  // namespace lumi
