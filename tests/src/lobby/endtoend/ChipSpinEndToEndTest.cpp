// The chip-spin overlay as the game builds it: its bundle "ChipSpin" from the local game server
// over loopback through the real resource manager and bundle cache, its layout of three streams
// of five chips with their emitters, and a HUD bar stand-in on "hud"; a flight to the bar's
// credit chip is drawn offscreen at three moments. The particles draw from a seeded source.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "controls/util/ControlsClasses.h"
#include "core/util/DeviceProfile.h"
#include "core/view/ChipSpinTarget.h"
#include "core/view/IChipSpinView.h"
#include "core/view/ViewLayerManager.h"
#include "lobby/context/ChipSpinBindings.h"
#include "lobby/layout/extensions/ChipSpin.h"
#include "lobby/util/LobbyClasses.h"
#include "lobby/view/ChipSpinView.h"
#include "platform/app/FrameDriver.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SeededRandomSource.h"
#include "platform/tween/TweenClock.h"
#include "server/processes/LoadResourceCache.h"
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

// A HUD bar as the overlay sees it: a dark strip with its credit chip, which bounces and
// counts up by writing down what it was asked.
class HudStandIn : public Sprite, public ChipSpinTarget {
public:
    HudStandIn() {
        auto strip = std::make_shared<Quad>(2048, 140, 0x101830);
        addChild(strip);
        credit->setX(300);
        credit->setY(50);
        addChild(credit);
    }
    std::shared_ptr<DisplayObject> chipSpinTarget() const override { return credit; }
    void playChipBounce() override { ++bounces; }
    void bangUpChips(double chips, double duration) override {
        countedTo = chips;
        countedOver = duration;
    }

    std::shared_ptr<Quad> credit = std::make_shared<Quad>(40, 40, 0x2060C0);
    int bounces = 0;
    double countedTo = 0, countedOver = 0;
    Registration place{Rank::LobbyHud, *this};
};

// The overlay's small world: the shell offscreen at half the design size, the real resource
// side over loopback, the layers under a root view whose screens are injected and mediated as
// the composition root does it.
struct OverlayGame {
    OverlayGame(const std::string& assetBase, const fs::path& application, const fs::path& storage)
        : resources(assetBase, application, storage, app().clockPointer(), app().imageDecoder(), app().graphics()) {
        DeviceProfile::current()->resize();
        network = app().addFrameStep(FramePhase::Network, "network", [this](double) {
            resources.pollNetwork();
            resources.timers->poll();
        });
        tweening = app().addFrameStep(FramePhase::Tweens, "tweens", [](double s) { TweenClock::global().advance(s); });
        // As the controls' and the lobby's start-up steps do it.
        registerControlsElements(*screenServices.registry);
        registerLobbyElements(*screenServices.registry);
        screen.views->mapType<BaseLayoutView>();
        testing::mapScreenInjections(*screen.injector, resources, resources.timers, screen.layers, app().graphics(),
                                     assetBase);
        ChipSpinBindings::pairMediator(*screen.mediators);
    }
    ~OverlayGame() {
        screen.layers->layerRemoveChildren("overlay", 0, -1, Dispose::Yes);
        screen.layers->layerRemoveChildren("hud", 0, -1, Dispose::Yes);
        IChipSpinView::setInstance({});
        TweenClock::global().killAll();
    }
    Application& app() { return driver.app(); }

    FrameDriver driver{testing::stageConfig(2048, 1152), true, 1024, 576};
    testing::PhoneBundleProfile profile;
    testing::ResourceWiring resources;
    testing::FrameLoop loop{[this] { driver.advance(1.0 / 60); }};
    Connection network;
    Connection tweening;
    testing::ScreenServicesScope screenServices{resources.fonts, resources.clock};
    testing::ScreenRoot screen{driver.stage()};
};

TEST(ChipSpinEndToEnd, a_served_overlay_flies_five_chips_to_the_bar_and_completes_as_the_last_lands) {
    ScopedRandomSources draws{std::make_shared<SeededRandomSource>(20240611)};
    lumi::testing::TempFolder assets;
    lumi::testing::TempFolder application;
    lumi::testing::TempFolder storage;
    fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
    testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
    OverlayGame game(server.assetBase(), application.path(), storage.path());
    auto cacheStep = game.screen.injector->instantiate<LoadResourceCache>();
    game.resources.scheduler->add(cacheStep);
    ASSERT_TRUE(game.loop.until([&] { return cacheStep->isComplete(); }));

    auto hud = std::make_shared<HudStandIn>();
    game.screen.layers->layerAddChild("hud", hud);
    auto overlay = std::make_shared<ChipSpinView>();
    IChipSpinView::setInstance(std::static_pointer_cast<IChipSpinView>(overlay));
    game.screen.layers->layerAddChild("overlay", overlay);
    ASSERT_TRUE(game.loop.until([&] { return overlay->isLoaded() || overlay->tornDown(); }));
    ASSERT_TRUE(overlay->isLoaded());
    ASSERT_EQ(overlay->chipSpins().size(), 3u) << "the served layout's streams";
    for (const auto& stream : overlay->chipSpins()) {
        EXPECT_EQ(stream->chipCount(), 5);
        EXPECT_FALSE(stream->visible()) << "idle streams hide";
        auto burst = std::dynamic_pointer_cast<ParticleEmitterSprite>(stream->burst());
        ASSERT_TRUE(burst && burst->system()) << "the burst from its XML and texture";
        for (const auto& trail : stream->chipParticles()) {
            auto emitter = std::dynamic_pointer_cast<ParticleEmitterSprite>(trail);
            ASSERT_TRUE(emitter && emitter->system()) << "each chip's trail";
        }
    }
    EXPECT_TRUE(game.resources.log.only("report").empty());

    int landed = 0;
    IChipSpinView::instance()->playToControls(251000, Point{1024, 900}, [&] { ++landed; });
    const auto& stream = *overlay->chipSpins()[0];
    EXPECT_TRUE(stream.busy());
    struct Moment {
        int frames;  // since the flight began, at 60 a second
        const char* name;
        int bounces;
        int landings;
    };
    const std::vector<Moment> moments{{30, "chip_spin_0_5s", 0, 0}, {73, "chip_spin_1_2s", 2, 0},
                                      {109, "chip_spin_1_8s", 4, 1}};
    int done = 0;
    for (const Moment& m : moments) {
        game.loop.frames(m.frames - done);
        done = m.frames;
        SCOPED_TRACE(m.name);
        EXPECT_EQ(hud->bounces, m.bounces);
        EXPECT_EQ(landed, m.landings);
        const PixelBuffer frame = game.driver.snapshot();
        testing::keepPicture(frame, (fs::path(LUMI_E2E_ARTIFACTS) / (std::string(m.name) + ".png")).string());
        testing::expectMatchesGolden(frame, std::string("src/lobby/endtoend/golden/") + m.name + ".png");
    }
    EXPECT_EQ(hud->countedTo, 251000);
    EXPECT_EQ(hud->countedOver, 1);
    EXPECT_FALSE(stream.busy());

    const auto log = server.log();
    EXPECT_NE(std::find(log.begin(), log.end(), "GET /assets/Amf/Phone/ChipSpin.amf 200"), log.end());
}

}  // namespace
}  // namespace lumi
