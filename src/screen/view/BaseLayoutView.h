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

#include "core/view/IContextValues.h"
#include "platform/geom/Point.h"
#include "platform/inject/Injectable.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/value/Value.h"
#include "screen/expression/IEvalLookup.h"
#include "screen/util/IEvaluator.h"
#include "screen/util/ITargetResolver.h"
#include "screen/util/ListenerManager.h"
#include "screen/view/DisplayObjectHandler.h"
#include "screen/view/StyleTemplates.h"
#include "screen/view/ViewControls.h"

namespace lumi {

class ActivityIndicatorSignal;
class AnimatedDisplayObjectContainer;
class AnimatedLabel;
class LocLabel;
class Animation;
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
class IDataModel;
class IOdometer;
class Image;
class JSONResource;
class Quad;
class Sprite;
class Texture;
namespace ui {
class Button;
class Label;
class ScrollContainer;
class Slider;
class TextInput;
}  // namespace ui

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
//   subscriptions, templates, children, the sub-views still parked in "hidden", sound
//   manager, bundles and scheduler, also when its removeFromStage hook raises.
//
// A screen is used once. A removed screen ignores every later bundle answer and its pending
// build: nothing is built, shown or reported as loaded afterwards.
//
// Failures of a load (inside the bundle registration, the processLoadedResources hook or the
// build with everything that runs synchronously inside it: the mediator's viewLoaded, and the
// layoutComplete hook when the build completes the barrier) are logged with the screen's name
// and stack, the onViewLoadFailed hook runs, and the screen removes and disposes itself;
// nothing further of that load runs (it never shows, its mediator's layout hooks do not run,
// and its progress step is not counted).
class BaseLayoutView : public ui::LayoutGroup,
                       public Injectable,
                       public IEvaluator,
                       public IEvalLookup,
                       public ITargetResolver,
                       public IContextValues {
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
    // What the screen waits for before it shows: its own loadedSignal and its sub-views'
    // layoutCompleteSignal, from its added-to-stage handling until it fires (then none); and
    // the signal the barrier fires.
    const SignalArray* barrier() const { return barrier_.get(); }
    const std::shared_ptr<BaseSignal>& barrierTarget() const { return barrierTarget_; }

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
    Value setContextValue(std::string_view name, const Value& value, bool bAlwaysAllowChecks = false) override;
    Value getContextValue(std::string_view name) const;

    // The tagged elements of the build, by tag, in the order the builder completed them, and
    // each element's place in its group.
    const ControlGroups& controlGroups() const { return *controls_.controlGroups(); }
    const ControlGroupIndexes& controlGroupIndexes() const { return *controls_.controlGroupIndexes(); }
    // The screen's control lookups and its style templates with their pools.
    ViewControls& viewControls() { return controls_; }
    const ViewControls& viewControls() const { return controls_; }
    StyleTemplates& styleTemplates() { return templates_; }
    const StyleTemplates& styleTemplates() const { return templates_; }
    // The layout builder, from the added-to-stage handling on (style templates are built
    // with it).
    const std::shared_ptr<GameUIBuilder>& layoutBuilder() const { return builder_; }
    // The style-template definitions of the build, by name.
    bool hasStyle(std::string_view name) const { return templates_.hasStyle(name); }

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
    void dropSubView(const std::shared_ptr<BaseLayoutView>& view);
    void forgetSubView(const std::shared_ptr<BaseLayoutView>& view);
    void activityIndicator(bool on);
    // Dispatches until a listener raises, and raises that error, so that it fails the load step
    // the dispatch belongs to: the listeners after it (the barrier among them) are not called.
    static void dispatchRaising(BaseSignal& signal);
    // Removes and releases the sub-views still parked in "hidden".
    void releaseParkedSubViews();

    void trace(std::string_view step) const;
    std::shared_ptr<Animation> playMissingAnimation(std::string_view name, const Value& vars);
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
    ViewControls controls_;
    StyleTemplates templates_;

public:
    // --- The screen's controls, templates, context values and animations (completed in a
    //     file of its own; add below this line) ---

    // Control lookup. Group lookups warn on the console unless dontWarn; getControl never does.
    bool hasControl(std::string_view name) { return getControl(name) != nullptr; }
    std::shared_ptr<DisplayObject> getControlNoWarn(std::string_view name) { return getControl(name); }
    // "Group" or "Group[i]" (see ViewControls).
    std::shared_ptr<DisplayObject> getControlByTag(std::string_view reference, bool dontWarn = false);
    std::shared_ptr<DisplayObject> getControlFromGroup(std::string_view id, int index, bool dontWarn = false);
    int getControlGroupLength(std::string_view id);
    bool tagHasControls(std::string_view tag);
    // -1 outside every group.
    int getControlGroupIndex(const DisplayObject* element);
    // Appends another view's groups to this screen's, each element at its new place.
    void mergeControlGroups(const ControlGroups& other);
    // The indexed search from the screen itself.
    std::shared_ptr<DisplayObject> getChildByNameR(std::string_view name);

    // Typed lookups: the control when it is of the kind, else none.
    template <class T>
    std::shared_ptr<T> getControlAs(std::string_view name) {
        return std::dynamic_pointer_cast<T>(getControl(name));
    }
    template <class T>
    std::shared_ptr<T> getControlFromGroupAs(std::string_view id, int index, bool dontWarn = false) {
        return std::dynamic_pointer_cast<T>(getControlFromGroup(id, index, dontWarn));
    }
    // Any kit button but a toggle (the layout's push buttons derive from it).
    std::shared_ptr<ui::Button> getButton(std::string_view name, bool dontWarn = false);
    // The kit's label, and every label that derives from it.
    std::shared_ptr<ui::Label> getLabel(std::string_view name, bool dontWarn = false);
    std::shared_ptr<IOdometer> getOdometer(std::string_view name, bool dontWarn = false);
    std::shared_ptr<ui::LayoutGroup> getLayoutGroup(std::string_view name, bool dontWarn = false);
    std::shared_ptr<Image> getImage(std::string_view name, bool dontWarn = false);
    std::shared_ptr<ui::TextInput> getTextInput(std::string_view name, bool dontWarn = false);
    std::shared_ptr<ui::Slider> getSlider(std::string_view name, bool dontWarn = false);
    std::shared_ptr<Sprite> getSprite(std::string_view name, bool dontWarn = false);
    std::shared_ptr<ui::ScrollContainer> getScrollContainer(std::string_view name, bool dontWarn = false);
    std::shared_ptr<Quad> getQuad(std::string_view name);
    std::shared_ptr<AnimatedDisplayObjectContainer> getAnimatedDisplayObjectContainer(std::string_view name);
    std::shared_ptr<ui::Button> getButtonFromGroup(std::string_view id, int index, bool dontWarn = false);
    std::shared_ptr<ui::Label> getLabelFromGroup(std::string_view id, int index, bool dontWarn = false);
    // The controls library's localised label; named here by its class, so only a caller that
    // includes the class's header instantiates these.
    template <class L = LocLabel>
    std::shared_ptr<L> getLocLabel(std::string_view name) {
        return getControlAs<L>(name);
    }
    // The controls library's animated label, named the same way (getLabel answers it too).
    template <class L = AnimatedLabel>
    std::shared_ptr<L> getAnimatedLabel(std::string_view name) {
        return getControlAs<L>(name);
    }
    template <class L = LocLabel>
    std::shared_ptr<L> getLocLabelFromGroup(std::string_view id, int index, bool dontWarn = false) {
        return getControlFromGroupAs<L>(id, index, dontWarn);
    }
    std::shared_ptr<IOdometer> getOdometerFromGroup(std::string_view id, int index, bool dontWarn = false);
    std::shared_ptr<ui::LayoutGroup> getLayoutGroupFromGroup(std::string_view id, int index, bool dontWarn = false);

    // Style templates (see StyleTemplates): an instance of the named definition, pooled unless
    // useCache is false. A name without a definition throws lumi::Error
    // "Could not find style \"<name>\".". At removal every pooled instance, free or handed
    // out, is disposed.
    std::shared_ptr<DisplayObject> instantiateStyle(std::string_view name,
                                                    const std::shared_ptr<DisplayObjectContainer>& parent = nullptr,
                                                    bool useCache = true, bool autoReturn = true);
    void returnStyleInstance(const std::shared_ptr<DisplayObject>& instance,
                             std::optional<std::string_view> name = std::nullopt);
    void returnAllStyleInstances(std::string_view name);

    // Context values, passed to the data context.
    void setContextValues(const Value& values);
    // A whole 32-bit value plus the amount, truncated to a 32-bit integer; anything else as a
    // number plus the amount (an absent value gives NaN). Stored and returned.
    Value incrementContextValue(std::string_view name, double amount = 1);
    void broadcastContextValue(std::string_view name);
    std::shared_ptr<IDataModel> getDataModel(std::string_view id);

    // Animations of the "Animation" resource, evaluated by the screen. Without a target the
    // animation's target names are resolved by getControl; from scripts by findChildByNameR,
    // so scripts may name "this", "view" and «{...}» names. A name the screen has no animation
    // of plays nothing and completes on the next frame (MissingAnimation: the settings'
    // "onComplete" runs then), with a trace line naming the screen and the animation.
    std::shared_ptr<Animation> playAnimation(std::string_view name, const std::shared_ptr<DisplayObject>& target = nullptr,
                                             const Value& vars = {});
    std::shared_ptr<Animation> playAnimationFromScripting(std::string_view name, const Value& vars = {});
    // The animation engine's manager in place of the bookkeeping one; given before the
    // resources are ready, it receives the "Animation" resource.
    void setAnimationManager(std::unique_ptr<AnimationManager> manager);
    bool hasAnimation(std::string_view name) const;
    // A new list, sorted by text, that the caller may change.
    std::vector<std::string> getAnimationNames() const;
    // The raw definition, or none.
    Value getAnimationData(std::string_view name) const;

    // Assets of the screen's bundles. A missing texture is logged and gives the stand-in.
    std::shared_ptr<Texture> getTexture(std::string_view name);
    bool hasTexture(std::string_view name);
    struct LoadedLayout {
        std::shared_ptr<JSONResource> layout;
        std::shared_ptr<ResourceBundle> resourceBundle;
    };
    // The JSON resource of that name from the first bundle of the map that holds one; both
    // none when no bundle does.
    LoadedLayout loadLayout(std::string_view id) const;

    // Sound operations on the screen's sound manager; nothing without one.
    void playMusic(std::string_view musicId);
    void stopMusic(std::string_view musicId);
    void playLoopSound(std::string_view soundId, double volume = 0.7);
    void setVolumeOnSound(std::string_view sound, double volume);
    void fadeoutSound(std::string_view sound, double fadeoutTime);
    void crossfadeMusic(std::string_view from, std::string_view to, double fadeTime);
    void resetSequentialCollectionCount(std::string_view collectionId);

    // Named sub-layers: plain containers among the screen's direct children. The operations
    // act on the direct child of that name, and throw lumi::Error
    // "BaseView.getLayer - Layer ID: <id> does not exist." when there is no such container.
    std::shared_ptr<Sprite> addLayer(std::string_view layerId);
    Child layerAddChild(std::string_view layerId, const Child& child);
    Child layerAddChildAt(std::string_view layerId, const Child& child, int index);
    bool layerContains(std::string_view layerId, const DisplayObject* object);
    Child layerGetChildAt(std::string_view layerId, int index);
    Child layerGetChildByName(std::string_view layerId, std::string_view name);
    int layerGetChildIndex(std::string_view layerId, const DisplayObject* child);
    Child layerRemoveChild(std::string_view layerId, const Child& child, Dispose dispose = Dispose::No);
    Child layerRemoveChildAt(std::string_view layerId, int index, Dispose dispose = Dispose::No);
    void layerRemoveChildren(std::string_view layerId, int first = 0, int last = -1, Dispose dispose = Dispose::No);
    void layerSetChildIndex(std::string_view layerId, const Child& child, int index);
    void layerSortChildren(std::string_view layerId,
                           const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    void layerSwapChildren(std::string_view layerId, const Child& a, const Child& b);
    void layerSwapChildrenAt(std::string_view layerId, int a, int b);
    int layerNumChildren(std::string_view layerId);

protected:
    // Subscriptions of subclasses, recorded in the screen's listener manager so that the
    // removal drops them. The name of a signal subscription is for the reader only; the event
    // forms do nothing for a dispatcher that is none.
    Connection addNamedSignal(DynamicSignal& signal, const ListenerManager::SignalListener& listener,
                              const std::string& name);
    Connection addOnceSignal(DynamicSignal& signal, const ListenerManager::SignalListener& listener,
                             const std::string& name);
    Connection addControlSignalListener(DynamicSignal& signal, const ListenerManager::SignalListener& listener);
    Connection addListener(EventDispatcher* dispatcher, std::string_view type,
                           const ListenerManager::EventListener<>& listener);
    Connection addControlEventListener(EventDispatcher* dispatcher, std::string_view type,
                                       const ListenerManager::EventListener<>& listener);
    void removeListener(EventDispatcher* dispatcher, std::string_view type,
                        const ListenerManager::EventListener<>& listener);

private:
    DisplayObjectContainer& subLayer(std::string_view layerId);
};

}  // namespace lumi
