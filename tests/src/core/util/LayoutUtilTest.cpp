/*
 * Tests three helpers of LayoutUtil: orienting the screen size, holding an optional layout prefix,
 * and filling tokens in a text from a context object. The screen resolution and the prefix are
 * shared state, so the tests that set them clear them at the end. Input that a helper cannot
 * handle is left as it was.
 */
#include "core/util/LayoutUtil.h"

#include <gtest/gtest.h>

#include "platform/value/Object.h"

namespace lumi {
namespace {

// Landscape puts the longer side in x and portrait the shorter one, however the screen reports
// itself: 600x900 becomes 900x600 in landscape. The orientation must match exactly, including its
// case.
TEST(LayoutUtilTest, device_dimensions_follow_the_orientation) {
    EXPECT_EQ(LayoutUtil::ORIENT_LANDSCAPE, "landscape");
    EXPECT_EQ(LayoutUtil::ORIENT_PORTRAIT, "portrait");
    struct Case {
        ScreenResolution screen;
        const char* orientation;
        Point expected;
    } cases[] = {
        {{600, 900, 160}, "landscape", {900, 600}},
        {{600, 900, 160}, "portrait", {600, 900}},
        {{2340, 1080, 400}, "landscape", {2340, 1080}},
        {{2340, 1080, 400}, "portrait", {1080, 2340}},
        {{600, 900, 160}, "sideways", {7, 8}},
        {{600, 900, 160}, "Landscape", {7, 8}},
        {{600, 900, 160}, "", {7, 8}},
    };
    for (const auto& c : cases) {
        LayoutUtil::setScreenResolution(c.screen);
        // These values are a marker: if they survive the call, an unknown orientation has left the
        // point untouched.
        Point p{7, 8};
        LayoutUtil::getDeviceDimensions(p, c.orientation);
        EXPECT_EQ(p, c.expected) << c.screen.width << "x" << c.screen.height << " " << c.orientation;
    }
    LayoutUtil::setScreenResolution({});
}

TEST(LayoutUtilTest, the_layout_variant_prefix_is_unset_until_set) {
    EXPECT_EQ(LayoutUtil::layout(), std::nullopt);
    LayoutUtil::setLayout("Tall_");
    EXPECT_EQ(LayoutUtil::layout(), "Tall_");
    LayoutUtil::setLayout(std::nullopt);
}

// Context keys include their braces. A token may hold letters, digits, hyphens and underscores, so
// "{a b}" and "{}" stay even though the context has values for them. A null value counts as no
// value, and in "{{THEME}}" only the inner token is replaced, leaving the outer braces.
TEST(LayoutUtilTest, context_substitution_replaces_whole_tokens_it_has_values_for) {
    Object context;
    context.set("{THEME}", "gold");
    context.set("{Level-2_x}", "L2");
    context.set("{COUNT}", 3);
    context.set("{RATE}", 2.5);
    context.set("{ON}", true);
    context.set("{NOTHING}", Value::null());
    context.set("{a b}", "no");
    context.set("{}", "no");
    const Object empty;
    struct Case {
        const char* text;
        const Object& context;
        const char* expected;
    } cases[] = {
        {"{THEME}", context, "gold"},
        {"Reels_{THEME}_bg", context, "Reels_gold_bg"},
        {"{THEME}", empty, "{THEME}"},
        {"{THEME}{THEME}", context, "goldgold"},
        {"{a b}", context, "{a b}"},
        {"{}", context, "{}"},
        {"{Level-2_x}", context, "L2"},
        {"{COUNT} and {RATE}", context, "3 and 2.5"},
        {"{ON}", context, "true"},
        {"{NOTHING}", context, "{NOTHING}"},
        {"{UNKNOWN}", context, "{UNKNOWN}"},
        {"{{THEME}}", context, "{gold}"},
        {"{THEME", context, "{THEME"},
        {"no braces", context, "no braces"},
        {"", context, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LayoutUtil::contextSubstitution(std::string(c.text), c.context), c.expected) << c.text;
    }
    // No text at all stays distinct from an empty text, which comes back empty.
    EXPECT_EQ(LayoutUtil::contextSubstitution(std::nullopt, context), std::nullopt);
}

}  // namespace
}  // namespace lumi
