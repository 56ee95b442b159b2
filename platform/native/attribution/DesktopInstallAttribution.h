#pragma once

#include "platform/native/attribution/IInstallAttribution.h"
#include "platform/native/common/NativeChannel.h"

namespace lumi {

// Attribution where there is no attribution SDK (a desktop): it starts and never attributes
// (an organic install); there is no advertising identifier (the all-zero one at once, and the
// Google callback never comes); events are dropped.
class DesktopInstallAttribution : public IInstallAttribution {
public:
    explicit DesktopInstallAttribution(NativeWiring wiring) : channel_("attribution", std::move(wiring)) {}

    void configure(const std::string& appToken, const std::string& environment) override;
    void setLogLevel(const std::string& level) override;
    void setAttributionCallback(AttributionCallback) override { channel_.live("setAttributionCallback"); }
    void start() override;
    std::string advertisingIdNow() const override { return std::string(LIMITED_TRACKING_ID); }
    void requestGoogleAdvertisingId(IdCallback) override { channel_.live("requestGoogleAdvertisingId"); }
    void trackEvent(const std::string&, double, const std::string&) override { channel_.live("trackEvent"); }
    void dispose() override { channel_.dispose(); }

private:
    NativeChannel channel_;
    bool configured_ = false;
};

}  // namespace lumi
