// The screen's operations for its subclasses, mediators, data and scripts: controls by name,
// group and kind, style templates, context values, animations, assets, sounds, subscriptions
// and named sub-layers.

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/error/Error.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/layout/AssetMediator.h"
#include "screen/layout/GameUIBuilder.h"
#include "screen/util/AnimationManager.h"
#include "screen/util/MissingAnimation.h"
#include "screen/util/ContextIncrement.h"
#include "screen/util/DataModel.h"
#include "screen/util/IOdometer.h"
#include "screen/view/AnimatedDisplayObjectContainer.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {

// --- Groups and lookups ---

std::shared_ptr<DisplayObject> BaseLayoutView::getControlByTag(std::string_view reference, bool dontWarn) {
    // Groups are filled while buildLayout runs the builder with its hooks in place, so a lookup
    // made before that step finds no element of this screen's layout.
    return controls_.getControlByTag(reference, dontWarn);
}

// The index counts within the group that id names, and getControlGroupLength tells how long that
// group is. Instances made later through instantiateStyle are not entered by the build hooks, so
// do not expect to find them here.
std::shared_ptr<DisplayObject> BaseLayoutView::getControlFromGroup(std::string_view id, int index, bool dontWarn) {
    return controls_.getControlFromGroup(id, index, dontWarn);
}

int BaseLayoutView::getControlGroupLength(std::string_view id) { return controls_.getControlGroupLength(id); }

bool BaseLayoutView::tagHasControls(std::string_view tag) { return controls_.tagHasControls(tag); }

int BaseLayoutView::getControlGroupIndex(const DisplayObject* element) {
    return controls_.getControlGroupIndex(element);
}

// The merged groups land in the same store that the tag and group lookups read, so after this call
// they also answer for controls that came from the other set.
void BaseLayoutView::mergeControlGroups(const ControlGroups& other) { controls_.mergeControlGroups(other); }

// Searches from the screen itself downwards. It needs a shared pointer to the screen, so the
// screen must already be owned by one: a call from a constructor is too early.
std::shared_ptr<DisplayObject> BaseLayoutView::getChildByNameR(std::string_view name) {
    return findChildByNameR(name, std::static_pointer_cast<DisplayObjectContainer>(sharedFromThis()));
}

// --- Typed lookups ---

std::shared_ptr<ui::Button> BaseLayoutView::getButton(std::string_view name, bool) {
    // A button goes through asPushButton instead of the plain typed lookup that the getters below
    // use. The unnamed flag has no effect here or in those getters; only the group and tag lookups
    // pass a dontWarn on.
    return ViewControls::asPushButton(getControl(name));
}
std::shared_ptr<ui::Label> BaseLayoutView::getLabel(std::string_view name, bool) { return getControlAs<ui::Label>(name); }
std::shared_ptr<IOdometer> BaseLayoutView::getOdometer(std::string_view name, bool) {
    return getControlAs<IOdometer>(name);
}
std::shared_ptr<ui::LayoutGroup> BaseLayoutView::getLayoutGroup(std::string_view name, bool) {
    return getControlAs<ui::LayoutGroup>(name);
}
std::shared_ptr<Image> BaseLayoutView::getImage(std::string_view name, bool) { return getControlAs<Image>(name); }
std::shared_ptr<ui::TextInput> BaseLayoutView::getTextInput(std::string_view name, bool) {
    return getControlAs<ui::TextInput>(name);
}
std::shared_ptr<ui::Slider> BaseLayoutView::getSlider(std::string_view name, bool) {
    return getControlAs<ui::Slider>(name);
}
std::shared_ptr<Sprite> BaseLayoutView::getSprite(std::string_view name, bool) { return getControlAs<Sprite>(name); }
std::shared_ptr<ui::ScrollContainer> BaseLayoutView::getScrollContainer(std::string_view name, bool) {
    return getControlAs<ui::ScrollContainer>(name);
}
std::shared_ptr<Quad> BaseLayoutView::getQuad(std::string_view name) { return getControlAs<Quad>(name); }
std::shared_ptr<AnimatedDisplayObjectContainer> BaseLayoutView::getAnimatedDisplayObjectContainer(std::string_view name) {
    return getControlAs<AnimatedDisplayObjectContainer>(name);
}
std::shared_ptr<ui::Button> BaseLayoutView::getButtonFromGroup(std::string_view id, int index, bool dontWarn) {
    // The same push button conversion as in getButton, so both ways of reaching a button agree on
    // what counts as one. Here dontWarn does reach the lookup.
    return ViewControls::asPushButton(getControlFromGroup(id, index, dontWarn));
}
std::shared_ptr<ui::Label> BaseLayoutView::getLabelFromGroup(std::string_view id, int index, bool dontWarn) {
    return getControlFromGroupAs<ui::Label>(id, index, dontWarn);
}
std::shared_ptr<IOdometer> BaseLayoutView::getOdometerFromGroup(std::string_view id, int index, bool dontWarn) {
    return getControlFromGroupAs<IOdometer>(id, index, dontWarn);
}
std::shared_ptr<ui::LayoutGroup> BaseLayoutView::getLayoutGroupFromGroup(std::string_view id, int index, bool dontWarn) {
    return getControlFromGroupAs<ui::LayoutGroup>(id, index, dontWarn);
}

