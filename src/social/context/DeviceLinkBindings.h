#pragma once

namespace lumi {

class Injector;

// Binds IPushNotificationService to MobilePushNotificationService and IDeepLinkService to
// MobileDeepLinkService as single instances over the run's push and Firebase native services,
// made on first use (the device context's hooks make and start them in the third common
// step); a run without those native services gets the null objects.
void bindDeviceLinkServices(Injector& injector);

}  // namespace lumi
