#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumi {

// The platform's persistent device identifiers, as the device id is made from them.
class IDeviceIdSource {
public:
    virtual ~IDeviceIdSource() = default;
    // A persistent id of this installation for the salt; nothing when none can be kept.
    virtual std::optional<std::string> idForSalt(std::string_view salt) = 0;
    // The platform vendor's identifier of the device; nothing where there is none.
    virtual std::optional<std::string> vendorIdentifier() = 0;
};

}  // namespace lumi
