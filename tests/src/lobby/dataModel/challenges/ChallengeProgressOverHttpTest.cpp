// The real progress request on real sockets: the local game server's day of demo challenges,
// read by the player service into the player model as their kinds, each writing its text from
// the demo static data the build packed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lobby/dataModel/challenges/ChipsChallenge.h"
#include "lobby/dataModel/challenges/SpinChallenge.h"
#include "lobby/dataModel/challenges/TournamentEntryChallenge.h"
#include "lobby/util/ChallengeClasses.h"
#include "platform/amf3/Amf3Reader.h"
#include "platform/http/CurlHttpTransport.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/PlayerService.h"
#include "slots/util/SlotsClasses.h"
#include "src/server/support/OverHttp.h"
#include "src/server/support/PlayerModelFixture.h"
#include "src/server/support/ServiceTestBed.h"
#include "src/server/support/SpecStoreFixture.h"
#include "support/LoopbackGameServer.h"

namespace lumi {
namespace {

// The members are built from top to bottom and destroyed in reverse, so the game server declared
// first is still listening while the player service and the bed go away. The spec store likewise
// outlives the pointer into it.
class ChallengeProgressOverHttpTest : public ::testing::Test {
protected:
    // The service is made in the body because it needs the bed, by then pointed at the local
    // server's address, and the player it will fill. The challenge classes go into the shared
    // registry before any answer can arrive, so that the entries of an answer can become objects
    // of their own kinds.
    ChallengeProgressOverHttpTest() : bed(std::make_unique<CurlHttpTransport>()) {
        registerChallengeClasses(ClassRegistry::shared());
        bed.login->serverUrl = local.url();
        service = std::make_unique<PlayerService>(bed.dependencies(), player, PlayerService::Collaborators{});
        service->setDisablePlayerUpdate(false);
        std::ifstream in(std::string(LUMI_DEVSERVER_ASSETS) + "/Amf/Data/Data.amf", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        registerSlotsClasses(store.registry);
        store.specs.initializeFromBundle(Amf3Reader().read(bytes.str()).value);
        // Shares no ownership: the aliasing constructor with an empty owner gives a pointer that
        // deletes nothing, so it is valid only as long as the store is.
        specs = std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &store.specs);
    }

    // With its day of demo challenges.
    lumi::testing::LoopbackGameServer local{LUMI_DEVSERVER_CONTENT, LUMI_DEVSERVER_ASSETS, std::nullopt, false, std::nullopt,
                                            true};
    lumi::testing::ServiceTestBed bed;
    lumi::testing::PlayerModelFixture models;
    std::shared_ptr<VTGSlotsPlayerModel> player = models.make<VTGSlotsPlayerModel>();
    std::unique_ptr<PlayerService> service;
    lumi::testing::SpecStoreFixture store;
    std::shared_ptr<IGameSpecs> specs;
};

TEST_F(ChallengeProgressOverHttpTest, a_new_account_gets_three_new_challenges_of_their_kinds_and_the_time_to_midnight) {
    ASSERT_FALSE(lumi::testing::signInGuest(bed, "challenge-test-device").empty());
    std::vector<Value> answer;
    bool done = false;
    service->checkChallengeProgress([&](const std::vector<Value>& args) {
        answer = args;
        done = true;
    });
    // The answer arrives only while frames run, so the test drives them until the callback has set
    // its flag.
    ASSERT_TRUE(lumi::testing::framesUntil(bed, [&] { return done; }));
    ASSERT_EQ(answer.size(), 2u);
    // An answer that is not a number becomes -1 and fails the next check.
    const double ms = answer[1].asNumber().value_or(-1);
    EXPECT_GT(ms, 0);
    // A whole day: 24 * 60 * 60 * 1000 ms.
    EXPECT_LE(ms, 86'400'000);

    const auto& list = player->dailyChallenges;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<ChipsChallenge>(list[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<SpinChallenge>(list[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<TournamentEntryChallenge>(list[2]));
    for (const auto& challenge : list) {
        EXPECT_TRUE(challenge->isNew());
        EXPECT_FALSE(challenge->reward);
        // The texts checked below are written here, from the specs.
        challenge->initialize(specs, false);
    }
    EXPECT_EQ(list[0]->details, "Win 5,000 chips");
    // The demo machine has a screen class of its own: it is played, not spun.
    EXPECT_EQ(list[1]->details, "Play 10 times");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(list[1]->getIconName().rfind("TC_", 0), 0u) << "the demo machine's card";
    EXPECT_EQ(list[2]->getActionType(), "open_tournaments");
    EXPECT_EQ(local.log().back().rfind("POST /common/checkChallengeProgress", 0), 0u);
}

}  // namespace
}  // namespace lumi
