/*
 * Drives an EventBus with listeners that write into captured locals, then checks what ran. A
 * dispatch reaches the listeners of its exact string type in the order they were added. Listening
 * ends through the connection addListener returned or with the end of a bound owner.
 */
#include "platform/inject/EventBus.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(EventBusTest, listeners_hear_their_type_only_in_order) {
    EventBus bus;
    std::vector<std::string> heard;
    bus.addListener("complete", [&](const BusEvent& e) { heard.push_back("a " + std::string(*e.data.asString())); });
    Connection b = bus.addListener("complete", [&](const BusEvent&) { heard.push_back("b"); });
    bus.addListener("other", [&](const BusEvent&) { heard.push_back("other"); });
    bus.dispatch("complete", Value("fatalError"));
    EXPECT_TRUE(bus.removeListener("complete", b));
    bus.dispatch("complete", Value("again"));
    bus.dispatch("nobody listens");
    EXPECT_EQ(heard, (std::vector<std::string>{"a fatalError", "b", "a again"}));
    EXPECT_TRUE(bus.hasListener("other"));
    EXPECT_FALSE(bus.hasListener("nobody listens"));
}

TEST(EventBusTest, an_owner_bound_listener_ends_with_its_owner) {
    EventBus bus;
    int calls = 0;
    auto owner = std::make_shared<int>(1);
    bus.addListener("e", owner, [&](const BusEvent&) { ++calls; });
    bus.dispatch("e");
    // Nobody removes the listener by hand, so a count of 2 would mean it had outlived its owner.
    owner.reset();
    bus.dispatch("e");
    EXPECT_EQ(calls, 1);
}

TEST(EventBusTest, a_listener_may_subscribe_to_new_types_during_a_dispatch) {
    EventBus bus;
    int calls = 0;
    bus.addListener("e", [&](const BusEvent&) {
        // Fifty new types arrive while the listeners of "e" are still being run; the one added
        // second must still be reached.
        for (int i = 0; i < 50; ++i) bus.addListener("t" + std::to_string(i), [](const BusEvent&) {});
        ++calls;
    });
    bus.addListener("e", [&](const BusEvent&) { ++calls; });
    bus.dispatch("e");
    EXPECT_EQ(calls, 2);
}