// --- Style templates ---

std::shared_ptr<DisplayObject> BaseLayoutView::instantiateStyle(std::string_view name,
                                                                const std::shared_ptr<DisplayObjectContainer>& parent,
                                                                bool useCache, bool autoReturn) {
    // Before the resources are ready there is no builder, and no definition either.
    if (!builder_) throw Error("Could not find style \"" + std::string(name) + "\".");
    // The builder exists from the screen's arrival on the stage, but the definitions are read only
    // at the end of buildLayout. Between the two the check above passes, and templates_ alone
    // decides what an unknown name means.
    return templates_.instantiateStyle(*builder_, name, parent, useCache, autoReturn);
}

void BaseLayoutView::returnStyleInstance(const std::shared_ptr<DisplayObject>& instance,
                                         std::optional<std::string_view> name) {
    // Instances go back to the same templates_ object that handed them out in instantiateStyle.
    // The name is optional and passed on as given, so a caller that no longer knows the style can
    // leave it out.
    templates_.returnStyleInstance(instance, name);
}

void BaseLayoutView::returnAllStyleInstances(std::string_view name) { templates_.returnAllStyleInstances(name); }

// --- Context values ---

void BaseLayoutView::setContextValues(const Value& values) { data_->setContextValues(values); }

// Reads the current value, lets incrementedContextValue work out the new one, and stores it
// through setContextValue, so an increment takes the same path as a plain set. The stored value is
// also the result.
Value BaseLayoutView::incrementContextValue(std::string_view name, double amount) {
    return setContextValue(name, incrementedContextValue(getContextValue(name), amount));
}

void BaseLayoutView::broadcastContextValue(std::string_view name) { data_->broadcastContextValue(name); }

std::shared_ptr<IDataModel> BaseLayoutView::getDataModel(std::string_view id) { return data_->getDataModel(id); }

// --- Animations ---

