/*
 * Gives screen and mediator tests a working world and one record of what happened in it.
 * ScreenTest wires a stage, layers, view and mediator maps, an injector and the resource manager's
 * test bed; a test scripts answers or prepares bundles, adds a screen to a layer and advances
 * frames. The hooks of the screen and of its mediator write to one shared journal, so their order
 * relative to each other can be compared, and either side can be told to throw in a chosen hook.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/context/SceneGameContext.h"
#include "core/signals/ActivityIndicatorSignal.h"
#include "core/util/DeviceProfile.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/Stage.h"
#include "platform/inject/ContextViewListener.h"
#include "platform/inject/Injector.h"
#include "platform/inject/Mediator.h"
#include "platform/inject/MediatorMap.h"
#include "platform/inject/ViewMap.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/sounds/SoundManager.h"
#include "resources/sounds/SoundServices.h"
#include "screen/context/ScreenClasses.h"
#include "screen/mediator/BaseLayoutViewMediator.h"
#include "screen/util/ListenerManager.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/ScreenServices.h"
#include "server/model/ExperimentModel.h"
#include "server/model/PlayerModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "src/resources/support/ManagerTestBed.h"

namespace lumi::testing {

using Lines = std::vector<std::string>;

// What the screens and mediators of a test did, in order.
inline Lines& journal() {
    // A static local of an inline function is a single object for the whole program, so the
    // screens, the mediators and the tests all use the same list. It outlives each test, which is
    // why the fixture clears it on construction.
    static Lines lines;
    return lines;
}

// A screen that writes its hooks down and may be told to fail in one of them.
class JournalScreen : public BaseLayoutView {
public:
    explicit JournalScreen(std::string screenName, std::string failIn = {}) : failIn_(std::move(failIn)) {
        // The name begins every line this screen writes, so it has to be set before a hook can
        // run.
        setName(std::move(screenName));
    }
    using BaseLayoutView::_showActivity;
    using BaseLayoutView::_viewContext;
    using BaseLayoutView::addSubView;

    std::vector<std::string> registered;  // bundles registerResources registers
    std::vector<std::string> deferred;    // and those it registers as deferred, after them
    // Null until layoutComplete has run. It serves for comparison only, as the pointer does not
    // keep the parent alive.
    const DisplayObjectContainer* parentAtLayoutComplete = nullptr;

protected:
    void addedToStage() override { note("addedToStage"); }
    void registerResources(const std::shared_ptr<ResourceBundle>&) override {
        // Noted first, so a failure asked for in this hook is thrown before a bundle is
        // registered.
        note("registerResources");
        for (const auto& bundle : registered) registerBundle(bundle);
        for (const auto& bundle : deferred) registerDeferredBundle(bundle);
    }
    void processLoadedResources(const std::shared_ptr<ResourceBundle>&) override { note("processLoadedResources"); }
    void viewLoaded(const std::shared_ptr<ResourceBundle>&) override { note("viewLoaded"); }
    void layoutComplete() override {
        // Stored before the note, so it is there even if the note throws.
        parentAtLayoutComplete = parentPointer();
        note(std::string("layoutComplete visible=") + (visible() ? "1" : "0"));
    }
    void onViewLoadFailed() override { note("onViewLoadFailed"); }
    void removeFromStage() override { note("removeFromStage"); }
    void onDispose() override { note("onDispose"); }

private:
    void note(const std::string& hook) {
        // Written before the possible throw, so the journal also shows the hook that failed.
        journal().push_back(name() + "." + hook);
        // rfind at position 0 tests for a prefix: "layoutComplete" matches "layoutComplete
        // visible=1". An empty failIn_ would match every hook, so it is excluded.
        if (hook.rfind(failIn_, 0) == 0 && !failIn_.empty()) throw Error(name() + " fails in " + failIn_);
    }
    std::string failIn_;
};

// A mediator hook that raises, as "<screen>Mediator.<hook>" ("LobbyMediator.viewLoaded");
// empty: none.
inline std::string& failingMediatorHook() {
    static std::string hook;
    return hook;
}

// The mediator of these tests: the screens' mediator base, writing its hooks down.
class JournalMediator : public BaseLayoutViewMediator {
protected:
    // The fixture maps BaseLayoutView to this mediator, so the view is fetched by that type and
    // not as a JournalScreen.
    std::shared_ptr<BaseLayoutView> getView() override { return injectedView<BaseLayoutView>(); }
    void onMediatorRegister() override { note("onRegister"); }
    void onAddedToStage() override { note("onAddedToStage"); }
    void onRemoveFromStage() override { note("onRemoveFromStage"); }
    void viewLoaded() override { note("viewLoaded"); }
    void registerListeners() override {
        note(std::string("registerListeners visible=") + (screen()->visible() ? "1" : "0"));
    }
    void layoutComplete() override { note("layoutComplete"); }

private:
    void note(const std::string& hook) {
        // The line holds the screen's name, so a failure can be aimed at the mediator of one
        // screen among several. The match is again by prefix: "LobbyMediator.registerListeners"
        // also fits the line that goes on with " visible=1".
        const std::string line = screen()->name() + "Mediator." + hook;
        journal().push_back(line);
        const std::string& failing = failingMediatorHook();
        if (!failing.empty() && line.rfind(failing, 0) == 0) throw Error(failing + " fails");
    }
};

// A screen's world without the composition root's start-up: a stage with the root view and the
// six layers, the view map and the mediator map on it, the resource manager of the resource
// tests (its frames: network, wall-clock timers, then the scheduler), and the injected
// services of a screen.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        // The journal, the failing hook and the shared state of BaseLayoutView are not members of
        // the fixture, so what an earlier test left there is cleared before anything is built on
        // it.
        journal().clear();
        failingMediatorHook().clear();
        BaseLayoutView::resetSharedState();
        registerScreenClasses(*registry, nullptr);
        ScreenServices::setRegistry(registry);
        // Only a plain pointer is handed over. The clock belongs to the bed, and the destructor
        // resets ScreenServices while the bed still exists.
        ScreenServices::setClock(bed.bed.loading.clock.get());

        root->setLayout(std::make_shared<ui::AnchorLayout>());
        stage->addChild(root);
        layers->setRootView(root);
        for (const char* layer : SceneGameContext::LAYERS) layers->addLayer(layer);
        viewMap.mapType<BaseLayoutView>();
        mediatorMap.map<BaseLayoutView, JournalMediator>();
        // As the application does, a view's departure is settled at the end of the frame.
        mediatorMap.setTearDownQueue([this](std::function<void()> work) { tearDowns.push_back(std::move(work)); });

        injector->mapInstance(layers);
        injector->mapInstance(bed.scheduler);
        // The type is written out so that the object is found as ConsoleModel, whatever the type
        // of the bed's own member; the same goes for IStatsController below.
        injector->mapInstance<ConsoleModel>(bed.console);
        injector->mapInstance(bed.manager);
        injector->mapInstance(sounds);
        injector->mapInstance(bed.timers);
        injector->mapInstance(player);
        injector->mapInstance(experiments);
        injector->mapInstance(progress);
        injector->mapInstance<IStatsController>(bed.bed.statistics);
        injector->mapInstance(activity);
        injector->mapValue("product", Value("lumivane"));
        auto games = Array::make();
        games->push(Value("slots"));
        injector->mapValue("availableGames", Value(games));
        // The indicator's switches go into the same journal as the hooks, so a test can see
        // between which hooks they fall. A first value that gives no boolean counts as off.
        activity->add([this](const ValueList& v) {
            journal().push_back(std::string("activity ") + (v[0].asBool().value_or(false) ? "on" : "off"));
        });
    }
    // The screens go first, because the body of a destructor runs before the members are
    // destroyed: their dispose hooks still find the services, the maps and the injector. What they
    // write to the journal is cleared by the next test's constructor.
    ~ScreenTest() override {
        layers->layerRemoveChildren("hidden", 0, -1, Dispose::Yes);
        layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
        ScreenServices::reset();
        BaseLayoutView::resetSharedState();
        // The switch is global, so a test that turned it on turns it off again for those that
        // follow; other tests leave it alone.
        if (usesBundles_) DeviceProfile::setUseBundles(false);
    }

    // The data file of a bundle that the asset server answers after `delayFrames` polls (in
    // the order requested): its layout is the one given.
    void scriptBundle(const std::string& layoutText, int delayFrames) {
        DeviceProfile::setUseBundles(true);
        usesBundles_ = true;
        // The data file is an object of texts: "__manifest" holds JSON as a string and lists the
        // file "Default_layout.json" under the resource name "Default_layout", and the layout's
        // text is stored under that same file name.
        auto index = Object::make();
        index->set("__manifest", Value(R"({"Default_layout.json": {"name": "Default_layout", "type": "json"}})"));
        index->set("Default_layout.json", Value(layoutText));
        FakeHttpAnswer a = answer(200, bundleBytes(index));
        a.delayFrames = delayFrames;
        bed.script(std::move(a));
    }
    // A data file that never comes: its bundle stays loading.
    void scriptSilence() {
        DeviceProfile::setUseBundles(true);
        usesBundles_ = true;
        FakeHttpAnswer a;
        a.neverAnswers = true;
        bed.script(std::move(a));
    }
    // A data file that finally fails.
    void scriptFailure() {
        DeviceProfile::setUseBundles(true);
        usesBundles_ = true;
        // This scripts three answers for one data file, where scriptBundle() and scriptSilence()
        // script one. Keep that in mind when answers for several bundles are lined up.
        for (int i = 0; i < 3; ++i) bed.script(transportFailure());
    }

    // A bundle of the resource manager, ready, holding JSON resources by name.
    std::shared_ptr<ResourceBundle> readyBundle(const std::string& name,
                                                std::vector<std::pair<std::string, std::string>> json = {}) {
        auto bundle = bed.manager->createResourceBundle(name);
        for (const auto& [item, text] : json) {
            // The manager knows the resource by its path and the bundle by the bare item name:
            // bundle "Lobby" with item "Default_layout" gives "Lobby/Default_layout.json" and
            // "Default_layout".
            auto resource = bed.manager->insertResource(name + "/" + item + ".json", ResourceTypes::json(), Value(text));
            bundle->insertResourceItem(ResourceTypes::json(), item, resource);
        }
        // Set last, so the bundle is not ready before its items are in it.
        bundle->setReady(true);
        return bundle;
    }
    // A bundle whose layout holds the given root children.
    std::shared_ptr<ResourceBundle> layoutBundle(const std::string& name, const std::string& children = "") {
        return readyBundle(name, {{"Default_layout", layout(children)}});
    }
    // `children` is pasted in as it stands, so it must be empty or hold JSON objects separated by
    // commas, such as quad() and sprite() return. layout(sprite("box", quad("dot"))) gives a root
    // that holds "box", which holds "dot".
    static std::string layout(const std::string& children) {
        return R"({"layout": {"cls": "scene.display.Sprite", "customParams": {}, "params": {"name": "root"}, "children": [)" +
               children + "]}}";
    }
    // The arguments are not escaped: a quote in `name` would break the JSON, and `customParams`
    // must itself be a JSON value. The quad is built with 4 for both constructor arguments.
    static std::string quad(const std::string& name, const std::string& customParams = "{}") {
        return R"({"cls": "scene.display.Quad", "constructorParams": [{"value": 4}, {"value": 4}], "params": {"name": ")" + name +
               R"("}, "customParams": )" + customParams + "}";
    }
    static std::string sprite(const std::string& name, const std::string& children = "") {
        return R"({"cls": "scene.display.Sprite", "customParams": {}, "params": {"name": ")" + name +
               R"("}, "children": [)" + children +
               "]}";
    }

    // Each frame runs the bed first and the queued departures after it, so a view that leaves
    // during a frame is settled before the next one starts.
    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            bed.frame();
            endOfFrame();
        }
    }
    // Frames until the predicate holds, at most `limit`.
    template <typename F>
    bool frameUntil(F&& done, int limit = 100) {
        // The predicate is asked before each frame, so one that already holds costs no frame. It
        // is asked once more for the result, so it should have no side effects; false means the
        // limit was reached.
        for (int i = 0; i < limit && !done(); ++i) frame();
        return done();
    }
    void endOfFrame() {
        // Each work item is taken out of the list before it runs, since it may queue more and so
        // change the vector. Whatever it adds is also done in this call, oldest first.
        while (!tearDowns.empty()) {
            auto work = std::move(tearDowns.front());
            tearDowns.erase(tearDowns.begin());
            work();
        }
    }
    Lines errors() const { return bed.consoleLines("ERROR"); }
    // The journal lines that begin with the prefix, in order. The dot matters: "Lobby." leaves out
    // "LobbyMediator.viewLoaded", while "Lobby" lets it in.
    static Lines only(const std::string& prefix) {
        Lines out;
        for (const auto& line : journal())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }
    void add(const std::shared_ptr<BaseLayoutView>& screen, const char* layer = "game") {
        layers->layerAddChild(layer, screen);
    }

    ManagerTestBed bed;
    std::shared_ptr<ReflectRegistry> registry = std::make_shared<ReflectRegistry>();
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<ui::LayoutGroup> root = std::make_shared<ui::LayoutGroup>();
    std::shared_ptr<Injector> injector = Injector::create();
    // The order of declaration counts here: the maps are built from the injector and the root, and
    // the listener from pointers to the maps, so each stands after what it uses and is destroyed
    // before it.
    ViewMap viewMap{injector, root};
    MediatorMap mediatorMap{injector, root};
    ContextViewListener listener{root, &viewMap, &mediatorMap};
    std::shared_ptr<ViewLayerManager> layers = std::make_shared<ViewLayerManager>();
    std::shared_ptr<SoundManager> sounds = std::make_shared<SoundManager>(std::make_shared<sounds::SoundServices>());
    std::shared_ptr<PlayerModel> player = std::make_shared<PlayerModel>();
    std::shared_ptr<ExperimentModel> experiments = std::make_shared<ExperimentModel>();
    std::shared_ptr<ProgressTrackerModel> progress = std::make_shared<ProgressTrackerModel>();
    std::shared_ptr<ActivityIndicatorSignal> activity = std::make_shared<ActivityIndicatorSignal>();
    std::vector<std::function<void()>> tearDowns;
    bool usesBundles_ = false;
};

}  // namespace lumi::testing
