/*
 * Settles the device id for a run: a raw id from the source is digested, then the store decides
 * whether an older id wins or the new digest is saved. init has to run before vtgDevice, which
 * throws while id_ is still NO_ID.
 */
#include "server/util/PersistentGuestUtil.h"

#include "platform/digest/Md5.h"
#include "platform/error/Error.h"
#include "server/service/EncryptedStorage.h"
#include "server/util/LocalStorage.h"

namespace lumi {

PersistentGuestUtil::PersistentGuestUtil(std::shared_ptr<IDeviceIdSource> source, RawIdRule rule)
    : source_(std::move(source)), rule_(rule) {}

std::string PersistentGuestUtil::digestOf(std::string_view rawId) { return digest::md5Hex(rawId); }

void PersistentGuestUtil::init(IEncryptedStorage* store) {
    // Once an id is held, further calls return here; after a call that found none, id_ is still
    // NO_ID, so the next call tries again.
    if (id_ != NO_ID || !store) return;

    std::optional<std::string> raw;
    // A source that throws is reported and leaves raw unset, so a stored id can still be used
    // below.
    try {
        if (source_) {
            if (rule_ == RawIdRule::PlatformIdForSalt) {
                raw = source_->idForSalt(SALT_PREFIX);
            } else if (const auto vendor = source_->vendorIdentifier()) {
                raw = std::string(SALT_PREFIX) + *vendor;
            }
        }
    } catch (const std::exception& e) {
        EncryptedStorage::reportStoreError(std::string("the device identifier failed: ") + e.what(), captureStack());
    }
    // An empty raw id counts as none, since its MD5 would be the same on every device.
    std::string digest = raw && !raw->empty() ? digestOf(*raw) : std::string();

    const std::optional<std::string> stored = store->getString(LocalStorage::DEVICE_ID_KEY);
    if (stored && !stored->empty()) {
        id_ = *stored;
    } else if (!digest.empty()) {
        // Stored before the move, which leaves digest without a usable value.
        store->setString(LocalStorage::DEVICE_ID_KEY, digest);
        id_ = std::move(digest);
    } else {
        EncryptedStorage::reportStoreError("the device id cannot be made: the platform gives no device identifier",
                                           captureStack());
    }
}

const std::string& PersistentGuestUtil::vtgDevice() const {
    if (id_ == NO_ID) throw Error("Persitent Guest ID is not set!");
    return id_;
}

}  // namespace lumi
