#pragma once

#include <functional>
#include <memory>

namespace lumi {

struct LinkData;

// Push notifications as the session flow uses them.
class IPushNotificationService {
public:
    using DataCallback = std::function<void(const std::shared_ptr<LinkData>&)>;

    virtual ~IPushNotificationService() = default;

    // Starts listening for push messages.
    virtual void init() {}
    // Sends the device's push token to the game server.
    virtual void reportToken() = 0;
    // Calls back at once with the data of a message not rewarded yet, else with the next one
    // to arrive.
    virtual void getPushData(DataCallback /*callback*/) {}
};

}  // namespace lumi
