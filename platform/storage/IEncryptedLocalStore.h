#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

// The runtime's encrypted key-value store of byte arrays, kept across runs. The game's own
// store (keys, encodings, the clearing operations) is built on top of it.
class IEncryptedLocalStore {
public:
    virtual ~IEncryptedLocalStore() = default;
    // False when the store cannot work here (no key can be kept); every other operation then
    // does nothing and reads give nothing.
    virtual bool isSupported() = 0;
    virtual std::optional<std::vector<uint8_t>> get(std::string_view key) = 0;
    // False when the value could not be kept; the store is then as it was before.
    virtual bool set(std::string_view key, const std::vector<uint8_t>& value) = 0;
    // True when the key had a value.
    virtual bool remove(std::string_view key) = 0;
    // Forgets every value.
    virtual void reset() = 0;
};

}  // namespace lumi
