#include "platform/value/BlockHeap.h"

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
namespace {

struct alignas(16) SlabHeader {
    std::size_t live;  // blocks not yet freed, plus one while the slab is a thread's current slab
};

constexpr std::size_t kAlign = 8;

// Freed blocks and the uncarved rest of a slab are out of bounds to the address sanitizer, so
// that a stale or overrunning access to a value is still reported.
void poison(void* p, std::size_t bytes) {
#if LUMI_BLOCKS_POISON
    ASAN_POISON_MEMORY_REGION(p, bytes);
#else
    (void)p;
    (void)bytes;
#endif
}
void unpoison(void* p, std::size_t bytes) {
#if LUMI_BLOCKS_POISON
    ASAN_UNPOISON_MEMORY_REGION(p, bytes);
#else
    (void)p;
    (void)bytes;
#endif
}

SlabHeader* slabOf(void* block) {
    return reinterpret_cast<SlabHeader*>(reinterpret_cast<uintptr_t>(block) & ~(BlockHeap::kSlabBytes - 1));
}

void drop(SlabHeader* slab) {
    if (--slab->live != 0) return;
    unpoison(slab, BlockHeap::kSlabBytes);
    ::operator delete(static_cast<void*>(slab), std::align_val_t(BlockHeap::kSlabBytes));
}

struct CurrentSlab {
    SlabHeader* slab = nullptr;
    std::size_t used = 0;
    ~CurrentSlab() {
        if (slab) drop(slab);
    }
};

thread_local CurrentSlab current;

}  // namespace

void* BlockHeap::allocate(std::size_t bytes) {
    bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
    if (bytes > kMaxBlockBytes) return ::operator new(bytes);
    if (!current.slab || current.used + bytes > kSlabBytes) {
        auto* fresh = static_cast<SlabHeader*>(::operator new(kSlabBytes, std::align_val_t(kSlabBytes)));
        fresh->live = 1;
        poison(reinterpret_cast<char*>(fresh) + sizeof(SlabHeader), kSlabBytes - sizeof(SlabHeader));
        if (current.slab) drop(current.slab);
        current.slab = fresh;
        current.used = sizeof(SlabHeader);
    }
    char* block = reinterpret_cast<char*>(current.slab) + current.used;
    current.used += bytes;
    ++current.slab->live;
    unpoison(block, bytes);
    return block;
}

void BlockHeap::release(void* block, std::size_t bytes) {
    bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
    if (bytes > kMaxBlockBytes) {
        ::operator delete(block);
        return;
    }
    poison(block, bytes);
    drop(slabOf(block));
}

}  // namespace lumi::detail
