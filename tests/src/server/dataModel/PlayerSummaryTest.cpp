/*
 * Checks how friends are ranked and how optional profile data is read. The comparison works on
 * status text first and on chips only between two invites; the sort test then applies it the way a
 * friend list would, ascending and then reversed. The last test builds a summary from JSON to show
 * which lookups give nothing.
 */
#include "server/dataModel/PlayerSummary.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/util/StableSort.h"
#include "src/server/support/RecordMapping.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Builds a friend with only the fields that ranking looks at. The id plays no part in the
// comparison and serves to recognise the entry after sorting.
std::shared_ptr<PlayerSummary> friendWith(std::optional<std::string> status, double chips = 0, std::string id = "") {
    auto p = std::make_shared<PlayerSummary>();
    p->status = std::move(status);
    p->chips = chips;
    p->setUserId(std::move(id));
    return p;
}

}  // namespace

TEST(PlayerSummaryTest, compare_follows_the_table_of_statuses) {
    struct Row {
        const char* a;
        double aChips;
        const char* b;
        double bChips;
        int expected;
    };
    // Online ranks above offline and offline above invite; any status outside these three gives 0
    // against everything. Between invites more chips rank higher, and equal chips give -1
    // whichever operand comes first, so 0 is not the answer for two like invites.
    const Row rows[] = {
        {"online", 0, "online", 0, 0},   {"online", 0, "offline", 0, 1},  {"online", 0, "invite", 0, 1},
        {"online", 0, "other", 0, 0},    {"offline", 0, "online", 0, -1}, {"offline", 0, "offline", 0, 0},
        {"offline", 0, "invite", 0, 1},  {"offline", 0, "other", 0, 0},   {"invite", 0, "online", 0, -1},
        {"invite", 0, "offline", 0, -1}, {"invite", 50, "invite", 10, 1}, {"invite", 10, "invite", 50, -1},
        {"invite", 10, "invite", 10, -1}, {"invite", 0, "other", 0, 0},   {"other", 0, "online", 0, 0},
        {"other", 0, "offline", 0, 0},   {"other", 0, "invite", 0, 0},    {"other", 0, "other", 0, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PlayerSummary::compare(*friendWith(row.a, row.aChips), *friendWith(row.b, row.bChips)), row.expected)
            << row.a << row.aChips << " vs " << row.b << row.bChips;
    }
    // A missing status behaves like an unknown one and gives 0 even against online.
    EXPECT_EQ(PlayerSummary::compare(*friendWith(std::nullopt), *friendWith("online")), 0);
}

TEST(PlayerSummaryTest, sorted_and_reversed_a_friend_list_reads_online_offline_then_invites_by_chips) {
    std::vector<std::shared_ptr<PlayerSummary>> list{friendWith("invite", 10, "i10"), friendWith("online", 0, "on"),
                                                     friendWith("offline", 0, "off"), friendWith("invite", 50, "i50")};
    // The lowest rank comes first, giving i10, i50, off, on. The reversal then puts online at the
    // top and the richer invite before the poorer.
    stableSort(list, [](const auto& a, const auto& b) { return PlayerSummary::compare(*a, *b) < 0; });
    std::reverse(list.begin(), list.end());
    std::vector<std::string> order;
    for (const auto& p : list) order.push_back(p->userId());
    EXPECT_EQ(order, (std::vector<std::string>{"on", "off", "i50", "i10"}));
}

TEST(PlayerSummaryTest, viral_times_and_profile_texts_are_none_when_absent_or_empty) {
    RecordMapping mapping;
    auto summary = mapping.build<PlayerSummary>(R"({
        "userId": "3", "status": "online", "level": 12, "tableSpecId": 40,
        "viralsSent": {"gift": 1700000000000},
        "profileCustomFields": {"LOCATION": "Lisbon", "BIRTHDAY": ""}
    })");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->userId(), "3");
    EXPECT_EQ(summary->level, 12u);
    EXPECT_EQ(summary->tableSpecId, 40);
    EXPECT_EQ(summary->getViralSentTime("gift"), Date{1700000000000});
    EXPECT_EQ(summary->getViralSentTime("invite"), std::nullopt);
    EXPECT_EQ(summary->locationText(), "Lisbon");
    // BIRTHDAY is present but empty and reads the same as the status text, which is absent
    // altogether, so callers have one case to handle.
    EXPECT_EQ(summary->birthdayText(), std::nullopt);
    EXPECT_EQ(summary->statusText(), std::nullopt);

    PlayerSummary fresh;
    // The default is -1, so a summary without a table can be told from one that names a spec id
    // such as 40.
    EXPECT_EQ(fresh.tableSpecId, -1);
    EXPECT_EQ(fresh.locationText(), std::nullopt);
}
