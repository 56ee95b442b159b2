/*
 * Drives the post-login step and the reward-ticket step through a SessionFlowBed. A step goes on
 * the "hidden" layer, a frame starts it, and the test then answers the player refresh or the
 * ticket services by hand. Results are read from the bed's call log, its recorded statistics and
 * the steps left on "hidden". The fixture sets up the screen, device profile, static data and
 * login before each test. The login step keeps class-level state, so a test that runs it twice in
 * one bed resets that state in between.
 */
#include "server/processes/DoLogin.h"

#include <gtest/gtest.h>

#include "core/model/DeepLinkData.h"
#include "core/model/PushNotificationData.h"
#include "core/record/RecordClass.h"
#include "core/service/IDeepLinkService.h"
#include "core/service/IPushNotificationService.h"
#include "core/service/ViralServiceSelector.h"
#include "core/util/DeviceProfile.h"
#include "core/util/LayoutUtil.h"
#include "core/util/PopupQueue.h"
#include "server/dataModel/GameReference.h"
#include "server/dataModel/PlayerIdentity.h"
#include "server/dataModel/spec/BaseSpec.h"
#include "server/processes/PlaySlots.h"
#include "server/processes/ShowLobbyView.h"
#include "server/processes/TryClaimRewardTicket.h"
#include "src/server/support/SessionFlowBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Stands for the slot machine spec of the slot engine: the spec store only needs to know it.
class SlotMachineSpec : public BaseSpec {
    LUMI_RECORD(SlotMachineSpec)
};

// The device services as the claim step meets them: a record handed over at once while it is
// not rewarded, else one waiting callback that the test answers.
template <typename Record, typename Callback>
struct HeldRecord {
    // Handing a record over does not use it up: it is given again on the next ask until someone
    // sets hasBeenRewarded. There is room for one waiting callback, so a second unanswered ask
    // replaces the first.
    void ask(Callback callback) {
        if (record && !record->hasBeenRewarded) {
            callback(record);
            return;
        }
        waiting = std::move(callback);
    }
    void arrive(std::shared_ptr<Record> next) {
        record = std::move(next);
        // The exchange empties the slot before the callback runs, so a callback that asks again
        // can wait anew and no callback is answered twice. Unlike ask, this path does not look at
        // hasBeenRewarded, so a test can deliver a rewarded or null record on purpose.
        if (waiting) std::exchange(waiting, nullptr)(record);
    }
    std::shared_ptr<Record> record;
    Callback waiting;
};

// One object serves both interfaces, so a test can bind it under either or both. The link and push
// records wait independently of each other.
class HeldLinks : public IDeepLinkService, public IPushNotificationService {
public:
    void init() override {}
    void getDeepLinkData(IDeepLinkService::DataCallback callback) override { link.ask(std::move(callback)); }
    void setDeepLinkData(const std::string&) override {}
    void reportToken() override { ++reports; }
    void getPushData(IPushNotificationService::DataCallback callback) override { push.ask(std::move(callback)); }
    bool canSend() const override { return false; }
    bool canOpenSettings() const override { return false; }
    void openSettings() override {}

    HeldRecord<DeepLinkData, IDeepLinkService::DataCallback> link;
    HeldRecord<PushNotificationData, IPushNotificationService::DataCallback> push;
    int reports = 0;
};

// A nullopt id gives a record without a ticket, which is a different case from one whose ticket is
// the empty string; the claim test uses both.
template <typename Record>
std::shared_ptr<Record> ticket(std::optional<std::string> id, bool rewarded = false) {
    auto record = std::make_shared<Record>();
    record->ticketId = std::move(id);
    record->hasBeenRewarded = rewarded;
    return record;
}

}  // namespace

const ClassInfo& SlotMachineSpec::classInfo() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. The package in this name differs from the "x." used in the test JSON.
    static const ClassInfo info =
        RecordClass<SlotMachineSpec>("dataModel.spec.SlotMachineSpec").extends<BaseSpec>().build();
    return info;
}

