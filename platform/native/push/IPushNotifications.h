#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/native/push/PushEvents.h"

namespace lumi {

struct PushChannelDescription {
    std::string id;
    std::string name;
};

// How the service is described to the push service at set-up.
struct PushSetup {
    std::string type;  // "fcm"
    bool showWhileActive = false;
    std::vector<PushChannelDescription> channels;
};

// Push notifications. Events arrive later, on the native pump; nothing is raised inside a
// call. The device token and the payloads are never written to the trace or a report.
class IPushNotifications {
public:
    using Listener = std::function<void(const std::string& data)>;

    static constexpr std::string_view AUTHORISED = "authorised";

    virtual ~IPushNotifications() = default;

    virtual bool isSupported() const = 0;
    // A listener for one of PushEvents; another name is reported and goes nowhere.
    virtual Connection on(std::string_view event, Listener listener) = 0;
    virtual void setup(const PushSetup& setup) = 0;
    virtual bool isPermissionGranted() const = 0;
    // Asks the player; the answer comes as "authorisation:changed".
    virtual void requestPermission() = 0;
    // Registers the device; the outcome comes as one of the registration events.
    virtual void registerForNotifications() = 0;
    virtual bool canSubscribeToTopic() const = 0;
    virtual void subscribeToTopic(const std::string& topic) = 0;
    // "authorised", or another text.
    virtual std::string authorisationStatus() const = 0;
    virtual bool canOpenSettings() const = 0;
    virtual void openSettings() = 0;
    // Empty until the device has one.
    virtual std::string deviceToken() const = 0;
    // Drops every listener and every event still queued; later calls are reported.
    virtual void dispose() = 0;
};

}  // namespace lumi
