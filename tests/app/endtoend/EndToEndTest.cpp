// A new player's first command, end to end: the game server's executable on a free loopback
// port, the game offscreen against it until it is interactive, and what the server saw.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "platform/json/JsonReader.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

// Runs the game's executable as a child process, usually against a local server started for the
// test, and judges the run from outside. The evidence is the exit status, the printed output, the
// server's request log, its state.json and a decoded screenshot. One folder per test holds both
// the server's files and the game's data, so wiping it makes a new player and reusing it brings
// the same player back. The server must have announced its address before a game run starts, and
// the order of requests is checked by searching the log from the position of an earlier match.
extern char** environ;

namespace lumi {
namespace {

namespace fs = std::filesystem;

// A file that is missing or empty gives an empty string, not an error. The wait for the server's
// address leans on this, since it polls a file that may not exist yet. Binary mode keeps the bytes
// of a screenshot unchanged.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A closing newline adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> lines(const fs::path& path) {
    std::vector<std::string> out;
    std::istringstream in(slurp(path));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// The local game server, running while the object lives, its output in a file.
class DevServerProcess {
public:
    // Returns once the address has been read or the wait is over. It reports no error itself: a
    // failed spawn or a silent server leaves url() empty, so a test checks that before it uses the
    // server. The folder must exist beforehand, as the output files are opened inside it.
    explicit DevServerProcess(const fs::path& folder, std::vector<std::string> extra = {})
        : output_(folder / "devserver.out") {
        const std::string state = (folder / "state.json").string();
        const std::string out = output_.string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptors 1 and 2 are opened in the child, so the test's own output is untouched.
        // O_TRUNC drops what an earlier server wrote, which would otherwise be read as this one's
        // address.
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (folder / "devserver.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        // The array holds borrowed pointers, so state and extra have to outlive the spawn call.
        // The closing nullptr marks the end of the arguments.
        std::vector<const char*> argv{LUMI_DEVSERVER_BINARY, "--state", state.c_str()};
        for (const std::string& a : extra) argv.push_back(a.c_str());
        argv.push_back(nullptr);
        // The child inherits this process's environment. After a failure the value of pid_ cannot
        // be relied on, so it is set back to 0, which the wait below and the destructor read as no
        // child.
        if (posix_spawn(&pid_, LUMI_DEVSERVER_BINARY, &actions, nullptr, const_cast<char**>(argv.data()), environ) != 0) {
            pid_ = 0;
        }
        posix_spawn_file_actions_destroy(&actions);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Polls every 20 ms for at most 20 s, and is skipped when nothing was spawned.
        while (pid_ && url_.empty() && std::chrono::steady_clock::now() < deadline) {
            const auto first = lines(output_);
            if (!first.empty() && slurp(output_).find('\n') != std::string::npos) url_ = first[0];
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~DevServerProcess() {
        // The test for 0 matters beyond skipping work: kill with pid 0 would send SIGTERM to the
        // test's own process group.
        if (!pid_) return;
        kill(pid_, SIGTERM);
        int status = 0;
        // Blocks until the server has exited and reaps it. After destruction nothing writes into
        // the folder any more, so it can be deleted and used by a new server.
        waitpid(pid_, &status, 0);
    }

    const std::string& url() const { return url_; }
    // The request log: every line after the address.
    std::vector<std::string> log() const {
        // Reads the file afresh on each call, so the result is a snapshot. The log grows at its
        // end, so an index taken from an earlier snapshot points at the same request in a later
        // one.
        auto all = lines(output_);
        if (!all.empty()) all.erase(all.begin());
        return all;
    }

private:
    fs::path output_;
    pid_t pid_ = 0;
    std::string url_;
};

// Posts to the local server's control path, as a test's hand on the server.
bool postControl(const std::string& url, const std::string& path) {
    const std::string hostPort = url.substr(url.find("//") + 2, url.rfind('/') - url.find("//") - 2);
    const int port = std::atoi(hostPort.substr(hostPort.find(':') + 1).c_str());
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    const std::string request = "POST /" + path + " HTTP/1.0\r\nContent-Length: 0\r\n\r\n";
    ok = ok && write(s, request.data(), request.size()) == static_cast<ssize_t>(request.size());
    char answer[256];
    ok = ok && read(s, answer, sizeof answer) > 0;
    close(s);
    return ok;
}

// Runs the game through the shell and blocks until it ends. Pointing both XDG folders below home
// gives the game its own saved data, so two runs with the same home are the same device. Output is
// appended to, not cleared, and includes the error stream. The result is the exit status, or -1
// when the pipe cannot be opened or the shell did not exit normally.
int runGame(const std::string& arguments, const fs::path& home, std::string* output) {
    const std::string command = "env XDG_DATA_HOME=" + (home / "data").string() +
                                " XDG_CONFIG_HOME=" + (home / "config").string() + " " + LUMI_APP_BINARY + " " +
                                arguments + " 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) *output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The position of the first log line from `from` on that matches, or the log's size.
std::size_t find(const std::vector<std::string>& log, const std::string& pattern, std::size_t from = 0) {
    const std::regex re(pattern);
    for (std::size_t i = from; i < log.size(); ++i) {
        if (std::regex_match(log[i], re)) return i;
    }
    return log.size();
}

TEST(EndToEndTest, a_new_player_gets_through_the_network_check_static_data_and_guest_login_to_the_lobby) {
    const fs::path folder = fs::path(LUMI_ARTIFACT_DIR) / "run";
    // Leftovers of an earlier run would bring back its player, so both the server's state and the
    // game's data are removed before the server starts.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Without the first-time machine a new player's first screen is the lobby.
    DevServerProcess server(folder, {"--no-first-time-machine"});
    ASSERT_FALSE(server.url().empty()) << slurp(folder / "devserver.err");

    const fs::path shot = fs::path(LUMI_ARTIFACT_DIR) / "endtoend-lobby.png";
    fs::remove(shot);
    std::string out;
    ASSERT_EQ(runGame("--offscreen --server " + server.url() + " --until-interactive 60 --screenshot " + shot.string(),
                      folder, &out),
              0)
        << out;

    const std::vector<std::string> log = server.log();
    std::string all;
    for (const auto& line : log) all += line + "\n";
    SCOPED_TRACE(all);
    // In this order, the three assets in any order among themselves.
    const std::size_t probe = find(log, "GET /mobileversion 200");
    const std::size_t latest = find(log, "GET /latest_version 200", probe);
    // Keeps the furthest of the three positions. With the assets at 5, 3 and 4 it ends at 5, and
    // the token request is then searched from 5 on, so it has to follow all of them.
    std::size_t lastAsset = latest;
    for (const char* asset : {R"(GET /assets/[^/]+/Amf/Phone/Manifest\.json 200)",
                              R"(GET /assets/[^/]+/Amf/Uploaded/[^/]+/Phone/Manifest\.json 200)",
                              R"(GET /assets/[^/]+/Amf/Data/[^/]+/Data\.amf 200)"}) {
        const std::size_t at = find(log, asset, latest);
        ASSERT_LT(at, log.size()) << asset;
        lastAsset = std::max(lastAsset, at);
    }
    const std::size_t token = find(log, "POST /user/requestcreate 200", lastAsset);
    const std::size_t guest = find(log, "POST /user/createguest2 200", token);
    // This request and the player data are both searched from the guest login, so their order
    // among themselves is left open.
    const std::size_t otl = find(log, "POST /user/requestotl 200", guest);
    const std::size_t player = find(log, "POST /common/playerData 200", guest);
    ASSERT_LT(latest, log.size());
    ASSERT_LT(otl, log.size());
    ASSERT_LT(player, log.size());
    EXPECT_LT(find(log, "POST /common/stats 200", guest), log.size());
    for (const auto& line : log) {
        EXPECT_EQ(line.find(" 404"), std::string::npos) << line;
        EXPECT_EQ(line.find("common/reportError"), std::string::npos) << line;
    }

    // The last frame: the lobby, not the splash.
    const std::string png = slurp(shot);
    auto decoded = ImageCodec::decode(std::vector<uint8_t>(png.begin(), png.end()));
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    const PixelBuffer& p = *decoded.value;
    ASSERT_EQ(p.width(), 1280);
    ASSERT_EQ(p.height(), 720);
    // The pixel holds red in bits 16 to 23 and green in bits 8 to 15. A value of 0x205010 would
    // pass both checks, with red 32 below 60 and green 80 above red; a light 0xF0F0F0 fails the
    // first with red 240.
    const uint32_t centre = p.pixel(640, 240);
    EXPECT_LT((centre >> 16) & 0xFF, 60u) << "the splash's light reel window is gone: " << std::hex << centre;
    EXPECT_GT((centre >> 8) & 0xFF, (centre >> 16) & 0xFF) << "the lobby's green: " << std::hex << centre;
    bool white = false;
    // One pure white pixel in the area from x 40 to 399 and y 290 to 339 is enough, and both loops
    // stop at it. The mask drops the top byte, so only the colour is compared.
    for (int x = 40; x < 400 && !white; ++x) {
        for (int y = 290; y < 340 && !white; ++y) white = (p.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    }
    EXPECT_TRUE(white) << "the lobby's title";
    // The page indicator of the lobby's list: the first page's dot filled, the next one empty.
    const uint32_t filled = p.pixel(620, 662);
    const uint32_t empty = p.pixel(660, 662);
    EXPECT_GT((filled >> 16) & 0xFF, 0xC0u) << "the selected page's dot: " << std::hex << filled;
    EXPECT_LT((empty >> 16) & 0xFF, 0x80u) << "the next page's dot: " << std::hex << empty;

    // A second run against the same server is the same player.
    std::string again;
    // Passing the same folder as home is what makes this the same device.
    ASSERT_EQ(runGame("--offscreen --server " + server.url() + " --until-interactive 60", folder, &again), 0) << again;
    const auto state = json::parse(slurp(folder / "state.json")).value.asObject();
    ASSERT_TRUE(state);
    const auto players = state->get("players").asArray();
    ASSERT_TRUE(players);
    EXPECT_EQ(players->size(), 1u) << "one device, one account";
    const std::vector<std::string> both = server.log();
    // Two guest requests but one stored player: the second run asks again and is given the account
    // that exists, so the request count alone says nothing about new accounts.
    EXPECT_EQ(std::count(both.begin(), both.end(), "POST /user/createguest2 200"), 2);
    // Whether the statistics ask the server's time before a run ends at interactive depends on
    // how their posts and the game's requests interleave (a slow build often has a post on its
    // way at each chance): no run is required to ask, but every time request is answered.
    for (std::size_t i = guest; i < both.size(); ++i) {
        if (both[i].rfind("POST /time ", 0) == 0) {
            EXPECT_EQ(both[i], "POST /time 200");
        }
    }
}

TEST(EndToEndTest, without_the_server_the_game_is_not_interactive_in_time) {
    const fs::path folder = fs::path(LUMI_ARTIFACT_DIR) / "unreachable";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string out;
    // Port 9 of the loopback: nothing listens there.
    EXPECT_EQ(runGame("--offscreen --server http://127.0.0.1:9/ --until-interactive 2", folder, &out), 3) << out;
    EXPECT_NE(out.find("not interactive after 2 s"), std::string::npos) << out;
}


TEST(EndToEndTest, a_server_under_maintenance_at_start_is_tried_again_from_its_alert) {
    const fs::path folder = fs::path(LUMI_ARTIFACT_DIR) / "maintenance";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The value reads as path, status and number of times: the first probe is answered with 503
    // and the next one normally. Such a refusal is logged with "(injected)" behind the status.
    DevServerProcess server(folder, {"--status", "mobileversion=503*1"});
    ASSERT_FALSE(server.url().empty()) << slurp(folder / "devserver.err");
    std::string out;
    // Without --answer-alerts nothing in this run would press Retry on the alert, and the second
    // probe expected below depends on that.
    ASSERT_EQ(runGame("--offscreen --server " + server.url() + " --until-interactive 60 --answer-alerts", folder, &out), 0)
        << out;
    EXPECT_NE(out.find("lumivane: alert \"We'll be back soon!\": Servers are under maintenance."), std::string::npos) << out;
    const auto log = server.log();
    const std::size_t refused = find(log, "GET /mobileversion 503 \\(injected\\)");
    ASSERT_LT(refused, log.size());
    const std::size_t retried = find(log, "GET /mobileversion 200", refused);
    ASSERT_LT(retried, log.size()) << "Retry probes again";
    EXPECT_LT(find(log, "POST /user/createguest2 200", retried), log.size()) << "then the login";
}

// A new player's first screen is the first-time machine; a press of its spin button spins it
// once and the frames after it land; a control the screen lacks ends the run with 4. The same
// player's next run opens the lobby.
TEST(EndToEndTest, a_press_on_the_new_players_machine_spins_it_once_and_a_missing_control_exits_4) {
    struct Case {
        const char* name;
        const char* presses;
        int exit;
        const char* said;
        std::size_t spins;
    };
    const Case cases[] = {
        {"spin", "--press SpinButton --then-frames 700", 0, "pressed SpinButton on Game_layout", 1},
        {"missing", "--press NoSuchButton --then-frames 5", 4, "no NoSuchButton on Game_layout", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = fs::path(LUMI_ARTIFACT_DIR) / (std::string("press-") + c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        DevServerProcess server(folder);
        ASSERT_FALSE(server.url().empty()) << slurp(folder / "devserver.err");
        const fs::path shot = folder / (std::string(c.name) + ".png");
        std::string out;
        // A failed exit status does not stop the case here, so the output and the request log are
        // still examined and shown.
        EXPECT_EQ(runGame("--offscreen --server " + server.url() + " --until-interactive 60 " + c.presses +
                              " --screenshot " + shot.string(),
                          folder, &out),
                  c.exit)
            << out;
        // The added newline requires the message to end its line, so a longer layout name would
        // not match.
        EXPECT_NE(out.find(std::string(c.said) + "\n"), std::string::npos) << out;
        const std::vector<std::string> log = server.log();
        std::string all;
        for (const auto& line : log) all += line + "\n";
        SCOPED_TRACE(all);
        // Counts whole-line matches from a given index on. The index must not exceed the number of
        // lines, since it is added to the begin iterator; the callers pass 0, a position already
        // asserted, or the size of an earlier log.
        const auto count = [](const std::vector<std::string>& lines, const std::string& pattern, std::size_t from) {
            const std::regex re(pattern);
            return static_cast<std::size_t>(
                std::count_if(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(),
                              [&](const std::string& line) { return std::regex_match(line, re); }));
        };
        const std::size_t sit = find(log, "POST /slots/sit 200.*");
        ASSERT_LT(sit, log.size()) << "seated at the first-time machine";
        EXPECT_EQ(count(log, "POST /slots/sit 200.*", 0), 1u);
        EXPECT_EQ(count(log, "POST /slots/dospin 200.*", sit), c.spins);
        // Unlike the count above, this one accepts any status. A spin that was refused and then
        // sent again would give 1 there but 2 here.
        EXPECT_EQ(count(log, "POST /slots/dospin.*", 0), c.spins) << "no spin sent twice";
        const std::string png = slurp(shot);
        const auto decoded = ImageCodec::decode(std::vector<uint8_t>(png.begin(), png.end()));
        ASSERT_TRUE(decoded.ok()) << decoded.error;
        ASSERT_EQ(decoded.value->width(), 1280);
        if (c.spins) {
            // Landed: every cell of the five reels' three rows is one flat symbol from its top
            // edge to its bottom edge (a turning reel shows a symbol's edge inside a cell).
            const PixelBuffer& p = *decoded.value;
            // The rows start 125 pixels apart, and each cell is compared with itself 4 and 120
            // pixels below its top. For the row at 281 these are y 285 and 401; a symbol edge
            // between them would normally give two different colours.
            for (int x : {390, 514, 640, 764, 890}) {
                for (int top : {156, 281, 406}) EXPECT_EQ(p.pixel(x, top + 4), p.pixel(x, top + 120)) << x << "," << top;
            }
        }

        // Returning, the same player is not sent to the machine again.
        std::string again;
        ASSERT_EQ(runGame("--offscreen --server " + server.url() + " --until-interactive 60", folder, &again), 0)
            << again;
        // Starts at the length of the first run's log, so the first run's own seat at the machine
        // is not counted.
        EXPECT_EQ(count(server.log(), "POST /slots/sit 200.*", log.size()), 0u);
    }
}

// The game run once until interactive against a fresh server, then what a case does.
class ReturningPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { startServer({}); }
    // Called by SetUp without faults, and again by a test that needs some. The second call
    // replaces both the server and the player, so it has to come before the first run.
    void startServer(std::vector<std::string> faults) {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::path(LUMI_ARTIFACT_DIR) / name;
        // The old server must be gone before its folder is deleted, because it still has its
        // output and state in there. The reset waits for its exit.
        server.reset();
        fs::remove_all(folder);
        fs::create_directories(folder);
        server = std::make_unique<DevServerProcess>(folder, std::move(faults));
        ASSERT_FALSE(server->url().empty()) << slurp(folder / "devserver.err");
    }
    // Runs the game with the case's options after it has become interactive; returns what
    // the server saw from the first interactive moment on, less the lines before the login.
    std::vector<std::string> run(const std::string& afterInteractive) {
        EXPECT_EQ(runGame("--offscreen --server " + server->url() + " --until-interactive 60 " + afterInteractive,
                          folder, &output),
                  0)
            << output;
        // This is the server's whole log, with the start of the game and any earlier run against
        // the same server in it. Expected counts have to include those lines.
        return server->log();
    }
    // Compares lines literally, unlike find, so parentheses are written here without escapes.
    static long count(const std::vector<std::string>& log, const std::string& line) {
        return std::count(log.begin(), log.end(), line);
    }
    static std::string joined(const std::vector<std::string>& log) {
        std::string all;
        for (const auto& line : log) all += line + "\n";
        return all;
    }
    // Reads the account from the server's state file. It gives null when the file does not parse
    // to an object or holds no player, so a caller that uses the result asserts it first. With
    // several players it records a failure but still returns the first.
    Ref<Object> onlyPlayer() {
        const auto state = json::parse(slurp(folder / "state.json")).value.asObject();
        const auto players = state ? state->get("players").asArray() : nullptr;
        EXPECT_TRUE(players && players->size() == 1u) << "one device, one account";
        return players && !players->dense.empty() ? players->dense[0].asObject() : nullptr;
    }

    fs::path folder;
    std::unique_ptr<DevServerProcess> server;
    // Collects the text of all runs in a test, since runGame appends to it.
    std::string output;
};

TEST_F(ReturningPlayerTest, ten_seconds_away_pings_the_server_once_and_keeps_the_session) {
    const auto log = run("--background 10 --then-frames 180");
    SCOPED_TRACE(joined(log));
    // Two because the log includes the start: one probe before the login and one on the return.
    EXPECT_EQ(count(log, "GET /mobileversion 200"), 2) << "the start's check and the return's ping";
    EXPECT_EQ(count(log, "GET /latest_version 200"), 1) << "no restart";
    EXPECT_EQ(count(log, "POST /user/createguest2 200"), 1);
    EXPECT_EQ(count(log, "POST /user/login 200"), 0);
}

TEST_F(ReturningPlayerTest, eight_hours_away_restart_the_session_and_log_the_same_guest_in_again) {
    // 28800 s are 8 × 3600 s.
    const auto log = run("--background 28800 --then-frames 360");
    SCOPED_TRACE(joined(log));
    const std::size_t guest = find(log, "POST /user/createguest2 200");
    ASSERT_LT(guest, log.size());
    // The inner search finds the start's own request, and the 1 steps past it so that the outer
    // search can only find a later one. If the first is missing, the search begins behind the end
    // of the log and again returns its size.
    const std::size_t again = find(log, "GET /latest_version 200", find(log, "GET /latest_version 200") + 1);
    ASSERT_LT(again, log.size()) << "the restart refreshes the static-data version";
    const std::size_t relogin = find(log, "POST /user/login 200", again);
    ASSERT_LT(relogin, log.size()) << "the stored guest login";
    EXPECT_LT(find(log, "POST /common/playerData 200", relogin), log.size()) << "the post-login step";
    EXPECT_EQ(count(log, "POST /user/createguest2 200"), 1) << "the same account";
    onlyPlayer();
}

TEST_F(ReturningPlayerTest, a_reward_link_opened_while_logged_in_claims_its_ticket_once) {
    // The single quotes are for the shell that runs the command, which would otherwise act on the
    // question mark or ampersand in an address.
    const auto log = run("--open-when-interactive 'fb100000000000001://applinks?ticketId=T7' --then-frames 120");
    SCOPED_TRACE(joined(log));
    EXPECT_EQ(count(log, "POST /common/claimRewardTicket 200"), 1);
    const auto player = onlyPlayer();
    ASSERT_TRUE(player);
    const auto tickets = player->get("claimedTickets").asArray();
    ASSERT_TRUE(tickets);
    ASSERT_EQ(tickets->size(), 1u);
    EXPECT_EQ(tickets->dense[0].asString().value_or(""), "T7");

    const auto again = run("--open-when-interactive 'https://other.test/?fb100000000000001://applinks&ticketId=T8' "
                           "--then-frames 60");
    // The log still contains the first run's claim of T7. A total of 1 therefore means that this
    // run added none; a claim of T8 would make it 2.
    EXPECT_EQ(count(again, "POST /common/claimRewardTicket 200"), 1) << "an address that only mentions the link";
}


TEST_F(ReturningPlayerTest, a_dynamic_link_that_opened_the_game_is_claimed_once_after_the_login) {
    const auto log = run("--open 'qjx://reward?ticketId=DL1&kxSrc=dl_mail' --then-frames 120");
    SCOPED_TRACE(joined(log));
    EXPECT_EQ(count(log, "POST /common/claimRewardTicket 200"), 1);
    // The link is there before the player is logged in, so the claim is searched from the first
    // player data answer on. A claim sent only before that would not be found.
    EXPECT_LT(find(log, "POST /common/claimRewardTicket 200", find(log, "POST /common/playerData 200")), log.size());
    EXPECT_EQ(count(log, "POST /fcmtokens/ 200 (no token)"), 1) << "the desktop has no push token";
    const auto player = onlyPlayer();
    ASSERT_TRUE(player);
    const auto tickets = player->get("claimedTickets").asArray();
    ASSERT_TRUE(tickets);
    ASSERT_EQ(tickets->size(), 1u);
    EXPECT_EQ(tickets->dense[0].asString().value_or(""), "DL1");
}

TEST_F(ReturningPlayerTest, a_final_failure_restarts_and_a_relogin_under_maintenance_waits_for_retry) {
    // The ticket claim has no failure function of its caller; the relogin's first login is
    // refused for maintenance.
    startServer({"--status", "common/claimRewardTicket=503*1", "--status", "user/login=503*1"});
    const auto log = run("--answer-alerts --open-when-interactive 'fb100000000000001://applinks?ticketId=T5' "
                         "--then-frames 420");
    SCOPED_TRACE(joined(log) + output);
    // From here each position is searched from the one before, which fixes the whole sequence:
    // claim refused, version request, login refused, version request again, login accepted, player
    // data.
    const std::size_t refused = find(log, "POST /common/claimRewardTicket 503 \\(injected\\)");
    ASSERT_LT(refused, log.size());
    const std::size_t restart = find(log, "GET /latest_version 200", refused);
    ASSERT_LT(restart, log.size()) << "the restart";
    const std::size_t maintenance = find(log, "POST /user/login 503 \\(injected\\)", restart);
    ASSERT_LT(maintenance, log.size());
    EXPECT_NE(output.find("lumivane: alert \"We'll be back soon!\": Servers are under maintenance."), std::string::npos);
    const std::size_t again = find(log, "GET /latest_version 200", maintenance);
    ASSERT_LT(again, log.size()) << "Retry restarts";
    const std::size_t relogin = find(log, "POST /user/login 200", again);
    ASSERT_LT(relogin, log.size()) << "and logs the guest in";
    EXPECT_LT(find(log, "POST /common/playerData 200", relogin), log.size());
    EXPECT_EQ(count(log, "POST /user/createguest2 200"), 1) << "the same account";
}


TEST_F(ReturningPlayerTest, a_new_server_context_halts_the_services_and_the_next_return_restarts_into_a_relogin) {
    // Once the player data has come, the server opens a new context; the next answer that
    // carries it halts every service, so the ping after 10 s away is refused and restarts.
    std::thread hand([this] {
        // The limit lets the thread end even if the player data never comes. Nothing is posted
        // then, and the search for the context request below reports it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            const auto log = server->log();
            if (find(log, "POST /common/playerData 200") < log.size()) {
                postControl(server->url(), "_devserver/context");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    // The server object is also used by the other thread during this run, so it must not be
    // replaced before the join. The frames waited before going to the background leave that thread
    // time to post.
    const auto log = run("--wait-frames 360 --background 10 --then-frames 360");
    // Has to come before the first ASSERT: a failing one returns from the test, and destroying a
    // thread that was not joined ends the whole process.
    hand.join();
    SCOPED_TRACE(joined(log) + output);
    const std::size_t context = find(log, "POST /_devserver/context 200");
    ASSERT_LT(context, log.size());
    EXPECT_NE(output.find("Reopened"), std::string::npos) << "reported";
    const std::size_t restart = find(log, "GET /latest_version 200", context);
    ASSERT_LT(restart, log.size()) << "the refused ping restarts";
    // Here the log's size is the wanted result: no successful probe may follow the new context.
    EXPECT_EQ(find(log, "GET /mobileversion 200", context), log.size()) << "the halted service refused the ping up front";
    EXPECT_LT(find(log, "POST /user/login 200", restart), log.size()) << "into a relogin";
    EXPECT_EQ(count(log, "POST /user/createguest2 200"), 1);
}

}  // namespace
}  // namespace lumi

namespace lumi {
namespace {

// The lobby's HUD bar against the local server: its look, the hourly free chips falling due
// when the server's last claim lies an hour back, and one press claiming them.
TEST(EndToEndTest, the_lobby_hud_claims_the_hourly_free_chips_once_through_the_server) {
    const fs::path folder = fs::path(LUMI_ARTIFACT_DIR) / "lobby-hud";
    fs::remove_all(folder);
    fs::create_directories(folder);
    DevServerProcess server(folder, {"--no-first-time-machine"});
    ASSERT_FALSE(server.url().empty()) << slurp(folder / "devserver.err");
    // Uses EXPECT throughout because a fatal assertion cannot return from a function with a
    // result. After a failed decode the caller gets an empty buffer, so the first picture's width
    // is asserted before its pixels are read.
    auto shoot = [&](const std::string& name, const std::string& options) {
        const fs::path shot = folder / name;
        std::string out;
        EXPECT_EQ(runGame("--offscreen --server " + server.url() + " --until-interactive 60 " + options +
                              " --screenshot " + shot.string(),
                          folder, &out),
                  0)
            << out;
        const std::string png = slurp(shot);
        auto decoded = ImageCodec::decode(std::vector<uint8_t>(png.begin(), png.end()));
        EXPECT_TRUE(decoded.ok()) << decoded.error;
        return decoded.ok() ? *decoded.value : PixelBuffer();
    };
    // Gives null unless the state holds exactly one player, and leaves the check to the caller.
    auto player = [&] {
        const auto state = json::parse(slurp(folder / "state.json")).value.asObject();
        const auto players = state ? state->get("players").asArray() : nullptr;
        return players && players->size() == 1u ? players->dense[0].asObject() : Ref<Object>();
    };
    // The timer group's back, over the hourly prize's bar: the strip's colour while the group
    // is hidden, its own once the prize is ready.
    constexpr int timerX = 180, timerY = 110;
    // In hexadecimal this is 0x5A3E9A, that is red 90, green 62 and blue 154. It is compared after
    // masking off the pixel's top byte.
    constexpr uint32_t timerBack = 5914266;

    const PixelBuffer first = shoot("lobby-hud.png", "--then-frames 30");
    ASSERT_EQ(first.width(), 1280);
    EXPECT_EQ(first.pixel(640, 20) & 0xFFFFFF, 1780297u) << "the HUD's bar across the top";
    EXPECT_NE(first.pixel(timerX, timerY) & 0xFFFFFF, timerBack) << "a new player's prize is not ready";
    const auto before = player();
    ASSERT_TRUE(before);
    // The fallback of -1 keeps a missing field apart from a balance of 0.
    const double chips = before->get("chips").asNumber().value_or(-1);

    // Milliseconds since the epoch, set back by one hour, 3,600,000 ms, and one more second, so
    // the prize is already due when the next run starts.
    const int64_t hourAgo = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch()).count() -
                            3'601'000;
    // The server is changed while it runs, between two game runs, and the user id is taken from
    // its own state file. This request does not pass through a shell, so the ampersand needs no
    // quotes.
    ASSERT_TRUE(postControl(server.url(), "_devserver/player?userId=" +
                                              std::string(before->get("userId").asString().value_or("")) +
                                              "&lastFreeChipsClaim=" + std::to_string(hourAgo)));
    const PixelBuffer ready = shoot("lobby-hud-collect.png", "--then-frames 90");
    EXPECT_EQ(ready.pixel(timerX, timerY) & 0xFFFFFF, timerBack) << "the timer group shows \"COLLECT\"";

    // Marks the end of the first two runs, so that only the requests of the run with the presses
    // are counted.
    const std::size_t seen = server.log().size();
    shoot("lobby-hud-claimed.png", "--wait-frames 90 --press HourlyPrizeButton --press HourlyPrizeButton --then-frames 90");
    const std::vector<std::string> log = server.log();
    // Matches by prefix and so counts claims with any status. The count of 1 together with the
    // search for a 200 means one claim was sent and it succeeded.
    const auto claims = std::count_if(log.begin() + static_cast<std::ptrdiff_t>(seen), log.end(), [](const std::string& l) {
        return l.rfind("POST /common/claimFreeChips", 0) == 0;
    });
    EXPECT_EQ(claims, 1) << "the second press only shows the timer";
    EXPECT_LT(find(log, "POST /common/claimFreeChips 200", seen), log.size());
    const auto after = player();
    ASSERT_TRUE(after);
    const double granted = after->get("lastFreeChipsClaimAmount").asNumber().value_or(0);
    EXPECT_GT(granted, 0);
    // With 1000 chips before and a grant of 200 the balance has to be 1200. Had the balance been
    // missing both times, -1 would be compared with -1 plus a positive grant and fail.
    EXPECT_EQ(after->get("chips").asNumber().value_or(-1), chips + granted);
}

}  // namespace
}  // namespace lumi
