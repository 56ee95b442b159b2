/*
 * Feeds raw pointer input into a stage's TouchProcessor and checks which objects hear about it, in
 * which phase and with how many touches. Input is queued by enqueue and turned into events by
 * advanceTime, which picks a target by hit test, keeps it while the touch is down and dispatches a
 * bubbling TouchEvent. The fixture listens on the stage and logs what bubbles up, so most tests
 * compare that log after a series of touch() calls. Other tests add listeners on the button or
 * observers on the processor to see what the log cannot show.
 */
#include "platform/display/TouchProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"

using namespace lumi;

namespace {

// One logged touch. Names are copied as text, so an entry stays readable after its target has been
// disposed of.
struct Seen {
    std::string target;
    std::string phase;
    // Number of touches the whole event carries, including those that belong to other targets or
    // are stationary.
    std::size_t touches;
};

class TouchProcessorTest : public ::testing::Test {
protected:
    // Builds a stage of 200 by 100 with a button covering x 10 to 60 and y 10 to 40. The panel
    // only contributes its offset of (10, 10), so points such as (150, 80) hit the stage itself.
    void SetUp() override {
        stage = std::make_shared<Stage>(200, 100);
        panel = std::make_shared<Sprite>();
        panel->setName("panel");
        panel->setPosition(10, 10);
        button = std::make_shared<Quad>(50, 30);
        button->setName("button");
        panel->addChild(button);
        stage->addChild(panel);
        // Stage-wide listening: every touch event bubbles to the stage.
        stage->addEventListener<TouchEvent>(TouchEvent::TOUCH, [this](TouchEvent& e) {
            auto* target = e.targetAs<DisplayObject>();
            for (const auto& t : e.touches()) {
                // An event lists the touches of other targets too. Keeping only those that belong
                // to the event's target and have changed yields one entry per change, however many
                // fingers are down.
                if (t.target().get() != target || t.phase() == TouchPhase::Stationary) continue;
                seen.push_back({target->name(), std::string(touchPhaseName(t.phase())), e.touches().size()});
            }
        });
    }
    // Each call is a frame of its own, 1/60 s long, so two phases of one touch are never handled
    // in the same advance.
    void touch(int id, TouchPhase phase, double x, double y) {
        stage->touchProcessor().enqueue(id, phase, x, y);
        stage->touchProcessor().advanceTime(1.0 / 60);
    }
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> panel;
    std::shared_ptr<Quad> button;
    std::vector<Seen> seen;
};

std::vector<std::string> flat(const std::vector<Seen>& s) {
    std::vector<std::string> out;
    for (const auto& e : s) out.push_back(e.target + " " + e.phase + " " + std::to_string(e.touches));
    return out;
}

}  // namespace

TEST_F(TouchProcessorTest, a_touch_keeps_the_target_it_began_on) {
    touch(1, TouchPhase::Began, 20, 20);
    touch(1, TouchPhase::Moved, 150, 80);  // far off the button
    touch(1, TouchPhase::Ended, 150, 80);
    // The move and the end at (150, 80) lie over the bare stage, yet they go to the button,
    // because the target is chosen when the touch begins.
    EXPECT_EQ(flat(seen), (std::vector<std::string>{"button began 1", "button moved 1", "button ended 1"}));
    EXPECT_TRUE(stage->touchProcessor().activeTouches().empty());
}

TEST_F(TouchProcessorTest, the_event_bubbles_and_local_positions_are_in_the_listeners_space) {
    Point local;
    button->addEventListener<TouchEvent>(TouchEvent::TOUCH, [&](TouchEvent& e) {
        auto t = e.getTouch(button.get(), TouchPhase::Began);
        ASSERT_TRUE(t);
        local = t->location(button.get());
    });
    touch(1, TouchPhase::Began, 25, 30);
    // The button sits at the panel's origin, so its space is shifted by the panel's (10, 10): (25,
    // 30) becomes (15, 20).
    EXPECT_EQ(local, (Point{15, 20}));
    EXPECT_EQ(seen.size(), 1u);  // the stage heard it too
}

TEST_F(TouchProcessorTest, untouchable_or_invisible_branches_pass_touches_through) {
    panel->setTouchable(false);
    touch(1, TouchPhase::Began, 20, 20);
    touch(1, TouchPhase::Ended, 20, 20);
    panel->setTouchable(true);
    button->setVisible(false);
    touch(2, TouchPhase::Began, 20, 20);
    // Both ways the touch falls through to the stage: an untouchable panel takes its children out
    // of the hit test, and a panel whose only child is hidden has no area of its own. The last
    // count is 1 because touch 1 ended before touch 2 began.
    EXPECT_EQ(flat(seen), (std::vector<std::string>{"stage began 1", "stage ended 1", "stage began 1"}));
}

TEST_F(TouchProcessorTest, two_fingers_are_tracked_apart) {
    touch(1, TouchPhase::Began, 20, 20);
    touch(2, TouchPhase::Began, 150, 50);
    touch(1, TouchPhase::Ended, 20, 20);
    touch(2, TouchPhase::Moved, 160, 50);
    // While finger 1 rests, it is still listed in the event for finger 2, hence the count of 2. An
    // ended touch is still counted in its own event and gone by the next, so the final move
    // reports 1.
    EXPECT_EQ(flat(seen), (std::vector<std::string>{"button began 1", "stage began 2", "button ended 2",
                                                    "stage moved 1"}));
}