namespace {

class DoLoginTest : public ::testing::Test {
protected:
    // Resolution and profile come back as the 1280x720 and Phone counters, and the user id as the
    // app_start label. The slot machine class is registered before the store is filled, because
    // the JSON below holds records of that class.
    void SetUp() override {
        LayoutUtil::setScreenResolution({1280, 720, 96});
        DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_PHONE);
        // The store knows the slot machines 0, 7 and 9, not 42.
        bed.specs.registry.add<SlotMachineSpec>();
        // The store variant comes from these settings: the default ANDROID entry gives "store
        // start 3", and a player tagged exp.store_values.v1 gets "store start 9".
        bed.specs.specs.initialize(SpecStoreFixture::json(R"([
            {"_type": "x.GameSettings", "id": 1,
             "productStoreSpecExperiments": {"default": {"ANDROID": 3, "IOS": 4}, "exp.store_values.v1": {"ANDROID": 9}},
             "saleMultiplier": {"default": 2}},
            {"_type": "x.LevelSpec", "id": 1, "xpToNextLevel": [0, 100]},
            {"_type": "x.SlotMachineSpec", "id": 0},
            {"_type": "x.SlotMachineSpec", "id": 7},
            {"_type": "x.SlotMachineSpec", "id": 9}
        ])"));
        bed.login->userId = "1001";
        bed.in->mapInstance<IViralService>(viral);
    }
    // The current profile is static and would outlive the bed, so it is cleared for the next test.
    void TearDown() override { DeviceProfile::setCurrent(nullptr); }

    // The frame has to come before the answer, since the step asks for the refresh while it runs.
    // No frame follows the answer, so the steps that the login added are still on "hidden" for
    // firstScreen to find. The returned pointer lets a test query the step whether or not the
    // layer still holds it.
    std::shared_ptr<DoLogin> run(bool refreshSucceeds = true) {
        auto step = bed.in->instantiate<DoLogin>();
        bed.layers->layerAddChild("hidden", step);
        bed.frame();
        if (refreshSucceeds) {
            bed.players->refreshed();
        } else {
            bed.players->refreshFailed();
        }
        return step;
    }
    // The step put on "hidden" after the login step's own, with what it was made with.
    std::string firstScreen() {
        // Walks the layer from the lowest index and passes over unrelated steps, the login step
        // among them. The first match decides, so leftovers of an earlier run would hide the new
        // result. A slot screen reads as spec id then game id, as in "PlaySlots 7 -1".
        auto hidden = bed.layer("hidden");
        for (int i = 0; i < hidden->numChildren(); ++i) {
            auto child = hidden->getChildAt(i);
            if (auto play = std::dynamic_pointer_cast<PlaySlots>(child)) {
                return "PlaySlots " + std::to_string(play->specId()) + " " + std::to_string(play->gameId());
            }
            if (std::dynamic_pointer_cast<ShowLobbyView>(child)) return "ShowLobbyView";
        }
        return "none";
    }
    // Flattens each event to category/action/label/qualifier. An absent part becomes empty but
    // keeps its slash, hence the trailing one in "Load/funnel/login/".
    std::vector<std::string> counters() {
        std::vector<std::string> out;
        for (const auto& e : bed.stats->events) {
            out.push_back(e.counter.category.value_or("") + "/" + e.counter.action.value_or("") + "/" +
                          e.counter.label.value_or("") + "/" + e.counter.qualifier.value_or(""));
        }
        return out;
    }

    SessionFlowBed bed;
    std::shared_ptr<ViralServiceSelector> viral = std::make_shared<ViralServiceSelector>();
};

}  // namespace

