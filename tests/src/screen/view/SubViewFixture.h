#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/display/Stage.h"
#include "platform/inject/Injector.h"
#include "platform/time/FakeClock.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/sounds/SoundManager.h"
#include "resources/sounds/SoundServices.h"
#include "screen/view/LayoutSubView.h"
#include "src/screen/layout/LayoutFixture.h"
#include "src/screen/view/QuietStats.h"

namespace lumi::test {

// A sub-view that writes down its hooks, with the loaded flag as each saw it.
class ProbeSubView : public LayoutSubView {
public:
    using LayoutSubView::LayoutSubView;
    std::vector<std::string>* log = nullptr;
    using LayoutSubView::addListener;

protected:
    void onLoad() override { write("onLoad loaded=" + std::to_string(isLoaded())); }
    void onDispose() override { write("onDispose loaded=" + std::to_string(isLoaded())); }
    void write(const std::string& line) {
        if (log) log->push_back(line);
    }
};

// A page: a root that is a kit container 600 wide stacking its children, a group "Game" of a
// panel and a button, and the templates under "Assets".
inline constexpr const char* kPage = R"({"layout": {"cls": "control.controls.LayoutGroup", "customParams": {},
  "params": {"width": 600, "layout": {"cls": "control.layout.VerticalLayout", "customParams": {}}},
  "children": [
    {"cls": "scene.display.Quad", "params": {"name": "Panel"}, "customParams": {"tag": "Game"},
     "constructorParams": [{"value": 100}, {"value": 40}]},
    {"cls": "control.controls.Button", "params": {"name": "Buy"}, "customParams": {"tag": "Game"}},
    {"cls": "scene.display.Quad", "params": {"name": "Strip"}, "customParams": {"variant": "exp.page.B"},
     "constructorParams": [{"value": 100}, {"value": 30}]},
    {"cls": "scene.display.Sprite", "params": {"name": "Assets", "visible": false}, "customParams": {}, "children": [
      {"cls": "scene.display.Sprite", "params": {"name": "Chip"}, "customParams": {"tag": "Game"}}]}]}})";

// The services the composition root fills in when a sub-view reaches the stage.
class SubViewTest : public LayoutTest {
protected:
    SubViewTest() {
        injector->mapInstance<ConsoleModel>(console);
        injector->mapInstance<ProcessManager>(scheduler);
        injector->mapInstance<ResourceManager>(resources);
        injector->mapInstance<SoundManager>(sounds);
        injector->mapInstance<IStatsController>(stats);
    }

    template <class V = ProbeSubView>
    std::shared_ptr<V> make(const std::string& name, const std::shared_ptr<ResourceBundle>& bundle = nullptr) {
        // The fixture's registry outlives every view of a test.
        auto view = std::make_shared<V>(static_cast<const ReflectRegistry&>(registry));
        view->setName(name);
        if constexpr (std::is_base_of_v<ProbeSubView, V>) view->log = &log;
        if (bundle) view->setResourceBundle(bundle);
        return view;
    }
    // What the view map does when the sub-view first goes under the context's root.
    void putOnStage(const std::shared_ptr<LayoutSubView>& view) {
        if (!view->injected()) injector->injectInto(*view);
        stage->addChild(view);
    }
    void frame() { frames->advanceTime(1.0 / 60); }

    FakeClock clock;
    std::shared_ptr<FrameClock> frames = std::make_shared<FrameClock>();
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(frames, clock);
    std::shared_ptr<ResourceManager> resources = [this] {
        ResourceManager::Collaborators with;
        with.console = console;
        return std::make_shared<ResourceManager>(std::move(with));
    }();
    std::shared_ptr<SoundManager> sounds = std::make_shared<SoundManager>(std::make_shared<sounds::SoundServices>());
    std::shared_ptr<QuietStats> stats = std::make_shared<QuietStats>();
    std::shared_ptr<Injector> injector = Injector::create();
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1280, 720);
    std::shared_ptr<ResourceBundle> bundle = std::make_shared<ResourceBundle>("Lobby");
    std::vector<std::string> log;
};

}  // namespace lumi::test
