#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/native/common/NativePump.h"
#include "platform/native/common/NativeWiring.h"

namespace lumi::testing {

// The base of the native services' tests: one pump driven frame by frame, and every reported
// problem collected. A problem the test did not take with takeProblems() fails it, so an
// unscripted call to a fake fails the test and names the call.
class NativeTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const std::string& p : problems_) ADD_FAILURE() << "unexpected native problem: " << p;
    }

    NativeWiring wiring() {
        return {pump, [this](const NativeProblem& p) { problems_.push_back(p.service + ": " + p.message); }};
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) pump->pump();
    }
    std::vector<std::string> takeProblems() { return std::exchange(problems_, {}); }
    // Takes the problems and checks there is exactly one and that it says `part`.
    void expectOneProblem(const std::string& part) {
        const auto taken = takeProblems();
        ASSERT_EQ(taken.size(), 1u) << ::testing::PrintToString(taken);
        EXPECT_NE(taken[0].find(part), std::string::npos) << taken[0];
    }

    std::shared_ptr<NativePump> pump = std::make_shared<NativePump>();

private:
    std::vector<std::string> problems_;
};

}  // namespace lumi::testing
