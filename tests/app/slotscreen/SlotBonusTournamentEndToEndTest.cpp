// The bonus game and the tournament end on the local game server: a scripted bonus outcome
// played through the demo pick game (continue tap, three picks, a stage change and the
// reveals), the balance rising at its summary; a tournament whose end passes while the
// machine idles, its result shown and the leave to the lobby.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/signals/BaseSignal.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/ui/Button.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "extras/view/slots/SlotsTournamentCompleteView.h"
#include "lobby/view/ChipSpinView.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "extras/view/slots/SlotsTemplatePickGameView.h"
#include "SlotScreenRun.h"

namespace lumi::testing {
namespace {

// Both tests drive the running game and check that the flow's state name, the balance in the
// player model and the server's request log agree. What the server will do is set through
// scriptSpin or control ahead of the step that waits for it. The flow is then polled with
// runUntil, because answers and animations take a varying number of frames. Each test notes the
// log's length before the part it checks, so later counts and searches skip the earlier requests.
constexpr int32_t kTournamentMachine = 110;

class SlotBonusTournamentEndToEndTest : public SlotScreenRun {
protected:
    bool lobbyShown() {
        auto game = injector().get<ViewLayerManager>()->getLayer("game");
        for (int i = 0; game && i < game->numChildren(); ++i) {
            if (std::dynamic_pointer_cast<LobbyView>(game->getChildAt(i))) return true;
        }
        return false;
    }
    double balance() { return injector().get<VTGSlotsPlayerModel>()->tableBalance(); }
    // A real touch on the control of the bonus screen.
    void tapOn(BaseLayoutView& screen, const char* name) {
        auto control = screen.getControl(name, true);
        ASSERT_TRUE(control) << name;
        tap(*control);
    }
};

TEST_F(SlotBonusTournamentEndToEndTest, a_bonus_game_is_picked_and_its_payout_reaches_the_balance_at_the_summary) {
    signIn();
    control("player", {{"userId", userId()}, {"chips", "10000000"}});
    playDemoMachine();
    frames(40);  // the intro's fade-in
    const std::size_t before = server->log().size();
    // The demo bar bets 4,000 a spin; a line win of 2,000 and the demo pick game, whose picks
    // win 5,000 and a progressive 25,000.
    scriptSpin({{"outcomes", R"([{"outcome": "win", "payout": 2000, "payline": [1, 1, 1, 1, 1]},
                                 {"outcome": "bonus", "bonusResult": {"name": "Pick"}}])"}});
    const double ending = 10'000'000 - 4'000 + 2'000 + 30'000;
    tap(*bar()->spinButton());
    ASSERT_TRUE(runUntil([&] {
        auto screen = slotScreen();
        return currentState() == "bonus_game" && screen->bonusGameView() && screen->bonusGameView()->isLoaded();
    })) << currentState();
    auto pick = std::dynamic_pointer_cast<SlotsTemplatePickGameView>(slotScreen()->bonusGameView());
    ASSERT_TRUE(pick) << "the machine names the pick game";
    EXPECT_EQ(pick->getStageCount(), 2);
    EXPECT_EQ(balance(), ending - 30'000) << "the spin's win without the bonus";
    EXPECT_EQ(flow()->postBonusBalance(), ending);
    play(1);
    ASSERT_TRUE(pick->getControl("ContinuePage", true) && pick->getControl("ContinuePage")->visible());
    savePng("slot-bonus-continue.png");

    tapOn(*pick, "ContinuePage");
    play(1);
    EXPECT_FALSE(pick->getControl("ContinuePage")->visible());
    // Items touched out of order give the prizes in the server's order.
    tapOn(*pick, "Stage0_Pick3");
    play(0.5);
    EXPECT_EQ(pick->getContextValue("PrimaryPrizeType").asString().value_or(""), "PICKS");
    tapOn(*pick, "Stage0_Pick1");
    play(2);
    EXPECT_EQ(pick->getContextValue("CurrentStage").asNumber().value_or(-1), 0);
    EXPECT_EQ(pick->getContextValue("PrizeTotal").asNumber().value_or(0), 5'000);
    EXPECT_EQ(pick->getContextValue("RevealStage").asNumber().value_or(-1), 0) << "stage 0 revealed on leaving";
    savePng("slot-bonus-stage1.png");
    tapOn(*pick, "Stage1_Pick2");
    ASSERT_TRUE(runUntil([&] { return currentState() == "bonus_game_summary"; })) << currentState();
    EXPECT_EQ(pick->getContextValue("PrizeTotal").asNumber().value_or(0), 25'000 + 5'000);
    EXPECT_EQ(pick->getContextValue("RevealStage").asNumber().value_or(-1), 1);
    EXPECT_EQ(balance(), ending);
    play(0.5);  // the bonus frame's show, within the second before the outro
    EXPECT_EQ(currentState(), "bonus_game_summary");
    expectMatchesGolden(savePng("slot-bonus-summary.png"), "app/slotscreen/golden/slot-bonus-summary.png");
    ASSERT_TRUE(runUntil([&] { return currentState() == "idle"; })) << currentState();
    EXPECT_FALSE(slotScreen()->bonusGameView()) << "removed at the outro";
    EXPECT_EQ(balance(), ending) << "booked once";
    EXPECT_EQ(count(server->log(), "POST /slots/dospin 200", before), 1u) << joined(server->log());
}

TEST_F(SlotBonusTournamentEndToEndTest, a_tournament_ending_in_idle_shows_its_result_and_leaves_to_the_lobby) {
    signIn();
    const std::size_t seated = server->log().size();
    auto screen = seat(kTournamentMachine);
    ASSERT_TRUE(screen && screen->isLoaded()) << joined(server->log());
    ASSERT_TRUE(runUntil([&] { return currentState() == "idle"; })) << currentState();
    EXPECT_EQ(injector().get<SlotsBankModel>()->state(), "TOURNAMENT_IN_PROGRESS");
    control("tournament", {{"userId", userId()}, {"specId", std::to_string(kTournamentMachine)}, {"endsInMs", "100"}});
    int spinnerShown = 0;
    auto spinner = injector().get<BaseSignal>("ShowSpinnerSignal")->add([&](const ValueList&) { ++spinnerShown; });
    ASSERT_TRUE(runUntil([&] { return currentState() == "tournament_ended"; })) << currentState();
    EXPECT_GE(spinnerShown, 1);
    auto award = std::dynamic_pointer_cast<SlotsTournamentCompleteView>(bar()->tournamentAwardView());
    ASSERT_TRUE(award) << "the real award pop-up";
    ASSERT_TRUE(runUntil([&] { return award->popupVisible(); })) << joined(server->log());
    auto reward = award->reward();
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->gameId, injector().get<SlotsBankModel>()->id);
    EXPECT_FALSE(reward->refund);
    EXPECT_TRUE(award->isLoaded());
    auto place = std::dynamic_pointer_cast<ui::Label>(award->placeLabel());
    ASSERT_TRUE(place) << (award->placeLabel() ? "not a label" : "no PlaceLabel");
    EXPECT_EQ(place->text(), "1ST PLACE");
    ASSERT_TRUE(award->totalWon());
    EXPECT_EQ(award->totalWon()->value(), reward->chips);
    play(0.5);  // "OnShow"
    savePng("slot-tournament-award.png");

    const std::size_t collected = server->log().size();
    auto chipSpin = std::dynamic_pointer_cast<ChipSpinView>(IChipSpinView::instance());
    tapOn(*award, "CollectButton");
    ASSERT_TRUE(chipSpin);
    play(0.3);
    EXPECT_GT(chipSpin->nextIndex(), 0) << "the chips fly";
    // The leave step follows the last chip's landing.
    ASSERT_TRUE(runUntil([&] { return lineOf("POST /slots/leave 200", collected) < server->log().size(); }))
        << joined(server->log());
    ASSERT_TRUE(runUntil([&] { return lobbyShown(); })) << joined(server->log());
    spinner.disconnect();
    frames(20);
    savePng("slot-tournament-lobby.png");
    // The tournament sit, the polls that brought the end, then the leave.
    const std::size_t sit = lineOf("POST /slots/sitAtTournament 200", seated);
    const std::size_t result = lineOf("tournament result 1", sit);
    const std::size_t accepted = lineOf("POST /common/acceptReward 200", collected);
    const std::size_t leave = lineOf("POST /slots/leave 200", accepted);
    EXPECT_LT(accepted, leave) << "claimed before the leave; " << joined(server->log());
    EXPECT_LT(sit, result) << joined(server->log());
    EXPECT_LT(result, leave) << joined(server->log());
    EXPECT_LT(leave, server->log().size()) << joined(server->log());
    EXPECT_EQ(count(server->log(), "POST /slots/dospin", seated), 0u);
}

}  // namespace
}  // namespace lumi::testing
