/*
 * Runs the small steps that choose the social service and put up the login and lobby screens. Each
 * acts within one frame, and the results are read from the selector and the "game" layer.
 */
#include "server/processes/MapViralService.h"

#include <gtest/gtest.h>

#include "core/service/ViralServiceSelector.h"
#include "server/processes/ShowLobbyView.h"
#include "server/processes/ShowLoginView.h"
#include "src/server/support/SessionFlowBed.h"

using namespace lumi;
using namespace lumi::testing;

TEST(MapViralServiceTest, the_selector_follows_the_sessions_social_network) {
    SessionFlowBed bed;
    auto viral = std::make_shared<ViralServiceSelector>();
    bed.in->mapInstance<IViralService>(viral);
    // The repeated facebook entry shows that the selector can switch back after "null"; a session
    // without a network also selects "null".
    for (const auto& [network, selected] : std::vector<std::pair<std::optional<std::string>, std::string>>{
             {"facebook", "facebook"}, {"guest", "null"}, {"facebook", "facebook"}, {std::nullopt, "null"}}) {
        // Drops the network of the previous round, so the nullopt case really starts without one.
        bed.login->logout();
        if (network) bed.login->setSn(*network);
        bed.layers->layerAddChild("hidden", bed.in->instantiate<MapViralService>());
        bed.frame();
        EXPECT_EQ(viral->selected(), selected) << network.value_or("<none>");
    }
}

TEST(MapViralServiceTest, the_login_and_lobby_screens_are_put_on_game_once) {
    SessionFlowBed bed;
    // The second round finds both screens already on "game" and adds no duplicates, yet its steps
    // still leave "hidden".
    for (int i = 0; i < 2; ++i) {
        bed.layers->layerAddChild("hidden", bed.in->instantiate<ShowLoginView>());
        bed.layers->layerAddChild("hidden", bed.in->instantiate<ShowLobbyView>());
        bed.frame();
    }
    EXPECT_EQ(bed.names("game"), (std::vector<std::string>{"Login", "Lobby"}));
    EXPECT_TRUE(bed.names("hidden").empty());
}
