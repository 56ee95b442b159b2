// The table screen's opening, its reset from the last snapshot and the action pump.

#include "tables/mediator/BlackjackTableMediator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "src/tables/support/TableScreenBed.h"
#include "tables/model/TableModel.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

const char* kDealer = R"(["9c", "Xx"])";
const char* kPlayer = R"([{"_type": "x.HandData", "cards": ["8s", "Kd"], "handValues": [18], "bet": 10}])";

bool has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

class BlackjackTableMediatorTest : public TableScreenBed {};

TEST_F(BlackjackTableMediatorTest, opening_builds_the_table_and_the_first_update_resets_it_from_the_snapshot) {
    sit(snapshotJson(kDealer, kPlayer));
    open();
    ASSERT_TRUE(view->isLoaded());
    ASSERT_TRUE(mediator);
    EXPECT_EQ(seat(0)->name(), "DealerSeat");
    EXPECT_EQ(seat(1)->name(), "PlayerSeat");
    EXPECT_TRUE(seat(0)->isDealer());
    EXPECT_FALSE(seat(1)->isDealer());
    EXPECT_FALSE(view->shufflingBanner()->visible());
    EXPECT_FALSE(seat(1)->insurance()->visible());
    EXPECT_EQ(view->variables()["InsuranceAnimationDuration"].asNumber(), 0.4);

    run(0.05);
    const Lines lines = tables.take();
    auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
    // Interactive first; then the screen's stop (the poll cancelled, the request abandoned)
    // before the rebuild, and the restart inside it.
    ASSERT_TRUE(has(lines, "ResetTableCompleteSignal"));
    EXPECT_EQ(at("GameInteractiveSignal"), 0);
    EXPECT_LT(at("cancelPoll"), at("reset"));
    EXPECT_LT(at("response ,null"), at("reset"));
    EXPECT_LT(at("reset"), at("ResetTableCompleteSignal"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "GameInteractiveSignal"), 1);
    // The player's buttons follow the active seat and hand of a table in play.
    EXPECT_TRUE(has(lines, "onEnabledButtonsChanged 1,0"));
    const Lines logs = debug();
    for (const char* line : {"TableViewMediator: onFirstUpdate", "TableViewMediator: ResetTable",
                             "TableViewMediator: ResetTableComplete", "Start processing table actions.",
                             "Stop processing table actions."})
        EXPECT_TRUE(has(logs, line)) << line;
    // The snapshot's cards, dealt again.
    EXPECT_EQ(mediator->seatHand(0, 0), (std::vector<std::string>{"9c", "Xx"}));
    EXPECT_EQ(mediator->seatHand(1, 0), (std::vector<std::string>{"8s", "Kd"}));
    EXPECT_EQ(cardsShown(0, 0), 2);
    EXPECT_EQ(cardsShown(1, 0), 2);
    EXPECT_TRUE(has(logs, "onHandValueChange(1, 18) -> 18"));
    // Ready for the next round; processing: polling and one pump dispatch a frame.
    const Lines sent = tables.sent();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& s) { return s.rfind("bj/readyForNextRound", 0) == 0; }));
    EXPECT_TRUE(mediator->processing());
    EXPECT_TRUE(tables.model->isPolling());
    const int before = pumped;
    run(5.0 / 60);
    EXPECT_EQ(pumped - before, 5);
}

TEST_F(BlackjackTableMediatorTest, without_the_players_seat_the_screen_leaves_for_the_lobby_without_a_reset) {
    sit(snapshotJson(kDealer, kPlayer));
    // The model no longer seats the player when the layout completes.
    tables.model->removeSeat(1);
    tables.take();
    open();
    run(0.2);
    EXPECT_TRUE(logged("ERROR", "Failed to find player with ID: 42 at table on table init"));
    const Lines lines = tables.take();
    EXPECT_TRUE(has(lines, "LeaveSignal"));
    EXPECT_FALSE(has(lines, "reset"));
    EXPECT_FALSE(has(lines, "GameInteractiveSignal"));
    const Lines sent = tables.sent();
    // One leave without callbacks; never ready for a round.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s.rfind("bj/leave", 0) == 0; }), 1);
    EXPECT_FALSE(std::any_of(sent.begin(), sent.end(), [](const std::string& s) { return s.rfind("bj/ready", 0) == 0; }));
    EXPECT_GT(layers->getLayer("hidden")->numChildren(), 0);
    EXPECT_TRUE(view->tornDown());
}

}  // namespace
