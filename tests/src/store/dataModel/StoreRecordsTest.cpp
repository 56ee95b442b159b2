// The store's records as the data brings them: the catalogue and its packages from static
// data, the chip bank and the promotions from answers, and the product as the store offers it.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "core/dataModel/ProductInfo.h"
#include "lobby/dataModel/spec/PackageSpec.h"
#include "lobby/util/LobbyClasses.h"
#include "platform/value/Object.h"
#include "server/dataModel/BankData.h"
#include "server/serialization/Serialization.h"
#include "src/server/support/SpecStoreFixture.h"
#include "store/dataModel/PromotionSpec.h"
#include "store/dataModel/spec/ProductStoreSpec.h"
#include "store/util/StoreClasses.h"

using namespace lumi;

namespace {

// Both class sets are registered in the fixture's registry before anything is mapped; a test then
// either initializes the static specs or maps a single record through the mapper.
struct Records {
    Records() {
        registerLobbyClasses(fixture.registry);
        registerStoreClasses(fixture.registry);
        mapper.addDefaultPackage("dataModel");
    }
    // Parses the text and maps it onto T. The tests assert the returned pointer before reading
    // fields, so a failed mapping ends the test there.
    template <typename T>
    std::shared_ptr<T> map(std::string_view json) {
        return mapper.fromObjectAs<T>(lumi::testing::SpecStoreFixture::json(json));
    }
    // Must be declared before the mapper: members are initialized in declaration order, and the
    // mapper is built from this fixture's context.
    lumi::testing::SpecStoreFixture fixture;
    Serialization mapper{fixture.context, false, true, false};
};

}  // namespace

// Package 12 leaves out the optional fields to show their defaults, and package 13 sets them. The
// entries carry a package prefix in "_type", yet they are looked up by the short class name and
// id.
TEST(StoreRecordsTest, catalogue_specs_map_from_static_data_with_their_defaults) {
    Records r;
    r.fixture.specs.initialize(lumi::testing::SpecStoreFixture::json(R"([
        {"_type": "com.x.PackageSpec", "id": 12, "currency": "CHIPS", "name": {"key": "PKG_12"}},
        {"_type": "com.x.PackageSpec", "id": 13, "currency": "BANK", "priceTier": 4, "externalSpecId": 9,
         "eligibleForSales": true, "imageUrls": {"icon": "a.png"}},
        {"_type": "com.x.ProductStoreSpec", "id": 2, "clientPlatform": "ANDROID", "allProductIds": [13, 12],
         "displayProductIds": [12], "priceTiers": {"4": {"USD": 4.99}, "5": {"USD": "9.99"}}},
        {"_type": "com.x.ProductStoreSpec", "id": 3, "productDealText": {"12": "BEST DEAL"}}
    ])"));

    auto plain = r.fixture.specs.getSpecAs<PackageSpec>("PackageSpec", 12);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->currency, "CHIPS");
    EXPECT_TRUE(plain->name);
    EXPECT_EQ(plain->priceTier, 0);
    EXPECT_EQ(plain->externalSpecId, 0);
    EXPECT_FALSE(plain->eligibleForSales);
    EXPECT_TRUE(plain->imageUrls.empty());

    auto bank = r.fixture.specs.getSpecAs<PackageSpec>("PackageSpec", 13);
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->currency, "BANK");
    EXPECT_EQ(bank->priceTier, 4);
    EXPECT_EQ(bank->externalSpecId, 9);
    EXPECT_TRUE(bank->eligibleForSales);
    EXPECT_EQ(bank->imageUrls.at("icon"), "a.png");

    auto store = r.fixture.specs.getSpecAs<ProductStoreSpec>("ProductStoreSpec", 2);
    ASSERT_TRUE(store);
    // The ids keep the order of the data, 13 before 12; they are not sorted.
    EXPECT_EQ(store->allProductIds, (std::vector<int32_t>{13, 12}));
    EXPECT_EQ(store->displayProductIds, (std::vector<int32_t>{12}));
    // The store with id 2 has no deal texts at all, and asking for one yields no value instead of
    // failing.
    EXPECT_TRUE(store->productDealText.isNullish());
    EXPECT_EQ(store->dealTextFor(12), std::nullopt);
    EXPECT_EQ(store->priceUsdFor(4), 4.99);
    // Copied as it comes: the text stays a text.
    ASSERT_TRUE(store->priceTiers.at("5").asObject());
    EXPECT_TRUE(store->priceTiers.at("5").asObject()->get("USD").isString());
    // The price is converted when it is read: the stored text "9.99" comes back as the number
    // 9.99, just as tier 4 returns its plain number 4.99.
    EXPECT_EQ(store->priceUsdFor(5), 9.99);
    // A tier without a price yields NaN, not 0, so a caller can tell it from a free one. NaN is
    // unequal even to itself, hence isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(store->priceUsdFor(6)));

    auto banner = r.fixture.specs.getSpecAs<ProductStoreSpec>("ProductStoreSpec", 3);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->dealTextFor(12), "BEST DEAL");
    // Here deal texts exist, but none for package 13, which gives the same missing value as a
    // store without texts.
    EXPECT_EQ(banner->dealTextFor(13), std::nullopt);
}

