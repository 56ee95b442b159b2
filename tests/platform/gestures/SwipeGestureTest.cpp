/*
 * Feeds scripted finger paths through the stage's touch processor and records the swipes and
 * button phases that come out. Scene builds the display tree, attaches the recogniser to the reels
 * and plays a Path frame by frame; listeners append to its vectors, which the tests then compare.
 * Input is queued first and takes effect when a frame advances the processor, so time is simulated
 * and the results don't depend on the speed of the machine.
 */
#include "platform/gestures/SwipeGesture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/gestures/SwipeGestureEvent.h"

using namespace lumi;

namespace {

// One finger's path: where it goes down, how far it travels and in how long (in frames of
// 1/60 s, evenly), optionally with a second finger down halfway.
struct Path {
    const char* name;
    // Direction flags for the recogniser. Scene::run does not read them, so a test has to pass
    // them to recogniser() itself.
    unsigned allowed;
    // Total travel from the starting point; y grows downwards, so a positive dy is a swipe down.
    double dx, dy;
    int frames;
    bool secondFinger;
    const char* expected;  // "" for no swipe
};

// Names a single direction. Any other value, such as a combination of flags, gives "?" and so
// shows up as a mismatch in the expected text.
std::string name(SwipeDirection d) {
    switch (d) {
        case SWIPE_UP: return "up";
        case SWIPE_DOWN: return "down";
        case SWIPE_LEFT: return "left";
        case SWIPE_RIGHT: return "right";
        default: return "?";
    }
}

// The reels cover x 50 to 350 and y 50 to 250 on the stage, the button x 70 to 130 and y 70 to
// 110. So a path from (200, 150) starts on the reels beside the button, one from (80, 80) on the
// button, and one from (10, 10) outside both. The listeners capture this, so a Scene must stay
// where it was built.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 300);
    std::shared_ptr<Sprite> reels = std::make_shared<Sprite>();
    std::shared_ptr<Quad> button = std::make_shared<Quad>(60, 40, 0xFF0000);
    std::vector<std::string> swipes;
    std::vector<std::string> buttonPhases;
    int taps = 0;

    Scene() {
        reels->addChild(std::make_shared<Quad>(300, 200));
        reels->addChild(button);
        button->setPosition(20, 20);
        reels->setPosition(50, 50);
        stage->addChild(reels);
        button->addEventListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) {
            auto t = e.getTouch(button.get());
            // Events without a touch on the button and touches at rest are left out, so
            // buttonPhases counts real changes.
            if (!t || t->phase() == TouchPhase::Stationary) return;
            buttonPhases.emplace_back(touchPhaseName(t->phase()));
            // A button triggers when the finger lifts over it.
            if (t->phase() == TouchPhase::Ended && button->containsPoint(t->location(button.get()))) ++taps;
        });
    }
    // The caller keeps the returned pointer for as long as it plays paths. Offsets are cut to
    // whole numbers to make a short text such as "down 0,40".
    std::shared_ptr<SwipeGesture> recogniser(unsigned directions) {
        auto g = SwipeGesture::create(reels, directions);
        g->addEventListener<SwipeGestureEvent>(SwipeGestureEvent::SWIPE, [this](SwipeGestureEvent& e) {
            swipes.push_back(name(e.direction()) + " " + std::to_string(int(e.offsetX())) + "," + std::to_string(int(e.offsetY())));
        });
        return g;
    }
    void input(int id, TouchPhase phase, double x, double y) { stage->touchProcessor().enqueue(id, phase, x, y); }
    // The only place where time passes: one call is 1/60 s, so 12 frames make 0.2 s and 120 frames
    // 2 s.
    void frame() { stage->touchProcessor().advanceTime(1.0 / 60); }
    // Plays one frame for the touch down, p.frames frames of movement and one for the lift.
    void run(double x, double y, const Path& p) {
        input(0, TouchPhase::Began, x, y);
        frame();
        for (int i = 1; i <= p.frames; ++i) {
            // Integer division picks the frame, so a path with a second finger needs at least 2
            // frames; with 1 the finger would be lifted without having gone down.
            if (p.secondFinger && i == p.frames / 2) input(1, TouchPhase::Began, 300, 250);
            input(0, TouchPhase::Moved, x + p.dx * i / p.frames, y + p.dy * i / p.frames);
            frame();
        }
        input(0, TouchPhase::Ended, x + p.dx, y + p.dy);
        if (p.secondFinger) input(1, TouchPhase::Ended, 300, 250);
        frame();
    }
};

}  // namespace

