// A guest's visit to the demo slot machine on the local game server, over real sockets: the
// slots service sits, spins, keeps the seat alive, polls and leaves, and meets the server's
// refusals, a lost answer and a late one. The request layer's timers run on the test's clock,
// which the test moves between spins (request ids are its milliseconds); only the network is
// real.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/http/CurlHttpTransport.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/dataModel/spec/ProgressiveTierSpec.h"
#include "slots/service/SlotsProgressiveService.h"
#include "src/slots/support/GuestSignIn.h"
#include "src/slots/support/SlotsServiceBed.h"
#include "support/LoopbackGameServer.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Strips = std::vector<std::vector<std::string>>;

// The demo machine as its spec in the static data describes it.
struct DemoMachine {
    // Outer index is the reel, inner index the stop. The window check indexes straight into it, so
    // the symbols must keep the spec's order.
    Strips betStrips;
    std::vector<std::vector<int32_t>> paylines;
    // Turns the wager on one line into the price of the whole spin: wager times this is what
    // leaves the player's chips.
    double betMultiplier = 0;
    int windowHeight = 0;
    // Kept in the spec's order, because the index is later passed on as the tier's number.
    std::vector<std::pair<double, double>> tiers;  // seed, max
};

// Reads the spec from the same content directory the fixture's server is started with, so the
// expectations follow the served data when the demo machine changes. The file must hold the BET
// reel set, the paylines, the multiplier, the window height and the progressives, since each
// lookup is dereferenced at once.
DemoMachine demoMachine() {
    std::ifstream in(std::string(LUMI_DEVSERVER_CONTENT) + "/Data/SlotMachineSpec100.json");
    std::stringstream text;
    text << in.rdbuf();
    const Value spec = json::parse(text.str()).value;
    DemoMachine m;
    for (const Value& reel : spec["reels"]["sets"]["BET"]["reelSymbolNames"].asArray()->dense) {
        std::vector<std::string> strip;
        for (const Value& symbol : reel.asArray()->dense) strip.emplace_back(*symbol.asString());
        m.betStrips.push_back(std::move(strip));
    }
    for (const Value& line : spec["paylines"].asArray()->dense) {
        std::vector<int32_t> rows;
        for (const Value& row : line.asArray()->dense) rows.push_back(static_cast<int32_t>(*row.asNumber()));
        m.paylines.push_back(std::move(rows));
    }
    m.betMultiplier = *spec["betMultiplier"].asNumber();
    m.windowHeight = static_cast<int>(*spec["windowHeight"].asNumber());
    for (const Value& tier : spec["progressives"].asArray()->dense) {
        m.tiers.emplace_back(*tier["seed"].asNumber(), *tier["max"].asNumber());
    }
    return m;
}

class SlotsEndToEndTest : public ::testing::Test {
protected:
    static constexpr double LINE_BET = 5;

    // The server is declared before the bed, so it is already built and its url known here. The
    // url is set before the first sign-in request goes out.
    SlotsEndToEndTest() : bed(std::make_unique<CurlHttpTransport>()) { bed.login->serverUrl = server.url(); }
    // This body runs before the members are destroyed, so an answer still held, say after an
    // assertion ended a test early, is let go while client and server both exist.
    ~SlotsEndToEndTest() override { server.server().releaseHeld(); }

