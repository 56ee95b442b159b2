// A message box as the game opens one: "DisplayMessageBoxSignal" with a two-button record, the
// box's bundle from the local game server over loopback through the real resource manager and
// bundle cache, its mediator filling it, the frame drawn offscreen; then its second button is
// pressed and the box hides and leaves "popup". The animation engine comes with the controls
// library; a plain-tween stand-in plays the bundle's "OnShow" and "OnHide" here.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/command/DisplayMessageBoxCommand.h"
#include "core/command/NamedSignalCommandMap.h"
#include "core/model/ConsoleModel.h"
#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/util/DeviceProfile.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "platform/app/FrameDriver.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/inject/Injector.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/time/WallClockTimers.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Theme.h"
#include "resources/resources/ResourceManager.h"
#include "screen/context/MessageBoxBindings.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/MessageBoxView.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/LoadResourceCache.h"
#include "src/screen/support/PlainTweenAnimations.h"
#include "support/FrameLoop.h"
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
using Lines = std::vector<std::string>;

// A small game around the message box: the shell offscreen at half the design size, the real
// resource side over loopback, the layers under a root view whose screens are injected and
// mediated as the composition root does it, and the box's command.
struct BoxGame {
    BoxGame(const std::string& assetBase, const fs::path& application, const fs::path& storage)
        : resources(assetBase, application, storage, app().clockPointer(), app().imageDecoder(), app().graphics()) {
        DeviceProfile::current()->resize();
        network = app().addFrameStep(FramePhase::Network, "network", [this](double) {
            resources.pollNetwork();
            resources.timers->poll();
        });
        tweening = app().addFrameStep(FramePhase::Tweens, "tweens", [](double s) { TweenClock::global().advance(s); });

        screen.views->mapType<BaseLayoutView>();
        Injector& in = *screen.injector;
        testing::mapScreenInjections(in, resources, resources.timers, screen.layers, app().graphics(), assetBase);
        in.mapInstance<VTGSlotsPlayerModel>(player);
        in.mapInstance<DisplayFactories>(factories);
        MessageBoxBindings::registerScreen(*factories);
        MessageBoxBindings::pairMediator(*screen.mediators);
        signal = commands.mapSignalClass<DisplayMessageBoxSignal, DisplayMessageBoxCommand>();
    }
    ~BoxGame() { screen.layers->layerRemoveChildren("popup", 0, -1, Dispose::Yes); }

    Application& app() { return driver.app(); }
    std::shared_ptr<MessageBoxView> box() const {
        return std::dynamic_pointer_cast<MessageBoxView>(screen.layers->layerGetChildByName("popup", "MessageBox"));
    }
    std::string consoleText() const {
        std::string all;
        for (const auto& line : resources.console->lines) all += line + "\n";
        return all;
    }

    FrameDriver driver{testing::stageConfig(2048, 1152), true, 1024, 576};
    testing::PhoneBundleProfile profile;
    testing::ResourceWiring resources;
    testing::FrameLoop loop{[this] { driver.advance(1.0 / 30); }};
    std::shared_ptr<VTGSlotsPlayerModel> player = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    Connection network;
    Connection tweening;
    testing::ScreenServicesScope screenServices{resources.fonts, resources.clock};
    testing::ScreenRoot screen{driver.stage()};
    NamedSignalCommandMap commands{screen.injector};
    std::shared_ptr<DisplayMessageBoxSignal> signal;
};

// The pixel of the window at a point of the design stage (the window is half its size).
uint32_t at(const PixelBuffer& frame, double stageX, double stageY) {
    return frame.pixel(static_cast<int>(stageX / 2), static_cast<int>(stageY / 2)) & 0xFFFFFF;
}
int red(uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
int green(uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }

TEST(MessageBoxEndToEnd, a_served_two_button_box_shows_and_its_second_button_hides_it_and_frees_popup) {
    auto fontFiles = std::make_shared<DeviceFonts>();
    if (!fontFiles->fileFor("OpenSans", false)) GTEST_SKIP() << "the theme's font package is not installed";
    ui::Theme theme(fontFiles);
    lumi::testing::TempFolder assets;
    lumi::testing::TempFolder application;
    lumi::testing::TempFolder storage;
    fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
    testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
    BoxGame game(server.assetBase(), application.path(), storage.path());

    auto cacheStep = game.screen.injector->instantiate<LoadResourceCache>();
    game.resources.scheduler->add(cacheStep);
    ASSERT_TRUE(game.loop.until([&] { return cacheStep->isComplete(); }));

    Lines pressed;
    auto record = std::make_shared<MessageBoxData>();
    record->title = "LEAVE THE TABLE?";
    record->message = "Your seat is kept for five minutes.";
    record->button1Text = "STAY";
    record->button2Text = "LEAVE";
    for (auto [slot, name] : {std::pair{&record->callbackAction1, "stay"}, std::pair{&record->callbackAction2, "leave"}}) {
        *slot = Value(std::make_shared<FunctionValue>([&pressed, name = std::string(name)](std::span<const Value>) {
            pressed.push_back(name);
            return Value();
        }));
    }
    game.signal->dispatch(Value(std::shared_ptr<HostObject>(record)));
    ASSERT_TRUE(game.box()) << "on popup at once";
    game.box()->setAnimationManager(std::make_unique<testing::PlainTweenAnimations>(TweenClock::global()));
    ASSERT_TRUE(game.loop.until([&] { return game.box()->isLoaded(); })) << game.consoleText();
    const auto box = game.box();
    ASSERT_TRUE(game.loop.until([&] { return !box->viewProcessManager()->hasAnimation("OnShow"); }));
    EXPECT_EQ(box->titleLabel()->text(), "LEAVE THE TABLE?");
    EXPECT_EQ(box->messageLabel()->text(), "Your seat is kept for five minutes.");
    EXPECT_EQ(box->messageButton1()->label(), "STAY");
    EXPECT_EQ(box->messageButton2()->label(), "LEAVE");
    EXPECT_FALSE(box->messageButton3()->visible());
    game.loop.frame();

    const PixelBuffer frame = game.driver.snapshot();
    const fs::path shot = fs::path(LUMI_ARTIFACT_DIR) / "message-box.png";
    ASSERT_TRUE(game.driver.snapshotPng(shot.string()));
    // The first button green and the second red, where the layout puts them; the single one
    // between them is hidden, so its place shows the box's own colour.
    const uint32_t first = at(frame, 524 + 120 + 30, 226 + 540 + 20);
    const uint32_t second = at(frame, 524 + 540 + 30, 226 + 540 + 20);
    EXPECT_GT(green(first), red(first)) << std::hex << first;
    EXPECT_GT(red(second), green(second)) << std::hex << second;
    EXPECT_EQ(at(frame, 524 + 500, 226 + 540 + 20), 0x2B1B4Au) << "the panel between the two buttons";

    game.box()->messageButton2()->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(pressed, Lines{"leave"});
    ASSERT_TRUE(box->viewProcessManager()->hasAnimation("OnHide"));
    game.loop.frame();
    EXPECT_TRUE(game.box()) << "it stays while it hides";
    ASSERT_TRUE(game.loop.until([&] { return !game.box(); })) << game.consoleText();
    EXPECT_EQ(game.screen.layers->getLayer("popup")->numChildren(), 0);
    EXPECT_EQ(pressed, Lines{"leave"});

    const Lines log = server.log();
    EXPECT_NE(std::find(log.begin(), log.end(), "GET /assets/Amf/Phone/MessageBox.amf 200"), log.end());
    EXPECT_TRUE(game.resources.log.only("report").empty());
}

}  // namespace
}  // namespace lumi
