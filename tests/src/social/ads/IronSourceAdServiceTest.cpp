/*
 * Drives the rewarded-video ad service against a fake SDK that records each call, and checks both
 * the calls and the answers given to the game. The fixture hands the service its collaborators:
 * the SDK, a statistics log, the two application signals and a function that returns the app key.
 * A test first builds the service with make(), then calls init() with a player, and only then asks
 * for availability, rewards or shows. Events from the SDK arrive on later frames, so tests step
 * frames before looking at their callbacks.
 */
#include "social/ads/IronSourceAdService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/controller/IStatsController.h"
#include "core/signals/BaseSignal.h"
#include "platform/native/NativeTestSupport.h"
#include "platform/native/ads/FakeRewardedVideoAds.h"
#include "platform/trace/DebugTraceCapture.h"

namespace lumi {
namespace {

using testing::NativeTest;

// Each sample as "category/action/label value rate".
class SampleLog : public IStatsController {
public:
    // Value and rate are cut to whole numbers, so a fraction would not show in the text. A shown
    // ad in "Store" with value 1 and rate 1 reads "Ads/shown/Store 1 1". The two unnamed arguments
    // are left out of the sample.
    void event(const Counter& c, double value, double, bool, double rate) override {
        samples.push_back(c.category.value_or("") + "/" + c.action.value_or("") + "/" + c.label.value_or("") + " " +
                          std::to_string(static_cast<int>(value)) + " " + std::to_string(static_cast<int>(rate)));
    }
    double elapsedSinceLaunch() const override { return 0; }
    void setStartTime(double) override {}
    double latency() const override { return 0; }
    std::vector<std::string> samples;
};

AdPlayer player(const std::string& id, int level = 7) {
    AdPlayer p;
    p.playerId = id;
    p.level = level;
    return p;
}

class IronSourceAdServiceTest : public NativeTest {
protected:
    // Calling this again replaces the service but keeps the same fake SDK, so recorded calls add
    // up over both services. The key is captured by value because the service may read it after
    // this function has returned. An empty optional stands for a key that is not configured.
    void make(std::optional<std::string> key = std::string("8f3a01bc")) {
        IronSourceAdCollaborators c;
        c.sdk = sdk;
        c.stats = stats;
        c.foregrounded = foregrounded;
        c.backgrounded = backgrounded;
        c.readAppKey = [key] { return key; };
        ads = std::make_shared<IronSourceAdService>(std::move(c));
    }
    // Collects the first argument of each recorded call of that name, in call order. at(0) throws
    // for a call without arguments, so use it only for calls that take one.
    std::vector<std::string> args(const char* call) const {
        std::vector<std::string> all;
        for (const NativeCall& c : sdk->calls().all(call)) all.push_back(c.args.at(0));
        return all;
    }

