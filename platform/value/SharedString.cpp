/*
 * Builds, frees and hashes the single block behind a shared text. The block's byte count is worked
 * out from the text's size both when it is allocated and when it is released, so the two formulas
 * must stay alike and the stored size must not change. The hash is filled in on first request or
 * supplied by withHash.
 */
#include "platform/value/SharedString.h"

#include "platform/value/BlockHeap.h"

#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

namespace lumi {
namespace detail {

StringRep* StringRep::make(std::string_view text) {
    if (text.size() > std::numeric_limits<uint32_t>::max()) throw std::length_error("text longer than 4 GiB");
    void* block = BlockHeap::allocate(offsetof(StringRep, data) + text.size() + 1);
    auto* rep = static_cast<StringRep*>(block);
    // This first count belongs to the caller.
    rep->count = 1;
    rep->size = static_cast<uint32_t>(text.size());
    rep->hash = 0;
    std::memcpy(rep->data, text.data(), text.size());
    rep->data[text.size()] = '\0';
    return rep;
}

void StringRep::destroy(StringRep* rep) { BlockHeap::release(rep, offsetof(StringRep, data) + rep->size + 1); }

void StringRep::computeHash() const { hash = SharedString::hashOf(view()); }

}  // namespace detail

uint32_t SharedString::hashOf(std::string_view text) {
    // Eight bytes at a time through a multiply-and-fold mix; 0 stays free to mean "not
    // computed yet".
    uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
    const char* p = text.data();
    std::size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    // The last 1 to 7 bytes are padded with zeros; the size mixed into the seed tells apart texts
    // that differ only in trailing NULs.
    if (n > 0) {
        uint64_t w = 0;
        std::memcpy(&w, p, n);
        h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 29;
    }
    h *= 0xFF51AFD7ED558CCDull;
    const auto folded = static_cast<uint32_t>(h ^ (h >> 32));
    return folded == 0 ? 1 : folded;
}

// The hash must equal hashOf(text), since it is stored unchecked and hash() returns it from then
// on. Empty text has no block, so its hash is dropped.
SharedString SharedString::withHash(std::string_view text, uint32_t hash) {
    SharedString s(text);
    if (s.rep_) s.rep_->hash = hash;
    return s;
}

std::ostream& operator<<(std::ostream& out, const SharedString& s) { return out << s.view(); }

}  // namespace lumi
