/*
 * Checks that a logged line reaches the debug trace once, with the `[JSConsole] ` prefix.
 */
#include "core/error/JSConsole.h"

#include <gtest/gtest.h>

#include "platform/trace/DebugTraceCapture.h"

using namespace lumi;

TEST(JSConsoleTest, lines_are_marked_as_its_own) {
    DebugTraceCapture trace;
    JSConsole::log("x");
    EXPECT_EQ(trace.lines(), std::vector<std::string>{"[JSConsole] x"});
}
