/*
 * Exercises the steps that bring a running game back to a logged-in state: GameRestart, TryRelogin
 * and TryRefresh, on one bed of fakes that write to bed.log. A restart clears layers, asks for the
 * static data version again, reloads, and then hands over to a relogin or, after a relogin was
 * tried, to the login screen; a relogin or ping that fails leads back to a restart. The tests
 * advance frames and time by hand. Live steps and the restarting flag are class-wide state, so
 * loops that may leave a step alive reset it between rounds.
 */
#include <gtest/gtest.h>

#include "core/record/FunctionValue.h"
#include "core/service/ISoundManager.h"
#include "core/signals/BaseSignal.h"
#include "core/view/GameIsRestarting.h"
#include "server/model/ISlotsBankModel.h"
#include "server/processes/ClearViews.h"
#include "server/processes/DoLogin.h"
#include "server/processes/GameRestart.h"
#include "server/processes/RestartSchedule.h"
#include "server/processes/ShowLoginView.h"
#include "server/processes/TryLogin.h"
#include "server/processes/TryRefresh.h"
#include "server/processes/TryRelogin.h"
#include "server/service/ServiceRegistry.h"
#include "src/server/support/SessionFlowBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// The "Music" prefix tells this manager's lines from FakeSounds's own "stopMusic" in the shared
// log.
class FakeMusic : public IMiniSoundManager {
public:
    explicit FakeMusic(Log& log) : log_(log) {}
    void fadeOutMusic(double seconds) override { log_.push_back("Music fadeOutMusic " + std::to_string(seconds)); }
    void stopMusic() override { log_.push_back("Music stopMusic"); }

private:
    Log& log_;
};

// Knows one mini manager, "Music", which is null until a test sets it. Removing it by that name
// clears the pointer, so a later lookup finds nothing.
class FakeSounds : public ISoundManager {
public:
    explicit FakeSounds(Log& log) : log_(log) {}
    void setSoundVolume(double) override {}
    void setMusicVolume(double) override {}
    double masterVolume() const override { return 1; }
    void setMasterVolume(double) override {}
    void stopMusic() override { log_.push_back("stopMusic"); }
    std::shared_ptr<IMiniSoundManager> getMiniSoundManager(std::string_view name) override {
        return name == "Music" ? music : nullptr;
    }
    void removeMiniSoundManager(std::string_view name) override {
        log_.push_back("remove " + std::string(name));
        if (name == "Music") music.reset();
    }
    std::shared_ptr<IMiniSoundManager> music;

private:
    Log& log_;
};

class FakeBank : public ISlotsBankModel {
public:
    explicit FakeBank(Log& log) : log_(log) {}
    void resetGame() override { log_.push_back("resetGame"); }

private:
    Log& log_;
};

