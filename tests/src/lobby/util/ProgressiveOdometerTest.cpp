/*
 * Drives a progressive counter by hand and checks the lines it writes to a recording odometer. A
 * test puts a cycle into the scripted service, sets the wall clock and calls sync() once; after
 * that the scheduler repeats the sync every second. wait() moves both clocks, while assigning
 * `now` jumps the wall clock without running a sync. take() empties the log, so each expectation
 * covers only what was written since the previous one.
 */
#include "lobby/util/ProgressiveOdometer.h"

#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "slots/dataModel/spec/ProgressiveTierSpec.h"
#include "src/lobby/support/RecordingOdometer.h"
#include "src/lobby/support/ScriptedProgressives.h"

namespace lumi::testing {
namespace {

using Lines = std::vector<std::string>;

// Machine 7, tier 0: seed 1,000, max 2,000; a cycle starting at S, at its maximum S + 1,000 s
// and reset at S + 2,000 s.
constexpr double S = 1'700'000'000'000;
constexpr int32_t MACHINE = 7;

class ProgressiveOdometerTest : public ::testing::Test {
protected:
    ProgressiveOdometerTest() {
        spec->seed = 1000;
        spec->max = 2000;
        counter = make();
    }
    // Binds the counter to the odometer and service the fixture holds at this moment, so a test
    // that swaps them must do so before calling this. The clock reads `now` on each call and
    // follows later changes.
    std::shared_ptr<ProgressiveOdometer> make(int32_t tier = 0) {
        auto made = std::make_shared<ProgressiveOdometer>(odometer, MACHINE, spec, tier);
        made->setProcessManager(scheduler);
        made->setSlotsProgressiveService(service);
        made->setWallClock([this] { return now; });
        return made;
    }
    // Replaces the machine's whole state with a single tier 0. The counter notices at its next
    // sync, not here.
    void cycle(double start = S, double won = 0) {
        service->put(MACHINE, {ScriptedProgressives::tier(start, start + 1'000'000, start + 2'000'000, won)});
    }
    // Seconds on the scheduler and the wall clock alike.
    void wait(double seconds) {
        // The wall clock moves first, so a sync fired by the scheduler already reads the new time.
        now += seconds * 1000;
        scheduler->advanceTime(seconds);
    }
    Lines take() {
        Lines out = std::move(odometer->log);
        // A moved-from vector has unspecified contents; clearing it makes the next take() start
        // from nothing.
        odometer->log.clear();
        return out;
    }

