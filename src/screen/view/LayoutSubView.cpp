/*
 * Turns parsed layout data into live children of this container in one synchronous call, then
 * answers lookups and forwards context, sound and animation calls to its helper objects. Setting a
 * bundle makes the asset lookup and the builder; load runs that builder, whose element hook fills
 * the control groups that the getters read. Services are held weakly and come through inject,
 * which has to precede postConstruct, where the mini managers are made from them. Both dispose and
 * the destructor end in releaseServices, which gives back the sound manager, the bundle and the
 * scheduler.
 */
#include "screen/view/LayoutSubView.h"

#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/AnchorLayoutData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "screen/layout/AssetMediator.h"
#include "screen/layout/GameUIBuilder.h"
#include "screen/layout/ILoadTreeHandler.h"
#include "screen/util/AnimationManager.h"
#include "screen/util/MissingAnimation.h"
#include "screen/util/ClassName.h"
#include "screen/util/ContextIncrement.h"
#include "screen/util/DataModel.h"
#include "screen/util/IOdometer.h"
#include "screen/view/AnimatedDisplayObjectContainer.h"
#include "screen/view/DisplayObjectHandler.h"
#include "screen/view/ScreenServices.h"

namespace lumi {
namespace {

// Numbers every sub-view's scheduler name, across all sub-views of the run.
int subViewCounter = 0;

}  // namespace

// The member order in the class matters here: registry_ is declared before data_, so it is already
// set when the data model is given a reference to it.
LayoutSubView::LayoutSubView(std::shared_ptr<const ReflectRegistry> registry)
    : registry_(registry ? std::move(registry) : ScreenServices::registry()),
      controls_(*this, ViewControls::GroupWarnings::Silent),
      data_(std::make_unique<DataModel>(this, *registry_)),
      animations_(ScreenServices::makeAnimationManager()) {
    // Fills its parent until a layout says otherwise.
    setLayout(std::make_shared<ui::AnchorLayout>());
    setLayoutData(std::make_shared<ui::AnchorLayoutData>(0, 0, 0, 0));
}

// The aliasing constructor makes a pointer that is not null yet owns nothing: the main constructor
// takes it as a given registry, and dropping it does not delete the caller's object.
LayoutSubView::LayoutSubView(const ReflectRegistry& registry)
    : LayoutSubView(std::shared_ptr<const ReflectRegistry>(std::shared_ptr<void>(), &registry)) {}

// Only the services are released on this path. No shared owner is left for dispose() to hold on
// to, so neither disposeSignal nor onDispose() runs here.
LayoutSubView::~LayoutSubView() {
    // Dropped without being disposed: its scheduler would go on ticking, its sound manager stay
    // registered and its bundle stay held for the rest of the run.
    if (!isDisposed()) releaseServices();
}

// The filled members are weak pointers, so the sub-view does not keep the services alive; each use
// has to lock its pointer and cope with an empty result.
void LayoutSubView::inject(Injector& injector) {
    Injectable::inject(injector);
    injector.fill(console_);
    injector.fill(scheduler_);
    injector.fill(resourceManager_);
    injector.fill(soundManager_);
    injector.fill(stats_);
}

void LayoutSubView::postConstruct() {
    Injectable::postConstruct();
    // Without a global sound manager localSoundManager_ stays null, and the sound calls further
    // down then do nothing.
    if (auto sounds = soundManager_.lock()) localSoundManager_ = sounds->createMiniSoundManager(className());
    if (auto scheduler = scheduler_.lock()) processManager_ = scheduler->createMiniProcessManager(processManagerName());
}

// typeid on the object gives its dynamic type, so a subclass registers its sounds under its own
// name. Inside a constructor or destructor it would give the class being built or destroyed
// instead.
std::string LayoutSubView::className() const { return unqualifiedClassName(typeid(*this)); }

// The text is fixed on first use, so renaming the sub-view later does not change it until
// releaseServices forgets it. With the counter at 4, a sub-view named "shop" gets "shop_4" and the
// next one, even with the same name, ends in "_5".
const std::string& LayoutSubView::processManagerName() {
    if (!processManagerName_)
        processManagerName_ = (name().empty() ? std::string("null") : name()) + "_" + std::to_string(subViewCounter++);
    return *processManagerName_;
}

// The result is a plain pointer that keeps nothing alive and may be null, so callers check it, use
// it on the spot and do not store it.
ResourceManager* LayoutSubView::resourceManager() const {
    if (auto filled = resourceManager_.lock()) return filled.get();
    return ResourceManager::instance();
}

// --- Building ---

void LayoutSubView::setResourceBundle(std::shared_ptr<ResourceBundle> bundle) {
    // Compared by identity. Passing the current bundle again must stop here, or it would be
    // unloaded and referenced anew, and the builder replaced.
    if (bundle == bundle_) return;
    if (bundle_) {
        if (ResourceManager* manager = resourceManager()) manager->unloadResourceBundle(bundle_);
    }
    bundle_ = std::move(bundle);
    if (!bundle_) return;
    // This reference is the sub-view's own; it is paired with the unloadResourceBundle call made
    // when the bundle changes or the services are released.
    bundle_->incrementReferenceCount();
    // A new lookup starts with this bundle alone, so further bundles a creator appended to the
    // former one are not carried over and must be appended after this call.
    assets_ = std::make_shared<AssetMediator>(nullptr, console_.lock());
    assets_->resourceBundles().push_back(bundle_);
    makeBuilder();
}

// The builder is tied to the current assets_, hence a new one for each new lookup. The hook takes
// the sound manager and statistics controller as they are now, and shares the group maps with
// controls_ so that the build fills them directly.
void LayoutSubView::makeBuilder() {
    builder_ = std::make_unique<GameUIBuilder>(*registry_, assets_, console_.lock());
    builder_->setDisplayObjectHandler(std::make_shared<DisplayObjectHandler>(
        localSoundManager_, stats_.lock(), controls_.controlGroups(), controls_.controlGroupIndexes()));
}

void LayoutSubView::load(const Value& layout, std::shared_ptr<ILoadTreeHandler> loadHandler) {
    if (isDisposed()) throw Error("LayoutSubView " + name() + " is disposed and cannot load", 0, "LayoutError");
    // Cleared before anything can fail and set again only at the very end, so an error on the way
    // leaves the sub-view not loaded.
    loaded_ = false;
    templates_.disposeAll();
    controls_.clear();
    data_->initialize(Value(Object::make()));

    if (!bundle_) {
        ResourceManager* manager = resourceManager();
        if (!manager)
            throw Error("LayoutSubView " + name() + " has no bundle and no resource manager to make one", 0,
                        "LayoutError");
        // This also makes the builder, so builder_ is set after either branch: a bundle that was
        // already there had its builder made by the same call.
        setResourceBundle(manager->createResourceBundle(name()));
    } else {
        // The existing hook may date from before injection and hold no sound manager or statistics
        // controller. A new one picks up whatever has arrived since the bundle was set.
        builder_->setDisplayObjectHandler(std::make_shared<DisplayObjectHandler>(
            localSoundManager_, stats_.lock(), controls_.controlGroups(), controls_.controlGroupIndexes()));
    }

    // Declared outside the try block so that the handler can still reach a half-accepted tree and
    // dispose it.
    GameUIBuilder::Result built;
    std::shared_ptr<ui::LayoutGroup> root;
    try {
        {
            // Both hooks go when the build ends, also when it fails.
            GameUIBuilder::HookScope hooks(*builder_, std::move(loadHandler), builder_->displayObjectHandler());
            built = builder_->load(layout, false);
        }
        // The cast gives null both for a root of another type and for no root at all, so the one
        // check covers both.
        root = std::dynamic_pointer_cast<ui::LayoutGroup>(built.display);
        if (!root)
            throw Error("LayoutSubView " + name() + ": the layout's root is no layout container", 0, "LayoutError");
        // Reading the templates belongs inside the try block: if it throws, the finished tree is
        // disposed as well.
        templates_.read(built.data, *assets_);
    } catch (...) {
        // A tree that cannot be taken over is not left to live on with its listeners, and the
        // groups the build filled hand none of its elements out.
        if (built.display) built.display->dispose();
        controls_.clear();
        throw;
    }

    // Works on a copy, because addChild takes each child out of the root and so changes the list
    // being walked.
    const std::vector<std::shared_ptr<DisplayObject>> children = root->children();
    for (const auto& child : children) {
        // Adding one child can run code that moves another, so a child that has meanwhile left the
        // root is not pulled back.
        if (child->parentPointer() == root.get()) addChild(child);
    }
    // Only a size the layout states is taken over; otherwise the sub-view keeps the width and
    // height settings it had.
    if (root->hasExplicitWidth()) setWidth(root->explicitWidth());
    if (root->hasExplicitHeight()) setHeight(root->explicitHeight());
    // From here the root's own layout and layout data replace the fill-the-parent defaults set in
    // the constructor.
    setLayout(root->layout());
    setLayoutData(root->layoutData());
    // Must come after the children have moved out, so that disposal takes the emptied root and not
    // the elements now in use.
    root->dispose();

    onLoad();
    // Set between the hook and the signal: onLoad() still sees isLoaded() as false, while
    // listeners of loadSignal see true.
    loaded_ = true;
    loadSignal_.dispatch();
}

void LayoutSubView::loadAnimations(const Value& data) {
    animations_->clear();
    animations_->initialize(data, this);
}

// Null brings in a fresh manager from ScreenServices, so loadAnimations and playAnimation need no
// check. Animations loaded into the former manager are not copied, so loadAnimations has to be
// called again after a swap.
void LayoutSubView::setAnimationManager(std::shared_ptr<AnimationManager> manager) {
    animations_ = manager ? std::move(manager) : std::shared_ptr<AnimationManager>(ScreenServices::makeAnimationManager());
}

void LayoutSubView::loadData(const Value& data) { data_->createDataModels(data); }

// The variables are gathered into a new object at the time of the call, so context values the
// sound list depends on have to be set before it.
void LayoutSubView::loadSounds(const Value& data) {
    if (!localSoundManager_) return;
    auto context = Object::make();
    for (const auto& [name, value] : *data_->getVariables()) context->set(name, value);
    localSoundManager_->loadSoundListFromData(data["sound"], Value(context));
}

void LayoutSubView::dispose() {
    if (isDisposed()) return;
    // A listener or hook below may drop the last outside owner; this reference keeps the object
    // alive until the method returns.
    auto keep = sharedFromThis();
    loaded_ = false;
    // The signal and the hook run first, while the children, sounds, bundle and scheduler are
    // still in place for them to use.
    disposeSignal_.dispatch();
    onDispose();

    ui::LayoutGroup::dispose();
    listeners_.removeAll();
    releaseServices();
    templates_.disposeAll();
}

// Each member is emptied once it has been given back, so a second call finds nothing to release. A
// service that is already gone is skipped, but the member is still reset.
void LayoutSubView::releaseServices() {
    // Its own manager, by identity: a later sub-view of the same class may hold the
    // registration now, and that one's sounds are not this one's to stop.
    if (auto sounds = soundManager_.lock(); sounds && localSoundManager_)
        sounds->killMiniSoundManager(localSoundManager_);
    localSoundManager_.reset();

    if (bundle_) {
        if (ResourceManager* manager = resourceManager()) manager->unloadResourceBundle(bundle_);
        bundle_.reset();
    }

    // Killed by instance, not by name, so only the scheduler made for this sub-view is stopped.
    if (auto scheduler = scheduler_.lock(); scheduler && processManager_)
        scheduler->killMiniProcessManagerInstance(processManager_.get());
    processManager_.reset();
    processManagerName_.reset();
}

// --- Controls ---

std::shared_ptr<DisplayObject> LayoutSubView::getControl(std::string_view name, bool, int) {
    // The warning flag and the index are ignored: lookups here are silent, and an index has to be
    // part of the name or go through getControlFromGroup.
    return controls_.getControl(name);
}

std::shared_ptr<DisplayObject> LayoutSubView::findChildByNameR(std::string_view,
                                                               const std::shared_ptr<DisplayObjectContainer>&, int) {
    return nullptr;
}

// Buttons go through asPushButton instead of the plain typed lookup the other getters use, here
// and in getButtonFromGroup.
std::shared_ptr<ui::Button> LayoutSubView::getButton(std::string_view name) const {
    return ViewControls::asPushButton(controls_.getControl(name));
}
std::shared_ptr<ui::Label> LayoutSubView::getLabel(std::string_view name) const {
    return controls_.getControlAs<ui::Label>(name);
}
std::shared_ptr<ui::LayoutGroup> LayoutSubView::getLayoutGroup(std::string_view name) const {
    return controls_.getControlAs<ui::LayoutGroup>(name);
}
std::shared_ptr<ui::ScrollContainer> LayoutSubView::getScrollContainer(std::string_view name) const {
    return controls_.getControlAs<ui::ScrollContainer>(name);
}
std::shared_ptr<ui::Slider> LayoutSubView::getSlider(std::string_view name) const {
    return controls_.getControlAs<ui::Slider>(name);
}
std::shared_ptr<ui::TextInput> LayoutSubView::getTextInput(std::string_view name) const {
    return controls_.getControlAs<ui::TextInput>(name);
}
std::shared_ptr<Image> LayoutSubView::getImage(std::string_view name) const {
    return controls_.getControlAs<Image>(name);
}
std::shared_ptr<Sprite> LayoutSubView::getSprite(std::string_view name) const {
    return controls_.getControlAs<Sprite>(name);
}
std::shared_ptr<Quad> LayoutSubView::getQuad(std::string_view name) const { return controls_.getControlAs<Quad>(name); }
std::shared_ptr<AnimatedDisplayObjectContainer> LayoutSubView::getAnimatedDisplayObjectContainer(
    std::string_view name) const {
    return controls_.getControlAs<AnimatedDisplayObjectContainer>(name);
}
std::shared_ptr<ui::Button> LayoutSubView::getButtonFromGroup(std::string_view id, int index) const {
    return ViewControls::asPushButton(controls_.getControlFromGroup(id, index));
}
// The cast passes a null on and also turns an element of another type into null, so a caller
// cannot tell a missing element from one of the wrong type. The other typed group getters below
// work the same way.
std::shared_ptr<ui::Label> LayoutSubView::getLabelFromGroup(std::string_view id, int index) const {
    return std::dynamic_pointer_cast<ui::Label>(controls_.getControlFromGroup(id, index));
}
std::shared_ptr<ui::LayoutGroup> LayoutSubView::getLayoutGroupFromGroup(std::string_view id, int index) const {
    return std::dynamic_pointer_cast<ui::LayoutGroup>(controls_.getControlFromGroup(id, index));
}
std::shared_ptr<Image> LayoutSubView::getImageFromGroup(std::string_view id, int index) const {
    return std::dynamic_pointer_cast<Image>(controls_.getControlFromGroup(id, index));
}
std::shared_ptr<IOdometer> LayoutSubView::getOdometerFromGroup(std::string_view id, int index) const {
    return std::dynamic_pointer_cast<IOdometer>(controls_.getControlFromGroup(id, index));
}

// --- Style templates ---

std::shared_ptr<DisplayObject> LayoutSubView::instantiateStyle(std::string_view name,
                                                               const std::shared_ptr<DisplayObjectContainer>& parent,
                                                               bool useCache, bool autoReturn) {
    // There is no builder until a bundle has been set, and instantiating before that fails with a
    // style error naming the requested style.
    if (!builder_) throw Error("Could not find style \"" + std::string(name) + "\".", 0, "StyleError");
    return templates_.instantiateStyle(*builder_, name, parent, useCache, autoReturn);
}

// --- Data context ---

Value LayoutSubView::setContextValue(std::string_view name, const Value& value, bool bAlwaysAllowChecks) {
    return data_->setContextValue(name, value, bAlwaysAllowChecks);
}
void LayoutSubView::broadcastContextValue(std::string_view name) { data_->broadcastContextValue(name); }
void LayoutSubView::setContextValues(const Value& context) { data_->setContextValues(context); }
Value LayoutSubView::getContextValue(std::string_view name) const { return data_->getContextValue(name); }

// Reads, adds and writes back through setContextValue, so an increment takes the same path as an
// ordinary set.
Value LayoutSubView::incrementContextValue(std::string_view name, double amount) {
    return data_->setContextValue(name, incrementedContextValue(data_->getContextValue(name), amount));
}

Value LayoutSubView::lookup(std::string_view variable) { return data_->lookup(variable); }
Value LayoutSubView::evaluate(const Value& value) { return data_->evaluate(value); }
Value LayoutSubView::setVariable(std::string_view name, const Value& value) { return data_->setVariable(name, value); }
std::shared_ptr<ContextMap> LayoutSubView::getVariables() { return data_->getVariables(); }
std::shared_ptr<IDataModel> LayoutSubView::getDataModel(std::string_view id) const { return data_->getDataModel(id); }

// --- Sounds, animations, textures ---

void LayoutSubView::playMusic(std::string_view musicId) {
    // With no local sound manager, before postConstruct or after the services are released, this
    // and the sound calls below do nothing.
    if (localSoundManager_) localSoundManager_->playMusicFromList(musicId, 1);
}
void LayoutSubView::stopMusic(std::string_view musicId) {
    if (localSoundManager_) localSoundManager_->stopMusicTrack(musicId);
}
void LayoutSubView::playLoopSound(std::string_view soundId, double volume) {
    if (localSoundManager_) localSoundManager_->playLoopSoundFromList(soundId, "_ALL_", volume);
}
void LayoutSubView::setVolumeOnSound(std::string_view sound, double volume) {
    if (localSoundManager_) localSoundManager_->setVolume(sound, volume);
}
void LayoutSubView::fadeoutSound(std::string_view sound, double fadeoutTime) {
    if (localSoundManager_) localSoundManager_->fadeOutTrack(sound, fadeoutTime);
}

std::shared_ptr<Animation> LayoutSubView::playAnimation(std::string_view name,
                                                        const std::shared_ptr<DisplayObject>& target,
                                                        const Value& vars) {
    if (!animations_->hasAnimation(name)) {
        if (auto console = console_.lock()) console->logTrace("\"" + this->name() + "\" has no animation \"" + std::string(name) + "\"");
        return MissingAnimation::play(vars, weak_from_this());
    }
    AnimationTarget on;
    // With a target given, the animation is tied to that object and no resolver is set. The owner
    // is a weak handle, so a running animation does not keep the sub-view alive.
    on.object = target;
    on.owner = weak_from_this();
    if (!target) {
        // The animation may outlive the sub-view: it asks through a checked handle.
        std::weak_ptr<DisplayObject> self = sharedFromThis();
        // Names are looked up when the animation asks, not when it starts, so it sees the groups
        // as they are then. Once the sub-view is gone the answer is null.
        on.resolver = [self](std::string_view targetName) -> std::shared_ptr<DisplayObject> {
            auto view = std::dynamic_pointer_cast<LayoutSubView>(self.lock());
            return view ? view->getControl(targetName) : nullptr;
        };
    }
    return animations_->playAnimation(name, on, vars, this);
}

std::shared_ptr<Texture> LayoutSubView::getTexture(std::string_view textureId) {
    if (assets_) return assets_->getTexture(textureId);
    // Before any bundle is set, a temporary lookup without bundles answers, so the caller is
    // served by the same getTexture path. Use hasTexture to find out whether the texture is really
    // there.
    return AssetMediator(nullptr, console_.lock()).getTexture(textureId);
}

bool LayoutSubView::hasTexture(std::string_view textureId) { return assets_ && assets_->hasTexture(textureId); }

}  // namespace lumi
