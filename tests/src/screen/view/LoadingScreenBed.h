#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ConsoleModel.h"
#include "core/schedule/ProcessManager.h"
#include "core/util/DeviceProfile.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/Stage.h"
#include "platform/inject/ContextViewListener.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "platform/inject/ViewMap.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceManager.h"
#include "screen/context/ScreenClasses.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/ScreenServices.h"
#include "src/resources/support/ManagerTestBed.h"

namespace lumi::testing {

// What the loading screen's bundle holds in a test: its layout with `chips` chips (plain
// rectangles in the group "Chip"), the loading label, the marker, the version label, the
// spinner's layout and the screen's animations, "Spin" among them when asked. Without
// `controls` the layout has only its chips; without `withSpinner` the bundle lacks the
// spinner's layout.
struct LoadingBundle {
    int chips = 5;
    bool spinAnimation = false;
    bool controls = true;
    bool withSpinner = true;

    std::string layout() const {
        std::string children;
        for (int i = 0; i < chips; ++i) {
            children += R"({"cls": "scene.display.Quad", "constructorParams": [{"value": 20}, {"value": 20}],
                "params": {"name": "Chip)" + std::to_string(i) + R"(", "x": )" + std::to_string(40 * i) +
                        R"(}, "customParams": {"tag": "Chip"}},)";
        }
        if (controls) {
            children += R"({"cls": "control.controls.Label", "customParams": {}, "params": {"name": "LoadingLabel", "text": "LOADING"}},
                {"cls": "scene.display.Quad", "customParams": {}, "constructorParams": [{"value": 50}, {"value": 10}],
                 "params": {"name": "NetworkIssues"}},
                {"cls": "control.controls.Label", "customParams": {}, "params": {"name": "VersionNumber", "text": "0"}},)";
        }
        children.pop_back();
        return R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "params": {"name": "root"},
            "children": [)" + children + "]}}";
    }
    static std::string spinnerLayout() {
        return R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {}, "params": {"name": "root"},
            "children": [{"cls": "scene.display.Sprite", "customParams": {}, "params": {"name": "Spinner", "x": 100}}]}})";
    }
    std::string animations() const {
        std::string text = R"({"OnShow": {"tweenType": "motion.Tween", "target": "LoadingLabel", "duration": 0.5},
                               "OnHide": {"tweenType": "motion.Tween", "target": "LoadingLabel", "duration": 0.5})";
        if (spinAnimation) text += R"(, "Spin": {"tweenType": "motion.TweenPlus", "target": "Spinner", "duration": 1})";
        return text + "}";
    }
    std::string bytes() const {
        auto index = Object::make();
        std::string manifest = R"({"Loading_layout.json": {"name": "Loading_layout", "type": "json"},
            "Loading_Animation.json": {"name": "Animation", "type": "json"})";
        if (withSpinner) manifest += R"(, "Spinner_layout.json": {"name": "Spinner_layout", "type": "json"})";
        index->set("__manifest", Value(manifest + "}"));
        index->set("Loading_layout.json", Value(layout()));
        if (withSpinner) index->set("Spinner_layout.json", Value(spinnerLayout()));
        index->set("Loading_Animation.json", Value(animations()));
        return bundleBytes(index);
    }
};

// The screen framework's surroundings in a test, over the resource manager's bed: a stage with
// a root view under a view map (every screen injected) and a mediator map, the six layers, the
// scheduler and wall-clock timers on the bed's clock, a console that records, and bundles
// served as data files through the fake transport.
struct LoadingScreenBed : ManagerTestBed {
    LoadingScreenBed() {
        DeviceProfile::setUseBundles(true);
        registerScreenClasses(*registry, nullptr);
        ScreenServices::setRegistry(registry);
        ScreenServices::setClock(bed.loading.clock.get());

        stage->addChild(root);
        views->mapType<BaseLayoutView>();
        views->mapType<LayoutSubView>();
        layers->setRootView(root);
        for (const char* layer : {"hidden", "game", "hud", "popup", "overlay", "floater"}) layers->addLayer(layer);
        in->mapInstance<ResourceManager>(manager);
        in->mapInstance<ProcessManager>(scheduler);
        in->mapInstance<WallClockTimers>(timers);
        in->mapInstance<ViewLayerManager>(layers);
        in->mapInstance<ConsoleModel>(console);
    }
    ~LoadingScreenBed() {
        layers->layerRemoveChildren("overlay", 0, -1, Dispose::Yes);
        ScreenServices::reset();
        BaseLayoutView::resetSharedState();
        DeviceProfile::setUseBundles(false);
    }

    // The next bundle request answers with the bundle.
    void serve(const LoadingBundle& bundle) { script(answer(200, bundle.bytes())); }

    // Adds the screen to "overlay" and runs frames until its layout is complete.
    template <typename T>
    std::shared_ptr<T> addUntilLoaded(std::shared_ptr<T> screen) {
        layers->layerAddChild("overlay", screen);
        EXPECT_TRUE(frameUntil([&] { return screen->isLoaded(); })) << consoleText();
        return screen;
    }

    std::string consoleText() const {
        std::string all;
        for (const auto& line : console->lines) all += line + "\n";
        return all;
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(2048, 1152);
    std::shared_ptr<ui::LayoutGroup> root = std::make_shared<ui::LayoutGroup>();
    std::shared_ptr<Injector> in = Injector::create();
    std::shared_ptr<ViewMap> views = std::make_shared<ViewMap>(in, root);
    std::shared_ptr<MediatorMap> mediators = std::make_shared<MediatorMap>(in, root);
    ContextViewListener listener{root, views.get(), mediators.get()};
    std::shared_ptr<ViewLayerManager> layers = std::make_shared<ViewLayerManager>();
    std::shared_ptr<ReflectRegistry> registry = std::make_shared<ReflectRegistry>();
};

}  // namespace lumi::testing
