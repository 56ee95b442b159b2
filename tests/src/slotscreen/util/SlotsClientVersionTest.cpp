/*
 * Checks how an app version and a store label become a display text and a weighted number held as
 * text.
 */
#include <gtest/gtest.h>

#include "slotscreen/util/SlotsClientVersion.h"

namespace lumi {
namespace {

TEST(SlotsClientVersionTest, the_version_text_carries_a_differing_store_label) {
    EXPECT_EQ(SlotsClientVersion::versionText("2.5.7", "2.5.7"), "2.5.7");
    EXPECT_EQ(SlotsClientVersion::versionText("2.5.7", "beta"), "2.5.7 (beta)");
    EXPECT_EQ(SlotsClientVersion::versionText("2.5.7", ""), "2.5.7") << "no label";
}

TEST(SlotsClientVersionTest, the_number_weighs_the_first_three_parts_reading_each_parts_leading_digits) {
    struct Row {
        const char* app;
        const char* label;
        const char* number;
    };
    // The first part weighs 100000, the second 100, the third 1, so 2.5.7 gives 200000 + 500 + 7 =
    // 200507. A part that is missing or has no leading digit counts 0, and the label changes
    // nothing.
    const Row rows[] = {
        {"2.5.7", "2.5.7", "200507"}, {"2.5", "2.5", "200500"},     {"2.5.7", "beta", "200507"},
        {"10.0.30", "", "1000030"},   {"3.1.7.9", "", "300107"},    {"2.x.7", "", "200007"},
        {"", "", "0"},                {"2.5.", "", "200500"},       {"7 (beta)", "", "700000"},
        {" 2. 5. 7", "", "200507"},   {"9.9.9", "", "900909"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.app) + " / " + row.label);
        EXPECT_EQ(SlotsClientVersion::clientVersion(row.app, row.label), row.number);
    }
}

}  // namespace
}  // namespace lumi
