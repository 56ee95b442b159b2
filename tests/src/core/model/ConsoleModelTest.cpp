/*
 * Pins down a console that accepts log calls, even under an unknown level name, yet keeps no
 * history and yields no trace to `ErrorManager`. It also covers the static instance pointer, which
 * follows construction and destruction.
 */
#include "core/model/ConsoleModel.h"

#include <gtest/gtest.h>

#include "core/error/ErrorManager.h"

using namespace lumi;

TEST(ConsoleModelTest, every_log_call_is_accepted_and_records_nothing) {
    ConsoleModel console;
    console.logError("e");
    console.logWarning("w");
    console.logMessage("m");
    console.logDebug("d");
    console.logTrace("t");
    console.log("INFO", "frame rate 58");
    console.log("NOT A LEVEL", "x");
    EXPECT_TRUE(console.consoleHistory().empty());
    EXPECT_EQ(ErrorManager::getConsoleTrace(&console), std::nullopt);
    console.clearLog();
    EXPECT_TRUE(console.consoleHistory().empty());
}

TEST(ConsoleModelTest, instance_is_the_last_constructed_while_it_lives) {
    // The pointer is static, so this holds only while no console from an earlier test is alive.
    EXPECT_EQ(ConsoleModel::instance(), nullptr);
    ConsoleModel first;
    EXPECT_EQ(ConsoleModel::instance(), &first);
    {
        ConsoleModel second;
        EXPECT_EQ(ConsoleModel::instance(), &second);
    }
    // Destroying `second` clears the pointer; it does not fall back to `first`, which is still
    // alive.
    EXPECT_EQ(ConsoleModel::instance(), nullptr);
}

TEST(ConsoleModelTest, levels_are_their_names) {
    EXPECT_EQ(ConsoleModel::ERROR, "ERROR");
    EXPECT_EQ(ConsoleModel::WARNING, "WARNING");
    EXPECT_EQ(ConsoleModel::MESSAGE, "MESSAGE");
    EXPECT_EQ(ConsoleModel::DEBUG, "DEBUG");
    EXPECT_EQ(ConsoleModel::INFO, "INFO");
    EXPECT_EQ(ConsoleModel::TRACE, "TRACE");
}
