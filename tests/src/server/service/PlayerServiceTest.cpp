/*
 * Drives a PlayerService through a bed that scripts the server's answers and the clocks, and
 * checks what was sent, which callbacks ran and what reached the player. A test typically queues
 * an answer, calls the service and then runs a frame, in which the answer is handled; refusals
 * show before that frame. The bed's events list the callbacks in order, successArgs what the
 * successes were given, and steps the signals and follow-up calls. The service measures its gates
 * on an elapsed-time clock while delayed calls fire on the frame clock, so timing tests move both.
 */
#include "server/service/PlayerService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/record/ClassRegistry.h"
#include "core/record/FunctionValue.h"
#include "core/record/RecordClass.h"
#include "server/dataModel/Challenge.h"
#include "server/dataModel/RewardTicketResponse.h"
#include "server/serialization/Serialization.h"
#include "src/server/support/PlayerServiceBed.h"
#include "src/server/support/SentForm.h"

namespace lumi {
namespace {

using testing::formField;
using testing::formNames;
using testing::PlayerServiceBed;

constexpr const char* kOk = R"({"status":"OK"})";

// Each test gets a new bed, so request counts, gate times and the disabled state of updates start
// afresh.
class PlayerServiceTest : public ::testing::Test {
protected:
    PlayerService& service() { return *bed.service; }
    // Cuts the base address off by its length alone, without comparing it. The index has to be
    // that of a request already sent.
    std::string path(std::size_t i) const { return bed.sentUrl(i).substr(std::string("http://game.test/").size()); }
    std::string body(std::size_t i) const { return bed.sentBody(i); }

