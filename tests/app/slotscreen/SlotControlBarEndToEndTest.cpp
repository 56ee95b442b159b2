// The slot machine's control bar over the local game server: bet presses as touches reach the
// bar's total bet and its sounds reach the game's mixer, the chips display follows the server's balance, and a guest who connects
// from the bar is logged in again at the game server and seated again at the same machine. The
// game runs offscreen in this process; the social network is the platform's scriptable fake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "SlotScreenEndToEnd.h"
#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/signals/BaseSignal.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/inject/MediatorMap.h"
#include "platform/native/facebook/FakeFacebookSdk.h"
#include "platform/trace/DebugTraceCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "server/model/LoginModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slotscreen/mediator/slots/SlotsTemplateControlsMediator.h"
#include "resources/sounds/MiniSoundManager.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"
#include "support/GoldenImage.h"
#include "support/RecordingConsole.h"

namespace lumi {
namespace {

using testing::count;
using testing::joined;

class SlotControlBarEndToEndTest : public testing::SlotScreenEndToEndTest {
protected:
    // Seated at the demo machine, its bar laid out with its controller and the flow at rest
    // (the bet may change).
    void seatAtRest() {
        auto screen = seat();
        ASSERT_TRUE(screen && screen->isLoaded()) << joined(server->log());
        bar = std::dynamic_pointer_cast<SlotsTemplateControlsView>(screen->controlsView());
        ASSERT_TRUE(bar);
        screen->doIntro();
        ASSERT_TRUE(runUntil([&] { return bar->canChangeBet(); })) << "the flow never reached its rest";
        runFrames(30);
        mediator = std::dynamic_pointer_cast<SlotsTemplateControlsMediator>(context()->mediatorMap().mediatorOf(bar));
        ASSERT_TRUE(mediator) << "the casino wiring paired the bar with its controller";
    }
    std::string totalBet() {
        auto odometer = bar->getControlAs<IOdometer>("TotalBet");
        return odometer ? odometer->text() : "(none)";
    }
    // The server's balance for the player, and the player data until the game holds it (an
    // answer already on its way may still carry the one before).
    void serverBalance(double chips) {
        auto login = injector().get<LoginModel>();
        setPlayer({{"userId", *login->userId}, {"chips", std::to_string(static_cast<int64_t>(chips))}});
        refreshPlayerData();
        auto player = injector().get<VTGSlotsPlayerModel>();
        ASSERT_TRUE(runUntil([&] { return player->tableBalance() == chips; })) << joined(server->log());
        runFrames(2);
    }
    std::string chips() { return bar->playerChipsAmount() ? bar->playerChipsAmount()->text() : "(none)"; }

