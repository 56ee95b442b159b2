/*
 * Keeps one process-wide list of live targets, each under a number that is not handed out again. A
 * Registration adds its entry and erases it on release, while a Ref holds only the number and
 * searches the list anew, so a bar that has left is found as none instead of through a dangling
 * pointer.
 */
#include "core/view/ChipSpinTarget.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace lumi {
namespace {

struct Entry {
    uint64_t id;
    ChipSpinTarget::Rank rank;
    ChipSpinTarget* target;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> live;
    return live;
}

uint64_t& lastId() {
    static uint64_t id = 0;
    return id;
}

}  // namespace

ChipSpinTarget::Registration::Registration(Rank rank, ChipSpinTarget& target) : id_(++lastId()) {
    entries().push_back({id_, rank, &target});
}

// The source is left with 0, so its destructor releases nothing and the entry stays listed.
ChipSpinTarget::Registration::Registration(Registration&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

ChipSpinTarget::Registration& ChipSpinTarget::Registration::operator=(Registration&& other) noexcept {
    if (this != &other) {
        // The place held until now goes first; merely overwriting its id would leave that entry
        // listed for good.
        release();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void ChipSpinTarget::Registration::release() {
    if (id_ == 0) return;
    auto& live = entries();
    const uint64_t id = std::exchange(id_, 0);
    live.erase(std::remove_if(live.begin(), live.end(), [id](const Entry& e) { return e.id == id; }), live.end());
}

ChipSpinTarget* ChipSpinTarget::Ref::get() const {
    if (id_ == 0) return nullptr;
    for (const Entry& e : entries())
        if (e.id == id_) return e.target;
    return nullptr;
}

ChipSpinTarget::Ref ChipSpinTarget::first() {
    const Entry* best = nullptr;
    // Entries are in registration order, so the first of the lowest rank is the earliest.
    for (const Entry& e : entries())
        if (!best || static_cast<int>(e.rank) < static_cast<int>(best->rank)) best = &e;
    return best ? Ref(best->id) : Ref();
}

}  // namespace lumi
