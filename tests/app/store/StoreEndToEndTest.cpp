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
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "lobby/view/lobby/LobbyControlsView.h"
#include "lobby/view/store/StoreRow.h"
#include "lobby/view/superWheel/SuperWheelView.h"
#include "platform/ui/Button.h"
#include "server/dataModel/BankData.h"
#include "server/dataModel/SuperWheelPendingReward.h"
#include "core/signals/BaseSignal.h"
#include "platform/files/StandardFolders.h"
#include "platform/native/billing/LocalBillingKey.h"
#include "platform/trace/DebugTraceCapture.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "store/service/GooglePlayProductStoreService.h"
#include "store/service/PromotionsService.h"
#include "store/view/BankView.h"
#include "store/view/StoreView.h"
#include "screen/util/IOdometer.h"
#include "screen/view/MessageBoxView.h"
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

    // The lobby HUD loaded, the demo products in and the arrival's pop-ups over.
    LobbyControlsView* lobbyHud() {
        if (!runUntil([&] { return game->interactive() && LobbyControlsView::instance(); })) return nullptr;
        auto* hud = LobbyControlsView::instance();
        if (!runUntil([&] { return hud->isLoaded(); })) return nullptr;
        store = std::dynamic_pointer_cast<GooglePlayProductStoreService>(injector().get<IProductStoreService>());
        if (!store || !runUntil([&] { return store->productsReady(); })) return nullptr;
        auto queue = injector().get<PopupQueue>();
        runUntil([&] { return !queue->waitingForModalPopup(); });
        return hud;
    }
    template <class View>
    static std::shared_ptr<View> subView(LobbyControlsView& hud, const std::string& name) {
        for (const auto& [host, sub] : hud.subViews()) {
            if (host == name) return std::dynamic_pointer_cast<View>(sub);
        }
        return nullptr;
    }
    static void trigger(const std::shared_ptr<ui::Button>& button) {
        if (button) button->dispatchEventWith(ui::Button::TRIGGERED);
    }
    // Through its opening animation: nothing of the pop-up's own plays any more.
    bool settled(BaseLayoutView& view) {
        return runUntil([&] {
            return view.visible() && !view.viewProcessManager()->hasAnimation("OnShow");
        });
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

// The chip store from the lobby HUD's buy button with the demo store: the demo's "CHIPS"
// packages in the "Default" rows, most expensive first (PNG); a row bought and verified by the
// server, whose "COLLECT" flies the chips and whose refresh brings the server's total; the
// store's queue turn ends after the collect. Opened again and closed in the lobby, it queues
// the "store_close" promotions behind its turn.
TEST_F(PurchaseEndToEndTest, the_store_from_the_hud_sells_a_row_collects_and_closes_to_its_promotions) {
    ASSERT_TRUE(startWithDemoStore()) << "no offscreen renderer";
    auto* hud = lobbyHud();
    ASSERT_TRUE(hud) << joined(server->log());
    auto shop = subView<StoreView>(*hud, "Store");
    ASSERT_TRUE(shop && shop->isLoaded()) << "the store in place of the HUD's stand-in";
    EXPECT_EQ(shop->rowLayoutName(), "Default_layout");
    ASSERT_FALSE(hud->buyButtons().empty());

    trigger(hud->buyButtons().front());
    ASSERT_TRUE(settled(*shop)) << joined(server->log());
    std::vector<int32_t> offered;
    for (const auto& row : shop->rows()) {
        if (row->productInfo) offered.push_back(row->productInfo->specId);
    }
    EXPECT_EQ(offered, (std::vector<int32_t>{1002, 1001})) << "the demo's chips packages, dearest first";
    EXPECT_FALSE(shop->rows().at(2)->buyButton->visible()) << "the third row has no product";
    runFrames(20);
    testing::expectMatchesGolden(savePng("store-open.png"), "app/store/golden/store-open.png");

    auto player = injector().get<VTGSlotsPlayerModel>();
    const double before = player->chips();
    trigger(shop->rows().at(0)->buyButton);
    std::shared_ptr<MessageBoxView> box;
    ASSERT_TRUE(runUntil([&] { return (box = messageBox()) && box->visible(); })) << joined(server->log());
    EXPECT_EQ(count(server->log(), "POST /common/confirmGooglePlayPurchase 200 (granted 1002)"), 1u) << joined(server->log());
    ASSERT_TRUE(runUntil([&] { return !shop->visible(); })) << "the store hides behind its confirmation";
    EXPECT_TRUE(shop->holdsTurn()) << "the queue waits for the collect";
    // The box's one "COLLECT" button.
    auto collect = box->messageButton3() && box->messageButton3()->visible() ? box->messageButton3() : box->messageButton1();
    ASSERT_TRUE(collect);
    const std::size_t answers = count(server->log(), "POST /common/playerData 200");
    press(*collect);
    ASSERT_TRUE(runUntil([&] { return !shop->holdsTurn(); })) << "the turn ends once the chips landed";
    EXPECT_TRUE(runUntil([&] { return count(server->log(), "POST /common/playerData 200") > answers; }));
    EXPECT_TRUE(runUntil([&] { return player->chips() == before + 250000; })) << "the demo's amount of 1002: " << player->chips();

    auto queue = injector().get<PopupQueue>();
    trigger(hud->buyButtons().front());
    ASSERT_TRUE(settled(*shop));
    press(*shop->closeButton());
    EXPECT_TRUE(queue->isInQueue("PromotionsStoreClosed")) << "behind the store's turn";
    EXPECT_FALSE(queue->isInQueue("ShowBankOnStoreClosed")) << "no bank in the lobby";
    ASSERT_TRUE(runUntil([&] { return !shop->visible() && !queue->waitingForModalPopup(); }));
    EXPECT_FALSE(queue->isInQueue("PromotionsStoreClosed"));
    EXPECT_EQ(count(server->log(), "POST /common/reportError 200"), 0u) << joined(server->log());
}

// The chip bank through the pop-up queue, as the HUD's bank button queues it, once a game
// answer has told the player's bank (the demo bank of 25,000 chips and its "BANK" package;
// PNG): bought and verified, the pop-up plays its success, flies exactly the bank's chips,
// closes by itself and says so once.
TEST_F(PurchaseEndToEndTest, the_bank_buys_out_the_bank_and_closes_by_itself) {
    ASSERT_TRUE(startWithDemoStore()) << "no offscreen renderer";
    auto* hud = lobbyHud();
    ASSERT_TRUE(hud) << joined(server->log());
    auto bank = subView<BankView>(*hud, "Bank");
    ASSERT_TRUE(bank && bank->isLoaded()) << "the bank in place of the HUD's stand-in";
    int purchased = 0;
    auto heard = injector().get<BaseSignal>("BankPurchasedSignal")->add([&](const ValueList&) { ++purchased; });
    auto player = injector().get<VTGSlotsPlayerModel>();
    // What a slot machine's answer carries as "playerBank" for the demo player.
    auto known = std::make_shared<BankData>();
    known->chips = 25000;
    known->maxChips = 500000;
    known->productID = 1003;
    player->setChipBank(known);
    auto showBank = injector().get<PopupSignal>("ShowBankSignal");
    injector().get<PopupQueue>()->enqueue("ShowBank", [showBank](PopupQueue::Done done) {
        showBank->dispatch(ValueList{PopupSignal::doneValue(std::move(done))});
    });
    ASSERT_TRUE(settled(*bank)) << joined(server->log());
    ASSERT_TRUE(runUntil([&] { return bank->closeListening(); }));
    const auto& row = *bank->rows().at(0);
    ASSERT_TRUE(row.productInfo);
    EXPECT_EQ(row.productInfo->specId, 1003);
    EXPECT_EQ(row.chipAfterLabel->value(), 25000) << "the demo bank";
    runFrames(20);
    testing::expectMatchesGolden(savePng("bank-open.png"), "app/store/golden/bank-open.png");

    const double before = player->chips();
    trigger(row.buyButton);
    ASSERT_TRUE(runUntil([&] { return !bank->visible(); })) << joined(server->log());
    EXPECT_EQ(count(server->log(), "POST /common/confirmGooglePlayPurchase 200 (granted 1003"), 1u) << joined(server->log());
    EXPECT_EQ(purchased, 1);
    EXPECT_FALSE(bank->holdsTurn());
    EXPECT_TRUE(runUntil([&] { return player->chips() == before + 25000; })) << player->chips();
    heard.disconnect();
}

}  // namespace
}  // namespace lumi::testing
