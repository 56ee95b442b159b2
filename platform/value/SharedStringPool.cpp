#include "platform/value/SharedStringPool.h"

#include <bit>
#include <cstring>

namespace lumi {

SharedStringPool::SharedStringPool(std::size_t slots)
    : mask_(std::bit_ceil(slots < 64 ? std::size_t{64} : slots) - 1),
      repeating_(std::make_unique<Slot[]>(mask_ + 1)),
      newcomers_(std::make_unique<Slot[]>(kNewcomerSlots)) {}

SharedString SharedStringPool::intern(std::string_view text) {
    if (text.empty()) return {};
    const char* p = text.data();
    const std::size_t n = text.size();
    uint64_t words[3] = {0, 0, 0};
    if (n > kWordLength) {
        // The hash stands for the bytes; a slot that matches it is checked against the text.
        words[0] = SharedString::hashOf(text);
        return find(words, n, words[0] * 0x9E3779B97F4A7C15ull, text);
    }
    // The bytes as three words, read with overlapping loads: for a given size the words
    // tell every byte, so equal words and sizes are equal texts.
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
    const uint64_t mix = (words[0] * 0x9E3779B97F4A7C15ull) ^ (words[1] * 0xC2B2AE3D27D4EB4Full) ^
                         (words[2] * 0x165667B19E3779F9ull) ^ n;
    return find(words, n, mix, text);
}

SharedString SharedStringPool::find(const uint64_t (&words)[3], std::size_t size, uint64_t mix, std::string_view text) {
    const bool hashed = size > kWordLength;
    Slot& repeating = repeating_[(mix >> 40) & mask_];
    if (repeating.holds(words, size) && (!hashed || repeating.text.view() == text)) return repeating.text;
    Slot& newcomer = newcomers_[(mix >> 24) & (kNewcomerSlots - 1)];
    if (newcomer.holds(words, size) && (!hashed || newcomer.text.view() == text)) {
        // Asked for again: it repeats, and takes its place among the texts that do.
        std::swap(repeating, newcomer);
        return repeating.text;
    }
    newcomer.words[0] = words[0];
    newcomer.words[1] = words[1];
    newcomer.words[2] = words[2];
    newcomer.size = size;
    newcomer.text = hashed ? SharedString::withHash(text, static_cast<uint32_t>(words[0])) : SharedString(text);
    return newcomer.text;
}

}  // namespace lumi
