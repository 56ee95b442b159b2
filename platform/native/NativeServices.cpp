/*
 * Builds the seven native services in the forms the settings ask for and ends them together. The
 * constructor gives each service the same wiring, which is one pump and one problem handler.
 * attach hooks that pump to the application's frame steps, and dispose unhooks it before disposing
 * the services. The service pointers stay set afterwards, so the getters go on returning the
 * disposed objects.
 */
#include "platform/native/NativeServices.h"

#include "platform/app/Application.h"
#include "platform/native/ads/DesktopRewardedVideoAds.h"
#include "platform/native/ads/FakeRewardedVideoAds.h"
#include "platform/native/attribution/DesktopInstallAttribution.h"
#include "platform/native/attribution/FakeInstallAttribution.h"
#include "platform/native/billing/DesktopStoreBilling.h"
#include "platform/native/billing/FakeStoreBilling.h"
#include "platform/native/billing/LocalStoreBilling.h"
#include "platform/native/extension/DesktopNativeExtension.h"
#include "platform/native/extension/FakeNativeExtension.h"
#include "platform/native/facebook/DesktopFacebookSdk.h"
#include "platform/native/facebook/FakeFacebookSdk.h"
#include "platform/native/firebase/DesktopFirebase.h"
#include "platform/native/firebase/FakeFirebase.h"
#include "platform/native/push/DesktopPushNotifications.h"
#include "platform/native/push/FakePushNotifications.h"

namespace lumi {
namespace {

using Form = NativeServicesSettings::Form;

// Only Fake is told apart: any other form, Local included, gives the desktop class. That is why
// the constructor settles local billing before it calls this.
template <typename Interface, typename Desktop, typename Fake>
std::shared_ptr<Interface> make(Form form, const NativeWiring& wiring) {
    if (form == Form::Fake) return std::make_shared<Fake>(wiring);
    return std::make_shared<Desktop>(wiring);
}

}  // namespace

NativeServices::NativeServices(NativeServicesSettings settings, Environment environment) : settings_(settings) {
    const NativeWiring wiring{pump_, environment.report ? environment.report : reportThroughUncaughtErrors()};
    if (settings_.billing == Form::Local) {
        billing_ = std::make_shared<LocalStoreBilling>(
            wiring, LocalStoreBilling::Environment{environment.billingFolder, std::move(environment.showAlert),
                                                   std::move(environment.wallClockMs)});
    } else {
        billing_ = make<IStoreBilling, DesktopStoreBilling, FakeStoreBilling>(settings_.billing, wiring);
    }
    facebook_ = make<IFacebookSdk, DesktopFacebookSdk, FakeFacebookSdk>(settings_.facebook, wiring);
    push_ = make<IPushNotifications, DesktopPushNotifications, FakePushNotifications>(settings_.push, wiring);
    // Built without make because the desktop class also takes the shell's dispatcher, which make
    // has no way to pass.
    if (settings_.firebase == Form::Fake) {
        firebase_ = std::make_shared<FakeFirebase>(wiring);
    } else {
        firebase_ = std::make_shared<DesktopFirebase>(wiring, environment.shell);
    }
    ads_ = make<IRewardedVideoAds, DesktopRewardedVideoAds, FakeRewardedVideoAds>(settings_.ads, wiring);
    attribution_ =
        make<IInstallAttribution, DesktopInstallAttribution, FakeInstallAttribution>(settings_.attribution, wiring);
    extension_ = make<INativeExtension, DesktopNativeExtension, FakeNativeExtension>(settings_.extension, wiring);
}

NativeServices::~NativeServices() { dispose(); }

// life_ is set until the first call, so a later one, such as the destructor's after an explicit
// dispose, stops at the check and disposes no service twice. The frame step is cut before that
// check, so one attached after a dispose is still disconnected.
void NativeServices::dispose() {
    frameStep_.disconnect();
    if (!life_) return;
    // Cleared before the services are disposed, so a call that comes back into dispose from one of
    // them returns at once.
    life_.reset();
    billing_->dispose();
    facebook_->dispose();
    push_->dispose();
    firebase_->dispose();
    ads_->dispose();
    attribution_->dispose();
    extension_->dispose();
}

Connection NativeServices::attach(Application& application) {
    // Attaching again replaces the earlier step; otherwise the pump would run twice a frame.
    frameStep_.disconnect();
    // The step shares ownership of the pump and does not refer to this object.
    frameStep_ = application.addFrameStep(FramePhase::Network, "native services", [pump = pump_](double) { pump->pump(); });
    return frameStep_;
}

// The cast gives null for the desktop and local stores. The pointer is borrowed: billing_ owns the
// object.
FakeStoreBilling* NativeServices::fakeBilling() const { return dynamic_cast<FakeStoreBilling*>(billing_.get()); }
FakeFacebookSdk* NativeServices::fakeFacebook() const { return dynamic_cast<FakeFacebookSdk*>(facebook_.get()); }
FakePushNotifications* NativeServices::fakePush() const { return dynamic_cast<FakePushNotifications*>(push_.get()); }
FakeFirebase* NativeServices::fakeFirebase() const { return dynamic_cast<FakeFirebase*>(firebase_.get()); }
FakeRewardedVideoAds* NativeServices::fakeAds() const { return dynamic_cast<FakeRewardedVideoAds*>(ads_.get()); }
FakeInstallAttribution* NativeServices::fakeAttribution() const {
    return dynamic_cast<FakeInstallAttribution*>(attribution_.get());
}
FakeNativeExtension* NativeServices::fakeExtension() const {
    return dynamic_cast<FakeNativeExtension*>(extension_.get());
}

}  // namespace lumi
