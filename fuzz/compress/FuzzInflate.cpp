// Any bytes given to inflate give bytes within the bound or an error; what inflates deflates
// and inflates back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/compress/Inflate.h"

using namespace lumi;

namespace {

constexpr std::size_t bound = 1u << 20;

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto result = compress::inflate(std::span(data, size), bound);
    if (!result.ok()) {
        check(result.bytes.empty() && !result.error->empty());
        return 0;
    }
    check(result.bytes.size() <= bound);
    const auto again = compress::inflate(compress::deflate(result.bytes), bound);
    check(again.ok() && again.bytes == result.bytes);
    return 0;
}
