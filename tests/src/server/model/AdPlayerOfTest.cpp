/*
 * Shows how adPlayerOf builds an AdPlayer from a PlayerModel: the id comes from the model, the
 * rest from its segment data or, without any, from defaults.
 */
#include "server/model/AdPlayerOf.h"

#include <gtest/gtest.h>

#include "platform/value/Object.h"
#include "server/dataModel/AdSegmentData.h"
#include "server/model/PlayerModel.h"
#include "src/server/support/PlayerModelFixture.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

TEST(AdPlayerOfTest, the_segment_data_is_handed_on_and_a_player_without_it_gets_the_defaults) {
    PlayerModelFixture fixture;
    auto model = fixture.make<PlayerModel>();
    model->setPlayerId("p-77");

    const AdPlayer bare = adPlayerOf(*model);
    EXPECT_EQ(bare.playerId, "p-77");
    EXPECT_EQ(bare.totalPurchaseAmountInUSD, 0);
    // An age of -1 and the gender "NOT_DEFINED" stand for unknown, while an unknown creation date
    // is an empty optional rather than 0.
    EXPECT_EQ(bare.age, -1);
    EXPECT_EQ(bare.gender, "NOT_DEFINED");
    EXPECT_FALSE(bare.creationDateMs);
    EXPECT_TRUE(bare.custom.empty());

    auto segment = std::make_shared<AdSegmentData>();
    segment->totalPurchaseAmountInUSD = 9.5;
    segment->age = 40;
    segment->gender = "MALE";
    segment->creationDate = Date{1600000000000.0};
    auto custom = Object::make();
    custom->set("tier", Value("gold"));
    // A number among the custom entries is deliberate: the result holds string pairs, so 2 has to
    // arrive as "2" beside the text "gold".
    custom->set("vip", Value(2));
    segment->custom = Value(custom);
    model->setSegmentData(segment);

    const AdPlayer full = adPlayerOf(*model);
    EXPECT_EQ(full.totalPurchaseAmountInUSD, 9.5);
    EXPECT_EQ(full.age, 40);
    EXPECT_EQ(full.gender, "MALE");
    // The date is passed on as its plain millisecond count, without rounding or a change of unit.
    EXPECT_EQ(full.creationDateMs, 1600000000000.0);
    EXPECT_EQ(full.custom, (std::vector<std::pair<std::string, std::string>>{{"tier", "gold"}, {"vip", "2"}}));
}

}  // namespace
