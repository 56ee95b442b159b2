/*
 * Pins down the rules of EventDispatcher: the order of listeners, changes made during a dispatch,
 * identity and lifetime of listeners, and bubbling through parents. Listeners append to a log or a
 * counter, and since dispatch is synchronous the test reads the result right after the call. Tests
 * of changes under way share one table, while bubbling tests share a chain of three nodes. The
 * fixtures divert uncaught errors into a list, because a throwing listener is reported rather than
 * passed on to the caller.
 */
#include "platform/event/EventDispatcher.h"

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

// A dispatcher in a chain, standing in for a display tree.
class Node : public EventDispatcher {
public:
    // Owning links run upwards only. A parent holds nothing of its children here, so no ownership
    // cycle arises.
    std::shared_ptr<Node> parent;

protected:
    // The dispatcher asks this hook for the next object on the way up; a null parent ends the
    // path.
    std::shared_ptr<EventDispatcher> bubbleParent() const override { return parent; }
};

// Serves the tests in which a listener is a method on a shared object rather than a lambda.
class Receiver {
public:
    // Must be set before the first event arrives, since onPing writes through it without a check.
    std::vector<std::string>* log = nullptr;
    void onPing(Event&) { log->push_back("receiver"); }
};

class ErrorHook : public ::testing::Test {
protected:
    void SetUp() override {
        UncaughtErrors::setHook([this](const UncaughtError& e) { errors.push_back(e.message); });
    }
    // The hook captures this and is process-wide, so it has to be gone before the fixture is
    // destroyed.
    void TearDown() override { UncaughtErrors::setHook(nullptr); }
    std::vector<std::string> errors;
};

using EventDispatcherTest = ErrorHook;

}  // namespace

