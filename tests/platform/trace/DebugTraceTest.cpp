/*
 * Checks where DebugTrace::write sends its lines: to the innermost live DebugTraceCapture, and to
 * standard error when there is none. Captures form a stack through their scopes, so outer misses
 * "two" and receives "three" once inner is gone.
 */
#include "platform/trace/DebugTrace.h"
#include "platform/trace/DebugTraceCapture.h"

#include <gtest/gtest.h>

using namespace lumi;

TEST(DebugTraceTest, captures_nest_and_each_restores_the_sink_before_it) {
    DebugTraceCapture outer;
    DebugTrace::write("one");
    {
        DebugTraceCapture inner;
        DebugTrace::write("two");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"two"});
    }
    DebugTrace::write("three");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"one", "three"}));
    EXPECT_EQ(outer.text(), "one\nthree");
}

TEST(DebugTraceTest, without_a_sink_lines_go_to_standard_error) {
    testing::internal::CaptureStderr();
    DebugTrace::write("to stderr");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to stderr\n");
}
