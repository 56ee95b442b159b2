/*
 * Looks over the ad units given to init and only reports: each wrong one gets its own report,
 * repeats included, and an empty list gives none.
 */
#include "platform/native/ads/AdUnits.h"

#include "platform/native/ads/IRewardedVideoAds.h"
#include "platform/native/common/NativeChannel.h"

namespace lumi {

void checkAdUnits(const NativeChannel& channel, const std::vector<std::string>& units) {
    for (const std::string& unit : units) {
        if (unit != IRewardedVideoAds::REWARDED_VIDEO_UNIT) {
            channel.report("init with an ad unit other than \"rewardedvideo\", the only one shown");
        }
    }
}

}  // namespace lumi
