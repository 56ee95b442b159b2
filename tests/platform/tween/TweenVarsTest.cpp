/*
 * Checks that loosely typed data and short text forms turn into tween settings, timeline settings
 * and timeline positions. Objects are built member by member, converted, and compared field by
 * field, along with the list of names the conversion could not use. Positions are parsed from text
 * or taken from a value, and forms that make no sense must give no result.
 */
#include "platform/tween/TweenVars.h"

#include <gtest/gtest.h>

#include "platform/tween/TimelinePosition.h"
#include "platform/value/Object.h"

using namespace lumi;

namespace {

// Sets the members in the order written, which the tests rely on when they index the converted
// properties or compare the ignored names.
Value object(std::initializer_list<std::pair<const char*, Value>> members) {
    auto o = Object::make();
    for (const auto& [k, v] : members) o->set(k, v);
    return Value(o);
}

TEST(TweenVarsTest, data_settings_become_settings_and_properties) {
    std::vector<std::string> ignored;
    TweenVars v = TweenVars::fromValue(object({{"x", Value(100)},
                                               {"y", Value("+=20")},
                                               {"rotation", Value("-=1.5")},
                                               {"alpha", Value("0.5")},
                                               {"delay", Value(0.2)},
                                               {"ease", Value("Quad.easeIn")},
                                               {"repeat", Value(-1)},
                                               {"yoyo", Value(true)},
                                               {"paused", Value(true)},
                                               {"onComplete", Value("hide")},
                                               {"scaleX", Value("+=abc")}}),
                                       &ignored);
    // Eleven members go in: four become properties, five are settings and two are refused. This
    // check must stop the test on failure, since the lines below index the list.
    ASSERT_EQ(v.properties.size(), 4u);
    EXPECT_EQ(v.properties[0].name, "x");
    EXPECT_EQ(v.properties[0].value, 100);
    EXPECT_FALSE(v.properties[0].relative);
    EXPECT_TRUE(v.properties[1].relative);
    EXPECT_EQ(v.properties[1].value, 20);
    // The sign goes into the number: "-=1.5" is stored as a relative change of -1.5, so applying
    // it is a plain addition.
    EXPECT_EQ(v.properties[2].value, -1.5);
    EXPECT_EQ(v.properties[3].value, 0.5);
    EXPECT_DOUBLE_EQ(v.delay, 0.2);
    EXPECT_EQ(v.ease, Ease::find("Quad.easeIn"));
    EXPECT_EQ(v.repeat, -1);
    EXPECT_TRUE(v.yoyo);
    EXPECT_TRUE(v.paused);
    // A text callback can't be used as a function, and "+=abc" has no number after its operator,
    // so both names are reported and scaleX doesn't become a property.
    EXPECT_EQ(ignored, (std::vector<std::string>{"onComplete", "scaleX"}));
}

TEST(TweenVarsTest, an_unknown_curve_name_gives_the_default_quietly) {
    // The list of ignored names is optional and is left out here.
    TweenVars v = TweenVars::fromValue(object({{"ease", Value("Wiggle.easeOut")}}));
    EXPECT_EQ(v.ease, Ease::defaultEase());
}

TEST(TweenVarsTest, shared_settings_of_a_timeline) {
    std::vector<std::string> ignored;
    AnimationVars v = AnimationVars::fromValue(
        object({{"repeat", Value(2)}, {"repeatDelay", Value(0.5)}, {"timeScale", Value(2)}, {"x", Value(1)}}), &ignored);
    EXPECT_EQ(v.repeat, 2);
    EXPECT_DOUBLE_EQ(v.repeatDelay, 0.5);
    EXPECT_DOUBLE_EQ(v.timeScale, 2);
    // For a tween x would be a property to move, but shared settings have no properties, so here
    // the name is reported as ignored.
    EXPECT_EQ(ignored, (std::vector<std::string>{"x"}));
}

// One written form and its expected reading. When valid is false, the fields after it are fillers
// and are not compared.
struct PositionCase {
    const char* text;
    bool valid;
    TimelinePosition::Kind kind;
    double offset;
    const char* label;
};

TEST(TimelinePositionTest, parses_every_written_form) {
    using K = TimelinePosition::Kind;
    // An operator with nothing before it counts from the end, and with a name before it from that
    // label, the sign going into the offset: "spin-=0.25" is label spin with -0.25. An operator
    // without a number after it makes the whole text invalid instead of a label.
    for (const PositionCase& c : {PositionCase{"1.5", true, K::At, 1.5, ""}, PositionCase{"+=2", true, K::End, 2, ""},
                                  PositionCase{"-=0.5", true, K::End, -0.5, ""},
                                  PositionCase{"spin", true, K::Label, 0, "spin"},
                                  PositionCase{"spin+=1", true, K::Label, 1, "spin"},
                                  PositionCase{"spin-=0.25", true, K::Label, -0.25, "spin"},
                                  PositionCase{"spin+=x", false, K::At, 0, ""}, PositionCase{"", false, K::At, 0, ""},
                                  PositionCase{"+=", false, K::At, 0, ""}}) {
        auto p = TimelinePosition::parse(std::string_view(c.text));
        // Stops the test on a mismatch, so the comparisons below run on a position that was
        // expected to exist.
        ASSERT_EQ(p.has_value(), c.valid) << c.text;
        if (!p) continue;
        EXPECT_EQ(p->kind(), c.kind) << c.text;
        EXPECT_DOUBLE_EQ(p->offset(), c.offset) << c.text;
        EXPECT_EQ(p->labelName(), c.label) << c.text;
    }
    // A plain number is accepted with its value as the offset, while a boolean is refused rather
    // than read as 0 or 1.
    EXPECT_EQ(TimelinePosition::fromValue(Value(3))->offset(), 3);
    EXPECT_FALSE(TimelinePosition::fromValue(Value(true)));
}

}  // namespace
