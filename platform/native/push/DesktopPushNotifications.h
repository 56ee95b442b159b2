#pragma once

#include "platform/native/common/NativeChannel.h"
#include "platform/native/common/NativeEvents.h"
#include "platform/native/push/IPushNotifications.h"

namespace lumi {

// Push notifications where there are none (a desktop): not supported, so the push service
// does nothing. Listeners can be added and are never called; every operation does nothing;
// permission is never granted, the status is "unavailable" and there is no token.
class DesktopPushNotifications : public IPushNotifications {
public:
    static constexpr std::string_view UNAVAILABLE = "unavailable";

    explicit DesktopPushNotifications(NativeWiring wiring)
        : channel_("push", std::move(wiring)), events_(channel_, PushEvents::all()) {}

    bool isSupported() const override { return false; }
    Connection on(std::string_view event, Listener listener) override;
    void setup(const PushSetup&) override { channel_.live("setup"); }
    bool isPermissionGranted() const override { return false; }
    void requestPermission() override { channel_.live("requestPermission"); }
    void registerForNotifications() override { channel_.live("registerForNotifications"); }
    bool canSubscribeToTopic() const override { return false; }
    void subscribeToTopic(const std::string&) override { channel_.live("subscribeToTopic"); }
    std::string authorisationStatus() const override { return std::string(UNAVAILABLE); }
    bool canOpenSettings() const override { return false; }
    void openSettings() override { channel_.live("openSettings"); }
    std::string deviceToken() const override { return {}; }
    void dispose() override;

private:
    NativeChannel channel_;
    NativeEvents events_;
};

}  // namespace lumi
