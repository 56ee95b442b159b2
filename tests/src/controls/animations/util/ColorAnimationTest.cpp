/*
 * Checks the blend that ColorAnimation writes to an object's `color`, from the arithmetic on
 * single channels up to a run on the tween clock. A blend takes its settings as one Value and its
 * start colour from the object, and is then driven directly by setRatio() and complete(), or by
 * TweenClock::global().advance(). The clock and the table of shared timelines are static and
 * outlive a test, so a blend that has not run out is killed before its test ends. Plain objects
 * serve where only the numbers matter; a Quad and a Sprite go through the reflection registry.
 */
#include "controls/animations/util/ColorAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "platform/display/DisplayClasses.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

Ref<Object> colored(uint32_t rgb) {
    auto object = Object::make();
    object->set("color", Value(rgb));
    return object;
}

// Only the three settings most tests need; a test that wants a callback gets the object back with
// asObject() and adds onComplete to it before building the blend.
Value settings(const Value& colorable, uint32_t target, double duration = 1) {
    auto s = Object::make();
    s->set("colorable", colorable);
    s->set("color", Value(target));
    s->set("duration", Value(duration));
    return Value(s);
}

// The optional is dereferenced unchecked, so the object must hold a numeric colour, as those made
// by colored() do.
uint32_t colorOf(const Ref<Object>& object) { return static_cast<uint32_t>(*object->get("color").asNumber()); }

TEST(ColorAnimationTest, a_ratio_blends_each_channel_truncated_and_held_within_a_byte) {
    struct Row {
        uint32_t from, to;
        double ratio;
        uint32_t expected;
    };
    // Each channel is from + (to - from) x ratio on its own: 0x10 to 0x40 at 0.25 is 16 + 48 x
    // 0.25 = 28, or 0x1C. In the last row red gives 128 - 3 x 128 = -256 and stops at 0, while
    // green gives 128 + 3 x 127 = 509 and stops at 255.
    const Row rows[] = {
        {0xFF0000, 0x0000FF, 0.5, 0x7F007F},  // 127.5 each way, truncated
        {0xFF0000, 0x0000FF, 0, 0xFF0000},
        {0xFF0000, 0x0000FF, 1, 0x0000FF},
        {0x102030, 0x405060, 0.25, 0x1C2C3C},
        {0x0000FF, 0x000000, 0.5, 0x00007F},
        // Beyond the two colours the channels stop at 0 and 255.
        {0xFF0000, 0x0000FF, 1.5, 0x0000FF},
        {0xFF0000, 0x0000FF, -0.5, 0xFF0000},
        {0x808080, 0x00FF40, 3, 0x00FF00},
    };
    for (const Row& row : rows) {
        auto target = colored(row.from);
        ColorAnimation blend(settings(Value(target), row.to));
        EXPECT_EQ(blend.startColor(), row.from);
        blend.setRatio(row.ratio);
        EXPECT_EQ(colorOf(target), row.expected) << std::hex << row.from << " to " << row.to << " at " << row.ratio;
        EXPECT_EQ(ColorAnimation::blend(row.from, row.to, row.ratio), row.expected);
        // Without this the blend's timeline would stay on the global clock and run on when a later
        // test advances it.
        blend.kill();
    }
}

TEST(ColorAnimationTest, only_known_settings_are_copied) {
    auto s = Object::make();
    s->set("duration", Value(2.5));
    s->set("bogus", Value(1));
    // The same object carries a setting that is not known; it must neither fail nor disturb the
    // duration. Without settings the duration falls back to 1.
    EXPECT_DOUBLE_EQ(BaseAnimation{Value(s)}.duration, 2.5);
    EXPECT_DOUBLE_EQ(BaseAnimation().duration, 1);

    auto target = colored(0x000000);
    s->set("colorable", Value(target));
    s->set("color", Value(0x00FF00));
    ColorAnimation blend{Value(s)};
    EXPECT_DOUBLE_EQ(blend.duration, 2.5);
    EXPECT_EQ(blend.color, 0x00FF00u);
    EXPECT_DOUBLE_EQ(blend.timeline()->duration(), 2.5);
    blend.kill();
}

TEST(ColorAnimationTest, an_object_without_a_colour_starts_from_black_and_is_never_written) {
    auto plain = Object::make();
    ColorAnimation blend(settings(Value(plain), 0xFFFFFF));
    blend.setRatio(0.5);
    EXPECT_EQ(blend.startColor(), 0u);
    EXPECT_FALSE(plain->has("color"));

    ReflectRegistry registry;
    registerDisplayClasses(registry);
    auto sprite = std::make_shared<Sprite>();
    // The last argument is an aliasing shared_ptr with no owner: it points at the registry on the
    // stack and will not delete it, so the registry has to outlive the animation.
    ColorAnimation onSprite(settings(registry.wrap(sprite).value(), 0xFFFFFF), nullptr,
                            std::shared_ptr<const ReflectRegistry>(std::shared_ptr<void>(), &registry));
    // Even the jump to the end must pass without error on an object that offers no colour to
    // write.
    onSprite.complete();
    EXPECT_EQ(onSprite.startColor(), 0u);
    blend.kill();
}

