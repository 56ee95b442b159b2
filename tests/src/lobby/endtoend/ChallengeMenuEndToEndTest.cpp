// The challenges pop-up as the game builds it: its bundle "DailyMissions" and the shared
// "TournamentCards" from the local game server over loopback through the real resource manager
// and bundle cache, the day's challenges as the server's progress answer lists them, drawn
// offscreen with its countdown and a completed challenge waiting to be collected.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "controls/util/ControlsClasses.h"
#include "core/util/DeviceProfile.h"
#include "core/util/PopupQueue.h"
#include "core/view/ViewLayerManager.h"
#include "lobby/context/ChallengeBindings.h"
#include "lobby/dataModel/challenges/ChipsChallenge.h"
#include "lobby/dataModel/challenges/SpinChallenge.h"
#include "lobby/dataModel/challenges/TournamentEntryChallenge.h"
#include "lobby/ui/controls/ChallengeDisplayContainer.h"
#include "lobby/util/ChallengeClasses.h"
#include "lobby/view/challenges/ChallengeMenuView.h"
#include "platform/app/FrameDriver.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/value/Array.h"
#include "server/dataModel/GrantableGeneric.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/LoadResourceCache.h"
#include "src/server/support/SessionServiceFakes.h"
#include "support/FrameLoop.h"
#include "support/GoldenImage.h"
#include "support/LoopbackGameServer.h"
#include "support/PhoneBundleProfile.h"
#include "support/ResourceWiring.h"
#include "support/ScreenInjections.h"
#include "support/ScreenRoot.h"
#include "support/ScreenServicesScope.h"
#include "support/StageConfig.h"
#include "support/TempFolder.h"

namespace lumi {
namespace {

namespace fs = std::filesystem;

// Holds the progress check for the test to answer.
class HeldProgress : public testing::FakePlayers {
public:
    explicit HeldProgress(testing::Log& log) : FakePlayers(log) {}
    // Nothing is answered until the test calls the stored callback, so the menu can be examined
    // while its check is still open. A second check would replace the first callback.
    void checkChallengeProgress(ServiceCallback success) override { answer = std::move(success); }
    ServiceCallback answer;
};

// The driver comes first because the resources take the clock, the image decoder and the graphics
// from its application while they are being built. The later members build on these two in turn,
// so the order of the declarations matters.
struct MenuGame {
    MenuGame(const std::string& assetBase, const fs::path& application, const fs::path& storage)
        : resources(assetBase, application, storage, app().clockPointer(), app().imageDecoder(), app().graphics()) {
        DeviceProfile::current()->resize();
        // Downloads and timers move on only inside a frame, which is why the test waits by running
        // the loop and not by sleeping.
        network = app().addFrameStep(FramePhase::Network, "network", [this](double) {
            resources.pollNetwork();
            resources.timers->poll();
        });
        // Tweens advance by the time of the frame and not by the wall clock, so a given number of
        // frames shows the same moment on a fast and a slow machine.
        tweening = app().addFrameStep(FramePhase::Tweens, "tweens", [](double s) { TweenClock::global().advance(s); });
        registerControlsElements(*screenServices.registry);
        registerChallengeElements(*screenServices.registry);
        screen.views->mapType<BaseLayoutView>();
        testing::mapScreenInjections(*screen.injector, resources, resources.timers, screen.layers, app().graphics(),
                                     assetBase);
        // One player is mapped under both its own type and its base type, so whichever of them a
        // class asks for, it gets the object the test fills.
        screen.injector->mapInstance<VTGSlotsPlayerModel>(player);
        screen.injector->mapInstance<PlayerModel>(player);
        screen.injector->mapInstance<IPlayerService>(players);
        screen.injector->mapInstance(popups);
        ChallengeBindings::pairMediators(*screen.mediators);
    }
    // The pop-up is disposed of while the services it was injected with still exist. The tween
    // clock is global, so tweens left on it would run on into the next test with targets that are
    // gone.
    ~MenuGame() {
        screen.layers->layerRemoveChildren("popup", 0, -1, Dispose::Yes);
        TweenClock::global().killAll();
    }
    Application& app() { return driver.app(); }

