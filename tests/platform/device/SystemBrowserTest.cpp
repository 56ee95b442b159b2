/*
 * Checks which addresses may leave the program and how the helper process is started. The browser
 * test uses a launcher that only records argument lists and can be told to fail. The last test
 * starts a real program to show that arguments are not read by a shell.
 */
#include "platform/device/SystemBrowser.h"

#include <gtest/gtest.h>

#include "platform/device/SpawnProcessLauncher.h"

using namespace lumi;

namespace {

struct RecordingLauncher : IProcessLauncher {
    bool launch(const std::vector<std::string>& argv) override {
        launched.push_back(argv);
        return succeed;
    }
    std::vector<std::vector<std::string>> launched;
    bool succeed = true;
};

}  // namespace

TEST(SystemBrowserTest, only_http_and_https_addresses_are_handed_over_as_one_argument) {
    RecordingLauncher launcher;
    SystemBrowser browser(launcher);
    const std::string url = "https://play.example/store?id=1&x=$(reboot)";
    EXPECT_TRUE(browser.open(url).ok);
    ASSERT_EQ(launcher.launched.size(), 1u);
    EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{"xdg-open", url}));

    for (const char* refused : {"", "file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "--help",
                                "http://", "https:///path", "http://a b", "http://host/\nline", "ftp://host/"}) {
        const SystemBrowser::Result result = browser.open(refused);
        EXPECT_FALSE(result.ok) << refused;
        EXPECT_FALSE(result.error.empty());
    }
    // Still the one launch from above: a refused address never gets as far as the launcher.
    EXPECT_EQ(launcher.launched.size(), 1u);
    EXPECT_TRUE(SystemBrowser::isOpenable("HTTP://Host"));

    launcher.succeed = false;
    EXPECT_FALSE(browser.open("http://host/").ok);
}

TEST(SystemBrowserTest, spawn_launcher_starts_programs_without_a_shell) {
    SpawnProcessLauncher launcher;
    // The semicolon would end the command in a shell; here it is part of one argument, which true
    // ignores.
    EXPECT_TRUE(launcher.launch({"true", "; rm -rf /"}));
    EXPECT_FALSE(launcher.launch({"/nonexistent/program"}));
    EXPECT_FALSE(launcher.launch({}));
}
