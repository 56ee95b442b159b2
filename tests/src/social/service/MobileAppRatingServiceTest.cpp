/*
 * Checks when the app rating prompt is put in the pop-up queue and when it is held back. Each test
 * sets up a bed with a player, storage, settings and a clock, makes the service from it, calls
 * initialize() and then drives the game hooks. A hook leads to a queued entry only if its own
 * condition holds, the player is eligible and out of the tutorial, and the clock has passed the
 * due time. That due time is read from storage by initialize() and moved on by remindLater(), so
 * the order of these calls decides the outcome.
 */
#include "social/service/MobileAppRatingService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/record/FunctionValue.h"
#include "src/social/support/AppRatingBed.h"

namespace lumi {
namespace {

using testing::AppRatingBed;

// The due time is kept in milliseconds, so a wait of 2 days adds 172,800,000.
constexpr int64_t DAY_MS = 86'400'000;

// Matches whole lines only; a line that merely contains the text is not counted.
int count(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

// Plays the pop-up closing by calling the done function that came with the signal. A value that
// holds no function is ignored.
void finish(const Value& done) {
    if (auto f = done.asHost<FunctionValue>()) f->call({});
}

// Two different fallbacks are told apart here. Nothing stored, or a stored NaN, gives 0, which
// lies in the past and lets the prompt come at once. A player who is not eligible, or a store that
// fails, gives the present moment, even though a date is stored.
TEST(MobileAppRatingServiceTest, the_due_time_comes_from_the_store_while_eligible_and_is_now_otherwise) {
    struct Row {
        const char* name;
        bool eligible;
        std::optional<double> stored;
        bool failing;
        double expected;  // relative to the bed's now when `fromNow`
        bool fromNow;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Row rows[] = {
        {"a fresh install may ask at once", true, std::nullopt, false, 0, false},
        {"a stored date", true, 1'700'000'000'000.0, false, 1'700'000'000'000.0, false},
        {"not eligible", false, 1'700'000'000'000.0, false, 0, true},
        {"the store fails", true, 1'700'000'000'000.0, true, 0, true},
        {"a stored date that is no number", true, nan, false, 0, false},
    };
    for (const Row& row : rows) {
        AppRatingBed bed;
        bed.player->elligibleForRatingPrompt = row.eligible;
        if (row.stored) bed.storage->numbers["appRatingPromptDueDate"] = *row.stored;
        bed.storage->failing = row.failing;
        auto service = bed.make();
        // NaN marks a due time not yet read. It compares false with every number, so it needs
        // isnan() here and can't be checked with EXPECT_EQ.
        EXPECT_TRUE(std::isnan(service->dueTime())) << row.name << ": nothing before initialize";
        service->initialize();
        EXPECT_EQ(service->dueTime(), row.fromNow ? double(bed.now) + row.expected : row.expected) << row.name;
    }
}

// The stored date equals the bed's clock, so the first call after initialize() falls exactly on
// the due time and is refused; one millisecond more is enough. The second call in a row finds an
// entry already queued and adds none, until the pop-up's done function clears it.
TEST(MobileAppRatingServiceTest, the_prompt_waits_for_initialize_and_asks_only_strictly_after_the_due_time) {
    AppRatingBed bed;
    bed.storage->numbers["appRatingPromptDueDate"] = double(bed.now);
    auto service = bed.make();
    service->showPopUp();
    EXPECT_FALSE(bed.queued()) << "before initialize";
    service->initialize();
    service->showPopUp();
    EXPECT_FALSE(bed.queued()) << "at the due time itself";
    bed.now += 1;
    service->showPopUp();
    service->showPopUp();
    EXPECT_EQ(count(bed.log, "RateAppSignal"), 1) << "one entry at most";
    EXPECT_TRUE(bed.queued());
    finish(bed.lastDone);
    EXPECT_FALSE(bed.queued()) << "the pop-up's done ends the entry";
}

TEST(MobileAppRatingServiceTest, a_player_in_the_tutorial_or_turned_off_is_never_asked) {
    for (const char* which : {"ftue", "not eligible"}) {
        AppRatingBed bed;
        auto service = bed.make();
        // The flags change only after initialize(), so the service has to look at the player on
        // every hook. Level 3 and first place would each ask otherwise.
        service->initialize();
        if (std::string(which) == "ftue") bed.player->ftue = true;
        else bed.player->elligibleForRatingPrompt = false;
        service->onLevelUp(3);
        service->onTournamentWin(1);
        EXPECT_FALSE(bed.queued()) << which;
    }
}

// A tournament machine silences levels and big wins, but not the tournament win itself: first
// place asks there, second place does not ask at all, and neither does a purchase.
TEST(MobileAppRatingServiceTest, listed_levels_and_big_win_counts_ask_and_tournament_machines_never_do) {
    struct Row {
        const char* hook;
        int32_t value;
        bool tournament;
        bool asks;
    };
    // Past the listed levels every other one asks: 21 and 23 do, 22 does not. For big wins 20 asks
    // although it is a multiple of 5, while 25 and 30 do not, so multiples are ruled out only
    // beyond the list; 24 and 26 pass.
    const Row rows[] = {
        {"level", 3, false, true},    {"level", 4, false, false},  {"level", 19, false, false},
        {"level", 20, false, true},   {"level", 21, false, true},  {"level", 22, false, false},
        {"level", 23, false, true},   {"level", 20, true, false},  {"bigWins", 3, false, true},
        {"bigWins", 4, false, false}, {"bigWins", 20, false, true}, {"bigWins", 24, false, true},
        {"bigWins", 25, false, false}, {"bigWins", 26, false, true}, {"bigWins", 30, false, false},
        {"bigWins", 24, true, false}, {"place", 1, true, true},    {"place", 2, false, false},
        {"purchase", 0, false, false},
    };
    for (const Row& row : rows) {
        AppRatingBed bed;
        auto service = bed.make();
        service->initialize();
        bed.tournament = row.tournament;
        const std::string hook = row.hook;
        if (hook == "level") {
            service->onLevelUp(row.value);
        } else if (hook == "bigWins") {
            // The service reads the player's running count of big wins, so it must be set before
            // the hook is called.
            bed.player->bigWins = row.value;
            // The amount plays no part.
            service->onBigWin(1e9);
        } else if (hook == "place") {
            service->onTournamentWin(row.value);
        } else {
            service->onPurchase();
        }
        EXPECT_EQ(bed.queued(), row.asks) << hook << " " << row.value << (row.tournament ? " at a tournament" : "");
    }
}

TEST(MobileAppRatingServiceTest, the_lists_and_the_wait_come_from_the_game_settings) {
    AppRatingBed bed;
    // In order: days to wait, levels, big win counts. With levels 2 and 4 the alternation starts
    // after 4, so 5 asks and 6 does not.
    bed.settings(2, {2, 4}, {6});
    auto service = bed.make();
    service->initialize();
    EXPECT_EQ(service->daysUntilReprompt(), 2);
    for (const auto& [level, asks] : std::vector<std::pair<int32_t, bool>>{{3, false}, {4, true}, {5, true}, {6, false}}) {
        // Each level needs its own bed, because an entry queued by level 4 would still be there
        // and make every later level look as if it had asked.
        AppRatingBed fresh;
        fresh.settings(2, {2, 4}, {6});
        auto s = fresh.make();
        s->initialize();
        s->onLevelUp(level);
        EXPECT_EQ(fresh.queued(), asks) << "level " << level;
    }
    bed.player->bigWins = 7;
    service->onBigWin(0);
    EXPECT_TRUE(bed.queued()) << "beyond the list's last entry and no multiple of 5";
}

// Only the in-memory date and the stored one together make the wait last beyond this run, so both
// are checked against now + 2 days. The clock then stops once on that very moment, where the
// strict comparison still refuses.
TEST(MobileAppRatingServiceTest, remind_later_waits_the_configured_days_and_is_stored_only_while_eligible) {
    AppRatingBed bed;
    bed.settings(2, {3}, {3});
    auto service = bed.make();
    service->initialize();
    service->remindLater();
    EXPECT_EQ(service->dueTime(), double(bed.now + 2 * DAY_MS));
    EXPECT_EQ(bed.storage->numbers.at("appRatingPromptDueDate"), double(bed.now + 2 * DAY_MS));
    bed.now += 2 * DAY_MS;
    service->onLevelUp(3);
    EXPECT_FALSE(bed.queued()) << "not before the same moment two days later";
    bed.now += 1;
    service->onLevelUp(3);
    EXPECT_TRUE(bed.queued());

    bed.player->elligibleForRatingPrompt = false;
    service->remindLater();
    // The clock is now one millisecond past the first due time, so now - 1 is that earlier stored
    // value. A new write would have put a date two days ahead.
    EXPECT_EQ(bed.storage->numbers.at("appRatingPromptDueDate"), double(bed.now - 1)) << "left as it was";
}

TEST(MobileAppRatingServiceTest, turning_off_tells_the_server_and_clears_the_flag_whatever_it_answers) {
    AppRatingBed bed;
    auto service = bed.make();
    service->initialize();
    service->turnOff();
    // The whole log is compared, so one message to the server is allowed and no prompt signal
    // beside it.
    EXPECT_EQ(bed.log, (std::vector<std::string>{"setAppRatingPromptElligibility false"}));
    EXPECT_FALSE(bed.player->elligibleForRatingPrompt);
    service->onLevelUp(3);
    EXPECT_FALSE(bed.queued());
}

// The plain signal has nobody listening, so no one would ever call done. The service has to end
// the entry itself, or the queue would stay blocked and "Next" would not be shown.
TEST(MobileAppRatingServiceTest, an_entry_with_no_pop_up_on_screen_ends_at_once_and_lets_the_queue_go_on) {
    AppRatingBed bed;
    bed.rateApp = std::make_shared<PopupSignal>("RateAppSignal");
    auto service = bed.make();
    service->initialize();
    bool nextShown = false;
    service->onLevelUp(3);
    bed.popups->enqueue("Next", [&](PopupQueue::Done) { nextShown = true; });
    EXPECT_FALSE(bed.queued());
    EXPECT_TRUE(nextShown);
}

}  // namespace
}  // namespace lumi
