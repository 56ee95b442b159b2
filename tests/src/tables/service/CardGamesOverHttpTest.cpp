// The table and video poker services on real sockets: libcurl against the local game server
// on loopback, which deals the cards and keeps the player's chips. Timers and callbacks still
// run on the test's clocks; only the network is real.

#include <gtest/gtest.h>

#include "platform/http/CurlHttpTransport.h"
#include "src/server/support/OverHttp.h"
#include "support/LoopbackGameServer.h"
#include "support/TableServiceBed.h"
#include "tables/dataModel/DealResponse.h"
#include "tables/dataModel/DrawResponse.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/service/VideoPokerService.h"
#include "tools/devserver/JsonFile.h"

namespace lumi::testing {
namespace {

using Lines = std::vector<std::string>;

class CardGamesOverHttpTest : public ::testing::Test {
protected:
    // The bed takes over the transport. The server is declared before the bed and so is already
    // built when its url is read here.
    CardGamesOverHttpTest() : bed(std::make_unique<CurlHttpTransport>()) {
        bed.net.login->serverUrl = local.url();
        // The client's spec store holds the demo table the server seats the player at.
        Value classic;
        // readJson returns a text only when it fails. ADD_FAILURE records it, since gtest's ASSERT
        // macros can't be used in a constructor.
        if (auto problem = devserver::readJson(std::filesystem::path(LUMI_DEVSERVER_CONTENT) / "Data/TableSpec1.json", classic)) {
            ADD_FAILURE() << *problem;
        }
        // The table classes are registered before the specs are initialized from the JSON list, so
        // keep this order.
        registerTablesClasses(bed.fx.specStore.registry);
        auto list = Array::make();
        list->push(classic);
        bed.fx.specs.initialize(Value(list));
    }
    template <typename Condition>
    bool framesUntil(Condition done) {
        // The qualified name reaches the shared helper; a bare framesUntil would find this member
        // first.
        return testing::framesUntil(bed.net, done);
    }
    // Signs a guest in and makes it the player of the bed.
    void signIn() {
        const std::string userId = signInGuest(bed.net, "card-games-device");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_FALSE(userId.empty());
        bed.player->identity()->setUserId(userId);
        bed.player->setPlayerId(userId);
    }
    // The card-game paths the server answered, in order.
    Lines served() {
        Lines paths;
        for (const std::string& line : local.log()) {
            const auto start = line.find(" /");
            if (start == std::string::npos) continue;
            // Takes the text between " /" and the next space. For "X /bj/bet 200" start is 1 and
            // the next space is at 9, so 9 - 1 - 2 = 6 characters are kept: "bj/bet". The prefix
            // test below drops the requests of the sign-in.
            const std::string path = line.substr(start + 2, line.find(' ', start + 2) - start - 2);
            if (path.rfind("bj/", 0) == 0 || path.rfind("table/", 0) == 0 || path.rfind("videopoker/", 0) == 0) {
                paths.push_back(path);
            }
        }
        return paths;
    }
    // Runs one request and the frames until its answer was handled.
    void handled(const std::function<void()>& send) {
        // Read before sending, so that the wait is for a new answer and not satisfied by an
        // earlier one.
        int before = responses;
        send();
        ASSERT_TRUE(framesUntil([&] { return responses > before; })) << "no answer";
    }

