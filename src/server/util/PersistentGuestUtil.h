#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "server/util/IDeviceIdSource.h"

namespace lumi {

class IEncryptedStorage;

// The persistent device id that guest accounts and social logins are bound to: the MD5 of a
// raw id as 32 lowercase hex digits, kept in the encrypted store under "DEVICE_ID". Once
// stored, the stored id wins over a freshly computed one, in this run and later ones.
class PersistentGuestUtil {
public:
    static constexpr std::string_view NO_ID = "NO_ID";
    // Part of the raw id in every build of the product.
    static constexpr std::string_view SALT_PREFIX = "5287039164";

    enum class RawIdRule {
        // The platform's persistent id for the salt prefix (the rule of this build).
        PlatformIdForSalt,
        // The salt prefix followed by the vendor's identifier of the device.
        SaltAndVendorId,
    };

    explicit PersistentGuestUtil(std::shared_ptr<IDeviceIdSource> source,
                                 RawIdRule rule = RawIdRule::PlatformIdForSalt);

    // Computes the id once per run and keeps it. Without a store the id stays NO_ID. When no
    // raw id can be had, a stored id is still used; with neither the id stays NO_ID and that is
    // reported. Later calls change nothing.
    void init(IEncryptedStorage* store);

    // The device id; throws lumi::Error "Persitent Guest ID is not set!" while it is NO_ID.
    const std::string& vtgDevice() const;

    // The digest a raw id gives; empty when MD5 is not available.
    static std::string digestOf(std::string_view rawId);

private:
    std::shared_ptr<IDeviceIdSource> source_;
    RawIdRule rule_;
    std::string id_{NO_ID};
};

}  // namespace lumi
