#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumi {

// A persistent identifier of this installation for a given salt: the same salt gives the
// same id on every run, different salts give unrelated ids, and clearing the encrypted store
// does not change it.
class IDeviceIdentifier {
public:
    virtual ~IDeviceIdentifier() = default;
    // 64 lowercase hexadecimal digits; nothing when no identifier can be kept here.
    virtual std::optional<std::string> idForSalt(std::string_view salt) = 0;
};

}  // namespace lumi
