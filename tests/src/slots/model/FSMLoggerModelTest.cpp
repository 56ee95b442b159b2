/*
 * Checks that the state machine's logger turns phases and free text into exact console lines at
 * debug level. A logger made by the injector writes to the console mapped there, while one built
 * directly uses the application's console, looked up when it writes.
 */
#include "slots/model/FSMLoggerModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/inject/Injector.h"
#include "src/server/support/RecordingConsoleLog.h"

namespace lumi {
namespace {

TEST(FSMLoggerModelTest, phases_and_messages_go_to_the_console_at_debug_level) {
    auto console = std::make_shared<testing::RecordingConsoleLog>();
    auto injector = Injector::create();
    // Mapped under the base type, which is what the logger asks for, and before instantiate, which
    // does the injecting.
    injector->mapInstance<ConsoleModel>(console);
    auto logger = injector->instantiate<FSMLoggerModel>();
    struct Row {
        StatePhase phase;
        const char* state;
        const char* line;
    };
    // The last row shows that an empty state name keeps the trailing space.
    const Row rows[] = {
        {StatePhase::Entered, "idle", "DEBUG [FSM] Phase: entered // State: idle"},
        {StatePhase::EnteringGuard, "bet_spin", "DEBUG [FSM] Phase: enteringGuard // State: bet_spin"},
        {StatePhase::ExitingGuard, "idle", "DEBUG [FSM] Phase: exitingGuard // State: idle"},
        {StatePhase::TearDown, "big_win", "DEBUG [FSM] Phase: tearDown // State: big_win"},
        {StatePhase::Cancelled, "", "DEBUG [FSM] Phase: cancelled // State: "},
    };
    for (const Row& row : rows) {
        console->lines.clear();
        logger->logPhase(row.phase, row.state);
        EXPECT_EQ(console->lines, std::vector<std::string>{row.line});
    }
    console->lines.clear();
    logger->log("Action \"nope\" refused");
    EXPECT_EQ(console->lines, std::vector<std::string>{"DEBUG Action \"nope\" refused"});
}

TEST(FSMLoggerModelTest, without_a_console_of_its_own_it_writes_to_the_applications) {
    FSMLoggerModel logger;
    logger.log("before any console");  // nowhere, and no crash
    // Creating a recorder makes it the application's console, so the logger built earlier finds it
    // now.
    testing::RecordingConsoleLog application;
    logger.logPhase(StatePhase::Entered, "intro");
    EXPECT_EQ(application.lines, std::vector<std::string>{"DEBUG [FSM] Phase: entered // State: intro"});
}

}  // namespace
}  // namespace lumi
