#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/native/attribution/IInstallAttribution.h"
#include "platform/native/common/AnswerScript.h"
#include "platform/native/common/NativeCallLog.h"
#include "platform/native/common/NativeChannel.h"

namespace lumi {

// Attribution for tests. A scripted attribution is delivered to the attribution callback
// `frames` pumps after start (at once queued when it is scripted after start); the Google
// identifier is scripted per request, after a number of frames or never; the identifier read
// at once is set by the test (the all-zero one by default). A request with nothing scripted is
// reported as "unscripted call requestGoogleAdvertisingId". Every call is recorded.
class FakeInstallAttribution : public IInstallAttribution {
public:
    explicit FakeInstallAttribution(NativeWiring wiring) : channel_("attribution", std::move(wiring)) {}

    void scriptAttribution(AttributionRecord attribution, int frames = 1);
    void scriptGoogleAdvertisingId(std::string id, Timing timing = {});
    void setAdvertisingIdNow(std::string id) { idNow_ = std::move(id); }

    const NativeCallLog& calls() const { return calls_; }
    bool started() const { return started_; }

    void configure(const std::string& appToken, const std::string& environment) override;
    void setLogLevel(const std::string& level) override;
    void setAttributionCallback(AttributionCallback callback) override;
    void start() override;
    std::string advertisingIdNow() const override { return idNow_; }
    void requestGoogleAdvertisingId(IdCallback callback) override;
    void trackEvent(const std::string& eventToken, double revenue, const std::string& currency) override;
    void dispose() override;

private:
    void deliverAttribution(AttributionRecord attribution, int frames);

    NativeChannel channel_;
    NativeCallLog calls_;
    AnswerScript<std::string> ids_;
    std::vector<std::pair<AttributionRecord, int>> waiting_;  // scripted before start
    AttributionCallback callback_;
    std::string idNow_ = std::string(LIMITED_TRACKING_ID);
    bool configured_ = false;
    bool started_ = false;
};

}  // namespace lumi
