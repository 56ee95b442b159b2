/*
 * Steps processes by hand, one clock frame at a time, to pin down when they run and complete. A
 * process that reaches the stage joins a `ProcessManager`; once no child holds it back it becomes
 * ready, does its work and, on completing, leaves its parent. `Call` runs a function as its work,
 * while `Barrier` waits for `dispatchComplete()`. The tests read the order from `log`, where an
 * entry such as "a@1" gives the name and the frame.
 */
#include "core/process/Process.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/support/RecordingErrorReporter.h"
#include "core/process/Barrier.h"
#include "core/process/Call.h"
#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/time/FakeClock.h"

namespace lumi {
namespace {

// A process that records the frame on which it became ready.
class RecordingProcess : public Process {
public:
    // The log is kept by reference, so it has to outlive the process.
    explicit RecordingProcess(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}

protected:
    void onReady() override {
        log_.push_back(name_);
        // The base step completes the process, so it comes after the work is recorded.
        Process::onReady();
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// A process whose work throws until told otherwise.
class FailingProcess : public Process {
public:
    int attempts = 0;
    std::string failWith = "step failed";

protected:
    void onReady() override {
        ++attempts;
        // Throwing before the base step leaves the process unready, and so it is tried again on
        // the next frame.
        if (!failWith.empty()) throw Error(failWith);
        Process::onReady();
    }
};

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        reporter = RecordingErrorReporter::install();
        stage->addChild(layer);
    }
    // One frame; returns its number.
    int frame() {
        mainClock->advanceTime(1.0 / 60);
        // The counter goes up only after the clock has advanced, so code running inside the frame
        // still sees the previous number.
        return ++frames;
    }
    std::shared_ptr<Call> call(const std::string& name) {
        // Runs inside `frame()`, before the counter is raised, hence the + 1: on the first frame
        // `frames` is still 0 and the entry reads "@1".
        return std::make_shared<Call>([this, name] { log.push_back(name + "@" + std::to_string(frames + 1)); });
    }

    ErrorReportingReset reset;
    std::shared_ptr<RecordingErrorReporter> reporter;
    FakeClock wallClock;
    // The clocks are declared before `manager` because its initialiser uses them.
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    std::shared_ptr<ProcessManager> manager = std::make_shared<ProcessManager>(mainClock, wallClock);
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::vector<std::string> log;
    int frames = 0;
};

TEST_F(ProcessTest, a_childless_process_is_ready_on_the_first_frame_and_leaves_its_layer) {
    auto p = std::make_shared<Process>();
    layer->addChild(p);
    EXPECT_TRUE(manager->contains(p.get())) << "joined the scheduler on reaching the stage";
    EXPECT_FALSE(p->isReady());
    frame();
    EXPECT_TRUE(p->isReady());
    EXPECT_TRUE(p->isComplete());
    EXPECT_EQ(layer->numChildren(), 0);
    EXPECT_FALSE(manager->contains(p.get()));
    EXPECT_FALSE(mainClock->contains(p.get()));
}

TEST_F(ProcessTest, an_injected_process_joins_the_scheduler_of_its_context) {
    auto contextClock = std::make_shared<FrameClock>();
    auto contextManager = std::make_shared<ProcessManager>(contextClock, wallClock);
    auto injector = Injector::create();
    injector->mapInstance<ProcessManager>(contextManager);
    auto p = std::make_shared<Process>();
    // Injection has to come before `addChild`, since a process picks its scheduler on reaching the
    // stage.
    injector->injectInto(*p);
    EXPECT_TRUE(p->injected());
    layer->addChild(p);
    EXPECT_TRUE(contextManager->contains(p.get()));
    EXPECT_FALSE(manager->contains(p.get()));
}

TEST_F(ProcessTest, a_process_that_never_reaches_the_stage_never_runs) {
    auto p = std::make_shared<Process>();
    auto offstage = std::make_shared<Sprite>();
    // `offstage` is not attached to the stage, so the process joins no scheduler and the frame
    // passes it by.
    offstage->addChild(p);
    frame();
    EXPECT_FALSE(p->isReady());
}

TEST_F(ProcessTest, plain_display_children_count_as_complete) {
    auto p = std::make_shared<RecordingProcess>(log, "parent");
    // A quad or sprite has no completion of its own; if it counted as pending, the parent would
    // wait forever.
    p->addChild(std::make_shared<Quad>(1, 1));
    p->addChild(std::make_shared<Sprite>());
    layer->addChild(p);
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"parent"});
}

