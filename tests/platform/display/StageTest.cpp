/*
 * Exercises what a Stage does at the root of a display tree: it broadcasts frame events,
 * dispatches keys and resizes, and answers hit tests. Listeners write into local variables, which
 * are compared once the call returns, so the tests rely on dispatch being synchronous. No window
 * is involved; sizes, times and keys are passed in directly.
 */
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/ResizeEvent.h"
#include "platform/display/Sprite.h"

using namespace lumi;

TEST(StageTest, enter_frame_reaches_every_listener_on_the_stage_with_the_frame_time) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), off = std::make_shared<Sprite>();
    stage->addChild(a);
    a->addChild(b);
    std::vector<std::string> log;
    // The sprite named off gets a listener but is never added to the stage, so its absence from
    // the log shows that only objects on the stage are reached.
    for (auto& [o, n] : {std::pair{a, "a"}, {b, "b"}, {off, "off"}}) {
        // The listener runs after this loop has ended, so it captures its own copy of the name.
        std::string name = n;
        o->addEventListener<EnterFrameEvent>(Event::ENTER_FRAME, [&log, name](EnterFrameEvent& e) {
            log.push_back(name + " " + std::to_string(e.passedTime()));
        });
    }
    stage->broadcastEnterFrame(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"a 0.250000", "b 0.250000"}));
}

TEST(StageTest, an_object_removed_during_enter_frame_is_skipped) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    stage->addChild(a);
    stage->addChild(b);
    int bCalls = 0;
    // This listener runs first because a was added before b. The broadcast must therefore notice a
    // removal made while it is under way, even if it collected its listeners beforehand.
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) { b->removeFromParent(Dispose::Yes); });
    b->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++bCalls; });
    stage->broadcastEnterFrame(1.0 / 60);
    EXPECT_EQ(bCalls, 0);
}

TEST(StageTest, key_listeners_can_swallow_the_back_key) {
    auto stage = std::make_shared<Stage>(100, 100);
    std::vector<int> later;
    stage->addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [](KeyboardEvent& e) {
        if (e.keyCode() == KeyCode::BACK) {
            e.preventDefault();
            // The two calls do different jobs: preventDefault makes dispatchKey return false,
            // while stopImmediatePropagation keeps the second listener on the same stage from
            // running.
            e.stopImmediatePropagation();
        }
    });
    stage->addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, [&](KeyboardEvent& e) { later.push_back(e.keyCode()); });
    KeyboardEvent back(KeyboardEvent::KEY_DOWN, KeyCode::BACK);
    EXPECT_FALSE(stage->dispatchKey(back));
    KeyboardEvent space(KeyboardEvent::KEY_DOWN, KeyCode::SPACE);
    EXPECT_TRUE(stage->dispatchKey(space));
    // Only the space key arrives here, since the back key was stopped by the listener added
    // earlier.
    EXPECT_EQ(later, (std::vector<int>{KeyCode::SPACE}));
}

TEST(StageTest, resize_reports_the_window_size_and_leaves_the_design_size) {
    auto stage = std::make_shared<Stage>(2048, 1152);
    int w = 0, h = 0;
    stage->addEventListener<ResizeEvent>(Event::RESIZE, [&](ResizeEvent& e) {
        w = e.width();
        h = e.height();
    });
    stage->dispatchResize(1280, 800);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 800);
    // The event carries the window's 1280 by 800, while the stage keeps the width it was made
    // with, so layout in stage coordinates is unaffected by a resize.
    EXPECT_EQ(stage->stageWidth(), 2048);
}

TEST(StageTest, hits_outside_the_stage_find_nothing_and_empty_space_finds_the_stage) {
    auto stage = std::make_shared<Stage>(100, 50);
    EXPECT_EQ(stage->hitTest({10, 10}), stage);
    // x = 150 lies beyond the stage width of 100. Callers must therefore expect a null result for
    // points outside, in contrast to empty space inside.
    EXPECT_EQ(stage->hitTest({150, 10}), nullptr);
}
