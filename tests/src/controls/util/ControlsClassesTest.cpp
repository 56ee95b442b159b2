/*
 * Drives the skeletal and the particle element purely by name, as a layout would: created through
 * the registry, set by property, called by operation. Each test also casts the element to its
 * class, so the effect is seen on the object itself as well as through the registry. The fixture's
 * helpers check each result on the way, so a misspelt or unregistered name fails with the
 * registry's message. The classes are registered in the constructor, before any test makes an
 * element.
 */
#include "controls/util/ControlsClasses.h"

#include <gtest/gtest.h>

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "controls/layout/extensions/SkeletonAnimationElement.h"
#include "controls/layout/extensions/SkeletonTextureAlias.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/context/ScreenClasses.h"
#include "screen/layout/AssetMediator.h"
#include "src/controls/support/EffectClock.h"

namespace lumi {
namespace {

class ControlsClassesTest : public ::testing::Test {
protected:
    ControlsClassesTest() {
        registerScreenClasses(registry, std::make_shared<BitmapFontRegistry>());
        registerControlsElements(registry);
    }
    Value make(std::string_view cls, std::initializer_list<Value> args = {}) {
        // Arguments are passed on by position to the constructor registered for the class.
        ReflectResult made = registry.create(kLayoutElements, cls, args);
        EXPECT_TRUE(made.ok()) << made.message();
        return made.value();
    }
    void set(const Value& object, std::string_view name, const Value& value) {
        ReflectResult r = registry.setProperty(object, name, value);
        // Fails the test without stopping it, so one run can report several properties that were
        // refused.
        EXPECT_TRUE(r.ok()) << name << ": " << r.message();
    }
    Value call(const Value& object, std::string_view name, std::initializer_list<Value> args = {}) {
        ReflectResult r = registry.callOperation(object, name, args);
        EXPECT_TRUE(r.ok()) << name << ": " << r.message();
        return r.value();
    }

    testing::EffectClock frames;
    ReflectRegistry registry;
};

TEST_F(ControlsClassesTest, a_layout_drives_the_skeletal_element_by_name) {
    auto assets = std::make_shared<AssetMediator>(nullptr, nullptr);
    // Wrapped as the interface, not as the concrete class, since the static type handed to wrap is
    // the one the registry gets to see.
    const Value lookup = registry.wrap(std::static_pointer_cast<IAssetMediator>(assets)).value();
    const Value element = make("layout.extensions.SkeletonAnimationElement", {lookup});
    auto skeletal = registry.cast<SkeletonAnimationElement>(element);
    ASSERT_TRUE(skeletal);
    // The lookup argument is optional. The result isn't kept, as make() already checks that
    // creation worked.
    make("layout.extensions.SkeletonAnimationElement");

    // The map is filled by a lambda that is called on the spot, as the argument has to be a single
    // value. It maps "bar" to "gold_bar", which eval then has to return.
    auto alias = make("layout.extensions.SkeletonTextureAlias", {[] {
                          auto map = Object::make();
                          map->set("bar", "gold_bar");
                          return Value(map);
                      }()});
    EXPECT_EQ(call(alias, "eval", {Value("bar")}).asString(), "gold_bar");
    set(element, "textureAliases", alias);
    set(element, "file", Value(std::string(R"({"bones": [{"name": "root"}], "skins": [{"name": "default"}, {"name": "gold"}],
        "animations": {"spin": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 2, "angle": 90}]}}}}})")));
    set(element, "skin", Value("gold"));
    set(element, "loop", Value(true));
    EXPECT_EQ(skeletal->skin(), "gold");
    // The file defines one animation, yet "spin" is expected at index 1, so the list has another
    // name ahead of it.
    EXPECT_EQ(registry.getProperty(element, "animationNames").value()[1].asString(), "spin");
    EXPECT_EQ(registry.getProperty(element, "skinNames").value()[1].asString(), "gold");
    EXPECT_EQ(call(element, "hasAnimation", {Value("spin")}).asBool(), true);
    // The duration is the time of the last key of "spin", which is 2.
    EXPECT_EQ(call(element, "getDuration", {Value("spin")}).asNumber(), 2);
    call(element, "playAnimation", {Value("spin")});
    EXPECT_EQ(skeletal->anim(), "spin");
    call(element, "stopAt", {Value("spin"), Value(0.5)});
    call(element, "reset");
    // After a reset the current animation is called "empty" and counts as playing, so isPlaying
    // can't be used to tell whether a real animation runs.
    EXPECT_EQ(registry.getProperty(element, "anim").value().asString(), "empty");
    EXPECT_EQ(registry.getProperty(element, "isPlaying").value().asBool(), true);
}

TEST_F(ControlsClassesTest, a_layout_drives_the_particle_element_by_name) {
    const Value element = make("layout.extensions.ParticleEmitterSprite");
    auto emitter = registry.cast<ParticleEmitterSprite>(element);
    ASSERT_TRUE(emitter);
    set(element, "config", Value::xml(R"(<particles><duration value="1"/></particles>)"));
    set(element, "texture", registry.wrap(std::make_shared<Texture>(std::make_shared<TextureRoot>(4, 4))).value());
    set(element, "x", Value(12));
    set(element, "color", Value("0x336699"));
    // The system is there once both the config and the texture are set, and the checks below go
    // through it. A missing one ends the test here, before it is dereferenced.
    ASSERT_TRUE(emitter->system());
    EXPECT_EQ(emitter->system()->emitterX(), 12) << "the element's own x, not the display object's";
    // The qualified call reads the base class's x, which stays 0: the layout's 12 moves the point
    // where particles appear and not the sprite. Feeding it to both would shift the effect twice.
    EXPECT_EQ(emitter->DisplayObject::x(), 0);
    // The colour was given as the text "0x336699" and comes back as a number under another
    // property, so this checks both the parsing and the link from color to startColor.
    EXPECT_EQ(registry.getProperty(element, "startColor").value().asNumber(), 0x336699);
    call(element, "start");
    EXPECT_EQ(registry.getProperty(element, "isPlaying").value().asBool(), true);
    call(element, "stop", {Value(true)});
    EXPECT_EQ(registry.getProperty(element, "isPlaying").value().asBool(), false);
}

}  // namespace
}  // namespace lumi
