/*
 * Calls the null versions of the ad, tracking, support and attribution services and checks that
 * they stay silent: queries give false, zero or nothing, and callbacks handed in are not run. A
 * shared counter stands behind the callbacks in each test, so a single stray call shows up in the
 * final check. Code that depends on these interfaces can therefore run without the real service,
 * but must not wait for a callback.
 */
#include <gtest/gtest.h>

#include "core/service/NullAdService.h"
#include "core/service/NullAdXService.h"
#include "core/service/NullAdjustService.h"
#include "core/service/NullHelpshiftService.h"
#include "core/service/NullKontagentService.h"
#include "core/service/NullMoPubService.h"
#include "core/service/NullNanigansService.h"
#include "core/service/NullTapstreamService.h"

namespace lumi {
namespace {

TEST(StandbyServicesTest, the_null_ad_service_has_no_video_and_never_calls_back) {
    NullAdService ads;
    AdPlayer player;
    player.playerId = "p1";
    ads.init(player);
    // Still false after init, so a caller that waits for this flag before showing ads never gets
    // that far.
    EXPECT_FALSE(ads.initialized());
    EXPECT_FALSE(ads.isAdAvailable("SlotSideBar"));
    EXPECT_EQ(ads.getAdReward("SlotSideBar"), 0);
    int calls = 0;
    // The listener is kept in a variable because registration and removal must be given the same
    // one.
    auto listener = IAdService::callback([&](const std::string&) { ++calls; });
    ads.registerCallback("onRewardedVideoAdRewarded", listener);
    ads.showAd("SlotSideBar", [&] { ++calls; });
    ads.removeCallback("onRewardedVideoAdRewarded", listener);
    EXPECT_EQ(calls, 0) << "not even the error callback runs";
}

TEST(StandbyServicesTest, the_stand_by_nulls_answer_nothing_false_zero_and_null) {
    int calls = 0;
    auto count = [&] { ++calls; };

    NullKontagentService nullKontagent;
    // C++ takes default arguments from the static type of the object, so short calls such as
    // trackEvent(42, "spin") are made through the interface that declares the defaults.
    IKontagentService& kontagent = nullKontagent;
    kontagent.applicationStart();
    kontagent.sessionStart("p1");
    kontagent.enterTheme("p1", "Wild West");
    kontagent.exitTheme("p1", "Wild West");
    kontagent.iapSuccess("p1", "chips.small", 199);
    // The same counter serves as both callbacks here and in the next two calls, which gives six
    // chances for a stray call to be noticed.
    kontagent.trackInviteSent(42, "7,8", "tag", Value::null(), count, count);
    kontagent.trackStreamPost(42, "tag", "feed", Value::null(), count, count);
    kontagent.trackRevenue(42, 199, Value::null(), count, count);
    kontagent.trackEvent(42, "spin");
    EXPECT_FALSE(kontagent.genUniqueTrackingTag());
    EXPECT_FALSE(kontagent.genShortUniqueTrackingTag());

    NullMoPubService interstitials;
    interstitials.loadInterstitial();
    // Loading was requested just before, yet nothing counts as loaded, and displaying reports
    // false instead of failing.
    EXPECT_FALSE(interstitials.isInterstitialLoaded());
    EXPECT_FALSE(interstitials.displayInterstitial());

    NullHelpshiftService help;
    help.setUserIdentifier("p1");
    help.showConversation();
    help.showFAQs();
    EXPECT_EQ(help.getNotificationCount(), 0);

    // Callers hold the interfaces, whose defaults fill the optional arguments.
    NullAdXService nullAdx;
    IAdXService& adx = nullAdx;
    adx.reportAppOpen();
    adx.reportAppResume();
    adx.reportAppEvent("purchase");
    NullNanigansService nullNanigans;
    INanigansService& nanigans = nullNanigans;
    nanigans.trackEvent("p1", "user", "install");
    NullTapstreamService tapstream;
    tapstream.create("p1");

    NullAdjustService adjust;
    adjust.init();
    adjust.trackBet();
    adjust.trackSocialInteraction();
    adjust.trackPurchase(199, "USD");
    EXPECT_FALSE(adjust.campaignName());

    EXPECT_EQ(calls, 0) << "no tracking callback runs";
}

}  // namespace
}  // namespace lumi
