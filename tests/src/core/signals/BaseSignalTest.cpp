/*
 * Checks how BaseSignal is built, how it hands values to listeners, and how dispatchAsync puts a
 * dispatch off to the next frame. The constructor arguments fix a name and a list of value types,
 * and each dispatch is checked against those types before a listener runs. The deferred form needs
 * a live ProcessManager, which the async fixture creates and the last test deliberately lacks. A
 * pending dispatch keeps its own values but does not keep the signal alive.
 */
#include "core/signals/BaseSignal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/signals/GoToLobbySignal.h"
#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/error/Error.h"
#include "platform/time/FakeClock.h"

namespace lumi {
namespace {

// Turns received values into text for easy comparison. An integer 3 and the text "3" come out the
// same, and a value that is neither text nor integer becomes "?".
std::vector<std::string> texts(const ValueList& values) {
    std::vector<std::string> out;
    for (const Value& v : values) {
        if (auto s = v.asString()) out.emplace_back(*s);
        else if (auto i = v.asInteger()) out.push_back(std::to_string(*i));
        else out.emplace_back("?");
    }
    return out;
}

TEST(BaseSignalTest, construction_reads_a_leading_text_as_the_name_and_the_rest_as_value_types) {
    BaseSignal named("TableModel_onBetChange", ValueType::int32(), ValueType::int32());
    EXPECT_EQ(named.name(), "TableModel_onBetChange");
    ASSERT_EQ(named.valueTypes().size(), 2u);
    EXPECT_EQ(named.valueTypes()[1].name(), "int");

    // Without a leading text the name falls back to the class name with its namespace. A derived
    // signal reports its own class, not BaseSignal, until setName replaces it.
    BaseSignal unnamed(ValueType::string(), ValueType::int32());
    EXPECT_EQ(unnamed.name(), "lumi::BaseSignal");
    EXPECT_EQ(unnamed.valueTypes().size(), 2u);

    GoToLobbySignal typed;
    EXPECT_EQ(typed.name(), "lumi::GoToLobbySignal");
    typed.setName("GoToLobbySignal");
    EXPECT_EQ(typed.name(), "GoToLobbySignal");

    BaseSignal list(std::vector<SignalParam>{"fromList", ValueType::boolean()});
    EXPECT_EQ(list.name(), "fromList");
    EXPECT_EQ(list.valueTypes().size(), 1u);

    // Text counts as a name only in first place; after a value type it is refused.
    EXPECT_THROW(BaseSignal("a", ValueType::int32(), "b"), Error);
}

TEST(BaseSignalTest, a_signal_with_only_a_name_dispatches_without_values) {
    BaseSignal signal("x");
    EXPECT_TRUE(signal.valueTypes().empty());
    int calls = 0;
    // Starts at 99 so that a listener that got zero values can be told from one that never wrote
    // here.
    std::size_t received = 99;
    signal.add([&](const ValueList& v) {
        ++calls;
        received = v.size();
    });
    signal.dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received, 0u);
}

TEST(BaseSignalTest, dispatch_checks_values_against_the_types_and_passes_extra_values_on) {
    BaseSignal signal("s", ValueType::string(), ValueType::int32());
    std::vector<std::string> got;
    signal.add([&](const ValueList& v) { got = texts(v); });

    EXPECT_THROW(signal.dispatch("FRONT"), Error);           // too few
    EXPECT_THROW(signal.dispatch(3, 4), Error);              // wrong type
    // Both refused dispatches threw before the listener was reached, so nothing was delivered in
    // part.
    EXPECT_TRUE(got.empty());
    // The types set a minimum, not an exact count: two are declared, the first two values are
    // checked, and "extra" passes through as a third.
    signal.dispatch("FRONT", -1, "extra");
    EXPECT_EQ(got, (std::vector<std::string>{"FRONT", "-1", "extra"}));
}

TEST(BaseSignalTest, named_registration_is_plain_registration_and_once_listeners_go_before_their_call) {
    struct Listener {
        int calls = 0;
        void on(const ValueList&) { ++calls; }
    };
    BaseSignal signal("s");
    auto listener = std::make_shared<Listener>();
    Connection first = signal.addNamed(listener, &Listener::on, "ignored");
    // Registering the same object and method again adds no second listener, even under another
    // label; both connections stand for the one registration.
    Connection again = signal.addNamed(listener, &Listener::on, "other");
    EXPECT_EQ(signal.numListeners(), 1u);
    EXPECT_TRUE(signal.hasListener(again));
    EXPECT_TRUE(signal.hasListener(first));

    int onceCalls = 0;
    std::size_t countInside = 0;
    signal.addOnceNamed(
        [&](const ValueList&) {
            ++onceCalls;
            countInside = signal.numListeners();
        },
        "once");
    signal.dispatch();
    signal.dispatch();
    EXPECT_EQ(onceCalls, 1);
    // With the once listener already removed, the count is 1 for the plain listener alone. A once
    // listener that dispatches the signal again would therefore not call itself.
    EXPECT_EQ(countInside, 1u);  // already dropped when called
    EXPECT_EQ(listener->calls, 2);
}

// Supplies the scheduler that dispatchAsync looks up by itself, as the signal is never given one.
// The clocks are declared before the manager because its constructor takes them and members are
// initialized in declaration order.
class BaseSignalAsyncTest : public ::testing::Test {
protected:
    void frame() { mainClock->advanceTime(1.0 / 60); }