// The session steps' bed with what a restart needs besides: the services' registry, the
// sounds, the slot bank, the spinner, loading and network-alert signals, all logged.
class RestartStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A flag outside the fixture that would survive a test that ends in the middle of a
        // restart, so it is cleared before and after each test.
        GameIsRestarting::set(false);
        bed.in->mapInstance(registry);
        bed.in->mapInstance<ISoundManager>(sounds);
        bed.in->mapInstance<ISlotsBankModel>(std::make_shared<FakeBank>(bed.log));
        for (const char* name : {"ShowLoadingViewSignal", "ShowSpinnerSignal", "HideSpinnerSignal"}) {
            auto signal = std::make_shared<BaseSignal>(name);
            connections.push_back(signal->add([this, name](const ValueList&) { bed.log.push_back(name); }));
            bed.in->mapInstance<BaseSignal>(signal, name);
        }
        networkError = std::make_shared<BaseSignal>("DisplayNativeNetworkErrorPopupSignal");
        // Keeps the whole argument list, since the maintenance test reads the code from the first
        // value and calls the retry function in the second.
        connections.push_back(networkError->add([this](const ValueList& v) { alerts.push_back(v); }));
        bed.in->mapInstance<BaseSignal>(networkError, "DisplayNativeNetworkErrorPopupSignal");
        bed.cache->setVersion("1.12.33");
        bed.cache->setStaticDataVersion("1");
        // The 1 in the path matches the static data version set just above, so the two have to
        // change together.
        bed.resources->content["Amf/Data/1/Data.amf"] = SpecStoreFixture::json(R"({"index": {}})");
        // A stored guest login, which a relogin sends and then waits for.
        bed.accounts->loggedIn = true;
        bed.login->setSn(std::string("guest"));
    }
    void TearDown() override { GameIsRestarting::set(false); }

    template <typename T, typename... A>
    std::shared_ptr<T> place(A&&... args) {
        auto step = std::make_shared<T>(std::forward<A>(args)...);
        bed.in->injectInto(*step);
        bed.layers->layerAddChild("hidden", step);
        return step;
    }
    template <typename T>
    int count(const char* layer) {
        int n = 0;
        auto l = bed.layer(layer);
        for (int i = 0; i < l->numChildren(); ++i) n += std::dynamic_pointer_cast<T>(l->getChildAt(i)) ? 1 : 0;
        return n;
    }
    bool logged(const std::string& line) const { return std::find(bed.log.begin(), bed.log.end(), line) != bed.log.end(); }
    // Frames until the restart's own steps have run: the tear-down, the version refresh
    // (answered with success), and the two loads.
    void runRestart() {
        // The two frames must come before succeed: the version is asked for during them, and the
        // answer needs a request to go to.
        bed.frames(2);
        bed.status->succeed();
        bed.frames(6);
    }

    SessionFlowBed bed;
    std::shared_ptr<ServiceRegistry> registry = std::make_shared<ServiceRegistry>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>(bed.log);
    std::shared_ptr<BaseSignal> networkError;
    std::vector<ValueList> alerts;
    std::vector<Connection> connections;
};

TEST_F(RestartStepsTest, a_restart_clears_reloads_and_logs_in_again) {
    sounds->music = std::make_shared<FakeMusic>(bed.log);
    // One old screen per layer shows what a restart clears: after the tear-down "overlay" still
    // has its screen, the others do not.
    for (const char* layer : {"hidden", "game", "hud", "popup", "overlay", "floater"}) {
        bed.layers->layerAddChild(layer, std::make_shared<NamedScreen>(std::string("old ") + layer));
    }
    bed.progress->setLoadSteps(4);
    bed.progress->setLoadStep(4);
    bed.player()->atTable(77);
    bed.player()->setTournamentPayout(120);
    auto restart = place<GameRestart>();

    // No frame has run yet: the flag, the progress, the loading screen and the clearing of
    // "hidden" are done as the step is placed. The other layers are checked two frames later.
    EXPECT_TRUE(GameIsRestarting::value());
    EXPECT_EQ(bed.progress->loadStep(), 0u);
    EXPECT_EQ(bed.progress->loadSteps(), 3u);
    EXPECT_TRUE(logged("ShowLoadingViewSignal"));
    EXPECT_FALSE(bed.layers->layerGetChildByName("hidden", "old hidden")) << "every other step of hidden goes";
    ASSERT_EQ(restart->numChildren(), 1) << "held back by its barrier";

    bed.frames(2);
    EXPECT_EQ(bed.names("game"), std::vector<std::string>{});
    EXPECT_EQ(bed.names("hud"), std::vector<std::string>{});
    EXPECT_EQ(bed.names("popup"), std::vector<std::string>{});
    EXPECT_EQ(bed.names("floater"), std::vector<std::string>{});
    EXPECT_EQ(bed.names("overlay"), std::vector<std::string>{"old overlay"});
    for (const char* line : {"Music stopMusic", "remove Music", "stopMusic", "disablePlayerUpdate on", "resetGame",
                             "upgradeStaticDataVersion"}) {
        EXPECT_TRUE(logged(line)) << line;
    }
    EXPECT_EQ(bed.player()->tableId(), 0u) << "the table is left";
    EXPECT_EQ(bed.player()->tournamentPayout(), 0);
    EXPECT_EQ(count<TryRelogin>("hidden"), 0);

    bed.status->succeed();
    bed.frames(6);
    EXPECT_FALSE(GameIsRestarting::value());
    EXPECT_EQ(bed.progress->loadStep(), 1u);
    EXPECT_EQ(count<TryRelogin>("hidden"), 1);
    EXPECT_FALSE(restart->parent()) << "complete";
    EXPECT_TRUE(logged("login")) << "the relogin sent the stored login";
}

