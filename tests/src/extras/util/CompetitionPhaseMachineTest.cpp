/*
 * Checks the phase machine step by step: a test sets the machine's fields, calls run() with a
 * summary, the spec, the number seated, the time and the seconds passed, and compares what the
 * machine holds afterwards. The table takes a new machine for each row and makes a single step.
 * The two tests after it follow the bookkeeping over several steps and the results held for a
 * reward. Durations in the spec are in seconds, the machine's times in milliseconds.
 */
#include "extras/util/CompetitionPhaseMachine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "extras/dataModel/spec/CompetitionSpec.h"
#include "extras/dataModel/spec/Durations.h"
#include "server/dataModel/CompetitionSummary.h"

using namespace lumi;

namespace {

constexpr double kNow = 1'000'000;

// A countdown of 30 s, play of 120 s, results of 20 s; 3 seated players needed.
std::shared_ptr<CompetitionSpec> spec() {
    auto made = std::make_shared<CompetitionSpec>();
    made->durations = std::make_shared<Durations>();
    made->durations->startDelay = 30;
    made->durations->duration = 120;
    made->durations->endGrace = 20;
    made->playersNeeded = 3;
    return made;
}

// Rows are filled by position, so a field added in the middle shifts the values of each row. Rows
// that stop early expect no poll and a wait of 0.
struct Case {
    const char* name;
    std::string before;
    std::optional<std::string> state;  // none: no summary
    int64_t gameId = 7;
    int32_t place = 4;
    // The machine before the step.
    int64_t joined = 7;
    bool onBoard = true;
    bool received = false;
    double nextMs = kNow + 60'000;
    double waiting = 0;
    int32_t seated = 5;
    // Expected.
    std::string phase;
    double next;
    bool poll = false;
    double waitingAfter = 0;
};

TEST(CompetitionPhaseMachineTest, PhasesAndCountdownsFollowTheServerAndTheSpec) {
    // A phase first met takes its end from the summary, a change the machine sees takes it from
    // the spec: INITIALIZING to IN_PROGRESS expects 90,000 ms ahead, STARTING to IN_PROGRESS
    // 120,000. Around the countdown, 30.6 + 0.5 = 31.1 s sends two seated players to
    // WAITING_FOR_PLAYERS, while 30.4 + 0.5 = 30.9 s does not, nor does 31.1 s with three seated.
    const Case cases[] = {
        {"first summary counting down", "INITIALIZING", "STARTING", 7, 4, -1, false, false, kNow, 0, 5, "STARTING",
         kNow + 25'000, false, 0.5},
        {"first summary in play", "INITIALIZING", "IN_PROGRESS", 7, 4, -1, false, false, kNow, 0, 5, "IN_PROGRESS",
         kNow + 90'000},
        {"first summary in results", "INITIALIZING", "ENDING", 7, 4, -1, false, false, kNow, 0, 5, "ENDING",
         kNow + 15'000},
        {"play reported after the countdown", "STARTING", "IN_PROGRESS", 7, 4, 7, true, false, kNow + 5'000, 3, 5,
         "IN_PROGRESS", kNow + 120'000},
        {"play reported after waiting", "WAITING_FOR_PLAYERS", "IN_PROGRESS", 7, 4, 7, true, false, kNow, 3, 5,
         "IN_PROGRESS", kNow + 120'000},
        {"results reported after play", "IN_PROGRESS", "ENDING", 7, 4, 7, true, false, kNow + 60'000, 0, 5, "ENDING",
         kNow + 20'000},
        {"results held for the reward, another game", "ENDING", "STARTING", 8, 4, 7, true, false, kNow + 9'000, 0, 5,
         "ENDING", kNow, true},
        {"results held for the reward, same game", "ENDING", "ENDING", 7, 4, 7, true, false, kNow + 9'000, 0, 5,
         "ENDING", kNow + 9'000},
        {"results left for another game", "ENDING", "STARTING", 8, -1, 7, false, false, kNow + 9'000, 0, 5,
         "STARTING", kNow + 30'000, false, 0.5},
        {"results left once the reward came", "ENDING", "STARTING", 8, 4, 7, true, true, kNow + 9'000, 0, 5,
         "STARTING", kNow + 30'000, false, 0.5},
        {"no summary", "IN_PROGRESS", std::nullopt, 7, 4, 7, true, false, kNow + 9'000, 4, 5, "INITIALIZING",
         kNow + 9'000},
        {"countdown over with too few seated", "STARTING", "STARTING", 7, 4, 7, true, false, kNow, 30.6, 2,
         "WAITING_FOR_PLAYERS", kNow + 30'000},
        {"countdown over with enough seated", "STARTING", "STARTING", 7, 4, 7, true, false, kNow, 30.6, 3, "STARTING",
         kNow, false, 31.1},
        {"countdown not over", "STARTING", "STARTING", 7, 4, 7, true, false, kNow, 30.4, 2, "STARTING", kNow, false,
         30.9},
        {"waiting starts its countdown again", "WAITING_FOR_PLAYERS", "WAITING_FOR_PLAYERS", 7, 4, 7, true, false,
         kNow, 30.6, 2, "WAITING_FOR_PLAYERS", kNow + 30'000},
        {"play over by the client's clock", "IN_PROGRESS", "IN_PROGRESS", 7, 4, 7, true, false, kNow, 0, 5, "ENDING",
         kNow + 20'000},
        {"results over by the client's clock", "ENDING", "ENDING", 7, -1, 7, false, false, kNow, 0, 5, "STARTING",
         kNow + 30'000},
    };
    const auto competition = spec();
    for (const Case& c : cases) {
        // Names the row in a failure message; the checks below do not stop the loop.
        SCOPED_TRACE(c.name);
        CompetitionPhaseMachine machine(0);
        machine.phase = c.before;
        machine.joinedGameId = c.joined;
        machine.playerOnBoard = c.onBoard;
        machine.endOfGameRewardReceived = c.received;
        machine.nextPhaseChangeMs = c.nextMs;
        machine.secondsWaiting = c.waiting;
        std::shared_ptr<CompetitionSummary> summary;
        // Without a state the pointer stays null and run() gets null. That row expects
        // INITIALIZING, the next change left alone and the wait back at 0.
        if (c.state) {
            summary = std::make_shared<CompetitionSummary>();
            summary->state = *c.state;
            summary->gameId = c.gameId;
            summary->place = c.place;
            // Three different offsets, so the expected time shows which date was taken: 25,000 for
            // STARTING, 90,000 for IN_PROGRESS and 15,000 for ENDING.
            summary->start = Date{kNow + 25'000};
            summary->closed = Date{kNow + 90'000};
            summary->end = Date{kNow + 15'000};
        }
        EXPECT_EQ(machine.run(summary.get(), competition.get(), c.seated, kNow, 0.5), c.poll);
        EXPECT_EQ(machine.phase, c.phase);
        EXPECT_DOUBLE_EQ(machine.nextPhaseChangeMs, c.next);
        // Sums such as 30.6 + 0.5 are not exact in binary, hence the tolerance.
        EXPECT_NEAR(machine.secondsWaiting, c.waitingAfter, 1e-9);
    }
}

TEST(CompetitionPhaseMachineTest, BookkeepingFollowsTheGameAndTheBoard) {
    const auto competition = spec();
    CompetitionPhaseMachine machine(0);
    machine.phase = "ENDING";
    machine.joinedGameId = 7;
    machine.ownRowShown = true;
    // As in the table's row where the reward came, ENDING may now give way to game 8, and the step
    // has to clear the flag again for that game.
    machine.endOfGameRewardReceived = true;
    auto summary = std::make_shared<CompetitionSummary>();
    summary->state = "STARTING";
    summary->gameId = 8;
    summary->place = CompetitionSummary::NOT_PLACED;
    machine.run(summary.get(), competition.get(), 5, kNow, 0.5);
    EXPECT_EQ(machine.joinedGameId, 8) << "the countdown joins the next game";
    EXPECT_FALSE(machine.endOfGameRewardReceived);
    EXPECT_FALSE(machine.ownRowShown);
    EXPECT_FALSE(machine.playerOnBoard);
    // The machine is already in game 8 and only the place changes, so playerOnBoard has to follow
    // the summary on later steps too, not just when a game is joined.
    summary->place = 3;
    machine.run(summary.get(), competition.get(), 5, kNow, 0.5);
    EXPECT_TRUE(machine.playerOnBoard);

    // Waiting for players is no game of the player's yet.
    machine.phase = "WAITING_FOR_PLAYERS";
    machine.ownRowShown = true;
    summary->state = "WAITING_FOR_PLAYERS";
    machine.run(summary.get(), competition.get(), 1, kNow, 0.5);
    EXPECT_FALSE(machine.ownRowShown);
}

TEST(CompetitionPhaseMachineTest, ResultsHeldForTheRewardAskAgainOnceTheirEndIsReached) {
    const auto competition = spec();
    CompetitionPhaseMachine machine(0);
    machine.phase = "ENDING";
    machine.joinedGameId = 7;
    machine.playerOnBoard = true;
    machine.nextPhaseChangeMs = kNow + 9'000;
    auto summary = std::make_shared<CompetitionSummary>();
    summary->state = "ENDING";
    summary->gameId = 7;
    summary->place = 3;
    // An end exactly at kNow has to count as reached. The table's row for the same game has its
    // end 15,000 ms ahead and expects no poll and an unchanged next change; here a poll is due and
    // the next change moves from 9,000 ms ahead to kNow.
    summary->end = Date{kNow};
    EXPECT_TRUE(machine.run(summary.get(), competition.get(), 5, kNow, 0.5)) << "the end is now";
    EXPECT_EQ(machine.phase, "ENDING");
    EXPECT_DOUBLE_EQ(machine.nextPhaseChangeMs, kNow);
}

}  // namespace
