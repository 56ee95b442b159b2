/*
 * Checks how PackageUtil turns a package id into an amount: a base amount chosen by the player's
 * experiment tags, multiplied by the sale multiplier when the package is eligible for sales. Each
 * Bed loads its own specs from a JSON template and records error reports, so a test can check both
 * the amount and whether anything was reported. The last test covers missing settings and the
 * class-wide instance pointer.
 */
#include "store/util/PackageUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lobby/util/LobbyClasses.h"
#include "server/model/ExperimentModel.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/server/support/SpecStoreFixture.h"
#include "store/util/StoreClasses.h"

using namespace lumi;

namespace {

// Package 12 sells chips on sale, 13 the same chips never on sale, 14 has no amount in the
// settings and 15 is in the settings without a package spec.
constexpr const char* kSpecs = R"([
    {"_type": "com.x.PackageSpec", "id": 12, "currency": "CHIPS", "eligibleForSales": true},
    {"_type": "com.x.PackageSpec", "id": 13, "currency": "CHIPS"},
    {"_type": "com.x.PackageSpec", "id": 14, "currency": "CHIPS", "eligibleForSales": true},
    {"_type": "com.x.GameSettings", "id": 1,
     "packageBaseAmounts": {"12": {"default": 1000, "exp.package_base_amounts.v2": 1500},
                            "13": {"default": 1000, "exp.package_base_amounts.v2": 1500},
                            "15": {"default": 700},
                            "16": {"exp.package_base_amounts.v2": 1500}},
     "saleMultiplier": SALE}
])";

struct Bed {
    explicit Bed(const std::string& saleMultiplier = R"({"default": 2})") {
        // Both sets of classes are registered before the specs are loaded, because the entries
        // name their class in "_type".
        registerLobbyClasses(fixture.registry);
        registerStoreClasses(fixture.registry);
        std::string specs = kSpecs;
        // The search is case-sensitive, so it passes over "eligibleForSales" and "saleMultiplier"
        // and finds the placeholder. Its 4 characters give way to any JSON value, an object as
        // well as null.
        specs.replace(specs.find("SALE"), 4, saleMultiplier);
        fixture.specs.initialize(lumi::testing::SpecStoreFixture::json(specs));
    }
    // Declared ahead of the fixture and the util, so that the recording reporter is in place while
    // they are built.
    std::shared_ptr<RecordingErrorReporter> errors = RecordingErrorReporter::install();
    ErrorReportingReset resetReporting;
    lumi::testing::SpecStoreFixture fixture;
    std::shared_ptr<ExperimentModel> experiments = std::make_shared<ExperimentModel>();
    // The spec store is the fixture's own; the util only borrows it.
    PackageUtil util{std::shared_ptr<IGameSpecs>(std::shared_ptr<void>(), &fixture.specs), experiments};
};

}  // namespace

TEST(PackageUtilTest, base_amount_is_the_players_variant_else_the_default) {
    struct Case {
        std::vector<std::string> tags;
        double amount;
    };
    // Only a tag that is itself a key of the package's amounts changes the result. The v9 tag
    // looks related but has no entry, so it falls back to the default of 1000.
    for (const Case& c : std::vector<Case>{
             {{"exp.package_base_amounts.v2"}, 1500},
             {{}, 1000},
             {{"exp.other.v2"}, 1000},
             {{"exp.package_base_amounts.v9"}, 1000},
         }) {
        Bed bed;
        bed.experiments->setTags(c.tags);
        EXPECT_EQ(bed.util.getBaseAmount(12), c.amount) << (c.tags.empty() ? "" : c.tags[0]);
        EXPECT_TRUE(bed.errors->reports.empty());
    }
}

TEST(PackageUtilTest, purchase_amount_multiplies_only_packages_eligible_for_sales) {
    struct Case {
        std::string saleMultiplier;
        int32_t package;
        double amount;
    };
    // Package 13 stays at 1000 because it is not eligible, while 12 gives 1000 x 2 = 2000. The
    // multiplier of 3 is not used, as this player has no tags. A null multiplier leaves the base
    // amount unchanged and is not reported.
    for (const Case& c : std::vector<Case>{
             {R"({"default": 2})", 13, 1000},
             {R"({"default": 2})", 12, 2000},
             {R"({"default": 1})", 12, 1000},
             {R"({"default": 1.5})", 12, 1500},
             {R"({"default": 2, "exp.sale_multiplier.v1": 3})", 12, 2000},
             {R"(null)", 12, 1000},
         }) {
        Bed bed(c.saleMultiplier);
        EXPECT_EQ(bed.util.computePurchaseAmount(c.package), c.amount) << c.saleMultiplier << " " << c.package;
        EXPECT_TRUE(bed.errors->reports.empty());
    }
}

TEST(PackageUtilTest, a_change_of_tags_shows_at_the_next_call) {
    Bed bed(R"({"default": 2, "exp.sale_multiplier.v1": 3})");
    // The amount and the multiplier are chosen separately: 1000 x 2 without tags, then 1500 x 2
    // with the amounts tag. The final 4500 is 1500 x 3, so the amounts variant still holds after
    // the second setTags call.
    EXPECT_EQ(bed.util.computePurchaseAmount(12), 2000);
    bed.experiments->setTags({"exp.package_base_amounts.v2"});
    EXPECT_EQ(bed.util.computePurchaseAmount(12), 3000);
    bed.experiments->setTags({"exp.sale_multiplier.v1"});
    EXPECT_EQ(bed.util.computePurchaseAmount(12), 4500);
}

TEST(PackageUtilTest, a_package_without_an_amount_or_a_spec_grants_nothing_and_is_reported) {
    struct Case {
        int32_t package;
        bool purchase;
    };
    // Package 15 has a default of 700 but still grants nothing, since a purchase needs the package
    // spec as well.
    for (const Case& c : std::vector<Case>{
             {14, false},  // no entry in the settings
             {14, true},
             {16, false},  // neither the player's variant nor a default
             {15, true},   // no package spec
             {99, true},
         }) {
        Bed bed;
        EXPECT_EQ(c.purchase ? bed.util.computePurchaseAmount(c.package) : bed.util.getBaseAmount(c.package), 0)
            << c.package;
        // Exactly one report per call, also when a purchase fails on its base amount, and its
        // details name the package.
        ASSERT_EQ(bed.errors->reports.size(), 1u) << c.package;
        EXPECT_NE(bed.errors->reports[0].details.find(std::to_string(c.package)), std::string::npos)
            << bed.errors->reports[0].details;
    }
}

TEST(PackageUtilTest, without_settings_every_amount_is_zero) {
    auto errors = RecordingErrorReporter::install();
    ErrorReportingReset resetReporting;
    PackageUtil util(nullptr, nullptr);
    EXPECT_EQ(util.getBaseAmount(12), 0);
    EXPECT_EQ(util.computePurchaseAmount(12), 0);
    EXPECT_EQ(errors->reports.size(), 2u);
    EXPECT_EQ(PackageUtil::instance(), &util);
    {
        // The instance made last is the current one, and destroying another leaves it alone. When
        // the newer one goes the pointer becomes null; it does not return to util, which is still
        // alive.
        auto older = std::make_unique<PackageUtil>(nullptr, nullptr);
        PackageUtil newer(nullptr, nullptr);
        older.reset();
        EXPECT_EQ(PackageUtil::instance(), &newer) << "an older instance going leaves the newer one";
    }
    EXPECT_EQ(PackageUtil::instance(), nullptr) << "none once the last one made is gone";
}
