#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumi {

// Where each member name of a long member list stands (open addressing over positions), so a
// reader can find the earlier member of a repeated name without searching the list. Positions
// are indexes into the caller's list of (name, value) pairs, whose names are SharedStrings;
// the list may move between calls, as long as the members keep their positions.
class MemberIndex {
public:
    static constexpr std::size_t none = SIZE_MAX;

    // Records members[index] and returns none, or returns the position of the earlier member
    // with the same name (which the caller then keeps in place of the new one).
    template <typename Members>
    std::size_t insert(const Members& members, std::size_t index) {
        if ((used_ + 1) * 2 > slots_.size()) grow();
        const auto& name = members[index].first;
        const auto hash = static_cast<uint32_t>(name.hash());
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t pos = hash & mask;; pos = (pos + 1) & mask) {
            Slot& slot = slots_[pos];
            if (slot.position == 0) {
                slot = Slot{static_cast<uint32_t>(index + 1), hash};
                ++used_;
                return none;
            }
            if (slot.hash == hash && members[slot.position - 1].first == name) return slot.position - 1;
        }
    }

    // Fetches the slot where `name` will be looked for: a reader that calls this when a name
    // arrives, and inserts the member once its value is read, finds the slot in the cache
    // rather than waiting on memory, however large the index has grown.
    template <typename Name>
    void prefetch(const Name& name) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[static_cast<uint32_t>(name.hash()) & (slots_.size() - 1)]);
    }

private:
    // The hash beside the position spares a look at the member (and its name) on most probes.
    struct Slot {
        uint32_t position = 0;  // + 1; 0 for a free slot
        uint32_t hash = 0;
    };

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        // Four times as many while small: a list long enough for an index is often a long one
        // (a document's table of records), and each growth moves every slot.
        slots_.assign(std::max<std::size_t>(64, old.size() < (std::size_t{1} << 16) ? old.size() * 4 : old.size() * 2), Slot{});
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.position == 0) continue;
            std::size_t pos = slot.hash & mask;
            while (slots_[pos].position != 0) pos = (pos + 1) & mask;
            slots_[pos] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

}  // namespace lumi