TEST(SwipeGestureTest, touch_paths_make_a_swipe_or_none) {
    // The offsets expected are those at the moment of recognition, not the full travel. 80 px in
    // 12 frames is about 6.7 px a frame: frame 5 stands at 33.3 and gives nothing yet, frame 6 at
    // 40 gives the swipe. In the two-finger row the second touch arrives in that same frame 6 and
    // prevents it.
    const std::vector<Path> paths{
        {"down 80 px in 0.2 s", SWIPE_VERTICAL, 0, 80, 12, false, "down 0,40"},
        {"up 80 px in 0.2 s", SWIPE_VERTICAL, 0, -80, 12, false, "up 0,-40"},
        {"horizontal with vertical flags", SWIPE_VERTICAL, 80, 0, 12, false, ""},
        {"right with every direction", SWIPE_ANY, 80, 0, 12, false, "right 40,0"},
        {"left with left only", SWIPE_LEFT, -80, 0, 12, false, "left -40,0"},
        {"diagonal", SWIPE_ANY, 60, 60, 12, false, ""},
        {"a tap of 10 px", SWIPE_ANY, 0, 10, 6, false, ""},
        {"80 px over 2 s", SWIPE_VERTICAL, 0, 80, 120, false, ""},
        {"two fingers", SWIPE_VERTICAL, 0, 80, 12, true, ""},
    };
    for (const Path& p : paths) {
        // A fresh scene for each row keeps swipes and touches of one path out of the next.
        Scene s;
        auto g = s.recogniser(p.allowed);
        s.run(200, 150, p);
        const std::vector<std::string> expected =
            std::string(p.expected).empty() ? std::vector<std::string>{} : std::vector<std::string>{p.expected};
        EXPECT_EQ(s.swipes, expected) << p.name;
    }
}

TEST(SwipeGestureTest, one_swipe_per_touch_and_only_from_touches_that_begin_on_the_target) {
    Scene s;
    auto g = s.recogniser(SWIPE_ANY);
    // At 10 px a frame the finger goes on for 80 px after the first 40, enough for further swipes
    // if the gesture started over within a touch. The expected text in the path is not read here.
    s.run(200, 150, {"down then more", SWIPE_ANY, 0, 120, 12, false, ""});
    EXPECT_EQ(s.swipes.size(), 1u);
    s.swipes.clear();
    s.run(10, 10, {"beside the reels", SWIPE_ANY, 0, 80, 12, false, ""});
    EXPECT_TRUE(s.swipes.empty());
}

TEST(SwipeGestureTest, the_control_under_the_finger_keeps_its_touches) {
    Scene s;
    auto g = s.recogniser(SWIPE_VERTICAL);
    // A tap on the button: the button triggers, no swipe.
    s.run(80, 80, {"tap", SWIPE_VERTICAL, 0, 0, 2, false, ""});
    EXPECT_EQ(s.taps, 1);
    EXPECT_TRUE(s.swipes.empty());
    // A swipe that starts on the button: the button hears every phase of it.
    s.buttonPhases.clear();
    s.run(80, 80, {"swipe", SWIPE_VERTICAL, 0, 80, 12, false, ""});
    EXPECT_EQ(s.swipes.size(), 1u);
    // One began, 12 moved and one ended: recognising the swipe halfway takes nothing away from the
    // button.
    ASSERT_EQ(s.buttonPhases.size(), 14u);
    EXPECT_EQ(s.buttonPhases.front(), "began");
    EXPECT_EQ(s.buttonPhases[1], "moved");
    EXPECT_EQ(s.buttonPhases.back(), "ended");
}

TEST(SwipeGestureTest, it_follows_its_target_on_and_off_the_stage_and_dispose_removes_every_listener) {
    Scene s;
    // Taken off the stage before the recogniser exists, so it has to start without an observer and
    // add one when the reels arrive.
    s.reels->removeFromParent();
    auto g = s.recogniser(SWIPE_VERTICAL);
    EXPECT_EQ(s.stage->touchProcessor().observerCount(), 0u);
    s.stage->addChild(s.reels);
    EXPECT_EQ(s.stage->touchProcessor().observerCount(), 1u);
    s.run(200, 150, {"down", SWIPE_VERTICAL, 0, 80, 12, false, ""});
    EXPECT_EQ(s.swipes.size(), 1u);
    g->dispose();
    EXPECT_EQ(s.stage->touchProcessor().observerCount(), 0u);
    EXPECT_FALSE(g->hasEventListener(SwipeGestureEvent::SWIPE));
    EXPECT_FALSE(s.reels->hasEventListener(Event::ADDED_TO_STAGE));
    // Same path as before the disposal; the count stays at 1 because nothing listens any more.
    s.run(200, 150, {"down", SWIPE_VERTICAL, 0, 80, 12, false, ""});
    EXPECT_EQ(s.swipes.size(), 1u);
}