TEST_F(ProcessTest, a_parent_is_ready_on_the_frame_after_its_last_child_completes) {
    auto parent = std::make_shared<RecordingProcess>(log, "parent");
    auto quick = std::make_shared<Process>();
    auto slow = std::make_shared<Barrier>();
    parent->addChild(quick);
    parent->addChild(slow);
    layer->addChild(parent);
    frame();  // frame 1: quick completes
    frame();  // frame 2
    EXPECT_TRUE(log.empty());
    // The zero delay makes the barrier complete inside frame 3 instead of between two frames. The
    // parent loses its last child in that frame but becomes ready only in frame 4.
    manager->delayCall([&] { slow->dispatchComplete(); }, 0);
    frame();  // frame 3: the barrier completes
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(parent->numChildren(), 0);
    frame();  // frame 4
    EXPECT_EQ(log, std::vector<std::string>{"parent"});
}

TEST_F(ProcessTest, a_call_without_callee_completes_on_its_first_frame) {
    auto c = std::make_shared<Call>();
    layer->addChild(c);
    frame();
    EXPECT_TRUE(c->isComplete());
}

// On frame 1 the root still has children, so only they run, in the order they were added. They
// complete and leave, and the root follows on frame 2.
TEST_F(ProcessTest, a_root_call_runs_its_child_calls_in_order_on_frame_one_and_itself_on_frame_two) {
    auto root = call("root");
    root->addChild(call("a"));
    root->addChild(call("b"));
    root->addChild(call("c"));
    layer->addChild(root);
    frame();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a@1", "b@1", "c@1", "root@2"}));
    EXPECT_EQ(layer->numChildren(), 0);
}

TEST_F(ProcessTest, each_level_of_nesting_adds_one_frame) {
    auto outer = call("outer");
    auto middle = call("middle");
    middle->addChild(call("inner"));
    outer->addChild(middle);
    layer->addChild(outer);
    // Three levels need three frames; the fourth shows that nothing runs a second time.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(log, (std::vector<std::string>{"inner@1", "middle@2", "outer@3"}));
}

TEST_F(ProcessTest, a_process_added_by_another_process_starts_on_the_next_frame) {
    auto second = call("second");
    // The callee runs during frame 1, so `second` joins the scheduler in the middle of that frame
    // and is first stepped on frame 2.
    auto first = std::make_shared<Call>([&] { layer->addChild(second); });
    layer->addChild(first);
    frame();
    EXPECT_TRUE(log.empty());
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"second@2"});
}

TEST_F(ProcessTest, a_barrier_holds_its_parent_until_someone_completes_it) {
    auto parent = call("parent");
    auto barrier = std::make_shared<Barrier>();
    parent->addChild(barrier);
    layer->addChild(parent);
    for (int i = 0; i < 3; ++i) frame();
    // Ready and complete are separate states: the barrier has no children and so becomes ready,
    // but it goes on holding the parent.
    EXPECT_TRUE(barrier->isReady());
    EXPECT_FALSE(barrier->isComplete());
    EXPECT_TRUE(log.empty());
    // Completed between frames 3 and 4, so the parent can already run on frame 4.
    barrier->dispatchComplete();
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"parent@4"});
}

TEST_F(ProcessTest, a_barrier_completed_before_it_was_ready_completes_just_the_same) {
    auto barrier = std::make_shared<Barrier>();
    // Works without a parent, a stage or a frame having passed.
    barrier->dispatchComplete();
    EXPECT_TRUE(barrier->isComplete());
    layer->addChild(barrier);
    EXPECT_FALSE(manager->contains(barrier.get())) << "a completed process does not join the clock";
}