TEST_F(RestartStepsTest, a_second_restart_while_one_lives_clears_nothing_and_ends_with_it) {
    auto live = place<GameRestart>();
    bed.frames(2);
    // Added after the live restart has cleared "game", so this screen would vanish if the second
    // restart cleared the layer again.
    bed.layers->layerAddChild("game", std::make_shared<NamedScreen>("kept"));
    auto second = place<GameRestart>();
    EXPECT_FALSE(second->isLiveInstance());
    EXPECT_EQ(bed.names("game"), std::vector<std::string>{"kept"});
    bool secondDone = false;
    auto done = second->addEventListener(Event::COMPLETE, [&](Event&) { secondDone = true; });
    bed.status->succeed();
    bed.frames(6);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(count<TryRelogin>("hidden"), 1) << "one relogin only";
}

TEST_F(RestartStepsTest, a_failing_version_refresh_clears_and_asks_again_after_a_growing_pause) {
    place<GameRestart>();
    bed.frames(2);
    auto asks = [&] { return std::count(bed.log.begin(), bed.log.end(), "upgradeStaticDataVersion"); };
    ASSERT_EQ(asks(), 1);
    // The first ask came with no pause; each failure then takes the next one, twice the last, as
    // RestartSchedule gives them from its second round on.
    const int64_t pauses[] = {500, 1000, 2000, 4000};
    for (int64_t pause : pauses) {
        const auto before = asks();
        bed.status->fail();
        bed.frames(3);
        EXPECT_EQ(asks(), before) << "no new round before the pause";
        // Checked on both sides of the limit: nothing at pause - 1, one new ask at the full pause.
        // Frames run after each advance so that the step can act on the new time.
        bed.advance(pause - 1);
        bed.frames(3);
        EXPECT_EQ(asks(), before);
        bed.advance(1);
        bed.frames(3);
        EXPECT_EQ(asks(), before + 1) << pause;
    }
    EXPECT_TRUE(GameIsRestarting::value()) << "still restarting, loading screen up";
}

TEST_F(RestartStepsTest, a_restart_after_a_tried_relogin_logs_out_to_the_login_screen) {
    struct Case {
        const char* network;
        bool facebookLogout;
    };
    for (const Case& c : {Case{"guest", false}, Case{"facebook", true}}) {
        SCOPED_TRACE(c.network);
        bed.log.clear();
        bed.login->setSn(std::string(c.network));
        bed.login->userId = "u1";
        bed.player()->setFirstName(std::string("Ann"));
        // The argument says that a relogin was already tried, so this restart logs out rather than
        // try the same stored login once more.
        place<GameRestart>(true);
        runRestart();
        EXPECT_EQ(logged("facebook logout"), c.facebookLogout);
        EXPECT_TRUE(logged("clearStoredLogin"));
        EXPECT_FALSE(bed.login->userId);
        EXPECT_FALSE(bed.login->sn());
        EXPECT_NE(bed.player()->firstName(), std::optional<std::string>("Ann")) << "the player model is cleared";
        EXPECT_EQ(count<TryRelogin>("hidden"), 0);
        // The restart ends first; the login step it leaves needs these frames to put its screen on
        // "game".
        bed.frames(2);
        EXPECT_EQ(bed.names("game"), std::vector<std::string>{"Login"});
        bed.layers->layerRemoveChildren("game");
    }
}