    FakeClock wallClock;
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    std::shared_ptr<ProcessManager> manager = std::make_shared<ProcessManager>(mainClock, wallClock);
};

TEST_F(BaseSignalAsyncTest, dispatch_async_delivers_the_values_of_the_call_on_the_next_frame_in_order) {
    BaseSignal signal("s", ValueType::string(), ValueType::int32());
    std::vector<std::vector<std::string>> got;
    signal.add([&](const ValueList& v) { got.push_back(texts(v)); });

    std::string section = "FRONT";
    int id = 1;
    signal.dispatchAsync(section, id);
    // The variables change after the first call, but that call already holds "FRONT" and 1. Had it
    // kept references, both deliveries would show "TOURNAMENTS" and 7.
    section = "TOURNAMENTS";
    id = 7;
    signal.dispatchAsync(section, id);
    EXPECT_TRUE(got.empty());
    frame();
    EXPECT_EQ(got, (std::vector<std::vector<std::string>>{{"FRONT", "1"}, {"TOURNAMENTS", "7"}}));
    // A further frame brings nothing new, so each deferred dispatch is delivered once.
    frame();
    EXPECT_EQ(got.size(), 2u);
}

TEST_F(BaseSignalAsyncTest, dispatch_async_is_a_named_delayed_call_that_a_purge_drops) {
    BaseSignal signal("s");
    int calls = 0;
    signal.add([&](const ValueList&) { ++calls; });
    signal.dispatchAsync();
    // The profile lists the pending call under a fixed label, not under the signal's own name "s".
    EXPECT_EQ(manager->profile(), "BaseSignal_dispatchAsync\n");
    manager->purge();
    frame();
    EXPECT_EQ(calls, 0);
}

TEST_F(BaseSignalAsyncTest, a_deferred_dispatch_of_a_signal_that_is_gone_does_nothing) {
    auto signal = std::make_unique<BaseSignal>("s");
    signal->dispatchAsync();
    signal.reset();
    frame();  // no use after free (ASan)
    SUCCEED();
}

TEST(BaseSignalNoSchedulerTest, dispatch_async_without_a_scheduler_is_refused) {
    // Precondition: the test only means something while no ProcessManager is alive, so one left
    // over from another test stops it here.
    ASSERT_EQ(ProcessManager::instance(), nullptr);
    BaseSignal signal("s");
    EXPECT_THROW(signal.dispatchAsync(), Error);
}

}  // namespace
}  // namespace lumi
