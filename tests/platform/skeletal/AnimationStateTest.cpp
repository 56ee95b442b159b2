/*
 * Plays the animations of the lantern fixture through an AnimationState and checks the bone
 * values, slot values, completion calls and reports that come out. Every test builds its own
 * Fixture, so no track or pose carries over from one test to the next. A test sets a track, calls
 * frame() to move time on and pose the skeleton, and then reads bones and slots by name. The
 * skeleton and the state write their messages into one shared list, so that list shows the order
 * in which they were raised.
 */
#include "platform/skeletal/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/skeletal/Skeleton.h"
#include "support/FixtureFiles.h"

using namespace lumi;

namespace {

// Members are initialised in the order they are declared, so data has to stand before the skeleton
// and the state that take it, and reports before the callbacks that push into it. Both callbacks
// capture this, so a Fixture has to stay where it was built.
struct Fixture {
    std::shared_ptr<const SkeletonData> data;
    std::vector<std::string> reports;
    Skeleton skeleton;
    AnimationState state;

    Fixture()
        : data(read()),
          skeleton(data, [this](const std::string& s) { reports.push_back(s); }),
          state(data, [this](const std::string& s) { reports.push_back(s); }) {}

    static std::shared_ptr<const SkeletonData> read() {
        auto r = SkeletonData::readText(lumi::testing::readFixtureText("platform/skeletal/fixtures/lantern.json"));
        // A constructor cannot use the ASSERT macros, as they return from the function; throwing
        // fails the test with the reader's own message.
        if (!r.ok()) throw std::runtime_error(r.error);
        return r.value;
    }
    // The order matters: apply() writes the pose for the time that update() has reached, and the
    // world transforms are then worked out from those local values.
    void frame(double seconds) {
        state.update(seconds);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
    }
    // The name has to exist in the fixture, since the found index is used without a check.
    const Skeleton::Bone& bone(const char* name) { return skeleton.bones()[data->findBone(name)]; }
    const Skeleton::Slot& slot(const char* name) { return skeleton.slots()[data->findSlot(name)]; }
};

}  // namespace

TEST(AnimationStateTest, linear_keys_interpolate_and_stepped_keys_jump_at_their_time) {
    Fixture f;
    f.state.setAnimation(0, "wave", false);
    f.frame(0.25);
    // The arm turns from 0 to 90 degrees over the 1 s of "wave", so 0.25 s gives 22.5.
    EXPECT_DOUBLE_EQ(f.bone("arm").rotation, 22.5);

    f.state.setAnimation(0, "hop", false);
    f.frame(0.75);
    EXPECT_DOUBLE_EQ(f.bone("body").y, 0);
    // 0.75 + 0.25 is exact in binary, so this frame lands on the key at 1 s itself and not just
    // short of it.
    f.frame(0.25);
    EXPECT_DOUBLE_EQ(f.bone("body").y, -10);
    EXPECT_DOUBLE_EQ(f.bone("body").scaleX, 1.5);
    EXPECT_DOUBLE_EQ(f.bone("body").scaleY, 0.75);

    f.state.setAnimation(1, "blink", false);
    f.frame(0.125);
    EXPECT_EQ(f.slot("gem").attachment->name, "gem");
    EXPECT_EQ(f.slot("gem").color, 0xFFFFFFFFu);  // a stepped colour holds
    // Blink has now run 0.25 s, where the attachment changes; the colour changes later, at 0.5 s.
    f.frame(0.125);
    EXPECT_EQ(f.slot("gem").attachment->name, "gem_lit");
    f.frame(0.25);
    EXPECT_EQ(f.slot("gem").color, 0xFFFF0000u);
}

TEST(AnimationStateTest, world_transforms_follow_the_bone_chain) {
    Fixture f;
    f.state.setAnimation(0, "wave", false);
    f.frame(1);
    // root (60, 50) + arm (12, -4), turned 90 degrees clockwise: the hand 30 along the arm
    // lies 30 below it.
    const Point hand = f.bone("hand").world.transform(0, 0);
    // 60 + 12 = 72, and 50 - 4 + 30 = 76 with y growing downwards. The tolerance is there because
    // the sine and cosine of 90 degrees are not exact in floating point.
    EXPECT_NEAR(hand.x, 72, 1e-9);
    EXPECT_NEAR(hand.y, 76, 1e-9);
}

