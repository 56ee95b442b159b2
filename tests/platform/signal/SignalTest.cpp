/*
 * Checks how Signal keeps and calls its listeners, mostly by having listeners write short strings
 * to a log and comparing it with the exact calls expected. Plain tests cover adding, removing,
 * owners, connections, failures and priorities. A parameterised group covers listeners that change
 * the signal while it is dispatching: a table arranges the listeners and a shared body dispatches
 * twice, so a change can show in either round. Tests with a throwing listener install an
 * UncaughtErrors hook first and clear it before their locals go away.
 */
#include "platform/signal/Signal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/error/UncaughtErrors.h"
#include "platform/event/ScopedConnection.h"

using namespace lumi;

namespace {

using Log = std::vector<std::string>;

// The log is held by reference, so it must outlive the Listener. Entries start with the name: "l"
// called with 1 writes "l1".
struct Listener {
    explicit Listener(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void onValue(int v) { log.push_back(name + std::to_string(v)); }
    void other(int) { log.push_back(name + "-other"); }
    Log& log;
    std::string name;
};

TEST(SignalTest, listeners_are_called_in_the_order_they_were_added_with_the_values) {
    Signal<int, std::string> s;
    Log log;
    // Takes its string by value while the next listener takes a reference. Both must see "x", so
    // passing it to the first may not use it up.
    s.add([&](int n, std::string t) { log.push_back("a" + std::to_string(n) + t); });
    s.add([&](int n, const std::string& t) { log.push_back("b" + std::to_string(n) + t); });
    s.dispatch(7, "x");
    EXPECT_EQ(log, (Log{"a7x", "b7x"}));
}

TEST(SignalTest, once_listener_runs_one_time_and_is_gone_before_its_call) {
    Signal<> s;
    int calls = 0;
    // Declared ahead of the listener, which captures it by reference and reads it only at
    // dispatch, after addOnce has filled it in.
    Connection c;
    c = s.addOnce([&] {
        ++calls;
        // Checked inside the call, because afterwards a removal before the call would look the
        // same as one after it.
        EXPECT_FALSE(s.hasListener(c));
    });
    EXPECT_TRUE(s.hasListener(c));
    s.dispatch();
    s.dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.numListeners(), 0u);
}

TEST(SignalTest, re_adding_an_object_method_pair_returns_the_existing_registration) {
    Signal<int> s;
    Log log;
    auto l = std::make_shared<Listener>(log, "l");
    Connection first = s.add(l, &Listener::onValue);
    // The same object and method give an equal connection and no second entry, while another
    // method of the object counts separately: three adds leave two listeners.
    Connection again = s.add(l, &Listener::onValue);
    Connection otherMethod = s.add(l, &Listener::other);
    EXPECT_TRUE(first == again);
    EXPECT_FALSE(first == otherMethod);
    EXPECT_EQ(s.numListeners(), 2u);
    s.dispatch(1);
    EXPECT_EQ(log, (Log{"l1", "l-other"}));

    // Lookup and removal work by the pair, without a connection. Removal also ends the connection
    // the first add returned, and a second removal finds nothing and returns false.
    EXPECT_TRUE(s.hasListener(l, &Listener::onValue));
    EXPECT_TRUE(s.remove(l, &Listener::onValue));
    EXPECT_FALSE(s.hasListener(l, &Listener::onValue));
    EXPECT_FALSE(first.connected());
    EXPECT_FALSE(s.remove(l, &Listener::onValue));
}

TEST(SignalTest, adding_a_pair_once_after_adding_it_for_good_is_refused) {
    Signal<int> s;
    Log log;
    auto l = std::make_shared<Listener>(log, "l");
    s.add(l, &Listener::onValue);
    EXPECT_THROW(s.addOnce(l, &Listener::onValue), Error);
    // The refused call leaves the permanent registration in place.
    EXPECT_EQ(s.numListeners(), 1u);
}

TEST(SignalTest, listener_of_a_destroyed_owner_is_never_called_and_is_dropped) {
    Signal<int> s;
    Log log;
    auto method = std::make_shared<Listener>(log, "m");
    auto bound = std::make_shared<int>(0);
    s.add(method, &Listener::onValue);
    // The lambda never uses bound; the pointer is passed as the owner whose lifetime limits the
    // registration.
    s.add(bound, [&](int v) { log.push_back("bound" + std::to_string(v)); });
    s.dispatch(1);
    // These are the last strong references the test holds. If the signal kept its owners alive,
    // the second dispatch would add "m2" and "bound2" to the log.
    method.reset();
    bound.reset();
    s.dispatch(2);
    EXPECT_EQ(log, (Log{"m1", "bound1"}));
    EXPECT_EQ(s.numListeners(), 0u);
}

TEST(SignalTest, scoped_connection_ends_the_registration_with_its_holder) {
    Signal<> s;
    int calls = 0;
    {
        // Leaving the block destroys the holder, so the second dispatch finds no listener and the
        // count stays at 1.
        ScopedConnection c = s.add([&] { ++calls; });
        s.dispatch();
    }
    s.dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(s.numListeners(), 0u);
}

TEST(SignalTest, connection_outliving_its_signal_reads_as_disconnected) {
    Connection c;
    {
        Signal<> s;
        c = s.add([] {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    c.disconnect();  // harmless
}

TEST(SignalTest, a_failing_listener_is_reported_and_the_others_still_run) {
    std::vector<std::string> reported;
    // The hook captures a local vector, so it has to be cleared before this test returns.
    UncaughtErrors::setHook([&](const UncaughtError& e) { reported.push_back(e.message); });
    Signal<> s;
    int after = 0;
    // The throwing listener comes first, so after reaches 1 only if the dispatch carries on past
    // the exception.
    s.add([] { throw std::runtime_error("listener broke"); });
    s.add([&] { ++after; });
    s.dispatch();
    UncaughtErrors::setHook(nullptr);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(reported, (std::vector<std::string>{"listener broke"}));
}

TEST(SignalTest, remove_all_and_foreign_connections) {
    Signal<> a;
    Signal<> b;
    Connection ca = a.add([] {});
    a.add([] {});
    // A connection means something only to the signal that made it: b neither finds nor removes
    // a's listener.
    EXPECT_FALSE(b.hasListener(ca));
    EXPECT_FALSE(b.remove(ca));
    a.removeAll();
    EXPECT_EQ(a.numListeners(), 0u);
    EXPECT_FALSE(ca.connected());
}

TEST(SignalTest, empty_listener_or_dead_owner_is_refused) {
    Signal<> s;
    EXPECT_THROW(s.add(Signal<>::Listener{}), Error);
    // A default weak_ptr is already expired, like one whose owner died before the add.
    std::weak_ptr<int> gone;
    EXPECT_THROW(s.add(gone, [] {}), Error);
}

// Changes made while a dispatch runs. Listeners "a" and "b" are added in that order; each row
// makes "a" (or a once-listener put first) change the signal, then dispatches twice.
struct Fixture {
    // Held by pointer so that a listener can destroy the signal in mid-dispatch with reset().
    std::unique_ptr<Signal<>> signal = std::make_unique<Signal<>>();
    Log log;
    Connection a;
    // Stays disconnected unless a row adds "b" itself.
    Connection b;
};

// The two logs are what each dispatch writes by itself, since the log is cleared between them.
struct ChangeCase {
    const char* name;
    std::function<void(Fixture&)> arrange;
    Log first;
    Log second;
};

class ChangeDuringDispatch : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ChangeDuringDispatch, follows_the_rule) {
    const ChangeCase& c = GetParam();
    Fixture f;
    c.arrange(f);
    // Added after arrange, "b" comes behind "a". A row that has already connected f.b is left
    // alone, so "b" is not registered twice.
    if (!f.b.connected() && f.signal) f.b = f.signal->add([&f] { f.log.push_back("b"); });
    f.signal->dispatch();
    EXPECT_EQ(f.log, c.first);
    f.log.clear();
    // The row that destroys the emitter leaves a null pointer here, and its second log is expected
    // to be empty.
    if (f.signal) f.signal->dispatch();
    EXPECT_EQ(f.log, c.second);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChangeDuringDispatch,
    ::testing::Values(
        ChangeCase{"added_during_dispatch_waits_for_the_next",
                   [](Fixture& f) {
                       // The flag lives in the listener between calls, so "c" is registered once,
                       // in the first dispatch, and first runs in the second.
                       f.a = f.signal->add([&f, added = false]() mutable {
                           f.log.push_back("a");
                           if (!added) f.signal->add([&f] { f.log.push_back("c"); });
                           added = true;
                       });
                   },
                   {"a", "b"},
                   {"a", "b", "c"}},
        ChangeCase{"removed_later_listener_is_not_called",
                   [](Fixture& f) {
                       // f.b is still empty when this lambda is made. It is read through f at
                       // dispatch, after the statement below has filled it.
                       f.a = f.signal->add([&f] {
                           f.log.push_back("a");
                           f.b.disconnect();
                       });
                       f.b = f.signal->add([&f] { f.log.push_back("b"); });
                   },
                   {"a"},
                   {"a"}},
        ChangeCase{"listener_removing_itself",
                   [](Fixture& f) {
                       f.a = f.signal->add([&f] {
                           f.log.push_back("a");
                           f.signal->remove(f.a);
                       });
                   },
                   {"a", "b"},
                   {"b"}},
        ChangeCase{"once_listener_dispatching_again_is_not_reentered",
                   [](Fixture& f) {
                       // The inner dispatch skips the running once-listener and reaches "b"; the
                       // outer one then goes on to "b" as well, giving once, b, b. The next
                       // dispatch has only "b" left.
                       f.a = f.signal->addOnce([&f] {
                           f.log.push_back("once");
                           f.signal->dispatch();
                       });
                   },
                   {"once", "b", "b"},
                   {"b"}},
        ChangeCase{"remove_all_during_dispatch_stops_the_rest",
                   [](Fixture& f) {
                       f.a = f.signal->add([&f] {
                           f.log.push_back("a");
                           f.signal->removeAll();
                       });
                       f.b = f.signal->add([&f] { f.log.push_back("b"); });
                   },
                   {"a"},
                   {}},
        ChangeCase{"emitter_destroyed_inside_a_listener_ends_the_dispatch",
                   [](Fixture& f) {
                       // The signal is deleted while its own dispatch is still on the call stack,
                       // so dispatch has to return without calling "b" or using the signal's
                       // members again.
                       f.a = f.signal->add([&f] {
                           f.log.push_back("a");
                           f.signal.reset();
                       });
                       f.b = f.signal->add([&f] { f.log.push_back("b"); });
                   },
                   {"a"},
                   {}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(SignalTest, a_reporting_dispatch_counts_failing_listeners_and_stops_when_asked) {
    Signal<int> s;
    Log log;
    std::vector<std::string> reported;
    UncaughtErrors::setHook([&](const UncaughtError& e) { reported.push_back(e.message); });
    bool stop = false;
    s.add([&](int) {
        log.push_back("a");
        throw std::runtime_error("a broke");
    });
    s.add([&](int) { log.push_back("b"); });
    s.add([&](int) {
        log.push_back("c");
        stop = true;
    });
    s.add([&](int) { log.push_back("d"); });
    // The predicate is asked between listeners: "a" fails and is counted, "b" runs, "c" sets stop,
    // and "d" is not reached. The trailing 1 is the value passed to the listeners.
    const DispatchReport report = s.dispatchUntil([&](const DispatchReport&) { return stop; }, 1);
    EXPECT_EQ(report.failures, 1u);
    EXPECT_EQ(log, (Log{"a", "b", "c"}));
    EXPECT_EQ(reported, (std::vector<std::string>{"a broke"}));
    // Stopping ends that dispatch only: every listener is still registered. The report so far
    // lets a caller stop at the first failure.
    EXPECT_EQ(s.numListeners(), 4u);
    log.clear();
    // This predicate ignores stop, which is still true, and looks at the failure count instead:
    // "a" throws, the count becomes 1, and "b" is not called.
    s.dispatchUntil([](const DispatchReport& r) { return r.failures > 0; }, 2);
    UncaughtErrors::setHook(nullptr);
    EXPECT_EQ(log, (Log{"a"}));
}

}  // namespace

// Priority 5 gives b5 then d5, with or without an owner. An add without a priority ranks as 0, so
// a0, c0 and f0 keep their order, and -1 comes last.
TEST(SignalTest, higher_priorities_are_called_first_and_ties_keep_the_order_they_were_added_in) {
    Signal<int> s;
    Log log;
    auto owner = std::make_shared<int>(0);
    s.add([&](int) { log.push_back("a0"); });
    s.add([&](int) { log.push_back("b5"); }, 5);
    s.add([&](int) { log.push_back("c0"); });
    s.add(owner, [&](int) { log.push_back("d5"); }, 5);
    s.add([&](int) { log.push_back("e-1"); }, -1);
    s.add([&](int) { log.push_back("f0"); }, 0);
    s.dispatch(1);
    EXPECT_EQ(log, (Log{"b5", "d5", "a0", "c0", "f0", "e-1"}));
}

TEST(SignalTest, a_higher_priority_listener_added_during_a_dispatch_waits_for_the_next_one) {
    Signal<int> s;
    Log log;
    Connection late;
    s.add([&](int) {
        log.push_back("a");
        // An empty connection reads as disconnected, so the first dispatch adds "late"; the second
        // finds it connected and adds nothing. Priority 9 would put it ahead of "a", yet it may
        // not join the dispatch already running.
        if (!late.connected()) late = s.add([&](int) { log.push_back("late"); }, 9);
    });
    s.add([&](int) { log.push_back("b"); });
    s.dispatch(1);
    EXPECT_EQ(log, (Log{"a", "b"}));
    EXPECT_TRUE(s.hasListener(late));
    log.clear();
    s.dispatch(2);
    EXPECT_EQ(log, (Log{"late", "a", "b"}));
    EXPECT_TRUE(s.remove(late));
    log.clear();
    // Removal left late disconnected, so "a" registers it afresh here, and again it has to wait.
    s.dispatch(3);
    EXPECT_EQ(log, (Log{"a", "b"}));
}