    // Runs frames until the condition holds; the real-time bound only keeps a broken network
    // from hanging the suite.
    template <typename Condition>
    bool framesUntil(Condition done) {
        // Qualified, because inside the class the plain name would find this one-argument member
        // and hide the free function.
        return lumi::testing::framesUntil(bed, done);
    }
    // A few frames in which nothing more is expected to happen.
    void settle() {
        // Sleeping 1 ms after each frame gives the sockets at least 50 ms of real time. The test's
        // clock does not move here, so a caller that wants to rule out a delayed resend advances
        // it first.
        for (int i = 0; i < 50; ++i) {
            bed.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool idle() { return framesUntil([&] { return !bed.service->isProcessing(); }); }

    // A new guest, whose session the client's cookie jar then carries.
    void signIn(const std::string& device) {
        // The lambda is generic because framesUntil is a template and the helper brings its own
        // conditions. The id is kept to look up a booking on the server later.
        userId = signInGuest(bed, device, [this](auto condition) { return framesUntil(condition); });
        ASSERT_FALSE(userId.empty());
    }
    // Either callback ends the wait, and the comparison then tells success from failure, so a
    // refused sit fails at once instead of running into the time bound. Events are cleared before,
    // to see this sit alone, and after, so that a test starts with an empty list. The 100 is the
    // machine whose spec demoMachine() reads.
    void sit() {
        bed.events.clear();
        bed.service->sit(100, bed.success("sit"), bed.failure("sit"));
        ASSERT_TRUE(framesUntil([&] { return !heard().empty(); })) << ::testing::PrintToString(bed.log->lines);
        ASSERT_EQ(heard(), std::vector<std::string>{"success sit"});
        bed.events.clear();
    }
    void leave() {
        bed.events.clear();
        bed.service->leave(bed.success("leave"), bed.failure("leave"));
        ASSERT_TRUE(framesUntil([&] { return !heard().empty(); }));
        ASSERT_EQ(heard(), std::vector<std::string>{"success leave"});
        bed.events.clear();
    }
    // A paid spin on every payline; returns once its answer or failure arrived.
    void spin() {
        // Request ids are the clock's milliseconds, so this step gives each spin an id of its own.
        // With an unchanged id the server would take the spin for a repeat and answer from the
        // booking it already has.
        bed.clock->advance(1'000);
        // Nothing here waits for the outcome. Each test runs frames itself until the response,
        // event, log line or held answer it expects is there.
        bed.service->bet(LINE_BET, machine.paylines, bed.bank->id);
    }
    bool logged(const std::string& line) {
        return framesUntil([&] { return bed.log->has(line); });
    }
    // What the slot signals and the callbacks heard, in order (the promotions every sit and
    // spin answer passes through left out).
    std::vector<std::string> heard() const {
        std::vector<std::string> out;
        for (const auto& e : bed.events) {
            if (e != "promotions") out.push_back(e);
        }
        return out;
    }
    // Refused and repeated sends count too: a spin refused twice and then accepted gives three
    // equal ids. The list's size therefore counts sends, and the number of distinct ids counts
    // spins.
    std::vector<std::string> dospinIds() {
        std::vector<std::string> ids;
        for (const auto& r : server.server().slotRequests()) {
            if (r.path == "slots/dospin") ids.push_back(r.requestId);
        }
        return ids;
    }
    // The slot requests the server logged, in order, without their notes' numbers.
    std::vector<std::string> slotLines() {
        std::vector<std::string> lines;
        for (const auto& line : server.log()) {
            if (line.find(" /slots/") == std::string::npos) continue;
            std::string shown;
            for (char c : line) {
                // Writes one '#' for a whole run of digits, since ids and counts differ from run
                // to run. In "dospin 170 (booked 3)" the 1 follows a space and becomes '#', the 7
                // and the 0 find '#' at the end and are dropped, and the result is "dospin #
                // (booked #)".
                if (c < '0' || c > '9' || shown.empty() || shown.back() != '#') shown += (c >= '0' && c <= '9') ? '#' : c;
            }
            lines.push_back(shown);
        }
        return lines;
    }

    // Must stay above the bed: members are built in this order and destroyed in reverse, so the
    // server is there before the client connects and until the client is gone.
    LoopbackGameServer server{LUMI_DEVSERVER_CONTENT, LUMI_DEVSERVER_ASSETS};
    SlotsServiceBed bed;
    DemoMachine machine = demoMachine();
    std::string userId;
};

}  // namespace

// Checks each answer against the spec and against the balance carried over from the spin before,
// so an error in one spin shows at that spin. The closing log comparison then proves that nothing
// was sent twice.
TEST_F(SlotsEndToEndTest, twenty_paid_spins_land_on_the_strips_pay_as_shown_and_are_booked_once_each) {
    signIn("slots-e2e-spins");
    sit();
    EXPECT_GT(bed.bank->id, 0);
    // A fresh game is at revision 1 and each booked spin adds one, which makes 21 after the twenty
    // spins.
    EXPECT_EQ(bed.bank->revision, 1);
    EXPECT_EQ(bed.bank->players().size(), 1u);
    double chips = bed.player->chips();
    EXPECT_EQ(chips, 250000) << "a new guest's chips";

    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE("spin " + std::to_string(i + 1));
        spin();
        // Responses pile up over the whole loop, so the count must be exactly i + 1. An answer
        // handled twice would push it past that and fail a wait.
        ASSERT_TRUE(framesUntil([&] { return bed.responses.size() == static_cast<std::size_t>(i + 1); }))
            << ::testing::PrintToString(bed.events);
        const SlotsBetResponse& answer = *bed.responses.back();
        ASSERT_TRUE(answer.window && answer.stops);
        const auto& window = *answer.window;
        const auto& stops = *answer.stops;
        ASSERT_EQ(window.size(), static_cast<std::size_t>(machine.windowHeight));
        ASSERT_EQ(stops.size(), machine.betStrips.size());
        for (std::size_t row = 0; row < window.size(); ++row) {
            for (std::size_t reel = 0; reel < stops.size(); ++reel) {
                const auto& strip = machine.betStrips[reel];
                // The stop is the strip position shown in the top row, and the rows below follow
                // it, wrapping at the end. On a strip of 30 symbols, stop 29 shows positions 29, 0
                // and 1 in the first three rows.
                EXPECT_EQ(window[row].at(reel), strip[(static_cast<std::size_t>(stops[reel]) + row) % strip.size()]);
            }
        }
        for (const auto& outcome : answer.outcomes) {
            ASSERT_TRUE(outcome->win);
            ASSERT_EQ(outcome->win->payline.size(), outcome->win->symbols.size());
            for (std::size_t k = 0; k < outcome->win->payline.size(); ++k) {
                const auto& at = outcome->win->payline[k];
                // A payline entry is reel first, then row, while the window is indexed row first.
                // The entry {2, 1} therefore means window[1][2], and its symbol must equal the
                // win's symbol at the same index.
                EXPECT_EQ(window.at(static_cast<std::size_t>(at.at(1))).at(static_cast<std::size_t>(at.at(0))),
                          outcome->win->symbols[k]);
            }
        }
        EXPECT_EQ(answer.wager, LINE_BET);
        // The wager is per line, so the price is the wager times the multiplier. If the multiplier
        // were 20, a wager of 5 would cost 100, and 250000 chips with a payout of 40 would end at
        // 249940.
        EXPECT_EQ(answer.endingChips, chips - answer.wager * machine.betMultiplier + answer.payout);
        chips = answer.endingChips;
    }
    EXPECT_EQ(server.server().slotBookings(), 20u);
    const auto ids = dospinIds();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 20u) << "one request id a spin";
    EXPECT_EQ(bed.bank->revision, 21);
    ASSERT_TRUE(idle());

