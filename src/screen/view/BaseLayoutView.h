#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/inject/Injectable.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/value/Value.h"
#include "screen/expression/IEvalLookup.h"
#include "screen/util/IEvaluator.h"
#include "screen/util/ITargetResolver.h"
#include "screen/view/DisplayObjectHandler.h"

namespace lumi {

class ActivityIndicatorSignal;
class AnimationManager;
class AssetMediator;
class BaseSignal;
class ConsoleModel;
class CountedSignal;
class DataModel;
class Event;
class ExperimentModel;
class GameUIBuilder;
class IStatsController;
class Injector;
class ListenerManager;
class MiniProcessManager;
class MiniSoundManager;
class PlayerModel;
class ProcessManager;
class ProgressTrackerModel;
class ReflectRegistry;
class ResourceBundle;
class ResourceManager;
class SignalArray;
class SoundManager;
class ViewLayerManager;
class GraphicsContext;
class WallClockTimers;

// The base of every screen built from a layout file. A subclass names its layout and bundles,
// declares its sub-views and first context values, and overrides hooks; the base does the
// rest, asynchronously:
//
// - once the composition root has injected it, run its post-construction and made its
//   mediator, the screen (on reaching the stage) parks its sub-views on the "hidden" layer,
//   takes one reference on each of its bundles and asks the resource manager for them;
// - when every bundle has answered it reads the own bundle's "Data", "Animation" and the
//   bundles' "Sounds" resources, then builds its layout on a later turn of the main loop
//   (never inside a bundle answer), places its sub-views in their host controls and waits for
//   their layouts;
// - only then it becomes visible, records its load time and tells its mediator;
// - leaving the stage (or dispose while still on it) releases everything it took: its
//   subscriptions, templates, children, sound manager, bundles and scheduler.
//
// A screen is used once. A removed screen ignores every later bundle answer and its pending
// build: nothing is built, shown or reported as loaded afterwards.
//
// Failures of a load (inside the bundle registration, the processLoadedResources hook or the
// build with everything that runs synchronously inside it) are logged with the screen's name
// and stack, the onViewLoadFailed hook runs, and the screen removes and disposes itself.
class BaseLayoutView : public ui::LayoutGroup,
                       public Injectable,
                       public IEvaluator,
                       public IEvalLookup,
                       public ITargetResolver {
public:
    // Host-control name to sub-view, in declaration order.
    using SubViews = std::vector<std::pair<std::string, std::shared_ptr<BaseLayoutView>>>;
    // Bundle name to bundle, in the order the bundles joined; each holds one reference from
    // this screen.
    using BundleMap = std::vector<std::pair<std::string, std::shared_ptr<ResourceBundle>>>;

    static constexpr std::string_view DEFAULT_LAYOUT_NAME = "Default_layout";
    static constexpr std::string_view DEFAULT_DATA_NAME = "Data";
    static constexpr std::string_view DEFAULT_ANIMATION_NAME = "Animation";
    static constexpr std::string_view SOUNDS_RESOURCE = "Sounds";
    static constexpr std::string_view HIDDEN_LAYER = "hidden";

    BaseLayoutView();
    ~BaseLayoutView() override;
    BaseLayoutView(const BaseLayoutView&) = delete;
    BaseLayoutView& operator=(const BaseLayoutView&) = delete;

    // --- Injection ---
    void inject(Injector& in) override;
    void postConstruct() override;

    // --- Bundles ---
    // The resource manager's bundle of that name (made when absent) with one reference more,
    // entered in the bundle map; meant for registerResources.
    std::shared_ptr<ResourceBundle> registerBundle(std::string_view name);
    // As registerBundle, and the bundle is marked deferred.
    std::shared_ptr<ResourceBundle> registerDeferredBundle(std::string_view name);
    // The entry under the screen's name.
    std::shared_ptr<ResourceBundle> resourceBundle() const;
    // Releases the entry under the screen's name, then holds the given bundle (when there is
    // one) with one reference under that name.
    void setResourceBundle(std::shared_ptr<ResourceBundle> bundle);
    std::shared_ptr<ResourceBundle> getResourceBundle(std::string_view name) const;
    // Further bundle names others want loaded with this screen; pushed before it is added.
    std::vector<std::string>& resourceBundleDependencies() { return resourceBundleDependencies_; }
    const std::vector<std::string>& resourceBundleDependencies() const { return resourceBundleDependencies_; }
    // Empty before the screen is added and after its removal.
    const BundleMap& resourceBundles() const { return bundles_; }

    // --- Lifecycle state ---
    bool isLoaded() const { return isLoaded_; }
    bool removed() const { return removed_; }
    // Whether the removal handling ran; a torn-down screen never loads again.
    bool tornDown() const { return tornDown_; }

    // The four lifecycle signals, named at post-construction "<name>_Loaded",
    // "<name>_AddedToStage", "<name>_RemoveFromStage" and "<name>_LayoutComplete"; they carry
    // no values.
    const std::shared_ptr<BaseSignal>& loadedSignal() const { return loadedSignal_; }
    const std::shared_ptr<BaseSignal>& addedToStageSignal() const { return addedToStageSignal_; }
    const std::shared_ptr<BaseSignal>& removeFromStageSignal() const { return removeFromStageSignal_; }
    const std::shared_ptr<BaseSignal>& layoutCompleteSignal() const { return layoutCompleteSignal_; }

    // --- Read access ---
    // The screen's scheduler, from its added-to-stage handling to its removal.
    const std::shared_ptr<MiniProcessManager>& viewProcessManager() const { return viewProcessManager_; }
    // "<name>_<n>", n from a counter shared by all screens; made on first use, forgotten at
    // removal.
    const std::string& viewProcessManagerName();
    const std::shared_ptr<MiniSoundManager>& localSoundManager() const { return localSoundManager_; }
    ListenerManager& listenerManager() const { return *listenerManager_; }
    const std::shared_ptr<AssetMediator>& assetMediator() const { return assetMediator_; }
    DataModel& data() const { return *data_; }
    AnimationManager& animation() const { return *animation_; }
    // The raw definitions of the "Animation" resource, by name (none before it is read).
    const Value& animationData() const { return animationData_; }
    const SubViews& subViews() const { return _subViews; }

    const std::string& layoutName() const { return layoutName_; }
    void setLayoutName(std::string name) { layoutName_ = std::move(name); }
    const std::string& dataName() const { return dataName_; }
    void setDataName(std::string name) { dataName_ = std::move(name); }
    const std::string& animationName() const { return animationName_; }
    void setAnimationName(std::string name) { animationName_ = std::move(name); }
    bool trackProgress() const { return trackProgress_; }
    void setTrackProgress(bool on) { trackProgress_ = on; }
    bool showActivity() const { return _showActivity; }

    // The class's registered dotted name, else its C++ name; also the id of its sound manager,
    // so every user of a screen class's manager asks for it by the same text.
    std::string qualifiedClassName() const;

    // Runs the removal handling when the screen is still on the stage, then the kit's
    // disposal and onDispose; safe to call more than once.
    void dispose() override;

    // The first screen from the object up through its parents; none when there is none.
    static std::shared_ptr<BaseLayoutView> getViewForControl(const DisplayObject* object);

    // --- Lookup of controls ---
    // A group reference first ("Row", "Row[2]"), silently, then a dotted path of direct
    // children from the screen ("panel.title"); none when neither finds one. dontWarn and
    // index change nothing.
    std::shared_ptr<DisplayObject> getControl(std::string_view name, bool dontWarn = false, int index = -1) override;
    std::shared_ptr<DisplayObject> findChildByNameR(std::string_view name,
                                                    const std::shared_ptr<DisplayObjectContainer>& parent = nullptr,
                                                    int index = 0) override;

    // --- Context values and evaluation (the data context's) ---
    Value evaluate(const Value& value) override;
    Value setVariable(std::string_view name, const Value& value) override;
    std::shared_ptr<ContextMap> getVariables() override;
    Value lookup(std::string_view name) override;
    Value setContextValue(std::string_view name, const Value& value, bool bAlwaysAllowChecks = false);
    Value getContextValue(std::string_view name) const;

    // The tagged elements of the build, by tag, in the order the builder completed them, and
    // each element's place in its group.
    const ControlGroups& controlGroups() const { return *controlGroups_; }
    const ControlGroupIndexes& controlGroupIndexes() const { return *controlGroupIndexes_; }
    // The style-template definitions of the build, by name.
    bool hasStyle(std::string_view name) const;
    Value styleDefinition(std::string_view name) const;

    // --- Shared by all screens ---
    // While a session restart runs, no screen suppresses its stage events.
    static bool GameIsRestarting();
    // Half the stage size, truncated, from the first screen's post-construction on.
    static std::optional<Point> screenCenter();
    // Forgets the screen centre and restarts the scheduler-name counter (tests only).
    static void resetSharedState();

    // Whether the stage events of this screen are ignored now: never during a restart, else
    // while it is parked as a sub-view, or while its nearest screen ancestor ignores them.
    bool suppressesStageEvents() const;

protected:
    // --- Hooks, empty here ---
    // In the added-to-stage handling, before any bundle is requested.
    virtual void addedToStage() {}
    // Before the bundles are requested: call registerBundle here.
    virtual void registerResources(const std::shared_ptr<ResourceBundle>& /*ownBundle*/) {}
    // When every bundle has answered, before "Data", "Animation" and "Sounds" are read.
    virtual void processLoadedResources(const std::shared_ptr<ResourceBundle>& /*ownBundle*/) {}
    // After the build and the placing of the sub-views, before loadedSignal.
    virtual void viewLoaded(const std::shared_ptr<ResourceBundle>& /*ownBundle*/) {}
    // When the screen and every sub-view are built, before it shows.
    virtual void layoutComplete() {}
    // When a load fails, before the screen removes itself.
    virtual void onViewLoadFailed() {}
    // In the removal handling, after removeFromStageSignal.
    virtual void removeFromStage() {}
    // At the end of every dispose call.
    virtual void onDispose() {}

    // A sub-view placed into the control named host once this screen is built.
    void addSubView(std::string host, std::shared_ptr<BaseLayoutView> view);

    // Set by subclasses before the screen is added (the sub-views and context values may also
    // be filled in an overridden postConstruct before the base's runs).
    SubViews _subViews;
    Value _viewContext;  // an object of first context values, or none
    bool _showActivity = true;

    // --- Reserved: the screen's control, template, context and animation operations for
    //     subclasses and mediators are declared in the block at the end of this class. ---

    // The kit's one-time initialisation.
    void initialize() override;

private:
    void onAddedToStageEvent();
    void onRemovedFromStageEvent();
    void onStageResize();
    void initializeControl();
    void requestBundles();
    void bundleAnswered();
    void resourcesReady();
    void scheduleBuild();
    void build();
    void buildLayout();
    void placeSubViews();
    void loaded();
    void barrierFired();
    void removal();
    void loadFailed(const std::exception_ptr& error);
    bool guardedLoadStep(const std::function<void()>& step);
    void holdBundle(const std::string& name, const std::shared_ptr<ResourceBundle>& bundle);
    void collapseDependencies();
    void dropSubView(const std::string& host, const std::shared_ptr<BaseLayoutView>& view);
    void activityIndicator(bool on);
    // Dispatches and raises the first error a listener raised, so that it fails the load step
    // the dispatch belongs to.
    static void dispatchRaising(BaseSignal& signal);
    std::shared_ptr<DisplayObject> groupReference(std::string_view reference) const;
    std::shared_ptr<DisplayObject> childByPath(std::string_view path) const;
    void trace(std::string_view step) const;
    std::shared_ptr<BaseLayoutView> self();

    // Injected.
    std::shared_ptr<ViewLayerManager> layers_;
    std::shared_ptr<PlayerModel> playerModel_;
    std::shared_ptr<ExperimentModel> experimentModel_;
    std::shared_ptr<ProgressTrackerModel> progress_;
    std::shared_ptr<ProcessManager> processManager_;
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<ConsoleModel> console_;
    std::shared_ptr<ActivityIndicatorSignal> activityIndicator_;
    std::shared_ptr<ResourceManager> resourceManager_;
    std::shared_ptr<SoundManager> soundManager_;
    std::shared_ptr<WallClockTimers> timers_;
    std::shared_ptr<GraphicsContext> graphics_;
    std::shared_ptr<ReflectRegistry> registry_;
    Value product_;
    Value availableGames_;

    std::string layoutName_{DEFAULT_LAYOUT_NAME};
    std::string dataName_{DEFAULT_DATA_NAME};
    std::string animationName_{DEFAULT_ANIMATION_NAME};
    bool trackProgress_ = false;

    bool isLoaded_ = false;
    bool removed_ = true;
    bool tornDown_ = false;
    bool suppressed_ = false;
    bool controlInitialized_ = false;
    bool loadFailed_ = false;
    bool activityOff_ = false;
    int64_t loadTimeMs_ = 0;
    uint64_t buildTimer_ = 0;

    BundleMap bundles_;
    std::vector<std::string> resourceBundleDependencies_;
    std::unique_ptr<ListenerManager> listenerManager_;
    std::unique_ptr<DataModel> data_;
    std::unique_ptr<AnimationManager> animation_;
    Value animationData_;
    std::shared_ptr<AssetMediator> assetMediator_;
    std::shared_ptr<GameUIBuilder> builder_;
    std::shared_ptr<MiniProcessManager> viewProcessManager_;
    std::optional<std::string> viewProcessManagerName_;
    std::shared_ptr<MiniSoundManager> localSoundManager_;
    std::shared_ptr<BaseSignal> loadedSignal_;
    std::shared_ptr<BaseSignal> addedToStageSignal_;
    std::shared_ptr<BaseSignal> removeFromStageSignal_;
    std::shared_ptr<BaseSignal> layoutCompleteSignal_;
    std::shared_ptr<BaseSignal> barrierTarget_;
    std::unique_ptr<SignalArray> barrier_;
    // A barrier that fired is kept until removal: it may still be on the stack that fired it.
    std::unique_ptr<SignalArray> firedBarrier_;
    std::shared_ptr<CountedSignal> bundleCounter_;
    std::shared_ptr<ControlGroups> controlGroups_;
    std::shared_ptr<ControlGroupIndexes> controlGroupIndexes_;
    std::map<std::string, Value, std::less<>> styleDefinitions_;

public:
    // --- The screen's controls, templates, context values and animations (completed in a
    //     file of its own; add below this line) ---
};

}  // namespace lumi
