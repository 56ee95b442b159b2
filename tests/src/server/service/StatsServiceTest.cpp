/*
 * Checks that a player profile request is skipped for an empty or whitespace id and is otherwise a
 * form post.
 */
#include "server/service/StatsService.h"

#include <gtest/gtest.h>

#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

TEST(StatsServiceTest, a_profile_is_asked_for_by_a_non_blank_player_id_only) {
    ServiceTestBed bed;
    StatsService service(bed.dependencies());
    for (const char* blank : {"", "  ", "\t\n"}) service.getPlayerProfile(blank);
    EXPECT_EQ(bed.sentCount(), 0u);

    bed.answerJson(R"({"status":"OK"})");
    // The whole body is playerId=42, so neither the flag nor "friends" reaches the server.
    service.getPlayerProfile("42", true, "friends");
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(bed.transport->sent()[0].method, "POST");
    EXPECT_EQ(bed.sentUrl(0), "http://game.test/common/playerProfile");
    EXPECT_EQ(bed.sentBody(0), "playerId=42");
}
