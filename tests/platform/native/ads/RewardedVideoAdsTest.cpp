/*
 * Tests the scripted fake and the desktop form of rewarded video ads through their common
 * interface. A test listens to the ad events, calls init, asks for a video and then steps frames,
 * because events come from the pump and not from inside the call. The fake plays back the events
 * scripted for a placement, records calls with their arguments and reports misuse. The desktop
 * form has no video and answers a show with a failure event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/native/NativeTestSupport.h"
#include "platform/native/ads/DesktopRewardedVideoAds.h"
#include "platform/native/ads/FakeRewardedVideoAds.h"

using namespace lumi;

namespace {

class RewardedVideoAdsTest : public lumi::testing::NativeTest {
protected:
    // Writes each event as its name, a space and its data, so one comparison of heard checks
    // names, data and order together.
    void listenToAll(IRewardedVideoAds& ads) {
        for (std::string_view name : AdEvents::all()) {
            ads.on(name, [this, name](const std::string& data) { heard.push_back(std::string(name) + " " + data); });
        }
    }

    std::vector<std::string> heard;
};

TEST_F(RewardedVideoAdsTest, fake_shows_end_as_scripted) {
    using Event = FakeRewardedVideoAds::Event;
    const std::string lobby = R"({"placement_name":"LobbyHUD"})";
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::vector<std::string> expected;
    };
    // The number in an event is the frame after the show on which it arrives. Reward and close are
    // tried in both orders, since a listener may not assume that the reward comes first.
    const std::vector<Case> cases = {
        {"rewarded then closed",
         {{"onRewardedVideoAdRewarded", lobby, 2}, {"onRewardedVideoAdClosed", "{}", 3}},
         {"onRewardedVideoAdRewarded " + lobby, "onRewardedVideoAdClosed {}"}},
        {"closed then rewarded",
         {{"onRewardedVideoAdClosed", "{}", 2}, {"onRewardedVideoAdRewarded", lobby, 3}},
         {"onRewardedVideoAdClosed {}", "onRewardedVideoAdRewarded " + lobby}},
        {"show failed", {{"onRewardedVideoAdShowFailed", lobby, 2}}, {"onRewardedVideoAdShowFailed " + lobby}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fake for each case, so scripts and listeners do not carry over; heard belongs to
        // the fixture and has to be cleared by hand.
        FakeRewardedVideoAds ads(wiring());
        heard.clear();
        listenToAll(ads);
        ads.init("85460dcd", {"rewardedvideo"});
        ads.setAvailable(true);
        EXPECT_TRUE(ads.isRewardedVideoAvailable());
        ads.scriptShow("LobbyHUD", c.events);
        ads.showRewardedVideo("LobbyHUD");
        frames(1);
        EXPECT_TRUE(heard.empty());
        // Frames 2 and 3 pass together here, so events due on either have arrived, while the check
        // after frame 1 shows that none came early.
        frames(2);
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(RewardedVideoAdsTest, fake_caps_and_describes_each_placement_apart) {
    FakeRewardedVideoAds ads(wiring());
    ads.setCapped("Store", true);
    ads.setPlacementInfo("DefaultRewardedVideo", R"({"reward_amount":"500"})");
    EXPECT_TRUE(ads.isPlacementCapped("Store"));
    EXPECT_FALSE(ads.isPlacementCapped("LobbyHUD"));
    EXPECT_EQ(ads.placementInfo("LobbyHUD"), "");
    EXPECT_EQ(ads.placementInfo("DefaultRewardedVideo"), R"({"reward_amount":"500"})");
    ads.setCapped("Store", false);
    EXPECT_FALSE(ads.isPlacementCapped("Store"));
    // Availability alone is not enough: the fake holds back the video until init has been called.
    ads.setAvailable(true);
    EXPECT_FALSE(ads.isRewardedVideoAvailable()) << "no video before init";
}

TEST_F(RewardedVideoAdsTest, the_user_id_and_segment_can_be_set_again_after_init) {
    FakeRewardedVideoAds ads(wiring());
    ads.setDynamicUserId("1001");
    // Zeros and missing values differ. The zeros are written out as "iapt":0 and "isPaying":0,
    // while the three nullopt fields are left out of the recorded JSON altogether.
    ads.setSegment({0, 0, 3, std::nullopt, std::nullopt, std::nullopt, {}});
    ads.init("85460dcd", {"rewardedvideo"});
    ads.setDynamicUserId("2002");
    ads.setSegment({19.98, 1, 40, 33, std::string("FEMALE"), 1.6e12, {{"vip", "gold"}}});
    const auto ids = ads.calls().all("setDynamicUserId");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1].args, std::vector<std::string>{"2002"});
    const auto segments = ads.calls().all("setSegment");
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].args[0], R"({"iapt":0,"isPaying":0,"level":3,"custom":{}})");
    // The creation date, given as the double 1.6e12, must come out as the whole number
    // 1600000000000 and not in exponent form.
    EXPECT_EQ(segments[1].args[0],
              R"({"iapt":19.98,"isPaying":1,"level":40,"age":33,"gender":"FEMALE","userCreationDate":1600000000000,"custom":{"vip":"gold"}})");
    EXPECT_EQ(ads.calls().last("init")->args, (std::vector<std::string>{"85460dcd", R"(["rewardedvideo"])"}));
}

TEST_F(RewardedVideoAdsTest, fake_reports_what_it_cannot_deliver) {
    FakeRewardedVideoAds ads(wiring());
    listenToAll(ads);
    ads.raiseLater({"onRewardedVideoAdClosed", "{}"});
    frames(1);
    // Each expectOneProblem empties the list, so the next step starts from zero; two problems from
    // one step would fail here.
    expectOneProblem("\"onRewardedVideoAdClosed\" raised before init; dropped");
    ads.init("85460dcd", {"rewardedvideo", "interstitial"});
    expectOneProblem("init with an ad unit other than \"rewardedvideo\"");
    ads.showRewardedVideo("Store");
    expectOneProblem("ads: unscripted call showRewardedVideo Store");
    ads.raiseLater({"onRewardedVideoAdRewarded", "placement Store"});
    frames(1);
    expectOneProblem("malformed JSON in the data of \"onRewardedVideoAdRewarded\"");
    // Malformed data is reported yet still delivered unchanged. The close event raised before init
    // is absent, which confirms that it was dropped.
    EXPECT_EQ(heard, std::vector<std::string>{"onRewardedVideoAdRewarded placement Store"});
}

TEST_F(RewardedVideoAdsTest, desktop_never_has_a_video_and_a_show_fails_for_its_placement_on_the_next_frame) {
    DesktopRewardedVideoAds ads(wiring());
    listenToAll(ads);
    ads.setDynamicUserId("1001");
    ads.init("85460dcd", {"rewardedvideo"});
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    EXPECT_EQ(ads.placementInfo("LobbyHUD"), "");
    ads.showRewardedVideo("SlotSideBar");
    // The failure must not come from inside showRewardedVideo, so a caller can finish its own work
    // before its listener runs.
    EXPECT_TRUE(heard.empty());
    frames(1);
    EXPECT_EQ(heard, std::vector<std::string>{R"(onRewardedVideoAdShowFailed {"placement_name":"SlotSideBar"})"});
}

}  // namespace
