/*
 * Pins down when an invalidated control is drawn. A control on the stage enters that stage's
 * queue, and a pass draws what is queued, parents first, with the flags gathered since its last
 * draw. Within one pass a control is drawn at most once, so controls that invalidate each other
 * cannot keep a pass going. The probe control writes its initialisation and draws to a log, and
 * the tests compare that log after a pass.
 */
#include "platform/ui/ValidationQueue.h"

#include <gtest/gtest.h>

#include "platform/app/FrameDriver.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "ProbeControl.h"

namespace lumi::ui {
namespace {

using testing::ProbeControl;
using testing::validatePass;

// The control has had its first pass and its log is emptied before a test starts, so the log holds
// only what the test itself caused.
class ValidationQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage->addChild(control);
        validatePass(*stage);
        control->log.clear();
    }
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1280, 720);
    std::shared_ptr<ProbeControl> control = std::make_shared<ProbeControl>();
};

// Uses its own stage because the fixture would already have spent the first pass, which is the one
// under test here.
TEST(ValidationQueueFirstDrawTest, initialize_runs_once_before_the_first_draw) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto c = std::make_shared<ProbeControl>();
    stage->addChild(c);
    validatePass(*stage);
    c->invalidate("size");
    validatePass(*stage);
    // The first draw carries the full set of flags. The second has just the one that was
    // invalidated, and no second initialisation.
    EXPECT_EQ(c->log, (std::vector<std::string>{"initialize", "draw all size styles data state layout skin", "draw size"}));
}

TEST_F(ValidationQueueTest, three_changes_before_a_frame_give_one_draw_with_the_union_of_their_flags) {
    control->invalidate("size");
    control->invalidate("data");
    control->invalidate("state");
    EXPECT_TRUE(control->isInvalid("data"));
    EXPECT_FALSE(control->isInvalid("skin"));
    validatePass(*stage);
    EXPECT_EQ(control->log, (std::vector<std::string>{"draw size data state"}));
    // Drawing clears the flags, so a pass with nothing new leaves the log at one entry.
    validatePass(*stage);
    EXPECT_EQ(control->log.size(), 1u);
}

TEST_F(ValidationQueueTest, a_control_invalidated_in_its_own_draw_is_drawn_again_on_the_next_pass_only) {
    int draws = 0;
    control->onDraw = [&](ProbeControl& self) {
        // The limit of 100 lets the test end with a wrong count, instead of hanging, if a pass
        // were to redraw the control at once.
        if (++draws < 100) self.invalidate("data");
    };
    control->invalidate("data");
    validatePass(*stage);
    EXPECT_EQ(draws, 1);
    validatePass(*stage);
    EXPECT_EQ(draws, 2);
}

TEST_F(ValidationQueueTest, a_control_invalidated_by_another_draw_is_drawn_in_the_same_pass_but_never_twice) {
    auto other = std::make_shared<ProbeControl>();
    // Adding the second control needs a pass of its own, or its initialisation and first draw
    // would show up in the log compared below.
    stage->addChild(other);
    validatePass(*stage);
    other->log.clear();
    // Each invalidates the other: the pass draws both once and ends.
    control->onDraw = [&](ProbeControl&) { other->invalidate("layout"); };
    other->onDraw = [&](ProbeControl&) { control->invalidate("layout"); };
    // The control draws and queues the other, which draws in the same pass and invalidates the
    // control again. As that one was already drawn, its layout flag is held for the next pass.
    control->invalidate("data");
    validatePass(*stage);
    EXPECT_EQ(control->log, (std::vector<std::string>{"draw data"}));
    EXPECT_EQ(other->log, (std::vector<std::string>{"draw layout"}));
    // Without this the next draw would invalidate the other control again and the exchange would
    // go on.
    control->onDraw = nullptr;
    validatePass(*stage);
    EXPECT_EQ(control->log.back(), "draw layout") << "the second invalidation waited for the next pass";
}

TEST_F(ValidationQueueTest, parents_are_drawn_before_their_children_whatever_the_order_queued) {
    auto parent = std::make_shared<ProbeControl>();
    auto child = std::make_shared<ProbeControl>();
    parent->addChild(child);
    stage->addChild(parent);
    validatePass(*stage);
    std::vector<std::string> order;
    parent->onDraw = [&](ProbeControl&) { order.push_back("parent"); };
    child->onDraw = [&](ProbeControl&) { order.push_back("child"); };
    // The child is queued first on purpose, so the expected order can come only from depth in the
    // display tree.
    child->invalidate("data");
    parent->invalidate("data");
    validatePass(*stage);
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "child"}));
}

TEST_F(ValidationQueueTest, a_disposed_control_in_the_queue_is_never_drawn_and_one_off_stage_waits_for_the_stage) {
    // Disposing comes after queuing, so the pass meets an entry that it must leave out.
    control->invalidate("data");
    control->dispose();
    validatePass(*stage);
    EXPECT_TRUE(control->log.empty());

    auto offStage = std::make_shared<ProbeControl>();
    auto holder = std::make_shared<Sprite>();
    // The holder is not on a stage, so its child has no queue to enter. Adding the holder later
    // brings the child in through its parent.
    holder->addChild(offStage);
    validatePass(*stage);
    EXPECT_TRUE(offStage->log.empty());
    stage->addChild(holder);
    validatePass(*stage);
    EXPECT_EQ(offStage->log.size(), 2u) << "initialised and drawn once on the stage";
}

TEST_F(ValidationQueueTest, a_destroyed_control_leaves_the_queue) {
    auto queue = ValidationQueue::forStage(*stage);
    {
        auto temporary = std::make_shared<ProbeControl>();
        stage->addChild(temporary);
        // Leaving and coming back must not leave two entries behind, hence a size of 1.
        temporary->removeFromParent();
        stage->addChild(temporary);
        EXPECT_EQ(queue->size(), 1u);
        // This drops the stage's reference, so the local pointer is the last owner and the control
        // is destroyed at the end of the block.
        temporary->removeFromParent();
    }
    EXPECT_EQ(queue->size(), 0u);
    // The pass must run without reaching for the destroyed control.
    validatePass(*stage);
}

TEST(ValidationQueueFrameTest, the_frame_driver_validates_between_the_tweens_and_the_render) {
    FrameDriver driver;
    auto c = std::make_shared<ProbeControl>();
    driver.stage().addChild(c);
    driver.advance(1.0 / 60);
    // One frame is enough for both entries, initialise and draw, with no explicit validate call.
    EXPECT_EQ(c->log.size(), 2u);
    c->invalidate("data");
    driver.advance(1.0 / 60);
    EXPECT_EQ(c->log.back(), "draw data");
}

}  // namespace
}  // namespace lumi::ui