TEST_F(DoLoginTest, the_login_starts_the_services_refreshes_the_player_and_opens_the_first_screen) {
    // Mapped before the run because it becomes the qualifier of the UserAgent counter.
    bed.in->mapValue("deviceString", Value("brand model"));
    auto step = run();
    // Compares the whole log, so an added, missing or reordered service call fails here. The
    // purchases are checked after the store has started.
    EXPECT_EQ(bed.log, (Log{"onLoginSuccess", "disablePlayerUpdate off", "store start 3", "checkPendingPurchases",
                            "updatePlayerData with offset", "ads init"}));
    EXPECT_EQ(counters(), (std::vector<std::string>{"Load/funnel/login/", "Client/screen_dimensions/1280x720/",
                                                    "Client/device_profile/Phone/", "User/app_start/1001/",
                                                    "UserAgent/client/device/brand model"}));
    EXPECT_EQ(bed.stats->events[0].value, 4321);
    EXPECT_EQ(bed.stats->events[0].sampleRate, 1);
    EXPECT_EQ(bed.stats->events[0].time, 0) << "recorded now";
    EXPECT_FALSE(bed.stats->events[0].first) << "no device description asked for";
    EXPECT_EQ(PreloaderProgressTracker::instance().currentProgress(), 1);
    EXPECT_EQ(bed.in->value("userId").asString(), "1001");
    EXPECT_TRUE(bed.playerEvents->processing());
    // This key is what holds back the app_start counter at a later login; the failed-refresh test
    // fills it beforehand.
    EXPECT_EQ(bed.storage->getString("OneTimeClientAppStartStat"), "1001");
    EXPECT_TRUE(bed.login->firstLoad);
    EXPECT_EQ(viral->checkAppRequestIntervalSeconds(), 60);
    EXPECT_TRUE(bed.player()->saleActive);
    EXPECT_EQ(firstScreen(), "ShowLobbyView");
    EXPECT_TRUE(step->isComplete());
    // The claim step is looked up by position, so a step that DoLogin adds after it breaks this
    // check.
    auto hidden = bed.layer("hidden");
    ASSERT_GT(hidden->numChildren(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<TryClaimRewardTicket>(hidden->getChildAt(hidden->numChildren() - 1)))
        << "the reward-ticket step comes last";
}

TEST_F(DoLoginTest, pop_ups_queued_before_the_login_open_no_more) {
    auto popups = std::make_shared<PopupQueue>();
    bed.in->mapInstance(popups);
    int opened = 0;
    // Neither callback calls its Done, so the pop-up that opens stays current until the login
    // clears the queue. The final count of 1 shows that the other one did not get its turn
    // afterwards.
    popups->enqueue("ShowStore", [&](PopupQueue::Done) { ++opened; });
    popups->enqueue("ShowBank", [&](PopupQueue::Done) { ++opened; });
    run();
    EXPECT_FALSE(popups->isInQueue("ShowStore"));
    EXPECT_FALSE(popups->isInQueue("ShowBank"));
    EXPECT_FALSE(popups->waitingForModalPopup());
    EXPECT_EQ(opened, 1);
}

TEST_F(DoLoginTest, a_failed_refresh_goes_on_the_same_way_and_one_time_statistics_go_once) {
    // The stored id differs from the user's 1001, yet no app_start is counted: a value being there
    // is enough, it need not match.
    bed.storage->setString("OneTimeClientAppStartStat", std::string_view("999"));
    bed.experiments->setTags({"exp.store_values.v1"});
    auto step = run(false);
    EXPECT_TRUE(step->isComplete());
    EXPECT_EQ(std::count(bed.log.begin(), bed.log.end(), "store start 9"), 1) << "the player's variant";
    for (const std::string& c : counters()) EXPECT_EQ(c.find("app_start"), std::string::npos);
    EXPECT_FALSE(bed.login->firstLoad);
    EXPECT_EQ(firstScreen(), "ShowLobbyView");
}

TEST_F(DoLoginTest, static_data_without_the_settings_spec_starts_no_store_and_still_opens_the_first_screen) {
    // Initializes the store again without the GameSettings record that SetUp supplied. With no
    // settings to read, the purchase check and the sale are skipped, but the step still has to
    // reach its end.
    bed.specs.specs.initialize(SpecStoreFixture::json(R"([{"_type": "x.LevelSpec", "id": 1, "xpToNextLevel": [0, 100]}])"));
    auto step = run();
    EXPECT_EQ(std::count(bed.log.begin(), bed.log.end(), "checkPendingPurchases"), 0);
    EXPECT_FALSE(bed.player()->saleActive);
    EXPECT_EQ(firstScreen(), "ShowLobbyView");
    EXPECT_TRUE(step->isComplete());
}

TEST_F(DoLoginTest, the_slot_id_of_a_source_tag) {
    struct Case {
        std::optional<std::string> source;
        int32_t id;
    };
    // The marker is matched in any letter case and the number ends at the next underscore, so
    // "xx_SendTo_42_abc" gives 42. No tag, no marker or nothing after the marker gives -1, while
    // text without digits gives 0, which is a valid id.
    const Case cases[] = {{"xx_SendTo_42_abc", 42}, {"SENDTO_7", 7}, {"abc_sendto_", -1}, {"sendto_ab", 0},
                          {"nothing here", -1},   {std::nullopt, -1}};
    for (const Case& c : cases) EXPECT_EQ(DoLogin::slotIdFromSource(c.source), c.id) << c.source.value_or("<none>");
}

TEST_F(DoLoginTest, the_first_screen_by_the_first_rule_that_holds) {
    // A slot machine spec of id 42 is not in the store: a tag naming it opens the lobby. The
    // current login began at 1,700,000,000,000 ms; the game last sat at is spec 5.
    struct Case {
        const char* name;
        // Runs after the loop has reset the player and the tag, so a case sets just what it needs.
        std::function<void(SessionFlowBed&)> setUp;
        const char* screen;
    };
    auto tag = [](SessionFlowBed& b, const char* text) { b.in->mapValue("kxSrc", Value(text)); };
    // The rule needs three things together: a login time from the identity, a last game, and a
    // play time filed under that game's spec id as text, here "5".
    auto lastPlayed = [](SessionFlowBed& b, double at) {
        auto login = std::make_shared<Login>();
        login->time = Date{1'700'000'000'000};
        auto identity = std::make_shared<PlayerIdentity>();
        identity->setCurrentLogin(login);
        b.player()->setIdentity(identity);
        b.player()->lastGame = std::make_shared<GameReference>(GameReference::SLOTS_SPEC, 5, 5);
        b.player()->lastSpecPlays["5"] = at;
    };
    // Spec 0 is in the store, so "sendto_ab", which parses to 0, opens machine 0. A tag that ends
    // at the marker parses to -1 and opens the lobby.
    const Case cases[] = {
        {"a tag naming a known machine", [&](SessionFlowBed& b) { tag(b, "ad_sendto_7_x"); }, "PlaySlots 7 -1"},
        {"a tag ending with the marker", [&](SessionFlowBed& b) { tag(b, "ad_sendto_"); }, "ShowLobbyView"},
        {"letters after the marker name the machine 0", [&](SessionFlowBed& b) { tag(b, "sendto_ab"); }, "PlaySlots 0 -1"},
        {"a game played during this login wins over the tag", [&](SessionFlowBed& b) {
             tag(b, "ad_sendto_7_x");
             // One millisecond after the login began counts as played during it, so the tag is
             // passed over for the lobby.
             lastPlayed(b, 1'700'000'000'001);
         }, "ShowLobbyView"},
        {"a game played when this login began", [&](SessionFlowBed& b) {
             tag(b, "ad_sendto_7_x");
             // The comparison is strict: a play time equal to the login time does not count as
             // played during it, and the tag still applies.
             lastPlayed(b, 1'700'000'000'000);
         }, "PlaySlots 7 -1"},
        {"a game played before this login", [&](SessionFlowBed& b) {
             tag(b, "ad_sendto_7_x");
             lastPlayed(b, 1'699'999'999'999);
         }, "PlaySlots 7 -1"},
        {"a first-time player's machine over the tag", [&](SessionFlowBed& b) {
             tag(b, "ad_sendto_7_x");
             // The player's own machine needs both the ftue flag and a slot id. With the flag
             // alone, or the id alone, the tag decides, as the cases below show.
             b.player()->ftue = true;
             b.player()->ftueSlotID = Value(9);
         }, "PlaySlots 9 -1"},
        {"a first-time player without a machine keeps the tag", [&](SessionFlowBed& b) {
             tag(b, "ad_sendto_7_x");
             b.player()->ftue = true;
         }, "PlaySlots 7 -1"},
        {"a first-time player's machine without a tag", [&](SessionFlowBed& b) {
             b.player()->ftue = true;
             b.player()->ftueSlotID = Value(9);
         }, "PlaySlots 9 -1"},
        {"a returning player's machine is not used", [&](SessionFlowBed& b) {
             tag(b, "ad_sendto_7_x");
             b.player()->ftueSlotID = Value(9);
         }, "PlaySlots 7 -1"},
        {"seated at a slot game", [](SessionFlowBed& b) {
             // The result is 12, the reference's last argument, and not 7. Spec 12 is not in the
             // store, so resuming a seat does not depend on the lookup that sends tag 42 to the
             // lobby.
             b.player()->inGame = std::make_shared<GameReference>(GameReference::SLOTS_SPEC, 7, 12);
         }, "PlaySlots 12 -1"},
        {"seated at video poker is not resumed", [](SessionFlowBed& b) {
             b.player()->inGame = std::make_shared<GameReference>(GameReference::VIDEO_POKER_SPEC, 12, 12);
         }, "ShowLobbyView"},
        {"a tag naming an unknown machine", [](SessionFlowBed& b) {
             b.in->mapValue("kxSrc", Value("ad_sendto_42_x"));
         }, "ShowLobbyView"},
        {"a null tag", [](SessionFlowBed& b) { b.in->mapValue("kxSrc", Value::null()); }, "ShowLobbyView"},
    };
    // All cases share one bed, so everything that can influence the choice is put back first; a
    // value left over would let an earlier rule win in a later case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the login step of the previous case could still count as the live one, and
        // the new step would do nothing.
        SingleInstanceProcess::resetClassState();
        // Clears the whole layer, -1 standing for its end, because firstScreen would otherwise
        // report the screen of the previous case.
        bed.layers->layerRemoveChildren("hidden", 0, -1, Dispose::Yes);
        bed.player()->inGame.reset();
        bed.player()->lastGame.reset();
        bed.player()->lastSpecPlays.clear();
        bed.player()->setIdentity(nullptr);
        bed.player()->ftue = false;
        bed.player()->ftueSlotID = Value::null();
        // Removes the mapping altogether, which differs from the null tag case, where the name is
        // mapped to a null value.
        bed.in->unmapValue("kxSrc");
        c.setUp(bed);
        run();
        EXPECT_EQ(firstScreen(), c.screen);
    }
}