TEST(ColorAnimationTest, it_runs_on_the_tween_clock_through_the_objects_property_and_calls_back_once) {
    ReflectRegistry registry;
    registerDisplayClasses(registry);
    auto quad = std::make_shared<Quad>(4, 4, 0xFF0000);
    auto s = settings(registry.wrap(quad).value(), 0x0000FF, 0.5).asObject();
    Value params = Value(Array::make({Value("done")}));
    std::vector<std::string> heard;
    s->set("onComplete", Value(std::make_shared<FunctionValue>([&](std::span<const Value> args) {
               std::string joined;
               // The brackets make the number of arguments visible: a second one would turn
               // "(done)" into "(done)(...)".
               for (const Value& arg : args) joined += "(" + std::string(arg.asString().value_or("?")) + ")";
               heard.push_back(joined);
               return Value();
           })));
    s->set("onCompleteParams", params);
    ColorAnimation blend(Value(s), nullptr, std::shared_ptr<const ReflectRegistry>(std::shared_ptr<void>(), &registry));
    // Half of the 0.5 seconds. The test asks only that the colour has left red, has not reached
    // blue and has no green, so it does not depend on the easing.
    TweenClock::global().advance(0.25);
    const uint32_t halfway = quad->color();
    EXPECT_NE(halfway, 0xFF0000u);
    EXPECT_NE(halfway, 0x0000FFu);
    EXPECT_EQ(halfway & 0x00FF00, 0u);
    // 0.25 + 0.3 = 0.55 passes the end at 0.5, so the last step must land on the exact target. The
    // further advance below shows that the callback is not repeated.
    TweenClock::global().advance(0.3);
    EXPECT_EQ(quad->color(), 0x0000FFu);
    EXPECT_EQ(heard, std::vector<std::string>{"(done)"}) << "with its parameters, and only those";
    TweenClock::global().advance(0.5);
    EXPECT_EQ(heard.size(), 1u);
}

TEST(ColorAnimationTest, complete_jumps_to_the_target_and_kill_leaves_the_colour) {
    int calls = 0;
    auto callback = std::make_shared<FunctionValue>([&](std::span<const Value>) {
        ++calls;
        return Value();
    });
    // Every target gets the same callback, so `calls` adds up over the blends a, b and c.
    auto withCallback = [&](const Ref<Object>& target) {
        auto s = settings(Value(target), 0x00FF00).asObject();
        s->set("onComplete", Value(callback));
        return Value(s);
    };

    auto quiet = colored(0x000000);
    ColorAnimation a(withCallback(quiet));
    a.complete();
    EXPECT_EQ(colorOf(quiet), 0x00FF00u);
    EXPECT_EQ(calls, 0) << "unless asked";
    EXPECT_TRUE(a.timeline()->killed());

    auto loud = colored(0x000000);
    ColorAnimation b(withCallback(loud));
    // By default complete() keeps the callback quiet; passing false lets it through.
    b.complete(false);
    EXPECT_EQ(calls, 1);

    auto held = colored(0x000000);
    ColorAnimation c(withCallback(held));
    TweenClock::global().advance(0.5);
    const uint32_t there = colorOf(held);
    // Killed halfway, the blend keeps the colour it had reached: it neither goes back to the start
    // nor jumps to the target, and it does not count as completed.
    c.kill();
    TweenClock::global().advance(1);
    EXPECT_EQ(colorOf(held), there);
    EXPECT_EQ(calls, 1);

    // Stopped, it holds; played, it goes on.
    auto paused = colored(0x000000);
    ColorAnimation d(settings(Value(paused), 0x00FF00));
    // Stopped before the clock has moved, so twice the duration passes and the colour is still the
    // start colour.
    d.stop();
    TweenClock::global().advance(2);
    EXPECT_EQ(colorOf(paused), 0u);
    d.play();
    TweenClock::global().advance(2);
    EXPECT_EQ(colorOf(paused), 0x00FF00u);
}

TEST(ColorAnimationTest, a_blend_let_go_by_its_owner_still_ends) {
    int calls = 0;
    auto target = colored(0x000000);
    {
        // The settings object and the animation both go out of scope with this block; `target` and
        // `calls` stay outside because the running timeline still writes to them.
        auto s = settings(Value(target), 0x0000FF).asObject();
        s->set("onComplete", Value(std::make_shared<FunctionValue>([&](std::span<const Value>) {
                   ++calls;
                   return Value();
               })));
        ColorAnimation dropped{Value(s)};
    }
    TweenClock::global().advance(1.5);
    EXPECT_EQ(colorOf(target), 0x0000FFu);
    EXPECT_EQ(calls, 1);
}

TEST(ColorAnimationTest, timelines_are_tracked_on_the_scheduler_or_in_the_shared_table) {
    // The table is static, so it is emptied first; otherwise the exact comparison below would
    // depend on what earlier tests left in it.
    BaseAnimation::killAllTimelines();
    auto scheduler = std::make_shared<MiniProcessManager>();
    ColorAnimation scheduled(settings(Value(colored(0)), 0xFFFFFF), scheduler);
    ColorAnimation loose(settings(Value(colored(0)), 0xFFFFFF));
    EXPECT_EQ(BaseAnimation::sharedTimelines(), std::vector<std::shared_ptr<Animation>>{loose.timeline()});
    // Purging the scheduler ends the timeline it tracks and leaves the one in the shared table
    // alone, which shows that a blend is tracked in one place or the other.
    scheduler->purge();
    EXPECT_TRUE(scheduled.timeline()->killed());
    EXPECT_FALSE(loose.timeline()->killed());
    BaseAnimation::killAllTimelines();
    EXPECT_TRUE(loose.timeline()->killed());
    EXPECT_TRUE(BaseAnimation::sharedTimelines().empty());
}

}  // namespace
}  // namespace lumi
