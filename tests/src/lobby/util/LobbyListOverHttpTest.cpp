// The lobby override's whole road on real sockets: the local game server's test control, the
// player service's "common/playerData" answer over libcurl, the player model, and the lists
// built from the demo static data the build packed. Only the network is real; frames and
// clocks are the test's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lobby/util/LobbyListSources.h"
#include "platform/amf3/Amf3Reader.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/LobbyData.h"
#include "server/dataModel/spec/StartupData.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/PlayerService.h"
#include "slots/util/SlotsClasses.h"
#include "src/server/support/OverHttp.h"
#include "src/server/support/PlayerModelFixture.h"
#include "src/server/support/ServiceTestBed.h"
#include "src/server/support/SpecStoreFixture.h"
#include "support/LoopbackGameServer.h"

using namespace lumi;

namespace {

class LobbyListOverHttpTest : public ::testing::Test {
protected:
    LobbyListOverHttpTest() : bed(std::make_unique<CurlHttpTransport>()) {
        bed.login->serverUrl = local.url();
        service = std::make_unique<PlayerService>(bed.dependencies(), player, PlayerService::Collaborators{});
        // As after a login.
        service->setDisablePlayerUpdate(false);
        // The demo static data as the start-up step leaves it.
        std::ifstream in(std::string(LUMI_DEVSERVER_ASSETS) + "/Amf/Data/Data.amf", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        registerSlotsClasses(store.registry);
        store.specs.initializeFromBundle(Amf3Reader().read(bytes.str()).value);
        auto startup = std::make_shared<StartupData>();
        if (auto machines = store.specs.getSpecs("SlotMachineSpec"))
            for (const auto& [id, spec] : *machines) startup->slotSpecs.push_back(spec);
        store.specs.setStartupData(Value(std::static_pointer_cast<HostObject>(startup)));
        sources.specs = std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &store.specs);
        sources.player = player;
        sources.appVersion = "1.12.33";
    }

    // The control's answer, through the client's own transport.
    void control(std::vector<std::pair<std::string, std::string>> fields) {
        auto request = bed.makeService();
        request->standard = false;
        auto form = Object::make();
        for (const auto& [name, value] : fields) form->set(name, Value(value));
        request->request("_devserver/lobby", Value(form));
        ASSERT_TRUE(lumi::testing::framesUntil(bed, [&] { return !request->answers.empty(); }));
    }

    void refreshPlayer() {
        bool done = false;
        // Updates closer together than the service allows wait; the test's clock moves on.
        bed.advance(PlayerService::UPDATE_WINDOW_MS);
        service->updatePlayerData(false, [&](const std::vector<Value>&) { done = true; });
        ASSERT_TRUE(lumi::testing::framesUntil(bed, [&] { return done; }));
    }

    LobbyLists lists() {
        auto pages = Object::make();
        for (const char* type : {"Featured", "Talls", "Tournament"})
            pages->set(type, Value(Array::make({Value("Tall"), Value("Tall"), Value("Tall")})));
        return LobbyListBuild::build(sources.inputs(Value(pages)));
    }

    static std::vector<int> mainIds(const LobbyLists& built) {
        std::vector<int> ids;
        for (const auto& page : built.mainList)
            for (const auto& card : page->specs) ids.push_back(card ? card->specId : -1);
        return ids;
    }

    lumi::testing::LoopbackGameServer local{LUMI_DEVSERVER_CONTENT, LUMI_DEVSERVER_ASSETS};
    lumi::testing::ServiceTestBed bed;
    lumi::testing::PlayerModelFixture models;
    std::shared_ptr<VTGSlotsPlayerModel> player = models.make<VTGSlotsPlayerModel>();
    std::unique_ptr<PlayerService> service;
    lumi::testing::SpecStoreFixture store;
    LobbyListSources sources;
};

}  // namespace

TEST_F(LobbyListOverHttpTest, the_servers_override_orders_the_main_list_and_a_style_the_bundle_lacks_falls_back_on_talls) {
    const std::string userId = lumi::testing::signInGuest(bed, "lobby-test-device");
    ASSERT_FALSE(userId.empty());

    // Without an override: the demo settings, the machine for the next client left out.
    refreshPlayer();
    EXPECT_FALSE(player->lobbyData());
    LobbyLists built = lists();
    EXPECT_EQ(mainIds(built), (std::vector<int>{100, 0, 0, 100, 101}));
    EXPECT_TRUE(built.errors.empty());

    control({{"userId", userId}, {"featuredID", "101"}, {"slotIDs", "101,102,100"}, {"tournamentIDs", ""}});
    refreshPlayer();
    ASSERT_TRUE(player->lobbyData());
    built = lists();
    EXPECT_EQ(mainIds(built), (std::vector<int>{101, 0, 0, 101, 100}));
    EXPECT_TRUE(built.tournamentList.empty());
    EXPECT_TRUE(built.errors.empty());

    // The override stays until the server sends another: one with a style "Pages" lacks and no
    // lists at all.
    refreshPlayer();
    EXPECT_EQ(mainIds(lists()), (std::vector<int>{101, 0, 0, 101, 100}));
    control({{"userId", userId}, {"featuredID", "100"}, {"style", "Wides"}});
    refreshPlayer();
    built = lists();
    EXPECT_EQ(built.errors, std::vector<std::string>{"Type \"Wides\" not defined in \"Pages.json\"."});
    EXPECT_EQ(built.style, "Talls");
    EXPECT_EQ(mainIds(built), (std::vector<int>{100, 0, 0}));

    std::vector<std::string> requests;
    for (const std::string& line : local.log()) requests.push_back(line.substr(0, line.find(' ', line.find(' ') + 1)));
    EXPECT_EQ(requests, (std::vector<std::string>{"POST /user/requestcreate", "POST /user/createguest2",
                                                  "POST /common/playerData", "POST /_devserver/lobby",
                                                  "POST /common/playerData", "POST /common/playerData",
                                                  "POST /_devserver/lobby", "POST /common/playerData"}));
}
