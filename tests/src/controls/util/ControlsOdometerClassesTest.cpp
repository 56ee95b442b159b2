/*
 * Tests the counting elements twice over: made straight from the registry by name, and built from
 * layout JSON through a GameUIBuilder. The first fixture wraps create, set, get and call so that
 * each failure names the member involved, and its tests give an element a starting value, set a
 * target and then finish the count with quickBang. The second fixture loads a whole layout and
 * checks that constructor arguments, params, steps and a nested formatter reach the typed object.
 * No test advances time, so the values seen are those right after a call.
 */
#include "controls/util/ControlsOdometerClasses.h"

#include <gtest/gtest.h>

#include "controls/layout/extensions/LabelOdometer.h"
#include "controls/layout/extensions/Odometer.h"
#include "controls/ui/controls/BangupOdometerLabel.h"
#include "controls/util/ControlsClasses.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "screen/context/ScreenClasses.h"
#include "screen/util/IOdometer.h"
#include "screen/view/DisplayObjectHandler.h"
#include "src/controls/support/CountSounds.h"
#include "src/screen/layout/LayoutFixture.h"

namespace lumi {
namespace {

// Layout files make the counting elements by name and set them up as layouts do.
class ControlsOdometerClassesTest : public ::testing::Test {
protected:
    ControlsOdometerClassesTest() {
        registerScreenClasses(registry, fonts);
        registerControlsElements(registry, fonts);
    }
    // A failure is recorded without ending the test, and the result's value is returned either
    // way.
    Value make(std::string_view cls, std::initializer_list<Value> args = {}) {
        ReflectResult made = registry.create(kLayoutElements, cls, args);
        EXPECT_TRUE(made.ok()) << cls << ": " << made.message();
        return made.value();
    }
    void set(const Value& object, std::string_view name, const Value& value) {
        ReflectResult r = registry.setProperty(object, name, value);
        EXPECT_TRUE(r.ok()) << name << ": " << r.message();
    }
    Value get(const Value& object, std::string_view name) {
        ReflectResult r = registry.getProperty(object, name);
        EXPECT_TRUE(r.ok()) << name << ": " << r.message();
        return r.value();
    }
    Value call(const Value& object, std::string_view name, std::initializer_list<Value> args = {}) {
        ReflectResult r = registry.callOperation(object, name, args);
        EXPECT_TRUE(r.ok()) << name << ": " << r.message();
        return r.value();
    }

