#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lumi {

// The platform's encrypted key-value store of byte arrays, as the game's store uses it. An
// operation that the store cannot carry out throws (a lumi::Error with the store's own
// description, which names no key and no value).
class IEncryptedByteStore {
public:
    virtual ~IEncryptedByteStore() = default;
    // False on a device that offers no encrypted store.
    virtual bool isSupported() = 0;
    virtual std::optional<std::vector<uint8_t>> get(std::string_view key) = 0;
    virtual void set(std::string_view key, std::span<const uint8_t> value) = 0;
    virtual void remove(std::string_view key) = 0;
    virtual void reset() = 0;
};

}  // namespace lumi
