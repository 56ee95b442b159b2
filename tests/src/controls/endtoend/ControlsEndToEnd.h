#pragma once

// Screens built from real bundles: the bundle comes from the local game server on loopback
// through the real resource manager and bundle cache, the application shell runs headless with
// the offscreen renderer, and the frames are driven by hand (the server answers on a thread of
// its own).
#include <gtest/gtest.h>

#include <filesystem>

#include "controls/util/ControlsClasses.h"
#include "platform/app/FrameDriver.h"
#include "platform/graphics/GraphicsClasses.h"
#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SeededRandomSource.h"
#include "platform/tween/TweenClock.h"
#include "screen/view/BaseLayoutView.h"
#include "support/FileBytes.h"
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

namespace lumi::testing {

// Pixels of the frame inside a rectangle that differ from the background.
inline int litPixels(const PixelBuffer& frame, int left, int top, int right, int bottom, uint32_t background) {
    int lit = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if ((frame.pixel(x, y) & 0xFFFFFF) != background) ++lit;
    return lit;
}

class ControlsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::copy(fs::path(LUMI_E2E_CONTENT) / "app", app.path(), fs::copy_options::recursive);
        fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
        for (const char* file :
             {"Manifest.json", "DemoEffects.amf", "DemoAnimation.amf", "DemoContainer.amf", "DemoLabel.amf", "DemoText.amf"}) {
            writeBytes(assets.path() / "Amf/Phone" / file, readBytes(fs::path(LUMI_E2E_PACKED) / file));
        }
        server = std::make_unique<LoopbackGameServer>(LUMI_DEVSERVER_CONTENT, assets.path());
        Application& shell = driver.app();
        resources = std::make_unique<ResourceWiring>(server->assetBase(), app.path(), storage.path(),
                                                     shell.clockPointer(), shell.imageDecoder(), shell.graphics());
        screenServices = std::make_unique<ScreenServicesScope>(resources->fonts, resources->clock);
        // As the controls library's start-up step does it.
        registerControlsElements(*screenServices->registry);
        if (!screenServices->registry->findClass("scene.graphics.GlowFilter")) registerGraphicsClasses(*screenServices->registry);
        network = shell.addFrameStep(FramePhase::Network, "network", [this](double) {
            resources->pollNetwork();
            resources->timers->poll();
        });
        tweening = shell.addFrameStep(FramePhase::Tweens, "tweens", [](double s) { TweenClock::global().advance(s); });
        root.views->mapType<BaseLayoutView>();
        mapScreenInjections(*root.injector, *resources, resources->timers, root.layers, shell.graphics(),
                            server->assetBase());
    }
    void TearDown() override { root.layers->layerRemoveChildren("game", 0, -1, Dispose::Yes); }

    // Keeps the picture beside the test binary.
    PixelBuffer keep(const std::string& name) {
        PixelBuffer picture = driver.snapshot();
        keepPicture(picture, (std::filesystem::path(LUMI_E2E_ARTIFACTS) / name).string());
        return picture;
    }

    ScopedRandomSources draws{std::make_shared<SeededRandomSource>(20240611)};
    TempFolder app;
    TempFolder storage;
    TempFolder assets;
    PhoneBundleProfile profile;
    std::unique_ptr<LoopbackGameServer> server;
    FrameDriver driver{stageConfig(320, 200), true, 320, 200};
    FrameLoop loop{[this] { driver.advance(1.0 / 60); }};
    std::unique_ptr<ResourceWiring> resources;
    std::unique_ptr<ScreenServicesScope> screenServices;
    Connection network;
    Connection tweening;
    ScreenRoot root{driver.stage()};
};

}  // namespace lumi::testing
