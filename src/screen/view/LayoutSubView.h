#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/inject/Injectable.h"
#include "platform/signal/DynamicSignal.h"
#include "platform/signal/Signal.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/value/Value.h"
#include "screen/expression/IEvalLookup.h"
#include "screen/util/IEvaluator.h"
#include "screen/util/ITargetResolver.h"
#include "screen/util/RecordedSubscriptions.h"
#include "screen/view/StyleTemplates.h"
#include "screen/view/ViewControls.h"

namespace lumi {

class Animation;
class AnimationManager;
class AnimatedDisplayObjectContainer;
class AnimatedLabel;
class LocLabel;
class AssetMediator;
class ConsoleModel;
class DataModel;
class GameUIBuilder;
class IDataModel;
class ILoadTreeHandler;
class IOdometer;
class IStatsController;
class Image;
class MiniProcessManager;
class MiniSoundManager;
class ProcessManager;
class Quad;
class ReflectRegistry;
class ResourceBundle;
class ResourceManager;
class SoundManager;
class Sprite;
class Texture;

namespace ui {
class Button;
class Label;
class ScrollContainer;
class Slider;
class TextInput;
}  // namespace ui

// A light piece of screen built at once from a layout its creator hands over (the parsed data
// of a layout resource, built with the creator's bundle): a layout container of the UI kit
// that fills its parent unless its layout says otherwise. It loads no bundles and waits for
// nothing; it is ready when load returns.
//
// Its creator sets its bundle, may append further bundles of its own to the asset lookup
// (those stay the creator's: the sub-view neither references nor releases them), loads it,
// and only then adds it to the display tree. Its services (console, scheduler, resource
// manager, global sound manager, statistics) are injected when it first goes under the
// context's root, and only then does it make its mini scheduler and its mini sound manager;
// elements built before that get no sound manager and no statistics controller.
//
// Lookups follow the screens' rules (ViewControls) without warnings: a group reference or a
// dotted path of direct children; findChildByNameR resolves nothing for scripts.
class LayoutSubView : public ui::LayoutGroup,
                      public Injectable,
                      public IEvaluator,
                      public IEvalLookup,
                      public ITargetResolver,
                      protected RecordedSubscriptions {
public:
    // registry: the layout elements the builder may create and the data-model classes; none:
    // the screens' registry (ScreenServices).
    explicit LayoutSubView(std::shared_ptr<const ReflectRegistry> registry = nullptr);
    // A registry the caller keeps alive for as long as the sub-view lives.
    explicit LayoutSubView(const ReflectRegistry& registry);
    ~LayoutSubView() override;

    // --- Services, filled in by the composition root ---
    void inject(Injector& injector) override;
    // Makes the mini sound manager (registered under the class name) and the mini scheduler
    // (under processManagerName) when their makers were filled in. Subclasses call this first.
    void postConstruct() override;

    // --- Building ---

    const std::shared_ptr<ResourceBundle>& resourceBundle() const { return bundle_; }
    // A different bundle: the current one is unloaded, the new one referenced, and a new asset
    // lookup holding only it, a new builder and a new element hook are made. The same bundle
    // again does nothing.
    void setResourceBundle(std::shared_ptr<ResourceBundle> bundle);
    const std::shared_ptr<AssetMediator>& assetMediator() const { return assets_; }

    // Builds the layout (its "layout" root must be a kit layout container with "children"),
    // filtered by the handler when one is given, reads the style templates from its "Assets",
    // takes over the root's children, explicit size, layout and layout data, then calls
    // onLoad(), becomes loaded and dispatches loadSignal. Groups, indexes and template pools
    // start empty; context values set earlier stay. Errors reach the caller and leave the
    // sub-view not loaded, without onLoad or loadSignal, and with empty groups: none of the
    // failed build's elements is handed out.
    void load(const Value& layout, std::shared_ptr<ILoadTreeHandler> loadHandler = nullptr);
    // Empties the animation set, then reads the animation object into it.
    void loadAnimations(const Value& data);
    void loadData(const Value& data);
    // The sound document's list into the mini sound manager, with the context values.
    void loadSounds(const Value& data);

    bool isLoaded() const { return loaded_; }
    Signal<>& loadSignal() { return loadSignal_; }
    Signal<>& disposeSignal() { return disposeSignal_; }

    // Not loaded, disposeSignal, onDispose(); then the kit's disposal, the subscriptions
    // dropped, its own sound manager killed, its bundle unloaded, its scheduler killed and its
    // name forgotten, and every template instance disposed.
    void dispose() override;

    // The name of its mini scheduler: the sub-view's name ("null" when unnamed), "_" and a
    // number shared by all sub-views, made on first use.
    const std::string& processManagerName();
    const std::shared_ptr<MiniProcessManager>& processManager() const { return processManager_; }
    const std::shared_ptr<MiniSoundManager>& localSoundManager() const { return localSoundManager_; }
    const std::shared_ptr<AnimationManager>& animationManager() const { return animations_; }
    // The animation engine's manager in place of the bookkeeping one.
    void setAnimationManager(std::shared_ptr<AnimationManager> manager);
    // Its subscriptions, dropped at disposal; subclasses record them through the calls of
    // RecordedSubscriptions.
    using RecordedSubscriptions::listenerManager;
    // The class name its mini sound manager is registered under.
    std::string className() const;

    // --- Controls and groups ---

    std::shared_ptr<DisplayObject> getControl(std::string_view name, bool dontWarn = false, int index = -1) override;
    // Always none: a sub-view resolves no names for scripts.
    std::shared_ptr<DisplayObject> findChildByNameR(std::string_view name,
                                                    const std::shared_ptr<DisplayObjectContainer>& parent = nullptr,
                                                    int index = 0) override;
    bool hasControl(std::string_view name) const { return controls_.hasControl(name); }
    std::shared_ptr<DisplayObject> getControlByTag(std::string_view tag) const {
        return controls_.getControlByTag(tag);
    }
    std::shared_ptr<DisplayObject> getControlFromGroup(std::string_view id, int index) const {
        return controls_.getControlFromGroup(id, index);
    }
    int getControlGroupLength(std::string_view id) const { return controls_.getControlGroupLength(id); }
    bool tagHasControls(std::string_view tag) const { return controls_.tagHasControls(tag); }
    int getControlGroupIndex(const DisplayObject* element) const { return controls_.getControlGroupIndex(element); }
    const ControlGroups& controlGroups() const { return *controls_.controlGroups(); }
    void mergeControlGroups(const ControlGroups& other) { controls_.mergeControlGroups(other); }

    std::shared_ptr<ui::Button> getButton(std::string_view name) const;
    std::shared_ptr<ui::Label> getLabel(std::string_view name) const;
    std::shared_ptr<ui::LayoutGroup> getLayoutGroup(std::string_view name) const;
    std::shared_ptr<ui::ScrollContainer> getScrollContainer(std::string_view name) const;
    std::shared_ptr<ui::Slider> getSlider(std::string_view name) const;
    std::shared_ptr<ui::TextInput> getTextInput(std::string_view name) const;
    std::shared_ptr<Image> getImage(std::string_view name) const;
    std::shared_ptr<Sprite> getSprite(std::string_view name) const;
    std::shared_ptr<Quad> getQuad(std::string_view name) const;
    std::shared_ptr<AnimatedDisplayObjectContainer> getAnimatedDisplayObjectContainer(std::string_view name) const;
    std::shared_ptr<ui::Button> getButtonFromGroup(std::string_view id, int index) const;
    std::shared_ptr<ui::Label> getLabelFromGroup(std::string_view id, int index) const;
    // The controls library's localised label (see BaseLayoutView).
    template <class L = LocLabel>
    std::shared_ptr<L> getLocLabel(std::string_view name) const {
        return controls_.getControlAs<L>(name);
    }
    template <class L = AnimatedLabel>
    std::shared_ptr<L> getAnimatedLabel(std::string_view name) const {
        return controls_.getControlAs<L>(name);
    }
    template <class L = LocLabel>
    std::shared_ptr<L> getLocLabelFromGroup(std::string_view id, int index) const {
        return std::dynamic_pointer_cast<L>(getControlFromGroup(id, index));
    }
    std::shared_ptr<ui::LayoutGroup> getLayoutGroupFromGroup(std::string_view id, int index) const;
    std::shared_ptr<Image> getImageFromGroup(std::string_view id, int index) const;
    std::shared_ptr<IOdometer> getOdometerFromGroup(std::string_view id, int index) const;

    // --- Style templates ---

    bool hasStyle(std::string_view name) const { return templates_.hasStyle(name); }
    // Throws lumi::Error "Could not find style \"<name>\"." for a name without a template.
    std::shared_ptr<DisplayObject> instantiateStyle(std::string_view name,
                                                    const std::shared_ptr<DisplayObjectContainer>& parent = nullptr,
                                                    bool useCache = true, bool autoReturn = true);
    void returnStyleInstance(const std::shared_ptr<DisplayObject>& instance,
                             std::optional<std::string_view> name = std::nullopt) {
        templates_.returnStyleInstance(instance, name);
    }
    void returnAllStyleInstances(std::string_view name) { templates_.returnAllStyleInstances(name); }
    const StyleTemplates& styleTemplates() const { return templates_; }

    // --- Data context ---

    Value setContextValue(std::string_view name, const Value& value, bool bAlwaysAllowChecks = false);
    void broadcastContextValue(std::string_view name);
    void setContextValues(const Value& context);
    Value getContextValue(std::string_view name) const;
    // A whole number within the 32-bit range gives the sum truncated to an integer; anything
    // else the value as a number plus the amount (nothing set: not a number).
    Value incrementContextValue(std::string_view name, double amount = 1);
    Value lookup(std::string_view variable) override;
    Value evaluate(const Value& value) override;
    Value setVariable(std::string_view name, const Value& value) override;
    std::shared_ptr<ContextMap> getVariables() override;
    std::shared_ptr<IDataModel> getDataModel(std::string_view id) const;
    DataModel& dataModel() { return *data_; }

    // --- Sounds, animations, textures (nothing without the sound manager) ---

    void playMusic(std::string_view musicId);
    void stopMusic(std::string_view musicId);
    void playLoopSound(std::string_view soundId, double volume = 0.7);
    void setVolumeOnSound(std::string_view sound, double volume);
    void fadeoutSound(std::string_view sound, double fadeoutTime);
    // The started animation. A name the set lacks plays nothing and completes on the next
    // frame (MissingAnimation), with a trace line naming the sub-view and the animation.
    // Without a target the animation's target names are resolved through getControl.
    std::shared_ptr<Animation> playAnimation(std::string_view name,
                                             const std::shared_ptr<DisplayObject>& target = nullptr,
                                             const Value& vars = {});
    // Through the asset lookup; without one, the shared stand-in and false.
    std::shared_ptr<Texture> getTexture(std::string_view textureId);
    bool hasTexture(std::string_view textureId);

protected:
    virtual void onLoad() {}
    virtual void onDispose() {}
    // The subscription calls (addNamedSignal, addListener and the rest) come from
    // RecordedSubscriptions, for subclasses only; its addListener, not the dispatcher's.
    using RecordedSubscriptions::addListener;

private:
    // The one filled in, else the application's.
    ResourceManager* resourceManager() const;
    // What disposal gives back after the kit's disposal: its sound manager, its bundle, its
    // scheduler and that scheduler's name.
    void releaseServices();
    void makeBuilder();

    std::shared_ptr<const ReflectRegistry> registry_;
    ViewControls controls_;
    StyleTemplates templates_;
    std::unique_ptr<DataModel> data_;
    std::shared_ptr<AnimationManager> animations_;
    Signal<> loadSignal_;
    Signal<> disposeSignal_;
    bool loaded_ = false;

    std::shared_ptr<ResourceBundle> bundle_;
    std::shared_ptr<AssetMediator> assets_;
    std::unique_ptr<GameUIBuilder> builder_;

    std::weak_ptr<ConsoleModel> console_;
    std::weak_ptr<ProcessManager> scheduler_;
    std::weak_ptr<ResourceManager> resourceManager_;
    std::weak_ptr<SoundManager> soundManager_;
    std::weak_ptr<IStatsController> stats_;

    std::optional<std::string> processManagerName_;
    std::shared_ptr<MiniProcessManager> processManager_;
    std::shared_ptr<MiniSoundManager> localSoundManager_;
};

}  // namespace lumi
