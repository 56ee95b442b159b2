#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/context/MobileSceneGameContext.h"
#include "core/context/SceneGameContext.h"
#include "core/process/Call.h"
#include "core/processes/HandleContextLost.h"
#include "core/signals/BaseSignal.h"
#include "core/util/i18n/I18NManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/display/Stage.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/time/FakeClock.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutGroup.h"

namespace lumi {

// Counts the runs of the command the device binds to "GameInteractiveSignal".
struct InteractiveCommand {
    static int runs;
    void execute() { ++runs; }
};
inline int InteractiveCommand::runs = 0;

// The base context with six device steps before the common ones, as the device build has:
// the first clears the preloader flag, the fourth binds "GameInteractiveSignal" with its
// command. Every step, the root's own included, is logged with its frame.
class DeviceLikeContext : public SceneGameContext {
public:
    using SceneGameContext::SceneGameContext;

    std::vector<std::string> log;
    int frame = 1;
    int inits = 0;
    std::shared_ptr<BaseSignal> deviceInteractive;

    void logSteps() {
        for (int i = 0; i <= 13; ++i) {
            const std::string name = "startup" + std::to_string(i);
            addStepBinder(name, [this, name](SceneGameContext&) { log.push_back(name + "@" + std::to_string(frame)); });
        }
    }

protected:
    void addStartupCalls(const std::shared_ptr<Call>& root) override {
        for (int i = 0; i < 6; ++i) {
            const std::string name = "mobileStartup" + std::to_string(i);
            addStep(root, name, [this, name, i] {
                log.push_back(name + "@" + std::to_string(frame));
                if (i == 0) interactivityFlags()->set("preloader", Value(false));
                if (i == 3) {
                    deviceInteractive =
                        signalCommandMap().mapSignalClass<BaseSignal, InteractiveCommand>("GameInteractiveSignal");
                }
            });
        }
        SceneGameContext::addStartupCalls(root);
    }
    void init() override { ++inits; }
};

// A device-like context whose casino wiring the test runs by hand, as the device's first step does.
class WiredContext : public DeviceLikeContext {
public:
    using DeviceLikeContext::DeviceLikeContext;
    void casinoWiring() { runBinders(MobileSceneGameContext::CASINO_WIRING); }
};

class SceneGameContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        InteractiveCommand::runs = 0;
        I18NManager::reset();
        HandleContextLost::resetClassState();
        root->setSize(800, 600);
        root->setLayout(std::make_shared<ui::AnchorLayout>());
        stage->addChild(root);
        graphics->created("test driver");
        clock.advance(1234);
    }
    void TearDown() override {
        context.reset();
        HandleContextLost::resetClassState();
        I18NManager::reset();
    }

    ContextRuntime runtime(std::string manufacturer = "Linux") {
        ContextRuntime r;
        r.mainClock = mainClock;
        r.clock = &clock;
        r.applicationStartMs = 0;
        r.graphics = graphics;
        r.manufacturer = std::move(manufacturer);
        return r;
    }
    // Makes the context without starting it, so launch parameters and binders can be set.
    DeviceLikeContext& make(std::string manufacturer = "Linux") {
        // The layers are the root's children: a context made again starts on an empty root.
        if (root->numChildren() > 0) root->removeChildren();
        context = std::make_shared<DeviceLikeContext>(root, runtime(std::move(manufacturer)), false);
        context->logSteps();
        return *context;
    }
    void frame() {
        mainClock->advanceTime(1.0 / 60);
        if (context) ++context->frame;
    }

    FakeClock clock;
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    std::shared_ptr<GraphicsContext> graphics = std::make_shared<GraphicsContext>();
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<ui::LayoutGroup> root = std::make_shared<ui::LayoutGroup>();
    std::shared_ptr<DeviceLikeContext> context;
};

}  // namespace lumi