    // No news for more than 6 s: a poll; 30 s after the last spin: a keep-alive.
    bed.clock->advance(6'001);
    bed.service->getSlotsBank();
    ASSERT_TRUE(idle());
    // Together with the 6'001 ms above this makes 30'001 ms since the last spin, just over the
    // limit. The poll in between does not put the keep-alive off.
    bed.clock->advance(24'000);
    bed.service->keepAlive();
    ASSERT_TRUE(idle());
    leave();
    // Poll, keep-alive and leave must not change the balance the last spin ended with.
    EXPECT_EQ(bed.player->chips(), chips);

    SlotsProgressiveService progressives(bed.dependencies());
    bool answered = false;
    progressives.getCurrentStates([&](const std::vector<Value>&) { answered = true; });
    ASSERT_TRUE(framesUntil([&] { return answered; }));
    ASSERT_TRUE(progressives.states().count(100));
    // Epoch milliseconds from the system clock, not from the test's clock, which has been moved by
    // hand.
    const double now = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::system_clock::now().time_since_epoch())
                                               .count());
    for (std::size_t t = 0; t < machine.tiers.size(); ++t) {
        ProgressiveTierSpec spec;
        spec.seed = machine.tiers[t].first;
        spec.max = machine.tiers[t].second;
        const double value = progressives.states()[100]->getValueOfTier(spec, static_cast<int32_t>(t), now);
        // Both bounds are strict: by now the tier must have grown past its seed and must not have
        // reached its maximum.
        EXPECT_GT(value, spec.seed);
        EXPECT_LT(value, spec.max);
    }

