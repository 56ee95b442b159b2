#pragma once

#include <memory>

#include "platform/storage/IDeviceIdentifier.h"
#include "server/util/IDeviceIdSource.h"

namespace lumi {

// The device ids of the platform's device-identifier service. This platform has no vendor
// identifier.
class PlatformDeviceIdSource : public IDeviceIdSource {
public:
    explicit PlatformDeviceIdSource(std::shared_ptr<IDeviceIdentifier> identifier)
        : identifier_(std::move(identifier)) {}

    std::optional<std::string> idForSalt(std::string_view salt) override {
        return identifier_ ? identifier_->idForSalt(salt) : std::nullopt;
    }
    std::optional<std::string> vendorIdentifier() override { return std::nullopt; }

private:
    std::shared_ptr<IDeviceIdentifier> identifier_;
};

}  // namespace lumi
