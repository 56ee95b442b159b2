#pragma once

#include <cstddef>

namespace lumi::detail {

// Where the counted blocks of values come from: the blocks of arrays, objects and strings
// that a decoder makes by the hundred thousand are carved one after another from slabs, and a
// slab goes back to the general heap when the last block in it is freed. Making and freeing a
// block is then a few instructions instead of a trip through the allocator, and a tree's
// blocks lie together. A block that outlives its tree keeps its slab (kSlabBytes) allocated;
// nothing is freed while any block in it lives.
//
// Slabs belong to the thread that carved them (values belong to one thread); a thread that
// ends gives its current slab up.
class BlockHeap {
public:
    static constexpr std::size_t kSlabBytes = std::size_t{16} << 10;
    // Larger blocks come from the general heap.
    static constexpr std::size_t kMaxBlockBytes = 1024;

    static void* allocate(std::size_t bytes);
    // `bytes` as given to allocate.
    static void release(void* block, std::size_t bytes);
};

}  // namespace lumi::detail
