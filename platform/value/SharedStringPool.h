#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/value/SharedString.h"

namespace lumi {

// Hands out shared texts so that a decoder holds a text that repeats across a document's
// records once: a text asked for again while the pool still remembers it is the same block.
//
// The pool remembers a bounded number of texts, in two tables indexed by the text's bytes: a
// text asked for the first time waits in a small table of newcomers, and one asked for again
// while it waits moves to the large table of texts that repeat. So the member names and kinds
// that every record has stay, while a name or string that comes once (a record's own key, a
// title) only passes through the small table and costs little more than its own block. Two
// equal texts may therefore be two blocks: compare texts, not blocks. The pool holds a count
// on each text it remembers until it is destroyed.
class SharedStringPool {
public:
    // Room for about `slots` repeating texts (rounded up to a power of two, at least 64).
    explicit SharedStringPool(std::size_t slots = 1024);

    SharedString intern(std::string_view text);

private:
    // Texts of up to 24 bytes are told apart by their bytes as three words and their size;
    // longer ones by their hash and size, then their bytes.
    struct Slot {
        uint64_t words[3] = {0, 0, 0};
        uint64_t size = 0;  // 0 for an empty slot
        SharedString text;

        bool holds(const uint64_t (&w)[3], std::size_t n) const {
            return size == n && words[0] == w[0] && words[1] == w[1] && words[2] == w[2];
        }
    };
    static constexpr std::size_t kWordLength = 24;
    // Small enough that a newcomer pushed out is one met shortly before, still in the cache.
    static constexpr std::size_t kNewcomerSlots = 256;

    SharedString find(const uint64_t (&words)[3], std::size_t size, uint64_t mix, std::string_view text);

    std::size_t mask_;
    std::unique_ptr<Slot[]> repeating_;
    std::unique_ptr<Slot[]> newcomers_;
};

}  // namespace lumi
