#pragma once

#include <malloc.h>

#include <cstddef>

namespace lumi::bench {

// Bytes the C heap has handed out and not taken back: small blocks from the arenas plus the
// large blocks mapped on their own. The difference across a parse is the decoded tree's heap,
// whichever library made it.
inline std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace lumi::bench