TEST_F(RestartStepsTest, a_relogin_by_network) {
    // Gives the settings a sale multiplier, which the relogin turns into saleActive before it logs
    // in; each round sets the flag to false first.
    bed.specs.specs.initialize(SpecStoreFixture::json(R"([{"_type": "x.GameSettings", "id": 1, "saleMultiplier": {"default": 2}}])"));
    struct Case {
        bool loggedIn;
        const char* network;
        bool accepted;
        const char* request;
        const char* next;  // "DoLogin" or the restart's relogin flag
        // Cases that leave this out get "fb1". The one with nullopt has to log in to the social
        // network first, which logs "facebook login".
        std::optional<std::string> facebookUser = "fb1";  // the user the social network holds before the relogin
    };
    const Case cases[] = {
        {true, "guest", true, "login", "DoLogin"},
        {true, "vtg", true, "login", "DoLogin"},
        {true, "guest", false, "login", "restart tried"},
        {true, "facebook", true, "loginWithFacebookAccessToken tok fb1", "DoLogin"},
        {true, "facebook", true, "facebook login", "DoLogin", std::nullopt},
        {false, "guest", true, nullptr, "restart tried"},
        {true, "twitter", true, nullptr, "restart tried"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + (c.loggedIn ? " logged in" : " logged out") +
                     (c.facebookUser ? "" : ", no social user"));
        bed.log.clear();
        bed.accounts->loggedIn = c.loggedIn;
        bed.login->setSn(std::string(c.network));
        bed.facebook->token = "tok";
        bed.facebook->userIdText = c.facebookUser;
        bed.facebook->loginSucceeds = true;
        bed.facebook->loginGivesToken = true;
        bed.loginService->succeeds = c.accepted;
        bed.player()->saleActive = false;
        bed.progress->setLoadStep(1);
        auto relogin = place<TryRelogin>();
        bed.frame();
        EXPECT_EQ(bed.log.front(), "ShowSpinnerSignal");
        EXPECT_TRUE(bed.player()->saleActive) << "the settings' sale multiplier applies first";
        if (c.request) {
            EXPECT_TRUE(logged(c.request)) << c.request;
        }
        // The account service fake waits to be answered, while the login service fake answers by
        // itself according to its succeeds flag, so facebook cases need no call here.
        if (std::string(c.network) != "facebook") {
            if (c.accepted) {
                call(bed.accounts->loginSuccess, std::vector<Value>{});
            } else {
                call(bed.accounts->loginFailure, std::vector<Value>{});
            }
        }
        EXPECT_FALSE(relogin->parent()) << "ended at once";
        EXPECT_EQ(bed.log.back(), "HideSpinnerSignal");
        if (std::string(c.next) == "DoLogin") {
            EXPECT_EQ(count<DoLogin>("hidden"), 1);
            // Holds for both facebook cases: the one that starts without a social user also sends
            // this token request, after the social login has supplied the user.
            EXPECT_TRUE(logged("loginWithFacebookAccessToken tok fb1") || std::string(c.network) != "facebook");
            EXPECT_EQ(bed.progress->loadStep(), 2u) << "one loading step further";
        } else {
            ASSERT_EQ(count<GameRestart>("hidden"), 1);
            for (int i = 0; i < bed.layer("hidden")->numChildren(); ++i) {
                if (auto r = std::dynamic_pointer_cast<GameRestart>(bed.layer("hidden")->getChildAt(i))) {
                    // Set, this flag sends the new restart to the login screen, which keeps a
                    // refused login from being tried in a circle.
                    EXPECT_TRUE(r->alreadyTriedRelogin());
                }
            }
        }
        EXPECT_TRUE(alerts.empty());
        // The loop stays within one fixture, so it clears by hand what would otherwise leak into
        // the next case: scheduled calls, leftover steps and screens, the record of live instances
        // and the restarting flag.
        bed.scheduler->purge();
        for (const char* layer : {"hidden", "game"}) bed.layers->layerRemoveChildren(layer, 0, -1, Dispose::Yes);
        SingleInstanceProcess::resetClassState();
        GameIsRestarting::set(false);
    }
}