    // The base fixture is constructed before these members, which is why wiring() can be used in
    // an initialiser.
    std::shared_ptr<FakeRewardedVideoAds> sdk = std::make_shared<FakeRewardedVideoAds>(wiring());
    std::shared_ptr<SampleLog> stats = std::make_shared<SampleLog>();
    std::shared_ptr<BaseSignal> foregrounded = std::make_shared<BaseSignal>();
    std::shared_ptr<BaseSignal> backgrounded = std::make_shared<BaseSignal>();
    std::shared_ptr<IronSourceAdService> ads;
};

TEST_F(IronSourceAdServiceTest, without_an_app_key_nothing_starts_and_a_show_fails_at_once) {
    // A missing key and an empty one must behave alike. The SDK is made available in both rounds,
    // so the refusals can only come from the key.
    for (const std::optional<std::string>& key : {std::optional<std::string>(), std::optional<std::string>("")}) {
        make(key);
        sdk->setAvailable(true);
        ads->init(player("p1"));
        EXPECT_FALSE(ads->initialized());
        EXPECT_FALSE(ads->isAdAvailable("SlotSideBar"));
        EXPECT_EQ(ads->getAdReward("SlotSideBar"), 0);
        int errors = 0;
        ads->showAd("SlotSideBar", [&] { ++errors; });
        // The count is checked without stepping a frame, so the error callback has to run before
        // showAd returns.
        EXPECT_EQ(errors, 1) << "called inside the call";
        ads->showAd("SlotSideBar");  // no error callback: nothing to call
    }
    // The check covers both rounds: without a key not even the user id or the segment reaches the
    // SDK.
    EXPECT_TRUE(sdk->calls().names().empty());
}

TEST_F(IronSourceAdServiceTest, the_first_start_describes_the_player_and_starts_the_rewarded_video_unit) {
    make();
    ads->init(player("p1"));
    EXPECT_TRUE(ads->initialized());
    // Order matters here: the user id and the segment go in before init, so the SDK already knows
    // the player when it starts.
    EXPECT_EQ(sdk->calls().names(), (std::vector<std::string>{"setDynamicUserId", "setSegment", "init"}));
    EXPECT_EQ(args("setDynamicUserId"), std::vector<std::string>{"p1"});
    const NativeCall* init = sdk->calls().last("init");
    ASSERT_TRUE(init);
    EXPECT_EQ(init->args, (std::vector<std::string>{"8f3a01bc", R"(["rewardedvideo"])"}));

    // The service passes application state on to the SDK: coming to the foreground gives one
    // onResume and going to the background one onPause.
    foregrounded->dispatch();
    backgrounded->dispatch();
    EXPECT_EQ(sdk->calls().count("onResume"), 1u);
    EXPECT_EQ(sdk->calls().count("onPause"), 1u);

    // Repeating init with the same player must be harmless, since neither the start nor the
    // description is sent again.
    ads->init(player("p1"));
    EXPECT_EQ(sdk->calls().count("init"), 1u) << "once per run";
    EXPECT_EQ(sdk->calls().count("setSegment"), 1u) << "the same player changes nothing";
}

TEST_F(IronSourceAdServiceTest, the_segment_sends_each_optional_field_only_when_known) {
    AdPlayer full = player("p1", 12);
    full.totalPurchaseAmountInUSD = 19.99;
    full.age = 34;
    full.gender = "FEMALE";
    full.creationDateMs = 1700000000000.0;
    full.custom = {{"tier", "gold"}};
    // An age of 0 is a known age and has to be sent. This separates an unset optional from a zero
    // value, which a plain truth test on the number would mix up.
    AdPlayer ageZero = player("p2", 1);
    ageZero.age = 0;
    // An amount below one dollar still makes a paying player: 0.99 gives isPaying 1. Cutting the
    // amount to a whole number first would give 0.
    AdPlayer smallSpender = player("p3", 2);
    smallSpender.totalPurchaseAmountInUSD = 0.99;
    struct Case {
        AdPlayer player;
        const char* segment;
    };
    // The text is compared as a whole, so field order counts too. Purchase amount, paying flag,
    // level and custom are present in each case, with custom as {} when empty, and the creation
    // date is written in full digits without an exponent.
    const std::vector<Case> cases{
        {player("p0", 3), R"({"iapt":0,"isPaying":0,"level":3,"custom":{}})"},
        {full,
         R"({"iapt":19.99,"isPaying":1,"level":12,"age":34,"gender":"FEMALE","userCreationDate":1700000000000,)"
         R"("custom":{"tier":"gold"}})"},
        {ageZero, R"({"iapt":0,"isPaying":0,"level":1,"age":0,"custom":{}})"},
        {smallSpender, R"({"iapt":0.99,"isPaying":1,"level":2,"custom":{}})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FakeRewardedVideoAds::segmentText(IronSourceAdService::segmentOf(c.player)), c.segment)
            << c.player.playerId;
    }
}

TEST_F(IronSourceAdServiceTest, another_player_after_a_restart_is_described_again_without_a_second_start) {
    make();
    sdk->setAvailable(true);
    // The reward is scripted twice because the test shows two ads, one for each player.
    sdk->scriptShow("SlotSideBar", {{"onRewardedVideoAdRewarded", R"({"placement_name":"SlotSideBar"})", 1}});
    sdk->scriptShow("SlotSideBar", {{"onRewardedVideoAdRewarded", R"({"placement_name":"SlotSideBar"})", 1}});
    std::vector<std::string> creditedTo;
    std::string current;
    // The callback notes the player who is current when the event arrives, not when the show was
    // asked for.
    ads->registerCallback("onRewardedVideoAdRewarded",
                          IAdService::callback([&](const std::string&) { creditedTo.push_back(current); }));
    auto watch = [&](const std::string& id) {
        ads->init(player(id));
        current = args("setDynamicUserId").back();
        ads->showAd("SlotSideBar");
        // Stepping the frames inside the helper lets the reward arrive before the next player is
        // set. Otherwise the first player's reward would be noted for the second.
        frames(2);
    };
    watch("first");
    watch("second");
    EXPECT_EQ(creditedTo, (std::vector<std::string>{"first", "second"}));
    // The restart sends a new user id and segment but no second init, because the SDK is started
    // once per run.
    EXPECT_EQ(sdk->calls().count("init"), 1u);
    EXPECT_EQ(sdk->calls().count("setSegment"), 2u);
}

TEST_F(IronSourceAdServiceTest, a_placement_is_available_only_with_a_video_and_no_cap) {
    make();
    ads->init(player("p1"));
    struct Case {
        bool video;
        bool capped;
        bool available;
    };
    // Each pass sets both conditions, so no case depends on the one before. A video alone is not
    // enough: with the placement capped the answer is still no.
    for (const Case& c : std::vector<Case>{{true, false, true}, {false, false, false}, {true, true, false}}) {
        sdk->setAvailable(c.video);
        sdk->setCapped("Store", c.capped);
        EXPECT_EQ(ads->isAdAvailable("Store"), c.available) << c.video << c.capped;
    }
}

TEST_F(IronSourceAdServiceTest, the_reward_amount_comes_from_the_placement_or_the_default_placement) {
    make();
    ads->init(player("p1"));
    sdk->setAvailable(true);
    sdk->setPlacementInfo("DefaultRewardedVideo", R"({"reward_amount":250})");
    struct Case {
        const char* info;
        double amount;
    };
    // The placement's own amount wins over the general one, so 1000 is taken and not 5, and
    // numbers written as text are accepted. Empty information falls back to the default
    // placement's 250, but information that is present and cannot be used gives 0 without falling
    // back.
    const std::vector<Case> cases{
        {R"({"placement_reward_amount":1000,"reward_amount":5})", 1000},
        {R"({"reward_amount":"750.5"})", 750.5},
        {R"({"placement_reward_amount":"1200"})", 1200},
        {"", 250},  // falls back to the default placement
        {"not json", 0},
        {"[1000]", 0},
        {R"({"other":3})", 0},
        {R"({"reward_amount":"lots"})", 0},
    };
    for (const Case& c : cases) {
        sdk->setPlacementInfo("LobbyHUD", c.info);
        EXPECT_EQ(ads->getAdReward("LobbyHUD"), c.amount) << c.info;
    }
    // With both placements empty the fallback finds nothing either, and the result is 0, not the
    // 250 set earlier.
    sdk->setPlacementInfo("LobbyHUD", "");
    sdk->setPlacementInfo("DefaultRewardedVideo", "");
    EXPECT_EQ(ads->getAdReward("LobbyHUD"), 0) << "neither placement has information";
    sdk->setPlacementInfo("LobbyHUD", R"({"reward_amount":5})");
    // The placement has an amount of 5 here, so the 0 can only come from the cap: availability is
    // checked as well as the amount.
    sdk->setCapped("LobbyHUD", true);
    EXPECT_EQ(ads->getAdReward("LobbyHUD"), 0) << "an unavailable placement pays nothing";
}

TEST_F(IronSourceAdServiceTest, a_show_is_counted_then_asked_of_the_sdk) {
    make();
    ads->init(player("p1"));
    sdk->setAvailable(true);
    // The scripted close event ends the first show, so the refusal further down is due to the cap
    // and not to an ad still running.
    sdk->scriptShow("Store", {{"onRewardedVideoAdClosed", "{}", 1}});
    int errors = 0;
    ads->showAd("Store", [&] { ++errors; });
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(stats->samples, std::vector<std::string>{"Ads/shown/Store 1 1"});
    EXPECT_EQ(args("showRewardedVideo"), std::vector<std::string>{"Store"});
    frames(2);
    sdk->setCapped("Store", true);
    ads->showAd("Store", [&] { ++errors; });
    EXPECT_EQ(errors, 1);
    // The refused show calls the error callback and adds no sample, so the statistic counts only
    // shows that were really asked of the SDK.
    EXPECT_EQ(stats->samples.size(), 1u);
}

TEST_F(IronSourceAdServiceTest, a_removed_callback_hears_no_more_events) {
    make();
    ads->init(player("p1"));
    sdk->setAvailable(true);
    std::vector<std::string> heard;
    // The wrapped callback is kept in a variable because removal needs the same object that was
    // registered; wrapping the lambda again would make a different one.
    auto closed = IAdService::callback([&](const std::string& data) { heard.push_back(data); });
    ads->registerCallback("onRewardedVideoAdClosed", closed);
    sdk->raiseLater({"onRewardedVideoAdClosed", R"({"placement_name":"Store"})", 1});
    frames(1);
    ads->removeCallback("onRewardedVideoAdClosed", closed);
    sdk->raiseLater({"onRewardedVideoAdClosed", R"({"placement_name":"Store"})", 1});
    frames(1);
    // The same event is raised before and after the removal, so a single entry proves that the
    // second one did not get through.
    EXPECT_EQ(heard, std::vector<std::string>{R"({"placement_name":"Store"})"});
}

TEST_F(IronSourceAdServiceTest, the_app_key_is_never_traced) {
    // The capture starts before the service is built, so whatever is traced while it is made,
    // started and shown is searched.
    DebugTraceCapture trace;
    make();
    ads->init(player("p1"));
    sdk->setAvailable(true);
    // A failing show is scripted so that the error path runs too, where a message with details of
    // the set-up would be most likely to be written.
    sdk->scriptShow("Store", {{"onRewardedVideoAdShowFailed", R"({"placement_name":"Store"})", 1}});
    ads->showAd("Store");
    frames(2);
    EXPECT_FALSE(trace.contains("8f3a01bc"));
}

}  // namespace
}  // namespace lumi