    // The stage has the full design size of 2048 by 1152, the picture half of it on each side.
    FrameDriver driver{testing::stageConfig(2048, 1152), true, 1024, 576};
    testing::PhoneBundleProfile profile;
    testing::ResourceWiring resources;
    testing::FrameLoop loop{[this] { driver.advance(1.0 / 60); }};
    Connection network;
    Connection tweening;
    testing::ScreenServicesScope screenServices{resources.fonts, resources.clock};
    testing::ScreenRoot screen{driver.stage()};
    testing::Log log;
    std::shared_ptr<VTGSlotsPlayerModel> player = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<HeldProgress> players = std::make_shared<HeldProgress>(log);
    std::shared_ptr<PopupQueue> popups = std::make_shared<PopupQueue>();
};

// Makes a challenge of the given kind, returned as the base type the player's list holds. The
// reward object stays unset, and the test adds one just to the challenge that is complete.
template <class Kind>
std::shared_ptr<Challenge> make(double id, double goal, double progress) {
    auto c = std::make_shared<Kind>();
    c->challengeID = id;
    c->goalValue = goal;
    c->progression = progress;
    c->rewardAmount = 2500;
    return c;
}

TEST(ChallengeMenuEndToEnd, the_served_pop_up_shows_the_days_cards_the_countdown_and_a_prize_to_collect) {
    lumi::testing::TempFolder assets;
    lumi::testing::TempFolder application;
    lumi::testing::TempFolder storage;
    // The server gets a copy of the assets, so nothing done to its folder during the test can
    // touch the shared ones.
    fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
    testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
    MenuGame game(server.assetBase(), application.path(), storage.path());
    auto cacheStep = game.screen.injector->instantiate<LoadResourceCache>();
    game.resources.scheduler->add(cacheStep);
    // The cache step has to be complete before the menu is added, since the menu's bundles come
    // through that cache.
    ASSERT_TRUE(game.loop.until([&] { return cacheStep->isComplete(); }));

    // The server's day: chips won, spins, a tournament entry whose goal was reached.
    auto entered = make<TournamentEntryChallenge>(3, 1, 1);
    auto reward = std::make_shared<ChallengeCompletedReward>();
    reward->created = Date{5};
    auto grant = std::make_shared<GrantableGeneric>();
    grant->_type = std::string(GrantableGeneric::CHIPS_CLASS);
    grant->amount = 2500;
    reward->rewards.push_back(grant);
    entered->reward = reward;
    // The same reward object hangs on the challenge and waits among the player's pending rewards,
    // so both sides speak of one prize and not of two equal ones.
    game.player->pendingRewards->push_back(reward);
    const std::vector<std::shared_ptr<Challenge>> day{make<ChipsChallenge>(1, 5000, 1250), make<SpinChallenge>(2, 10, 0),
                                                      entered};
    game.player->dailyChallenges = day;

    auto menu = std::make_shared<ChallengeMenuView>();
    game.screen.layers->layerAddChild("popup", menu);
    // A menu that fails to load is torn down. Waiting for either outcome ends the loop at once in
    // that case, and the next line then reports the failure.
    ASSERT_TRUE(game.loop.until([&] { return menu->isLoaded() || menu->tornDown(); }));
    ASSERT_TRUE(menu->isLoaded());
    EXPECT_FALSE(menu->visible()) << "hidden by its controller";
    ASSERT_TRUE(game.players->answer) << "a progress check at layout";
    // The answer has the shape of the real one: the list of challenges first, then the
    // milliseconds left. Of 3,601,500 ms the label shows whole seconds, 3601, which is 01:00:01;
    // the half second is dropped.
    auto list = Array::make();
    for (const auto& c : day) list->push(Value(std::shared_ptr<HostObject>(c)));
    game.players->answer({Value(list), Value(3601500)});
    ASSERT_EQ(menu->cards().size(), 3u);
    // The third card belongs to the tournament entry, the one challenge with a reward.
    EXPECT_TRUE(menu->cards()[2]->collectButton()->visible());
    auto countdown = std::dynamic_pointer_cast<ui::Label>(menu->getChildByNameR("Countdown"));
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->text(), "01:00:01");

    menu->show({});
    // Half a second at 60 frames a second passes between the call to show the menu and the
    // picture.
    game.loop.frames(30);
    const PixelBuffer frame = game.driver.snapshot();
    testing::keepPicture(frame, (fs::path(LUMI_E2E_ARTIFACTS) / "challenge_menu.png").string());
    testing::expectMatchesGolden(frame, "src/lobby/endtoend/golden/challenge_menu.png");
    EXPECT_TRUE(game.resources.log.only("report").empty());

    const auto log = server.log();
    // The entry must match in full, status included, so a bundle found elsewhere or a failed
    // request would not pass.
    EXPECT_NE(std::find(log.begin(), log.end(), "GET /assets/Amf/Phone/DailyMissions.amf 200"), log.end());
}

}  // namespace
}  // namespace lumi
