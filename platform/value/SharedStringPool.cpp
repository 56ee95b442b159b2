#include "platform/value/SharedStringPool.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace lumi {

SharedString SharedStringPool::intern(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > kRecentLength) return internInTable(text);
    // The bytes, zero-padded, as three words: equal words and sizes are equal texts.
    uint64_t words[3] = {0, 0, 0};
    std::memcpy(words, text.data(), text.size());
    const uint64_t mix =
        (words[0] * 0x9E3779B97F4A7C15ull) ^ (words[1] * 0xC2B2AE3D27D4EB4Full) ^ (words[2] * 0x165667B19E3779F9ull) ^ text.size();
    Recent& recent = recent_[(mix >> 40) & (kRecentSize - 1)];
    if (recent.size == text.size() && recent.words[0] == words[0] && recent.words[1] == words[1] &&
        recent.words[2] == words[2])
        return recent.text;
    SharedString shared = internInTable(text);
    recent.words[0] = words[0];
    recent.words[1] = words[1];
    recent.words[2] = words[2];
    recent.size = text.size();
    recent.text = shared;
    return shared;
}

SharedString SharedStringPool::internInTable(std::string_view text) {
    if ((used_ + 1) * 2 > slots_.size()) grow();
    const uint32_t h = SharedString::hashOf(text);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t pos = h & mask;; pos = (pos + 1) & mask) {
        Slot& slot = slots_[pos];
        if (slot.hash == 0) {
            slot.hash = h;
            slot.text = SharedString::withHash(text, h);
            ++used_;
            return slot.text;
        }
        if (slot.hash == h && slot.text.view() == text) return slot.text;
    }
}

void SharedStringPool::grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_ = std::vector<Slot>(old.empty() ? 1024 : old.size() * 2);
    const std::size_t mask = slots_.size() - 1;
    for (Slot& s : old) {
        if (s.hash == 0) continue;
        std::size_t pos = s.hash & mask;
        while (slots_[pos].hash != 0) pos = (pos + 1) & mask;
        slots_[pos] = std::move(s);
    }
}

}  // namespace lumi
