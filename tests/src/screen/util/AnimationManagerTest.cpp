/*
 * Tests how the animation manager keeps named definitions and starts them. Initializing parses the
 * definitions and stores them, and playing looks one up and hands it to createAnimation, which a
 * subclass supplies. The names and the default describe the latest object given, while the
 * definitions add up until they are cleared.
 */
#include "screen/util/AnimationManager.h"

#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "platform/error/Error.h"
#include "platform/json/JsonReader.h"
#include "platform/tween/Timeline.h"

namespace lumi {
namespace {

Value json(std::string_view text) { return json::parse(text).value; }

// A manager whose engine hands out a timeline per play, recording what it was given.
class RecordingManager : public AnimationManager {
public:
    std::vector<std::string> parsed;
    std::vector<std::string> played;

protected:
    // Returns just the duration, so createAnimation can see that it receives the parsed definition
    // and not the raw one.
    Value parseDefinition(std::string_view name, const Value& raw, IEvaluator*) override {
        parsed.emplace_back(name);
        return raw["duration"];
    }
    std::shared_ptr<Animation> createAnimation(const Value& definition, const AnimationTarget& target, const Value& vars,
                                               IEvaluator*) override {
        // Reads the integer without a check, so the definitions used with this manager need a
        // whole number as their duration.
        played.push_back(std::to_string(*definition.asInteger()) + (target.object ? " on an object" : "") +
                         (vars["delay"].isNumber() ? " with vars" : ""));
        return Timeline::make();
    }
};

TEST(AnimationManagerTest, names_stay_sorted_and_a_name_held_twice_is_refused) {
    AnimationManager manager;
    EXPECT_FALSE(manager.isInitialized());
    manager.initialize(json(R"({"spin": {}, "Bounce": {}, "appear": {}})"), nullptr);
    EXPECT_EQ(manager.defaultAnimation(), "spin") << "the first in the object's order";
    manager.initialize(json(R"({"zoom": {}, "fade": {}})"), nullptr);
    EXPECT_EQ(manager.animationNames(), (std::vector<std::string>{"fade", "zoom"})) << "the names of the last object";
    // The default follows the order of the object, where "zoom" comes first, although "fade" leads
    // the sorted names.
    EXPECT_EQ(manager.defaultAnimation(), "zoom");
    EXPECT_TRUE(manager.hasAnimation("fade"));
    EXPECT_TRUE(manager.hasAnimation("spin")) << "definitions stay until cleared";
    EXPECT_FALSE(manager.hasAnimation("Fade"));

    try {
        // The new name stands before the duplicate, so a manager that stored names as it went
        // would already hold "glow" when it met "spin".
        manager.initialize(json(R"({"glow": {}, "spin": {}})"), nullptr);
        FAIL() << "a duplicate name is refused";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Duplicate animation name: spin");
    }
    EXPECT_FALSE(manager.hasAnimation("glow")) << "nothing of a refused object is taken";
    EXPECT_EQ(manager.animationNames(), (std::vector<std::string>{"fade", "zoom"}));

    // Neither a value that is no object nor the clearing touches the list of names; the clearing
    // removes the definitions alone.
    manager.initialize(Value("not an object"), nullptr);
    manager.clear();
    EXPECT_EQ(manager.animationNames(), (std::vector<std::string>{"fade", "zoom"})) << "kept until the next initialize";
    EXPECT_EQ(manager.numAnimations(), 2u);
    EXPECT_FALSE(manager.hasAnimation("spin"));
    EXPECT_TRUE(manager.getAnimation("spin").isUndefined());
}

TEST(AnimationManagerTest, playing_starts_the_named_definition_and_nothing_for_an_unknown_name) {
    RecordingManager manager;
    manager.initialize(json(R"({"spin": {"duration": 2}, "fade": {"duration": 1}})"), nullptr);
    EXPECT_EQ(manager.parsed, (std::vector<std::string>{"spin", "fade"}));

    auto target = std::make_shared<Sprite>();
    EXPECT_TRUE(manager.playAnimation("spin", {target, nullptr}, json(R"({"delay": 1})")));
    // The resolver finds nothing, yet the definition is still passed on: dealing with a missing
    // object is left to createAnimation.
    EXPECT_TRUE(manager.playAnimation("fade", {nullptr, [](std::string_view) { return nullptr; }}));
    EXPECT_FALSE(manager.playAnimation("missing", {target, nullptr}));
    EXPECT_EQ(manager.played, (std::vector<std::string>{"2 on an object with vars", "1"}));

    // The base class creates no animation itself, so even a known name gives nothing.
    AnimationManager withoutEngine;
    withoutEngine.initialize(json(R"({"spin": {}})"), nullptr);
    EXPECT_FALSE(withoutEngine.playAnimation("spin", {target, nullptr}));
}

}  // namespace
}  // namespace lumi