std::shared_ptr<Animation> BaseLayoutView::playAnimation(std::string_view name,
                                                         const std::shared_ptr<DisplayObject>& target,
                                                         const Value& vars) {
    // The name is checked before a target is prepared, so the manager is not asked to play what it
    // lacks. The caller still gets the result of playMissingAnimation and needs no branch of its
    // own.
    if (!animation_->hasAnimation(name)) return playMissingAnimation(name, vars);
    AnimationTarget on{target, {}, weak_from_this()};
    if (!target) {
        // The animation may outlive the screen: it asks through a handle that knows.
        std::weak_ptr<BaseLayoutView> weak = std::static_pointer_cast<BaseLayoutView>(sharedFromThis());
        // Used only when no target was given: names are then resolved through getControl at the
        // moment the animation asks, not when it starts. Once the screen is gone the answer is
        // null, so an animation must cope with a name that resolves to nothing.
        on.resolver = [weak](std::string_view targetName) -> std::shared_ptr<DisplayObject> {
            auto screen = weak.lock();
            return screen ? screen->getControl(targetName) : nullptr;
        };
    }
    // The target carries a weak handle to the screen next to the object or the resolver, so a
    // playing animation does not keep the screen alive through it.
    return animation_->playAnimation(name, on, vars, this);
}

// The variant without a target object: the names inside the animation are always resolved by the
// screen. It looks them up with findChildByNameR, where playAnimation uses getControl, so the two
// can give different objects for one name.
std::shared_ptr<Animation> BaseLayoutView::playAnimationFromScripting(std::string_view name, const Value& vars) {
    if (!animation_->hasAnimation(name)) return playMissingAnimation(name, vars);
    std::weak_ptr<BaseLayoutView> weak = std::static_pointer_cast<BaseLayoutView>(sharedFromThis());
    AnimationTarget on{nullptr,
                       [weak](std::string_view targetName) -> std::shared_ptr<DisplayObject> {
                           auto screen = weak.lock();
                           return screen ? screen->findChildByNameR(targetName) : nullptr;
                       },
                       weak_from_this()};
    return animation_->playAnimation(name, on, vars, this);
}

// Leaves a trace line and hands the caller's vars to MissingAnimation together with a weak handle
// to the screen. Both play methods end here for an unknown name, which keeps their behaviour for
// that case the same.
std::shared_ptr<Animation> BaseLayoutView::playMissingAnimation(std::string_view name, const Value& vars) {
    trace("has no animation \"" + std::string(name) + "\"");
    return MissingAnimation::play(vars, weak_from_this());
}

// None is refused because the other methods use animation_ without a check. A manager set before
// resourcesReady is initialized there with the "Animation" document; one set later does not
// receive that document from this method, so it must come prepared.
void BaseLayoutView::setAnimationManager(std::unique_ptr<AnimationManager> manager) {
    if (!manager) throw Error("An animation manager must not be none", 0, "ArgumentError");
    animation_ = std::move(manager);
}

bool BaseLayoutView::hasAnimation(std::string_view name) const { return animation_->hasAnimation(name); }

std::vector<std::string> BaseLayoutView::getAnimationNames() const { return animation_->animationNames(); }

// Answers from the raw document kept by resourcesReady, not from the manager. The result is an
// empty Value before that step, when the document is not an object, and for a name that only the
// manager knows.
Value BaseLayoutView::getAnimationData(std::string_view name) const {
    const auto object = animationData_.asObject();
    if (!object || !object->has(name)) return Value();
    return object->get(name);
}

// --- Assets ---

std::shared_ptr<Texture> BaseLayoutView::getTexture(std::string_view name) {
    // The mediator is there from the arrival on the stage, but its list of bundles is filled only
    // in resourcesReady. A texture asked for in between is looked up without this screen's
    // bundles.
    if (assetMediator_) return assetMediator_->getTexture(name);
    // No bundles yet: the lookup of an empty list logs the name and gives the stand-in.
    AssetMediator none(graphics_, console_);
    return none.getTexture(name);
}

bool BaseLayoutView::hasTexture(std::string_view name) { return assetMediator_ && assetMediator_->hasTexture(name); }

// Goes through the held bundles in the order of bundles_ and takes the first that has the id, so
// if two bundles carry it the earlier one wins. The bundle is returned along with the layout so
// the caller knows where it came from; both are empty when none has it.
BaseLayoutView::LoadedLayout BaseLayoutView::loadLayout(std::string_view id) const {
    for (const auto& [bundleName, bundle] : bundles_) {
        if (!bundle) continue;
        if (auto layout = bundle->getJSON(id)) return {layout, bundle};
    }
    return {};
}

