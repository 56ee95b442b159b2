/*
 * Keeps the received body as it is, then succeeds the load.
 */
#include "platform/loading/BinaryLoader.h"

namespace lumi {

void BinaryLoader::received(std::vector<uint8_t> body) {
    bytes_ = ByteArray::make(std::move(body));
    succeed();
}

}  // namespace lumi
