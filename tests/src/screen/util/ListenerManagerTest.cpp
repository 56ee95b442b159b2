/*
 * Checks the bookkeeping of ListenerManager, which subscribes listeners to signals and event
 * dispatchers and keeps a record of each, so that they can be removed singly, all at once, or when
 * the manager dies. The tests compare two things after each step: how many records remain, and
 * which listeners still run on a dispatch. A record and its subscription can part ways, since a
 * one-time listener that has fired keeps its record until it is removed.
 */
#include "screen/util/ListenerManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/signals/BaseSignal.h"
#include "platform/error/Error.h"
#include "platform/event/EventDispatcher.h"

using namespace lumi;

namespace {

struct Fixture {
    // Declared first and so destroyed last: the manager is torn down after the signal and the
    // dispatcher its records refer to.
    ListenerManager manager;
    BaseSignal signal{"Tick"};
    EventDispatcher dispatcher;
    std::vector<std::string> calls;

    // The listener captures this, so a Fixture must not be copied or moved once one is made. Keep
    // the returned handle when the listener is to be removed later, as removal looks for the same
    // one.
    ListenerManager::SignalListener signalNamed(std::string name) {
        return ListenerManager::signalListener([this, name](const ValueList&) { calls.push_back(name); });
    }
    ListenerManager::EventListener<> eventNamed(std::string name) {
        return ListenerManager::eventListener([this, name](Event&) { calls.push_back(name); });
    }
};

}  // namespace

TEST(ListenerManagerTest, a_once_listener_runs_once_and_stays_recorded) {
    Fixture f;
    f.manager.addOnceListener(f.signal, f.signalNamed("once"));
    f.signal.dispatch();
    f.signal.dispatch();
    // The second dispatch adds nothing, yet the record below is still counted: firing ends the
    // subscription, not the record.
    EXPECT_EQ(f.calls, std::vector<std::string>{"once"});
    EXPECT_TRUE(f.manager.hasSignalListener(f.signal));
    EXPECT_EQ(f.manager.signalRecordCount(), 1u);
}

TEST(ListenerManagerTest, identical_adds_keep_two_records_and_one_removal_drops_the_first) {
    Fixture f;
    auto listener = f.signalNamed("a");
    f.manager.addSignalListener(f.signal, listener);
    f.manager.addSignalListener(f.signal, listener);
    EXPECT_EQ(f.manager.signalRecordCount(), 2u);

    // Each removal undoes one add: the records go from 2 to 1, and the next dispatch calls the
    // listener once instead of twice.
    f.manager.removeSignalListener(f.signal, listener);
    EXPECT_EQ(f.manager.signalRecordCount(), 1u);
    EXPECT_TRUE(f.manager.hasSignalListener(f.signal));
    f.signal.dispatch();
    EXPECT_EQ(f.calls.size(), 1u);  // the first subscription went with its record

    f.manager.removeSignalListener(f.signal, listener);
    EXPECT_FALSE(f.manager.hasSignalListener(f.signal));
    f.signal.dispatch();
    EXPECT_EQ(f.calls.size(), 1u);
}

TEST(ListenerManagerTest, has_signal_listener_asks_for_the_signal_whatever_the_listener) {
    Fixture f;
    BaseSignal other("Other");
    EXPECT_FALSE(f.manager.hasSignalListener(f.signal));
    // A bare lambda leaves the caller no handle for removing it singly, so it stays until
    // removeAll or the end of the manager.
    f.manager.addSignalListener(f.signal, [](const ValueList&) {});
    EXPECT_TRUE(f.manager.hasSignalListener(f.signal));
    EXPECT_FALSE(f.manager.hasSignalListener(other));
    f.manager.removeAll();
    EXPECT_FALSE(f.manager.hasSignalListener(f.signal));
}