    // The order of these members matters: the server is built first and destroyed last, so it
    // outlives the bed that talks to it, and the counter exists before the listener that
    // increments it.
    LoopbackGameServer local{LUMI_DEVSERVER_CONTENT, LUMI_DEVSERVER_ASSETS};
    TableServiceBed bed;
    int responses = 0;
    Connection counting = bed.response->add([this](const ValueList&) { ++responses; });
};

TEST_F(CardGamesOverHttpTest, a_player_sits_at_classic_bets_hits_stands_and_leaves_with_the_servers_chips) {
    signIn();
    bool seated = false;
    bed.service->sitAtTheme("Classic", [&](const std::vector<Value>&) { seated = true; }, {});
    ASSERT_TRUE(framesUntil([&] { return seated; }));
    ASSERT_TRUE(bed.model->tableSpec());
    EXPECT_EQ(bed.model->tableSpec()->theme(), "Classic");
    EXPECT_GT(bed.model->id, 0);
    EXPECT_EQ(bed.model->getSeatForPlayerId(*bed.player->playerId()), 1) << "at seat 1 of a private table";
    EXPECT_EQ(bed.model->state(), std::optional<std::string>("BET"));
    const double startingChips = bed.player->tableBalance();
    const int32_t sitRevision = bed.model->revision;

    // Reading the table changes nothing on the server, so the revision stays; the bet that follows
    // must raise it.
    handled([&] { bed.service->getTable(); });
    EXPECT_EQ(bed.model->revision, sitRevision) << "an unchanged table";

    handled([&] { bed.service->bet(5); });
    EXPECT_GT(bed.model->revision, sitRevision);
    const auto dealt = bed.service->getLastTableData();
    ASSERT_TRUE(dealt);
    // The server deals the cards, so the round may already be over after the bet. A move is sent
    // only while the state is PLAY, and the state is read again after the hit because that too can
    // end the round.
    const bool stillPlaying = dealt->state == std::optional<std::string>("PLAY");
    if (stillPlaying) {
        handled([&] { bed.service->hit(); });
    }
    if (bed.service->getLastTableData()->state == std::optional<std::string>("PLAY")) {
        bed.service->stand();
        // Sent without waiting for the stand's answer. The service keeps it back as one deferred
        // call, and the wait below ends when that call has gone out and been answered too.
        bed.service->readyForNextRound();
        EXPECT_EQ(bed.service->deferredCount(), 1u) << "asked while the stand is in flight";
        ASSERT_TRUE(framesUntil([&] { return bed.service->deferredCount() == 0 && !bed.service->isProcessing(); }));
        EXPECT_EQ(bed.service->getLastTableData()->state, std::optional<std::string>("BET")) << "a new round";
    } else {
        handled([&] { bed.service->readyForNextRound(); });
    }

    bool left = false;
    bed.service->leaveTable([&](const std::vector<Value>&) { left = true; }, {});
    ASSERT_TRUE(framesUntil([&] { return left; }));
    EXPECT_FALSE(bed.player->inGame);
    EXPECT_NE(bed.player->chips(), 0);
    // The last table data still lists the player after leaving, which gives a balance to compare
    // the player's chips with.
    const auto seat = bed.service->getLastTableData()->getSeatFromPlayerId(*bed.player->playerId());
    ASSERT_TRUE(seat);
    EXPECT_EQ(bed.player->chips(), seat->chips) << "the leave's currencies are the table's last balance";
    EXPECT_NE(startingChips, 0);

    // Only the start of the list is fixed. Whether a hit or a stand follows depends on the cards,
    // so the rest is checked from the end: the next round, then the leave.
    Lines expected = {"bj/sit", "table/get", "bj/bet"};
    if (stillPlaying) expected.push_back("bj/hit");
    const Lines paths = served();
    ASSERT_GE(paths.size(), expected.size());
    EXPECT_EQ(Lines(paths.begin(), paths.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(paths.back(), "bj/leave");
    EXPECT_EQ(paths[paths.size() - 2], "bj/readyForNextRound");
}

TEST_F(CardGamesOverHttpTest, a_video_poker_hand_is_dealt_and_drawn_and_a_failed_deal_is_told) {
    signIn();
    VideoPokerService poker(bed.net.dependencies(), bed.player, VideoPokerService::Signals{});
    std::shared_ptr<DealResponse> deal;
    std::shared_ptr<DrawResponse> draw;
    std::string failure;
    // The connections are declared after the variables their listeners write to, so they are
    // destroyed before them.
    auto a = poker.signals().deal->add([&](const ValueList& v) { deal = v.at(0).asHost<DealResponse>(); });
    auto b = poker.signals().draw->add([&](const ValueList& v) { draw = v.at(0).asHost<DrawResponse>(); });
    auto c = poker.signals().failure->add([&](const ValueList& v) { failure = Coercion::toText(v.at(0)); });

    bool seated = false;
    poker.sit(12, [&](const std::vector<Value>&) { seated = true; }, {});
    ASSERT_TRUE(framesUntil([&] { return seated; }));
    poker.deal(12, 100, 3);
    ASSERT_TRUE(framesUntil([&] { return deal != nullptr; }));
    EXPECT_EQ(deal->hand.size(), 5u);
    // The list names the positions to replace, counted from 0: 2, 3 and 4 get new cards, and 0 and
    // 1 are held.
    poker.draw(12, {2, 3, 4}, false);
    ASSERT_TRUE(framesUntil([&] { return draw != nullptr; }));
    EXPECT_EQ(draw->hand.size(), 5u);
    EXPECT_EQ(Lines(draw->hand.begin(), draw->hand.begin() + 2), Lines(deal->hand.begin(), deal->hand.begin() + 2))
        << "the two held cards stay";
    // The draw takes no further stake: with a prize of 0 the balance stays what the deal reported.
    EXPECT_EQ(draw->newBalance, deal->balance + draw->prizeAmount) << "the server's balance";
    // Payline 0 stands for no win, so it must go together with a prize of 0, and any other payline
    // with a prize.
    EXPECT_EQ(draw->winningPayline == 0, draw->prizeAmount == 0);

    devserver::Fault fault;
    fault.path = "videopoker/deal";
    fault.failMessage = "Not enough chips";
    // The fault is added after the first deal and holds for one request, so only the second deal
    // fails and the leave goes through.
    fault.times = 1;
    local.faults().add(fault);
    poker.deal(12, 100, 3);
    ASSERT_TRUE(framesUntil([&] { return !failure.empty(); }));
    EXPECT_EQ(failure, "Not enough chips");
    bool left = false;
    poker.leave(12, [&](const std::vector<Value>&) { left = true; }, {});
    ASSERT_TRUE(framesUntil([&] { return left; }));
    // The failed deal reached the server too, so "videopoker/deal" appears twice.
    EXPECT_EQ(served(), (Lines{"videopoker/sit", "videopoker/deal", "videopoker/draw", "videopoker/deal", "videopoker/leave"}));
}

}  // namespace
}  // namespace lumi::testing
