#pragma once

#include <functional>
#include <memory>
#include <string>

namespace lumi {

struct PushNotificationData;

// Push notifications as the session flow and the promotions use them.
class IPushNotificationService {
public:
    using DataCallback = std::function<void(const std::shared_ptr<PushNotificationData>&)>;

    virtual ~IPushNotificationService() = default;

    // Sets up the push channel and, when allowed, registers the device.
    virtual void init() = 0;
    // Sends the device's push token to the game server; the answer is not read.
    virtual void reportToken() = 0;
    // Calls back at once with the current record when it is not rewarded yet; otherwise the
    // callback waits (replacing an earlier one) and the next notification answers it with the
    // record it then holds, possibly none.
    virtual void getPushData(DataCallback callback) = 0;
    // Always the empty text: the token goes to the game server only.
    virtual std::string token() const { return {}; }
    // True when the player allows notifications.
    virtual bool canSend() const = 0;
    virtual bool canOpenSettings() const = 0;
    // Opens the device's notification settings.
    virtual void openSettings() = 0;
};

}  // namespace lumi
