/*
 * Answers a show with a failure event, posted through the channel rather than raised inside the
 * call, so listeners hear of it after showRewardedVideo has returned.
 */
#include "platform/native/ads/DesktopRewardedVideoAds.h"

#include "platform/native/ads/AdUnits.h"

namespace lumi {

void DesktopRewardedVideoAds::init(const std::string&, const std::vector<std::string>& units) {
    if (channel_.live("init")) checkAdUnits(channel_, units);
}

void DesktopRewardedVideoAds::showRewardedVideo(const std::string& placement) {
    if (!channel_.live("showRewardedVideo")) return;
    // The text is built now and kept in the task, as the caller's placement may be gone by the
    // next frame.
    channel_.post(1, [this, data = AdEvents::data(placement)] { events_.emit(AdEvents::SHOW_FAILED, data); });
}

Connection DesktopRewardedVideoAds::on(std::string_view event, Listener listener) {
    if (!channel_.live("on")) return {};
    return events_.on(event, std::move(listener));
}

void DesktopRewardedVideoAds::dispose() {
    channel_.dispose();
    events_.clear();
}

}  // namespace lumi
