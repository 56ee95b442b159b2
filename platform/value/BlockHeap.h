#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define LUMI_BLOCKS_POISON 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMI_BLOCKS_POISON 1
#endif
#endif
#if LUMI_BLOCKS_POISON
#include <sanitizer/asan_interface.h>
#endif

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
//
// Carving and freeing are inline, as decoders and tree walks do them for every container and
// string; only taking a new slab and giving an empty one back are calls.
class BlockHeap {
public:
    static constexpr std::size_t kSlabBytes = std::size_t{16} << 10;
    // Larger blocks come from the general heap.
    static constexpr std::size_t kMaxBlockBytes = 1024;

    static void* allocate(std::size_t bytes) {
        bytes = rounded(bytes);
        Cursor& cursor = cursor_;
        if (bytes <= kMaxBlockBytes && bytes <= static_cast<std::size_t>(cursor.end - cursor.next)) {
            char* block = cursor.next;
            cursor.next += bytes;
            ++slabOf(block)->live;
            unpoison(block, bytes);
            return block;
        }
        return allocateSlow(bytes);
    }

    // `bytes` as given to allocate.
    static void release(void* block, std::size_t bytes) {
        bytes = rounded(bytes);
        if (bytes > kMaxBlockBytes) {
            ::operator delete(block);
            return;
        }
        poison(block, bytes);
        SlabHeader* slab = slabOf(block);
        if (--slab->live == 0) freeSlab(slab);
    }

private:
    struct alignas(16) SlabHeader {
        std::size_t live;  // blocks not yet freed, plus one while the slab is a thread's current slab
    };
    // The uncarved rest of the thread's current slab; empty (zero, as thread storage starts)
    // until the first block.
    struct Cursor {
        char* next;
        char* end;
    };
    static constexpr std::size_t kAlign = 8;

    static std::size_t rounded(std::size_t bytes) { return (bytes + kAlign - 1) & ~(kAlign - 1); }
    static SlabHeader* slabOf(void* block) {
        return reinterpret_cast<SlabHeader*>(reinterpret_cast<uintptr_t>(block) & ~(kSlabBytes - 1));
    }

    // Freed blocks and the uncarved rest of a slab are out of bounds to the address sanitizer,
    // so that a stale or overrunning access to a value is still reported.
    static void poison(void* p, std::size_t bytes) {
#if LUMI_BLOCKS_POISON
        ASAN_POISON_MEMORY_REGION(p, bytes);
#else
        (void)p;
        (void)bytes;
#endif
    }
    static void unpoison(void* p, std::size_t bytes) {
#if LUMI_BLOCKS_POISON
        ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#else
        (void)p;
        (void)bytes;
#endif
    }

    // A large block, or a block that does not fit what is left of the current slab.
    static void* allocateSlow(std::size_t bytes);
    static void freeSlab(SlabHeader* slab);

    // Plain data, so that reaching it costs no check of whether the thread has set it up; the
    // current slab is given up at thread exit by a guard that the first slab sets up.
    static inline thread_local Cursor cursor_;
};

}  // namespace lumi::detail
