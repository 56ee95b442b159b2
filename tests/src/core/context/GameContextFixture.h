/*
 * Provides a game context that tests can start and step without a real device or network. start()
 * creates the context over the fixture's fakes, registers binders that run inside named startup
 * steps, and starts it; after that a test reports probe results, advances the clock and calls
 * frame() to let work happen. Several classes keep process-wide state, so SetUp and TearDown reset
 * it around the life of the context.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/command/DisplayNativeNetworkErrorPopupCommand.h"
#include "core/command/HandleMobileGameInteractiveCommand.h"
#include "core/context/MobileSceneGameContext.h"
#include "core/context/SlotsSceneGameContext.h"
#include "core/error/ErrorManager.h"
#include "core/process/Barrier.h"
#include "core/service/INetworkMonitor.h"
#include "core/util/PreloaderProgressTracker.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/device/AlertService.h"
#include "platform/device/IdleMode.h"
#include "platform/device/ScriptedAlertPresenter.h"
#include "platform/display/Stage.h"
#include "platform/inject/Injector.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/time/FakeClock.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutGroup.h"
#include "src/core/support/RecordingErrorReporter.h"

namespace lumi {

// The probe as the device context sees it, answered by the test.
class FakeNetworkMonitor : public INetworkMonitor {
public:
    // Forgets the previous result before reporting, so a restarted probe reads as pending with
    // status -1. version_ stays as the last report left it until the next one replaces it.
    void start() override {
        ++starts;
        result_ = false;
        status_ = -1;
        if (reportOnStart) report(*reportOnStart);
    }
    bool hasResult() const override { return result_; }
    Signal<>& onResult() override { return onResult_; }
    // 200 is the one status that counts as available; the -1 of a pending probe and a failure such
    // as 500 both read as unavailable.
    bool networkAvailable() const override { return status_ == 200; }
    int lastStatus() const override { return status_; }
    std::optional<std::string> serverVersion() const override { return version_; }

    void report(int status, std::optional<std::string> version = std::nullopt) {
        result_ = true;
        status_ = status;
        version_ = std::move(version);
        // Sent last, so a listener that queries the probe from its callback sees the new status
        // and version.
        onResult_.dispatch();
    }

    int starts = 0;
    // A probe that ends inside start(), as one to an address that cannot be sent to does.
    std::optional<int> reportOnStart;

private:
    bool result_ = false;
    int status_ = -1;
    std::optional<std::string> version_;
    Signal<> onResult_;
};

// The session's first step as the tests see it: it waits.
class FirstStep : public Barrier {
public:
    FirstStep() { setName("GameStart"); }
};

// A running device context over fakes: the probe, native alerts, idle mode; "GameStart" made
// by the test's factory. Frames are run by hand.
class GameContextFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SlotsSceneGameContext::resetClassState();
        HandleMobileGameInteractiveCommand::resetClassState();
        DisplayNativeNetworkErrorPopupCommand::resetClassState();
        PreloaderProgressTracker::instance().reset();
        ErrorManager::setCurrent(std::make_shared<ErrorManager>());
        root->setSize(800, 600);
        root->setLayout(std::make_shared<ui::AnchorLayout>());
        stage->addChild(root);
        graphics->created("test driver");
        clock.advance(1000);
    }
    void TearDown() override {
        // The context goes first, while the error manager and the fixture members it was given
        // still exist.
        context.reset();
        ErrorManager::setCurrent(nullptr);
        PreloaderProgressTracker::instance().reset();
        SlotsSceneGameContext::resetClassState();
        DisplayNativeNetworkErrorPopupCommand::resetClassState();
    }

    // The clock, idle mode and alerts are passed as raw pointers to fixture members, so a context
    // built from this must be released before the fixture is destroyed.
    ContextRuntime runtime() {
        ContextRuntime r;
        r.mainClock = mainClock;
        r.clock = &clock;
        r.graphics = graphics;
        r.manufacturer = "Linux";
        r.descriptor = {"com.test.slots", "1.12.33", "1.12.33 (7)", "", "com.test.slots"};
        r.idleMode = &idleMode;
        r.alerts = &alerts;
        return r;
    }

    Object configuration() {
        Object values;
        values.set("env", Value("QJX"));
        values.set("version", Value("1.12.33"));
        values.set("serverUrl", Value("http://game.test/"));
        values.set("assetsUrl", Value("http://assets.test/"));
        values.set("fbCanvasPageURL", Value("apps.test/slots"));
        return values;
    }

    // A device context with the probe bound in its fifth step and the first step's class.
    template <typename Context = MobileSceneGameContext>
    Context& start(Object values) {
        auto made = SceneGameContext::create<Context>(root, runtime(), false, std::move(values));
        // Binders have to be in place before startup runs the steps they are named after.
        made->addStepBinder("mobileStartup4", [this](SceneGameContext& c) {
            c.injector()->mapInstance<INetworkMonitor>(monitor);
        });
        made->addStepBinder("startup0", [](SceneGameContext& c) {
            c.injector()->get<DisplayFactories>()->add("GameStart", [](Injector& in, const Value&) {
                return std::static_pointer_cast<DisplayObject>(in.instantiate<FirstStep>());
            });
        });
        // Kept before startup, so code that runs during it can already reach the context through
        // the fixture. The returned reference stays valid while this member holds the context.
        context = made;
        made->startup();
        return *made;
    }

    // Alerts are polled after the clock has moved, so one raised during the frame can be picked up
    // in the same call.
    void frame() {
        mainClock->advanceTime(1.0 / 60);
        alerts.poll();
    }
    // Needs a started context, as the pointer is dereferenced without a check.
    std::shared_ptr<DisplayObjectContainer> hidden() {
        return context->injector()->get<ViewLayerManager>()->getLayer("hidden");
    }

    FakeClock clock;
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    std::shared_ptr<GraphicsContext> graphics = std::make_shared<GraphicsContext>();
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<ui::LayoutGroup> root = std::make_shared<ui::LayoutGroup>();
    std::shared_ptr<FakeNetworkMonitor> monitor = std::make_shared<FakeNetworkMonitor>();
    ScriptedAlertPresenter presenter;
    // Built over presenter, which has to be declared above it to be constructed first.
    AlertService alerts{presenter};
    RecordedIdleMode idleMode;
    std::shared_ptr<SceneGameContext> context;
};

}  // namespace lumi
