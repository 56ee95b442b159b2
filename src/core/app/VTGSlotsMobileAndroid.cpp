/*
 * Boots the Android build in three stages: create() constructs the root and calls boot(), which
 * runs configureEntry() and then init(). configureEntry() fills the static registries of
 * MainGameView (class map, signal map, value map, scene context name), and init() settles the
 * device profile before the base starts the game. The registries have to be filled by then,
 * because the game start-up that follows makes the root view.
 */
#include "core/app/VTGSlotsMobileAndroid.h"

#include <algorithm>

#include "core/app/MainGameView.h"
#include "core/service/AppLovinV4VCService.h"
#include "core/service/NullAdService.h"
#include "core/service/NullAdXService.h"
#include "core/service/NullHelpshiftService.h"
#include "core/service/NullKontagentService.h"
#include "core/service/NullMoPubService.h"
#include "core/service/NullNanigansService.h"
#include "core/service/NullProductStoreService.h"
#include "core/service/NullTapstreamService.h"
#include "core/service/NulliAdAttributionService.h"
#include "core/util/AndroidUtil.h"
#include "core/util/DeviceProfile.h"
#include "platform/inject/Injector.h"

namespace lumi {
namespace {

// Both types are fixed at compile time, so the lambda captures nothing; the two strings are the
// names the class map files it under. No service is made here: the mapping is written once the
// lambda is run with an injector.
template <typename Interface, typename Implementation>
void bindService(const char* interfaceName, const char* implementationName) {
    MainGameView::classMap().bind(interfaceName, implementationName,
                                  [](Injector& in) { in.mapSingleton<Interface, Implementation>(); });
}

}  // namespace

std::unique_ptr<VTGSlotsMobileAndroid> VTGSlotsMobileAndroid::create(NativeRuntime runtime) {
    // The constructor is protected, so std::make_unique cannot reach it and a plain new is used.
    std::unique_ptr<VTGSlotsMobileAndroid> root(new VTGSlotsMobileAndroid(std::move(runtime)));
    // Booting waits until the object is complete: virtual calls made from the base constructor
    // would not reach this class's configureEntry() and init().
    root->boot();
    return root;
}

void VTGSlotsMobileAndroid::configureEntry() {
    getAppConfig(PLATFORM_SECTION);
    MainGameView::sceneContextClass().name = "MobileSceneGameContext";

    // The store library binds the real store under this name over the stand-in.
    bindService<IProductStoreService, NullProductStoreService>("IProductStoreService", "GooglePlayProductStoreService");
    bindService<IAdService, NullAdService>("IAdService", "NullAdService");
    bindService<IiAdAttributionService, NulliAdAttributionService>("IiAdAttributionService", "NulliAdAttributionService");
    // The one binding in this list whose implementation is not a null object.
    bindService<IV4VCService, AppLovinV4VCService>("IV4VCService", "AppLovinV4VCService");
    bindService<IAdXService, NullAdXService>("IAdXService", "NullAdXService");
    bindService<IHelpshiftService, NullHelpshiftService>("IHelpshiftService", "NullHelpshiftService");
    bindService<IKontagentService, NullKontagentService>("IKontagentService", "NullKontagentService");
    bindService<IMoPubService, NullMoPubService>("IMoPubService", "NullMoPubService");
    bindService<INanigansService, NullNanigansService>("INanigansService", "NullNanigansService");
    bindService<ITapstreamService, NullTapstreamService>("ITapstreamService", "NullTapstreamService");

    // The signal and its command come with the application commands, which bind them.
    MainGameView::signalCommandMap().bind("ActivityIndicatorSignal", "NativeActivityIndicatorCommand");

    // Written after the configuration, so they win over keys of the same name.
    MainGameView::valueMap().set("subPlatform", "GOOGLE_PLAY");
    MainGameView::valueMap().set("applicationId", runtime_.descriptor.packageId);
}

void VTGSlotsMobileAndroid::init() {
    DeviceProfile::setUseBundles(true);
    const ScreenResolution& screen = runtime_.device.screen;
    const DeviceProfile& chosen = AndroidUtil::createDeviceProfile(screen.width, screen.height, runtime_.screenIsPhone);
    // A refusal is not fatal: the profile set earlier stays current, the log names it, and the
    // boot goes on.
    if (!DeviceProfile::setCurrent(&chosen)) {
        logNative("The device profile " + DeviceProfile::current()->name() + " stays: the profile is chosen once a run.");
    }
    // Comes last because the base runs gameStartup() from here, and the profile has to be settled
    // before that.
    TzMobileApp::init();
}

std::string VTGSlotsMobileAndroid::computeDeviceString() {
    // Without a system root there are no build properties to read, so the text is "unknown", which
    // holds no dots and passes the replacement unchanged; a "1.2" in a model name becomes "1_2".
    std::string device = runtime_.systemRoot ? AndroidUtil::computeDeviceString(*runtime_.systemRoot) : "unknown";
    // The text travels as a statistics label and a report field, where dots would read as
    // separators.
    std::replace(device.begin(), device.end(), '.', '_');
    return device;
}

}  // namespace lumi
