/*
 * Gives a screen its data context, control lookups, counted resource bundles and signals, and ties
 * them to the display tree. The constructor builds the parts that need no services, inject fills
 * the services in, and postConstruct uses both, so they run in that order. Lookups and context
 * values are passed on to controls_ and data_. The screen centre and the counter behind process
 * manager names are shared by all views.
 */
#include "screen/view/BaseLayoutView.h"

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
#include "platform/reflect/QualifiedClassName.h"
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

// State common to all views: the centre is measured once and then reused, and the counter keeps
// process manager names apart when views have the same name.
struct SharedState {
    std::optional<Point> center;
    int schedulerCounter = 0;
};

SharedState& shared() {
    static SharedState state;
    return state;
}

}  // namespace

// data_ is built from *registry_, and members are initialized in the order the class declares
// them, so registry_ must stay declared before data_.
BaseLayoutView::BaseLayoutView()
    : registry_(ScreenServices::registry()),
      loadTimeMs_(ScreenServices::clock().monotonicMs()),
      listenerManager_(std::make_unique<ListenerManager>()),
      data_(std::make_unique<DataModel>(this, *registry_)),
      animation_(ScreenServices::makeAnimationManager()),
      loadedSignal_(std::make_shared<BaseSignal>()),
      addedToStageSignal_(std::make_shared<BaseSignal>()),
      removeFromStageSignal_(std::make_shared<BaseSignal>()),
      layoutCompleteSignal_(std::make_shared<BaseSignal>()),
      bundleCounter_(std::make_shared<CountedSignal>()),
      controls_(*this, ViewControls::GroupWarnings::Logged) {
    setLayout(std::make_shared<ui::AnchorLayout>());
    setLayoutData(std::make_shared<ui::AnchorLayoutData>(0, 0, 0, 0));
    // The screen is its own dispatcher and owns the manager, so these die with it.
    listenerManager_->addEventListener<Event>(*this, Event::ADDED_TO_STAGE, [this](Event& e) {
        // An event that arrives here for another target, such as a child, says nothing about the
        // screen itself and is passed over.
        if (e.target() == this) onAddedToStageEvent();
    });
    listenerManager_->addEventListener<Event>(*this, Event::REMOVED_FROM_STAGE, [this](Event& e) {
        if (e.target() == this) onRemovedFromStageEvent();
    });
}

// Defaulted here, where ListenerManager and DataModel are complete types, as their unique_ptr
// members need for deletion.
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
    // controls_ was built in the constructor, before there was a console, so it is handed over
    // once filled.
    controls_.setConsole(console_);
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
    // The class name comes from the dynamic type, so a subclass gets a sound manager under its own
    // name.
    if (soundManager_) localSoundManager_ = soundManager_->createMiniSoundManager(qualifiedClassName());
    data_->initialize(_viewContext);
    setContextValue("product", product_);
    auto& state = shared();
    // The first view that finds a stage stores the centre, cut to whole units: a width of 1025
    // gives 512. Without a stage it stays unset, the two context values are left out, and a later
    // view tries again.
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
    // The signal names are built from the view's name as it is now, so the name must be set before
    // this step; a later rename does not reach them.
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
    // The flag is set before the work, so a repeated or nested call returns at once.
    if (controlInitialized_) return;
    controlInitialized_ = true;
    bool slots = false;
    if (const Ref<Array> games = availableGames_.asArray()) {
        for (const Value& game : games->dense) {
            const auto text = game.asString();
            // One match is enough: "slots" itself or an entry that begins with "map:". Entries
            // that are not text are skipped, and without a list the value stays false.
            if (text && (*text == "slots" || text->starts_with("map:"))) slots = true;
        }
    }
    setContextValue("slots", Value(slots));
}

// --- Bundles ---

std::shared_ptr<ResourceBundle> BaseLayoutView::registerBundle(std::string_view name) {
    // A name already held returns its bundle without a further reference, so repeated registration
    // keeps one reference per name. It also works without a resource manager, which is needed just
    // for a new bundle.
    if (auto held = getResourceBundle(name)) return held;
    if (!resourceManager_) throw Error("BaseLayoutView.registerBundle needs the resource manager", 0, "IllegalOperationError");
    auto bundle = resourceManager_->createResourceBundle(name);
    bundle->incrementReferenceCount();
    holdBundle(std::string(name), bundle);
    return bundle;
}

std::shared_ptr<ResourceBundle> BaseLayoutView::registerDeferredBundle(std::string_view name) {
    auto bundle = registerBundle(name);
    // This also marks a bundle that was registered earlier without deferring.
    bundle->setDefer(true);
    return bundle;
}

std::shared_ptr<ResourceBundle> BaseLayoutView::resourceBundle() const { return getResourceBundle(name()); }

// Replaces, drops or adds the bundle held under the view's own name. A new bundle gains a
// reference; the one it replaces is given to the resource manager to unload; none for a name not
// held does nothing.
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
        // The entry is changed before the unload, so a lookup made meanwhile no longer finds the
        // old bundle; the local pointer keeps that one alive for the call.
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
    // The name is made at the first request and then kept, even if the view is renamed. With the
    // counter at 3, a view called "lobby" becomes "lobby_3" and the next view to ask gets 4.
    if (!viewProcessManagerName_) viewProcessManagerName_ = name() + "_" + std::to_string(shared().schedulerCounter++);
    return *viewProcessManagerName_;
}

std::string BaseLayoutView::qualifiedClassName() const {
    return lumi::qualifiedClassName(std::type_index(typeid(*this)), registry_.get());
}

