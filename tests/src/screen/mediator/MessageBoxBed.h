#pragma once

// A message box in a small game: the popup and hidden layers on a stage, the screens injected
// and mediated as the composition root does it, the box's own command and bindings, a resource
// manager that answers with the demo bundle's files, and an animation engine that plays the
// bundle's plain tweens on a tween clock of its own. Frames are run by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/command/DisplayMessageBoxCommand.h"
#include "core/command/NamedSignalCommandMap.h"
#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/util/DeviceProfile.h"
#include "core/view/DisplayFactories.h"
#include "core/view/IChipSpinView.h"
#include "core/view/MessageBoxQueue.h"
#include "core/view/ViewLayerManager.h"
#include "core/schedule/MiniProcessManager.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/inject/ContextViewListener.h"
#include "platform/inject/MediatorMap.h"
#include "platform/inject/ViewMap.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenVars.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/value/Object.h"
#include "screen/context/MessageBoxBindings.h"
#include "screen/context/ScreenClasses.h"
#include "screen/util/AnimationManager.h"
#include "screen/view/MessageBoxView.h"
#include "screen/view/ScreenServices.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "src/resources/support/ManagerTestBed.h"
#include "src/screen/support/PlainTweenAnimations.h"

namespace lumi::testing {

inline std::string demoBundleFile(const std::string& file) {
    std::ifstream in(std::filesystem::path(LUMI_SOURCE_DIR) / "tools/devserver/bundles/MessageBox" / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A chip-spin view that records each flight and lands it at once.
class RecordingChipSpin : public IChipSpinView {
public:
    void playToControls(double newTotal, const Point& start, Completion completion) override {
        flights.push_back({newTotal, start});
        if (completion) completion();
    }
    struct Flight {
        double total;
        Point start;
    };
    std::vector<Flight> flights;
};

struct MessageBoxBed : ManagerTestBed {
    MessageBoxBed() {
        DeviceProfile::setUseBundles(true);
        registerScreenClasses(*registry, nullptr);
        ui::Label::propertyRegistry() = registry;
        ScreenServices::setRegistry(registry);

        stage->addChild(root);
        layers->setRootView(root);
        layers->addLayer("hidden");
        layers->addLayer("popup");
        injector->mapInstance(layers);
        injector->mapInstance<ProcessManager>(scheduler);
        injector->mapInstance<ConsoleModel>(console);
        injector->mapInstance(manager);
        injector->mapInstance(timers);
        injector->mapInstance(player);
        injector->mapInstance<PlayerModel>(player);
        injector->mapInstance(factories);
        injector->mapSingleton<MessageBoxQueue>();
        viewMap->mapType<BaseLayoutView>();
        MessageBoxBindings::registerScreen(*factories);
        MessageBoxBindings::pairMediator(*mediators);
        signal = commands.mapSignalClass<DisplayMessageBoxSignal, DisplayMessageBoxCommand>();
        player->setChips(1000);
    }
    ~MessageBoxBed() {
        layers->layerRemoveChildren("popup");
        IChipSpinView::setInstance({});
        ScreenServices::reset();
        ui::Label::propertyRegistry() = nullptr;
        DeviceProfile::setUseBundles(false);
    }

    // The next bundle request answers with the demo bundle, its animations replaced when given.
    void serveBundle(const std::string& animations = demoBundleFile("MessageBox_Animation.json")) {
        auto index = Object::make();
        index->set("__manifest", Value(demoBundleFile("__manifest.json")));
        index->set("MessageBox_layout.json", Value(demoBundleFile("MessageBox_layout.json")));
        index->set("MessageBox_Animation.json", Value(animations));
        script(answer(200, bundleBytes(index)));
    }

    // A record with its actions counting into `ran` ("1", "2", "3").
    std::shared_ptr<MessageBoxData> record() {
        auto data = std::make_shared<MessageBoxData>();
        data->callbackAction1 = action("1");
        data->callbackAction2 = action("2");
        data->callbackAction3 = action("3");
        return data;
    }
    Value action(std::string name) {
        return Value(std::make_shared<FunctionValue>([this, name](std::span<const Value>) {
            ran.push_back(name);
            return Value();
        }));
    }

    // Dispatches the request; a box it places gets the tween engine before its bundle answers.
    void request(const std::shared_ptr<MessageBoxData>& data) {
        signal->dispatch(Value(std::shared_ptr<HostObject>(data)));
        auto placed = box();
        if (placed && placed.get() != equipped_.lock().get()) {
            placed->setAnimationManager(std::make_unique<PlainTweenAnimations>(tweens));
            equipped_ = placed;
        }
    }

    // Frames as the shell runs them: the resource manager's, then the tween clocks' (the
    // test's for the box's animations, the game's for those its bundle lacks).
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            frame();
            tweens.advance(0.1);
            TweenClock::global().advance(0.1);
        }
    }
    // Requests the box, serves its bundle and runs frames until it shows.
    std::shared_ptr<MessageBoxView> open(const std::shared_ptr<MessageBoxData>& data) {
        serveBundle();
        request(data);
        auto shown = box();
        for (int i = 0; i < 50 && shown && !shown->isLoaded(); ++i) step();
        EXPECT_TRUE(shown && shown->isLoaded()) << "the box never showed";
        return shown;
    }
    std::shared_ptr<MessageBoxView> box() const {
        return std::dynamic_pointer_cast<MessageBoxView>(layers->layerGetChildByName("popup", "MessageBox"));
    }
    int boxes() const { return layers->getLayer("popup")->numChildren(); }
    static void press(const std::shared_ptr<ui::Button>& button) {
        ASSERT_TRUE(button);
        button->dispatchEventWith(ui::Button::TRIGGERED);
    }
    static bool shows(const std::shared_ptr<DisplayObject>& control) { return control && control->visible(); }
    static double fontSize(const std::shared_ptr<ui::Label>& label) { return label->fontStyles()->format().size; }
    bool tracking(const std::shared_ptr<MessageBoxView>& view, std::string_view name) const {
        return view->viewProcessManager() && view->viewProcessManager()->hasAnimation(name);
    }
    std::vector<std::string> errors() const { return consoleLines("ERROR"); }

    std::shared_ptr<ReflectRegistry> registry = std::make_shared<ReflectRegistry>();
    TweenClock tweens;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(2048, 1152);
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<ViewLayerManager> layers = std::make_shared<ViewLayerManager>();
    std::shared_ptr<Injector> injector = Injector::create();
    std::shared_ptr<VTGSlotsPlayerModel> player = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    std::shared_ptr<ViewMap> viewMap = std::make_shared<ViewMap>(injector, root);
    std::shared_ptr<MediatorMap> mediators = std::make_shared<MediatorMap>(injector, root);
    ContextViewListener listener{root, viewMap.get(), mediators.get()};
    NamedSignalCommandMap commands{injector};
    std::shared_ptr<DisplayMessageBoxSignal> signal;
    std::vector<std::string> ran;

private:
    std::weak_ptr<MessageBoxView> equipped_;
};

}  // namespace lumi::testing
