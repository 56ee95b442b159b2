#include "screen/view/BaseLayoutView.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/model/ConsoleModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/ActivityIndicatorSignal.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/CountedSignal.h"
#include "core/signals/SignalArray.h"
#include "core/view/GameIsRestarting.h"
#include "core/view/ViewLayerManager.h"
#include "core/controller/IStatsController.h"
#include "platform/display/Stage.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/time/IClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/AnchorLayoutData.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "screen/layout/AssetMediator.h"
#include "screen/layout/GameUIBuilder.h"
#include "screen/util/AnimationManager.h"
#include "screen/util/DataModel.h"
#include "screen/util/ListenerManager.h"
#include "screen/view/ScreenServices.h"
#include "server/model/ExperimentModel.h"
#include "server/model/PlayerModel.h"
#include "server/model/ProgressTrackerModel.h"

namespace lumi {
namespace {

struct SharedState {
    std::optional<Point> center;
    int schedulerCounter = 0;
};

SharedState& shared() {
    static SharedState state;
    return state;
}

std::string demangled(const std::type_info& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && text ? text : type.name();
    std::free(text);
    return out;
}

}  // namespace

BaseLayoutView::BaseLayoutView()
    : registry_(ScreenServices::registry()),
      loadTimeMs_(ScreenServices::clock().monotonicMs()),
      listenerManager_(std::make_unique<ListenerManager>()),
      data_(std::make_unique<DataModel>(this, *registry_)),
      animation_(std::make_unique<AnimationManager>()),
      loadedSignal_(std::make_shared<BaseSignal>()),
      addedToStageSignal_(std::make_shared<BaseSignal>()),
      removeFromStageSignal_(std::make_shared<BaseSignal>()),
      layoutCompleteSignal_(std::make_shared<BaseSignal>()),
      bundleCounter_(std::make_shared<CountedSignal>()),
      controlGroups_(std::make_shared<ControlGroups>()),
      controlGroupIndexes_(std::make_shared<ControlGroupIndexes>()) {
    setLayout(std::make_shared<ui::AnchorLayout>());
    setLayoutData(std::make_shared<ui::AnchorLayoutData>(0, 0, 0, 0));
    // The screen is its own dispatcher and owns the manager, so these die with it.
    listenerManager_->addEventListener<Event>(*this, Event::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() == this) onAddedToStageEvent();
    });
    listenerManager_->addEventListener<Event>(*this, Event::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemovedFromStageEvent();
    });
}

BaseLayoutView::~BaseLayoutView() = default;

void BaseLayoutView::inject(Injector& in) {
    Injectable::inject(in);
    in.fill(layers_);
    in.fill(playerModel_);
    in.fill(experimentModel_);
    in.fill(progress_);
    in.fill(processManager_);
    in.fill(stats_);
    in.fill(console_);
    in.fill(activityIndicator_);
    in.fill(resourceManager_);
    in.fill(soundManager_);
    in.fill(timers_);
    in.fill(graphics_);
    in.fill(product_, "product");
    in.fill(availableGames_, "availableGames");
}

void BaseLayoutView::postConstruct() {
    trace("postConstruct");
    if (soundManager_) localSoundManager_ = soundManager_->createMiniSoundManager(qualifiedClassName());
    data_->initialize(_viewContext);
    setContextValue("product", product_);
    auto& state = shared();
    if (!state.center) {
        if (const Stage* stage = stagePointer()) {
            state.center = Point{std::trunc(stage->stageWidth() / 2), std::trunc(stage->stageHeight() / 2)};
        }
    }
    if (state.center) {
        setContextValue("screenCenterX", Value(state.center->x));
        setContextValue("screenCenterY", Value(state.center->y));
    }
    if (_showActivity) activityIndicator(true);
    loadedSignal_->setName(name() + "_Loaded");
    addedToStageSignal_->setName(name() + "_AddedToStage");
    removeFromStageSignal_->setName(name() + "_RemoveFromStage");
    layoutCompleteSignal_->setName(name() + "_LayoutComplete");
}

void BaseLayoutView::initialize() {
    ui::LayoutGroup::initialize();
    initializeControl();
}

void BaseLayoutView::initializeControl() {
    if (controlInitialized_) return;
    controlInitialized_ = true;
    bool slots = false;
    if (const Ref<Array> games = availableGames_.asArray()) {
        for (const Value& game : games->dense) {
            const auto text = game.asString();
            if (text && (*text == "slots" || text->starts_with("map:"))) slots = true;
        }
    }
    setContextValue("slots", Value(slots));
}

// --- Bundles ---