TEST(AnimationStateTest, completion_fires_once_at_the_end_or_at_every_loop_end) {
    Fixture f;
    std::vector<std::string> calls;
    auto once = f.state.setAnimation(0, "wave", false);
    auto looped = f.state.setAnimation(1, "blink", true);
    once->addCompleteListener([&](TrackEntry&) { calls.push_back("wave"); });
    looped->addCompleteListener([&](TrackEntry&) { calls.push_back("blink"); });
    f.state.addCompleteListener([&](TrackEntry& e) { calls.push_back("state " + std::to_string(e.trackIndex())); });

    for (int i = 0; i < 8; ++i) f.frame(0.125);  // 1 s: wave ends, blink loops twice
    // Blink lasts 0.5 s, so it completes alone on the fourth frame. On the eighth both tracks
    // complete, track 0 before track 1, and an entry's own listener runs before the one on the
    // state.
    EXPECT_EQ(calls, (std::vector<std::string>{"blink", "state 1", "wave", "state 0", "blink", "state 1"}));
    calls.clear();
    for (int i = 0; i < 8; ++i) f.frame(0.125);
    EXPECT_EQ(calls, (std::vector<std::string>{"blink", "state 1", "blink", "state 1"}));
    // The non-looping animation holds its last pose.
    EXPECT_DOUBLE_EQ(f.bone("arm").rotation, 90);

    calls.clear();
    // The listener on the wave entry stays in place; it keeps quiet because a finished animation
    // that does not loop completes no second time.
    looped->clearListeners();
    f.state.clearListeners();
    for (int i = 0; i < 8; ++i) f.frame(0.125);
    EXPECT_TRUE(calls.empty());
}

TEST(AnimationStateTest, an_empty_animation_drops_the_tracks_effect_on_the_next_pose) {
    Fixture f;
    f.state.setAnimation(0, "hop", false);
    f.state.setAnimation(1, "wave", false);
    // 1.5 s is past the hop key at 1 s and past the end of wave, so both tracks show a settled
    // pose before one is emptied.
    f.frame(1.5);
    ASSERT_DOUBLE_EQ(f.bone("body").y, -10);
    f.state.setEmptyAnimation(0);
    f.frame(0.1);
    EXPECT_DOUBLE_EQ(f.bone("body").y, 0);
    EXPECT_DOUBLE_EQ(f.bone("body").scaleX, 1);
    // Track 1 goes on as it was.
    EXPECT_DOUBLE_EQ(f.bone("arm").rotation, 90);
    // The track still has an entry, but its animation is null, so callers have to check before
    // they read its name.
    EXPECT_EQ(f.state.current(0)->animation(), nullptr);
}

TEST(AnimationStateTest, seeking_with_time_scale_zero_holds_the_mid_pose) {
    Fixture f;
    auto e = f.state.setAnimation(0, "wave", false);
    // With a start of 0 and an end of 1 this seeks to 0.5 s, where the arm stands at 45 degrees.
    e->setTrackTime(e->animationStart() + e->animationEnd() * 0.5);
    e->setTimeScale(0);
    int completions = 0;
    e->addCompleteListener([&](TrackEntry&) { ++completions; });
    // Sixty frames make up 1 s, enough to carry the entry past its end if the time scale let any
    // time through.
    for (int i = 0; i < 60; ++i) {
        f.frame(1.0 / 60);
        ASSERT_DOUBLE_EQ(f.bone("arm").rotation, 45) << "frame " << i;
    }
    EXPECT_EQ(completions, 0);
}

TEST(AnimationStateTest, an_unknown_animation_is_reported_and_plays_nothing) {
    Fixture f;
    auto wave = f.state.setAnimation(0, "wave", true);
    for (const char* name : {"Idle9", ""}) {
        EXPECT_EQ(f.state.setAnimation(0, name, false), nullptr);
        // A refused call leaves the playing entry in place; it does not stop the track.
        EXPECT_EQ(f.state.current(0), wave);
    }
    EXPECT_EQ(f.state.setAnimation(16, "wave", false), nullptr);
    ASSERT_EQ(f.reports.size(), 3u);
    EXPECT_EQ(f.reports[0], "animation state: no animation \"Idle9\"");
    EXPECT_EQ(f.reports[1], "animation state: an animation without a name");
    EXPECT_EQ(f.reports[2], "animation state: no track 16");
}

TEST(AnimationStateTest, an_unknown_skin_is_reported_and_changes_nothing) {
    Fixture f;
    ASSERT_TRUE(f.skeleton.setSkin("bell"));
    EXPECT_EQ(f.slot("hand").attachment->path, "bell");
    EXPECT_FALSE(f.skeleton.setSkin("gold"));
    EXPECT_EQ(f.skeleton.skin()->name(), "bell");
    EXPECT_EQ(f.slot("hand").attachment->path, "bell");
    EXPECT_EQ(f.reports, (std::vector<std::string>{"skeleton: no skin \"gold\""}));
    // Another skin re-textures what the slot shows.
    ASSERT_TRUE(f.skeleton.setSkin("cherry"));
    EXPECT_EQ(f.slot("hand").attachment->path, "cherry");
}

TEST(AnimationStateTest, a_listener_may_replace_its_own_track) {
    Fixture f;
    auto e = f.state.setAnimation(0, "blink", false);
    // The listener replaces the very entry that is calling it, so the state has to cope with a
    // track that changes during its update.
    e->addCompleteListener([&](TrackEntry&) { f.state.setAnimation(0, "wave", false); });
    f.frame(0.5);
    ASSERT_NE(f.state.current(0), nullptr);
    EXPECT_EQ(f.state.current(0)->animation()->name, "wave");
    f.frame(0.5);
    // Wave started from zero when it was set, so this second half second alone brings the arm to
    // 45 degrees.
    EXPECT_DOUBLE_EQ(f.bone("arm").rotation, 45);
}
