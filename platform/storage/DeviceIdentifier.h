#pragma once

#include <filesystem>

#include "platform/storage/IDeviceIdentifier.h"
#include "platform/storage/StoreProblem.h"

namespace lumi {

// The device identifier from a random secret kept in its own owner-only file beside the
// store's key (made on first use): the id for a salt is HMAC-SHA-256 of the salt under that
// secret. The secret never leaves this class, so the ids cannot be traced back to it.
class DeviceIdentifier : public IDeviceIdentifier {
public:
    DeviceIdentifier(std::filesystem::path secretFile, StoreProblemHandler report);

    std::optional<std::string> idForSalt(std::string_view salt) override;

private:
    std::filesystem::path secretFile_;
    StoreProblemHandler report_;
};

}  // namespace lumi
