#pragma once

// The game against the local game server with a guest seated at the demo machine: the slot
// screen, its flow controller and bar, the server's test controls, and the frames of the run
// kept as PNGs beside the test binary (one per run also compared with a golden image).
#include <httplib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/context/SceneGameContext.h"
#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "server/model/LoginModel.h"
#include "server/processes/PlaySlots.h"
#include "slotscreen/mediator/slots/SlotsTemplateMediator.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"
#include "SlotScreenEndToEnd.h"
#include "support/GoldenImage.h"

namespace lumi::testing {

class SlotScreenRun : public SlotScreenEndToEndTest {
protected:
    static constexpr int32_t DEMO_MACHINE = kDemoMachine;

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
        control("stops", {{"specId", std::to_string(DEMO_MACHINE)}, {"stops", initialStops}});
        injector().get<ViewLayerManager>()->layerAddChild("hidden", std::make_shared<PlaySlots>(DEMO_MACHINE, -1));
        ASSERT_TRUE(runUntil([&] {
            auto screen = slotScreen();
            return screen && (screen->isLoaded() || screen->tornDown());
        })) << joined(server->log());
        ASSERT_TRUE(slotScreen()->isLoaded()) << joined(server->log());
        ASSERT_TRUE(runUntil([&] { return currentState() == "idle"; })) << currentState();
    }
    // A test control of the local server ("_devserver/" + path) from the loopback address.
    std::string control(const std::string& path, const httplib::Params& fields) {
        httplib::Client client("127.0.0.1", std::stoi(server->url().substr(server->url().rfind(':') + 1)));
        client.set_read_timeout(10);
        const auto answer = client.Post(("/_devserver/" + path).c_str(), fields);
        EXPECT_TRUE(answer && answer->status == 200) << path << ": " << (answer ? answer->body : "no answer");
        return answer ? answer->body : std::string();
    }
    // That many frames, each followed by a short wait for the server's answers.
    void frames(int n) {
        runUntil([&n] { return n-- <= 0; });
    }
    // Frames at the normal pace for that long on the game's frame clock.
    void play(double seconds) { frames(static_cast<int>(seconds / game->config().fixedStep + 0.5)); }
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
