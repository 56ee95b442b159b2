// The store over a guest's session, end to end against the local game server: the promotions
// its player data lists are the ones the game holds, a lobby card's purchase report reaches
// the server with its three fields and stays out of the game's log, and chips bought in the
// demo store are verified by the server, consumed and credited.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/dataModel/PurchaseComplete.h"
#include "core/model/ConsoleModel.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/service/IPromotionsService.h"
#include "core/util/PopupQueue.h"
#include "lobby/view/lobby/LobbyControlsView.h"
#include "lobby/view/store/StoreRow.h"
#include "lobby/view/superWheel/SuperWheelView.h"
#include "platform/ui/Button.h"
#include "server/dataModel/SuperWheelPendingReward.h"
#include "core/signals/BaseSignal.h"
#include "platform/files/StandardFolders.h"
#include "platform/native/billing/LocalBillingKey.h"
#include "platform/trace/DebugTraceCapture.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "store/service/GooglePlayProductStoreService.h"
#include "store/service/PromotionsService.h"
#include "support/GameEndToEnd.h"
#include "support/GoldenImage.h"
#include "support/RecordingConsole.h"

namespace lumi::testing {
namespace {

std::vector<double> ids(const PromotionsService::Promotions& list) {
    std::vector<double> out;
    for (const auto& promotion : list) out.push_back(promotion->id);
    return out;
}

class StoreEndToEndTest : public GameEndToEndTest {};

// The game with the demo store, whose purchase alerts a test's player confirms, against a
// server that knows the store's key.
class PurchaseEndToEndTest : public GameEndToEndTest {
protected:
    void SetUp() override {
        GameEndToEndTest::SetUp();
        billingFolder = StandardFolders::storage(LumivaneApp::APPLICATION_ID) / "billing";
        server = std::make_unique<LoopbackGameServer>(LUMI_DEVSERVER_CONTENT, LUMI_DEVSERVER_ASSETS, folder / "state.json",
                                                      false, billingFolder / std::string(LocalBillingKey::PUBLIC_FILE));
    }
    bool startWithDemoStore() {
        auto renderer = SdlRenderer::createOffscreen(LumivaneApp::WINDOW_WIDTH, LumivaneApp::WINDOW_HEIGHT);
        if (!renderer) return false;
        LumivaneApp::Options options{};
        options.serverUrl = server->url();
        options.native.billing = NativeServicesSettings::Form::Local;
        options.answerAlerts = true;
        game = std::make_unique<LumivaneApp>(std::move(renderer), nullptr, LUMI_CONTENT_DIR, options);
        return true;
    }
    // Buys the package and runs until the purchase completed or was canceled.
    void buy(int32_t specId) {
        store->makePurchase(specId, 1);
        ASSERT_TRUE(runUntil([&] { return !store->playerIsCurrentlyPurchasing(); })) << joined(server->log());
        runFrames(3);
    }

