/*
 * Lends out decoded frames without copying them; the pointer holds only until the sample vector
 * next grows.
 */
#include "platform/audio/SoundData.h"

#include <algorithm>

namespace lumi {

std::size_t SoundData::read(uint64_t frame, std::size_t max, const float** data) const {
    const uint64_t total = frames();
    if (frame >= total) return 0;
    *data = samples_.data() + frame * 2;
    return static_cast<std::size_t>(std::min<uint64_t>(max, total - frame));
}

}  // namespace lumi
