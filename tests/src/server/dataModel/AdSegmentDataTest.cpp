/*
 * Maps two JSON texts to ad segment records, to compare the values used for absent fields with
 * those given.
 */
#include "server/dataModel/AdSegmentData.h"

#include <gtest/gtest.h>

#include "src/server/support/RecordMapping.h"

using namespace lumi;
using namespace lumi::testing;

TEST(AdSegmentDataTest, absent_gender_and_age_read_as_not_defined) {
    RecordMapping mapping;
    auto segment = mapping.build<AdSegmentData>(R"({"custom": {"tier": "gold"}})");
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->gender, "NOT_DEFINED");
    // A missing age reads as -1, which no real age can be, while a missing amount is simply 0 and
    // a missing date stays an empty optional.
    EXPECT_EQ(segment->age, -1);
    EXPECT_EQ(segment->totalPurchaseAmountInUSD, 0);
    EXPECT_EQ(segment->creationDate, std::nullopt);
    EXPECT_EQ(segment->custom["tier"].asString(), "gold");
    auto given = mapping.build<AdSegmentData>(R"({"gender": "F", "age": 31, "totalPurchaseAmountInUSD": 4.99, "creationDate": 5})");
    EXPECT_EQ(given->gender, "F");
    EXPECT_EQ(given->age, 31);
    EXPECT_EQ(given->totalPurchaseAmountInUSD, 4.99);
    EXPECT_EQ(given->creationDate, Date{5});
}