TEST(ListenerManagerTest, event_removal_matches_dispatcher_type_and_listener) {
    struct Row {
        const char* what;
        bool sameDispatcher;
        const char* type;
        bool sameListener;
        bool removed;
    };
    // One row matches in full and each of the others differs in a single part, so a failure names
    // the part that was not compared.
    const Row rows[] = {
        {"all three match", true, "click", true, true},
        {"another event type", true, "touch", true, false},
        {"another dispatcher", false, "click", true, false},
        {"another listener", true, "click", false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Made anew for each row, so neither records nor calls carry over from the row before.
        Fixture f;
        EventDispatcher otherDispatcher;
        auto listener = f.eventNamed("click");
        auto otherListener = f.eventNamed("other");
        f.manager.addEventListener(f.dispatcher, "click", listener);
        f.manager.removeEventListener(row.sameDispatcher ? f.dispatcher : otherDispatcher, row.type,
                                      row.sameListener ? listener : otherListener);
        // The record and the actual call are checked separately, because a record could be dropped
        // while its subscription lived on.
        EXPECT_EQ(f.manager.eventRecordCount(), row.removed ? 0u : 1u);
        f.dispatcher.dispatchEventWith("click");
        EXPECT_EQ(f.calls.size(), row.removed ? 0u : 1u);
    }
}

TEST(ListenerManagerTest, one_event_removal_touches_the_first_match_only) {
    Fixture f;
    auto listener = f.eventNamed("click");
    f.manager.addEventListener(f.dispatcher, "click", listener);
    f.manager.addEventListener(f.dispatcher, "click", listener);
    // Two identical records exist, and the one left must still be subscribed, as the single call
    // below shows.
    f.manager.removeEventListener(f.dispatcher, "click", listener);
    EXPECT_EQ(f.manager.eventRecordCount(), 1u);
    f.dispatcher.dispatchEventWith("click");
    EXPECT_EQ(f.calls.size(), 1u);
}

TEST(ListenerManagerTest, remove_all_silences_every_record_and_the_manager_records_again) {
    Fixture f;
    BaseSignal gone("Gone");
    f.manager.addEventListener(f.dispatcher, "click", f.eventNamed("event"));
    f.manager.addEventListener<Event>(f.dispatcher, "touch", [&](Event&) { f.calls.push_back("plain event"); });
    f.manager.addSignalListener(f.signal, f.signalNamed("signal"));
    f.manager.addOnceListener(f.signal, f.signalNamed("once"));
    // The returned connection lets a caller end the subscription without the manager, which keeps
    // its record all the same.
    auto dropped = f.manager.addSignalListener(gone, f.signalNamed("dropped elsewhere"));
    f.signal.dispatch();  // the once record has fired and stays
    dropped.disconnect();
    // The dispatch above ran both listeners on the signal; clearing makes the later check see only
    // calls made after the removal.
    f.calls.clear();

    // By now the records include a one-time listener that has fired and a connection that is
    // already closed, and removeAll has to cope with both. The second call finds nothing left and
    // changes nothing.
    f.manager.removeAll();
    f.manager.removeAll();
    EXPECT_EQ(f.manager.eventRecordCount(), 0u);
    EXPECT_EQ(f.manager.signalRecordCount(), 0u);
    f.signal.dispatch();
    gone.dispatch();
    f.dispatcher.dispatchEventWith("click");
    f.dispatcher.dispatchEventWith("touch");
    EXPECT_TRUE(f.calls.empty());

    // removeAll empties the manager but does not retire it: a new listener is subscribed and
    // called as before.
    f.manager.addSignalListener(f.signal, f.signalNamed("again"));
    f.signal.dispatch();
    EXPECT_EQ(f.calls, std::vector<std::string>{"again"});
}

TEST(ListenerManagerTest, remove_all_on_an_empty_manager_does_nothing_and_ends_every_connection) {
    Fixture f;
    ListenerManager empty;
    // With no records there is nothing to disconnect, and the counts stay at 0.
    empty.removeAll();
    EXPECT_EQ(empty.eventRecordCount() + empty.signalRecordCount(), 0u);

    auto first = f.manager.addEventListener(f.dispatcher, "a", f.eventNamed("a"));
    auto second = f.manager.addEventListener(f.dispatcher, "b", f.eventNamed("b"));
    auto third = f.manager.addSignalListener(f.signal, f.signalNamed("s"));
    f.manager.removeAll();
    // The handles given out earlier see the removal too, so a caller holding one can tell that its
    // subscription has ended.
    EXPECT_FALSE(first.connected());
    EXPECT_FALSE(second.connected());
    EXPECT_FALSE(third.connected());
}

TEST(ListenerManagerTest, typed_signals_are_recorded_like_dynamic_ones) {
    ListenerManager manager;
    Signal<int> signal;
    int sum = 0;
    auto listener = ListenerManager::typedListener<int>([&](int v) { sum += v; });
    manager.addSignalListener(signal, listener);
    // The last argument makes this a one-time listener, and the factor 10 makes its calls visible
    // in the sum.
    manager.addSignalListener<int>(signal, [&](int v) { sum += 10 * v; }, true);
    signal.dispatch(1);
    signal.dispatch(1);
    // The first dispatch adds 1 + 10 and the second only 1, which gives 12; a one-time listener
    // that ran twice would make it 22.
    EXPECT_EQ(sum, 12);
    EXPECT_TRUE(manager.hasSignalListener(signal));
    // Only the record with this listener goes, so the signal still counts as listened to until
    // removeAll.
    manager.removeSignalListener(signal, listener);
    EXPECT_TRUE(manager.hasSignalListener(signal));  // the fired one-time record
    manager.removeAll();
    EXPECT_FALSE(manager.hasSignalListener(signal));
}

TEST(ListenerManagerTest, an_empty_listener_is_refused_without_a_record) {
    Fixture f;
    // Each kind of empty listener is refused with an Error at the add, not later at a dispatch,
    // and the counts below show that no half-made record stays behind.
    EXPECT_THROW(f.manager.addSignalListener(f.signal, ListenerManager::SignalListener{}), Error);
    EXPECT_THROW(f.manager.addSignalListener(f.signal, DynamicSignal::Listener{}), Error);
    EXPECT_THROW(f.manager.addEventListener(f.dispatcher, "click", ListenerManager::EventListener<>{}), Error);
    EXPECT_EQ(f.manager.signalRecordCount() + f.manager.eventRecordCount(), 0u);
}

TEST(ListenerManagerTest, a_dying_manager_leaves_nothing_subscribed) {
    BaseSignal signal("Tick");
    int calls = 0;
    {
        ListenerManager manager;
        manager.addSignalListener(signal, [&](const ValueList&) { ++calls; });
    }
    signal.dispatch();
    EXPECT_EQ(calls, 0);
}
