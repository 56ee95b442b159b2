#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/value/SharedString.h"

namespace lumi {

// Hands out one shared text per distinct text: a decoder that passes every member name (and
// short string) through a pool holds a name that repeats across a document's records once.
// The pool holds a count on each text it made until it is destroyed.
class SharedStringPool {
public:
    SharedString intern(std::string_view text);
    std::size_t size() const { return used_; }

private:
    struct Slot {
        uint32_t hash = 0;  // 0 for a free slot (no text hashes to 0)
        SharedString text;
    };
    // The texts of up to 24 bytes seen last, by their bytes: the names and kinds of a
    // document's records come again and again, and are found here without hashing or probing
    // the table.
    struct Recent {
        uint64_t words[3] = {0, 0, 0};
        uint64_t size = 0;  // 0 for an empty entry
        SharedString text;
    };
    static constexpr std::size_t kRecentSize = 1024;
    static constexpr std::size_t kRecentLength = 24;

    SharedString internInTable(std::string_view text, bool* added);
    void grow();

    std::vector<Slot> slots_;  // open addressing
    std::size_t used_ = 0;
    std::vector<Recent> recent_ = std::vector<Recent>(kRecentSize);
};

}  // namespace lumi
