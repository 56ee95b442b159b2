#include "platform/value/SharedStringPool.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace lumi {

SharedString SharedStringPool::intern(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > kRecentLength) return internInTable(text, nullptr);
    // The bytes as three words, read with overlapping loads: for a given size the words
    // tell every byte, so equal words and sizes are equal texts.
    uint64_t words[3] = {0, 0, 0};
    const char* p = text.data();
    const std::size_t n = text.size();
    auto load8 = [](const char* at) {
        uint64_t w;
        std::memcpy(&w, at, 8);
        return w;
    };
    auto load4 = [](const char* at) {
        uint32_t w;
        std::memcpy(&w, at, 4);
        return uint64_t{w};
    };
    if (n >= 16) {
        words[0] = load8(p);
        words[1] = load8(p + 8);
        words[2] = load8(p + n - 8);
    } else if (n >= 8) {
        words[0] = load8(p);
        words[1] = load8(p + n - 8);
    } else if (n >= 4) {
        words[0] = load4(p) | load4(p + n - 4) << 32;
    } else {
        for (std::size_t i = 0; i < n; ++i) words[0] |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
    }
    const uint64_t mix =
        (words[0] * 0x9E3779B97F4A7C15ull) ^ (words[1] * 0xC2B2AE3D27D4EB4Full) ^ (words[2] * 0x165667B19E3779F9ull) ^ text.size();
    Recent& recent = recent_[(mix >> 40) & (kRecentSize - 1)];
    if (recent.size == text.size() && recent.words[0] == words[0] && recent.words[1] == words[1] &&
        recent.words[2] == words[2])
        return recent.text;
    bool added = false;
    SharedString shared = internInTable(text, &added);
    // A text enters the recent ones when it comes a second time: one seen once (a record's
    // own key) would only push out a name that every record has.
    if (added) return shared;
    recent.words[0] = words[0];
    recent.words[1] = words[1];
    recent.words[2] = words[2];
    recent.size = text.size();
    recent.text = shared;
    return shared;
}

SharedString SharedStringPool::internInTable(std::string_view text, bool* added) {
    if ((used_ + 1) * 2 > slots_.size()) grow();
    const uint32_t h = SharedString::hashOf(text);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t pos = h & mask;; pos = (pos + 1) & mask) {
        Slot& slot = slots_[pos];
        if (slot.hash == 0) {
            slot.hash = h;
            slot.text = SharedString::withHash(text, h);
            ++used_;
            if (added) *added = true;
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