    // The full list of slot requests, compared exactly, so a resend, an extra poll or a changed
    // order fails here even if every answer looked right.
    std::vector<std::string> expected{"POST /slots/sit # (new game #)"};
    for (int i = 0; i < 20; ++i) expected.push_back("POST /slots/dospin # (booked #)");
    for (const char* line : {"POST /slots/get # (revision #)", "POST /slots/keepalive #", "POST /slots/leave #",
                             "POST /slots/progressives #"}) {
        expected.emplace_back(line);
    }
    EXPECT_EQ(slotLines(), expected);
}

// Three failures in one sitting, each handled differently: a refusal that is retried, one that is
// reported, and an answer lost after the booking. Request counts run on through the test: three
// sends, then four, then five.
TEST_F(SlotsEndToEndTest, refusals_and_a_lost_answer_reach_the_slot_flow_and_a_booked_spin_is_not_lost) {
    signIn("slots-e2e-faults");
    sit();

    // "Too fast" twice: the same request three times, then it lands.
    devserver::Fault tooFast;
    tooFast.path = "slots/dospin";
    tooFast.failMessage = "Too fast";
    // The fault is used up after two requests, so the third send reaches the real handler.
    tooFast.times = 2;
    server.faults().add(tooFast);
    spin();
    // The delay only starts once the refusal has arrived. Waiting for this line before moving the
    // clock makes sure the advance meets a timer that is already set; the second refusal doubles
    // the delay from 500 to 1000 ms.
    ASSERT_TRUE(logged("DEBUG BaseService: Retry slots/dospin in 500 ms"));
    bed.clock->advance(500);
    ASSERT_TRUE(logged("DEBUG BaseService: Retry slots/dospin in 1000 ms")) << ::testing::PrintToString(bed.log->lines);
    bed.clock->advance(1'000);
    ASSERT_TRUE(framesUntil([&] { return bed.responses.size() == 1; }));
    auto ids = dospinIds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_EQ(ids[1], ids[2]);
    // The two refusals stay inside the request layer, and the slot flow hears only the spin that
    // landed.
    EXPECT_EQ(heard(), std::vector<std::string>{"spin 100"});
    ASSERT_TRUE(idle());

    // The server could not make the spin: the slot flow hears it, nothing goes again.
    bed.events.clear();
    devserver::Fault failed;
    failed.path = "slots/dospin";
    failed.failMessage = "Failed to generate spin";
    failed.times = 1;
    server.faults().add(failed);
    spin();
    ASSERT_TRUE(framesUntil([&] { return !heard().empty(); }));
    EXPECT_EQ(heard(), std::vector<std::string>{"SlotsBetFailure Failed to generate spin"});
    // Twelve seconds cover the 10 s timeout and the 2 s before a repeat that the late-answer test
    // relies on, so a resend would have shown up by now.
    bed.clock->advance(12'000);
    settle();
    EXPECT_EQ(dospinIds().size(), 4u);

    // Booked, then the connection closes: "Failed" once, no second send, and the leave's
    // balance is the booked one.
    bed.events.clear();
    devserver::Fault dropped;
    dropped.path = "slots/dospin";
    // The server handles and books the spin before it closes the connection, so the client fails
    // while the chips are already settled.
    dropped.dropAnswer = true;
    dropped.times = 1;
    server.faults().add(dropped);
    spin();
    ASSERT_TRUE(framesUntil([&] { return !heard().empty(); }));
    EXPECT_EQ(heard(), std::vector<std::string>{"SlotsBetFailure Failed"});
    bed.clock->advance(12'000);
    settle();
    EXPECT_EQ(heard().size(), 1u);
    ids = dospinIds();
    ASSERT_EQ(ids.size(), 5u);
    // Bookings are found by user and request id, and the last id belongs to the dropped spin. The
    // stored text is JSON with the balance under spin.endingChips.
    const auto booked = server.server().slotBooking(userId, ids.back());
    ASSERT_TRUE(booked);
    const double bookedChips = *json::parse(*booked).value["spin"]["endingChips"].asNumber();
    leave();
    // No spin answer with this balance reached the client, so it can only have come with the
    // leave.
    EXPECT_EQ(bed.player->chips(), bookedChips);

    EXPECT_EQ(slotLines(), (std::vector<std::string>{
                               "POST /slots/sit # (new game #)",
                               "POST /slots/dospin # (injected FAIL Too fast)",
                               "POST /slots/dospin # (injected FAIL Too fast)",
                               "POST /slots/dospin # (booked #)",
                               "POST /slots/dospin # (injected FAIL Failed to generate spin)",
                               "POST /slots/dospin dropped after handling (booked #)",
                               "POST /slots/leave #",
                           }));
}

TEST_F(SlotsEndToEndTest, an_answer_held_past_10_s_is_asked_for_again_and_taken_once_from_the_booking) {
    signIn("slots-e2e-late");
    sit();
    devserver::Fault held;
    held.path = "slots/dospin";
    // The spin is booked at once and only its answer is kept back. As the fault applies once, the
    // repeat is answered normally.
    held.hold = true;
    held.times = 1;
    server.faults().add(held);
    spin();
    // The clock may move only once the server holds the answer. This proves that the first request
    // arrived and was booked before the timeout is set off.
    ASSERT_TRUE(framesUntil([&] { return server.server().heldAnswers("slots/dospin") == 1; }));
    bed.clock->advance(9'999);
    bed.frame();
    // Tests the exact limit: silent at 9'999 ms, reported at 10'000.
    EXPECT_FALSE(bed.log->mentions("last spin action timedout"));
    bed.clock->advance(1);
    bed.frame();
    EXPECT_TRUE(bed.log->has("MESSAGE last spin action timedout"));
    // The repeat goes out 2 s after the timeout, under the same id, which lets the server answer
    // from the booking instead of charging a second spin.
    bed.clock->advance(2'000);
    ASSERT_TRUE(framesUntil([&] { return bed.responses.size() == 1; }));
    const auto ids = dospinIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], ids[1]);
    // Released only after the repeat was taken, so the first answer now comes as a duplicate. The
    // response count must stay at one.
    server.server().releaseHeld("slots/dospin");
    settle();
    EXPECT_EQ(bed.responses.size(), 1u) << "handled once";
    EXPECT_EQ(server.server().slotBookings(), 1u);
    const double chips = bed.responses.back()->endingChips;
    ASSERT_TRUE(idle());
    leave();
    EXPECT_EQ(bed.player->chips(), chips);

    EXPECT_EQ(slotLines(), (std::vector<std::string>{
                               "POST /slots/sit # (new game #)",
                               "POST /slots/dospin # (booked #)",
                               "POST /slots/dospin # (from booking #)",
                               "POST /slots/leave #",
                           }));
}
