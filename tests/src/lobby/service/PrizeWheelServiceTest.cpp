/*
 * Checks how the prize wheel service sends its request and what it does with the answer. The bed
 * supplies the transport with a prepared answer, and the test then lets frames or a poll deliver
 * it. An OK answer becomes a reward on the response signal; other answers lead to a player refresh
 * and an error report. Both signals write into the bed's event list, so their number and order can
 * be compared.
 */
#include "lobby/service/PrizeWheelService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/value/Array.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "src/server/support/SentForm.h"
#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Events = std::vector<std::string>;

class PrizeWheelServiceTest : public ::testing::Test {
protected:
    PrizeWheelServiceTest() {
        refresh->add([this](const ValueList&) { bed.events.push_back("PlayerDataCommandSignal"); });
        service.prizeWheelResponse().add([this](const ValueList& values) {
            rewards.push_back(values.at(0).asHost<PrizeWheelPendingReward>());
            bed.events.push_back("prizeWheelResponse");
        });
    }

    // The order of declaration matters: the service is constructed from the bed's dependencies and
    // the refresh signal, so both must exist first.
    ServiceTestBed bed;
    std::shared_ptr<BaseSignal> refresh = std::make_shared<BaseSignal>("PlayerDataCommandSignal");
    PrizeWheelService service{bed.dependencies(), refresh};
    std::vector<std::shared_ptr<PrizeWheelPendingReward>> rewards;
};

TEST_F(PrizeWheelServiceTest, the_request_posts_the_path_with_only_the_request_layers_field) {
    bed.answerNever();
    service.dailyPrizeWheelRequest();
    ASSERT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(bed.sentUrl(0), "http://game.test/common/dailyPrizeWheel");
    EXPECT_EQ(bed.transport->sent()[0].method, "POST");
    EXPECT_EQ(formNames(bed.sentBody(0)), (std::vector<std::string>{"d"}));
}

// The first request never gets an answer, so a service that waited for it would send nothing more
// or stay busy. One reward with wedge 2 and isProcessing() false show that the second took its
// place.
TEST_F(PrizeWheelServiceTest, a_second_request_in_flight_replaces_the_first_and_only_its_answer_counts) {
    bed.answerNever();
    service.dailyPrizeWheelRequest();
    bed.answerJson(R"({"status":"OK","wedgeIndex":2,"wedgeValues":[1,2,3],"payoutAmount":3})");
    service.dailyPrizeWheelRequest();
    EXPECT_EQ(bed.sentCount(), 2u) << "nothing queued: sent at once";
    for (int i = 0; i < 3; ++i) bed.frame();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0]->wedgeIndex, 2);
    EXPECT_FALSE(service.isProcessing());
}

TEST_F(PrizeWheelServiceTest, an_ok_answer_is_mapped_and_dispatched_within_the_answers_handling) {
    bed.answerJson(R"({"status":"OK","_type":"com.vantrelgames.common.data.PrizeWheelPendingReward",
        "created":1700000000000,"wedgeIndex":3,"wedgeValues":[100,200,300,400,500,600,700,800],
        "payoutAmount":650,"activeDays":2,"dayValues":[50,100,250],
        "playerEvents":[]})");
    service.dailyPrizeWheelRequest();
    // Polls the transport without running a frame, which would hide a dispatch that was put off
    // until later.
    bed.http->poll();
    EXPECT_EQ(bed.events, Events{"prizeWheelResponse"}) << "at once, no frame needed";
    ASSERT_EQ(rewards.size(), 1u);
    const auto& reward = *rewards[0];
    EXPECT_EQ(reward.wedgeIndex, 3);
    EXPECT_EQ(reward.wedgeValues.size(), 8u);
    EXPECT_EQ(reward.payoutAmount, 650);
    EXPECT_EQ(reward.activeDays, 2);
    // The day values stay a generic value and must be checked for being an array before their size
    // is read, unlike the wedge values, which have a size of their own.
    ASSERT_TRUE(reward.dayValues.asArray());
    EXPECT_EQ(reward.dayValues.asArray()->size(), 3u);
    EXPECT_TRUE(bed.errors->reports.empty());
}

// The refused answers must lead to one refresh and one report each, and to no reward.
TEST_F(PrizeWheelServiceTest, any_other_status_refreshes_the_player_and_reports_the_path_and_message) {
    struct Row {
        const char* status;
        const char* message;
    };
    const Row rows[] = {{"", nullptr}, {"UNCHANGED", "not yet"}, {"FAIL", "no wheel"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.status);
        bed.events.clear();
        bed.errors->reports.clear();
        // Builds an unclosed object that is finished when the answer is set. The empty status
        // stands for an absent field and gives {"wedgeIndex":1}, while the second row gives
        // {"status":"UNCHANGED","message":"not yet"}.
        std::string body = *row.status ? std::string(R"({"status":")") + row.status + "\"" : "{\"wedgeIndex\":1";
        if (row.message) body += std::string(R"(,"message":")") + row.message + "\"";
        bed.answerJson(body + "}");
        service.dailyPrizeWheelRequest();
        for (int i = 0; i < 3; ++i) bed.frame();
        EXPECT_EQ(bed.events, Events{"PlayerDataCommandSignal"});
        ASSERT_EQ(bed.errors->reports.size(), 1u);
        const auto& report = bed.errors->reports[0];
        EXPECT_EQ(report.name, "Prize Wheel Error");
        EXPECT_EQ(report.details["request"].asString(), "common/dailyPrizeWheel");
        if (row.message) {
            EXPECT_EQ(report.details["response_message"].asString(), row.message);
        }
    }
    EXPECT_TRUE(rewards.empty());
}

}  // namespace