    PlayerServiceBed bed;
};

TEST_F(PlayerServiceTest, its_name_and_its_own_strict_mapper) {
    EXPECT_EQ(service().name(), "PlayerService");
    Serialization& mapper = PlayerService::mapper();
    EXPECT_TRUE(mapper.strict);
    // The second package is the one CountedKindChallenge is registered under further down.
    EXPECT_EQ(mapper.defaultPackages(), (std::vector<std::string>{"dataModel.", "dataModel.challenges."}));
    EXPECT_FALSE(bed.registry->mapper().strict) << "the shared mapper is left as it was";
}

TEST_F(PlayerServiceTest, while_updates_are_disabled_a_refresh_succeeds_at_once_and_sends_nothing) {
    // Updates start out disabled, which is why the tests that expect a refresh to be sent switch
    // them on first.
    ASSERT_TRUE(service().disablePlayerUpdate()) << "on from construction";
    service().updatePlayerData(true, bed.success("refresh"), bed.failure("refresh"));
    EXPECT_EQ(bed.events, std::vector<std::string>{"success refresh"}) << "before the call returned";
    EXPECT_EQ(bed.sentCount(), 0u);
}

TEST_F(PlayerServiceTest, a_refresh_within_500_ms_of_the_last_is_sent_when_that_time_is_up_with_the_same_arguments) {
    service().setDisablePlayerUpdate(false);
    // Local time is two hours ahead of UTC, and the form carries the difference the other way
    // round: 0 - 120 = -120.
    bed.clock->setUtcPlusMinutes(120);
    bed.answerJson(kOk);
    service().updatePlayerData();
    bed.frame();
    // Zero is a real stamp here, since the clock has not moved yet. A service that was never
    // refreshed has no value at all.
    ASSERT_EQ(service().lastUpdateTime(), std::optional<int64_t>(0)) << "stamped when the answer was applied";
    bed.events.clear();

    bed.clock->advance(200);
    bed.answerJson(kOk);
    service().updatePlayerData(true, bed.success("second"), bed.failure("second"));
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_TRUE(bed.traced.contains("updatePlayerData")) << "a warning in the trace";
    bed.clock->advance(310);  // the wall clock runs beside the frame clock
    // The frame clock counts in seconds. 200 of the 500 ms are over, so the delay is 300 + 10 =
    // 310 ms: 309.5 ms is still too early, and one more millisecond makes 310.5.
    bed.frameClock->advanceTime(0.3095);
    EXPECT_EQ(bed.sentCount(), 1u);
    bed.frameClock->advanceTime(0.001);
    ASSERT_EQ(bed.sentCount(), 2u) << "(300 + 10) ms later";
    EXPECT_EQ(path(1), "common/playerData");
    EXPECT_EQ(formField(body(1), "timezoneOffsetMinutes"), std::optional<std::string>("-120")) << "UTC minus local";
    bed.frame();
    EXPECT_EQ(bed.events, std::vector<std::string>{"success second"});
}

TEST_F(PlayerServiceTest, requests_made_while_one_is_in_flight_wait_in_order_and_each_is_sent) {
    service().setDisablePlayerUpdate(false);
    bed.answerJson(kOk);
    bed.answerJson(kOk);
    bed.answerJson(kOk);
    service().updatePlayerData(false, bed.success("first"));
    service().updatePlayerData(false, bed.success("second"));
    service().updatePlayerData(true, bed.success("third"));
    // The first request goes out at once and the other two wait, although no refresh has been
    // stamped yet: a request in flight is enough to queue the next.
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(service().requestQueue().size(), 2u);
    EXPECT_FALSE(formField(body(0), "timezoneOffsetMinutes")) << "only when asked";
    // The frames do not move the elapsed-time clock, so the queued refreshes go out with 0 ms
    // between them. The 500 ms throttle meets a new call, not one that already waits in the queue.
    for (int i = 0; i < 4; ++i) bed.frame();
    ASSERT_EQ(bed.sentCount(), 3u);
    EXPECT_TRUE(formField(body(2), "timezoneOffsetMinutes"));
    EXPECT_EQ(bed.events, (std::vector<std::string>{"success first", "success second", "success third"}));
}

TEST_F(PlayerServiceTest, a_player_data_answer_counts_a_boot_step_and_the_load_funnel) {
    service().setDisablePlayerUpdate(false);
    bed.answerJson(kOk);
    service().updatePlayerData(false, bed.success("refresh"));
    bed.frame();
    // One answer gives one boot step and one funnel event, besides the caller's own success.
    EXPECT_EQ(bed.bootSteps, 1);
    ASSERT_EQ(bed.stats->events.size(), 1u);
    EXPECT_EQ(bed.stats->events[0].counter, Counter("Load", "funnel", "player_data", std::nullopt, "timer"));
    EXPECT_EQ(bed.stats->events[0].value, 4321) << "the milliseconds since launch";
    EXPECT_EQ(bed.events, std::vector<std::string>{"success refresh"});
}

TEST_F(PlayerServiceTest, free_chips_are_claimed_at_most_once_a_second_and_succeed_with_the_amount_claimed) {
    bed.answerJson(R"({"status":"OK","player":{"lastFreeChipsClaimAmount":2500}})");
    service().claimFreeChips(bed.success("claim"), bed.failure("claim"));
    bed.clock->advance(999);
    // Refused by the gate and not queued, although the first claim is still in flight: its failure
    // runs before the call returns and the request count stays at 1.
    service().claimFreeChips(bed.success("again"), bed.failure("again"));
    EXPECT_EQ(bed.events, std::vector<std::string>{"failure again"}) << "at once";
    EXPECT_EQ(bed.sentCount(), 1u);
    bed.frame();
    ASSERT_EQ(bed.events.size(), 2u);
    EXPECT_EQ(bed.events[1], "success claim");
    // successArgs counts successes only, so the first claim is at index 0 here although its event
    // is at index 1.
    EXPECT_EQ(bed.successArgs[0].at(0).asNumber(), 2500);

    // This makes 1000 ms since the first claim was made. The second is counted from that call:
    // neither its answer nor the refused attempt, both at 999 ms, started it again.
    bed.clock->advance(1);
    bed.answerJson(kOk);
    service().claimFreeChips(bed.success("later"), bed.failure("later"));
    bed.frame();
    EXPECT_EQ(bed.events.back(), "failure later") << "an answer without a player object";
}

// The gate measures elapsed time, not the device's clock: setting that clock back must not
// hold the next claim for an hour, nor setting it forward let a second claim through at once.
TEST(PlayerServiceClockTest, the_free_chips_gate_counts_elapsed_time_whatever_the_device_clock_says) {
    // The shift moves the wall clock alone, while the elapsed time is what the gate should see.
    // Only the latter may decide whether the claim is sent.
    struct Row {
        const char* label;
        int64_t wallClockShiftMs;
        int64_t elapsedMs;
        bool sent;
    };
    const Row rows[] = {
        {"clock unchanged, just under a second", 0, 999, false},
        {"clock unchanged, a second", 0, 1000, true},
        {"clock set back an hour, a second", -3'600'000, 1000, true},
        {"clock set back an hour, just under a second", -3'600'000, 999, false},
        {"clock set forward an hour, at once", 3'600'000, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // A bed for each row, since a claim made in one row would otherwise close the gate for the
        // next.
        PlayerServiceBed bed;
        bed.answerJson(R"({"status":"OK","player":{"lastFreeChipsClaimAmount":2500}})");
        bed.service->claimFreeChips(bed.success("first"), bed.failure("first"));
        bed.frame();
        // The wall clock jumps between the two claims, so the gate's stamp and its next reading
        // lie on either side of the jump. Measured by the wall clock, an hour back and a second on
        // would be -3,599,000 ms and the claim would be refused.
        bed.clock->setWallClockMs(bed.clock->wallClockMs() + row.wallClockShiftMs);
        bed.clock->advance(row.elapsedMs);
        bed.events.clear();
        bed.answerJson(R"({"status":"OK","player":{"lastFreeChipsClaimAmount":2500}})");
        bed.service->claimFreeChips(bed.success("next"), bed.failure("next"));
        if (row.sent) {
            EXPECT_EQ(bed.sentCount(), 2u);
            bed.frame();
            EXPECT_EQ(bed.events, std::vector<std::string>{"success next"});
        } else {
            EXPECT_EQ(bed.sentCount(), 1u);
            EXPECT_EQ(bed.events, std::vector<std::string>{"failure next"}) << "refused at once";
        }
    }
}

TEST(PlayerServiceClockTest, the_refresh_throttle_counts_elapsed_time_whatever_the_device_clock_says) {
    struct Row {
        const char* label;
        int64_t wallClockShiftMs;
        int64_t elapsedMs;
        int64_t delayMs;  // 0: sent at once
    };
    // The delay is what is left of the 500 ms plus 10: after 499 ms it is 1 + 10 = 11, after 200
    // ms it is 300 + 10 = 310. At 500 ms the throttle is open and nothing is added.
    const Row rows[] = {
        {"clock unchanged, 500 ms", 0, 500, 0},
        {"clock unchanged, 499 ms", 0, 499, 11},
        {"clock set back an hour, 500 ms", -3'600'000, 500, 0},
        {"clock set back an hour, 499 ms", -3'600'000, 499, 11},
        {"clock set forward an hour, 200 ms", 3'600'000, 200, 310},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        PlayerServiceBed bed;
        bed.service->setDisablePlayerUpdate(false);
        bed.answerJson(kOk);
        bed.service->updatePlayerData();
        bed.frame();
        // Shifted after the first refresh was stamped, so a stamp taken from the wall clock would
        // show up as a wrong delay.
        bed.clock->setWallClockMs(bed.clock->wallClockMs() + row.wallClockShiftMs);
        bed.clock->advance(row.elapsedMs);
        bed.answerJson(kOk);
        bed.service->updatePlayerData();
        if (row.delayMs == 0) {
            EXPECT_EQ(bed.sentCount(), 2u) << "at once";
            continue;
        }
        EXPECT_EQ(bed.sentCount(), 1u);
        bed.clock->advance(row.delayMs);
        // Stops 0.1 ms before the delay is up and then goes 0.1 ms past it. For a delay of 11 ms
        // the frame clock stands at 10.9 ms with nothing sent, then at 11.1 ms with the request
        // out.
        bed.frameClock->advanceTime(static_cast<double>(row.delayMs) / 1000 - 0.0001);
        EXPECT_EQ(bed.sentCount(), 1u);
        bed.frameClock->advanceTime(0.0002);
        EXPECT_EQ(bed.sentCount(), 2u) << "sent " << row.delayMs << " ms later";
    }
}

TEST_F(PlayerServiceTest, with_updates_from_requests_off_the_overrides_still_apply_and_the_claim_still_gets_its_amount) {
    // This is not the switch that disables refreshes: it keeps an answer's player fields from
    // being copied. The amount handed to the claim does not depend on that copy, so 700 arrives
    // while the player's xp stays 0.
    service().setDisablePlayerUpdateFromRequests(true);
    bed.answerJson(R"({"status":"OK","player":{"xp":50,"lastFreeChipsClaimAmount":700},
                       "lobbyData":{"featuredID":12,"style":"grid"}})");
    service().claimFreeChips(bed.success("claim"));
    bed.frame();
    EXPECT_EQ(bed.player->xp(), 0) << "no player field copied";
    ASSERT_TRUE(bed.player->lobbyData());
    EXPECT_EQ(bed.player->lobbyData()->featuredID, 12);
    EXPECT_EQ(bed.successArgs.at(0).at(0).asNumber(), 700);
    EXPECT_EQ(bed.steps, std::vector<std::string>{"InitializePlayerSettingsSignal"}) << "no promotions or viral calls";
}

TEST_F(PlayerServiceTest, every_answer_applies_the_player_the_overrides_and_the_app_associations_in_order) {
    // The test holds on to the old lobby data, so its memory cannot be reused and a different
    // pointer later proves that a new record was set, not the old one filled in.
    auto oldLobby = std::make_shared<LobbyData>();
    bed.player->setLobbyData(oldLobby);
    bed.answerJson(R"({"status":"OK",
        "player":{"firstName":"Ann","xp":150,"ftue":true,"appAssociations":{"slots":"a1","poker":"p2"}},
        "lobbyData":{"featuredID":7,"slotIDs":[1,2]},
        "superWheelSettings":{"slices":[1,2.5],"productID":9}})");
    // A request that has nothing to do with player data, to show that any answer with these fields
    // has them applied.
    service().seenAutoPopInviteMFS();
    bed.frame();
    EXPECT_EQ(bed.player->firstName(), std::optional<std::string>("Ann"));
    EXPECT_EQ(bed.player->xp(), 150);
    EXPECT_TRUE(bed.player->ftue);
    ASSERT_TRUE(bed.player->lobbyData());
    EXPECT_NE(bed.player->lobbyData(), oldLobby) << "a new record";
    EXPECT_EQ(bed.player->lobbyData()->slotIDs, (std::vector<int32_t>{1, 2}));
    ASSERT_TRUE(bed.player->superWheelSettings());
    EXPECT_EQ(bed.player->superWheelSettings()->productID, 9);
    ASSERT_TRUE(bed.user->appAssociations());
    EXPECT_EQ(bed.user->appAssociations()->get(Value("poker")).asString(), "p2");
    // The 150 is the xp from this same answer, so the player's fields were copied before the viral
    // check ran. The settings signal comes last, when the rest has been applied.
    EXPECT_EQ(bed.steps, (std::vector<std::string>{"processPromotions with the player", "checkViralRequests 150",
                                                   "setViralTrackingRecords", "InitializePlayerSettingsSignal"}));
    EXPECT_FALSE(service().lastUpdateTime()) << "stamped for the player data only";
}

TEST_F(PlayerServiceTest, requests_and_their_fields) {
    // Without a settings record savePlayerSettings sends nothing, and its row below would fail on
    // the request count. The values expected there are the record's defaults.
    bed.player->setSettings(std::make_shared<PlayerSettingsData>());
    // The fields are compared as a list of pairs, so their order counts as well as their names and
    // values.
    struct Case {
        const char* path;
        std::function<void(PlayerService&)> call;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    const std::vector<Case> cases{
        {"common/seenAutoPopInviteMFS", [](PlayerService& s) { s.seenAutoPopInviteMFS(); }, {{"d", ""}}},
        {"common/saveSettings", [](PlayerService& s) { s.savePlayerSettings(); },
         {{"settings",
           R"({"soundVolume":0.6,"musicVolume":0.6,"keyboardEnabled":true,"tableInvitesEnabled":true,"botsEnabled":true,"privateProfile":false,"highVisDeck":false,"showPopups":true,"seenHelp":[]})"}}},
        {"common/emailoptout", [](PlayerService& s) { s.getEmailOptout(true); }, {{"d", ""}}},
        {"common/emailoptout", [](PlayerService& s) { s.setEmailOptout(true); }, {{"optout", "true"}}},
        {"common/setlocale", [](PlayerService& s) { s.setLocale("de_DE"); }, {{"locale", "de_DE"}}},
        {"common/setAppRatingPromptElligibility", [](PlayerService& s) { s.setAppRatingPromptElligibility(false); },
         {{"elligible", "false"}}},
        {"common/claimRewardTicket", [](PlayerService& s) { s.claimRewardTicket("T-9"); }, {{"ticketId", "T-9"}}},
        {"common/enterSweepstakes", [](PlayerService& s) { s.enterSweepstakes("a@b.c", "summer"); },
         {{"email", "a@b.c"}, {"sweepstakes", "summer"}}},
        {"common/appLink", [](PlayerService& s) { s.appLink("lumi://x", "s1g"); }, {{"appLink", "lumi://x"}, {"sig", "s1g"}}},
        {"common/ftueComplete", [](PlayerService& s) { s.setFtueComplete(); }, {{"d", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The rows share one bed, so the count from before the call is also the index of the
        // request it sends.
        const std::size_t before = bed.sentCount();
        bed.answerJson(kOk);
        c.call(service());
        ASSERT_EQ(bed.sentCount(), before + 1);
        EXPECT_EQ(path(before), c.path);
        EXPECT_EQ(testing::decodeForm(body(before)), c.fields);
        // Lets the answer be handled before the next row. If the service were still busy, the next
        // request would wait in the queue and the count would not go up.
        bed.frame();
        bed.frame();
    }
}

TEST_F(PlayerServiceTest, settings_are_not_saved_before_the_server_sent_any) {
    // A new bed's player has no settings record, so there is nothing to write yet.
    service().savePlayerSettings();
    EXPECT_EQ(bed.sentCount(), 0u);
}

TEST_F(PlayerServiceTest, the_ftue_answer_ends_the_first_time_experience_and_a_busy_service_tries_again_after_5000_ms) {
    bed.player->ftue = true;
    // The ticket claim never gets an answer, which keeps the service busy when the call after it
    // arrives.
    bed.answerNever();
    service().claimRewardTicket("T");
    service().setFtueComplete();
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_TRUE(service().requestQueue().empty()) << "not queued: put off";
    // Frees the service before the second try is due. Left busy, it would have nothing to send at
    // 5000 ms.
    service().abort();
    bed.answerJson(kOk);
    // One millisecond short of the delay nothing may go out. The next one completes the 5000 ms
    // and sends the request that was put off.
    bed.advance(4999);
    EXPECT_EQ(bed.sentCount(), 1u);
    bed.advance(1);
    ASSERT_EQ(bed.sentCount(), 2u);
    EXPECT_EQ(path(1), "common/ftueComplete");
    bed.frame();
    EXPECT_FALSE(bed.player->ftue);
}

TEST_F(PlayerServiceTest, a_refresh_when_ready_waits_5000_ms_while_a_request_is_in_flight) {
    service().setDisablePlayerUpdate(false);
    bed.answerNever();
    service().seenAutoPopInviteMFS();
    service().updatePlayerDataWhenReady();
    // The first try, at 5000 ms, finds the unanswered request still in flight and puts itself off
    // once more. The service is freed only after that, so the refresh goes out at 10000 ms.
    bed.advance(5000);
    EXPECT_EQ(bed.sentCount(), 1u) << "still busy: again after another 5000 ms";
    service().abort();
    bed.advance(5000);
    ASSERT_EQ(bed.sentCount(), 2u);
    EXPECT_EQ(path(1), "common/playerData");
}

TEST_F(PlayerServiceTest, checking_player_events_gives_way_to_a_request_in_flight_and_stays_out_of_the_log) {
    bed.answerNever();
    service().seenAutoPopInviteMFS();
    // The result tells whether the request was sent. A refusal runs no callback, unlike the free
    // chips claim, so a caller has to look at the result.
    EXPECT_FALSE(service().checkPlayerEvents(bed.success("events"), bed.failure("events"))) << "not sent";
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_TRUE(service().requestQueue().empty());
    service().abort();
    // With the service free again, a frame would bring out anything the refused call had left
    // waiting.
    bed.frame();
    EXPECT_TRUE(bed.events.empty()) << "neither callback";

    bed.answerJson(kOk);
    EXPECT_TRUE(service().checkPlayerEvents(bed.success("events"), bed.failure("events")));
    bed.frame();
    EXPECT_EQ(bed.events, std::vector<std::string>{"success events"});
    // The answer did arrive, as the success above shows, so the missing lines mean that this call
    // is kept out of the log and not that it never ran.
    EXPECT_FALSE(bed.log->mentions("[urlRequest] http://game.test/common/checkPlayerEvents"));
    EXPECT_FALSE(bed.log->mentions("[internalLoadComplete] 'common/checkPlayerEvents'"));
}

TEST_F(PlayerServiceTest, an_empty_app_link_is_processed_at_once_and_a_full_one_after_its_answer) {
    // Either part missing is enough: a signature without a link and a link without a signature
    // both skip the server and signal at once.
    for (const auto& [link, sig] : {std::pair<std::string, std::string>{"", "s"}, {"lumi://x", ""}}) {
        service().appLink(link, sig);
    }
    EXPECT_EQ(bed.steps, (std::vector<std::string>{"AppLinkProcessedSignal", "AppLinkProcessedSignal"}));
    EXPECT_EQ(bed.sentCount(), 0u);
    bed.steps.clear();
    bed.answerJson(kOk);
    service().appLink("lumi://x", "s1g");
    // With both parts present the signal waits for the answer. It then comes before the settings
    // signal that ends the handling.
    EXPECT_TRUE(bed.steps.empty());
    bed.frame();
    EXPECT_EQ(bed.steps, (std::vector<std::string>{"AppLinkProcessedSignal", "InitializePlayerSettingsSignal"}));
}

TEST_F(PlayerServiceTest, a_sweepstakes_entry_succeeds_only_for_ok_and_fails_for_every_other_status) {
    // An answer that called neither would leave its caller waiting for ever.
    const std::vector<std::pair<const char*, std::vector<std::string>>> rows{
        {"OK", {"success entry"}}, {"FAIL", {"failure entry"}}, {"RETRY", {"failure entry"}},
        {"UNCHANGED", {"failure entry"}}, {"", {"failure entry"}}};
    for (const auto& [status, expected] : rows) {
        SCOPED_TRACE(status);
        bed.events.clear();
        // Cleared for each row, so the error line looked for below can only come from that row's
        // own answer.
        bed.log->lines.clear();
        bed.answerJson(std::string(R"({"status":")") + status + R"("})");
        service().enterSweepstakes("a@b.c", "summer", bed.success("entry"), bed.failure("entry"));
        bed.frame();
        bed.frame();
        EXPECT_EQ(bed.events, expected);
        // This status also leaves an error in the log, with the answer's raw text, besides running
        // the failure.
        if (std::string(status) == "RETRY") {
            EXPECT_TRUE(bed.log->has(R"(ERROR PlayerService enterSweepstakes: {"status":"RETRY"})"));
        }
    }
}

TEST_F(PlayerServiceTest, challenge_progress_is_stored_and_handed_on_with_the_time_until_reset) {
    // 4294967301 is 2^32 + 5, one full turn of an unsigned 32-bit number and 5 more, so the time
    // handed on is 5.
    bed.answerJson(R"({"status":"OK","millisecondsUntilReset":4294967301,
                       "challenges":[{"_type":"com.vantrel.challenges.Challenge"},{"_type":"Challenge"}]})");
    service().checkChallengeProgress(bed.success("challenges"));
    bed.frame();
    EXPECT_EQ(bed.player->dailyChallenges.size(), 2u);
    ASSERT_EQ(bed.events, std::vector<std::string>{"success challenges"});
    // The success gets two arguments: the list of challenges, already built as records, and then
    // the time until the reset.
    const auto& args = bed.successArgs.at(0);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].asArray()->size(), 2u);
    EXPECT_TRUE(args[0][0].asHost<Challenge>());
    EXPECT_EQ(args[1].asNumber(), 5) << "as an unsigned 32-bit number";

    bed.events.clear();
    // Without the list the handling fails inside the service, which reports the error instead of
    // letting it reach the caller. The two challenges stored before stay as they were.
    bed.answerJson(kOk);
    service().checkChallengeProgress(bed.success("challenges"));
    bed.frame();
    EXPECT_TRUE(bed.events.empty()) << "no challenges list: no callback";
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_EQ(bed.errors->reports[0].name, "Error in BaseService call to internalLoadComplete.");
    EXPECT_EQ(bed.player->dailyChallenges.size(), 2u);
}

// A kind of challenge as the lobby adds them, by the last part of its "_type".
class CountedKindChallenge : public Challenge {
    LUMI_RECORD(CountedKindChallenge)
    double extra = 0;
};

// Built once, at the first call, and shared from then on. Extending the base class brings in its
// fields, so goalValue is read from the data although only extra is named here.
const ClassInfo& CountedKindChallenge::classInfo() {
    static const ClassInfo info = RecordClass<CountedKindChallenge>("dataModel.challenges.CountedKindChallenge")
                                      .extends<Challenge>()
                                      .field("extra", &CountedKindChallenge::extra)
                                      .build();
    return info;
}

TEST_F(PlayerServiceTest, challenge_progress_builds_each_kind_by_its_type_and_an_unknown_one_as_the_base) {
    // Has to happen before the answer is read, or the first challenge would be built as the base
    // class like the second. The registry is shared by the whole process, so the class stays
    // registered for the tests that follow.
    ClassRegistry::shared().add<CountedKindChallenge>();
    bed.answerJson(R"({"status":"OK","millisecondsUntilReset":5,"challenges":[
        {"_type":"com.vantrel.challenges.CountedKindChallenge","extra":3,"goalValue":5},
        {"_type":"com.vantrel.challenges.NoSuchChallenge","goalValue":7}]})");
    service().checkChallengeProgress(bed.success("challenges"));
    bed.frame();
    ASSERT_EQ(bed.player->dailyChallenges.size(), 2u);
    const auto kind = std::dynamic_pointer_cast<CountedKindChallenge>(bed.player->dailyChallenges[0]);
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->extra, 3);
    EXPECT_EQ(kind->goalValue, 5);
    // Compares the class description itself: a cast to Challenge would also succeed for any class
    // derived from it and prove nothing.
    EXPECT_EQ(&bed.player->dailyChallenges[1]->reflectedClass(), &Challenge::classInfo());
    EXPECT_EQ(bed.player->dailyChallenges[1]->goalValue, 7);
    EXPECT_EQ(bed.events, std::vector<std::string>{"success challenges"});
}