    std::shared_ptr<SlotsTemplateControlsView> bar;
    std::shared_ptr<SlotsTemplateControlsMediator> mediator;
};

TEST_F(SlotControlBarEndToEndTest, bet_presses_and_the_servers_balance_reach_the_bars_labels) {
    ASSERT_TRUE(start()) << "no offscreen renderer";
    seatAtRest();
    ASSERT_EQ(bar->lineBet(), 200) << "the demo's default line bet";
    auto player = injector().get<VTGSlotsPlayerModel>();
    auto login = injector().get<LoginModel>();
    ASSERT_TRUE(player && login && login->userId);
    std::vector<double> announced;
    Connection betSet = bar->betAmountSetSignal().add([&](const ValueList& args) {
        announced.push_back(args.empty() ? -1 : Coercion::toNumber(args[0]));
    });

    // The demo's valid line bets are 100, 200, 500 and 1000, its bet multiplier 20; the
    // guest starts with 250,000 chips.
    struct Press {
        const char* button;
        double chips;  // the server's balance before the press, or 0 to keep it
        double lineBet;
        const char* totalBet;
        std::vector<double> announced;
        std::set<std::string> heard;  // of the bet sounds, what reached the mixer
    };
    const Press presses[] = {
        {"RaiseBetButton", 0, 500, "10,000", {500}, {"Bet", "IncrBet2"}},
        {"LowerBetButton", 0, 200, "4,000", {200}, {"Bet", "IncrBet1"}},
        {"LowerBetButton", 0, 100, "2,000", {100}, {"Bet", "IncrBet0"}},
        {"LowerBetButton", 0, 100, "2,000", {}, {}},  // at the first bet: the same bet again, silently
        {"MaxBetButton", 0, 1000, "20,000", {1000}, {"MaxBet"}},
        {"RaiseBetButton", 0, 1000, "20,000", {}, {}},  // at the last bet
        {"MaxBetButton", 600, 500, "10,000", {500}, {"MaxBet"}},  // the line bet the balance covers, downwards
        {"MaxBetButton", 50, 100, "2,000", {100}, {"MaxBet"}},  // below every line bet: the first
    };
    // The bar's sounds play on its own sound manager into the game's silent mixer.
    const std::shared_ptr<Mixer> mixer = game->audio().mixer();
    auto* silent = dynamic_cast<NullAudioBackend*>(&mixer->backend());
    ASSERT_TRUE(silent && bar->localSoundManager());
    const std::vector<std::string> betSounds{"Bet", "MaxBet", "IncrBet0", "IncrBet1", "IncrBet2", "IncrBet3"};
    std::set<std::string> heard;
    float loudest = 0;
    auto listen = [&] {
        for (const std::string& name : betSounds) {
            if (bar->localSoundManager()->isSoundPlaying(name)) heard.insert(name);
        }
        for (float sample : silent->lastOutput()) loudest = std::max(loudest, std::fabs(sample));
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(p.button) + " to " + p.totalBet);
        if (p.chips > 0) {
            serverBalance(p.chips);
        }
        // The sounds of the press before have ended.
        ASSERT_TRUE(runUntil([&] {
            return std::none_of(betSounds.begin(), betSounds.end(),
                                [&](const std::string& name) { return bar->localSoundManager()->isSoundPlaying(name); });
        }));
        announced.clear();
        heard.clear();
        loudest = 0;
        auto pressed = bar->getControl(p.button);
        ASSERT_TRUE(pressed);
        tap(*pressed);
        for (int i = 0; i < 10; ++i) {
            runFrames(1);
            listen();
        }
        EXPECT_EQ(bar->lineBet(), p.lineBet);
        EXPECT_EQ(totalBet(), p.totalBet);
        EXPECT_EQ(announced, p.announced);
        EXPECT_EQ(heard, p.heard);
        if (!p.heard.empty()) {
            EXPECT_GT(loudest, 0.01f) << "the mixer played them";
        }
        if (p.lineBet == 1000 && !p.announced.empty()) {
            // The bar at the highest bet: a frame kept, and its strip checked by pixels.
            const PixelBuffer frame = savePng("slot-bar-max-bet.png");
            const PixelBuffer strip = testing::cropped(frame, 0, 600, frame.width(), 120);
            testing::keepPicture(strip, std::string(LUMI_ARTIFACT_DIR) + "/slot-bar-max-bet-strip.png");
            testing::expectMatchesGolden(strip, "app/slotscreen/golden/slot_bar_max_bet.png");
        }
    }
    EXPECT_EQ(chips(), "50") << "the chips display follows the server's balance";

