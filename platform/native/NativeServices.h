#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/device/NativeAlert.h"
#include "platform/event/Connection.h"
#include "platform/native/NativeServicesSettings.h"
#include "platform/native/common/NativeWiring.h"

namespace lumi {

class Application;
class EventDispatcher;
class FakeFacebookSdk;
class FakeFirebase;
class FakeInstallAttribution;
class FakeNativeExtension;
class FakePushNotifications;
class FakeRewardedVideoAds;
class FakeStoreBilling;
class IFacebookSdk;
class IFirebase;
class IInstallAttribution;
class INativeExtension;
class IPushNotifications;
class IRewardedVideoAds;
class IStoreBilling;

// The native services of one run, in the forms the settings choose, sharing one pump that
// the shell runs in its network phase (which goes on while rendering is stopped, so answers
// still arrive in the background). The composition root binds the services it hands out;
// tests take the fakes to script them. Disposing (or destroying) it disposes every service:
// whoever still holds one gets reports instead of answers.
class NativeServices {
public:
    struct Environment {
        // The shell's events: opened URLs ("invoke") reach the desktop dynamic links.
        EventDispatcher* shell = nullptr;
        // The demo store: its folder, the native alerts it asks with, the wall clock.
        std::filesystem::path billingFolder;
        std::function<void(NativeAlert)> showAlert;
        std::function<int64_t()> wallClockMs;
        // Where problems go; empty: through the uncaught-error hook to the error reports.
        NativeProblemHandler report;
    };

    NativeServices(NativeServicesSettings settings, Environment environment);
    ~NativeServices();
    NativeServices(const NativeServices&) = delete;
    NativeServices& operator=(const NativeServices&) = delete;

    const NativeServicesSettings& settings() const { return settings_; }
    NativePump& pump() { return *pump_; }

    const std::shared_ptr<IStoreBilling>& billing() const { return billing_; }
    const std::shared_ptr<IFacebookSdk>& facebook() const { return facebook_; }
    const std::shared_ptr<IPushNotifications>& push() const { return push_; }
    const std::shared_ptr<IFirebase>& firebase() const { return firebase_; }
    const std::shared_ptr<IRewardedVideoAds>& ads() const { return ads_; }
    const std::shared_ptr<IInstallAttribution>& attribution() const { return attribution_; }
    const std::shared_ptr<INativeExtension>& extension() const { return extension_; }

    // The fakes, for tests; null when that service runs in another form.
    FakeStoreBilling* fakeBilling() const;
    FakeFacebookSdk* fakeFacebook() const;
    FakePushNotifications* fakePush() const;
    FakeFirebase* fakeFirebase() const;
    FakeRewardedVideoAds* fakeAds() const;
    FakeInstallAttribution* fakeAttribution() const;
    FakeNativeExtension* fakeExtension() const;

    // Runs the pump once a frame in the shell's network phase, until the connection is
    // disconnected or this is destroyed.
    Connection attach(Application& application);
    void dispose();

private:
    NativeServicesSettings settings_;
    std::shared_ptr<NativePump> pump_ = std::make_shared<NativePump>();
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::shared_ptr<IStoreBilling> billing_;
    std::shared_ptr<IFacebookSdk> facebook_;
    std::shared_ptr<IPushNotifications> push_;
    std::shared_ptr<IFirebase> firebase_;
    std::shared_ptr<IRewardedVideoAds> ads_;
    std::shared_ptr<IInstallAttribution> attribution_;
    std::shared_ptr<INativeExtension> extension_;
    Connection frameStep_;
};

}  // namespace lumi