TEST_F(RestartStepsTest, a_relogin_refused_for_maintenance_waits_for_retry_then_restarts_to_try_again) {
    struct Case {
        const char* network;  // "guest" logs in through the account service, "facebook" through the login service
        int accountsAborted, loginAborted;
    };
    const Case cases[] = {{"guest", 502, 0}, {"guest", 503, 0}, {"facebook", 0, 502}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.network) + " " + std::to_string(c.accountsAborted + c.loginAborted));
        alerts.clear();
        bed.log.clear();
        bed.accounts->loggedIn = true;
        bed.accounts->aborted = c.accountsAborted;
        bed.loginService->aborted = c.loginAborted;
        bed.loginService->succeeds = false;
        bed.facebook->token = "tok";
        bed.facebook->userIdText = "fb1";
        bed.login->setSn(std::string(c.network));
        auto relogin = place<TryRelogin>();
        bed.frame();
        if (std::string(c.network) == "guest") call(bed.accounts->loginFailure, std::vector<Value>{});
        EXPECT_TRUE(alerts.empty()) << "on the next frame";
        bed.frame();
        ASSERT_EQ(alerts.size(), 1u);
        // The alert says 503 in each case, also where the login was refused with 502.
        EXPECT_EQ(alerts[0][0].asNumber(), 503);
        EXPECT_TRUE(relogin->isLiveInstance());
        EXPECT_TRUE(relogin->parent()) << "waits, spinner up";
        EXPECT_NE(bed.log.back(), "HideSpinnerSignal");
        // The waiting relogin still counts as a running attempt, so code that asks
        // alreadyAttempting sees the session as busy until the player retries.
        EXPECT_TRUE(TryLogin::alreadyAttempting());

        // Stands for the player choosing retry in the alert. Until this call the step stays where
        // it is.
        alerts[0][1].asHost<FunctionValue>()->call({});
        EXPECT_FALSE(relogin->parent());
        EXPECT_EQ(bed.log.back(), "HideSpinnerSignal");
        ASSERT_EQ(count<GameRestart>("hidden"), 1);
        for (int i = 0; i < bed.layer("hidden")->numChildren(); ++i) {
            if (auto r = std::dynamic_pointer_cast<GameRestart>(bed.layer("hidden")->getChildAt(i))) {
                // A maintenance refusal says nothing about the stored login, so the flag stays
                // false and the new restart ends in a relogin, not a logout.
                EXPECT_FALSE(r->alreadyTriedRelogin()) << "the retry tries the relogin again";
            }
        }
        bed.scheduler->purge();
        bed.layers->layerRemoveChildren("hidden", 0, -1, Dispose::Yes);
        SingleInstanceProcess::resetClassState();
        GameIsRestarting::set(false);
    }
}

TEST_F(RestartStepsTest, a_refresh_pings_and_restarts_only_when_the_ping_fails) {
    for (bool answered : {true, false}) {
        SCOPED_TRACE(answered);
        bed.log.clear();
        auto refresh = place<TryRefresh>();
        bed.frame();
        EXPECT_EQ(bed.log, (Log{"ShowSpinnerSignal", "ping"}));
        if (answered) {
            bed.status->succeed();
        } else {
            bed.status->fail();
        }
        EXPECT_FALSE(refresh->parent());
        EXPECT_FALSE(TryRefresh::live(TryRefresh::KIND)) << "its instance is cleared";
        EXPECT_EQ(bed.log.back(), "HideSpinnerSignal");
        // An answered ping leaves no restart behind; a failed one leaves exactly one.
        EXPECT_EQ(count<GameRestart>("hidden"), answered ? 0 : 1);
        bed.scheduler->purge();
        bed.layers->layerRemoveChildren("hidden", 0, -1, Dispose::Yes);
        SingleInstanceProcess::resetClassState();
        GameIsRestarting::set(false);
    }
}