TEST_F(DoLoginTest, push_permission_is_stored_for_returning_players_only) {
    // The first run must leave the key absent, not 0, which is why hasKey is checked. The second
    // login runs in the same bed as a returning player and stores 1.
    bed.player()->ftue = true;
    run();
    EXPECT_FALSE(bed.storage->hasKey("pushNotesAllowed"));

    SingleInstanceProcess::resetClassState();
    bed.player()->ftue = false;
    run();
    EXPECT_EQ(bed.storage->getInt("pushNotesAllowed"), 1);
}

TEST_F(DoLoginTest, a_second_post_login_step_does_nothing_and_completes_with_the_live_one) {
    // Both steps start in the same frame, and the one added first becomes the live one. The second
    // makes no service calls of its own, and completes within the refresh answer without needing
    // another frame.
    auto live = bed.in->instantiate<DoLogin>();
    auto second = bed.in->instantiate<DoLogin>();
    bed.layers->layerAddChild("hidden", live);
    bed.layers->layerAddChild("hidden", second);
    bed.frame();
    EXPECT_EQ(std::count(bed.log.begin(), bed.log.end(), "onLoginSuccess"), 1);
    EXPECT_FALSE(second->isComplete());
    bed.players->refreshed();
    EXPECT_TRUE(second->isComplete());
}

