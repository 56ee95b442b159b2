// The local server's store: the demo catalogue as the game reads it from the packed static
// data, and the promotions and chip bank each player's answers carry.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "lobby/dataModel/spec/PackageSpec.h"
#include "lobby/util/LobbyClasses.h"
#include "platform/amf3/Amf3Reader.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/native/billing/LocalBillingKey.h"
#include "platform/value/Array.h"
#include "server/model/ExperimentModel.h"
#include "src/server/support/SpecStoreFixture.h"
#include "store/dataModel/spec/ProductStoreSpec.h"
#include "store/util/PackageUtil.h"
#include "store/util/StoreClasses.h"
#include "tests/tools/devserver/RunningServer.h"

using namespace lumi;
using lumi::devserver::testing::RunningServer;

namespace {

// A request that got no response gives a default Value instead of dereferencing an empty result.
// Parse errors are not reported here, since just the value is taken, so a bad body shows up in the
// field checks that follow.
Value parsed(const httplib::Result& res) { return res ? json::parse(res->body).value : Value(); }

// Opens the file in binary mode, because AMF3 is a byte format and text mode may change line
// endings on some platforms. Neither the open nor the read is checked here, so a missing bundle is
// noticed later, when the catalogue lookup comes back empty.
Value packedBundle() {
    std::ifstream in(std::string(LUMI_DEVSERVER_ASSETS) + "/Amf/Data/Data.amf", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return Amf3Reader().read(bytes.str()).value;
}

// Keeps the list's order, so a comparison checks order as well as content. An element without a
// numeric id becomes -1, and a value that is not an array gives an empty vector, because the loop
// condition tests asArray() before it asks for the size.
std::vector<double> ids(const Value& list) {
    std::vector<double> out;
    for (std::size_t i = 0; list.asArray() && i < list.asArray()->size(); ++i) out.push_back(list[i]["id"].asNumber().value_or(-1));
    return out;
}

}  // namespace

TEST(DevServerStoreTest, the_demo_catalogue_sells_chips_on_and_off_sale_the_bank_and_a_super_wheel_spin) {
    lumi::testing::SpecStoreFixture fixture;
    // Both sets of classes are registered before the bundle is read in, so the registry already
    // knows the lobby and store types that the typed lookups below ask for.
    registerLobbyClasses(fixture.registry);
    registerStoreClasses(fixture.registry);
    fixture.specs.initializeFromBundle(packedBundle());

    const auto catalogue = fixture.specs.getSpecAs<ProductStoreSpec>("ProductStoreSpec", 1);
    ASSERT_TRUE(catalogue) << "the catalogue the settings name for \"ANDROID\"";
    EXPECT_EQ(catalogue->allProductIds, (std::vector<int32_t>{1001, 1002, 1003, 1004}));
    // Products 1003 and 1004 are in the catalogue but not in the display list, so the two lists
    // have to be checked apart.
    EXPECT_EQ(catalogue->displayProductIds, (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(catalogue->dealTextFor(1001), std::optional<std::string>("BEST VALUE"));
    // The argument is a price tier and not a product id; the loop below passes each package's own
    // priceTier to the same method.
    EXPECT_EQ(catalogue->priceUsdFor(1), 4.99);
    std::vector<std::string> currencies;
    for (int32_t id : catalogue->allProductIds) {
        const auto package = fixture.specs.getSpecAs<PackageSpec>("PackageSpec", id);
        ASSERT_TRUE(package) << id;
        // NaN stands for a tier without a price. It compares unequal even to itself, so isnan is
        // needed here and an ordinary comparison would not find it.
        EXPECT_FALSE(std::isnan(catalogue->priceUsdFor(package->priceTier))) << id;
        currencies.push_back(package->currency);
    }
    EXPECT_EQ(currencies, (std::vector<std::string>{"CHIPS", "CHIPS", "BANK", "SUPER_WHEEL"}));

    // The amounts by experiment and sale, from the demo settings.
    auto experiments = std::make_shared<ExperimentModel>();
    // The aliasing constructor with an empty owner makes a shared_ptr that points at the fixture's
    // specs but owns nothing, so destroying util does not delete them. The fixture has to outlive
    // util, which holds because it is declared first.
    PackageUtil util{std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &fixture.specs), experiments};
    // No experiment tags are set yet, so this is the amount without any experiment.
    EXPECT_EQ(util.computePurchaseAmount(1001), 100000);
    // util shares this model through the shared_ptr, so the new tags take effect on the next call
    // without building it again. Product 1001 goes from 100000 to 300000 with both tags set.
    experiments->setTags({"exp.package_base_amounts.v2", "exp.sale_multiplier.v2"});
    EXPECT_EQ(util.computePurchaseAmount(1001), 300000) << "on sale";
    EXPECT_EQ(util.computePurchaseAmount(1002), 250000) << "never on sale";
    // Checked last, so that a line traced while the bundle was loaded or a spec was looked up
    // above fails the test.
    EXPECT_TRUE(fixture.mapperTrace.lines.empty());
}

TEST(DevServerStoreTest, player_data_carries_each_players_promotions_and_bank_and_a_report_is_booked) {
    RunningServer s;
    const std::string session = s.guest("device-store").session;
    const Value answer = parsed(s.post("/common/playerData", {{"d", "0"}}, session));
    const std::string userId(answer["player"]["identity"]["userId"].asString().value_or(""));
    const Value& promotions = answer["activePromotions"];
    EXPECT_EQ(ids(promotions), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(promotions[0]["promotionType"].asString(), "popup");
    EXPECT_EQ(promotions[1]["promotionType"].asString(), "persistent");
    EXPECT_EQ(promotions[1]["showConditions"]["triggers"][0].asString(), "login");
    EXPECT_EQ(promotions[2]["showConditions"]["triggers"][0].asString(), "right");
    const Value& bank = answer["playerBank"];
    EXPECT_EQ(bank["productID"].asNumber(), 1003) << "the demo's \"BANK\" package";
    EXPECT_EQ(bank["chips"].asNumber(), 25000);
    EXPECT_EQ(bank["maxChips"].asNumber(), 500000);
    EXPECT_EQ(bank["timesBought"].asNumber(), 0);
    // A slot seat's answer carries the same bank.
    const Value sat = parsed(s.post("/slots/sit", {{"specId", "100"}}, session));
    ASSERT_EQ(sat["status"].asString(), "OK");
    // Comparing the written JSON covers every field of the bank at once, including fields that the
    // checks above do not name.
    EXPECT_EQ(json::write(sat["playerBank"]), json::write(bank));

    // The report says promotion 2 was both seen and bought. The answer below still lists all three
    // promotions, so a report is recorded without taking the promotion off the player's list.
    const auto reported = s.post("/common/updatePromotions",
                                 {{"promotionTrigger", "Persistent"}, {"promotionSeen", "2"}, {"promotionPurchased", "2"}}, session);
    ASSERT_TRUE(reported);
    const Value again = parsed(reported);
    EXPECT_EQ(again["status"].asString(), "OK");
    EXPECT_EQ(ids(again["activePromotions"]), (std::vector<double>{1, 2, 3}));
    const auto reports = s.server->promotionReports();
    // An assertion rather than an expectation, because the next lines index the first report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].userId, userId);
    EXPECT_EQ(reports[0].fields, (devserver::DemoStore::Fields{
                                     {"promotionTrigger", "Persistent"}, {"promotionSeen", "2"}, {"promotionPurchased", "2"}}));
    EXPECT_EQ(s.post("/common/updatePromotions", {{"promotionTrigger", "login"}})->status, 401) << "no session";
    // The count is still one, so the request refused with 401 was not booked either.
    EXPECT_EQ(s.server->promotionReports().size(), 1u);
}

TEST(DevServerStoreTest, a_store_file_without_promotions_or_a_bank_package_is_refused) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "devserver-store-test";
    // An earlier run that stopped at an assertion leaves its files behind. A leftover Store.json
    // would make the first load below succeed or fail for another reason, so the folder has to
    // start empty.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Data");
    // The stream is a temporary, destroyed at the end of the statement. That flushes and closes
    // the file before load reads it.
    std::ofstream(dir / "Data" / "GameSettings.json") << R"({"packageBaseAmounts": {}})";
    std::ofstream(dir / "Data" / "PackageSpec1.json") << R"({"_type": "x.PackageSpec", "id": 1, "currency": "CHIPS"})";
    devserver::DemoStore store;
    // load returns an empty optional on success and a message on failure, so "not nullopt" means
    // refused. The folder is completed piece by piece, and each load meets the next thing that is
    // lacking.
    EXPECT_NE(store.load(dir), std::nullopt) << "no Store.json";
    std::ofstream(dir / "Store.json") << R"({"bank": {}})";
    EXPECT_NE(store.load(dir), std::nullopt) << "no promotion list";
    std::ofstream(dir / "Store.json") << R"({"promotions": [], "bank": {}})";
    const auto noBank = store.load(dir);
    // The message is dereferenced on the next line, where it has to name the currency that no
    // package has yet.
    ASSERT_NE(noBank, std::nullopt);
    EXPECT_NE(noBank->find("BANK"), std::string::npos);
    std::ofstream(dir / "Data" / "PackageSpec2.json") << R"({"_type": "x.PackageSpec", "id": 2, "currency": "BANK"})";
    // A fresh store, so nothing from the three refused loads can carry over into the one that must
    // succeed. The bank package is found by its currency: id 1 sells CHIPS and id 2 BANK, which
    // gives 2.
    devserver::DemoStore loaded;
    EXPECT_EQ(loaded.load(dir), std::nullopt);
    EXPECT_EQ(loaded.bankPackageId(), 2);
    std::filesystem::remove_all(dir);
}

TEST(DevServerStoreTest, a_signed_receipt_is_granted_once_per_order_and_anything_else_is_refused) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "devserver-store-key-test";
    std::filesystem::remove_all(dir);
    std::string problem;
    const auto key = LocalBillingKey::loadOrCreate(dir, &problem);
    ASSERT_TRUE(key) << problem;
    // The server is given the path of the public key file, while the test keeps the key object and
    // signs the receipts itself.
    RunningServer s(std::nullopt, dir / std::string(LocalBillingKey::PUBLIC_FILE));
    const std::string session = s.guest("device-buyer").session;
    // Makes a new playerData request on each call. The number is dereferenced unchecked, so the
    // session must be valid and the answer must hold a player.
    auto chips = [&] { return *parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"]["chips"].asNumber(); };
    std::vector<std::string> signatures;
    // productId is what the request claims and storeId is what the signed data names. They are
    // separate arguments so that a test can let them disagree.
    auto confirm = [&](const std::string& productId, const std::string& order, const std::string& storeId,
                       bool signedRight = true) {
        const std::string data = R"({"orderId":")" + order + R"(","productId":")" + storeId + R"("})";
        // The wrong signature is made with the right key over other data. It is refused because it
        // does not cover this receipt, not because it is malformed. Each signature is kept for the
        // log check at the end.
        signatures.push_back(signedRight ? key->sign(data) : key->sign("x"));
        return parsed(s.post("/common/confirmGooglePlayPurchase",
                             {{"productId", productId}, {"json", data}, {"signature", signatures.back()}}, session));
    };
    const double start = chips();

    const Value granted = confirm("1001", "O1", "com.lumi.app.1001");
    EXPECT_EQ(granted["status"].asString(), "OK");
    EXPECT_EQ(granted["productsPurchased"]["1001"]["chips"].asNumber(), 100000);
    EXPECT_EQ(chips(), start + 100000);
    const Value again = confirm("1001", "O1", "com.lumi.app.1001");
    EXPECT_EQ(again["status"].asString(), "FAIL");
    // The repeated order fails but still lists product 1001 as completed. This list is what tells
    // an order already granted from the plain refusals below.
    EXPECT_EQ(again["transactionsCompleted"][0].asString(), "1001");
    EXPECT_EQ(chips(), start + 100000) << "granted once";

    // Refused without a list: a forged signature, a product other than the signed one, one
    // outside the catalogue.
    for (const Value& refused : {confirm("1002", "O2", "com.lumi.app.1002", false), confirm("1002", "O2", "com.lumi.app.1001"),
                                 confirm("999", "O2", "com.lumi.app.999")}) {
        // The braced list is built before the body first runs, so all three requests have been
        // sent by now. They share order O2, and none of them may change the chips.
        EXPECT_EQ(refused["status"].asString(), "FAIL");
        EXPECT_FALSE(refused.asObject()->has("transactionsCompleted"));
    }
    EXPECT_EQ(chips(), start + 100000);

    // The bank package grants the bank, which empties.
    EXPECT_EQ(confirm("1003", "O3", "com.lumi.app.1003")["productsPurchased"]["1003"]["chips"].asNumber(), 25000);
    const Value bank = parsed(s.post("/common/playerData", {{"d", "0"}}, session))["playerBank"];
    EXPECT_EQ(bank["chips"].asNumber(), 0);
    EXPECT_EQ(bank["timesBought"].asNumber(), 1);
    // 100000 from the first purchase and 25000 from the bank make 125000.
    EXPECT_EQ(chips(), start + 125000);

    // The test switches: refused without a list (the order stays new), granted without a list.
    ASSERT_EQ(s.post("/_devserver/store", {{"confirm", "failWithoutList"}})->status, 200);
    // Order O4 is refused here and sent again below under the other switch. It is granted there,
    // which shows that this refusal did not book it.
    const Value held = confirm("1002", "O4", "com.lumi.app.1002");
    EXPECT_EQ(held["status"].asString(), "FAIL");
    EXPECT_FALSE(held.asObject()->has("transactionsCompleted"));
    ASSERT_EQ(s.post("/_devserver/store", {{"confirm", "okWithoutList"}})->status, 200);
    const Value bare = confirm("1002", "O4", "com.lumi.app.1002");
    EXPECT_EQ(bare["status"].asString(), "OK");
    EXPECT_FALSE(bare.asObject()->has("productsPurchased"));
    // The answer names no products, yet the 250000 chips of product 1002 were added: 125000 +
    // 250000 = 375000.
    EXPECT_EQ(chips(), start + 375000);
    EXPECT_EQ(s.post("/_devserver/store", {{"confirm", "sometimes"}})->status, 400);
    // The key orderId occurs in each receipt confirm builds, so finding it in a log line would
    // mean that receipt data was logged.
    for (const std::string& line : s.lines()) {
        for (const std::string& signature : signatures) EXPECT_EQ(line.find(signature), std::string::npos) << line;
        EXPECT_EQ(line.find("orderId"), std::string::npos) << line;
    }
    std::filesystem::remove_all(dir);
}

TEST(DevServerStoreTest, without_the_store_key_every_receipt_is_refused) {
    // Started without a key file path, unlike the purchase tests.
    RunningServer s;
    const std::string session = s.guest("device-keyless").session;
    // The signed data and the form name the same product, so a mismatch between them cannot be the
    // reason for the refusal.
    const Value answer = parsed(s.post("/common/confirmGooglePlayPurchase",
                                       {{"productId", "1001"}, {"json", R"({"orderId":"O1","productId":"com.lumi.app.1001"})"},
                                        {"signature", "c2ln"}},
                                       session));
    EXPECT_EQ(answer["status"].asString(), "FAIL");
    EXPECT_FALSE(answer.asObject()->has("transactionsCompleted"));
}

TEST(DevServerStoreTest, a_bought_super_wheel_spin_is_listed_from_the_third_player_data_answer_and_claimed_once) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "devserver-store-wheel-test";
    std::filesystem::remove_all(dir);
    std::string problem;
    const auto key = LocalBillingKey::loadOrCreate(dir, &problem);
    ASSERT_TRUE(key) << problem;
    RunningServer s(std::nullopt, dir / std::string(LocalBillingKey::PUBLIC_FILE));
    const std::string session = s.guest("device-wheel").session;
    // Each call is itself a playerData request and so counts towards the answers after which the
    // spin is listed. An extra playerData request between the purchase and the checks would shift
    // the count.
    auto inbox = [&] { return parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"]["pendingRewards"]; };
    // Read before the purchase, so this request is not one of the three answers counted after it.
    const double start = *parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"]["chips"].asNumber();
    const std::string data = R"({"orderId":"W1","productId":"com.lumi.app.1004"})";
    const Value granted = parsed(s.post("/common/confirmGooglePlayPurchase",
                                        {{"productId", "1004"}, {"json", data}, {"signature", key->sign(data)}}, session));
    EXPECT_EQ(granted["status"].asString(), "OK");
    EXPECT_EQ(granted["productsPurchased"]["1004"]["chips"].asNumber(), 0) << "a spin, no chips";
    EXPECT_EQ(inbox().asArray()->size(), 0u) << "first answer";
    EXPECT_EQ(inbox().asArray()->size(), 0u) << "second answer";
    const Value listed = inbox();
    ASSERT_EQ(listed.asArray()->size(), 1u) << "third answer";
    const Value reward = listed[0];
    EXPECT_EQ(reward["_type"].asString(), "com.vantrelgames.common.data.SuperWheelPendingReward");
    EXPECT_EQ(reward["wedgeValues"].asArray()->size(), 8u) << "the demo spec's default wheel";
    EXPECT_EQ(reward["wedgeIndex"].asNumber(), 5) << "the first spin's wedge";
    // The index counts from zero, so 5 is the sixth of the eight wedges, and the payout must be
    // the value on that wedge.
    EXPECT_EQ(reward["payoutAmount"].asNumber(), reward["wedgeValues"][5].asNumber());
    // The claim names the reward by its type and creation time. The time is cast to an integer
    // first, because to_string on a double would add six decimals, as in 1700000000000.000000.
    const std::string claim = R"([{"rewardType": "com.vantrelgames.common.data.SuperWheelPendingReward", "created": )" +
                              std::to_string(static_cast<long long>(*reward["created"].asNumber())) +
                              R"(, "source": "inbox", "_type": "com.vantrelgames.common.PendingRewardClaim"}])";
    const Value accepted = parsed(s.post("/common/acceptReward", {{"pendindRewardClaims", claim}}, session));
    EXPECT_EQ(accepted[0]["result"].asString(), "SUCCESS");
    const Value after = parsed(s.post("/common/playerData", {{"d", "0"}}, session))["player"];
    EXPECT_EQ(after["pendingRewards"].asArray()->size(), 0u);
    // The purchase itself gave no chips, so the whole difference from the starting balance is the
    // payout.
    EXPECT_EQ(*after["chips"].asNumber(), start + *reward["payoutAmount"].asNumber());
    std::filesystem::remove_all(dir);
}