    std::shared_ptr<RecordingOdometer> odometer = std::make_shared<RecordingOdometer>();
    std::shared_ptr<ScriptedProgressives> service = std::make_shared<ScriptedProgressives>();
    std::shared_ptr<MiniProcessManager> scheduler = std::make_shared<MiniProcessManager>();
    std::shared_ptr<ProgressiveTierSpec> spec = std::make_shared<ProgressiveTierSpec>();
    std::shared_ptr<ProgressiveOdometer> counter;
    double now = S;
};

TEST_F(ProgressiveOdometerTest, a_sync_shows_the_tier_as_it_stood_five_seconds_earlier_and_counts_to_its_maximum) {
    cycle();
    now = S + 505'000;
    counter->sync();
    // The tier is read as of S + 500 s, halfway to the maximum: 1000 + 1000 * 500 / 1000 = 1500,
    // with 500 s left to count.
    EXPECT_EQ(take(), (Lines{"force 1500", "count 2000 over 500"}));
    // The reset time is reported as the service gave it, without the five-second shift.
    EXPECT_EQ(counter->resetTime(), S + 2'000'000);
    // The same cycle without a win leaves the running count alone, second after second.
    wait(1);
    wait(1);
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(service->requests.empty());
}

TEST_F(ProgressiveOdometerTest, the_first_sync_by_what_the_service_holds) {
    struct Case {
        const char* name;
        std::function<void(ScriptedProgressives&)> state;
        int32_t tierIndex;
        double wall;
        Lines shown;
        Lines requests;
    };
    // The last two rows show the limits of the interpolation. At the reset the tier is long past
    // its maximum, so the value stays at 2000 with 0 s to go. At the start the shifted time is S -
    // 5 s, so the value stays at the seed and the count takes 1000 + 5 s.
    const Case cases[] = {
        {"no state", [](ScriptedProgressives&) {}, 0, S + 505'000, {"text JACKPOT"}, {}},
        {"no such tier", [](ScriptedProgressives& s) { s.put(MACHINE, {ScriptedProgressives::tier(S, S + 1e6, S + 2e6)}); },
         1, S + 505'000, {"text JACKPOT"}, {}},
        {"a null tier", [](ScriptedProgressives& s) { s.put(MACHINE, {nullptr}); }, 0, S + 505'000, {"text JACKPOT"}, {}},
        {"won", [](ScriptedProgressives& s) { s.put(MACHINE, {ScriptedProgressives::tier(S, S + 1e6, S + 2e6, 750)}); },
         0, S + 505'000, {"force 0", "count 750 over 0.25"}, {}},
        {"no reset time",
         [](ScriptedProgressives& s) { s.put(MACHINE, {ScriptedProgressives::tier(S, S + 1e6, std::nullopt)}); }, 0,
         S + 505'000, {"force 0", "text RESET"}, {"7/0"}},
        // The reset as of five seconds ago: one ms before is past, the very moment is not.
        {"reset passed", [](ScriptedProgressives& s) { s.put(MACHINE, {ScriptedProgressives::tier(S, S + 1e6, S + 2e6)}); },
         0, S + 2'005'001, {"force 0", "text RESET"}, {"7/0"}},
        {"reset at t", [](ScriptedProgressives& s) { s.put(MACHINE, {ScriptedProgressives::tier(S, S + 1e6, S + 2e6)}); },
         0, S + 2'005'000, {"force 2000", "count 2000 over 0"}, {}},
        {"before the start", [](ScriptedProgressives& s) { s.put(MACHINE, {ScriptedProgressives::tier(S, S + 1e6, S + 2e6)}); },
         0, S, {"force 1000", "count 2000 over 1005"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh fakes for each row, set before make(), keep one row's requests and lines out of
        // the next. The fixture's own counter keeps the old ones and is never synced here.
        service = std::make_shared<ScriptedProgressives>();
        odometer = std::make_shared<RecordingOdometer>();
        c.state(*service);
        now = c.wall;
        auto made = make(c.tierIndex);
        made->sync();
        EXPECT_EQ(take(), c.shown);
        EXPECT_EQ(service->requests, c.requests);
        made->kill();
    }
}

TEST_F(ProgressiveOdometerTest, a_state_arriving_later_shows_from_the_sync_after_it) {
    now = S + 505'000;
    counter->sync();
    wait(1);
    // Without a state the text is written again at each sync: once for the direct call, once for
    // the scheduled one.
    EXPECT_EQ(take(), (Lines{"text JACKPOT", "text JACKPOT"}));
    cycle();
    wait(0.5);
    EXPECT_TRUE(take().empty()) << "not before the next sync";
    wait(0.5);
    // Two seconds after the first sync the clock stands at S + 507 s, so the tier is read at 502
    // s: 1502, with 498 s left.
    EXPECT_EQ(take(), (Lines{"force 1502", "count 2000 over 498"}));
}

TEST_F(ProgressiveOdometerTest, while_a_request_is_in_flight_a_sync_changes_nothing_and_still_reschedules) {
    cycle();
    now = S + 505'000;
    service->asking = true;
    counter->sync();
    wait(1);
    EXPECT_TRUE(take().empty());
    service->asking = false;
    wait(1);
    // The two syncs spent in flight wrote nothing but kept the schedule going; this third one
    // shows the value for 502 s, not the one for the time of the first call.
    EXPECT_EQ(take(), (Lines{"force 1502", "count 2000 over 498"}));
}

TEST_F(ProgressiveOdometerTest, a_reset_reached_while_counting_shows_reset_until_the_new_cycle_starts) {
    cycle();
    now = S + 1'999'000;
    counter->sync();
    take();
    wait(1);
    take();
    // Jumps the wall clock only. The next wait brings it to S + 2,005 s, which is read as exactly
    // the reset; the one after is read as one second past it.
    now = S + 2'004'000;
    wait(1);
    EXPECT_TRUE(take().empty()) << "the reset time itself is not yet past";
    wait(1);
    EXPECT_EQ(take(), (Lines{"force 0", "text RESET"})) << "past the reset as of five seconds ago";
    EXPECT_EQ(service->requests, (Lines{"7/0"}));
    wait(3);
    EXPECT_TRUE(take().empty()) << "the old cycle's answer changes nothing";
    // The server's answer: the next cycle of the tier.
    cycle(S + 2'005'000);
    wait(1);
    // The clock is at S + 2,010 s, read as S + 2,005 s: the very start of the new cycle, hence the
    // seed and the full 1000 s.
    EXPECT_EQ(take(), (Lines{"force 1000", "count 2000 over 1000"}));
    // Still the single request from the moment the reset was noticed; the syncs since then added
    // none.
    EXPECT_EQ(service->requests, (Lines{"7/0"}));
}

TEST_F(ProgressiveOdometerTest, a_win_holds_until_reset_for_win_and_a_busy_reset_shows_the_win_again) {
    cycle();
    now = S + 505'000;
    counter->sync();
    take();
    cycle(S, 750);
    wait(1);
    // The win counts from 1500, the figure last forced, and not from the 1501 the tier would have
    // reached by now.
    EXPECT_EQ(take(), (Lines{"force 1500", "count 750 over 0.25"}));
    EXPECT_TRUE(counter->paused());
    wait(1);
    wait(1);
    EXPECT_TRUE(take().empty()) << "held through any number of syncs";

    // The celebration ends while another progressive request is in flight: nothing is sent.
    service->asking = true;
    // The pause ends even though no request goes out, so the next sync reads the state again and
    // finds the same win.
    counter->resetForWin();
    EXPECT_EQ(take(), (Lines{"force 0", "text RESET"}));
    EXPECT_TRUE(service->requests.empty());
    EXPECT_FALSE(counter->paused());
    service->asking = false;
    wait(1);
    EXPECT_EQ(take(), (Lines{"force 0", "count 750 over 0.25"})) << "the state still holds the win";

    counter->resetForWin();
    EXPECT_EQ(service->requests, (Lines{"7/0"}));
    // By the next sync the clock is at S + 510 s, read as S + 505 s, so the new cycle shows from
    // its seed.
    cycle(S + 505'000);
    take();
    wait(1);
    EXPECT_EQ(take(), (Lines{"force 1000", "count 2000 over 1000"}));
}

// The smallest win takes the same path as a large one: counted up from 0, then cleared by
// resetForWin(), which sends the request.
TEST_F(ProgressiveOdometerTest, a_win_of_one_chip_is_a_win) {
    cycle(S, 1);
    now = S + 505'000;
    counter->sync();
    EXPECT_EQ(take(), (Lines{"force 0", "count 1 over 0.25"}));
    counter->resetForWin();
    EXPECT_EQ(take(), (Lines{"force 0", "text RESET"}));
    EXPECT_EQ(service->requests, (Lines{"7/0"}));
}

TEST_F(ProgressiveOdometerTest, reset_for_win_without_a_win_does_nothing) {
    cycle();
    now = S + 505'000;
    counter->sync();
    take();
    // With no win held, the running count must survive: no "force 0", no "RESET" and no request.
    counter->resetForWin();
    EXPECT_TRUE(take().empty());
    EXPECT_TRUE(service->requests.empty());
}

TEST_F(ProgressiveOdometerTest, a_killed_or_dropped_odometer_syncs_no_more) {
    cycle();
    now = S + 505'000;
    counter->sync();
    take();
    counter->kill();
    // An unchanged cycle would keep even a living counter silent. Taking the tiers away gives a
    // sync something to write, "text JACKPOT", so the silence below shows that none ran.
    service->put(MACHINE, {});
    wait(1);
    wait(1);
    EXPECT_TRUE(take().empty());

    // Dropped by its owner with a sync pending: the call reaches nothing.
    auto other = make();
    other->sync();
    take();
    // Releases the test's only owning pointer. A scheduler that kept the counter alive would let
    // it write "text JACKPOT" again.
    other.reset();
    wait(1);
    wait(1);
    EXPECT_TRUE(take().empty());
}

}  // namespace
}  // namespace lumi::testing
