// The effect elements in a screen built from a real bundle: the bundle comes from the local game
// server on loopback through the real resource manager and bundle cache, the application shell
// runs headless with the offscreen renderer, and the frames are driven by hand (the server
// answers on a thread of its own). The particles draw from a seeded source.
#include <gtest/gtest.h>

#include "controls/animations/util/ControlsAnimationUtil.h"
#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "controls/layout/extensions/SkeletonAnimationElement.h"
#include "core/schedule/MiniProcessManager.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeletal/SkeletonAnimation.h"
#include "screen/util/AnimationUtil.h"
#include "src/controls/endtoend/ControlsEndToEnd.h"

using namespace lumi;

namespace {

// The screen: its own bundle names its layout, a skeleton and a particle emitter.
class DemoEffects : public BaseLayoutView {
public:
    DemoEffects() {
        setName("DemoEffects");
        setLayoutName("DemoEffects_layout");
        _showActivity = false;
    }
};

using lumi::testing::litPixels;

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class EffectsEndToEnd : public lumi::testing::ControlsEndToEnd {};

TEST_F(EffectsEndToEnd, a_skeleton_plays_in_its_skin_beside_sparks_and_both_stop) {
    const auto cacheStep = resources->startCacheManifests();
    // Driving frames is what polls the network, so the manifests can complete only while this loop
    // runs.
    ASSERT_TRUE(loop.until([&] { return cacheStep->isComplete(); }));
    auto screen = std::make_shared<DemoEffects>();
    bool complete = false;
    screen->layoutCompleteSignal()->add([&](const ValueList&) { complete = true; });
    root.layers->layerAddChild("game", screen);
    ASSERT_TRUE(loop.until([&] { return complete; })) << "the screen never completed its layout";

    // The cast yields null when the layout built another class under that name; the assertions
    // below stop the test before such a pointer is used.
    auto hero = std::dynamic_pointer_cast<SkeletonAnimationElement>(screen->getControl("hero"));
    auto sparks = std::dynamic_pointer_cast<ParticleEmitterSprite>(screen->getControl("sparks"));
    ASSERT_TRUE(hero && hero->skeleton()) << "the skeleton came from its JSON resource";
    ASSERT_TRUE(sparks && sparks->system()) << "the emitter came from its XML and texture";
    ASSERT_TRUE(hero->parent());
    EXPECT_EQ(hero->parent()->getChildAt(0), hero) << "the skeleton first";
    EXPECT_EQ(hero->parent()->getChildAt(1), sparks);
    EXPECT_EQ(hero->skinNames(), (std::vector<std::string>{"default", "skinA", "skinB"}));
    EXPECT_EQ(hero->skin(), "skinA");
    EXPECT_TRUE(sparks->isPlaying()) << "autoPlay";
    EXPECT_EQ(sparks->x(), 230);
    // The qualified call reads the base class's own x, which stays 0: the element reports its
    // layout position of 230 without moving itself as a display object.
    EXPECT_EQ(sparks->DisplayObject::x(), 0);
    EXPECT_TRUE(screen->viewProcessManager());
    // Looked up from the emitter, "view" resolves to the process manager of the screen that holds
    // it.
    EXPECT_EQ(ControlsAnimationUtil::getProcessManager("view", sparks), screen->viewProcessManager());
    EXPECT_TRUE(resources->log.only("report").empty());

    int calls = 0;
    // The call is given the screen, not the skeleton, yet it reaches `hero` inside it and replaces
    // the layout's skinA with skinB.
    EXPECT_TRUE(AnimationUtil::animate(screen, "Win", [&] { ++calls; }, false, false, "skinB"));
    EXPECT_EQ(hero->skin(), "skinB");
    EXPECT_EQ(hero->anim(), "Win");
    EXPECT_DOUBLE_EQ(AnimationUtil::getAnimationDuration(screen, "Win"), 0.5);

    // 15 frames of 1/60 s are half of the 0.5 s that "Win" lasts, so the callback must not have
    // run yet.
    loop.frames(15);  // 0.25 s
    EXPECT_EQ(calls, 0);
    const PixelBuffer quarter = keep("demo_effects_quarter.png");
    lumi::testing::expectMatchesGolden(quarter, "src/controls/endtoend/golden/demo_effects_quarter.png");
    const uint32_t background = quarter.pixel(2, 2) & 0xFFFFFF;
    // The rectangle spans 40 pixels to either side of the emitter's x of 230.
    EXPECT_GT(litPixels(quarter, 190, 20, 270, 140, background), 40) << "sparks about the emitter";
    EXPECT_EQ(quarter.pixel(90, 120 - 10) & 0xFFFFFF, 0x20C040u) << "the gem of skinB";

    // The remaining 0.25 s are waited for, not counted, so the test does not depend on the exact
    // frame in which the callback comes.
    ASSERT_TRUE(loop.until([&] { return calls > 0; }, std::chrono::seconds(2)));
    EXPECT_EQ(calls, 1);
    const PixelBuffer end = keep("demo_effects_complete.png");
    EXPECT_EQ(end.pixel(106, 60) & 0xFFFFFF, 0xF0A030u) << "the arm raised";
    // Another full length of "Win": if it looped, the callback would be counted a second time.
    loop.frames(30);
    EXPECT_EQ(calls, 1) << "once";

    AnimationUtil::stop(screen);
    EXPECT_FALSE(sparks->isPlaying());
    // Checked before any further frame, so stopping has to clear the living particles at once and
    // not let them fade out.
    EXPECT_EQ(sparks->system()->numParticles(), 0);
    loop.frame();
    const PixelBuffer stopped = keep("demo_effects_stopped.png");
    // Wider than the earlier rectangle: it takes in everything from x 190 to the right edge at
    // full height, so sparks that had drifted off would be counted too.
    EXPECT_EQ(litPixels(stopped, 190, 0, 320, 200, background), 0) << "no particles";
    EXPECT_EQ(stopped.pixel(140, 104) & 0xFFFFFF, 0xF0A030u) << "the arm back in its setup pose";
    EXPECT_EQ(stopped.pixel(106, 60) & 0xFFFFFF, background);
    EXPECT_EQ(stopped.pixel(90, 120) & 0xFFFFFF, 0x20C040u) << "the skin stays";
    // Stopping changes the animation to "empty" but leaves the skin chosen by the play call.
    EXPECT_EQ(hero->anim(), "empty");
}

}  // namespace
