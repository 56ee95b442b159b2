/*
 * Dispatches message-box requests through a signal and checks that boxes asked for while another
 * is open wait their turn and appear one at a time. A request reaches the command, the registered
 * factory makes a plain sprite, and taking that sprite off the popup layer counts as the close
 * that brings on the next box. Without a scheduler the next box appears within the close itself;
 * with one it waits for the following frame. The titles recorded by the factory give the order of
 * showing, and the layer's child count tells how many boxes are open. A test has to map the
 * signal, through the fixture's helper or by hand, before its first request.
 */
#include "core/view/MessageBoxQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command/DisplayMessageBoxCommand.h"
#include "core/command/NamedSignalCommandMap.h"
#include "core/model/MessageBoxData.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/display/Sprite.h"
#include "platform/inject/Injector.h"
#include "platform/time/FakeClock.h"
#include "src/core/support/RecordingErrorReporter.h"

namespace lumi {
namespace {

// The message-box command over a queue, with boxes that are plain sprites named as the box
// screen is; each made box writes down its title, and a box's removal is the box closing.
class MessageBoxQueueTest : public ::testing::Test {
protected:
    MessageBoxQueueTest() {
        layers->addLayer("popup");
        factories->add("MessageBoxView", [this](Injector&, const Value& data) -> std::shared_ptr<DisplayObject> {
            const std::string title = data.asHost<MessageBoxData>()->title;
            // Returning null plays a box whose screen can't be made. It happens before the title
            // is recorded, so such a request leaves no trace in shown.
            if (title == "unmade") return nullptr;
            auto box = std::make_shared<Sprite>();
            box->setName("MessageBox");
            // The child gives a test something inside the box to remove, to tell a removal within
            // the box from the removal of the box.
            box->addChild(std::make_shared<Sprite>());
            shown.push_back(title);
            return box;
        });
        root->mapInstance(layers);
        root->mapInstance(factories);
    }
    // Mapping the scheduler is what moves the next box from the moment of closing to a later
    // frame. Call this before ask(), which dispatches through the signal set here.
    void withQueue(bool scheduled) {
        if (scheduled) root->mapInstance(scheduler);
        root->mapSingleton<MessageBoxQueue>();
        signal = map.mapSignalClass<DisplayMessageBoxSignal, DisplayMessageBoxCommand>();
    }
    void ask(std::string title) {
        auto data = std::make_shared<MessageBoxData>();
        data->title = std::move(title);
        signal->dispatch(Value(std::shared_ptr<HostObject>(data)));
    }
    // The open box closes: it leaves the layer.
    void closeOpen() {
        auto box = layers->layerGetChildByName("popup", "MessageBox");
        ASSERT_TRUE(box) << "no box open";
        box->removeFromParent();
    }
    int boxes() const { return layers->getLayer("popup")->numChildren(); }
    void frame() { clock->advanceTime(1.0 / 60); }

    std::shared_ptr<Injector> root = Injector::create();
    NamedSignalCommandMap map{root};
    std::shared_ptr<ViewLayerManager> layers = std::make_shared<ViewLayerManager>();
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    FakeClock wallClock{1'700'000'000'000};
    std::shared_ptr<FrameClock> clock = std::make_shared<FrameClock>();
    // Built from clock and wallClock, so it must stay declared after both: members are initialised
    // in the order of declaration.
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(clock, wallClock);
    std::shared_ptr<DisplayMessageBoxSignal> signal;
    std::vector<std::string> shown;
};

TEST_F(MessageBoxQueueTest, boxes_asked_for_while_one_is_open_show_one_after_another_in_the_order_asked) {
    withQueue(false);
    ask("NOTICE!");
    ask("THANK YOU!");
    ask("third");
    EXPECT_EQ(shown, std::vector<std::string>{"NOTICE!"});
    EXPECT_EQ(boxes(), 1);

    // A control of the box leaving is not the box closing.
    std::dynamic_pointer_cast<DisplayObjectContainer>(layers->layerGetChildByName("popup", "MessageBox"))->removeChildAt(0);
    EXPECT_EQ(shown.size(), 1u);

    closeOpen();
    EXPECT_EQ(shown, (std::vector<std::string>{"NOTICE!", "THANK YOU!"}));
    EXPECT_EQ(boxes(), 1);
    // Asked for while "THANK YOU!" is open and "third" waits, so it joins the end and takes two
    // more closes to appear.
    ask("fourth");
    closeOpen();
    closeOpen();
    EXPECT_EQ(shown, (std::vector<std::string>{"NOTICE!", "THANK YOU!", "third", "fourth"}));
    closeOpen();
    EXPECT_EQ(boxes(), 0);
    ask("free");
    EXPECT_EQ(shown.back(), "free") << "a free layer shows at once";
}

TEST_F(MessageBoxQueueTest, with_the_game_scheduler_the_next_box_shows_on_the_frame_after_and_keeps_its_turn) {
    withQueue(true);
    ask("NOTICE!");
    ask("THANK YOU!");
    closeOpen();
    EXPECT_EQ(boxes(), 0) << "never inside the removal of the one closing";
    ask("later");  // the layer is free, but an earlier box waits: it goes first
    EXPECT_EQ(shown, (std::vector<std::string>{"NOTICE!", "THANK YOU!"}));
    frame();
    // One frame shows one box: "THANK YOU!" is already counted here, and "later" still waits
    // behind it.
    EXPECT_EQ(shown.size(), 2u);
    closeOpen();
    frame();
    EXPECT_EQ(shown.back(), "later");
    EXPECT_EQ(boxes(), 1);
}

TEST_F(MessageBoxQueueTest, a_waiting_box_without_a_screen_is_reported_and_the_next_one_still_shows) {
    withQueue(false);
    ErrorReportingReset reset;
    auto errors = RecordingErrorReporter::install();
    ask("NOTICE!");
    ask("unmade");
    ask("THANK YOU!");
    // A single close gets past the request that fails and on to "THANK YOU!", so a failure must
    // not stop the queue.
    closeOpen();
    EXPECT_EQ(shown, (std::vector<std::string>{"NOTICE!", "THANK YOU!"}));
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_EQ(errors->reports[0].name, "MessageBoxError");
}

TEST_F(MessageBoxQueueTest, without_a_queue_a_box_asked_for_while_one_is_open_is_reported_not_lost_silently) {
    ErrorReportingReset reset;
    auto errors = RecordingErrorReporter::install();
    // Maps the command alone, with no MessageBoxQueue in the injector, so the second request has
    // nowhere to wait.
    signal = map.mapSignalClass<DisplayMessageBoxSignal, DisplayMessageBoxCommand>();
    ask("NOTICE!");
    ask("THANK YOU!");
    EXPECT_EQ(shown, std::vector<std::string>{"NOTICE!"});
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_EQ(errors->reports[0].name, "MessageBoxError");
}

}  // namespace
}  // namespace lumi
