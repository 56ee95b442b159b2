// A guest's promotions and a lobby card's purchase report, end to end against the local game
// server: the promotions its player data lists are the ones the game holds, and the report
// reaches the server with its three fields and stays out of the game's log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ConsoleModel.h"
#include "core/service/IPromotionsService.h"
#include "platform/trace/DebugTraceCapture.h"
#include "store/service/PromotionsService.h"
#include "support/GameEndToEnd.h"
#include "support/RecordingConsole.h"

namespace lumi::testing {
namespace {

std::vector<double> ids(const PromotionsService::Promotions& list) {
    std::vector<double> out;
    for (const auto& promotion : list) out.push_back(promotion->id);
    return out;
}

class StoreEndToEndTest : public GameEndToEndTest {};

TEST_F(StoreEndToEndTest, the_demo_promotions_are_held_and_a_card_purchase_is_reported_unlogged) {
    DebugTraceCapture trace;
    ASSERT_TRUE(start()) << "no offscreen renderer";
    auto console = recordConsole();
    ASSERT_TRUE(console);
    ASSERT_TRUE(runUntil([&] { return game->interactive() && count(server->log(), "POST /common/playerData 200") > 0; }))
        << joined(server->log());
    auto promotions = std::dynamic_pointer_cast<PromotionsService>(injector().get<IPromotionsService>());
    ASSERT_TRUE(promotions) << "the store's promotions service is the one bound";
    ASSERT_TRUE(runUntil([&] { return !promotions->popupPromotions().empty(); })) << joined(server->log());

    // The demo's "popup" for "login", its "persistent" for "login" and for "right".
    EXPECT_EQ(ids(promotions->popupPromotions()), (std::vector<double>{1}));
    EXPECT_EQ(ids(promotions->persistentPromotions()), (std::vector<double>{2, 3}));
    EXPECT_TRUE(promotions->hasPromotionsWithTrigger("login"));
    EXPECT_EQ(ids(promotions->getPersistentPromotions("login")), (std::vector<double>{2}));
    EXPECT_EQ(ids(promotions->getPersistentPromotions("right")), (std::vector<double>{3}));

    promotions->onPersistentPromotionPurchased(2);
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /common/updatePromotions 200") > 0; })) << joined(server->log());
    runFrames(3);
    const auto reports = server->server().promotionReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].fields, (devserver::DemoStore::Fields{
                                     {"promotionTrigger", "Persistent"}, {"promotionSeen", "2"}, {"promotionPurchased", "2"}}));
    // The answer's list is merged like any other: the same promotions, the same records.
    EXPECT_EQ(ids(promotions->persistentPromotions()), (std::vector<double>{2, 3}));

    // The game's request trace names the other requests, never the report.
    EXPECT_GT(count(trace.lines(), "common/playerData"), 0u) << "the requests are traced";
    EXPECT_EQ(count(trace.lines(), "updatePromotions"), 0u) << joined(trace.lines());
    EXPECT_EQ(count(console->lines, "updatePromotions"), 0u) << joined(console->lines);
}

}  // namespace
}  // namespace lumi::testing
