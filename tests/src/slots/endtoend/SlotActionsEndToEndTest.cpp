// What happens at a guest's slot game between its answers, over real sockets against the
// local game server: a demo bot sits down, spins twice and leaves, a tournament runs on the
// server's clock, and the server stands the player up. The slots service polls the game, the
// action stream is pumped every frame, and each action runs through the command bound to its
// name, in revision order.

#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <thread>

#include "core/command/NamedSignalCommandMap.h"
#include "core/signals/ActionCommandSignal.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/json/JsonReader.h"
#include "server/command/DefaultActionCommand.h"
#include "server/command/ProcessActionCommand.h"
#include "slots/command/slots/SlotsLeaveActionCommand.h"
#include "slots/command/slots/SlotsSitActionCommand.h"
#include "slots/command/slots/SlotsTournamentSoonActionCommand.h"
#include "slots/command/slots/SlotsTournamentStartedActionCommand.h"
#include "slots/command/slots/SpinActionCommand.h"
#include "slots/command/slots/TournamentEndedActionCommand.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "slots/dataModel/TournamentResult.h"
#include "src/slots/support/GuestSignIn.h"
#include "src/slots/support/SlotsServiceBed.h"
#include "support/LoopbackGameServer.h"
#include "tools/devserver/SlotGames.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

constexpr int32_t MACHINE = 100;
constexpr double BOT_LINE_BET = 1;

class SlotActionsEndToEndTest : public ::testing::Test {
protected:
    SlotActionsEndToEndTest() : bed(std::make_unique<CurlHttpTransport>()) {
        bed.login->serverUrl = server.url();
        Injector& in = *bed.models.in;
        in.mapInstance(bed.bank);
        in.mapInstance(showSpinner, "ShowSpinnerSignal");
        in.mapInstance(leaveSignal, "LeaveSignal");
        map.mapSignalClass<ActionCommandSignal, DefaultActionCommand>("DefaultAction");
        map.mapSignalClass<ActionCommandSignal, SlotsSitActionCommand>("SlotsSitAction");
        map.mapSignalClass<ActionCommandSignal, SlotsLeaveActionCommand>("SlotsLeaveAction");
        map.mapSignalClass<ActionCommandSignal, SpinActionCommand>("SpinAction");
        map.mapSignalClass<ActionCommandSignal, SlotsTournamentSoonActionCommand>("SlotsTournamentSoonAction");
        map.mapSignalClass<ActionCommandSignal, SlotsTournamentStartedActionCommand>("SlotsTournamentStartedAction");
        map.mapSignalClass<ActionCommandSignal, TournamentEndedActionCommand>("SlotsTournamentEndedAction");
        pump = map.mapSignalClass<BaseSignal, ProcessActionCommand>("ProcessNextActionSignal");
        heard.push_back(showSpinner->add([this](const ValueList&) { seen.push_back("ShowSpinnerSignal"); }));
        heard.push_back(leaveSignal->add([this](const ValueList&) { seen.push_back("LeaveSignal"); }));
        heard.push_back(bed.bank->onStateChange().add(
            [this](const ValueList& v) { seen.push_back("state " + Coercion::toText(v.at(0))); }));
        // Each spin outcome with the chips its seat holds at that moment.
        heard.push_back(bed.bank->spinOutcomeSignal()->add([this](const ValueList& v) {
            const auto seat = static_cast<int32_t>(Coercion::toNumber(v.at(0)));
            const auto player = bed.bank->getSeatPlayer(seat);
            seen.push_back("outcome " + Coercion::toText(v.at(0)) + " " + Coercion::toText(v.at(1)) + " " +
                           Coercion::toText(v.at(2)) + " " + Coercion::toText(v.at(3)) + " chips " +
                           (player ? Coercion::toText(Value(player->chips)) : std::string("none")));
        }));
        heard.push_back(bed.actions->onDoneCurrentActionSignal().add([this](const ValueList&) { ++done; }));
        games.load(LUMI_DEVSERVER_CONTENT);
    }
    ~SlotActionsEndToEndTest() override { server.server().releaseHeld(); }

