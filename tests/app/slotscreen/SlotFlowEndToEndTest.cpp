// The slot flow on the local game server: the intro into idle, the paytable opened as the
// settings menu opens it, paged with its arrows and closed, the store offer to a player short
// of the total bet, and the leave to the lobby, with the server's requests in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/signals/BaseSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/signals/ShowPaytableSignal.h"
#include "core/util/i18n/Translation.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/ui/Button.h"
#include "slotscreen/view/slots/SlotsTemplatePaytableView.h"
#include "SlotScreenRun.h"

namespace lumi::testing {
namespace {

class SlotFlowEndToEndTest : public SlotScreenRun {
protected:
    std::shared_ptr<SlotsTemplatePaytableView> paytable() { return bar() ? bar()->paytableView() : nullptr; }
    std::shared_ptr<DisplayObject> paytableButton(const char* name) { return paytable()->getControl(name); }
    bool lobbyShown() {
        auto game = injector().get<ViewLayerManager>()->getLayer("game");
        for (int i = 0; game && i < game->numChildren(); ++i) {
            if (std::dynamic_pointer_cast<LobbyView>(game->getChildAt(i))) return true;
        }
        return false;
    }
};

TEST_F(SlotFlowEndToEndTest, the_intro_leads_to_idle_the_paytable_pages_and_closes_and_the_leave_reaches_the_lobby) {
    signIn();
    const std::size_t seated = server->log().size();
    playDemoMachine();
    frames(40);  // the intro's fade-in
    EXPECT_EQ(currentState(), "idle");
    ASSERT_TRUE(bar() && bar()->helpPaysButton());
    EXPECT_TRUE(bar()->helpPaysButton()->isEnabled()) << "idle listens for the paytable";
    auto spinText = bar()->getContextValue("spinButtonText").asHost<Translation>();
    ASSERT_TRUE(spinText);
    EXPECT_EQ(spinText->raw(), "{UI.slots_spin}");
    expectMatchesGolden(savePng("slot-flow-idle.png"), "app/slotscreen/golden/slot-flow-idle.png");

    // As the settings menu asks for it.
    injector().get<ShowPaytableSignal>("ShowPaytableSignal")->dispatch(Value(0));
    ASSERT_TRUE(runUntil([&] { return currentState() == "show_paytable" && paytable()->visible(); })) << currentState();
    frames(10);
    EXPECT_EQ(paytable()->page(), 0);
    EXPECT_FALSE(bar()->helpPaysButton()->isEnabled()) << "no paytable request outside idle";
    savePng("slot-flow-paytable-page-0.png");

    tap(*paytableButton("LeftArrowButton"));
    ASSERT_TRUE(runUntil([&] { return paytable()->page() == 2; })) << "left of the first page";
    frames(60);  // the page animation
    savePng("slot-flow-paytable-page-2.png");

    tap(*paytableButton("CloseButton"));
    ASSERT_TRUE(runUntil([&] { return currentState() == "idle" && !paytable()->visible(); })) << currentState();
    EXPECT_TRUE(bar()->helpPaysButton()->isEnabled());

    injector().get<BaseSignal>("LeaveSignal")->dispatch();
    ASSERT_TRUE(runUntil([&] { return lobbyShown(); })) << joined(server->log());
    frames(30);
    savePng("slot-flow-lobby.png");
    EXPECT_FALSE(slotScreen()) << "the screen is gone";

    // The sit, then the leave, and no spin between them.
    const std::size_t sit = lineOf("POST /slots/sit 200", seated);
    const std::size_t leave = lineOf("POST /slots/leave 200", sit);
    EXPECT_LT(sit, leave) << joined(server->log());
    EXPECT_LT(leave, server->log().size()) << joined(server->log());
    EXPECT_EQ(count(server->log(), "POST /slots/dospin", seated), 0u);
}

TEST_F(SlotFlowEndToEndTest, a_player_short_of_the_total_bet_is_offered_the_store_half_a_second_into_idle) {
    signIn();
    // The demo's total bet is 200 x 20 = 4,000.
    setPlayer({{"userId", userId()}, {"chips", "1000"}});
    int offers = 0;
    auto connection = injector().get<PopupSignal>("ShowStoreSignal")->add([&offers](const ValueList&) { ++offers; });
    playDemoMachine();
    EXPECT_EQ(offers, 0) << "not at once";
    int idleFrames = 0;
    ASSERT_TRUE(runUntil([&] { return offers > 0; }, [&] { ++idleFrames; }));
    EXPECT_GE(idleFrames * game->config().fixedStep, 0.5 - game->config().fixedStep);
    EXPECT_LT(idleFrames * game->config().fixedStep, 1.0);
    frames(30);
    EXPECT_EQ(offers, 1);
    EXPECT_EQ(currentState(), "idle");
    savePng("slot-flow-store-offer.png");
}

}  // namespace
}  // namespace lumi::testing
