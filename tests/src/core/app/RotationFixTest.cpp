/*
 * Checks which device models get a rotation fix, how poll() carries a turn of the device over to
 * the stage, and how a timer drives those polls. deviceTurned() changes what the device reports,
 * and poll() then decides whether the stage's own orientation has to move. The poll tests install
 * a change filter that refuses every turn, so any movement of the stage comes from the fix. The
 * timer test advances a FakeClock and then polls the timers.
 */
#include "core/app/RotationFix.h"

#include <gtest/gtest.h>

#include "platform/device/StageOrientation.h"
#include "platform/time/FakeClock.h"

namespace lumi {
namespace {

// The model has to match exactly: "kfot" in lower case, "KFOT " with a trailing space and an empty
// model all give None.
TEST(RotationFixTest, models_get_the_fix_the_inverted_fix_or_none) {
    struct Case {
        const char* model;
        RotationFix::Kind kind;
    } cases[] = {
        {"KFAPWA", RotationFix::Kind::Fix},   {"KFAPWI", RotationFix::Kind::Fix},
        {"KFTHWA", RotationFix::Kind::Fix},   {"KFTHWI", RotationFix::Kind::Fix},
        {"KFSOWI", RotationFix::Kind::Fix},   {"KFJWA", RotationFix::Kind::Fix},
        {"KFJWI", RotationFix::Kind::Fix},    {"KFTT", RotationFix::Kind::Fix},
        {"Full Android on Blaze or SDP", RotationFix::Kind::Inverted},
        {"Kindle Fire", RotationFix::Kind::Inverted},
        {"KFOT", RotationFix::Kind::Inverted},
        {"kfot", RotationFix::Kind::None},    {"KFOT ", RotationFix::Kind::None},
        {"Pixel 7", RotationFix::Kind::None}, {"", RotationFix::Kind::None},
    };
    for (const auto& c : cases) EXPECT_EQ(RotationFix::kindFor(c.model), c.kind) << c.model;
}

TEST(RotationFixTest, only_android_manufacturers_with_readable_properties_are_checked) {
    // The model is read from the text of the build properties. nullopt stands for a file that
    // could not be read, and a text without a model line also ends in None.
    const std::optional<std::string> kfot = "ro.product.brand=amazon\nro.product.model=KFOT\n";
    EXPECT_EQ(RotationFix::kindForDevice("Android Linux", kfot), RotationFix::Kind::Inverted);
    EXPECT_EQ(RotationFix::kindForDevice("ANDROID", kfot), RotationFix::Kind::Inverted);
    EXPECT_EQ(RotationFix::kindForDevice("Linux", kfot), RotationFix::Kind::None);
    EXPECT_EQ(RotationFix::kindForDevice("Android", std::nullopt), RotationFix::Kind::None) << "read error: silent";
    EXPECT_EQ(RotationFix::kindForDevice("Android", std::string("ro.product.brand=x\n")), RotationFix::Kind::None);
}

TEST(RotationFixTest, inverted_fix_turns_a_left_device_into_a_right_stage) {
    StageOrientation stage("default");
    stage.setChangeFilter([](std::string_view) { return false; });  // the stage never follows by itself
    RotationFix fix(stage, RotationFix::Kind::Inverted);
    stage.deviceTurned("rotatedLeft");
    fix.poll();
    EXPECT_EQ(stage.orientation(), "rotatedRight");
    stage.deviceTurned("rotatedRight");
    fix.poll();
    EXPECT_EQ(stage.orientation(), "rotatedLeft");
}

TEST(RotationFixTest, the_poll_acts_only_on_a_change_of_device_orientation) {
    StageOrientation stage("rotatedLeft");
    stage.setChangeFilter([](std::string_view) { return false; });
    RotationFix fix(stage, RotationFix::Kind::Fix);
    fix.poll();  // first poll: nothing seen before, so it acts
    EXPECT_EQ(stage.orientation(), "rotatedLeft");
    // The device still reports rotatedLeft, the value the first poll saw, so the next poll has to
    // leave this turn alone.
    stage.setOrientation("rotatedRight");  // someone else turned the stage
    fix.poll();                                             // the device did not change
    EXPECT_EQ(stage.orientation(), "rotatedRight");
    stage.deviceTurned("default");
    fix.poll();  // a change to portrait changes nothing
    EXPECT_EQ(stage.orientation(), "rotatedRight");
    // This counts as a change only because the portrait poll was remembered. Had it been skipped,
    // rotatedLeft would equal the last value seen and the stage would stay on rotatedRight.
    stage.deviceTurned("rotatedLeft");
    fix.poll();
    EXPECT_EQ(stage.orientation(), "rotatedLeft");
}

TEST(RotationFixTest, polls_every_second_on_the_wall_clock_timers_until_stopped) {
    FakeClock clock;
    WallClockTimers timers(clock);
    StageOrientation stage("rotatedLeft");
    stage.setChangeFilter([](std::string_view) { return false; });
    RotationFix fix(stage, RotationFix::Kind::Inverted);
    fix.start(timers);
    // At 999 ms the stage is still unturned, which also shows that start() does not poll by
    // itself. One more millisecond completes the first period of 1000.
    clock.advance(999);
    timers.poll();
    EXPECT_EQ(stage.orientation(), "rotatedLeft");
    clock.advance(1);
    timers.poll();
    EXPECT_EQ(stage.orientation(), "rotatedRight");
    fix.stop();
    EXPECT_EQ(timers.size(), 0u);
}

TEST(RotationFixTest, no_fix_starts_no_timer) {
    FakeClock clock;
    WallClockTimers timers(clock);
    StageOrientation stage;
    RotationFix fix(stage, RotationFix::Kind::None);
    fix.start(timers);
    EXPECT_EQ(timers.size(), 0u);
}

}  // namespace
}  // namespace lumi
