/*
 * Checks how a PlaySlots step picks its sit request, opens the machine's screen and ends, with
 * fakes for the slots service, the slot bank, the sounds and the machine specs. A test places the
 * step on the "hidden" layer and runs a frame so that it asks for a seat. The service fake holds
 * the callbacks until the test answers with succeed or fail, and the test then dispatches the
 * screen's layout or load event. Fakes, signals and the view factory write into one log, bed.log,
 * so the order of calls across them can be compared.
 */
#include "server/processes/PlaySlots.h"

#include <gtest/gtest.h>

#include "core/error/ErrorManager.h"
#include "core/service/ISoundManager.h"
#include "core/signals/BaseSignal.h"
#include "core/view/ScreenEvents.h"
#include "platform/event/EventDispatcher.h"
#include "server/model/ISlotsBankModel.h"
#include "server/model/IGameScreenSpecs.h"
#include "server/processes/ShowLobbyView.h"
#include "server/processes/TryLogin.h"
#include "server/processes/TryRelogin.h"
#include "server/service/ISlotsService.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/server/support/SessionFlowBed.h"

using namespace lumi;
using lumi::testing::call;
using lumi::testing::Log;
using lumi::testing::NamedScreen;
using lumi::testing::SessionFlowBed;

namespace {

// Each id stands for a branch: 7 is a plain machine, 8 has the flag that turns a sit without a
// game into a tournament sit, and 9 names a view class that has no factory. Other ids, such as the
// 99 used below, give no spec.
class Machines : public IGameScreenSpecs {
public:
    std::optional<SlotMachineSpecInfo> getSlotsSpec(int32_t id) override {
        if (id == 7) return SlotMachineSpecInfo{"view.slots.SlotsTemplateView", "Gold", false};
        if (id == 8) return SlotMachineSpecInfo{"view.slots.SlotsTemplateView", "Cup", true};
        if (id == 9) return SlotMachineSpecInfo{"view.slots.Unregistered", "None", false};
        return std::nullopt;
    }
};

// One object plays three service interfaces, so one pair of callbacks serves whichever request
// came last. A second request before an answer overwrites the first one's pair.
class Slots : public ISlotsService, public ISlotsProgressiveService, public ISlotsTournamentsService {
public:
    explicit Slots(Log& log) : log_(log) {}
    void sit(int32_t spec, ServiceCallback s, ServiceCallback f) override { hold("sit " + std::to_string(spec), s, f); }
    void sitAtGame(int32_t spec, int32_t game, ServiceCallback s, ServiceCallback f) override {
        hold("sitAtGame " + std::to_string(spec) + " " + std::to_string(game), s, f);
    }
    void sitAtTournament(int32_t spec, ServiceCallback s, ServiceCallback f) override {
        hold("sitAtTournament " + std::to_string(spec), s, f);
    }
    bool alreadyAsking() const override { return false; }
    EventDispatcher& dispatcher() override { return dispatcher_; }
    States& states() override { return states_; }
    void getCurrentStates(ServiceCallback, ServiceCallback) override { log_.push_back("getCurrentStates"); }
    void getCurrentStateOf(int32_t, int32_t, ServiceCallback, ServiceCallback) override {}
    void expireAvailableTournaments() override { log_.push_back("expireAvailableTournaments"); }
    // Like a service, a request's callbacks are let go once one has run.
    void succeed() {
        // The callback moves to a local before it runs, so a request made from inside it can store
        // new callbacks in the members without destroying the one being executed.
        auto s = std::move(success);
        failure = nullptr;
        call(s, std::vector<Value>{});
    }
    void fail() {
        auto f = std::move(failure);
        success = nullptr;
        call(f, std::vector<Value>{});
    }
    ServiceCallback success, failure;

private:
    void hold(std::string line, ServiceCallback s, ServiceCallback f) {
        log_.push_back(std::move(line));
        success = std::move(s);
        failure = std::move(f);
    }
    Log& log_;
    EventDispatcher dispatcher_;
    States states_;
};

class Bank : public ISlotsBankModel {
public:
    void resetGame() override {}
    Value initialStop() const override { return Value("1,2,3"); }
    std::shared_ptr<BaseSignal> slotsViewLoadedSignal() const override { return loaded; }
    std::shared_ptr<BaseSignal> doIntroSignal() const override { return intro; }
    std::shared_ptr<BaseSignal> loaded = std::make_shared<BaseSignal>("slotsViewLoaded");
    std::shared_ptr<BaseSignal> intro = std::make_shared<BaseSignal>("doIntro");
};

// Plays both the sound manager and the mini manager it hands out. While mini is null,
// getMiniSoundManager returns null for whatever name is asked, and that is the state of each test
// that doesn't set it.
class Music : public IMiniSoundManager, public ISoundManager {
public:
    explicit Music(Log& log) : log_(log) {}
    void fadeOutMusic(double seconds) override { log_.push_back("fadeOutMusic " + std::to_string(static_cast<int>(seconds))); }
    void stopMusic() override {}
    void setSoundVolume(double) override {}
    void setMusicVolume(double) override {}
    double masterVolume() const override { return 1; }
    void setMasterVolume(double) override {}
    std::shared_ptr<IMiniSoundManager> getMiniSoundManager(std::string_view) override { return mini; }
    void removeMiniSoundManager(std::string_view name) override { log_.push_back("remove " + std::string(name)); }
    void killMiniSoundManager(const std::shared_ptr<IMiniSoundManager>& manager) override {
        log_.push_back(manager && manager == mini ? "remove Music" : "remove another player");
    }
    std::shared_ptr<IMiniSoundManager> mini;

private:
    Log& log_;
};

class PlaySlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current manager is global and carries the interactive flag that one test sets, so
        // each test starts with a fresh one and TearDown takes it away.
        ErrorManager::setCurrent(std::make_shared<ErrorManager>());
        bed.in->mapInstance<IGameScreenSpecs>(std::make_shared<Machines>());
        bed.in->mapInstance<ISlotsService>(slots);
        bed.in->mapInstance<ISlotsProgressiveService>(slots);
        bed.in->mapInstance<ISlotsTournamentsService>(slots);
        bed.in->mapInstance<ISlotsBankModel>(bank);
        bed.in->mapInstance<ISoundManager>(music);
        for (const char* name : {"HideLoadingViewSignal", "GameInteractiveSignal", "ShowLoadingViewSignal"}) {
            auto signal = std::make_shared<BaseSignal>(name);
            connections.push_back(signal->add([this, name](const ValueList&) { bed.log.push_back(name); }));
            bed.in->mapInstance<BaseSignal>(signal, name);
        }
        connections.push_back(bank->loaded->add([this](const ValueList&) { bed.log.push_back("slotsViewLoaded"); }));
        connections.push_back(bank->intro->add([this](const ValueList&) { bed.log.push_back("doIntro"); }));
        bed.factories->add("view.slots.SlotsTemplateView", [this](Injector&, const Value& arguments) {
            const auto args = arguments.asObject();
            bed.log.push_back("screen " + std::to_string(static_cast<int>(args->get("specId").asNumber().value_or(0))) +
                              " " + std::string(args->get("theme").asString().value_or("")) + " " +
                              std::string(args->get("initialStop").asString().value_or("")));
            screen = std::make_shared<NamedScreen>("Slots");
            return std::static_pointer_cast<DisplayObject>(screen);
        });
    }
    void TearDown() override { ErrorManager::setCurrent(nullptr); }

    // Returns a weak pointer so that the test itself does not keep the step alive; the layer and
    // the service's callbacks are what may. A game of -1 means that no game was given.
    std::weak_ptr<PlaySlots> place(int32_t spec, int32_t game = -1) {
        auto step = std::make_shared<PlaySlots>(spec, game);
        bed.in->injectInto(*step);
        bed.layers->layerAddChild("hidden", step);
        return step;
    }
    bool logged(const std::string& line) const { return std::find(bed.log.begin(), bed.log.end(), line) != bed.log.end(); }
    // The lobby steps on "hidden", each checked to open at "SIT_FAILED".
    int sitFailedLobbies() {
        int lobbies = 0;
        for (int i = 0; i < bed.layer("hidden")->numChildren(); ++i) {
            if (auto lobby = std::dynamic_pointer_cast<ShowLobbyView>(bed.layer("hidden")->getChildAt(i))) {
                ++lobbies;
                EXPECT_EQ(lobby->section().value_or(""), "SIT_FAILED");
            }
        }
        return lobbies;
    }

    SessionFlowBed bed;
    std::shared_ptr<Slots> slots = std::make_shared<Slots>(bed.log);
    std::shared_ptr<Bank> bank = std::make_shared<Bank>();
    std::shared_ptr<Music> music = std::make_shared<Music>(bed.log);
    std::shared_ptr<NamedScreen> screen;
    std::vector<Connection> connections;
};

