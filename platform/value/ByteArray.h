/*
 * Holds a shared, growable run of bytes that can be made from a vector or from text and read back
 * as text without a copy.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace lumi {

// Raw bytes with reference semantics (images, sounds, nested bundles).
class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(std::vector<uint8_t> bytes) : bytes(std::move(bytes)) {}

    static std::shared_ptr<ByteArray> make(std::vector<uint8_t> bytes = {}) {
        return std::make_shared<ByteArray>(std::move(bytes));
    }
    static std::shared_ptr<ByteArray> fromText(std::string_view text) {
        return make(std::vector<uint8_t>(text.begin(), text.end()));
    }

    std::size_t size() const { return bytes.size(); }
    // Borrows the bytes: the view is good only until `bytes` is resized, reassigned or destroyed.
    std::string_view view() const {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }

    std::vector<uint8_t> bytes;
};

}  // namespace lumi
