// The animation engine in a screen built from a real bundle: its "Animation" resource holds a
// fade and move, a sequence of three, a function call and a sound child; they play by name on
// the tween clock the shell advances, and frames at 0, 0.25 and 0.5 s are kept as pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/animations/ControlsAnimationManager.h"
#include "src/controls/endtoend/ControlsEndToEnd.h"
#include "src/controls/support/SoundRecorder.h"

using namespace lumi;

namespace {

// Plays a bundle screen's animations by name and checks them in two ways: the state of the
// controls and the pixels of frames kept at fixed times. The fixture installs the animation
// manager factory before a test creates its screen. Both tests then wait for the cache manifests,
// add the screen to the "game" layer and wait for its layout signal before they play anything.
// Time passes only as the loop runs frames, so the expected positions and alphas follow from the
// frame count. The second test checks ownership: disposing of the screen must also release a
// running animation.
class DemoAnimation : public BaseLayoutView {
public:
    DemoAnimation() {
        setName("DemoAnimation");
        setLayoutName("DemoAnimation_layout");
        _showActivity = false;
    }
};

class AnimationEndToEnd : public lumi::testing::ControlsEndToEnd {
protected:
    // The base set-up comes first because it creates the screen services and the shell; the
    // factory then hands out a new manager on each call.
    void SetUp() override {
        ControlsEndToEnd::SetUp();
        // As the controls library's start-up step does it.
        ScreenServices::setAnimationManagerFactory([] { return std::make_unique<ControlsAnimationManager>(); });
    }
};

// The colour of a quad of colour `rgb` drawn at `alpha` over the background, channel by channel.
uint32_t over(uint32_t rgb, double alpha, uint32_t background) {
    // Each channel is blended and rounded by itself, then shifted back into place: 0xE0 (224) at
    // alpha 0.6 over a background channel of 0 gives 134.4, stored as 134.
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double top = (rgb >> shift) & 0xFF, bottom = (background >> shift) & 0xFF;
        out |= uint32_t(std::lround(top * alpha + bottom * (1 - alpha))) << shift;
    }
    return out;
}

// Whether two colours differ by at most `tolerance` in every channel.
bool near(uint32_t a, uint32_t b, int tolerance = 3) {
    // The channels are cast to int before subtracting, so a darker `a` gives a negative difference
    // and not an unsigned wrap-around.
    for (int shift : {16, 8, 0}) {
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    }
    return true;
}

constexpr uint32_t kBox = 0xE04040;
constexpr uint32_t kStep = 0x40C0E0;
constexpr uint32_t kFlag = 0x20C020;

