// The blackjack table over a guest's session: the play step sits at the demo "Classic" table
// of the local game server, the table screen opens and resets from the sit's snapshot, and
// rounds are played by pressing the control bar (deal, hit while the hand is low, stand) to a
// result; home leaves for the lobby. The game runs offscreen in this process against the local
// game server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/view/ViewLayerManager.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/ui/Button.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/PlayBlackjack.h"
#include "support/GameEndToEnd.h"
#include "support/GoldenImage.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/SeatData.h"
#include "tables/dataModel/TableData.h"
#include "tables/mediator/BlackjackTableMediator.h"
#include "tables/model/TableModel.h"
#include "tables/service/TableService.h"
#include "tables/view/BlackjackControlsView.h"
#include "tables/view/BlackjackTableView.h"

namespace lumi {
namespace {

using testing::count;
using testing::joined;
using Lines = std::vector<std::string>;

class BlackjackTableEndToEndTest : public testing::GameEndToEndTest {
protected:
    std::shared_ptr<BlackjackTableView> tableScreen() {
        auto layer = injector().get<ViewLayerManager>()->getLayer("game");
        for (int i = 0; layer && i < layer->numChildren(); ++i) {
            if (auto screen = std::dynamic_pointer_cast<BlackjackTableView>(layer->getChildAt(i))) return screen;
        }
        return nullptr;
    }
    // The first session's player data, then the play step for the demo table until its screen
    // has loaded or failed; the screen.
    std::shared_ptr<BlackjackTableView> sitDown() {
        if (!runUntil([&] { return game->interactive() && count(server->log(), "POST /common/playerData 200") > 0; }))
            return nullptr;
        injector().get<ViewLayerManager>()->layerAddChild("hidden", std::make_shared<PlayBlackjack>("Classic"));
        runUntil([&] {
            auto screen = tableScreen();
            return screen && (screen->isLoaded() || screen->tornDown());
        });
        return tableScreen();
    }
    static bool usable(const std::shared_ptr<ui::Button>& button) {
        return button && button->visible() && button->isEnabled();
    }
    std::shared_ptr<BlackjackTableMediator> tableMediator(const std::shared_ptr<BlackjackTableView>& screen) {
        return std::dynamic_pointer_cast<BlackjackTableMediator>(context()->mediatorMap().mediatorOf(screen));
    }
    // The chips of the player's seat in the server's latest snapshot.
    double serverChips() {
        const auto snapshot = injector().get<TableService>()->getLastTableData();
        const auto seat = snapshot ? snapshot->getSeatFromPlayerId(*injector().get<VTGSlotsPlayerModel>()->playerId()) : nullptr;
        return seat ? seat->chips : -1;
    }
};

TEST_F(BlackjackTableEndToEndTest, a_guest_sits_bets_plays_to_a_result_and_goes_home) {
    ASSERT_TRUE(start()) << "no offscreen renderer";
    auto table = sitDown();
    ASSERT_TRUE(table && table->isLoaded()) << joined(server->log());
    auto mediator = tableMediator(table);
    auto bar = table->controls();
    ASSERT_TRUE(mediator && bar);
    // The sit, then the first reset: ready for the next round.
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /bj/readyForNextRound 200") > 0; })) << joined(server->log());
    EXPECT_EQ(count(server->log(), "POST /bj/sit 200"), 1u);
    EXPECT_TRUE(mediator->processing());
    ASSERT_TRUE(runUntil([&] { return usable(bar->dealButton()); })) << joined(server->log());
    // The bar's side bar loads its own bundle; the picture waits for it.
    ASSERT_TRUE(runUntil([&] {
        for (const auto& [host, view] : bar->subViews()) {
            if (host == "SideBar" && !view->isLoaded()) return false;
        }
        return true;
    }));
    const PixelBuffer seated = savePng("blackjack-seated.png");
    testing::expectMatchesGolden(seated, "app/tables/golden/blackjack-seated.png");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::size_t bets = count(server->log(), "POST /bj/bet 200");
        press(*bar->dealButton());
        ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /bj/bet 200") > bets; })) << joined(server->log());
        // Dealt: two cards each, the player's shown.
        ASSERT_TRUE(runUntil([&] {
            return table->getNextCardIndex(1, 0) >= 2 || usable(bar->dealButton());
        })) << joined(server->log());
        if (round == 0) {
            runFrames(60);
            savePng("blackjack-dealt.png");
        }
        // Hit below 12, then stand, while the hand is the player's to play; the round is over
        // when its end has asked for the next one.
        const std::size_t readies = count(server->log(), "POST /bj/readyForNextRound 200");
        auto over = [&] { return count(server->log(), "POST /bj/readyForNextRound 200") > readies; };
        int moves = 0;
        for (int move = 0; move < 12 && !over(); ++move) {
            if (!runUntil([&] { return over() || usable(bar->hitButton()) || usable(bar->standButton()); })) break;
            if (over()) break;
            int total = 0;
            for (const auto& card : mediator->seatHand(1, 0)) {
                const char rank = card.empty() ? '0' : card[0];
                total += rank == 'A' ? 11 : (rank >= '2' && rank <= '9') ? rank - '0' : 10;
            }
            const bool hit = usable(bar->hitButton()) && total < 12;
            const std::string path = hit ? "POST /bj/hit 200" : "POST /bj/stand 200";
            const std::size_t sent = count(server->log(), path);
            press(hit ? *bar->hitButton() : *bar->standButton());
            // A press the bar was not ready for sends nothing: the next move presses again.
            int frames = 0;
            runUntil([&] { return ++frames > 240 || over() || count(server->log(), path) > sent; });
            moves += count(server->log(), path) > sent;
        }
        ASSERT_TRUE(runUntil(over)) << joined(server->log());
        EXPECT_GE(moves, 1) << "a round is played to its end by the player's moves";
        ASSERT_TRUE(runUntil([&] { return usable(bar->dealButton()); })) << joined(server->log());
        if (round == 0) {
            runFrames(30);
            savePng("blackjack-results.png");
        }
        // The chips on the table follow the server's after the round.
        ASSERT_TRUE(runUntil([&] { return injector().get<VTGSlotsPlayerModel>()->tableBalance() == serverChips(); }))
            << injector().get<VTGSlotsPlayerModel>()->tableBalance() << " vs " << serverChips();
    }

    // Home: the bar's leave, then the lobby.
    auto home = bar->getButton("HomeButton");
    ASSERT_TRUE(home);
    press(*home);
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /bj/leave 200") > 0 && !tableScreen(); }))
        << joined(server->log());
    ASSERT_TRUE(runUntil([&] { return LobbyView::instance() && LobbyView::instance()->isLoaded(); })) << joined(server->log());
    EXPECT_FALSE(mediator->processing());
}

}  // namespace
}  // namespace lumi
