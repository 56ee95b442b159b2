#pragma once

namespace lumi {

// Push notifications as the login step uses them.
class IPushNotificationService {
public:
    virtual ~IPushNotificationService() = default;

    // Sends the device's push token to the game server.
    virtual void reportToken() = 0;
};

}  // namespace lumi