// --- Sounds ---

void BaseLayoutView::playMusic(std::string_view musicId) {
    // Without a local sound manager this and the other sound calls silently do nothing. With one,
    // the sound lists are loaded in resourcesReady, so a call made earlier cannot count on this
    // screen's own sounds.
    if (localSoundManager_) localSoundManager_->playMusicFromList(musicId, 1);
}
void BaseLayoutView::stopMusic(std::string_view musicId) {
    if (localSoundManager_) localSoundManager_->stopMusicTrack(musicId);
}
void BaseLayoutView::playLoopSound(std::string_view soundId, double volume) {
    // The category is fixed to CATEGORY_ALL: callers choose the sound and its volume, but cannot
    // narrow the search to one kind of sound.
    if (localSoundManager_) localSoundManager_->playLoopSoundFromList(soundId, sounds::Sound::CATEGORY_ALL, volume);
}
void BaseLayoutView::setVolumeOnSound(std::string_view sound, double volume) {
    if (localSoundManager_) localSoundManager_->setVolume(sound, volume);
}
void BaseLayoutView::fadeoutSound(std::string_view sound, double fadeoutTime) {
    if (localSoundManager_) localSoundManager_->fadeOutTrack(sound, fadeoutTime);
}
void BaseLayoutView::crossfadeMusic(std::string_view from, std::string_view to, double fadeTime) {
    if (localSoundManager_) localSoundManager_->crossFadeMusic(from, to, fadeTime);
}
void BaseLayoutView::resetSequentialCollectionCount(std::string_view collectionId) {
    if (localSoundManager_) localSoundManager_->resetSequentialCollectionCount(collectionId);
}

// --- Subscriptions ---

Connection BaseLayoutView::addNamedSignal(DynamicSignal& signal, const ListenerManager::SignalListener& listener,
                                          const std::string& name) {
    // Subscriptions of subclasses go through the same listenerManager_ that holds the screen's
    // own, such as those on the barrier and the bundle counter. Connecting to a signal directly
    // would leave the manager unaware of the listener.
    return listenerManager_->addSignalListener(signal, listener, name);
}

Connection BaseLayoutView::addOnceSignal(DynamicSignal& signal, const ListenerManager::SignalListener& listener,
                                         const std::string& name) {
    return listenerManager_->addOnceListener(signal, listener, name);
}

Connection BaseLayoutView::addControlSignalListener(DynamicSignal& signal,
                                                    const ListenerManager::SignalListener& listener) {
    return listenerManager_->addSignalListener(signal, listener);
}

Connection BaseLayoutView::addListener(EventDispatcher* dispatcher, std::string_view type,
                                       const ListenerManager::EventListener<>& listener) {
    // With no dispatcher there is nothing to listen to, and the caller gets an empty Connection
    // instead of an error. The pointer from a lookup that found nothing can therefore be passed
    // straight in.
    if (!dispatcher) return {};
    return listenerManager_->addEventListener(*dispatcher, type, listener);
}

Connection BaseLayoutView::addControlEventListener(EventDispatcher* dispatcher, std::string_view type,
                                                   const ListenerManager::EventListener<>& listener) {
    return addListener(dispatcher, type, listener);
}

void BaseLayoutView::removeListener(EventDispatcher* dispatcher, std::string_view type,
                                    const ListenerManager::EventListener<>& listener) {
    // Takes the same dispatcher, type and listener as addListener. A null dispatcher is ignored
    // here too, so the two calls stay symmetrical for an optional control.
    if (dispatcher) listenerManager_->removeEventListener(*dispatcher, type, listener);
}

// --- Named sub-layers ---