TEST_F(PlaySlotsTest, sits_by_game_id_or_tournament_and_leaves_hidden_on_its_first_frame) {
    struct Case {
        int32_t spec, game;
        const char* request;
    };
    // The game id wins over the tournament flag: 8 with game 41 sits at the game, and 8 asks for a
    // tournament when the game is -1. With neither, 7 makes the plain sit.
    for (const Case& c : {Case{7, 41, "sitAtGame 7 41"}, Case{8, 41, "sitAtGame 8 41"}, Case{8, -1, "sitAtTournament 8"},
                          Case{7, -1, "sit 7"}}) {
        bed.log.clear();
        auto step = place(c.spec, c.game);
        bed.frame();
        EXPECT_EQ(bed.log, Log{c.request});
        EXPECT_TRUE(bed.names("hidden").empty()) << "completed at once";
        EXPECT_FALSE(TryLogin::alreadyAttempting()) << "not a session step";
        EXPECT_FALSE(step.expired()) << "held by the service's callbacks";
        // Neither callback runs; dropping both releases this case's step before the next one is
        // placed.
        slots->success = slots->failure = nullptr;
    }
}

TEST_F(PlaySlotsTest, the_machines_screen_then_music_bank_signals_interactive_and_loading_screen) {
    // The fake now holds a shared pointer to itself, so it would never be destroyed unless the end
    // of the test resets mini.
    music->mini = music;
    place(7);
    bed.frame();
    slots->succeed();
    // Here 7 is the specId, "Gold" the theme from Machines and "1,2,3" the bank's initial stop.
    // Nothing else may be logged before the screen has its layout.
    EXPECT_EQ(bed.log, (Log{"sit 7", "screen 7 Gold 1,2,3"}));
    EXPECT_EQ(bed.names("game"), std::vector<std::string>{"Slots"});
    bed.log.clear();
    screen->dispatchEventWith(ScreenEvents::LAYOUT_COMPLETE);
    EXPECT_EQ(bed.log, (Log{"fadeOutMusic 1", "slotsViewLoaded", "getCurrentStates", "HideLoadingViewSignal"}));
    bed.frame();
    EXPECT_TRUE(logged("doIntro")) << "on the next frame";
    // The fade lasts one second, and the manager is removed when it is over: still there at 999
    // ms, gone at 1000.
    bed.advance(999);
    EXPECT_FALSE(logged("remove Music"));
    bed.advance(1);
    EXPECT_TRUE(logged("remove Music"));
    // The number of frames up to this signal is left open; the loop ends at the signal or gives up
    // after 40 frames.
    for (int i = 0; i < 40 && !logged("GameInteractiveSignal"); ++i) bed.frame();
    EXPECT_TRUE(logged("GameInteractiveSignal"));
    music->mini.reset();  // the fake is its own mini manager
}

