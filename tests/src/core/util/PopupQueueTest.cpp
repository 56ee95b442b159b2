/*
 * Drives a queue that shows one pop-up at a time through the done callback it hands to each
 * function. Pop-ups write their names to a log and a signal listener writes "signal", so one list
 * shows both the opening order and where each run ended. A run starts when an entry arrives at an
 * idle, unheld queue or when a hold is released, and each done call opens the next entry. The
 * signal marks a run's end, either because nothing is left or because the queue was held
 * meanwhile; clear ends a run without it.
 */
#include "core/util/PopupQueue.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>

#include "src/core/support/RecordingErrorReporter.h"

namespace lumi {
namespace {

// A queue whose pop-ups log when they open and keep their done callbacks, so a test closes
// them when it likes; "now" pop-ups close at once.
class PopupQueueTest : public ::testing::Test {
protected:
    // The listener shares the log with the pop-ups, so a test can tell whether the signal came
    // before or after a given opening, and how often it came.
    void SetUp() override {
        queue.popupSignal().add([this](const ValueList&) { log.push_back("signal"); });
    }
    // The name given here is the one in the log and the key in dones; it is separate from the name
    // the queue knows the entry by. The queue's "ShowStore", for example, is closed with
    // close("store").
    PopupQueue::Functor shows(const std::string& name) {
        return [this, name](PopupQueue::Done done) {
            log.push_back(name);
            dones[name] = std::move(done);
        };
    }
    PopupQueue::Functor closesAtOnce(const std::string& name) {
        return [this, name](PopupQueue::Done done) {
            log.push_back(name);
            done();
        };
    }
    // Works once the pop-up has opened, since at() throws for a name without a stored callback.
    // The callback stays in the map afterwards, so a test can also call a used or outdated one.
    void close(const std::string& name) { dones.at(name)(); }

