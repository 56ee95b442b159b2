// The competition service on real sockets against the local game server: the competition's id
// beyond the 32-bit range survives the whole road, and the player stands on the board.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "extras/service/CompetitionService.h"
#include "platform/http/CurlHttpTransport.h"
#include "server/dataModel/CompetitionSummary.h"
#include "server/util/CompetitionUtil.h"
#include "src/server/support/LocalGameServer.h"
#include "src/server/support/OverHttp.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi {
namespace {

class CompetitionServiceOverHttpTest : public ::testing::Test {
protected:
    // The server is declared before the bed, so it already exists when its address is copied into
    // the login model, and it is destroyed after the bed.
    CompetitionServiceOverHttpTest() : bed(std::make_unique<CurlHttpTransport>()) { bed.login->serverUrl = local.url(); }

    testing::LocalGameServer local;
    testing::ServiceTestBed bed;
};

TEST_F(CompetitionServiceOverHttpTest, the_local_server_answers_with_the_demo_competition_and_the_player_on_its_board) {
    // The sign-in comes first because the user id it returns is looked up on the competition's
    // board below.
    const std::string userId = testing::signInGuest(bed, "competition-over-http");
    ASSERT_FALSE(userId.empty());
    CompetitionService service(bed.dependencies());
    service.getCurrentStateOf(1, -1, bed.success("c"), bed.failure("c"));
    // The answer arrives over a real socket at no fixed frame, so frames are run until an event
    // shows up.
    ASSERT_TRUE(testing::framesUntil(bed, [&] { return !bed.events.empty(); }));
    ASSERT_EQ(bed.events, std::vector<std::string>{"success c"});
    const auto summary = bed.successArgs.at(0).at(0).asHost<CompetitionSummary>();
    ASSERT_TRUE(summary);
    // 3000000001 is above 2147483647, so a 32-bit step anywhere on the way would change it.
    EXPECT_EQ(summary->id, 3000000001LL);
    EXPECT_NE(summary->place, CompetitionSummary::NOT_PLACED);
    // The state depends on how far the demo competition has run, so either of two is accepted.
    EXPECT_TRUE(summary->state == "IN_PROGRESS" || summary->state == "ENDING");
    EXPECT_GE(CompetitionUtil::findPlayerIndex(summary->players, userId), 0);
    // The age holds the client's clock reading, not a value from the server.
    EXPECT_EQ(summary->age, Date{static_cast<double>(bed.clock->wallClockMs())});
}

}  // namespace
}  // namespace lumi