TEST_F(ProcessTest, completion_listeners_get_the_data_after_the_process_left_its_parent) {
    auto barrier = std::make_shared<Barrier>();
    layer->addChild(barrier);
    Value received;
    // Starts as true so that the final false proves the listener ran and found the parent gone.
    bool hadParent = true;
    barrier->addEventListener(Event::COMPLETE, [&](Event& e) {
        received = e.data();
        hadParent = barrier->parent() != nullptr;
    });
    barrier->dispatchComplete("fatalError");
    EXPECT_EQ(received.asString(), "fatalError");
    EXPECT_FALSE(hadParent);
}

TEST_F(ProcessTest, a_listener_that_disposes_the_process_does_not_cut_the_completion_short) {
    auto barrier = std::make_shared<Barrier>();
    layer->addChild(barrier);
    barrier->addEventListener(Event::COMPLETE, [&](Event&) {
        log.push_back("first");
        // Disposing happens while the event is still being delivered. The second listener must
        // nevertheless be called, with its data intact.
        barrier->dispose();
    });
    barrier->addEventListener(Event::COMPLETE, [&](Event& e) { log.push_back("second " + std::string(*e.data().asString())); });
    barrier->dispatchComplete("fatalError");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second fatalError"}));
}

TEST_F(ProcessTest, a_second_dispatch_complete_has_no_effect) {
    auto barrier = std::make_shared<Barrier>();
    layer->addChild(barrier);
    int completions = 0;
    barrier->addEventListener(Event::COMPLETE, [&](Event&) { ++completions; });
    barrier->dispatchComplete();
    // The repeat is ignored along with its data, so code waiting for completion runs just once.
    barrier->dispatchComplete("again");
    EXPECT_EQ(completions, 1);
}

TEST_F(ProcessTest, a_process_taken_off_its_layer_keeps_running_and_completes) {
    auto parent = call("parent");
    auto barrier = std::make_shared<Barrier>();
    parent->addChild(barrier);
    layer->addChild(parent);
    frame();
    // Being on the stage matters for joining the scheduler, not for staying in it: the parent is
    // still stepped and leaves only when it completes.
    layer->removeChildren();  // the layer is cleared
    EXPECT_TRUE(manager->contains(parent.get()));
    frame();
    barrier->dispatchComplete();
    frame();
    EXPECT_EQ(log, std::vector<std::string>{"parent@3"});
    EXPECT_FALSE(manager->contains(parent.get()));
}

TEST_F(ProcessTest, a_failing_step_is_reported_once_and_retried_every_frame) {
    auto p = std::make_shared<FailingProcess>();
    layer->addChild(p);
    // Three frames give three attempts but one report. The fourth attempt fails with a new message
    // and is reported, and the fifth succeeds.
    frame();
    frame();
    frame();
    EXPECT_EQ(p->attempts, 3);
    EXPECT_FALSE(p->isReady());
    EXPECT_EQ(reporter->uncaught, std::vector<std::string>{"step failed"}) << "an identical repeat is not reported again";
    p->failWith = "another failure";
    frame();
    EXPECT_EQ(reporter->uncaught.size(), 2u) << "a different failure is reported";
    p->failWith.clear();
    frame();
    EXPECT_TRUE(p->isComplete());
    EXPECT_EQ(p->attempts, 5);
}

TEST_F(ProcessTest, a_failing_callee_leaves_the_call_unready_to_retry) {
    int attempts = 0;
    auto c = std::make_shared<Call>([&] {
        // Attempts 1 and 2 throw and the third succeeds. A callee can therefore run several times,
        // and whatever it does before throwing is repeated. A standard exception is handled like
        // the library's own `Error`.
        if (++attempts < 3) throw std::runtime_error("not yet");
    });
    layer->addChild(c);
    frame();
    frame();
    EXPECT_FALSE(c->isComplete());
    frame();
    EXPECT_TRUE(c->isComplete());
    EXPECT_EQ(reporter->uncaught, std::vector<std::string>{"not yet"});
}

TEST_F(ProcessTest, purging_the_scheduler_stops_every_process) {
    auto parent = call("parent");
    parent->addChild(std::make_shared<Barrier>());
    layer->addChild(parent);
    manager->purge();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace lumi