TEST_F(PlaySlotsTest, an_interactive_run_asks_no_jackpot_states) {
    ErrorManager::current().setIsInteractive(true);
    place(7);
    bed.frame();
    slots->succeed();
    screen->dispatchEventWith(ScreenEvents::LAYOUT_COMPLETE);
    bed.frames(60);
    EXPECT_FALSE(logged("getCurrentStates"));
    EXPECT_FALSE(logged("GameInteractiveSignal"));
    EXPECT_FALSE(logged("fadeOutMusic 1")) << "no Music manager";
}

TEST_F(PlaySlotsTest, a_failed_sit_opens_the_lobby_unless_a_session_step_runs) {
    for (bool restarting : {false, true}) {
        SCOPED_TRACE(restarting);
        bed.log.clear();
        std::shared_ptr<TryRelogin> relogin;
        if (restarting) {
            // The relogin is made and held but never placed on a layer; being alive through the
            // loop body is enough to keep the lobby from opening.
            relogin = bed.in->instantiate<TryRelogin>();
        }
        place(7);
        bed.frame();
        slots->fail();
        EXPECT_TRUE(logged("expireAvailableTournaments"));
        EXPECT_FALSE(logged("HideLoadingViewSignal")) << "the lobby hides it";
        EXPECT_EQ(sitFailedLobbies(), restarting ? 0 : 1);
        bed.layers->layerRemoveChildren("hidden", 0, -1, Dispose::Yes);
    }
}

