// The competition service on real sockets against the local game server: the competition's id
// beyond the 32-bit range survives the whole road, and the player stands on the board.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "extras/service/CompetitionService.h"
#include "platform/http/CurlHttpTransport.h"
#include "server/dataModel/CompetitionSummary.h"
#include "server/util/CompetitionUtil.h"
#include "src/server/support/OverHttp.h"
#include "src/server/support/ServiceTestBed.h"
#include "tools/devserver/DevServer.h"

namespace lumi {
namespace {

class CompetitionServiceOverHttpTest : public ::testing::Test {
protected:
    CompetitionServiceOverHttpTest() : bed(std::make_unique<CurlHttpTransport>()) {
        devserver::DevServerSettings settings;
        settings.contentDir = LUMI_DEVSERVER_CONTENT;
        settings.assetsDir = LUMI_DEVSERVER_ASSETS;
        server = std::make_unique<devserver::DevServer>(settings);
        if (auto problem = server->load()) throw std::runtime_error(*problem);
        const int port = server->bind(0);
        if (port <= 0) throw std::runtime_error("no free port");
        thread = std::thread([this] { server->run(); });
        bed.login->serverUrl = "http://127.0.0.1:" + std::to_string(port) + "/";
    }
    ~CompetitionServiceOverHttpTest() override {
        server->stop();
        thread.join();
    }

    std::unique_ptr<devserver::DevServer> server;
    std::thread thread;
    testing::ServiceTestBed bed;
};

TEST_F(CompetitionServiceOverHttpTest, the_local_server_answers_with_the_demo_competition_and_the_player_on_its_board) {
    const std::string userId = testing::signInGuest(bed, "competition-over-http");
    ASSERT_FALSE(userId.empty());
    CompetitionService service(bed.dependencies());
    service.getCurrentStateOf(1, -1, bed.success("c"), bed.failure("c"));
    ASSERT_TRUE(testing::framesUntil(bed, [&] { return !bed.events.empty(); }));
    ASSERT_EQ(bed.events, std::vector<std::string>{"success c"});
    const auto summary = bed.successArgs.at(0).at(0).asHost<CompetitionSummary>();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->id, 3000000001LL);
    EXPECT_NE(summary->place, CompetitionSummary::NOT_PLACED);
    EXPECT_TRUE(summary->state == "IN_PROGRESS" || summary->state == "ENDING");
    EXPECT_GE(CompetitionUtil::findPlayerIndex(summary->players, userId), 0);
    EXPECT_EQ(summary->age, Date{static_cast<double>(bed.clock->wallClockMs())});
}

}  // namespace
}  // namespace lumi