TEST_F(AnimationEndToEnd, the_bundles_animations_play_by_name_and_show_in_the_frames) {
    const auto cacheStep = resources->startCacheManifests();
    // The manifests arrive through the network step, which runs as part of a frame, so the wait
    // has to keep driving frames.
    ASSERT_TRUE(loop.until([&] { return cacheStep->isComplete(); }));
    lumi::testing::SoundRecorder sounds;
    auto chimes = sounds.global->createMiniSoundManager("DemoChimes");
    chimes->loadSoundListFromData(json::parse(R"({"soundList": {"Chime": {"url": "sfx/chime.mp3"}}})").value, Value());

    auto screen = std::make_shared<DemoAnimation>();
    bool complete = false;
    // Connected before the screen joins the layer, so the signal cannot fire unheard.
    screen->layoutCompleteSignal()->add([&](const ValueList&) { complete = true; });
    root.layers->layerAddChild("game", screen);
    ASSERT_TRUE(loop.until([&] { return complete; })) << "the screen never completed its layout";
    EXPECT_EQ(screen->getAnimationNames(), (std::vector<std::string>{"Chime", "FadeMove", "Hide", "Steps"}));
    // The default is not simply the first of the names, which is "Chime".
    EXPECT_EQ(screen->animation().defaultAnimation(), "FadeMove");

    // All four start with no frame between them, so they share one time zero and each later
    // picture shows them at the same age.
    for (const char* name : {"FadeMove", "Steps", "Hide", "Chime"}) EXPECT_TRUE(screen->playAnimation(name)) << name;
    const auto box = screen->getControl("box");
    ASSERT_TRUE(box);

    const PixelBuffer start = keep("demo_animation_0.png");
    // A corner pixel free of quads serves as the background; the mask drops the alpha byte,
    // leaving plain RGB to compare.
    const uint32_t background = start.pixel(2, 2) & 0xFFFFFF;
    EXPECT_EQ(start.pixel(40, 40) & 0xFFFFFF, kBox) << "the box where the layout put it, opaque";
    EXPECT_EQ(start.pixel(30, 130) & 0xFFFFFF, kStep);
    EXPECT_EQ(start.pixel(270, 160) & 0xFFFFFF, kFlag);

    loop.frames(15);  // 0.25 s
    const PixelBuffer quarter = keep("demo_animation_025.png");
    // Half of the move: x gains 100 by here and 100 more by 0.5 s, while alpha falls from 1 by 0.4
    // each time. The sampled pixel moves along with the box, from 40 to 140 to 240.
    EXPECT_NEAR(box->x(), 120, 0.5);
    EXPECT_NEAR(box->alpha(), 0.6, 0.01);
    EXPECT_EQ(quarter.pixel(40, 40) & 0xFFFFFF, background) << "moved away";
    // The blended box is compared with a tolerance, as the renderer's rounding may differ from
    // that of `over`; opaque quads are compared exactly.
    EXPECT_TRUE(near(quarter.pixel(140, 40) & 0xFFFFFF, over(kBox, 0.6, background)))
        << std::hex << quarter.pixel(140, 40) << " half way, at 0.6";
    EXPECT_EQ(quarter.pixel(30, 160) & 0xFFFFFF, kStep) << "the first step done";
    EXPECT_EQ(quarter.pixel(70, 160) & 0xFFFFFF, kStep) << "the second after it";
    EXPECT_EQ(quarter.pixel(110, 130) & 0xFFFFFF, kStep) << "the third still waits";
    EXPECT_EQ(quarter.pixel(270, 160) & 0xFFFFFF, background) << "the call hid the flag";
    EXPECT_FALSE(screen->getControl("flag")->visible());
    // Comparing the whole list also proves that nothing else was loaded up to this point.
    EXPECT_EQ(sounds.lines, std::vector<std::string>{"load sfx/chime.mp3"}) << "the chime played";

    loop.frames(15);  // 0.5 s
    const PixelBuffer end = keep("demo_animation_05.png");
    EXPECT_NEAR(box->x(), 220, 0.5);
    EXPECT_NEAR(box->alpha(), 0.2, 0.01);
    EXPECT_TRUE(near(end.pixel(240, 40) & 0xFFFFFF, over(kBox, 0.2, background))) << std::hex << end.pixel(240, 40);
    EXPECT_EQ(end.pixel(140, 40) & 0xFFFFFF, background);
    EXPECT_EQ(end.pixel(110, 160) & 0xFFFFFF, kStep) << "the third step done";
    EXPECT_EQ(end.pixel(110, 130) & 0xFFFFFF, background);
    EXPECT_EQ(sounds.lines.size(), 1u) << "once";
    EXPECT_TRUE(resources->log.only("report").empty());
}

TEST_F(AnimationEndToEnd, an_animation_of_a_screen_removed_mid_play_stops_with_it) {
    const auto cacheStep = resources->startCacheManifests();
    ASSERT_TRUE(loop.until([&] { return cacheStep->isComplete(); }));
    auto screen = std::make_shared<DemoAnimation>();
    bool complete = false;
    screen->layoutCompleteSignal()->add([&](const ValueList&) { complete = true; });
    root.layers->layerAddChild("game", screen);
    ASSERT_TRUE(loop.until([&] { return complete; }));
    // Only weak pointers are kept, so the test itself cannot prolong either lifetime. That `hide`
    // has not expired after this statement shows that something else owns the running animation.
    std::weak_ptr<Animation> hide = screen->playAnimation("Hide");
    std::weak_ptr<DisplayObject> flag = screen->getControl("flag");
    ASSERT_FALSE(hide.expired());
    root.layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
    // The test's own reference has to go too, or the screen would keep its controls alive and
    // `flag` could not expire.
    screen.reset();
    // Half a second of frames, so that an animation still on the clock would get its chance to run
    // after the removal.
    loop.frames(30);
    EXPECT_TRUE(hide.expired()) << "killed with its owner, nothing kept alive";
    EXPECT_TRUE(flag.expired());
}

}  // namespace
