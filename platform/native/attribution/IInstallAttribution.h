#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lumi {

// Where the attribution SDK says the install came from.
struct AttributionRecord {
    std::string network;
    std::string campaign;
    std::string adGroup;
    std::string creative;
    std::string trackerName;
};

// Install attribution. The attribution and the Google advertising identifier arrive later, on
// the native pump. The app token, the event tokens and the identifiers are never written to
// the trace or a report.
class IInstallAttribution {
public:
    using AttributionCallback = std::function<void(const AttributionRecord& attribution)>;
    using IdCallback = std::function<void(const std::string& advertisingId)>;

    static constexpr std::string_view PRODUCTION = "production";
    static constexpr std::string_view SANDBOX = "sandbox";
    static constexpr std::string_view LOG_ERROR = "error";
    static constexpr std::string_view LOG_DEBUG = "debug";
    // What a device reports when ad tracking is limited.
    static constexpr std::string_view LIMITED_TRACKING_ID = "00000000-0000-0000-0000-000000000000";

    virtual ~IInstallAttribution() = default;

    // The environment is "production" or "sandbox"; another is reported.
    virtual void configure(const std::string& appToken, const std::string& environment) = 0;
    // "error" or "debug"; another is reported.
    virtual void setLogLevel(const std::string& level) = 0;
    virtual void setAttributionCallback(AttributionCallback callback) = 0;
    // Starts the SDK; reported when it was not configured.
    virtual void start() = 0;
    // The device's advertising identifier, read at once (the path of devices that have it
    // to hand).
    virtual std::string advertisingIdNow() const = 0;
    // The Google advertising identifier, delivered later.
    virtual void requestGoogleAdvertisingId(IdCallback callback) = 0;
    virtual void trackEvent(const std::string& eventToken, double revenue, const std::string& currency) = 0;
    // Drops the callbacks and every answer still queued; later calls are reported.
    virtual void dispose() = 0;
};

}  // namespace lumi
