/*
 * Switches a real Application between active and inactive and watches what the gate does with
 * callbacks handed to whenActive() meanwhile. Callbacks that run append a word to the ran vector,
 * so its contents show both which ones ran and in what order. The fixture builds a new application
 * and gate for each test, while the error hook is static and has to be cleared afterwards.
 */
#include "server/util/ApplicationActivationGate.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/error/UncaughtErrors.h"

namespace lumi {
namespace {

class ApplicationActivationGateTest : public ::testing::Test {
protected:
    // One test installs a lambda that captures its local counter by reference; left in place, a
    // later report would write to a dead variable.
    void TearDown() override { UncaughtErrors::setHook(nullptr); }

    Application app{ApplicationConfig{}};
    // Built from app, so it has to stay declared after it.
    ApplicationActivationGate gate{app};
    std::vector<std::string> ran;
};

TEST_F(ApplicationActivationGateTest, follows_the_shells_foreground_state) {
    EXPECT_TRUE(gate.isActive());
    app.deactivate();
    EXPECT_FALSE(gate.isActive());
    app.activate();
    EXPECT_TRUE(gate.isActive());
}

TEST_F(ApplicationActivationGateTest, what_waits_runs_once_in_order_on_the_next_activation) {
    app.deactivate();
    gate.whenActive([&] { ran.push_back("first"); });
    gate.whenActive([&] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());
    app.activate();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    app.deactivate();
    // A second activation would push the words again if the gate had kept its list.
    app.activate();
    EXPECT_EQ(ran.size(), 2u) << "each runs once";
}

TEST_F(ApplicationActivationGateTest, a_failing_one_is_reported_and_the_rest_still_run) {
    int reported = 0;
    UncaughtErrors::setHook([&](const UncaughtError&) { ++reported; });
    app.deactivate();
    gate.whenActive([] { throw std::runtime_error("answer handler failed"); });
    gate.whenActive([&] { ran.push_back("after"); });
    app.activate();
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(ran, std::vector<std::string>{"after"});
}

TEST_F(ApplicationActivationGateTest, one_queued_while_the_waiting_run_waits_for_the_activation_after) {
    app.deactivate();
    gate.whenActive([&] {
        ran.push_back("outer");
        gate.whenActive([&] { ran.push_back("inner"); });
    });
    app.activate();
    EXPECT_EQ(ran, std::vector<std::string>{"outer"});
    app.deactivate();
    app.activate();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

}  // namespace
}  // namespace lumi