    // Declared ahead of the registry, so the fonts are constructed before it and destroyed after
    // it; the constructor body can then hand them to both registration calls.
    std::shared_ptr<BitmapFontRegistry> fonts = std::make_shared<BitmapFontRegistry>();
    ReflectRegistry registry;
};

TEST_F(ControlsOdometerClassesTest, both_odometers_are_made_by_name_and_driven_as_odometers) {
    // Constructor arguments go by position: the first, 200, is read back as boxWidth, and the last
    // two as the font name and size.
    const Value field = make("layout.extensions.Odometer", {Value(200), Value(40), Value(""), Value("Digits"), Value(24)});
    const Value label = make("layout.extensions.LabelOdometer");
    auto odometer = registry.cast<Odometer>(field);
    ASSERT_TRUE(odometer);
    EXPECT_EQ(odometer->boxWidth(), 200);
    EXPECT_EQ(odometer->format().font, "Digits");
    EXPECT_EQ(odometer->format().size, 24);
    ASSERT_TRUE(registry.cast<LabelOdometer>(label));

    // Both classes go through the same steps by the same member names, which holds them to one
    // shared interface.
    for (const Value& element : {field, label}) {
        EXPECT_TRUE(registry.isKindOf(element, "layout.extensions.IOdometer"));
        set(element, "bangups", json::parse(R"([{"soundGroup": "Win", "percentageOfBet": 2, "duration": 1.5}])").value);
        // force sets the shown number at once and gives the count its starting point of 100.
        call(element, "force", {Value(100)});
        EXPECT_EQ(get(element, "text").asString(), "100");
        set(element, "target", Value(101));
        // Moving the target from 100 to 101 picks the only configured step, and its 1.5 becomes
        // the duration.
        EXPECT_EQ(get(element, "duration").asNumber(), 1.5) << "the step was chosen";
        EXPECT_EQ(get(element, "isPlaying").asBool(), true);
        // quickBang ends the running count on its target, so value and text read 101 with no frame
        // having passed.
        call(element, "quickBang");
        EXPECT_EQ(get(element, "value").asNumber(), 101);
        EXPECT_EQ(get(element, "text").asString(), "101");
        set(element, "introSound", Value("Fanfare"));
        EXPECT_EQ(get(element, "introSound").asString(), "Fanfare");
        set(element, "formatter", Value::null());
        set(element, "value", Value(1234.5));
        // With a null formatter the text is the plain number. Setting a formatter afterwards must
        // rewrite the text for the value already held, so 1234.5 turns into 1K without value being
        // set again.
        EXPECT_EQ(get(element, "text").asString(), "1234.5");
        set(element, "formatter", make("layout.extensions.DefaultNumberFormatter"));
        EXPECT_EQ(get(element, "text").asString(), "1K");
        set(element, "isPaused", Value(true));
        EXPECT_EQ(get(element, "isPaused").asBool(), true);
    }
}

TEST_F(ControlsOdometerClassesTest, the_counting_labels_are_made_by_name) {
    const Value label = make("ui.controls.OdometerLabel");
    set(label, "step", Value(0.2));
    // The step was set to 0.2 but reads back as 1, so the setter does not keep this fraction.
    EXPECT_EQ(get(label, "step").asNumber(), 1);
    call(label, "configureTime", {Value(10), Value(0.5)});
    // Besides storing its first argument as timeToReachTarget, configureTime leaves deriveMode at
    // 3.
    EXPECT_EQ(get(label, "deriveMode").asNumber(), 3);
    EXPECT_EQ(get(label, "timeToReachTarget").asNumber(), 10);
    call(label, "forceValue", {Value(5000)});
    EXPECT_EQ(get(label, "text").asString(), "5,000");

    const Value bangup = make("ui.controls.BangupOdometerLabel");
    EXPECT_TRUE(registry.isKindOf(bangup, "ui.controls.OdometerLabel"));
    // This label takes its steps through an operation, where the odometers above take them through
    // the bangups property.
    call(bangup, "setBangups", {json::parse(R"([{"soundGroup": "Win", "percentageOfBet": 2, "duration": 2}])").value});
    set(bangup, "targetValue", Value(1));
    // The target of 1 starts a count and selects the single step, whose duration is 2.
    EXPECT_EQ(get(bangup, "duration").asNumber(), 2);
    EXPECT_EQ(get(bangup, "isBangingUp").asBool(), true);
    call(bangup, "quickBang");
    EXPECT_EQ(get(bangup, "internalAmount").asNumber(), 1);
    // The label was never put on a stage, so this shows that the call is registered and succeeds
    // even then.
    call(bangup, "removeFromStage");

    // Problems are filtered by these two name parts, so one about an unrelated class does not fail
    // this test.
    for (const std::string& problem : registry.problems()) {
        for (const char* part : {"Odometer", "Bangup"}) EXPECT_EQ(problem.find(part), std::string::npos) << problem;
    }
}

// A layout file builds the odometers with their constructor arguments, steps and formatter.
class OdometerLayoutTest : public test::LayoutTest {
protected:
    OdometerLayoutTest() { registerControlsElements(registry); }
    // The root element of a layout, built with the screen's hand-over of its sound manager.
    template <typename T>
    std::shared_ptr<T> build(std::string_view element) {
        // This local lives until build returns, so the handler carrying the sound manager is in
        // place for the whole load.
        GameUIBuilder::HookScope hooks(*builder, nullptr,
                                       std::make_shared<DisplayObjectHandler>(sounds.manager, nullptr, nullptr, nullptr));
        return as<T>(load("{\"version\": 2, \"layout\": " + std::string(element) + "}").object);
    }

    testing::CountSounds sounds;
};

TEST_F(OdometerLayoutTest, a_layout_sets_up_an_odometer_which_stays_silent_until_a_screen_gives_it_sounds) {
    // The formatter param is itself an element with a cls, so the builder has to make that object
    // before it can set it on the odometer.
    auto field = build<Odometer>(R"({"cls": "layout.extensions.Odometer", "customParams": {},
        "constructorParams": [{"value": 220}, {"value": 40}, {"value": ""}, {"value": "Digits"}, {"value": 30}],
        "params": {"name": "WinOdometer", "duration": 2, "introSound": "Fanfare",
                   "bangups": [{"soundGroup": "Big", "percentageOfBet": 10, "duration": 3}],
                   "formatter": {"cls": "layout.extensions.NumberFormatter", "customParams": {},
                                 "params": {"abbreviation": "Million", "fractionalDigits": 0}}}})");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->name(), "WinOdometer");
    EXPECT_EQ(field->boxWidth(), 220);
    EXPECT_EQ(field->format().size, 30);
    EXPECT_EQ(field->introSound(), "Fanfare");
    ASSERT_EQ(field->bangUp().steps().size(), 1u);
    EXPECT_EQ(field->soundManager(), nullptr) << "odometers take no sound manager from the layout";
    field->force(123456789);
    // Although the abbreviation is Million, 123456789 is shown in thousands. With no fractional
    // digits the remaining 789 is cut off, giving 123,456K and not 123,457K.
    EXPECT_EQ(field->text(), "123,456K");
    field->setTarget(123456790);
    // The layout's own duration of 2 gives way to the 3 of the chosen step once a target is set.
    EXPECT_EQ(field->duration(), 3);
    // An intro sound is named and a count has begun, yet nothing was loaded, because the odometer
    // holds no sound manager.
    EXPECT_TRUE(sounds.loads.empty());

    auto label = build<LabelOdometer>(R"({"cls": "layout.extensions.LabelOdometer", "customParams": {},
        "params": {"duration": 1.5}})");
    ASSERT_TRUE(label);
    // No steps are given here, so the duration from params stands.
    EXPECT_EQ(label->duration(), 1.5);
    label->force(999);
    EXPECT_EQ(label->text(), "999");
}

}  // namespace
}  // namespace lumi
