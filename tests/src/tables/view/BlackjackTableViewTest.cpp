// The table screen's own parts: what its layout must hold, the card pool, the seats it
// forwards to and its disposal.

#include "tables/view/BlackjackTableView.h"

#include <gtest/gtest.h>

#include "core/view/ScreenEvents.h"
#include "src/tables/support/TableScreenBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Drives a blackjack table view through the bed's seatedAndOpen, or by hand when the load has to
// fail, and then checks the view from outside. The bed supplies the snapshot, the frames and the
// recorded lines. This player hand, 8 and king for 18, puts two cards on the table, and the later
// tests add two dealer cards.
const char* kDealt = R"([{"_type": "x.HandData", "cards": ["8s", "Kd"], "handValues": [18], "bet": 10}])";

class BlackjackTableViewTest : public TableScreenBed {};

TEST_F(BlackjackTableViewTest, a_layout_without_one_of_its_parts_fails_the_screens_load) {
    const std::string demo = demoFile("Game_layout.json");
    // Each part renamed away in turn.
    for (const std::string part : {"Dealer", "Player", "DealSource", "DiscardDest", "Shuffling", "Card"}) {
        SCOPED_TRACE(part);
        gameLayout = demo;
        const std::string named = "\"name\": \"" + part + "\"";
        const auto at = gameLayout.find(named);
        // Stops the test if the demo layout lacks the part, since the replacement below needs a
        // valid position.
        ASSERT_NE(at, std::string::npos);
        gameLayout.replace(at, named.size(), "\"name\": \"Gone\"");
        sit(snapshotJson("[]", kDealt));
        bool failed = false;
        view = std::make_shared<BlackjackTableView>(nullptr);
        // The listener goes on before the view is added, so a failure during loading cannot pass
        // unheard.
        view->addEventListenerOnce(ScreenEvents::LOAD_FAILED, [&](Event&) { failed = true; });
        readyBundle("BlackjackTable", {{"Game_layout", gameLayout}, {"Variables", demoFile("Variables.json")}});
        readyBundle(BAR, {{"Default_layout", layout(quad("bar"))}});
        add(view);
        // Waiting for teardown as well lets a failed load end the wait before the frame limit.
        frameUntil([&] { return view->isLoaded() || view->tornDown(); }, 20);
        EXPECT_TRUE(failed);
        EXPECT_FALSE(view->isLoaded());
        const Lines lines = tables.take();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "GameInteractiveSignal"), 0);
        endOfFrame();
        view.reset();
    }
}

TEST_F(BlackjackTableViewTest, thirty_pool_cards_serve_the_seats_and_a_seat_off_the_table_completes_at_once) {
    seatedAndOpen(snapshotJson(R"(["9c", "Xx"])", kDealt));
    ASSERT_TRUE(view->isLoaded());
    // Four cards are on the table; the rest of the thirty wait in the pool.
    std::vector<std::shared_ptr<BlackjackCard>> taken;
    while (auto card = view->cardPool().get()) {
        EXPECT_TRUE(card->assetMediator());
        taken.push_back(card);
    }
    // 30 cards less two for the dealer and two for the player leaves 26.
    EXPECT_EQ(taken.size(), 26u);
    for (auto& card : taken) view->cardPool().put(card);
    int completions = 0;
    view->dealCard(2, 0, "Ah", false, [&] { ++completions; });
    view->clearSeat(-1, [&] { ++completions; });
    view->dealerCheckCard(5, [&] { ++completions; });
    // No frame runs between the calls and this check, so all three callbacks must have run inside
    // their calls.
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(view->seat(2));
    EXPECT_EQ(view->getNextCardIndex(2, 0), 0);
}

TEST_F(BlackjackTableViewTest, disposal_disposes_the_cards_left_in_the_pool) {
    seatedAndOpen(snapshotJson(R"(["9c", "Xx"])", kDealt));
    auto card = view->cardPool().get();
    ASSERT_TRUE(card);
    card->addChild(std::make_shared<Sprite>());
    const int parts = card->numChildren();
    view->cardPool().put(card);
    view->removeFromParent();
    view->dispose();
    // The test's own pointer keeps the card alive, so its children can still be counted after the
    // view's disposal.
    EXPECT_LT(card->numChildren(), parts);
    EXPECT_TRUE(view->cardPool().isEmpty());
}

}  // namespace
