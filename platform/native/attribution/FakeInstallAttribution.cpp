/*
 * Plays scripted attributions and identifiers back through the channel and records the calls that
 * pass its live check. Attributions scripted before start wait in waiting_ until start queues
 * them; later ones are queued directly.
 */
#include "platform/native/attribution/FakeInstallAttribution.h"

#include "platform/native/attribution/AttributionSettings.h"
#include "platform/native/common/NativeJson.h"

namespace lumi {

void FakeInstallAttribution::scriptAttribution(AttributionRecord attribution, int frames) {
    if (started_) {
        deliverAttribution(std::move(attribution), frames);
    } else {
        waiting_.emplace_back(std::move(attribution), frames);
    }
}

void FakeInstallAttribution::scriptGoogleAdvertisingId(std::string id, Timing timing) {
    ids_.push("requestGoogleAdvertisingId", std::move(id), timing);
}

void FakeInstallAttribution::deliverAttribution(AttributionRecord attribution, int frames) {
    // callback_ is read when the task runs, not when it is queued: with frames = 2, a callback set
    // one pump after start still receives the attribution.
    channel_.post(frames, [this, attribution = std::move(attribution)] {
        if (!callback_) {
            channel_.report("an attribution arrived with no attribution callback set; dropped");
            return;
        }
        // Copied: the callback may replace itself.
        AttributionCallback callback = callback_;
        callback(attribution);
    });
}

void FakeInstallAttribution::configure(const std::string& appToken, const std::string& environment) {
    if (!channel_.live("configure")) return;
    calls_.add("configure", {appToken, environment});
    configured_ = AttributionSettings::checkEnvironment(channel_, environment);
}

void FakeInstallAttribution::setLogLevel(const std::string& level) {
    if (!channel_.live("setLogLevel")) return;
    calls_.add("setLogLevel", {level});
    AttributionSettings::checkLogLevel(channel_, level);
}

void FakeInstallAttribution::setAttributionCallback(AttributionCallback callback) {
    if (!channel_.live("setAttributionCallback")) return;
    calls_.add("setAttributionCallback");
    callback_ = std::move(callback);
}

void FakeInstallAttribution::start() {
    if (!channel_.live("start")) return;
    calls_.add("start");
    // Reported only: the start goes on and the waiting attributions are queued.
    if (!configured_) channel_.report("start before configure");
    // A repeated start is recorded but queues nothing again.
    if (started_) return;
    started_ = true;
    // Frames count from here, not from the scripting: an attribution scripted with 3 frames long
    // before start arrives three pumps after it.
    for (auto& [attribution, frames] : waiting_) deliverAttribution(std::move(attribution), frames);
    waiting_.clear();
}

void FakeInstallAttribution::requestGoogleAdvertisingId(IdCallback callback) {
    if (!channel_.live("requestGoogleAdvertisingId")) return;
    calls_.add("requestGoogleAdvertisingId");
    auto entry = ids_.take("requestGoogleAdvertisingId");
    if (!entry) {
        channel_.report("unscripted call requestGoogleAdvertisingId");
        return;
    }
    // The request has used its script entry, but its callback is never called and nothing is
    // reported.
    if (entry->timing.never) return;
    // The task owns its callback, so overlapping requests each answer their own.
    channel_.post(entry->timing.frames, [id = entry->answer, callback = std::move(callback)] {
        if (callback) callback(id);
    });
}

void FakeInstallAttribution::trackEvent(const std::string& eventToken, double revenue, const std::string& currency) {
    if (channel_.live("trackEvent")) calls_.add("trackEvent", {eventToken, NativeJson::text(revenue), currency});
}

void FakeInstallAttribution::dispose() {
    // Queued deliveries hold this and read callback_, so the channel drops them before the
    // callback and the waiting list are cleared.
    channel_.dispose();
    callback_ = nullptr;
    waiting_.clear();
}

}  // namespace lumi