    std::filesystem::path billingFolder;
    std::shared_ptr<GooglePlayProductStoreService> store;
    std::vector<std::string> ended;
};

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

TEST_F(PurchaseEndToEndTest, chips_bought_are_verified_consumed_credited_and_an_owned_purchase_comes_back_once) {
    DebugTraceCapture trace;
    ASSERT_TRUE(startWithDemoStore()) << "no offscreen renderer";
    auto console = recordConsole();
    ASSERT_TRUE(console);
    ASSERT_TRUE(runUntil([&] { return game->interactive() && count(server->log(), "POST /common/playerData 200") > 0; }))
        << joined(server->log());
    store = std::dynamic_pointer_cast<GooglePlayProductStoreService>(injector().get<IProductStoreService>());
    ASSERT_TRUE(store) << "the store library's product store is the one bound";
    ASSERT_TRUE(runUntil([&] { return store->productsReady(); })) << joined(server->log());
    ASSERT_EQ(store->getProductsList().size(), 4u) << "the demo catalogue, priced by its tiers";
    EXPECT_EQ(store->getProductsList().at(1001).rawPriceUSD, 4.99);
    store->purchaseCompletedSignal()->add([this](const ValueList& v) {
        auto done = v.at(0).asHost<PurchaseComplete>();
        ended.push_back("completed " + std::to_string(done ? done->productId : -1));
    });
    store->purchaseCanceledSignal()->add([this](const ValueList&) { ended.push_back("canceled"); });
    auto player = injector().get<VTGSlotsPlayerModel>();
    const double before = player->chips();

    buy(1001);
    EXPECT_EQ(ended, (std::vector<std::string>{"completed 1001"}));
    EXPECT_EQ(count(server->log(), "POST /common/confirmGooglePlayPurchase 200 (granted 1001)"), 1u) << joined(server->log());
    EXPECT_TRUE(store->receipts().empty()) << "consumed";
    // The purchase view resumes the updates; the refresh shows the server's total.
    injector().get<IPlayerService>()->setDisablePlayerUpdate(false);
    const std::size_t answers = count(server->log(), "POST /common/playerData 200");
    injector().get<BaseSignal>("PlayerDataCommandSignal")->dispatch();
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /common/playerData 200") > answers; }));
    // The answer is applied a few frames after the server logged it (more under sanitizers).
    EXPECT_TRUE(runUntil([&] { return player->chips() == before + 100000; }))
        << "the demo's amount of package 1001: " << player->chips();

    // Refused without a list: canceled, the purchase owned and its receipt held.
    serverControl("store", {{"confirm", "failWithoutList"}});
    buy(1002);
    EXPECT_EQ(ended, (std::vector<std::string>{"completed 1001", "canceled"}));
    ASSERT_EQ(store->receipts().count("1002"), 1u);
    const Value receipt = json::parse(store->receipts().at("1002")).value;
    const std::string signature(receipt["signature"].asString().value_or(""));
    const std::string order(json::parse(receipt["signedData"].asString().value_or("")).value["orderId"].asString().value_or(""));
    ASSERT_FALSE(signature.empty());
    ASSERT_FALSE(order.empty());

    // Bought again: the store says it is owned, the restore brings it back, it completes once.
    serverControl("store", {{"confirm", "normal"}});
    buy(1002);
    ASSERT_TRUE(runUntil([&] { return ended.size() == 3; })) << joined(server->log());
    runFrames(10);
    EXPECT_EQ(ended, (std::vector<std::string>{"completed 1001", "canceled", "completed 1002"}));
    EXPECT_TRUE(store->receipts().empty());

    // No signature, order or key in the server's log, the game's console or the trace.
    std::ifstream privateKey(billingFolder / std::string(LocalBillingKey::PRIVATE_FILE));
    std::string pemLine;
    std::getline(privateKey, pemLine);
    std::getline(privateKey, pemLine);  // the first line of the key's body
    ASSERT_GT(pemLine.size(), 20u);
    for (const std::string& secret : {signature, order, pemLine}) expectInNoLine(secret, server->log(), *console, trace);
}

// The super wheel from the lobby HUD with the demo store: the spin is bought and verified, the
// server lists its reward from the third player-data answer on, so the wheel asks twice more,
// grows, spins to the server's wedge (PNG at the spin's end), claims the reward and flies the
// payout to the HUD, and a full player-data refresh follows the landing.
TEST_F(PurchaseEndToEndTest, a_bought_super_wheel_spin_waits_for_its_reward_spins_and_books_the_payout) {
    ASSERT_TRUE(startWithDemoStore()) << "no offscreen renderer";
    ASSERT_TRUE(runUntil([&] { return game->interactive() && LobbyControlsView::instance(); })) << joined(server->log());
    auto* hud = LobbyControlsView::instance();
    ASSERT_TRUE(runUntil([&] { return hud->isLoaded(); }));
    store = std::dynamic_pointer_cast<GooglePlayProductStoreService>(injector().get<IProductStoreService>());
    ASSERT_TRUE(store);
    ASSERT_TRUE(runUntil([&] { return store->productsReady(); })) << joined(server->log());
    auto queue = injector().get<PopupQueue>();
    runUntil([&] { return !queue->waitingForModalPopup(); });
    std::shared_ptr<SuperWheelView> wheel;
    for (const auto& [host, sub] : hud->subViews()) {
        if (host == "SuperWheel") wheel = std::dynamic_pointer_cast<SuperWheelView>(sub);
    }
    ASSERT_TRUE(wheel && wheel->isLoaded());
    EXPECT_EQ(wheel->productId(), 1004);

    std::dynamic_pointer_cast<ui::Button>(hud->getControl("SuperWheelButton", true))
        ->dispatchEventWith(ui::Button::TRIGGERED);
    ASSERT_TRUE(runUntil([&] { return wheel->visible() && wheel->closeButton()->isEnabled(); })) << joined(server->log());
    ASSERT_TRUE(wheel->rows().at(0)->productInfo) << "the demo's spin package";
    auto player = injector().get<VTGSlotsPlayerModel>();
    const double before = player->chips();

    wheel->buyButton()->dispatchEventWith(ui::Button::TRIGGERED);
    ASSERT_TRUE(runUntil([&] { return wheel->reward() != nullptr; })) << joined(server->log());
    EXPECT_EQ(count(server->log(), "POST /common/confirmGooglePlayPurchase 200 (granted 1004, super wheel wedge=5)"), 1u)
        << joined(server->log());
    EXPECT_GE(wheel->retries(), 1) << "the reward came with a later answer";
    EXPECT_EQ(wheel->reward()->wedgeIndex, 5);
    const double payout = wheel->reward()->payoutAmount;
    const auto& scheduler = wheel->viewProcessManager();
    ASSERT_TRUE(runUntil([&] { return scheduler->hasAnimation(SuperWheelView::SPIN); })) << "after GrowWheel";
    ASSERT_TRUE(runUntil([&] { return !scheduler->hasAnimation(SuperWheelView::SPIN); }));
    testing::expectMatchesGolden(savePng("super-wheel-spun.png"), "app/store/golden/super-wheel-spun.png");
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /common/acceptReward 200 (results=SUCCESS") > 0; }))
        << joined(server->log());
    const std::size_t answers = count(server->log(), "POST /common/playerData 200");
    EXPECT_TRUE(runUntil([&] { return player->chips() == before + payout; })) << player->chips();
    EXPECT_TRUE(runUntil([&] { return count(server->log(), "POST /common/playerData 200") > answers; }))
        << "the refresh after the landing: " << joined(server->log());
    EXPECT_TRUE(runUntil([&] { return wheel->buyButton()->isEnabled(); })) << "ready for another spin";
    EXPECT_EQ(count(server->log(), "POST /common/reportError 200"), 0u) << joined(server->log());
}

}  // namespace
}  // namespace lumi::testing
