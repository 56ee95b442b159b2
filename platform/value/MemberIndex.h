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
        if ((used_ + 1) * 2 > slots_.size()) grow(members);
        const auto& name = members[index].first;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t pos = name.hash() & mask;; pos = (pos + 1) & mask) {
            const uint32_t slot = slots_[pos];
            if (slot == 0) {
                slots_[pos] = static_cast<uint32_t>(index + 1);
                ++used_;
                return none;
            }
            if (members[slot - 1].first == name) return slot - 1;
        }
    }

private:
    template <typename Members>
    void grow(const Members& members) {
        std::vector<uint32_t> old = std::move(slots_);
        slots_.assign(std::max<std::size_t>(64, old.size() * 2), 0);
        const std::size_t mask = slots_.size() - 1;
        for (uint32_t slot : old) {
            if (slot == 0) continue;
            std::size_t pos = members[slot - 1].first.hash() & mask;
            while (slots_[pos] != 0) pos = (pos + 1) & mask;
            slots_[pos] = slot;
        }
    }

    std::vector<uint32_t> slots_;  // position + 1, 0 for a free slot
    std::size_t used_ = 0;
};

}  // namespace lumi