    PopupQueue queue;
    std::vector<std::string> log;
    std::map<std::string, PopupQueue::Done> dones;
};

using Log = std::vector<std::string>;

// Refusal goes by the queue name and not by the function: a second "ShowStore" is dropped while
// the first shows, a second "ShowBank" while the first waits. The single "signal" shows that store
// and bank belonged to one run.
TEST_F(PopupQueueTest, a_name_that_waits_or_shows_is_refused_and_its_function_never_runs) {
    queue.enqueue("ShowStore", shows("store"));
    queue.enqueue("ShowStore", shows("second store"));  // showing
    queue.enqueue("ShowBank", shows("bank"));
    queue.enqueue("ShowBank", shows("second bank"));  // waiting
    EXPECT_TRUE(queue.isInQueue("ShowStore"));
    EXPECT_TRUE(queue.isInQueue("ShowBank"));
    close("store");
    close("bank");
    EXPECT_EQ(log, (Log{"store", "bank", "signal"}));

    // One function under two names runs twice, one after the other.
    log.clear();
    auto same = shows("same");
    queue.enqueue("RateUs", same);
    queue.enqueue("ShowLevelUp", same);
    close("same");
    close("same");
    EXPECT_EQ(log, (Log{"same", "same", "signal"}));
}

// Position 0 depends on the state of the queue. While A shows, A keeps the front, so the new entry
// lands behind it, just as with position 1; while held, nothing shows yet and the new entry can
// come first. Positions outside the list, such as 7 with two entries or -3, append instead of
// failing.
TEST_F(PopupQueueTest, positions_of_insertion) {
    struct Case {
        const char* label;
        bool held;
        std::optional<int> position;  // none: insertAfter
        Log order;
    };
    const std::vector<Case> cases{
        {"0 while one shows goes second", false, 0, {"A", "new", "B", "signal"}},
        {"0 while held goes first", true, 0, {"new", "A", "B", "signal"}},
        {"after, while one shows", false, 1, {"A", "new", "B", "signal"}},
        {"insertAfter while one shows goes second", false, std::nullopt, {"A", "new", "B", "signal"}},
        {"insertAfter while held goes second", true, std::nullopt, {"A", "new", "B", "signal"}},
        {"past the end appends", false, 7, {"A", "B", "new", "signal"}},
        {"negative appends", false, -3, {"A", "B", "new", "signal"}},
    };
    for (const Case& c : cases) {
        PopupQueue q;
        Log order;
        std::vector<PopupQueue::Done> pending;
        q.popupSignal().add([&](const ValueList&) { order.push_back("signal"); });
        auto shows = [&](std::string name) {
            return [&, name](PopupQueue::Done done) {
                order.push_back(name);
                pending.push_back(std::move(done));
            };
        };
        // Without the hold, enqueueing A opens it immediately, and the insertion meets a showing
        // pop-up. With the hold, A and B both still wait at that moment.
        q.setPaused(c.held);
        q.enqueue("A", shows("A"));
        q.enqueue("B", shows("B"));
        if (c.position) q.insertAt(*c.position, "new", shows("new"));
        else q.insertAfter("new", shows("new"));
        q.setPaused(false);
        // The size is read anew on each pass because closing one pop-up opens the next, which adds
        // its own callback to the list. At the start of the loop there is just the first one.
        for (std::size_t i = 0; i < 3 && i < pending.size(); ++i) pending[i]();
        EXPECT_EQ(order, c.order) << c.label;
    }
}

// With nothing showing there is no entry to go after, so insertAfter behaves like enqueue on an
// idle queue and opens the pop-up before it returns.
TEST_F(PopupQueueTest, insert_after_on_an_idle_queue_calls_the_function_at_once) {
    queue.insertAfter("ShowChallenges", shows("challenges"));
    EXPECT_EQ(log, Log{"challenges"});
    EXPECT_TRUE(queue.waitingForModalPopup());
}

// The done callback arrives while enqueue is still running the function. By the time enqueue
// returns, the entry must be gone and the signal fired, or the queue would wait for a pop-up that
// has already closed.
TEST_F(PopupQueueTest, a_function_done_at_once_ends_the_run_inside_enqueue) {
    queue.enqueue("MessageBox", closesAtOnce("box"));
    EXPECT_EQ(log, (Log{"box", "signal"}));
    EXPECT_FALSE(queue.waitingForModalPopup());
    EXPECT_FALSE(queue.isInQueue("MessageBox"));
}

// An entry in a held queue counts as queued but not as showing, hence isInQueue is true while
// waitingForModalPopup is false. With pop-ups that close at once, the release alone runs A, B and
// the signal; with the others, each close moves the run one step on.
TEST_F(PopupQueueTest, a_held_queue_calls_nothing_until_released_then_runs_both_and_fires_once) {
    for (bool atOnce : {false, true}) {
        log.clear();
        queue.setPaused(true);
        queue.enqueue("A", atOnce ? closesAtOnce("A") : shows("A"));
        queue.enqueue("B", atOnce ? closesAtOnce("B") : shows("B"));
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(queue.waitingForModalPopup());
        EXPECT_TRUE(queue.isInQueue("A"));
        queue.setPaused(false);
        if (!atOnce) {
            EXPECT_EQ(log, Log{"A"});
            EXPECT_TRUE(queue.waitingForModalPopup());
            close("A");
            EXPECT_EQ(log, (Log{"A", "B"}));
            close("B");
        }
        EXPECT_EQ(log, (Log{"A", "B", "signal"})) << atOnce;
        EXPECT_FALSE(queue.isInQueue("B"));
    }
}

// A hold does not close the pop-up that is showing; it stops the next one from opening. Closing A
// therefore ends the run with a signal although B still waits, and the release gives B a run of
// its own with a second signal.
TEST_F(PopupQueueTest, holding_while_one_shows_ends_the_run_after_it_and_a_release_starts_another) {
    queue.enqueue("A", shows("A"));
    queue.enqueue("B", shows("B"));
    queue.setPaused(true);
    EXPECT_TRUE(queue.waitingForModalPopup());
    close("A");
    EXPECT_EQ(log, (Log{"A", "signal"}));
    EXPECT_TRUE(queue.isInQueue("B"));
    EXPECT_FALSE(queue.waitingForModalPopup());
    queue.setPaused(false);
    EXPECT_EQ(log, (Log{"A", "signal", "B"}));
    close("B");
    EXPECT_EQ(log, (Log{"A", "signal", "B", "signal"}));

    // Released while a run is still active: nothing is called at that moment.
    log.clear();
    queue.enqueue("C", shows("C"));
    queue.enqueue("D", shows("D"));
    queue.setPaused(true);
    queue.setPaused(false);
    EXPECT_EQ(log, Log{"C"});
    close("C");
    EXPECT_EQ(log, (Log{"C", "D"}));
}

// The addOnce listener tells a silent clear from a signalled end: it is still unused after clear
// and fires when C's run finishes. Clearing leaves the pause as it was, both when off and when on.
TEST_F(PopupQueueTest, clear_ends_the_run_silently_and_keeps_the_listeners_and_the_pause) {
    int once = 0;
    queue.enqueue("A", shows("A"));
    queue.enqueue("B", shows("B"));
    queue.popupSignal().addOnce([&](const ValueList&) { ++once; });
    queue.clear();
    EXPECT_FALSE(queue.waitingForModalPopup());
    EXPECT_FALSE(queue.isInQueue("A"));
    EXPECT_FALSE(queue.isInQueue("B"));
    EXPECT_FALSE(queue.paused());
    EXPECT_EQ(once, 0);

    queue.enqueue("C", shows("C"));
    close("C");
    EXPECT_EQ(log, (Log{"A", "C", "signal"}));
    EXPECT_EQ(once, 1);

    queue.setPaused(true);
    queue.clear();
    EXPECT_TRUE(queue.paused());
}

// Each done callback belongs to one showing of one entry. If it merely closed whatever is in
// front, the second doneA would close B, and B's callback, outdated by the clear, would close D.
TEST_F(PopupQueueTest, a_done_callback_acts_once_and_not_after_clear) {
    queue.enqueue("A", shows("A"));
    queue.enqueue("B", shows("B"));
    queue.enqueue("C", shows("C"));
    auto doneA = dones.at("A");
    doneA();
    doneA();  // B shows: a second call must not take it away
    EXPECT_EQ(log, (Log{"A", "B"}));
    EXPECT_TRUE(queue.isInQueue("B"));

    queue.clear();
    queue.enqueue("D", shows("D"));
    close("B");  // B went with the clear; D is showing
    EXPECT_EQ(log, (Log{"A", "B", "D"}));
    EXPECT_TRUE(queue.waitingForModalPopup());
    close("D");
    EXPECT_EQ(log, (Log{"A", "B", "D", "signal"}));
}

// The run must already be over when the signal fires; otherwise the pop-up added by the listener
// would be left waiting with nobody to open it. Using addOnce keeps the second signal from
// queueing another level-up.
TEST_F(PopupQueueTest, a_listener_of_the_end_of_a_run_may_start_the_next_run) {
    queue.popupSignal().addOnce([this](const ValueList&) { queue.enqueue("ShowLevelUp", shows("level up")); });
    queue.enqueue("A", shows("A"));
    close("A");
    EXPECT_EQ(log, (Log{"A", "signal", "level up"}));
    EXPECT_TRUE(queue.waitingForModalPopup()) << "the level-up shows";
    queue.enqueue("B", shows("B"));
    EXPECT_EQ(log, (Log{"A", "signal", "level up"})) << "B waits its turn";
    close("level up");
    close("B");
    EXPECT_EQ(log, (Log{"A", "signal", "level up", "B", "signal"}));
}

// A function that throws before calling done would otherwise block the queue for good, so the
// throw itself ends its turn. "Broken" throws after calling done, and its turn must still end just
// once: B opens a single time and stays open until it is closed.
TEST_F(PopupQueueTest, a_function_that_raises_is_reported_and_counts_as_done) {
    auto errors = RecordingErrorReporter::install();
    queue.enqueue("ShowStore", [&](PopupQueue::Done) {
        log.push_back("store");
        throw std::runtime_error("store closed");
    });
    EXPECT_EQ(log, (Log{"store", "signal"}));
    EXPECT_FALSE(queue.waitingForModalPopup());
    ASSERT_EQ(errors->uncaught.size(), 1u);
    EXPECT_NE(errors->uncaught[0].find("store closed"), std::string::npos);

    // In the middle of a run, from a done callback: the next one still runs.
    log.clear();
    queue.enqueue("A", shows("A"));
    queue.enqueue("Broken", [&](PopupQueue::Done done) {
        done();
        throw std::runtime_error("after done");
    });
    queue.enqueue("B", shows("B"));
    close("A");
    EXPECT_EQ(log, (Log{"A", "B"}));
    close("B");
    EXPECT_EQ(log, (Log{"A", "B", "signal"}));
    EXPECT_EQ(errors->uncaught.size(), 2u);
    ErrorReporting::setCurrent(nullptr);
}

// Passes if the call returns normally: the callback has to notice that its queue is gone and leave
// it alone.
TEST_F(PopupQueueTest, a_done_callback_outliving_its_queue_does_nothing) {
    PopupQueue::Done late;
    {
        PopupQueue q;
        q.enqueue("A", [&](PopupQueue::Done done) { late = std::move(done); });
    }
    late();
}

}  // namespace
}  // namespace lumi