    // One frame of the game screen: the network, timers, delayed calls, then the action pump.
    void frame() {
        bed.frame();
        pump->dispatch();
    }
    template <typename Condition>
    bool framesUntil(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void settle() {
        for (int i = 0; i < 30; ++i) frame();
    }
    // A test control of the local server for the player's game of the demo machine.
    Value control(const std::string& what, httplib::Params params = {}) {
        params.emplace("userId", userId);
        params.emplace("specId", std::to_string(MACHINE));
        const std::string url = server.url();
        httplib::Client client(url.substr(0, url.size() - 1));
        const auto res = client.Post("/_devserver/" + what, params);
        EXPECT_TRUE(res && res->status == 200) << what;
        return res ? json::parse(res->body).value : Value();
    }
    // The bank model's poll once no newer revision has come for more than 6 s.
    void poll(int32_t untilRevision) {
        bed.clock->advance(6'001);
        bed.service->getSlotsBank();
        ASSERT_TRUE(framesUntil([&] { return bed.bank->revision >= untilRevision && !bed.service->isProcessing(); }))
            << "revision " << bed.bank->revision;
    }
    void signInAndSit(const std::string& device) {
        userId = signInGuest(bed, device, [this](auto condition) { return framesUntil(condition); });
        ASSERT_FALSE(userId.empty());
        bool sat = false;
        bed.service->sit(MACHINE, [&](const std::vector<Value>&) { sat = true; }, nullptr);
        ASSERT_TRUE(framesUntil([&] { return sat; }));
    }
    // Stops of the demo machine whose spin on every payline pays nothing, or pays more than its
    // bet, and awards no free spins, as the server's own pay table says.
    std::string stopsThatPay(bool wins) {
        const auto& machine = games.machines().at(MACHINE);
        const auto& strips = machine.stripsFor("BET");
        const double bet = BOT_LINE_BET * static_cast<double>(machine.paylines.size());
        static constexpr int PRIMES[] = {1, 7, 13, 31, 61, 97, 127};
        for (int32_t i = 0; i < 20'000; ++i) {
            std::vector<int32_t> stops;
            for (std::size_t r = 0; r < strips.size(); ++r)
                stops.push_back(static_cast<int32_t>((i * PRIMES[r % 7] + i / 7 * r) % strips[r].size()));
            const auto paid = games.pay(machine, devserver::SlotGames::window(strips, stops, machine.windowHeight),
                                        machine.paylines, BOT_LINE_BET);
            if ((wins ? paid.payout > bet : paid.payout == 0) && paid.awarded == 0) {
                std::string text;
                for (int32_t s : stops) text += (text.empty() ? "" : ",") + std::to_string(s);
                return text;
            }
        }
        ADD_FAILURE() << "no such stops";
        return {};
    }
    // The spin outcome the client should announce for the server's answer to a bot spin.
    std::string expectedOutcome(const Value& answer, int32_t seat) {
        const auto& machine = games.machines().at(MACHINE);
        const double bet = BOT_LINE_BET * static_cast<double>(machine.paylines.size());
        const double total = *answer["payout"].asNumber();
        const std::string cls = total >= 2 * bet ? "2" : total > bet ? "1" : "0";
        return "outcome " + std::to_string(seat) + " " + Coercion::toText(answer["payout"]) + " " +
               std::string(answer["symbol"].asString().value_or("")) + " " + cls + " chips " +
               Coercion::toText(answer["endingChips"]);
    }
    // The slot requests the server logged, in order, digits folded into "#".
    std::vector<std::string> slotLines() {
        std::vector<std::string> lines;
        for (const auto& line : server.log()) {
            if (line.find(" /slots/") == std::string::npos) continue;
            std::string shown;
            for (char c : line) {
                if (c < '0' || c > '9' || shown.empty() || shown.back() != '#') shown += (c >= '0' && c <= '9') ? '#' : c;
            }
            lines.push_back(shown);
        }
        return lines;
    }

    LoopbackGameServer server{LUMI_DEVSERVER_CONTENT, LUMI_DEVSERVER_ASSETS};
    SlotsServiceBed bed;
    NamedSignalCommandMap map{bed.models.in};
    std::shared_ptr<BaseSignal> showSpinner = std::make_shared<BaseSignal>("ShowSpinnerSignal");
    std::shared_ptr<BaseSignal> leaveSignal = std::make_shared<BaseSignal>("LeaveSignal");
    std::shared_ptr<BaseSignal> pump;
    devserver::SlotGames games;
    std::vector<Connection> heard;
    std::vector<std::string> seen;
    int done = 0;
    std::string userId;
};

}  // namespace

TEST_F(SlotActionsEndToEndTest, a_bots_visit_and_a_tournament_run_in_revision_order) {
    ASSERT_NO_FATAL_FAILURE(signInAndSit("slot-actions-e2e"));
    ASSERT_EQ(bed.bank->revision, 1);
    seen.clear();

    // The bot sits with 1000 chips, loses a spin, wins one and leaves; its seat's chips follow
    // each spin's ending chips as its actions run.
    EXPECT_EQ(*control("bot/sit", {{"chips", "1000"}})["seatNumber"].asNumber(), 1);
    const Value lost = control("bot/spin", {{"lineBet", "1"}, {"stops", stopsThatPay(false)}});
    const Value won = control("bot/spin", {{"lineBet", "1"}, {"stops", stopsThatPay(true)}});
    ASSERT_EQ(*lost["payout"].asNumber(), 0);
    ASSERT_GT(*won["payout"].asNumber(), 0);
    ASSERT_NO_FATAL_FAILURE(poll(4));
    ASSERT_TRUE(framesUntil([&] { return done == 3; })) << ::testing::PrintToString(seen);
    EXPECT_EQ(seen, (std::vector<std::string>{expectedOutcome(lost, 1), expectedOutcome(won, 1)}));
    control("bot/leave");
    ASSERT_NO_FATAL_FAILURE(poll(5));
    ASSERT_TRUE(framesUntil([&] { return done == 4; }));
    EXPECT_EQ(bed.actions->lastActionRevision, 5);
    EXPECT_EQ(bed.bank->getSeatPlayer(1), nullptr) << "the game's players no longer hold the bot";

    // Soon now, started 300 ms later, ended 300 ms after that, all on the server's clock.
    seen.clear();
    control("tournament", {{"startingChips", "2500"}, {"startsInMs", "300"}, {"lastsMs", "300"}});
    poll(6);
    ASSERT_TRUE(framesUntil([&] { return bed.actions->lastActionRevision == 6; }));
    EXPECT_EQ(bed.player->tournamentChips(), 2500);
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    poll(7);
    ASSERT_TRUE(framesUntil([&] { return bed.actions->lastActionRevision == 7; }));
    EXPECT_EQ(bed.bank->state(), "TOURNAMENT_IN_PROGRESS");
    EXPECT_TRUE(bed.bank->tournamentEndTime);
    bed.player->tableCurrency = "TOURNAMENT_CHIPS";
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    poll(8);
    ASSERT_TRUE(framesUntil([&] { return bed.actions->lastActionRevision == 8; }));
    EXPECT_EQ(bed.bank->state(), "TOURNAMENT_ENDED");
    EXPECT_EQ(bed.player->tableCurrency, "CHIPS");
    ASSERT_TRUE(bed.bank->tournamentResults);
    ASSERT_EQ(bed.bank->tournamentResults->size(), 1u) << "the bot has left: the player alone";
    EXPECT_EQ(bed.bank->tournamentResults->at(0)->place, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"state TOURNAMENT_IN_PROGRESS", "state TOURNAMENT_ENDED"}));

    // A bot that sits down after the end is fetched, and waits behind the ended action.
    control("bot/sit", {{"bot", "late"}});
    poll(9);
    settle();
    EXPECT_EQ(bed.actions->lastActionRevision, 8);
    EXPECT_EQ(bed.actions->actionQueue().length(), 1u);
    EXPECT_EQ(done, 6);

    std::vector<std::string> expected{"POST /slots/sit # (new game #)"};
    // The poll that ends the tournament also brings the player's result.
    for (int i = 0; i < 6; ++i)
        expected.emplace_back(i == 4 ? "POST /slots/get # (revision # tournament result #)" : "POST /slots/get # (revision #)");
    EXPECT_EQ(slotLines(), expected);
}

TEST_F(SlotActionsEndToEndTest, the_server_standing_the_player_up_raises_the_spinner_then_the_leave) {
    ASSERT_NO_FATAL_FAILURE(signInAndSit("slot-actions-e2e-leave"));
    seen.clear();
    control("standUp");
    poll(2);
    ASSERT_TRUE(framesUntil([&] { return done == 1; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"ShowSpinnerSignal", "LeaveSignal"}));
    EXPECT_EQ(slotLines(), (std::vector<std::string>{"POST /slots/sit # (new game #)", "POST /slots/get # (revision #)"}));
}