std::shared_ptr<ResourceBundle> BaseLayoutView::registerBundle(std::string_view name) {
    if (auto held = getResourceBundle(name)) return held;
    if (!resourceManager_) throw Error("BaseLayoutView.registerBundle needs the resource manager", 0, "IllegalOperationError");
    auto bundle = resourceManager_->createResourceBundle(name);
    bundle->incrementReferenceCount();
    holdBundle(std::string(name), bundle);
    return bundle;
}

std::shared_ptr<ResourceBundle> BaseLayoutView::registerDeferredBundle(std::string_view name) {
    auto bundle = registerBundle(name);
    bundle->setDefer(true);
    return bundle;
}

std::shared_ptr<ResourceBundle> BaseLayoutView::resourceBundle() const { return getResourceBundle(name()); }

void BaseLayoutView::setResourceBundle(std::shared_ptr<ResourceBundle> bundle) {
    auto it = std::find_if(bundles_.begin(), bundles_.end(), [&](const auto& e) { return e.first == name(); });
    if (it != bundles_.end()) {
        std::shared_ptr<ResourceBundle> old = it->second;
        if (old == bundle) return;  // already held with its one reference
        if (bundle) {
            bundle->incrementReferenceCount();
            it->second = bundle;
        } else {
            bundles_.erase(it);
        }
        if (resourceManager_) resourceManager_->unloadResourceBundle(old);
        return;
    }
    if (!bundle) return;
    bundle->incrementReferenceCount();
    holdBundle(name(), bundle);
}

std::shared_ptr<ResourceBundle> BaseLayoutView::getResourceBundle(std::string_view name) const {
    for (const auto& [key, bundle] : bundles_)
        if (key == name) return bundle;
    return nullptr;
}

void BaseLayoutView::holdBundle(const std::string& name, const std::shared_ptr<ResourceBundle>& bundle) {
    bundles_.emplace_back(name, bundle);
}

// --- Names and shared state ---

const std::string& BaseLayoutView::viewProcessManagerName() {
    if (!viewProcessManagerName_) viewProcessManagerName_ = name() + "_" + std::to_string(shared().schedulerCounter++);
    return *viewProcessManagerName_;
}

std::string BaseLayoutView::qualifiedClassName() const {
    if (registry_) {
        if (const ReflectClass* cls = registry_->findClass(std::type_index(typeid(*this)))) return cls->name();
    }
    return demangled(typeid(*this));
}

bool BaseLayoutView::GameIsRestarting() { return lumi::GameIsRestarting::value(); }

std::optional<Point> BaseLayoutView::screenCenter() { return shared().center; }

void BaseLayoutView::resetSharedState() { shared() = SharedState{}; }

bool BaseLayoutView::suppressesStageEvents() const {
    if (GameIsRestarting()) return false;
    if (suppressed_) return true;
    for (const DisplayObjectContainer* p = parentPointer(); p; p = p->parentPointer()) {
        if (const auto* view = dynamic_cast<const BaseLayoutView*>(p)) return view->suppressesStageEvents();
    }
    return false;
}

std::shared_ptr<BaseLayoutView> BaseLayoutView::getViewForControl(const DisplayObject* object) {
    for (const DisplayObject* o = object; o; o = o->parentPointer()) {
        if (const auto* view = dynamic_cast<const BaseLayoutView*>(o)) {
            return std::const_pointer_cast<BaseLayoutView>(
                std::static_pointer_cast<const BaseLayoutView>(view->sharedFromThis()));
        }
    }
    return nullptr;
}

std::shared_ptr<BaseLayoutView> BaseLayoutView::self() {
    return std::static_pointer_cast<BaseLayoutView>(sharedFromThis());
}

void BaseLayoutView::addSubView(std::string host, std::shared_ptr<BaseLayoutView> view) {
    if (!view) throw Error("A sub-view must not be none", 0, "ArgumentError");
    _subViews.emplace_back(std::move(host), std::move(view));
}

// --- Lookups ---

std::shared_ptr<DisplayObject> BaseLayoutView::getControl(std::string_view name, bool, int) {
    if (auto grouped = groupReference(name)) return grouped;
    return childByPath(name);
}

std::shared_ptr<DisplayObject> BaseLayoutView::groupReference(std::string_view reference) const {
    std::string_view group = reference;
    long index = 0;
    const auto open = reference.find('[');
    const auto close = open == std::string_view::npos ? std::string_view::npos : reference.find(']', open + 1);
    if (close != std::string_view::npos && close > open + 1) {
        group = reference.substr(0, open);
        const std::string inside(reference.substr(open + 1, close - open - 1));
        char* end = nullptr;
        const double number = std::strtod(inside.c_str(), &end);
        index = end == inside.c_str() || !std::isfinite(number) ? 0 : static_cast<long>(number);
    }
    auto it = controlGroups_->find(group);
    if (it == controlGroups_->end() || index < 0 || index >= static_cast<long>(it->second.size())) return nullptr;
    return it->second[static_cast<std::size_t>(index)];
}

