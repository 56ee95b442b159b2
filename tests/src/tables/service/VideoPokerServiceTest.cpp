// The video poker service over a scripted transport: its requests, its answers on the next
// frame, the chip bank and a failure.

#include "tables/service/VideoPokerService.h"

#include <gtest/gtest.h>

#include "server/dataModel/BankData.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "src/server/support/SentForm.h"
#include "src/server/support/ServiceTestBed.h"
#include "tables/dataModel/DealResponse.h"
#include "tables/dataModel/DrawResponse.h"
#include "tables/util/TablesClasses.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Lines = std::vector<std::string>;

// The service reports through callbacks and through signals. Both leave their name in
// `net.events`, which shows their order, and a signal's value also goes into `heard`.
class VideoPokerServiceTest : public ::testing::Test {
protected:
    VideoPokerServiceTest() {
        // Registered in the shared registry, so that answers can be turned into typed records such
        // as `DealResponse`.
        registerTablesClasses(ClassRegistry::shared());
        // The signals are passed in empty and read back from the service below, so the service has
        // to be built before anything can be connected.
        service = std::make_shared<VideoPokerService>(net.dependencies(), player, VideoPokerService::Signals{});
        for (auto [signal, name] : {std::pair{service->signals().deal, "deal"}, std::pair{service->signals().draw, "draw"},
                                    std::pair{service->signals().failure, "failure"}}) {
            // The name is copied into the handler as a string of its own, since the handler
            // outlives the loop.
            connections.push_back(signal->add([this, name = std::string(name)](const ValueList& v) {
                net.events.push_back(name + " signal");
                heard.push_back(v.at(0));
            }));
        }
    }
    // The last request as "path?query body".
    std::string last() const {
        const auto& request = net.transport->sent().back();
        const std::string url = request.url.substr(request.url.find(".test/") + 6);
        const std::string query = url.find('?') == std::string::npos ? "" : url.substr(url.find('?'));
        std::string line = url.substr(0, url.find('?'));
        // Takes exactly two characters after "specId=", so it suits two-digit ids like 12. Other
        // query parameters are left out of the line.
        if (query.find("specId=") != std::string::npos) line += "?specId=" + query.substr(query.find("specId=") + 7, 2);
        return line + " " + std::string(request.body.begin(), request.body.end());
    }

    ServiceTestBed net;
    std::shared_ptr<VTGSlotsPlayerModel> player = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<VideoPokerService> service;
    std::vector<Connection> connections;
    std::vector<Value> heard;
};

}  // namespace

TEST_F(VideoPokerServiceTest, each_request_carries_its_fields) {
    // A sit or leave puts its spec id in the query and sends the placeholder body "d="; a deal or
    // draw puts all its fields in the body.
    service->sit(12, {}, {});
    EXPECT_EQ(last(), "videopoker/sit?specId=12 d=");
    service->deal(12, 100, 3);
    EXPECT_EQ(last(), "videopoker/deal specId=12&betPerLine=100&linesPlayed=3");
    // The card positions are joined by commas, and the form encoding turns each comma into "%2C".
    service->draw(12, {0, 2, 4}, false);
    EXPECT_EQ(last(), "videopoker/draw specId=12&discard=0%2C2%2C4&anticipation=false");
    // An empty list still sends the field with an empty value. The field is read on its own here
    // to tell an empty value from an absent one.
    service->draw(12, {}, false);
    EXPECT_EQ(formField(std::string(net.transport->sent().back().body.begin(), net.transport->sent().back().body.end()),
                        "discard"),
              std::optional<std::string>("")) << "every card held";
    service->leave(12, {}, {});
    EXPECT_EQ(last(), "videopoker/leave?specId=12 d=");
}

TEST_F(VideoPokerServiceTest, a_sit_succeeds_on_any_status_but_fail_on_the_next_frame) {
    for (const char* status : {"OK", "RETRY", "UNCHANGED"}) {
        net.events.clear();
        net.answerJson(std::string(R"({"status": ")") + status + "\"}");
        service->sit(12, net.success("sit"), net.failure("sit"));
        // Runs the answer's handler alone. The callback is only queued by it and runs with the
        // delayed calls, which is why the two steps are separate here and not one `frame()`.
        net.http->poll();
        EXPECT_TRUE(net.events.empty()) << "not inside the handler";
        net.runDelayedCalls();
        EXPECT_EQ(net.events, Lines{"success sit"}) << status;
    }
    net.events.clear();
    // While halted, the failure runs inside the call itself, so no frame is needed before it is
    // checked.
    service->halt = true;
    service->sit(12, net.success("sit"), net.failure("sit"));
    EXPECT_EQ(net.events, Lines{"failure sit"}) << "at once while halted";
}

TEST_F(VideoPokerServiceTest, deals_and_draws_go_out_as_records_and_bring_the_chip_bank) {
    net.answerJson(R"({"status": "OK", "hand": ["As", "Kd", "2c", "Zs", "9h"], "balance": 700,
                       "playerBank": {"_type": "x.BankData", "chips": 55}})");
    // A deal takes no callbacks, so its result can be seen only through the signal, which hands
    // over the typed record.
    service->deal(12, 100, 3);
    net.frame();
    ASSERT_EQ(net.events, Lines{"deal signal"});
    const auto deal = heard.at(0).asHost<DealResponse>();
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->hand.size(), 5u);
    EXPECT_EQ(deal->balance, 700);
    EXPECT_TRUE(player->chipBank());

    net.answerJson(R"({"status": "OK", "hand": ["As", "Ks", "Qs", "Js", "Ts"], "winningPayline": 1, "prizeAmount": 4000,
                       "newBalance": 4600, "endingXp": 90})");
    service->draw(12, {1, 2}, false);
    net.frame();
    // Index 1, because the deal's record is still at 0: `heard` is not cleared between the two
    // requests.
    const auto draw = heard.at(1).asHost<DrawResponse>();
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->newBalance, 4600);
    EXPECT_EQ(draw->endingXp, 90u);
}

TEST_F(VideoPokerServiceTest, a_failure_calls_failure_and_tells_its_message_but_takes_no_bank) {
    // The failed answer carries a bank record too, so the check below shows that it is ignored and
    // not merely absent.
    net.answerJson(R"({"status": "FAIL", "message": "Not enough chips", "playerBank": {"_type": "x.BankData", "chips": 1}})");
    service->deal(12, 100, 3);
    net.frame();
    EXPECT_EQ(net.events, Lines{"failure signal"});
    EXPECT_EQ(Coercion::toText(heard.at(0)), "Not enough chips");
    EXPECT_FALSE(player->chipBank());

    net.events.clear();
    net.answerJson(R"({"status": "FAIL", "message": "no"})");
    // A sit has a failure callback as well, and it runs before the signal that all failures share.
    service->sit(12, net.success("sit"), net.failure("sit"));
    net.frame();
    EXPECT_EQ(net.events, (Lines{"failure sit", "failure signal"}));
}

TEST_F(VideoPokerServiceTest, a_sit_closes_a_leave_still_unanswered) {
    // Sent before any answer is scripted, so the leave stays open and the script below goes to the
    // sit.
    service->leave(12, net.success("leave"), net.failure("leave"));
    net.answerJson(R"({"status": "OK"})");
    service->sit(13, net.success("sit"), net.failure("sit"));
    net.frame();
    EXPECT_EQ(net.events, Lines{"success sit"}) << "the leave's callbacks never run";
}
