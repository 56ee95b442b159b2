/*
 * Registers what the controls library offers to data and to layout files. The animation records go
 * to the class registry, and the layout elements go to the reflection registry. The particle
 * emitter, the skeleton animation and its texture aliases are described here in full, mostly by
 * lambdas that fill in arguments left out and convert between C++ containers and script values.
 * The other elements are left to one registering function per family, called in turn with the same
 * registry. The fonts passed in are handed on to the odometers alone.
 */
#include "controls/util/ControlsClasses.h"

#include <optional>
#include <string>

#include "controls/animations/AnimationTween.h"
#include "controls/animations/util/BaseAnimation.h"
#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "controls/layout/extensions/SkeletonAnimationElement.h"
#include "controls/layout/extensions/SkeletonTextureAlias.h"
#include "controls/util/ControlsButtonClasses.h"
#include "controls/util/ControlsContainerClasses.h"
#include "controls/util/ControlsGradientTextClasses.h"
#include "controls/util/ControlsOdometerClasses.h"
#include "controls/util/ControlsLabelAndGroupClasses.h"
#include "controls/util/ControlsTextClasses.h"
#include "core/record/ClassRegistry.h"
#include "platform/display/Sprite.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/layout/IAssetMediator.h"

namespace lumi {
namespace {

// Makes a new array at each call, so a script that changes the list it got does not change the
// element. No names give an empty list, not null.
ListValue listOf(const std::vector<std::string>& names) {
    auto list = Array::make();
    for (const auto& name : names) list->push(Value(name));
    return ListValue(Value(list));
}

void registerParticleEmitterSprite(ReflectRegistry& registry) {
    using E = ParticleEmitterSprite;
    // The builder is a temporary here, as the whole class is described in one chain. The config
    // goes through XmlValue both ways: the getter wraps the element's XML and the setter unwraps
    // it. The three colours name RgbColor as their property type. start() without a duration
    // passes 0, and stop() without an argument passes false, so particles are cleared only on
    // request.
    registry.add(ReflectClassBuilder<E>("layout.extensions.ParticleEmitterSprite")
                     .group(kLayoutElements)
                     .extends<Sprite>()
                     .constructor<>()
                     .property<XmlValue>(
                         "config", [](const E& e) { return XmlValue(e.config()); },
                         [](E& e, const XmlValue& xml) { e.setConfig(xml.value); })
                     .property("texture", &E::texture, &E::setTexture)
                     .property("atlas", &E::atlas, &E::setAtlas)
                     .property("autoPlay", &E::autoPlay, &E::setAutoPlay)
                     .property("x", &E::x, &E::setX)
                     .property("y", &E::y, &E::setY)
                     .property<RgbColor>("color", &E::color, &E::setColor)
                     .property<RgbColor>("startColor", &E::startColor, &E::setStartColor)
                     .property<RgbColor>("endColor", &E::endColor, &E::setEndColor)
                     .readOnly("isPlaying", &E::isPlaying)
                     .operation("start", [](E& e, std::optional<double> duration) { e.start(duration.value_or(0)); })
                     .operation("stop", [](E& e, std::optional<bool> clear) { e.stop(clear.value_or(false)); }));
}

// Two classes are registered: first the alias map, then the animation element, which has a
// textureAliases property.
void registerSkeletonAnimationElement(ReflectRegistry& registry) {
    using E = SkeletonAnimationElement;
    registry.add(ReflectClassBuilder<SkeletonTextureAlias>("layout.extensions.SkeletonTextureAlias")
                     .group(kLayoutElements)
                     .constructor([](std::optional<PlainObjectValue> map) {
                         // Without a map the alias object gets a default Value, so the constructor
                         // of the class decides what an absent map means.
                         return std::make_shared<SkeletonTextureAlias>(map ? map->value : Value());
                     })
                     .property<PlainObjectValue>(
                         "dictionary",
                         [](const SkeletonTextureAlias& a) {
                             // The object is built anew from the stored dictionary at each read.
                             // Setting a key on the result therefore leaves the aliases as they
                             // were; to change them, the whole object has to be assigned to the
                             // property again.
                             auto object = Object::make();
                             for (const auto& [path, name] : a.dictionary()) object->set(path, Value(name));
                             return PlainObjectValue(Value(object));
                         },
                         [](SkeletonTextureAlias& a, const PlainObjectValue& map) {
                             // The script object is first turned into the C++ dictionary by the
                             // class's own static function, and the result goes to setDictionary
                             // in one call.
                             a.setDictionary(SkeletonTextureAlias::dictionaryFrom(map.value));
                         })
                     .operation("eval", [](const SkeletonTextureAlias& a, std::string path) { return a.eval(path); }));

    // There are two constructors, one taking the asset mediator and one taking nothing, so a
    // layout can create the element without a mediator. The skin, anim and blend setters are
    // wrapped in lambdas that pass the name alone. The name lists go through listOf, so they are
    // copies, and they are read-only, as is isPlaying.
    registry.add(ReflectClassBuilder<E>("layout.extensions.SkeletonAnimationElement")
                     .group(kLayoutElements)
                     .extends<ui::LayoutGroup>()
                     .constructor<std::shared_ptr<IAssetMediator>>()
                     .constructor<>()
                     .property("file", &E::file, &E::setFile)
                     .property("textureAliases", &E::textureAliases, &E::setTextureAliases)
                     .property("skin", &E::skin, [](E& e, const std::string& name) { e.setSkin(name); })
                     .property("anim", &E::anim, [](E& e, const std::string& name) { e.setAnim(name); })
                     .property("blend", &E::blend, [](E& e, const std::string& name) { e.setBlend(name); })
                     .property("loop", &E::loop, &E::setLoop)
                     .property("blendLoop", &E::blendLoop, &E::setBlendLoop)
                     .readOnly<ListValue>("animationNames", [](const E& e) { return listOf(e.animationNames()); })
                     .readOnly<ListValue>("skinNames", [](const E& e) { return listOf(e.skinNames()); })
                     .readOnly("isPlaying", &E::isPlaying)
                     .operation("play", [](E& e, std::optional<bool> loop, std::optional<bool> blendLoop) {
                         // The two flags are passed on as optionals and not filled in here, so the
                         // element can tell a flag left out from an explicit false. playAnimation,
                         // blendAnimation and playAt treat their loop flag the same way. Replacing
                         // these by value_or(false) would lose that difference. Only playAt's time
                         // scale gets its default here, which is 1: playAt("walk", 0.5) reaches
                         // the element with no loop flag and a scale of 1.
                         e.play(loop, blendLoop);
                     })
                     .operation("playAnimation", [](E& e, std::string name, std::optional<bool> loop) {
                         e.playAnimation(name, loop);
                     })
                     .operation("blendAnimation", [](E& e, std::string name, std::optional<bool> loop) {
                         e.blendAnimation(name, loop);
                     })
                     .operation("playAt",
                                [](E& e, std::string name, double ratio, std::optional<bool> loop,
                                   std::optional<double> timeScale) { e.playAt(name, ratio, loop, timeScale.value_or(1)); })
                     .operation("stopAt", [](E& e, std::string name, double ratio) { e.stopAt(name, ratio); })
                     .operation("start", [](E& e) { e.start(); })
                     .operation("stop", [](E& e) { e.stop(); })
                     .operation("reset", [](E& e) { e.reset(); })
                     .operation("hasAnimation", [](const E& e, std::string name) { return e.hasAnimation(name); })
                     .operation("hasSkin", [](const E& e, std::string name) { return e.hasSkin(name); })
                     .operation("getDuration", [](const E& e, std::string name) { return e.getDuration(name); })
                     .operation("setFileAndAliases", [](E& e, Value file, Value aliases) {
                         // Both values go on unconverted and in one call, so the element receives
                         // the file and its aliases together, which two separate property settings
                         // cannot do.
                         e.setFileAndAliases(file, aliases);
                     }));
}

}  // namespace

// These are records built from data and not layout elements, so they go to a different registry
// from the one the function below fills.
void registerControlsClasses(ClassRegistry& registry) {
    registry.add<BaseAnimation>();
    registry.add<AnimationTween>();
}

// Both font pointers may be null, as the header gives them null defaults. They are taken by value,
// so this function owns its copies and can move them on.
void registerControlsElements(ReflectRegistry& registry, std::shared_ptr<const BitmapFontRegistry> fonts,
                              std::shared_ptr<DeviceFonts> deviceFonts) {
    registerParticleEmitterSprite(registry);
    registerSkeletonAnimationElement(registry);
    registerControlsTextElements(registry);
    registerControlsGradientTextElements(registry);
    registerControlsButtonElements(registry);
    // The fonts are moved because this is their last use. The parameters are empty afterwards, so
    // a later call that also needs fonts has to come before this line, or this line has to copy
    // them.
    registerControlsOdometerElements(registry, std::move(fonts), std::move(deviceFonts));
    registerControlsContainerElements(registry);
    registerControlsLabelAndGroupElements(registry);
}

}  // namespace lumi
