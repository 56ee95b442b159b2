/*
 * Maps JSON answers to response records, checking that the shared fields such as status and
 * message arrive beside each record's own, and that a record type can be found by its name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "server/dataModel/CreateUserResponse.h"
#include "server/dataModel/LeaveResponse.h"
#include "server/dataModel/RewardTicketResponse.h"
#include "src/server/support/RecordMapping.h"

namespace lumi {
namespace {

TEST(AnswerRecordsTest, the_answer_records_carry_the_envelope_and_their_own_fields_by_name) {
    testing::RecordMapping mapping;
    const auto leave = mapping.build<LeaveResponse>(
        R"({"status":"OK","contextId":"c","currencies":{"CHIPS":15000,"TOURNAMENT_CHIPS":250}})");
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->status, std::optional<std::string>("OK"));
    EXPECT_EQ(leave->currencies, (std::map<std::string, double>{{"CHIPS", 15000}, {"TOURNAMENT_CHIPS", 250}}));

    const auto created = mapping.build<CreateUserResponse>(R"({"status":"FAIL","message":"taken","vantId":"12"})");
    EXPECT_EQ(created->message, std::optional<std::string>("taken"));
    EXPECT_EQ(created->vantId, std::optional<std::string>("12"));

    const auto ticket = mapping.build<RewardTicketResponse>(R"({"status":"OK","maxUsersClaimed":true,"ticketId":"T"})");
    // A flag that the answer leaves out reads as false.
    EXPECT_FALSE(ticket->alreadyClaimed);
    EXPECT_TRUE(ticket->maxUsersClaimed);
    EXPECT_EQ(ticket->ticketId, std::optional<std::string>("T"));
    // An absent amount is not-a-number, which keeps it apart from a reward of 0. It needs isnan()
    // because such a value is not equal even to itself.
    EXPECT_TRUE(std::isnan(ticket->rewardAmount));

    for (const char* name : {"dataModel.LeaveResponse", "dataModel.CreateUserResponse", "dataModel.RewardTicketResponse",
                             "dataModel.LoginData"}) {
        EXPECT_TRUE(mapping.registry.find(name)) << name;
    }
    // The package com.x is not a registered one. Only the last part of the name matches, and the
    // mapper still builds the right record.
    const auto typed = mapping.mapper.fromObject(testing::RecordMapping::json(R"({"_type":"com.x.LeaveResponse"})"));
    EXPECT_TRUE(typed.asHost<LeaveResponse>()) << "found by its short name among the default packages";
}

}  // namespace
}  // namespace lumi
