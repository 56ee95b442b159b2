// The game's executable, run as a player would start it, offscreen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"

namespace lumi {
namespace {

// The command goes through the shell, so callers must quote whatever the shell would interpret,
// and stderr is folded into the captured text. Returns the exit status, or -1 when the pipe can't
// be opened or the shell didn't exit normally. On success, `output` is replaced rather than
// appended to, so one string can serve several runs.
int run(const std::string& arguments, std::string* output = nullptr, const std::string& environment = {}) {
    const std::string command =
        (environment.empty() ? "" : "env " + environment + " ") + std::string(LUMI_APP_BINARY) + " " + arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    // Closing waits for the child; the loop above has read to the end of its output first, so the
    // child can't block on a full pipe.
    const int status = pclose(pipe);
    if (output) *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The game keeps its encrypted store and device secret in the user's data and configuration
// folders; a run that gets that far is given folders of its own, never the user's.
std::string privateFolders(const std::filesystem::path& home) {
    // The result is a prefix for `env` and isn't quoted, so `home` must hold no spaces or shell
    // characters.
    return "XDG_DATA_HOME=" + (home / "data").string() + " XDG_CONFIG_HOME=" + (home / "config").string();
}

TEST(MainTest, version_prints_the_version) {
    std::string out;
    EXPECT_EQ(run("--version", &out), 0);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix check.
    EXPECT_EQ(out.rfind("Lumivane Slots ", 0), 0u) << out;
}

TEST(MainTest, unknown_options_are_refused_with_the_usage) {
    std::string out;
    EXPECT_EQ(run("--frames", &out), 2);
    EXPECT_NE(out.find("usage: lumivane"), std::string::npos);
    EXPECT_EQ(run("--frames -3"), 2);
    EXPECT_EQ(run("--bogus"), 2);
}

TEST(MainTest, native_service_forms_are_chosen_by_launch_options) {
    std::string out;
    // An unknown service name is answered with the known names; a known service with an unknown
    // form, as below, is answered with that service's forms.
    EXPECT_EQ(run("--native wallet=desktop", &out), 2);
    EXPECT_NE(out.find("the native services are billing, facebook"), std::string::npos) << out;
    EXPECT_EQ(run("--native billing=free", &out), 2);
    EXPECT_NE(out.find("billing is \"none\" or \"local\""), std::string::npos) << out;
    EXPECT_EQ(run("--open"), 2);
    const auto home = std::filesystem::temp_directory_path() / ("lumivane_native_" + std::to_string(::getpid()));
    // The single quotes keep the shell from treating the link's `?` as a wildcard.
    EXPECT_EQ(run("--offscreen --frames 3 --native billing=local --native push=desktop --open 'qjx://open?ticketId=T'",
                  &out, privateFolders(home)),
              0)
        << out;
    std::filesystem::remove_all(home);
}

TEST(MainTest, mute_is_a_launch_option_and_offscreen_never_asks_for_a_sound_device) {
    const auto home = std::filesystem::temp_directory_path() / ("lumivane_mute_" + std::to_string(::getpid()));
    std::string out;
    EXPECT_EQ(run("--bogus", &out), 2);
    EXPECT_NE(out.find("[--mute]"), std::string::npos) << out;
    // Running with and without `--mute` shows that the message's absence doesn't depend on that
    // option.
    for (const char* options : {"--offscreen --mute --frames 3", "--offscreen --frames 3"}) {
        EXPECT_EQ(run(options, &out, privateFolders(home) + " SDL_AUDIODRIVER=none"), 0) << options << "\n" << out;
        EXPECT_EQ(out.find("without sound"), std::string::npos) << options << "\n" << out;
    }
    std::filesystem::remove_all(home);
}

TEST(MainTest, starts_offscreen_and_shows_the_splash_with_its_loading_text) {
    const auto shot = std::filesystem::temp_directory_path() / ("lumivane_start_" + std::to_string(::getpid()) + ".png");
    const auto home = std::filesystem::temp_directory_path() / ("lumivane_start_" + std::to_string(::getpid()));
    std::string out;
    const int status = run("--offscreen --frames 30 --screenshot " + shot.string(), &out, privateFolders(home));
    // Removed before the assertion, which would leave the test early on a failed run and skip the
    // cleanup.
    std::filesystem::remove_all(home);
    ASSERT_EQ(status, 0) << out;
    std::ifstream file(shot, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove(shot);
    auto decoded = ImageCodec::decode(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const PixelBuffer& p = *decoded.value;
    ASSERT_EQ(p.width(), 1280);
    ASSERT_EQ(p.height(), 720);
    // The splash picture: its centre reel window is light; the loading text is white on dark.
    const uint32_t reel = p.pixel(640, 240);
    // Tests bits 16 to 23 alone: 0xFFF0E0C0 would give 0xF0, or 240, and pass.
    EXPECT_GT((reel >> 16) & 0xFF, 200u) << std::hex << reel;
    bool white = false;
    // One pure white pixel in this 170 by 35 area is enough, and finding it ends both loops; the
    // mask ignores the top byte.
    for (int x = 565; x < 735 && !white; ++x) {
        for (int y = 655; y < 690 && !white; ++y) white = (p.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    }
    EXPECT_TRUE(white) << "the loading text";
    EXPECT_NE(out.find("rendering"), std::string::npos) << out;
}

}  // namespace
}  // namespace lumi