// The purchase count 3000000000 lies above the signed 32-bit maximum of 2147483647 but below the
// unsigned 4294967295, so it would not survive a signed 32-bit field.
TEST(StoreRecordsTest, the_chip_bank_of_an_answer_keeps_unsigned_counts) {
    Records r;
    auto bank = r.map<BankData>(R"({"chips": 1000, "maxChips": 5000, "timesBought": 3000000000, "productID": 7})");
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->chips, 1000);
    EXPECT_EQ(bank->maxChips, 5000);
    EXPECT_EQ(bank->timesBought, 3000000000u);
    EXPECT_EQ(bank->productID, 7u);
}

// The first record fills in the nested action and conditions; the second leaves out nearly
// everything to show the defaults.
TEST(StoreRecordsTest, a_promotion_maps_with_its_action_and_conditions) {
    Records r;
    auto full = r.map<PromotionSpec>(R"({"id": 42, "promotionType": "persistent", "name": "Spring",
        "endDate": 1767225600000, "action": {"type": "play_blackjack", "text": "Sit down", "data": {"theme": "Classic"}},
        "showConditions": {"template": "PromoA", "layout": "cardA", "priority": 3, "clobber": true,
                           "triggers": ["login", "deals"], "showEvery": 2, "showDuration": 30,
                           "includedSpecs": [5], "productSpecs": [12, 13]}})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->id, 42);
    EXPECT_EQ(full->promotionType, "persistent");
    ASSERT_TRUE(full->endDate);
    EXPECT_EQ(full->endDate->ms, 1767225600000.0);
    ASSERT_TRUE(full->action);
    EXPECT_EQ(full->action->type, "play_blackjack");
    EXPECT_EQ(full->action->text, "Sit down");
    ASSERT_TRUE(full->action->data);
    EXPECT_EQ(full->action->data->get("theme").asString(), "Classic");
    const ConditionsData& c = *full->showConditions;
    // The JSON key is "template", while the field it fills is templateName.
    EXPECT_EQ(c.templateName, "PromoA");
    EXPECT_EQ(c.layout, "cardA");
    EXPECT_EQ(c.priority, 3);
    EXPECT_TRUE(c.clobber);
    EXPECT_EQ(c.showEvery, 2);
    EXPECT_EQ(c.showDuration, 30);
    // These ids are held as doubles, so the expected vector has to be one of doubles too.
    EXPECT_EQ(c.productSpecs, (std::vector<double>{12, 13}));
    EXPECT_TRUE(c.hasTrigger("deals"));
    // Triggers are compared with regard to case.
    EXPECT_FALSE(c.hasTrigger("Deals"));

    // An empty "showConditions" object still creates a conditions record, so the defaults below
    // can be read through the pointer. Priority starts at 1, not 0.
    auto bare = r.map<PromotionSpec>(R"({"id": 7, "showConditions": {}})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->promotionType, "popup");
    EXPECT_FALSE(bare->action);
    EXPECT_FALSE(bare->endDate);
    EXPECT_FALSE(bare->endDateSet);
    EXPECT_EQ(bare->showCount, 0);
    EXPECT_EQ(bare->showConditions->priority, 1);
    EXPECT_EQ(bare->showConditions->templateName, "");
    // A list that was not sent is absent rather than empty.
    EXPECT_FALSE(bare->showConditions->includedSpecs);
    EXPECT_FALSE(bare->showConditions->hasTrigger("login"));  // no triggers match nothing

    // An action without a type counts as a purchase.
    auto action = r.map<PromotionAction>(R"({})");
    ASSERT_TRUE(action);
    EXPECT_EQ(action->type, "purchase");
}

