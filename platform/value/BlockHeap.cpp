/*
 * Takes new slabs and returns empty ones for the inline allocate and release. The cursor holds one
 * count on its current slab, so that slab survives even when its blocks are all freed; the count
 * is dropped when the cursor moves on or the thread ends.
 */
#include "platform/value/BlockHeap.h"

namespace lumi::detail {

void BlockHeap::freeSlab(SlabHeader* slab) {
    unpoison(slab, kSlabBytes);
    ::operator delete(static_cast<void*>(slab), std::align_val_t(kSlabBytes));
}

namespace {

// Gives up the thread's current slab when the thread ends.
struct CurrentSlabGuard {
    void (*giveUp)() = nullptr;
    ~CurrentSlabGuard() {
        if (giveUp) giveUp();
    }
};
thread_local CurrentSlabGuard currentSlabGuard;

}  // namespace

void* BlockHeap::allocateSlow(std::size_t bytes) {
    if (bytes > kMaxBlockBytes) return ::operator new(bytes);
    auto* fresh = static_cast<SlabHeader*>(::operator new(kSlabBytes, std::align_val_t(kSlabBytes)));
    fresh->live = 1;
    poison(reinterpret_cast<char*>(fresh) + sizeof(SlabHeader), kSlabBytes - sizeof(SlabHeader));
    Cursor& cursor = cursor_;
    if (cursor.end) {
        // `end` is already the next slab's address, hence the 1: for a slab at 0x8000, end is
        // 0xC000, and 0xBFFF masks back to 0x8000.
        SlabHeader* old = slabOf(cursor.end - 1);
        if (--old->live == 0) freeSlab(old);
    } else {
        currentSlabGuard.giveUp = [] {
            Cursor& c = cursor_;
            if (!c.end) return;
            SlabHeader* old = slabOf(c.end - 1);
            c = Cursor{};
            if (--old->live == 0) freeSlab(old);
        };
    }
    char* start = reinterpret_cast<char*>(fresh);
    cursor.next = start + sizeof(SlabHeader);
    cursor.end = start + kSlabBytes;
    // Cannot come back here: a fresh slab has 16368 bytes after its header, and the block takes at
    // most 1024.
    return allocate(bytes);
}

}  // namespace lumi::detail
