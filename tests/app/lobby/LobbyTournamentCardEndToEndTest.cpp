// The lobby's tournament section over a guest's session: the demo tournament machine's card
// asks the local game server for the open games, offers the machine's open game with its
// terms and its full countdown, and a touch sits the player at that tournament. The game runs
// offscreen in this process against the local game server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/signals/BaseSignal.h"
#include "core/util/LocUtil.h"
#include "lobby/dataModel/LobbyCardData.h"
#include "lobby/mediator/lobby/LobbyPageMediator.h"
#include "lobby/mediator/lobby/SlotsTournamentMediator.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "lobby/view/lobby/LobbyView.h"
#include "lobby/view/lobby/Page.h"
#include "platform/inject/MediatorMap.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "screen/util/IOdometer.h"
#include "slots/dataModel/SlotGameSummary.h"
#include "support/GameEndToEnd.h"
#include "support/GoldenImage.h"

namespace lumi {
namespace {

using testing::count;
using testing::joined;

class LobbyTournamentCardEndToEndTest : public testing::GameEndToEndTest {
protected:
    std::shared_ptr<LobbyView> arrived() {
        auto lobby = LobbyView::instance();
        return lobby && lobby->isLoaded() ? lobby : nullptr;
    }
    std::shared_ptr<LobbyPageView> tournamentPage() {
        auto lobby = arrived();
        if (!lobby || !lobby->list()) return nullptr;
        for (const auto& renderer : lobby->list()->itemRenderers()) {
            auto* page = dynamic_cast<Page*>(renderer.get());
            if (page && page->contents() && page->contents()->typeName() == "Tournament") return page->contents();
        }
        return nullptr;
    }
    lobby::SlotsTournamentMediator* card() {
        auto page = tournamentPage();
        auto mediator = page ? std::dynamic_pointer_cast<LobbyPageMediator>(context()->mediatorMap().mediatorOf(page))
                             : nullptr;
        return mediator ? dynamic_cast<lobby::SlotsTournamentMediator*>(mediator->controllerAt(0)) : nullptr;
    }
};

TEST_F(LobbyTournamentCardEndToEndTest, the_card_offers_the_machines_open_game_and_a_touch_sits_at_that_tournament) {
    ASSERT_TRUE(start()) << "no offscreen renderer";
    ASSERT_TRUE(runUntil([&] { return game->interactive() && arrived(); })) << joined(server->log());
    injector().get<BaseSignal>(std::string("GoToTournamentsSignal"))->dispatch();
    ASSERT_TRUE(runUntil([&] { return card() && card()->selection(); })) << joined(server->log());
    lobby::SlotsTournamentMediator* offered = card();
    EXPECT_EQ(offered->spec()->specId, 110);
    EXPECT_EQ(offered->selection()->gameId, 90110) << "the server's open game of the machine";
    EXPECT_GE(count(server->log(), "POST /slots/tournaments/available 200"), 1u);

    // The terms of the demo tournament and a game that has not started: the full five minutes.
    runFrames(30);
    EXPECT_EQ(offered->joinButtonLabel()->text(), "JOIN");
    EXPECT_EQ(offered->frontTimerLabel()->text(), LocUtil::millisToTimer(300'000));
    EXPECT_EQ(offered->buyInAmount()->value(), 1000);
    EXPECT_EQ(offered->maxPrizeLabel()->text(), "8.5");
    EXPECT_EQ(offered->prizeDenomLabel()->text(), "THOUSAND");
    EXPECT_DOUBLE_EQ(offered->timerBar()->width(), 252.72);

    // The card as drawn.
    const PixelBuffer frame = savePng("lobby_tournament_card.png");
    auto button = offered->gameButton();
    ASSERT_TRUE(button);
    const double toWindow = frame.width() / game->application().stage().stageWidth();
    const Point corner = button->localToGlobal({0, 0});
    const int left = static_cast<int>(corner.x * toWindow);
    const int top = static_cast<int>(corner.y * toWindow);
    const int width = static_cast<int>(button->width() * toWindow);
    const int height = static_cast<int>(button->height() * toWindow);
    PixelBuffer shown(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) shown.setPixel(x, y, frame.pixel(left + x, top + y));
    testing::expectMatchesGolden(shown, "app/lobby/golden/tournament_card.png");

    // The guest's chips pay the entry fee: a touch sits at the tournament, once.
    press(*button);
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /slots/sitAtTournament 200") > 0; }))
        << joined(server->log());
    runFrames(30);
    EXPECT_EQ(count(server->log(), "POST /slots/sitAtTournament 200"), 1u) << joined(server->log());
    EXPECT_EQ(LobbyView::instance(), nullptr) << "the lobby is gone";
}

}  // namespace
}  // namespace lumi