// With either list present, a player without a last game does not pass. Otherwise the included
// list decides when there is one: with 5 both included and excluded, a last game of 5 passes. An
// excluded list alone turns away only the games it names, and without lists everything passes.
TEST(StoreRecordsTest, the_spec_filter_goes_by_the_last_game) {
    struct Case {
        const char* conditions;
        std::optional<double> lastGame;
        bool passes;
    };
    Records r;
    for (const Case& c : std::vector<Case>{
             {R"({"includedSpecs": [5]})", std::nullopt, false},
             {R"({"includedSpecs": [5]})", 5, true},
             {R"({"includedSpecs": [5]})", 6, false},
             {R"({"excludedSpecs": [5]})", std::nullopt, false},
             {R"({"excludedSpecs": [5]})", 6, true},
             {R"({"excludedSpecs": [5]})", 5, false},
             {R"({"includedSpecs": [5], "excludedSpecs": [5]})", 5, true},
             {R"({})", std::nullopt, true},
             {R"({})", 6, true},
         }) {
        auto conditions = r.map<ConditionsData>(c.conditions);
        ASSERT_TRUE(conditions);
        // The -1 appears only in the failure message, where it marks a row without a last game.
        EXPECT_EQ(conditions->passesSpecFilter(c.lastGame), c.passes)
            << c.conditions << " after " << (c.lastGame ? *c.lastGame : -1);
    }
}

TEST(StoreRecordsTest, remaining_time_never_goes_below_zero) {
    PromotionSpec promotion;
    // A promotion without an end date reports 0, the same as one that has ended, so 0 alone does
    // not tell the two apart.
    EXPECT_EQ(promotion.getRemainingMs(1000), 0);
    promotion.endDate = Date{5000};
    EXPECT_EQ(promotion.getRemainingMs(1000), 4000);
    EXPECT_EQ(promotion.getRemainingMs(5000), 0);
    // 5000 - 9000 would be -4000; the result is held at 0. At exactly the end time, 5000, it is
    // already 0.
    EXPECT_EQ(promotion.getRemainingMs(9000), 0);
}

TEST(StoreRecordsTest, a_product_is_listed_until_told_otherwise_and_initialize_sets_its_seven_fields) {
    ProductInfo product;
    EXPECT_TRUE(product.display);
    EXPECT_FALSE(product.bestOfferDeal);
    EXPECT_FALSE(product.mostPopularDeal);
    // The last argument is the display flag; false takes the product off the list it was on by
    // default.
    product.initialize("BANK", "$4.99", 4.99, 4.99, "BEST", 13, false);
    EXPECT_EQ(product.itemType, "BANK");
    EXPECT_EQ(product.price, "$4.99");
    EXPECT_EQ(product.rawPrice, 4.99);
    EXPECT_EQ(product.rawPriceUSD, 4.99);
    EXPECT_EQ(product.dealBanner, "BEST");
    EXPECT_EQ(product.specId, 13);
    EXPECT_FALSE(product.display);
}
