#pragma once

// The game against the local game server with a guest seated at the demo machine: the slot
// screen, its flow controller and bar, the server's script control, and the frames of the run
// kept as PNGs beside the test binary (one per run also compared with a golden image).
#include <httplib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/context/SceneGameContext.h"
#include "server/model/LoginModel.h"
#include "server/service/ISlotsService.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/model/SlotsBankModel.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/util/ReelEngine.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"
#include "support/GoldenImage.h"
#include "SlotScreenEndToEnd.h"

namespace lumi::testing {

class SlotScreenRun : public SlotScreenEndToEndTest {
protected:
    static constexpr int32_t DEMO_MACHINE = kDemoMachine;

    void TearDown() override {
        // What the server could not answer explains a screen that went away.
        if (HasFailure() && server) {
            for (const auto& line : server->log()) {
                if (line.find(" 404") != std::string::npos) std::fprintf(stderr, "server: %s\n", line.c_str());
            }
        }
        SlotScreenEndToEndTest::TearDown();
    }
    std::shared_ptr<SlotsTemplateMediator> flow() {
        return std::dynamic_pointer_cast<SlotsTemplateMediator>(context()->mediatorMap().mediatorOf(slotScreen()));
    }
    SlotsTemplateControlsView* bar() { return SlotsTemplateControlsView::instance(); }
    // The flow's state as the screen's context names it.
    std::string currentState() {
        auto screen = slotScreen();
        const Value state = screen ? screen->getContextValue(SlotsTemplateMediator::CURRENT_STATE) : Value();
        return state.asString() ? std::string(*state.asString()) : std::string("<none>");
    }
    std::string userId() {
        auto login = injector().get<LoginModel>();
        return login && login->userId ? *login->userId : std::string();
    }

    // The guest signed in, with the player data in.
    void signIn() {
        ASSERT_TRUE(start()) << "no offscreen renderer";
        ASSERT_TRUE(runUntil([&] { return game->interactive() && count(server->log(), "POST /common/playerData 200") > 0; }))
            << joined(server->log());
        ASSERT_FALSE(userId().empty());
    }
    // The play step seats the guest at the demo machine, its reels at the initial stops; its
    // screen laid out and the intro played into idle.
    void playDemoMachine(const std::string& initialStops = "0,0,0,0,0") {
        serverControl("stops", {{"specId", std::to_string(kDemoMachine)}, {"stops", initialStops}});
        auto screen = seat();
        ASSERT_TRUE(screen && screen->isLoaded()) << joined(server->log());
        ASSERT_TRUE(runUntil([&] { return currentState() == "idle"; })) << currentState();
    }
    // Signed in with plenty of chips, seated at the demo machine and through its intro.
    void playDemoMachineRich() {
        signIn();
        control("player", {{"userId", userId()}, {"chips", "10000000"}});
        playDemoMachine();
        frames(40);  // the intro's fade-in
    }
    // A test control of the local server ("_devserver/" + path); its answer's body.
    std::string control(const std::string& path, const httplib::Params& fields) { return serverControl(path, fields); }
    // That many frames, each followed by a short wait for the server's answers.
    void frames(int n) {
        runUntil([&n] { return n-- <= 0; });
    }
    // Frames at the normal pace for that long on the game's frame clock.
    void play(double seconds) { frames(static_cast<int>(seconds / game->config().fixedStep + 0.5)); }
    // Queues the answer of the guest's next spin at the demo machine ("_devserver/script").
    void scriptSpin(httplib::Params fields) {
        fields.emplace("userId", userId());
        fields.emplace("specId", std::to_string(kDemoMachine));
        const std::string body = serverControl("script", fields);
        EXPECT_NE(body.find("\"OK\""), std::string::npos) << body;
    }
    // One paid spin as the flow's spin states will play it: the screen's reels start, the bet
    // goes to the local server through the slots service, and once the reel engine's minimum
    // spin time has passed and the answer is in, the screen stops the reels on it. `each` runs
    // after every frame. The answer; none when none came.
    std::shared_ptr<SlotsBetResponse> spinOnce(const std::function<void()>& each = {}) {
        auto screen = slotScreen();
        std::shared_ptr<SlotsBetResponse> answer;
        auto heard = injector().get<BetableSlotsBetResponseSignal>()->add([&answer](const ValueList& values) {
            if (!values.empty()) answer = values[0].asHost<SlotsBetResponse>();
        });
        screen->spin();
        injector().get<ISlotsService>()->bet(bar()->lineBet(), screen->spec()->paylines(),
                                             injector().get<SlotsBankModel>()->id);
        int spun = 0;
        const int minimum = static_cast<int>(screen->reelEngine()->defaultSpinTime / game->config().fixedStep);
        runUntil([&] { return answer && spun >= minimum; }, [&] {
            ++spun;
            if (each) each();
        });
        heard.disconnect();
        if (!answer || !answer->window) return nullptr;
        screen->onSymbolHit(answer->reelSetName, *answer->window);
        screen->stopWindow(answer->reelSetName, *answer->window, Value(), answer->outcomes,
                           answer->stops.value_or(std::vector<int32_t>{}), false, answer->machineExtraInfo);
        return answer;
    }
    // Frames until the reels report that all have stopped.
    bool untilReelsStopped(const std::function<void()>& each = {}) {
        bool stopped = false;
        auto heard = slotScreen()->reelEngine()->signals.reelsStopped->add([&stopped](const ValueList&) { stopped = true; });
        runUntil([&] { return stopped || !slotScreen(); }, each);
        heard.disconnect();
        return stopped;
    }
    // The index of the first log line at or after `from` holding the text; the log's size when none.
    std::size_t lineOf(const std::string& text, std::size_t from = 0) {
        const auto log = server->log();
        for (std::size_t i = from; i < log.size(); ++i) {
            if (log[i].find(text) != std::string::npos) return i;
        }
        return log.size();
    }
};

}  // namespace lumi::testing
