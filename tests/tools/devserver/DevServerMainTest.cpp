/*
 * Runs the server's main function with arguments it must reject and checks the exit code, the
 * silent output stream and the start of the error text.
 */
#include "tools/devserver/DevServerMain.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace lumi::devserver;

TEST(DevServerMainTest, wrong_usage_and_unreadable_content_end_before_listening) {
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* message;
    };
    // Code 2 stands for wrong arguments, code 1 for well-formed arguments whose content cannot be
    // read.
    const Case cases[] = {
        {{"--port", "http"}, 2, "devserver: not a port: http\n"},
        {{"--port", "70000"}, 2, "devserver: not a port: 70000\n"},
        {{"--status", "mobileversion=1000"}, 2, "devserver: not an HTTP status: 1000\n"},
        {{"--listen"}, 2, ""},
        {{"--fail", "slots/dospin"}, 2, "devserver: expected PATH=MESSAGE, got \"slots/dospin\"\n"},
        {{"--slot-seed", "x1"}, 2, "devserver: not a seed: x1\n"},
        {{"--content", "/nonexistent", "--port", "0"}, 1, "devserver: cannot read /nonexistent/Server.json\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(devserverMain(c.args, out, err), c.code);
        EXPECT_EQ(out.str(), "") << "nothing is announced";
        // Compares only as many characters as the row gives, so text may follow. The empty message
        // of "--listen" therefore matches any error text.
        EXPECT_EQ(err.str().substr(0, std::string(c.message).size()), c.message);
    }
}