    // A balance from the server reaches the chips display.
    serverBalance(1234567);
    EXPECT_EQ(chips(), "1,234,567");
    savePng("slot-bar-chips.png");
    EXPECT_EQ(count(server->log(), "GET /latest_version "), 1u) << "no session restart\n" << joined(server->log());
}

// A guest at the demo machine presses the bar's connect button and the notice's first button:
// the social network's login (the fake's), then "user/login" with its token and "slots/sit"
// for the same machine, then the "GREAT JOB!" box; the offer is gone for the connected player.
// The token reaches no console line, trace line or server log line.
TEST_F(SlotControlBarEndToEndTest, a_guest_connects_from_the_bar_and_is_logged_in_and_seated_again) {
    const std::string token = "EAAB-bar-connect-token-0x51";
    DebugTraceCapture trace;
    // No token held at the start: the session is a guest's.
    FakeFacebookSdk* sdk = startWithFakeFacebook();
    ASSERT_TRUE(sdk) << "no offscreen renderer";
    auto console = recordConsole();
    ASSERT_TRUE(console);
    seatAtRest();
    auto login = injector().get<LoginModel>();
    ASSERT_EQ(login->sn(), std::optional<std::string>("guest"));
    ASSERT_TRUE(bar->facebookButtonGroup() && bar->facebookReward());
    EXPECT_TRUE(bar->facebookButtonGroup()->visible()) << "the offer to a guest";
    EXPECT_TRUE(bar->facebookReward()->visible()) << "and its reward to an account that never migrated";

    // The player spends a second and a half in the network's login dialog.
    sdk->scriptLogin(FakeFacebookSdk::LOGIN_READ, FacebookResult{true, false, ""}, FacebookAccessToken{token},
                     Timing::after(90));
    scriptFacebookUser(*sdk, R"({"id":"20251","name":"Grace Hopper","first_name":"Grace"})");
    int challenges = 0, ftue = 0;
    Connection challenge =
        injector().get<BaseSignal>("CheckChallengeProgressSignal")->add([&](const ValueList&) { ++challenges; });
    Connection ftueChecked = bar->checkFtueSignal().add([&](const ValueList&) { ++ftue; });
    const std::size_t pressedAt = server->log().size();

    auto connect = bar->getControl("FacebookConnectButton");
    ASSERT_TRUE(connect);
    press(*connect);
    ASSERT_TRUE(runUntil([&] { return messageBox() != nullptr; })) << "no notice";
    auto notice = messageBox();
    ASSERT_TRUE(notice->titleLabel() && notice->messageButton1());
    EXPECT_EQ(notice->titleLabel()->text(), "NOTICE!");
    press(*notice->messageButton1());
    ASSERT_TRUE(runUntil([&] {
        auto box = messageBox();
        return box && box->titleLabel() && box->titleLabel()->text() == "GREAT JOB!";
    })) << joined(console->lines) << (messageBox() && messageBox()->titleLabel() ? messageBox()->titleLabel()->text() : "no box");
    runFrames(30);
    savePng("slot-bar-connected.png");

    const testing::Lines log = server->log();
    SCOPED_TRACE(joined(log));
    EXPECT_EQ(count(log, "POST /user/login 200", pressedAt), 1u);
    EXPECT_EQ(count(log, "POST /slots/sit 200", pressedAt), 1u) << "seated again";
    const std::size_t loginAt = [&] {
        for (std::size_t i = pressedAt; i < log.size(); ++i)
            if (log[i].find("POST /user/login") != std::string::npos) return i;
        return log.size();
    }();
    EXPECT_EQ(count(log, "POST /slots/sit 200", loginAt), 1u) << "after the login";
    EXPECT_EQ(login->sn(), std::optional<std::string>("facebook"));
    auto box = messageBox();
    ASSERT_TRUE(box->messageLabel());
    EXPECT_EQ(box->messageLabel()->text(), "YOU HAVE CONNECTED TO FACEBOOK!");
    EXPECT_FALSE(bar->facebookButtonGroup()->visible()) << "no offer to a connected player";
    EXPECT_EQ(connect->parent().get(), bar->facebookButtonGroup().get()) << "the connect button goes with its group";
    EXPECT_FALSE(bar->facebookReward()->visible());
    EXPECT_FALSE(injector().get<IPlayerService>()->disablePlayerUpdate()) << "updates resumed";
    EXPECT_EQ(slotScreen()->specId(), kDemoMachine);

    // A box of one button shows it as its third.
    ASSERT_TRUE(box->messageButton3() && box->messageButton3()->visible());
    press(*box->messageButton3());
    runUntil([&] { return challenges > 0 && !messageBox(); });
    runFrames(5);
    EXPECT_EQ(challenges, 1);
    EXPECT_EQ(ftue, 1);

    EXPECT_EQ(count(log, "GET /latest_version "), 1u) << "no session restart";
    testing::expectInNoLine(token, log, *console, trace);
}

}  // namespace
}  // namespace lumi