TEST_F(PlayerServiceTest, the_reward_ticket_answer_shows_the_box_it_deserves) {
    struct Case {
        const char* label;
        const char* answer;
        const char* type;
        const char* title;
        const char* message;
    };
    // The message is shown in capitals, "All gone, sorry" as "ALL GONE, SORRY", and a missing or
    // empty one gives way to the fixed apology. An OK status is not enough for a grant: a ticket
    // id must be there and neither claimed flag set.
    const Case cases[] = {
        {"claimed already, no message", R"({"status":"OK","alreadyClaimed":true,"ticketId":"T"})", "SCROLL_TEXT", "SORRY!",
         "SOMETHING WENT WRONG! PLEASE TRY AGAIN LATER."},
        {"no claims left", R"({"status":"OK","maxUsersClaimed":true,"ticketId":"T","message":"All gone, sorry"})",
         "SCROLL_TEXT", "SORRY!", "ALL GONE, SORRY"},
        {"no ticket", R"({"status":"OK","message":""})", "SCROLL_TEXT", "SORRY!",
         "SOMETHING WENT WRONG! PLEASE TRY AGAIN LATER."},
        {"granted", R"({"status":"OK","ticketId":"T","rewardAmount":25000})", "REWARD_TICKET", "SUPER!", "YOU RECEIVED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Emptied for each row, so exactly one box belongs to each answer.
        bed.boxes.clear();
        bed.answerJson(c.answer);
        service().claimRewardTicket("T");
        bed.frame();
        ASSERT_EQ(bed.boxes.size(), 1u);
        const auto& box = bed.boxes[0];
        ASSERT_TRUE(box);
        EXPECT_EQ(box->messageBoxType, c.type);
        EXPECT_EQ(box->title, c.title);
        EXPECT_EQ(box->message, c.message);
        EXPECT_EQ(box->button1Text, "OK");
        ASSERT_TRUE(service().lastRewardTicketResponse());
    }
    // The loop empties the boxes at the start of each row, so this is the last row's box. The
    // granted case must stay last in the table.
    const auto& granted = bed.boxes[0];
    EXPECT_EQ(granted->chipsAmount, 25000);
    const auto refresh = granted->callbackAction3.asHost<FunctionValue>();
    ASSERT_TRUE(refresh) << "the box refreshes the player data once the chips have flown";
    // Needed before the callback runs: with updates still disabled, the refresh would succeed
    // without sending anything, and the count below would not change.
    service().setDisablePlayerUpdate(false);
    const std::size_t before = bed.sentCount();
    refresh->call({});
    ASSERT_EQ(bed.sentCount(), before + 1);
    EXPECT_EQ(path(before), "common/playerData");
}

TEST_F(PlayerServiceTest, a_ticket_answer_that_cannot_be_read_after_a_grant_shows_the_refusal_and_grants_nothing) {
    struct Row {
        const char* label;
        const char* answer;
        const char* message;
    };
    // In both rows the unknown class keeps the answer from becoming a record. The message is still
    // used when there is one, in capitals, and otherwise the fixed apology is shown.
    const Row rows[] = {
        {"no claims left, with a field of an unknown class",
         R"({"maxUsersClaimed":true,"ticketId":"U","playerBank":{"_type":"com.x.Nope"}})",
         "SOMETHING WENT WRONG! PLEASE TRY AGAIN LATER."},
        {"what reads like a grant, with a field of an unknown class",
         R"({"status":"OK","ticketId":"U","rewardAmount":900,"message":"Ticket expired","playerBank":{"_type":"com.x.Nope"}})",
         "TICKET EXPIRED"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        PlayerServiceBed bed;
        // Updates are on so that a refresh started by mistake would be sent, and would show as a
        // third request at the end.
        bed.service->setDisablePlayerUpdate(false);
        // A real grant comes first, so there is an earlier response, with 25000 chips, that could
        // be taken for the answer to the second ticket.
        bed.answerJson(R"({"status":"OK","ticketId":"T","rewardAmount":25000})");
        bed.service->claimRewardTicket("T");
        bed.frame();
        ASSERT_EQ(bed.boxes.size(), 1u);
        ASSERT_EQ(bed.boxes[0]->title, "SUPER!");

        bed.answerJson(row.answer);
        bed.service->claimRewardTicket("U");
        bed.frame();
        ASSERT_EQ(bed.boxes.size(), 2u);
        const auto& box = bed.boxes[1];
        EXPECT_EQ(box->messageBoxType, "SCROLL_TEXT");
        EXPECT_EQ(box->title, "SORRY!");
        EXPECT_EQ(box->message, row.message);
        // An amount that was never set is not a number rather than 0, so a comparison with 0 would
        // not do here.
        EXPECT_TRUE(std::isnan(box->chipsAmount)) << "no chips";
        EXPECT_TRUE(box->callbackAction3.isNullish()) << "no refresh for chips the server did not grant";
        EXPECT_FALSE(bed.service->lastRewardTicketResponse()) << "the earlier grant is not kept as this answer";
        EXPECT_TRUE(std::any_of(bed.errors->reports.begin(), bed.errors->reports.end(), [](const auto& report) {
            return report.name == "PlayerService could not read the reward ticket";
        }));
        // Gives a stray delayed or queued request time to go out. The two that are counted are the
        // two claims.
        for (int i = 0; i < 3; ++i) bed.frame();
        EXPECT_EQ(bed.sentCount(), 2u) << "nothing else was asked of the server";
    }
}

TEST_F(PlayerServiceTest, a_failed_claim_shows_nothing) {
    // The request fails before there is any answer to read, so neither the granted box nor the
    // refusal may appear.
    bed.answerTransportError();
    service().claimRewardTicket("T");
    bed.frame();
    bed.frame();
    EXPECT_TRUE(bed.boxes.empty());
}

TEST_F(PlayerServiceTest, the_login_answer_applies_the_player_and_counts_the_login_funnel_even_while_updates_are_off) {
    ASSERT_TRUE(service().disablePlayerUpdate());
    // Moves the clock off zero, so the stamp checked below can be told from one taken at the
    // start.
    bed.clock->advance(250);
    // Handed in directly, with no request, so the switch that is on here, which holds back
    // refreshes, does not stop it from being applied.
    service().setPlayerDataFromLogin(testing::RecordMapping::json(R"({"status":"OK",
        "player":{"firstName":"Bo","xp":20,"appAssociations":{"a":"b"}},
        "lobbyData":{"featuredID":3},"playerEvents":[{"_type":"com.x.PlayerEvent"},{"_type":"com.x.PlayerEvent"}]})"));
    EXPECT_EQ(bed.playerEvents->queue().size(), 2u) << "the copy's player events go to the event queue";
    EXPECT_EQ(bed.player->firstName(), std::optional<std::string>("Bo"));
    ASSERT_TRUE(bed.player->lobbyData());
    EXPECT_EQ(bed.player->lobbyData()->featuredID, 3);
    EXPECT_FALSE(bed.user->appAssociations()) << "not a step of the login answer";
    EXPECT_EQ(bed.bootSteps, 1);
    ASSERT_EQ(bed.stats->events.size(), 1u);
    // The refresh counts the same funnel step without "login" and as a "timer", so the two ways of
    // getting the player data stay apart in the statistics.
    EXPECT_EQ(bed.stats->events[0].counter, Counter("Load", "funnel", "player_data", "login", "counter"));
    EXPECT_EQ(bed.stats->events[0].value, 4321);
    EXPECT_EQ(bed.stats->events[0].sampleRate, 1);
    EXPECT_EQ(bed.stats->events[0].time, 0) << "stamped now";
    EXPECT_FALSE(bed.stats->events[0].first) << "without the device description";
    EXPECT_EQ(service().lastUpdateTime(), std::optional<int64_t>(250)) << "on the monotonic clock";
    EXPECT_EQ(bed.steps.back(), "InitializePlayerSettingsSignal");
    EXPECT_EQ(bed.sentCount(), 0u);
}

TEST_F(PlayerServiceTest, a_halted_service_refuses_at_once_without_queueing) {
    service().halt = true;
    service().claimFreeChips(bed.success("claim"), bed.failure("claim"));
    // Called without a failure callback: the refusal has to cope with there being none to run.
    service().checkChallengeProgress(bed.success("challenges"));
    EXPECT_EQ(bed.events, std::vector<std::string>{"failure claim"});
    EXPECT_TRUE(service().requestQueue().empty());
    EXPECT_EQ(bed.sentCount(), 0u);
}

TEST_F(PlayerServiceTest, a_transport_error_ends_the_request_so_its_failure_runs_once_and_the_queue_moves_on) {
    service().setDisablePlayerUpdate(false);
    bed.answerTransportError();
    // This answer goes to the claim. It has no player object, so the claim fails too, for a reason
    // of its own and not because of the transport error.
    bed.answerJson(kOk);
    service().updatePlayerData(false, bed.success("first"), bed.failure("first"));
    service().claimFreeChips(bed.success("second"), bed.failure("second"));
    // One frame both ends the failed refresh and sends the claim that was waiting behind it.
    bed.frame();
    EXPECT_EQ(bed.sentCount(), 2u) << "the next request went out at once";
    bed.frame();
    // More than a minute passes, so that a repeat of the lost request set for later would have
    // come due and been counted.
    bed.advance(60'000);
    bed.advance(2'000);
    bed.frame();
    EXPECT_EQ(bed.sentCount(), 2u) << "nothing sends the lost request again";
    EXPECT_EQ(bed.events, (std::vector<std::string>{"failure first", "failure second"}));
    EXPECT_FALSE(service().halt);
}

// A changed server context stops the service while the answer that carried it is handled: the
// claim queued behind it must not reach the server, since its caller hears that it failed.
TEST_F(PlayerServiceTest, a_claim_queued_behind_the_player_data_is_never_sent_when_the_server_context_changes) {
    bed.login->userId = "u1";
    // The context known so far. The answer below names another one, and that difference is what
    // stops the service.
    bed.registry->contextId = "ctx-1";
    service().setDisablePlayerUpdate(false);
    bed.answerJson(R"({"status":"OK","contextId":"ctx-2"})");
    // Would make the claim succeed with 2500 if it were ever sent. It is meant to stay unused.
    bed.answerJson(R"({"status":"OK","player":{"lastFreeChipsClaimAmount":2500}})");
    service().updatePlayerData(false, bed.success("refresh"), bed.failure("refresh"));
    service().claimFreeChips(bed.success("claim"), bed.failure("claim"));
    ASSERT_EQ(service().requestQueue().size(), 1u);

    for (int i = 0; i < 3; ++i) bed.frame();
    ASSERT_EQ(bed.sentCount(), 1u) << "the server received the player data request only";
    EXPECT_EQ(path(0), "common/playerData");
    // The stop comes first, while the answer is still being handled. The refresh that carried the
    // new context still succeeds, and only then does the queued claim hear that it failed.
    EXPECT_EQ(bed.events,
              (std::vector<std::string>{"StopProcessingActions", "GameInteractiveSignal", "success refresh", "failure claim"}));
    EXPECT_TRUE(service().halt);
    // Stopped also means idle: no request is left marked as in flight and none is left in the
    // queue that a later start could pick up.
    EXPECT_FALSE(service().isProcessing());
    EXPECT_TRUE(service().requestQueue().empty());

    // Starts the services again and lets two minutes pass. A claim that was merely held back would
    // go out now, after its caller had been told it failed, and a second callback would raise the
    // events above four.
    bed.registry->startAllServices();
    bed.advance(120'000);
    for (int i = 0; i < 3; ++i) bed.frame();
    EXPECT_EQ(bed.sentCount(), 1u) << "nor later, after the services start again";
    EXPECT_EQ(bed.events.size(), 4u);
}

}  // namespace
}  // namespace lumi