std::shared_ptr<DisplayObject> BaseLayoutView::childByPath(std::string_view path) const {
    const DisplayObjectContainer* current = this;
    std::shared_ptr<DisplayObject> found;
    std::size_t start = 0;
    while (true) {
        if (!current) return nullptr;
        const auto dot = path.find('.', start);
        const std::string_view piece = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        found = current->getChildByName(piece);
        if (!found) return nullptr;
        if (dot == std::string_view::npos) return found;
        current = dynamic_cast<const DisplayObjectContainer*>(found.get());
        start = dot + 1;
    }
}

std::shared_ptr<DisplayObject> BaseLayoutView::findChildByNameR(std::string_view rawName,
                                                                const std::shared_ptr<DisplayObjectContainer>& parent,
                                                                int index) {
    std::string name(rawName);
    if (name.find('{') != std::string::npos) {
        if (auto text = data_->evaluate(Value(name)).asString()) name = std::string(*text);
    }
    if (!parent) {
        if (name == "this") return sharedFromThis();
        if (name == "view" && parentPointer()) return getViewForControl(parentPointer());
        return getControl(name);
    }
    if (name == "this") return parent;
    if (name == "parent") return parent->parent();
    if (name == "view") return getViewForControl(parent.get());
    int counter = 0;
    const int wanted = std::max(index, 0);
    std::function<std::shared_ptr<DisplayObject>(const DisplayObjectContainer&)> search =
        [&](const DisplayObjectContainer& c) -> std::shared_ptr<DisplayObject> {
        for (const auto& child : c.children()) {
            if (child->name() != name) continue;
            if (counter == wanted) return child;
            ++counter;
        }
        for (const auto& child : c.children()) {
            if (const auto* inner = dynamic_cast<const DisplayObjectContainer*>(child.get())) {
                if (auto hit = search(*inner)) return hit;
            }
        }
        return nullptr;
    };
    return search(*parent);
}

// --- Context values ---

Value BaseLayoutView::evaluate(const Value& value) { return data_->evaluate(value); }
Value BaseLayoutView::setVariable(std::string_view name, const Value& value) { return data_->setVariable(name, value); }
std::shared_ptr<ContextMap> BaseLayoutView::getVariables() { return data_->getVariables(); }
Value BaseLayoutView::lookup(std::string_view name) { return data_->lookup(name); }
Value BaseLayoutView::setContextValue(std::string_view name, const Value& value, bool bAlwaysAllowChecks) {
    return data_->setContextValue(name, value, bAlwaysAllowChecks);
}
Value BaseLayoutView::getContextValue(std::string_view name) const { return data_->getContextValue(name); }

bool BaseLayoutView::hasStyle(std::string_view name) const { return styleDefinitions_.find(name) != styleDefinitions_.end(); }

Value BaseLayoutView::styleDefinition(std::string_view name) const {
    auto it = styleDefinitions_.find(name);
    return it == styleDefinitions_.end() ? Value() : it->second;
}

// --- Small helpers ---

void BaseLayoutView::activityIndicator(bool on) {
    if (!on) activityOff_ = true;
    if (!activityIndicator_) return;
    const Point c = shared().center.value_or(Point{0, 0});
    auto point = Object::make();
    point->set("x", Value(c.x));
    point->set("y", Value(c.y));
    activityIndicator_->dispatch(Value(on), Value(point));
}

void BaseLayoutView::trace(std::string_view step) const {
    if (console_) console_->logTrace("\"" + name() + "\" " + std::string(step));
}

void BaseLayoutView::dispatchRaising(BaseSignal& signal) {
    std::exception_ptr first;
    UncaughtErrors::Hook previous;
    previous = UncaughtErrors::setHook([&](const UncaughtError& e) {
        if (!first) {
            first = e.exception;
        } else if (previous) {
            previous(e);
        }
    });
    struct Restore {
        UncaughtErrors::Hook& previous;
        ~Restore() { UncaughtErrors::setHook(std::move(previous)); }
    } restore{previous};
    signal.dispatch();
    if (first) std::rethrow_exception(first);
}

// --- Disposal ---

void BaseLayoutView::dispose() {
    trace("dispose");
    ui::LayoutGroup::dispose();
    if (_showActivity && !isLoaded_ && !activityOff_) activityIndicator(false);
    if (!removed_) removal();
    onDispose();
}

}  // namespace lumi