TEST_F(TouchProcessorTest, hover_follows_the_pointer_and_tells_the_object_it_left) {
    std::vector<bool> buttonInteracts;
    button->addEventListener<TouchEvent>(TouchEvent::TOUCH,
                                         [&](TouchEvent& e) { buttonInteracts.push_back(e.interactsWith(button.get())); });
    touch(0, TouchPhase::Moved, 20, 20);  // a pointer that is not down hovers
    touch(0, TouchPhase::Moved, 150, 80);
    // The second move is over the stage, but the button gets one more event, in which
    // interactsWith is false. Hover effects depend on that notice to switch off.
    EXPECT_EQ(buttonInteracts, (std::vector<bool>{true, false}));
    // The button's farewell event adds no entry here: its touch now belongs to the stage, and the
    // filter in SetUp drops touches of another target.
    EXPECT_EQ(flat(seen), (std::vector<std::string>{"button hover 1", "stage hover 1"}));
    // A hovering pointer stays in the active list until it is ended, even though it was never
    // pressed.
    touch(0, TouchPhase::Ended, 150, 80);  // left the window
    EXPECT_TRUE(stage->touchProcessor().activeTouches().empty());
}

TEST_F(TouchProcessorTest, quick_taps_in_one_place_count_up) {
    std::vector<int> taps;
    stage->addEventListener<TouchEvent>(TouchEvent::TOUCH, [&](TouchEvent& e) {
        // The taps land on the button, and asking for the stage still finds them, because touches
        // on descendants count.
        if (auto t = e.getTouch(stage.get(), TouchPhase::Began)) taps.push_back(t->tapCount());
    });
    for (int i = 0; i < 3; ++i) {
        touch(1, TouchPhase::Began, 20, 20);
        touch(1, TouchPhase::Ended, 20, 20);
    }
    touch(1, TouchPhase::Began, 120, 80);  // elsewhere
    // The three taps take six advances, 0.1 s in total, and count 1, 2, 3. The fourth is just as
    // quick but 100 units across and 60 down from the others, so its count starts again at 1.
    EXPECT_EQ(taps, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(TouchProcessorTest, input_waits_for_the_next_advance_and_a_disposed_target_hears_nothing_more) {
    stage->touchProcessor().enqueue(1, TouchPhase::Began, 20, 20);
    EXPECT_TRUE(seen.empty());
    // A step of zero time is enough to deliver queued input; the passing of time is not a
    // condition.
    stage->touchProcessor().advanceTime(0);
    ASSERT_EQ(seen.size(), 1u);
    button->removeFromParent(Dispose::Yes);
    // The target is gone, so no event reaches the log, not even by way of the stage. The processor
    // must still handle the end of the touch, or it would stay active for good.
    touch(1, TouchPhase::Ended, 20, 20);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(stage->touchProcessor().activeTouches().empty());
}

TEST_F(TouchProcessorTest, cancelling_ends_every_touch_that_is_down) {
    touch(1, TouchPhase::Began, 20, 20);
    touch(2, TouchPhase::Began, 150, 50);
    stage->touchProcessor().cancelTouches();
    // Cancelling delivers its events immediately, without an advance. Touch 2 is reported last, in
    // an event that carries one touch.
    EXPECT_EQ(flat(seen).back(), "stage ended 1");
    EXPECT_TRUE(stage->touchProcessor().activeTouches().empty());
}

TEST_F(TouchProcessorTest, a_touch_over_an_object_is_found_by_its_position_whatever_it_began_on) {
    auto other = std::make_shared<Quad>(40, 40);
    other->setPosition(140, 50);
    stage->addChild(other);
    std::vector<bool> overButton, overOther;
    button->addEventListener<TouchEvent>(TouchEvent::TOUCH, [&](TouchEvent& e) {
        // getTouchOver asks where the touch is now, not what it began on. At (150, 60) it is over
        // the other quad, which spans x 140 to 180 and y 50 to 90, although the button still
        // receives the event.
        overButton.push_back(e.getTouchOver(button.get()).has_value());
        overOther.push_back(e.getTouchOver(other.get()).has_value());
    });
    touch(1, TouchPhase::Began, 20, 20);
    touch(1, TouchPhase::Moved, 150, 60);
    EXPECT_EQ(overButton, (std::vector<bool>{true, false}));
    EXPECT_EQ(overOther, (std::vector<bool>{false, true}));
    EXPECT_TRUE(TouchEvent::isOver(panel.get(), {20, 20})) << "inside a container counts";
    EXPECT_FALSE(TouchEvent::isOver(button.get(), {195, 95}));
}

TEST_F(TouchProcessorTest, observers_see_every_touch_first_even_when_its_propagation_stops) {
    std::vector<std::string> order;
    button->addEventListener<TouchEvent>(TouchEvent::TOUCH, [&](TouchEvent& e) {
        order.push_back("button");
        e.stopPropagation();
    });
    auto first = stage->touchProcessor().addObserver([&](const TouchEvent&) { order.push_back("observer 1"); });
    // Declared before it is assigned because the observer captures it by reference in order to
    // disconnect itself.
    Connection second;
    second = stage->touchProcessor().addObserver([&](const TouchEvent&) {
        order.push_back("observer 2");
        // Removing an observer from inside its own call must not upset the round in progress: the
        // button still hears the first touch.
        second.disconnect();
    });
    touch(0, TouchPhase::Began, 20, 20);
    touch(0, TouchPhase::Ended, 20, 20);
    // The first touch reaches both observers and then the button. By the second touch observer 2
    // has left, so only observer 1 precedes the button.
    EXPECT_EQ(order, (std::vector<std::string>{"observer 1", "observer 2", "button", "observer 1", "button"}));
    EXPECT_TRUE(seen.empty());  // the stage heard nothing: the button stopped it
    first.disconnect();
    // One observer removed itself and the other was disconnected just now, so both ways of leaving
    // must lower the count to zero.
    EXPECT_EQ(stage->touchProcessor().observerCount(), 0u);
}