TEST_F(PlaySlotsTest, a_screen_whose_load_fails_fails_the_sit_and_a_later_layout_event_is_not_heard) {
    place(7);
    bed.frame();
    slots->succeed();
    bed.log.clear();
    screen->dispatchEventWith(ScreenEvents::LOAD_FAILED);
    // Comes after the failure on purpose: if the step still listened, "slotsViewLoaded" and
    // "HideLoadingViewSignal" would be in the log, as in the successful run.
    screen->dispatchEventWith(ScreenEvents::LAYOUT_COMPLETE);
    EXPECT_FALSE(logged("slotsViewLoaded")) << "the first of the two settles the step";
    EXPECT_FALSE(logged("HideLoadingViewSignal")) << "the lobby hides it";
    EXPECT_EQ(sitFailedLobbies(), 1);
    bed.layers->layerRemoveChildren("hidden", 0, -1, Dispose::Yes);
}

TEST_F(PlaySlotsTest, an_unknown_machine_or_screen_class_is_reported_and_fails_the_sit) {
    ErrorReportingReset reset;
    auto errors = RecordingErrorReporter::install();
    // Machines has no spec for 99, so the sit fails without an answer from the service fake.
    place(99);
    bed.frame();
    // The first frame runs the step and the second the lobby step it leaves on "hidden", which
    // puts the "Lobby" screen on "game".
    bed.frame();
    EXPECT_EQ(bed.names("game"), std::vector<std::string>{"Lobby"}) << "the failure path's lobby";
    bed.layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
    // Here the sit itself succeeds and the failure comes when the screen is to be built, as no
    // factory has this class name.
    place(9);
    bed.frame();
    slots->succeed();
    bed.frame();
    EXPECT_EQ(bed.names("game"), std::vector<std::string>{"Lobby"});
    ASSERT_EQ(errors->reports.size(), 2u);
    EXPECT_NE(errors->reports[0].message.value_or("").find("99"), std::string::npos);
    EXPECT_NE(errors->reports[1].message.value_or("").find("view.slots.Unregistered"), std::string::npos);
    ErrorReporting::setCurrent(nullptr);
    bed.frame();
    EXPECT_EQ(std::count(bed.log.begin(), bed.log.end(), "ShowLoadingViewSignal"), 2) << "the lobby, twice";
}

}  // namespace