std::shared_ptr<Sprite> BaseLayoutView::addLayer(std::string_view layerId) {
    // A layer is an ordinary Sprite child whose name is its id; no separate table is kept.
    // Renaming or removing the Sprite therefore makes the id unknown to subLayer, and a new layer
    // is added through the screen's own addChild.
    auto layer = std::make_shared<Sprite>();
    layer->setName(std::string(layerId));
    addChild(layer);
    return layer;
}

// All the layer methods below reach their layer through here, so an unknown id throws from each of
// them. Only direct children are searched, and the first match in child order wins. The reference
// does not own the layer: do not keep it past the layer's removal.
DisplayObjectContainer& BaseLayoutView::subLayer(std::string_view layerId) {
    for (const auto& child : children()) {
        if (child->name() != layerId) continue;
        // A child with the right name that cannot hold children is passed over and the search goes
        // on. With a plain label named "fx" followed by a Sprite named "fx", the Sprite is the
        // layer.
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get())) return *container;
    }
    throw Error("BaseView.getLayer - Layer ID: " + std::string(layerId) + " does not exist.");
}

BaseLayoutView::Child BaseLayoutView::layerAddChild(std::string_view layerId, const Child& child) {
    return subLayer(layerId).addChild(child);
}
BaseLayoutView::Child BaseLayoutView::layerAddChildAt(std::string_view layerId, const Child& child, int index) {
    return subLayer(layerId).addChildAt(child, index);
}
bool BaseLayoutView::layerContains(std::string_view layerId, const DisplayObject* object) {
    DisplayObjectContainer& layer = subLayer(layerId);
    // The layer itself is ruled out first, so the answer concerns only what lies inside it,
    // whatever contains says about the object it is called on.
    return object != &layer && layer.contains(object);
}
BaseLayoutView::Child BaseLayoutView::layerGetChildAt(std::string_view layerId, int index) {
    return subLayer(layerId).getChildAt(index);
}
BaseLayoutView::Child BaseLayoutView::layerGetChildByName(std::string_view layerId, std::string_view name) {
    return subLayer(layerId).getChildByName(name);
}
int BaseLayoutView::layerGetChildIndex(std::string_view layerId, const DisplayObject* child) {
    return subLayer(layerId).getChildIndex(child);
}
BaseLayoutView::Child BaseLayoutView::layerRemoveChild(std::string_view layerId, const Child& child, Dispose dispose) {
    return subLayer(layerId).removeChild(child, dispose);
}
BaseLayoutView::Child BaseLayoutView::layerRemoveChildAt(std::string_view layerId, int index, Dispose dispose) {
    return subLayer(layerId).removeChildAt(index, dispose);
}
void BaseLayoutView::layerRemoveChildren(std::string_view layerId, int first, int last, Dispose dispose) {
    DisplayObjectContainer& layer = subLayer(layerId);
    // An empty layer is left alone whatever first and last say, so clearing a layer twice is
    // harmless. The id is still checked before this, and an unknown one throws.
    if (layer.numChildren() > 0) layer.removeChildren(first, last, dispose);
}
void BaseLayoutView::layerSetChildIndex(std::string_view layerId, const Child& child, int index) {
    subLayer(layerId).setChildIndex(child, index);
}
void BaseLayoutView::layerSortChildren(std::string_view layerId,
                                       const std::function<bool(const DisplayObject&, const DisplayObject&)>& less) {
    subLayer(layerId).sortChildren(less);
}
void BaseLayoutView::layerSwapChildren(std::string_view layerId, const Child& a, const Child& b) {
    subLayer(layerId).swapChildren(a, b);
}
void BaseLayoutView::layerSwapChildrenAt(std::string_view layerId, int a, int b) {
    subLayer(layerId).swapChildrenAt(a, b);
}
// Zero means an existing layer without children; a layer that does not exist throws instead, so
// this cannot be used to test for one.
int BaseLayoutView::layerNumChildren(std::string_view layerId) { return subLayer(layerId).numChildren(); }

}  // namespace lumi