TEST_F(EventDispatcherTest, listeners_run_in_the_order_added) {
    auto d = std::make_shared<EventDispatcher>();
    std::vector<int> calls;
    // The index is captured by value; a reference would refer to a loop variable that no longer
    // exists when the listeners run.
    for (int i = 0; i < 5; ++i) d->addEventListener("ping", [&, i](Event&) { calls.push_back(i); });
    d->dispatchEventWith("ping");
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Every change made from inside a dispatch, in one table: what A (the first listener) does,
// and which listeners run in that dispatch and in the next.
struct DispatchChange {
    // Doubles as the suffix of the generated test name, so it must be unique within the table and
    // made of letters, digits and underscores.
    const char* name;
    // Receives the dispatcher pointer by reference so that a row can release it, plus the
    // connections of A, B and C in that order and the shared log.
    std::function<void(std::shared_ptr<EventDispatcher>&, std::vector<Connection>&, std::vector<std::string>&)> inA;
    // Expected log of the dispatch in which the change is made, including what nested dispatches
    // add.
    std::vector<std::string> first;
    // Expected log of the following dispatch, in which A only logs itself.
    std::vector<std::string> second;
};

class ChangesDuringDispatch : public ::testing::TestWithParam<DispatchChange> {};

TEST_P(ChangesDuringDispatch, follow_the_rules) {
    const DispatchChange& row = GetParam();
    auto d = std::make_shared<EventDispatcher>();
    std::vector<std::string> log;
    // Sized up front, because listener A passes the vector to the row, which picks connections by
    // index.
    std::vector<Connection> connections(3);
    bool acted = false;
    connections[0] = d->addEventListener("ping", [&](Event&) {
        log.push_back("A");
        if (!acted) {
            // Set before the change runs, so A cannot repeat it if the row leads to another "ping"
            // dispatch.
            acted = true;
            row.inA(d, connections, log);
        }
    });
    connections[1] = d->addEventListener("ping", [&](Event&) { log.push_back("B"); });
    connections[2] = d->addEventListener("ping", [&](Event&) { log.push_back("C"); });

    // A second owner lets the test dispatch again even when the row has reset d.
    std::shared_ptr<EventDispatcher> keep = d;
    keep->dispatchEventWith("ping");
    EXPECT_EQ(log, row.first);
    log.clear();
    keep->dispatchEventWith("ping");
    EXPECT_EQ(log, row.second);
}

// The rows differ in when a change takes effect. A listener added during a dispatch waits for the
// next one, and a disconnected one is skipped at once. removeAllEventListeners lets B and C
// finish, whereas removeEventListeners for the running type stops after A.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangesDuringDispatch,
    ::testing::Values(
        DispatchChange{"added_listener_waits_for_the_next_dispatch",
                       [](auto& d, auto&, auto& log) { d->addEventListener("ping", [&log](Event&) { log.push_back("D"); }); },
                       {"A", "B", "C"}, {"A", "B", "C", "D"}},
        DispatchChange{"removed_later_listener_is_not_called",
                       [](auto&, auto& c, auto&) { c[2].disconnect(); }, {"A", "B"}, {"A", "B"}},
        DispatchChange{"listener_removing_itself_runs_once",
                       [](auto&, auto& c, auto&) { c[0].disconnect(); }, {"A", "B", "C"}, {"B", "C"}},
        DispatchChange{"removing_every_listener_waits_until_the_dispatch_ends",
                       [](auto& d, auto&, auto&) { d->removeAllEventListeners(); }, {"A", "B", "C"}, {}},
        DispatchChange{"releasing_the_dispatcher_keeps_it_alive_until_the_dispatch_ends",
                       [](auto& d, auto&, auto&) { d.reset(); }, {"A", "B", "C"}, {"A", "B", "C"}},
        DispatchChange{"a_once_listener_is_gone_before_it_dispatches_again",
                       [](auto& d, auto&, auto& log) {
                           // The dispatcher stores this listener, so capturing a shared pointer
                           // would make it own itself. The lock below succeeds because the test
                           // still holds keep.
                           std::weak_ptr<EventDispatcher> weak = d;
                           d->addEventListenerOnce("ping", [&log, weak](Event&) {
                               log.push_back("D");
                               // The nested dispatch logs A, B, C without another D. The once
                               // listener therefore has to be removed before it is called;
                               // otherwise it would call itself without end.
                               weak.lock()->dispatchEventWith("ping");
                           });
                       },
                       {"A", "B", "C"}, {"A", "B", "C", "D", "A", "B", "C"}},
        DispatchChange{"adding_many_other_types_moves_the_type_lists_under_the_dispatch",
                       [](auto& d, auto&, auto& log) {
                           // Forty new types make the dispatcher's collection of listener lists
                           // grow while the "ping" list is being walked. A position or reference
                           // that growth invalidates would break the rest of this dispatch.
                           for (int i = 0; i < 40; ++i) d->addEventListener("other" + std::to_string(i), [](Event&) {});
                           // Added after the growth, D must still land in the list for "ping" and
                           // wait for the next dispatch like any other addition.
                           d->addEventListener("ping", [&log](Event&) { log.push_back("D"); });
                       },
                       {"A", "B", "C"}, {"A", "B", "C", "D"}},
        DispatchChange{"emptying_another_type_keeps_this_types_list_in_place",
                       [](auto& d, auto&, auto& log) {
                           d->addEventListener("pong", [](Event&) {});
                           // Empties one type while another is being dispatched, then fills it
                           // again. The walk over "ping" has to go on with B and C as if nothing
                           // had moved.
                           d->removeEventListeners("pong");
                           d->addEventListener("pong", [&log](Event&) { log.push_back("pong"); });
                           // No "pong" dispatch is running when its listener is added, so the
                           // listener is heard at once, between A and B.
                           d->dispatchEventWith("pong");
                       },
                       {"A", "pong", "B", "C"}, {"A", "B", "C"}},
        DispatchChange{"removing_one_type_inside_its_dispatch",
                       [](auto& d, auto&, auto&) { d->removeEventListeners("ping"); }, {"A"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventDispatcherTest, a_receiver_method_added_twice_is_one_listener) {
    auto d = std::make_shared<EventDispatcher>();
    std::vector<std::string> log;
    auto r = std::make_shared<Receiver>();
    r->log = &log;
    Connection c1 = d->addEventListener("ping", r, &Receiver::onPing);
    Connection c2 = d->addEventListener("ping", r, &Receiver::onPing);
    // Receiver and method together identify a listener, so the second call returns a connection to
    // the existing one instead of adding another.
    EXPECT_TRUE(c1 == c2);
    d->dispatchEventWith("ping");
    EXPECT_EQ(log.size(), 1u);

    EXPECT_TRUE(d->removeEventListener("ping", r, &Receiver::onPing));
    // One removal is enough despite two additions, and a removal that finds nothing returns false.
    EXPECT_FALSE(d->removeEventListener("ping", r, &Receiver::onPing));
    d->dispatchEventWith("ping");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventDispatcherTest, a_dead_receiver_is_skipped_and_dropped) {
    auto d = std::make_shared<EventDispatcher>();
    std::vector<std::string> log;
    auto r = std::make_shared<Receiver>();
    r->log = &log;
    d->addEventListener("ping", r, &Receiver::onPing);
    // This was the last owner: the dispatcher does not keep receivers alive. hasEventListener
    // already answers false here, before any dispatch has come across the dead entry.
    r.reset();
    EXPECT_FALSE(d->hasEventListener("ping"));
    d->dispatchEventWith("ping");
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, plain_callables_have_no_identity_and_are_named_by_their_connection) {
    auto d = std::make_shared<EventDispatcher>();
    int calls = 0;
    auto f = [&](Event&) { ++calls; };
    Connection a = d->addEventListener("ping", f);
    // The same lambda is added again and becomes a second listener, because callables cannot be
    // compared. Only the connection returned by addEventListener can single one out.
    d->addEventListener("ping", f);
    d->dispatchEventWith("ping");
    EXPECT_EQ(calls, 2);
    a.disconnect();
    EXPECT_FALSE(a.connected());
    d->dispatchEventWith("ping");
    // The first dispatch made 2 calls. After one listener is disconnected the next dispatch adds
    // 1, which gives 3.
    EXPECT_EQ(calls, 3);
}

TEST_F(EventDispatcherTest, connections_outlive_their_dispatcher_safely) {
    Connection c;
    {
        // This dispatcher lives on the stack, so adding a listener must not require shared
        // ownership.
        EventDispatcher d;
        c = d.addEventListener("ping", [](Event&) {});
        EXPECT_TRUE(c.connected());
    }
    EXPECT_FALSE(c.connected());
    // Disconnecting after the dispatcher has gone must do nothing rather than reach into freed
    // memory.
    c.disconnect();
}

TEST_F(EventDispatcherTest, scoped_connection_disconnects_when_its_owner_goes) {
    auto d = std::make_shared<EventDispatcher>();
    int calls = 0;
    {
        // The plain Connection converts into a scoped one, which ends the listener with this
        // block; an ordinary Connection would leave it in place.
        ScopedConnection scoped = d->addEventListener("ping", [&](Event&) { ++calls; });
        d->dispatchEventWith("ping");
    }
    d->dispatchEventWith("ping");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(d->hasEventListener("ping"));
}

TEST_F(EventDispatcherTest, a_throwing_listener_is_reported_and_the_next_still_runs) {
    auto d = std::make_shared<EventDispatcher>();
    bool second = false;
    d->addEventListener("ping", [](Event&) { throw std::runtime_error("listener broke"); });
    d->addEventListener("ping", [&](Event&) { second = true; });
    d->dispatchEventWith("ping");
    // An exception ends only the listener that threw it. It goes to the uncaught error hook, and
    // the walk continues with the next listener.
    EXPECT_TRUE(second);
    EXPECT_EQ(errors, (std::vector<std::string>{"listener broke"}));
}

namespace {
// A subclass under the same type text as the plain "ping" event, so that only the class tells the
// two apart.
class PingEvent : public Event {
public:
    explicit PingEvent(int n) : Event("ping"), n(n) {}
    int n;
};
}  // namespace

TEST_F(EventDispatcherTest, typed_listeners_see_only_their_event_class_and_data_travels) {
    auto d = std::make_shared<EventDispatcher>();
    std::vector<int> typed;
    std::vector<std::string> plain;
    d->addEventListener<PingEvent>("ping", [&](PingEvent& e) { typed.push_back(e.n); });
    d->addEventListener("ping", [&](Event& e) { plain.push_back(std::string(e.data().asString().value_or("-"))); });
    PingEvent e(7);
    d->dispatchEvent(e);
    // Makes a plain Event of the same type. The typed listener must skip it, since casting it to
    // PingEvent would be invalid.
    d->dispatchEventWith("ping", false, "hello");
    EXPECT_EQ(typed, (std::vector<int>{7}));
    // The PingEvent carries no data, so the fallback "-" is logged; the second event brings its
    // string along.
    EXPECT_EQ(plain, (std::vector<std::string>{"-", "hello"}));
}

TEST_F(EventDispatcherTest, prevent_default_is_reported_to_the_dispatcher) {
    auto d = std::make_shared<EventDispatcher>();
    // Without listeners nobody can object, so the result is true. False means that some listener
    // called preventDefault.
    EXPECT_TRUE(d->dispatchEventWith("key"));
    d->addEventListener("key", [](Event& e) { e.preventDefault(); });
    EXPECT_FALSE(d->dispatchEventWith("key"));
}

// Links leaf to middle to root and gives each node two listeners, so a log shows both how far an
// event climbed and whether an object finished its own listeners.
class Bubbling : public ErrorHook {
protected:
    void SetUp() override {
        ErrorHook::SetUp();
        root = std::make_shared<Node>();
        middle = std::make_shared<Node>();
        leaf = std::make_shared<Node>();
        middle->parent = root;
        leaf->parent = middle;
        for (auto& [node, name] : {std::pair{leaf, "leaf"}, {middle, "middle"}, {root, "root"}}) {
            std::string n = name;
            // A raw pointer is enough for comparing identity. A captured shared pointer would be
            // stored inside the node's own listener and keep the node alive.
            auto* raw = node.get();
            node->addEventListener("tap", [this, n, raw](Event& e) {
                // The target stays the node the event was dispatched on, whereas the current
                // target moves with each step; both are compared with the node that owns the
                // listener.
                log.push_back(n + (e.target() == raw ? ":own" : ":child"));
                if (e.currentTarget() != raw) log.push_back("wrong current target");
            });
            node->addEventListener("tap", [this, n](Event&) { log.push_back(n + "2"); });
        }
    }
    std::shared_ptr<Node> root, middle, leaf;
    std::vector<std::string> log;
};

TEST_F(Bubbling, travels_from_the_target_up_the_parents) {
    leaf->dispatchEventWith("tap", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:own", "leaf2", "middle:child", "middle2", "root:child", "root2"}));
}

TEST_F(Bubbling, a_non_bubbling_event_stays_on_its_target) {
    leaf->dispatchEventWith("tap", false);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:own", "leaf2"}));
}

TEST_F(Bubbling, stop_propagation_finishes_the_current_object) {
    // Runs after the two listeners from SetUp, since it was added last. The event then goes no
    // further, so root's entries are missing.
    middle->addEventListener("tap", [](Event& e) { e.stopPropagation(); });
    leaf->dispatchEventWith("tap", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:own", "leaf2", "middle:child", "middle2"}));
}

TEST_F(Bubbling, stop_immediate_propagation_ends_at_once) {
    auto fresh = std::make_shared<Node>();
    // The new node has none of the SetUp listeners but does lead to root, so an event that went on
    // climbing would show up as "root:child".
    fresh->parent = root;
    fresh->addEventListener("tap", [this](Event& e) {
        log.push_back("first");
        e.stopImmediatePropagation();
    });
    fresh->addEventListener("tap", [this](Event&) { log.push_back("second"); });
    fresh->dispatchEventWith("tap", true);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

TEST_F(Bubbling, a_bubbling_dispatch_started_by_a_listener_keeps_a_path_of_its_own) {
    auto side = std::make_shared<Node>();
    auto sideLeaf = std::make_shared<Node>();
    sideLeaf->parent = side;
    side->addEventListener("ring", [this](Event&) { log.push_back("side ring"); });
    // Starts a second bubbling dispatch while the first is still on leaf. If both shared one path
    // buffer, the inner run would overwrite the way to middle and root.
    leaf->addEventListener("tap", [&](Event&) { sideLeaf->dispatchEventWith("ring", true); });
    middle->addEventListener("tap", [this](Event&) { log.push_back("middle3"); });
    leaf->dispatchEventWith("tap", true);
    // The inner event finishes completely, up to "side ring", before the outer one moves on from
    // leaf to middle.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:own", "leaf2", "side ring", "middle:child", "middle2", "middle3",
                                             "root:child", "root2"}));
}

TEST_F(EventDispatcherTest, an_event_keeps_its_own_type_text_whatever_its_length) {
    // Covers a short text and one of 37 characters, which exceeds the inline buffers of the usual
    // string implementations and so needs heap storage.
    for (std::string name : {std::string("tap"), std::string("aTypeNameLongerThanAnyInlineBuffer_") + "42"}) {
        const std::string expected = name;
        Event event(name, true);
        // Overwrites the source string after construction; an event that merely pointed at it
        // would now report the new text.
        name.assign("changed after the event was made");
        Event copy = event;
        EXPECT_EQ(event.type(), expected);
        EXPECT_EQ(copy.type(), expected);
        EXPECT_TRUE(copy.bubbles());
        // Assigning to the copy must replace its text and leave the original alone, so the two may
        // not share storage that changes.
        copy = Event("other");
        EXPECT_EQ(copy.type(), "other");
        EXPECT_EQ(event.type(), expected);

        auto d = std::make_shared<EventDispatcher>();
        int heard = 0;
        d->addEventListener(expected, [&](Event& e) { heard += e.type() == expected; });
        d->dispatchEvent(event);
        // Passes a temporary that lives until the end of this statement, long enough for the
        // listener to compare the type during the dispatch.
        d->dispatchEventWith(std::string(expected));
        // One hit comes from the prepared event and one from the dispatch by name.
        EXPECT_EQ(heard, 2) << expected;
    }
}

TEST_F(Bubbling, the_path_is_fixed_when_the_dispatch_begins) {
    // Cuts the chain while the event is still on leaf. The path was collected at the start, so
    // root is visited anyway; looking up parents step by step would have stopped at middle.
    leaf->addEventListener("tap", [this](Event&) { middle->parent.reset(); });
    leaf->dispatchEventWith("tap", true);
    EXPECT_EQ(log.back(), "root2");
}