TEST_F(DoLoginTest, a_reward_ticket_left_by_a_link_is_claimed_once) {
    bed.in->mapValue("ticketId", Value("T-9"));
    bed.layers->layerAddChild("hidden", bed.in->instantiate<TryClaimRewardTicket>());
    bed.frame();
    EXPECT_EQ(bed.log, Log{"claimRewardTicket T-9"});
    // Claiming overwrites the mapped ticket with an empty string. The second step finds that and
    // claims nothing, so the log keeps its single entry.
    EXPECT_EQ(bed.in->value("ticketId").asString(), "");
    bed.layers->layerAddChild("hidden", bed.in->instantiate<TryClaimRewardTicket>());
    bed.frame();
    EXPECT_EQ(bed.log, Log{"claimRewardTicket T-9"});
}

TEST_F(DoLoginTest, the_claim_step_takes_an_unrewarded_ticket_of_either_service_and_completes_on_the_first_answer) {
    struct Case {
        const char* name;
        std::shared_ptr<DeepLinkData> link;
        std::shared_ptr<PushNotificationData> push;
        Log claims;
        bool completes;
    };
    // The link is claimed before the push. A rewarded link is held back by HeldRecord, so the push
    // answer alone completes that step. Records without a usable ticket claim nothing but still
    // count as answers; with no records both callbacks wait and the step stays open.
    const Case cases[] = {
        {"both unrewarded", ticket<DeepLinkData>("D1"), ticket<PushNotificationData>("P1"),
         Log{"claimRewardTicket D1", "claimRewardTicket P1"}, true},
        {"link rewarded", ticket<DeepLinkData>("D1", true), ticket<PushNotificationData>("P1"),
         Log{"claimRewardTicket P1"}, true},
        {"no ticket, empty ticket", ticket<DeepLinkData>(std::nullopt), ticket<PushNotificationData>(""), Log{}, true},
        {"nothing held", nullptr, nullptr, Log{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bed.log.clear();
        // Fresh services are bound for each case, so a callback left waiting by an earlier case
        // cannot be answered in this one.
        auto links = std::make_shared<HeldLinks>();
        links->link.record = c.link;
        links->push.record = c.push;
        bed.in->mapInstance<IDeepLinkService>(links);
        bed.in->mapInstance<IPushNotificationService>(links);
        auto step = bed.in->instantiate<TryClaimRewardTicket>();
        bed.layers->layerAddChild("hidden", step);
        bed.frame();
        EXPECT_EQ(bed.log, c.claims);
        EXPECT_EQ(step->isComplete(), c.completes);
        // For the unrewarded D1 this shows that the step sets the flag itself; for the rewarded
        // one it was already set.
        if (c.link && c.link->ticketId && !c.link->ticketId->empty()) {
            EXPECT_TRUE(c.link->hasBeenRewarded);
        }
    }
}

TEST_F(DoLoginTest, a_ticket_that_arrives_after_the_step_is_still_claimed_once) {
    auto links = std::make_shared<HeldLinks>();
    bed.in->mapInstance<IDeepLinkService>(links);
    bed.in->mapInstance<IPushNotificationService>(links);
    bed.in->mapValue("ticketId", Value("N1"));
    auto step = bed.in->instantiate<TryClaimRewardTicket>();
    bed.layers->layerAddChild("hidden", step);
    bed.frame();
    EXPECT_EQ(bed.log, Log{"claimRewardTicket N1"}) << "the named ticket does not wait";
    EXPECT_FALSE(step->isComplete());

    links->push.arrive(ticket<PushNotificationData>("P1"));
    EXPECT_TRUE(step->isComplete()) << "the first answer completes the step";
    // Gives the completed step a frame to leave the layer, and the reset drops the test's own
    // reference. The link answer that follows must still be claimed, so its callback may not rely
    // on the step being around.
    bed.frame();
    step.reset();
    links->link.arrive(ticket<DeepLinkData>("D1"));
    EXPECT_EQ(bed.log, (Log{"claimRewardTicket N1", "claimRewardTicket P1", "claimRewardTicket D1"}));

    // The next login's step finds both rewarded and claims nothing again.
    bed.log.clear();
    bed.layers->layerAddChild("hidden", bed.in->instantiate<TryClaimRewardTicket>());
    bed.frame();
    // Both records are rewarded, so the step's asks are waiting. arrive skips the check in ask and
    // delivers the rewarded P1 anyway, which makes the step itself responsible for not claiming it
    // again.
    links->push.arrive(links->push.record);
    EXPECT_EQ(bed.log, Log{});
}

TEST_F(DoLoginTest, the_login_reports_the_push_token_once_after_the_player_data) {
    auto links = std::make_shared<HeldLinks>();
    bed.in->mapInstance<IPushNotificationService>(links);
    // Does the work of run by hand, because the report count has to be read between the frame and
    // the refresh answer.
    auto step = bed.in->instantiate<DoLogin>();
    bed.layers->layerAddChild("hidden", step);
    bed.frame();
    EXPECT_EQ(links->reports, 0);
    bed.players->refreshed();
    EXPECT_EQ(links->reports, 1);
}

TEST_F(DoLoginTest, the_claim_step_waits_for_a_bound_service_and_completes_at_once_without_any) {
    // The bed binds neither ticket service by itself, so this step has no answer to wait for.
    auto lone = bed.in->instantiate<TryClaimRewardTicket>();
    bed.layers->layerAddChild("hidden", lone);
    bed.frame();
    EXPECT_TRUE(lone->isComplete()) << "nothing to wait for";

    auto links = std::make_shared<HeldLinks>();
    bed.in->mapInstance<IPushNotificationService>(links);
    auto step = bed.in->instantiate<TryClaimRewardTicket>();
    bed.layers->layerAddChild("hidden", step);
    bed.frame();
    EXPECT_FALSE(step->isComplete()) << "the push service has not answered";
    // A null record is an answer too: it completes the step and claims nothing.
    links->push.arrive(nullptr);
    EXPECT_TRUE(step->isComplete());
    EXPECT_EQ(bed.log, Log{});
}
