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

Value parsed(const httplib::Result& res) { return res ? json::parse(res->body).value : Value(); }

Value packedBundle() {
    std::ifstream in(std::string(LUMI_DEVSERVER_ASSETS) + "/Amf/Data/Data.amf", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return Amf3Reader().read(bytes.str()).value;
}

std::vector<double> ids(const Value& list) {
    std::vector<double> out;
    for (std::size_t i = 0; list.asArray() && i < list.asArray()->size(); ++i) out.push_back(list[i]["id"].asNumber().value_or(-1));
    return out;
}

}  // namespace

TEST(DevServerStoreTest, the_demo_catalogue_sells_chips_on_and_off_sale_the_bank_and_a_super_wheel_spin) {
    lumi::testing::SpecStoreFixture fixture;
    registerLobbyClasses(fixture.registry);
    registerStoreClasses(fixture.registry);
    fixture.specs.initializeFromBundle(packedBundle());

    const auto catalogue = fixture.specs.getSpecAs<ProductStoreSpec>("ProductStoreSpec", 1);
    ASSERT_TRUE(catalogue) << "the catalogue the settings name for \"ANDROID\"";
    EXPECT_EQ(catalogue->allProductIds, (std::vector<int32_t>{1001, 1002, 1003, 1004}));
    EXPECT_EQ(catalogue->displayProductIds, (std::vector<int32_t>{1001, 1002}));
    EXPECT_EQ(catalogue->dealTextFor(1001), std::optional<std::string>("BEST VALUE"));
    EXPECT_EQ(catalogue->priceUsdFor(1), 4.99);
    std::vector<std::string> currencies;
    for (int32_t id : catalogue->allProductIds) {
        const auto package = fixture.specs.getSpecAs<PackageSpec>("PackageSpec", id);
        ASSERT_TRUE(package) << id;
        EXPECT_FALSE(std::isnan(catalogue->priceUsdFor(package->priceTier))) << id;
        currencies.push_back(package->currency);
    }
    EXPECT_EQ(currencies, (std::vector<std::string>{"CHIPS", "CHIPS", "BANK", "SUPER_WHEEL"}));

    // The amounts by experiment and sale, from the demo settings.
    auto experiments = std::make_shared<ExperimentModel>();
    PackageUtil util{std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &fixture.specs), experiments};
    EXPECT_EQ(util.computePurchaseAmount(1001), 100000);
    experiments->setTags({"exp.package_base_amounts.v2", "exp.sale_multiplier.v2"});
    EXPECT_EQ(util.computePurchaseAmount(1001), 300000) << "on sale";
    EXPECT_EQ(util.computePurchaseAmount(1002), 250000) << "never on sale";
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

    const auto reported = s.post("/common/updatePromotions",
                                 {{"promotionTrigger", "Persistent"}, {"promotionSeen", "2"}, {"promotionPurchased", "2"}}, session);
    ASSERT_TRUE(reported);
    const Value again = parsed(reported);
    EXPECT_EQ(again["status"].asString(), "OK");
    EXPECT_EQ(ids(again["activePromotions"]), (std::vector<double>{1, 2, 3}));
    const auto reports = s.server->promotionReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].userId, userId);
    EXPECT_EQ(reports[0].fields, (devserver::DemoStore::Fields{
                                     {"promotionTrigger", "Persistent"}, {"promotionSeen", "2"}, {"promotionPurchased", "2"}}));
    EXPECT_EQ(s.post("/common/updatePromotions", {{"promotionTrigger", "login"}})->status, 401) << "no session";
    EXPECT_EQ(s.server->promotionReports().size(), 1u);
}

TEST(DevServerStoreTest, a_store_file_without_promotions_or_a_bank_package_is_refused) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "devserver-store-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Data");
    std::ofstream(dir / "Data" / "GameSettings.json") << R"({"packageBaseAmounts": {}})";
    std::ofstream(dir / "Data" / "PackageSpec1.json") << R"({"_type": "x.PackageSpec", "id": 1, "currency": "CHIPS"})";
    devserver::DemoStore store;
    EXPECT_NE(store.load(dir), std::nullopt) << "no Store.json";
    std::ofstream(dir / "Store.json") << R"({"bank": {}})";
    EXPECT_NE(store.load(dir), std::nullopt) << "no promotion list";
    std::ofstream(dir / "Store.json") << R"({"promotions": [], "bank": {}})";
    const auto noBank = store.load(dir);
    ASSERT_NE(noBank, std::nullopt);
    EXPECT_NE(noBank->find("BANK"), std::string::npos);
    std::ofstream(dir / "Data" / "PackageSpec2.json") << R"({"_type": "x.PackageSpec", "id": 2, "currency": "BANK"})";
    devserver::DemoStore loaded;
    EXPECT_EQ(loaded.load(dir), std::nullopt);
    EXPECT_EQ(loaded.bankPackageId(), 2);
    std::filesystem::remove_all(dir);
}