// Restarts paced by one schedule of the container, as the game binds it: reset by the game
// becoming interactive, with the loading screen's network-issues marker logged.
class PacedRestartTest : public RestartStepsTest {
protected:
    void SetUp() override {
        // The base comes first because it clears the flag and fills the container; the schedule
        // and the retry signal are added before any step is placed, as a step takes its
        // dependencies when it is injected.
        RestartStepsTest::SetUp();
        schedule->resetOn(*interactive);
        bed.in->mapInstance(schedule);
        auto retry = std::make_shared<BaseSignal>("ServiceRetrySignal");
        connections.push_back(retry->add([this](const ValueList&) { bed.log.push_back("ServiceRetrySignal"); }));
        bed.in->mapInstance<BaseSignal>(retry, "ServiceRetrySignal");
    }
    // Counts over the log, so clearing the log sets it back to zero; expectAskAfter therefore
    // compares with the count at its own start.
    long asks() const { return std::count(bed.log.begin(), bed.log.end(), "upgradeStaticDataVersion"); }
    // The version refresh is asked for `pause` ms from now, not a millisecond sooner.
    void expectAskAfter(int64_t pause) {
        const long before = asks();
        // A pause of 0 has no moment before it to check, so just the frames below run and the ask
        // must come in them.
        if (pause > 0) {
            bed.frames(3);
            EXPECT_EQ(asks(), before) << "not before the pause of " << pause;
            bed.advance(pause - 1);
            bed.frames(3);
            EXPECT_EQ(asks(), before) << "not at " << pause - 1;
            bed.advance(1);
        }
        bed.frames(3);
        EXPECT_EQ(asks(), before + 1) << "at " << pause;
    }
    // The version answered: the restart logs out to the login screen, which the test removes
    // as a screen that failed would be.
    void finishAtTheLoginScreen() {
        // Needs a version request that is waiting for its answer, and a restart placed with true,
        // since one placed without it ends in a relogin instead of a login screen.
        bed.status->succeed();
        bed.frames(8);
        EXPECT_EQ(bed.names("game"), std::vector<std::string>{"Login"});
        bed.layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
    }

    std::shared_ptr<RestartSchedule> schedule = std::make_shared<RestartSchedule>();
    std::shared_ptr<BaseSignal> interactive = std::make_shared<BaseSignal>("GameInteractiveSignal");
};

TEST_F(PacedRestartTest, a_restart_that_follows_another_waits_with_the_loading_screen_and_its_marker_up_and_starts_once) {
    place<GameRestart>(true);
    EXPECT_FALSE(logged("ServiceRetrySignal")) << "the first restart starts at once";
    expectAskAfter(0);
    finishAtTheLoginScreen();
    // Starts the log afresh so that the exact comparison and the tear-down count below cover the
    // second restart alone.
    bed.log.clear();

    auto waiting = place<GameRestart>(true);
    EXPECT_TRUE(GameIsRestarting::value());
    EXPECT_EQ(bed.log, (Log{"ShowLoadingViewSignal", "ServiceRetrySignal"}));
    // A file's final failure in the pause asks for another restart; it follows the waiting one.
    auto asked = place<GameRestart>();
    EXPECT_FALSE(asked->isLiveInstance());
    EXPECT_TRUE(TryLogin::alreadyAttempting()) << "the context starts no restart of its own either";
    bed.frames(3);
    EXPECT_FALSE(logged("disablePlayerUpdate on")) << "nothing torn down in the pause";
    expectAskAfter(500);
    finishAtTheLoginScreen();
    EXPECT_FALSE(waiting->parent());
    EXPECT_FALSE(asked->parent()) << "ended with the live one";
    EXPECT_EQ(count<TryRelogin>("hidden"), 0) << "the follower started no relogin";
    EXPECT_EQ(std::count(bed.log.begin(), bed.log.end(), "disablePlayerUpdate on"), 1) << "one tear-down";
}

TEST_F(PacedRestartTest, restarts_and_version_retries_draw_on_one_pace_that_the_interactive_game_resets) {
    // Retries of the version request and new restarts each take one round from the shared
    // schedule: 0, 500 and 1000 here, then 2000 and 4000 for the second restart, which doesn't
    // start over.
    place<GameRestart>(true);
    expectAskAfter(0);
    bed.status->fail();
    expectAskAfter(500);
    bed.status->fail();
    expectAskAfter(1000);
    finishAtTheLoginScreen();

    place<GameRestart>(true);
    expectAskAfter(2000);
    bed.status->fail();
    expectAskAfter(4000);
    finishAtTheLoginScreen();

    // Dispatched after five rounds, when the next pause would be 8000; the following restart
    // starts at 0 and its retry waits 500 again.
    interactive->dispatch();
    place<GameRestart>(true);
    expectAskAfter(0);
    bed.status->fail();
    expectAskAfter(500);
    finishAtTheLoginScreen();
}

}  // namespace