// The member hides the namespace of the same name, hence the full qualification.
bool BaseLayoutView::GameIsRestarting() { return lumi::GameIsRestarting::value(); }

std::optional<Point> BaseLayoutView::screenCenter() { return shared().center; }

// The next postConstruct measures the centre anew, and the name counter starts from 0 again.
void BaseLayoutView::resetSharedState() { shared() = SharedState{}; }

// A restart overrides any suppression. Otherwise the view's own flag decides, then the nearest
// view above is asked, which asks further up in turn; so one suppressed ancestor view silences
// those below it.
bool BaseLayoutView::suppressesStageEvents() const {
    if (GameIsRestarting()) return false;
    if (suppressed_) return true;
    for (const DisplayObjectContainer* p = parentPointer(); p; p = p->parentPointer()) {
        if (const auto* view = dynamic_cast<const BaseLayoutView*>(p)) return view->suppressesStageEvents();
    }
    return false;
}

std::shared_ptr<BaseLayoutView> BaseLayoutView::getViewForControl(const DisplayObject* object) {
    // The walk begins at the object itself, so a view passed in is its own answer; null gives
    // null.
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
    // The name alone decides here; the warning flag and the index have no effect.
    return controls_.getControl(name);
}

std::shared_ptr<DisplayObject> BaseLayoutView::findChildByNameR(std::string_view rawName,
                                                                const std::shared_ptr<DisplayObjectContainer>& parent,
                                                                int index) {
    std::string name(rawName);
    // Just names with a brace are evaluated; when the result is not text, the raw name is kept.
    if (name.find('{') != std::string::npos) {
        // The evaluated value holds the text the view reads.
        const Value evaluated = data_->evaluate(Value(name));
        if (auto text = evaluated.asString()) name = std::string(*text);
    }
    // Without a parent, "this" is the screen and "view" the nearest view above it. A detached
    // screen has none, so "view" is then looked up as an ordinary control name, as "parent" is in
    // either case.
    if (!parent) {
        if (name == "this") return sharedFromThis();
        if (name == "view" && parentPointer()) return getViewForControl(parentPointer());
        return getControl(name);
    }
    if (name == "this") return parent;
    if (name == "parent") return parent->parent();
    // Here the search starts at the given parent, so a parent that is a view is returned itself.
    if (name == "view") return getViewForControl(parent.get());
    return ViewControls::findChild(*parent, name, index);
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


// --- Small helpers ---

void BaseLayoutView::activityIndicator(bool on) {
    // Noted even when there is no signal to dispatch, so that dispose does not switch the
    // indicator off a second time.
    if (!on) activityOff_ = true;
    if (!activityIndicator_) return;
    // Until a centre has been stored, the indicator is sent to 0, 0.
    const Point c = shared().center.value_or(Point{0, 0});
    auto point = Object::make();
    point->set("x", Value(c.x));
    point->set("y", Value(c.y));
    activityIndicator_->dispatch(Value(on), Value(point));
}

void BaseLayoutView::trace(std::string_view step) const {
    if (console_) console_->logTrace("\"" + name() + "\" " + std::string(step));
}

// Dispatches the signal so that a listener's error reaches the caller as an exception. A temporary
// hook collects reported errors; after each report from the dispatch, the failing listener's error
// is kept and the others are passed on.
void BaseLayoutView::dispatchRaising(BaseSignal& signal) {
    // A listener's own error is reported when its call returns, after anything it reported
    // of nested work, and just before the failure is counted: so the error last reported when
    // a failure is counted is the listener's. That one is raised; every other goes on to the
    // hook that was in place.
    std::vector<std::exception_ptr> reported;
    UncaughtErrors::Hook previous =
        UncaughtErrors::setHook([&reported](const UncaughtError& e) { reported.push_back(e.exception); });
    // Declared after the hook and the list it works with, so it is destroyed before them and puts
    // the hook back on every way out, also when an error is raised.
    struct Restore {
        UncaughtErrors::Hook& previous;
        ~Restore() { UncaughtErrors::setHook(std::move(previous)); }
    } restore{previous};
    auto passOn = [&previous](std::vector<std::exception_ptr>& errors) {
        if (errors.empty()) return;
        // The earlier hook must be in place while reporting; otherwise each error would land in
        // the list being walked.
        UncaughtErrors::Hook mine = UncaughtErrors::setHook(previous);
        for (const std::exception_ptr& error : errors) UncaughtErrors::report(error);
        errors.clear();
        UncaughtErrors::setHook(std::move(mine));
    };
    std::exception_ptr failure;
    signal.dispatchUntil(
        [&](const DispatchReport& report) {
            // If a listener reports A from nested work and then fails with B, the list is A, B: B
            // is taken as the failure and A is passed on.
            if (report.failures > 0 && !reported.empty()) {
                failure = reported.back();
                reported.pop_back();
            }
            passOn(reported);
            // True ends the dispatch, so listeners after the failed one are not called.
            return failure != nullptr;
        },
        ValueList{});
    // Errors collected after the last report are passed on before the failure is raised, or they
    // would be lost.
    passOn(reported);
    if (failure) std::rethrow_exception(failure);
}

// --- Disposal ---

void BaseLayoutView::dispose() {
    trace("dispose");
    ui::LayoutGroup::dispose();
    // Switches the indicator off just when this view asked for it, has not finished loading and
    // has not switched it off already.
    if (_showActivity && !isLoaded_ && !activityOff_) activityIndicator(false);
    // The flag keeps removal from running again for a view that has already gone through it;
    // onDispose follows in both cases.
    if (!removed_) removal();
    onDispose();
}

}  // namespace lumi
