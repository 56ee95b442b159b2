#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/native/common/AnswerScript.h"
#include "platform/native/common/NativeCallLog.h"
#include "platform/native/common/NativeChannel.h"
#include "platform/native/common/NativeEvents.h"
#include "platform/native/push/IPushNotifications.h"

namespace lumi {

// Push notifications for tests. The state the service reads (support, permission, status,
// token, topics, settings) is set by the test; what requestPermission and
// registerForNotifications bring is scripted as events, each of which may change that state
// just before it is raised (a granted permission with its "authorisation:changed", a token
// with its "registration:register:success"). Events can also be raised unasked. An event
// raised before setup is reported and dropped, as is one of an unknown name; a notification
// whose payload is not JSON is reported and still delivered. Every call is recorded.
class FakePushNotifications : public IPushNotifications {
public:
    static constexpr std::string_view REQUEST_PERMISSION = "requestPermission";
    static constexpr std::string_view REGISTER = "registerForNotifications";

    struct Event {
        std::string name;
        std::string data;
        int frames = 1;
        std::optional<bool> permissionGranted{};
        std::optional<std::string> authorisationStatus{};
        std::optional<std::string> deviceToken{};
    };

    explicit FakePushNotifications(NativeWiring wiring)
        : channel_("push", std::move(wiring)), events_(channel_, PushEvents::all()) {}

    void setSupported(bool v) { supported_ = v; }
    void setPermissionGranted(bool v) { permissionGranted_ = v; }
    void setAuthorisationStatus(std::string v) { status_ = std::move(v); }
    void setDeviceToken(std::string v) { token_ = std::move(v); }
    void setCanSubscribeToTopic(bool v) { canSubscribe_ = v; }
    void setCanOpenSettings(bool v) { canOpenSettings_ = v; }
    // What a call (REQUEST_PERMISSION or REGISTER) brings, each event `frames` after the call.
    void script(std::string_view call, std::vector<Event> events);
    void raiseLater(Event event);

    const NativeCallLog& calls() const { return calls_; }
    bool isSetUp() const { return setUp_; }

    bool isSupported() const override { return supported_; }
    Connection on(std::string_view event, Listener listener) override;
    void setup(const PushSetup& setup) override;
    bool isPermissionGranted() const override { return permissionGranted_; }
    void requestPermission() override { answer(REQUEST_PERMISSION); }
    void registerForNotifications() override { answer(REGISTER); }
    bool canSubscribeToTopic() const override { return canSubscribe_; }
    void subscribeToTopic(const std::string& topic) override;
    std::string authorisationStatus() const override { return status_; }
    bool canOpenSettings() const override { return canOpenSettings_; }
    void openSettings() override;
    std::string deviceToken() const override { return token_; }
    void dispose() override;

private:
    void answer(std::string_view call);
    void deliver(const Event& event);

    NativeChannel channel_;
    NativeEvents events_;
    NativeCallLog calls_;
    AnswerScript<std::vector<Event>> script_;
    bool supported_ = true;
    bool permissionGranted_ = false;
    std::string status_ = "notDetermined";
    std::string token_;
    bool canSubscribe_ = true;
    bool canOpenSettings_ = true;
    bool setUp_ = false;
};

}  // namespace lumi
