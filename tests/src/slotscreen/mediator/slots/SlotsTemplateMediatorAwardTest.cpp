// The slot flow's award check and win celebration: booking, the next state, the big-win
// tests, horns and frame types, the payout frame's request and the continuations after it.
#include <gtest/gtest.h>

#include "platform/statemachine/StatePayload.h"
#include "platform/statemachine/TransitionController.h"
#include "platform/value/Object.h"
#include "server/dataModel/CompetitionPlayer.h"
#include "server/dataModel/CompetitionSummary.h"
#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/slots/ProgressiveState.h"
#include "slots/dataModel/slots/ProgressiveTier.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"
#include "slotscreen/view/slots/SlotsSubViewStandIn.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"
#include "src/slotscreen/support/SlotFlowBed.h"
#include "src/slotscreen/support/StoredProgressives.h"

namespace lumi::testing {
namespace {

// Frames are 0.1 s of the frame clock; the flow's tests bet 100 a spin.
class SlotsTemplateMediatorAwardTest : public SlotFlowBed {
protected:
    // Each signal is mapped by name before the flow opens, so the mediator dispatches the very
    // objects recorded here. Dispatches end up in `heard`, which `count` reads by name.
    SlotsTemplateMediatorAwardTest() {
        for (const char* name : {"SlotsBetSpinBigWinSignal", "SlotsBetSpinWinSignal", "SlotsBetSpinLossSignal",
                                 "SlotsPayoutFrameFinishedSignal"}) {
            auto s = std::make_shared<BaseSignal>(name);
            injector->mapInstance<BaseSignal>(s, name);
            record(*s, name);
        }
    }

    // ASSERT in a void helper leaves just the helper, so a test goes on after a failure here.
    // Machine settings that must be in place while the flow opens are set before this call.
    void toIdle() {
        openFlow();
        ASSERT_TRUE(mediator);
        intro();
        ASSERT_EQ(state(), "idle");
    }
    // Every state entered from now on, in order: the bonus game runs on by itself.
    void recordEntries() {
        // The name is copied into the listener because `s` is just a reference for the length of
        // the visit. Call this after the state change that should not be listed, as listeners hear
        // later entries.
        mediator->machine()->forAllStates([this](VTGState& s) {
            std::string name = s.name();
            s.entered().add([this, name](const std::shared_ptr<StatePayload>&) { entered.push_back(name); });
        });
    }
    std::vector<std::string> entered;

public:
    // The payout starts as the line win alone, and 0 leaves the outcome list empty, which makes a
    // loss. The helpers below add their own outcome and raise the payout with it, so the sum stays
    // consistent: answer(300) with a bonus of 400 pays 700.
    static std::shared_ptr<SlotsBetResponse> answer(double lineWin) {
        auto r = std::make_shared<SlotsBetResponse>();
        r->wager = 100;
        r->lineBet = 100;
        r->multiplier = 1;
        r->specId = SPEC_ID;
        r->endingChips = 5000;
        r->payout = lineWin;
        if (lineWin > 0) r->outcomes.push_back(lineOutcome(lineWin));
        return r;
    }
    // An outcome with neither a bonus result nor an outcome name counts as a plain line win.
    static std::shared_ptr<SlotsOutcome> lineOutcome(double payout) {
        auto o = std::make_shared<SlotsOutcome>();
        o->payout = payout;
        return o;
    }
    // The presence of `bonusResult` is what marks the outcome as a bonus, so an empty one is
    // enough here. Tests that need the bonus screen also need a name in it.
    static void addBonus(SlotsBetResponse& r, double payout) {
        auto o = std::make_shared<SlotsOutcome>();
        o->payout = payout;
        o->bonusResult = std::make_shared<BonusOutcome>();
        r.outcomes.push_back(o);
        r.payout += payout;
    }
    // Both marks are set, the outcome's name and the answer's flag, because a mystery jackpot is
    // announced in both places.
    static void addMystery(SlotsBetResponse& r, double payout) {
        auto o = std::make_shared<SlotsOutcome>();
        o->outcome = "mysteryJackpot";
        o->payout = payout;
        r.outcomes.push_back(o);
        r.mysteryBonus = true;
        r.payout += payout;
    }
    // `tier` is an index into the progressive state's tiers. It may lie past their end, which one
    // test uses on purpose.
    static void addJackpot(SlotsBetResponse& r, double payout, int32_t tier) {
        auto o = std::make_shared<SlotsProgressiveJackpot>();
        o->outcome = "Jackpot";
        o->payout = payout;
        o->tierIndex = tier;
        r.outcomes.push_back(o);
        r.payout += payout;
    }

protected:
    // Through a spin to "check_award" with the answer and the delay of the award check.
    // `whileSpinning` sets the bar up once the spin has started (auto play, a running count).
    void checkAward(const std::shared_ptr<SlotsBetResponse>& response, std::optional<double> delay = 0.0,
                    const std::function<void()>& whileSpinning = {}) {
        // The real start of a spin comes first, so the award check meets the bar and player as a
        // spin leaves them. The reels' own end is skipped by changing the state directly further
        // down.
        mediator->doBetSpin();
        ASSERT_EQ(state(), "bet_spin");
        if (whileSpinning) whileSpinning();
        // Signals from opening the flow and starting the spin are dropped, so a later count of 1
        // belongs to this award check.
        heard.clear();
        mediator->setSpinResponse(response);
        // Without a delay the payload stays an empty value, not an object with a delay of 0. The
        // two are different inputs to the state and both have to work.
        Value payload;
        if (delay) {
            auto body = Object::make();
            body->set("delay", Value(*delay));
            payload = Value(body);
        }
        mediator->changeState("check_award", "test", payload);
    }
    int count(const std::string& line) const { return static_cast<int>(std::count(heard.begin(), heard.end(), line)); }
    std::shared_ptr<SlotsTemplatePayoutFrameView> frameView() const { return view->payoutView(); }
};

// --- Booking ---

struct BookingCase {
    // The first three fields set the case up or name it; the last three are the expected win on
    // the bar, table balance and tournament payout after the check.
    const char* name;
    bool tournament;
    bool bonus;
    // Outside a tournament the bar's 1000 is replaced by the line win, giving 300. In a tournament
    // the win is added to it, giving 1300. The bonus is in neither figure, as it is booked at its
    // own summary.
    double meter;
    // With a bonus outside a tournament the ending chips are held back by the bonus, 5000 - 400 =
    // 4600, so the balance doesn't reveal it before the game is played. In a tournament the ending
    // chips are taken whole.
    double balance;
    // It moves in a tournament alone, by the payout without the bonus: 500 + 700 - 400 = 800.
    double tournamentPayout;
};
class BookingTest : public SlotsTemplateMediatorAwardTest, public ::testing::WithParamInterface<BookingCase> {};

// A line win of 300, a bonus of 400, ending chips 5000; the bar shows 1000 and the tournament
// payout is 500 before.
TEST_P(BookingTest, a_win_is_booked_on_the_bar_and_the_balance_by_bonus_and_tournament) {
    const BookingCase& c = GetParam();
    toIdle();
    spec->tournament = c.tournament;
    // 4e12 ms after the epoch lies decades ahead, so the tournament's end can't fall into the
    // test.
    bank->tournamentEndTime = Date{4e12};
    slotsPlayer->setTournamentChips(1'000'000);
    auto r = answer(300);
    if (c.bonus) addBonus(*r, 400);
    slotsPlayer->setTournamentPayout(500);
    auto competition = std::make_shared<CompetitionSummary>();
    auto me = std::make_shared<CompetitionPlayer>();
    me->playerId = std::string("p1");
    // A score other than 0 shows that the win is added to it: 400 + 300 = 700 in all four cases.
    me->score = 400;
    competition->place = 1;
    competition->players = {me};
    slotsPlayer->setCompetition(competition);
    mediator->doBetSpin();
    ASSERT_EQ(state(), "bet_spin");
    // Set after the spin has started, so nothing the start does to the meter can change the 1000
    // that the booking begins from.
    bar().winAmount = 1000;
    mediator->setSpinResponse(r);
    mediator->changeState("check_award", "test");
    // No frame has run since the state change, so these values also prove that the booking happens
    // on entering the state and doesn't wait for the celebration delay.
    EXPECT_EQ(bar().winAmount, c.meter);
    EXPECT_EQ(slotsPlayer->tableBalance(), c.balance);
    EXPECT_EQ(slotsPlayer->tournamentPayout(), c.tournamentPayout);
    EXPECT_EQ(me->score, 400 + 300) << "the line win counts in the competition, the bonus at its summary";
}

INSTANTIATE_TEST_SUITE_P(
    Bookings, BookingTest,
    ::testing::Values(BookingCase{"no_bonus", false, false, 300, 5000, 500},
                      BookingCase{"no_bonus_tournament", true, false, 1000 + 300, 5000, 500 + 300},
                      BookingCase{"bonus", false, true, 300, 5000 - 400, 500},
                      BookingCase{"bonus_tournament", true, true, 1000 + 300, 5000, 500 + 700 - 400}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumi::testing

namespace lumi::testing {
namespace {

// --- The next state ---

struct NextCase {
    const char* name;
    // A plain function pointer, so the cases use lambdas without captures. They reach the
    // fixture's builders by qualified name, which is why those are public and static.
    void (*build)(SlotsBetResponse&);
    // The pending spins live in the bank, apart from the answer's awarded and remaining counts. A
    // case sets both sides to agree.
    int32_t freeSpinsPending;
    const char* state;
    const char* signal;
    // The expected count on the player. It follows the size of the win and not the state: a
    // jackpot enters "big_win" with 0 here, while a large win that leads to free spins counts 1.
    int32_t bigWins;
};
class NextStateTest : public SlotsTemplateMediatorAwardTest, public ::testing::WithParamInterface<NextCase> {};

// The states are tried in a fixed order, and the cases with two reasons pin it down: a mystery
// jackpot goes before free spins, and both free spins and a bonus go before an ordinary big win.
TEST_P(NextStateTest, the_award_check_moves_to_the_first_matching_state_on_the_next_frame) {
    const NextCase& c = GetParam();
    toIdle();
    auto r = answer(0);
    c.build(*r);
    bank->getFreeSpins(SPEC_ID)->spins = c.freeSpinsPending;
    checkAward(r);
    EXPECT_EQ(state(), "check_award") << "not in the same frame";
    // Listening starts after "check_award" was entered, so the list holds what the next frame
    // brings.
    recordEntries();
    frame();
    // The list is searched instead of comparing the current state, because the flow can pass
    // through several states in one frame and may already have left the expected one.
    EXPECT_NE(std::find(entered.begin(), entered.end(), c.state), entered.end()) << c.state << " within the frame";
    EXPECT_EQ(count(c.signal), 1);
    EXPECT_EQ(slotsPlayer->bigWins, c.bigWins);
}

// The limit for a big win is 5 x 100 = 500 here. The case of 499 stays with the paylines, while
// 1500 is well above it.
INSTANTIATE_TEST_SUITE_P(
    Answers, NextStateTest,
    ::testing::Values(
        NextCase{"small_win", [](SlotsBetResponse& r) { r.outcomes = {SlotsTemplateMediatorAwardTest::lineOutcome(300)}, r.payout = 300; }, 0,
                 "show_paylines", "SlotsBetSpinWinSignal", 0},
        // 15 x the bet with no threshold set: the effective threshold is 5.
        NextCase{"big_win", [](SlotsBetResponse& r) { r.outcomes = {SlotsTemplateMediatorAwardTest::lineOutcome(1500)}, r.payout = 1500; }, 0,
                 "big_win", "SlotsBetSpinBigWinSignal", 1},
        NextCase{"payout_of_one",
                 [](SlotsBetResponse& r) { r.outcomes = {SlotsTemplateMediatorAwardTest::lineOutcome(1)}, r.payout = 1; },
                 0, "show_paylines", "SlotsBetSpinWinSignal", 0},
        NextCase{"one_free_spin_awarded", [](SlotsBetResponse& r) { r.freeSpinsAwarded = 1; }, 1,
                 "waiting_for_free_spins", "SlotsBetSpinWinSignal", 0},
        NextCase{"one_free_spin_remaining", [](SlotsBetResponse& r) { r.freeSpinsRemaining = 1; }, 1,
                 "waiting_for_free_spins", "SlotsBetSpinWinSignal", 0},
        NextCase{"just_below_big", [](SlotsBetResponse& r) { r.outcomes = {SlotsTemplateMediatorAwardTest::lineOutcome(499)}, r.payout = 499; }, 0,
                 "show_paylines", "SlotsBetSpinWinSignal", 0},
        NextCase{"big_win_with_free_spins",
                 [](SlotsBetResponse& r) {
                     // Fifteen times the bet is a big win and is counted as one, yet the free
                     // spins take the flow, so the ordinary win signal is heard and the "big_win"
                     // state is passed by.
                     r.outcomes = {SlotsTemplateMediatorAwardTest::lineOutcome(1500)};
                     r.payout = 1500;
                     r.freeSpinsAwarded = 5;
                 },
                 5, "waiting_for_free_spins", "SlotsBetSpinWinSignal", 1},
        NextCase{"free_spins_alone", [](SlotsBetResponse& r) { r.freeSpinsAwarded = 3; }, 3, "waiting_for_free_spins",
                 "SlotsBetSpinWinSignal", 0},
        NextCase{"free_spins_remaining", [](SlotsBetResponse& r) { r.freeSpinsRemaining = 2; }, 2,
                 "waiting_for_free_spins", "SlotsBetSpinWinSignal", 0},
        NextCase{"mystery_with_free_spins",
                 [](SlotsBetResponse& r) {
                     // A mystery payout of 200 is just twice the bet, far below the limit of 500.
                     // The jackpot itself leads to "big_win", so the player's count of big wins
                     // stays at 0.
                     SlotsTemplateMediatorAwardTest::addMystery(r, 200);
                     r.freeSpinsAwarded = 3;
                 },
                 3, "big_win", "SlotsBetSpinBigWinSignal", 0},
        NextCase{"progressive", [](SlotsBetResponse& r) { SlotsTemplateMediatorAwardTest::addJackpot(r, 5000, 2); }, 0, "big_win",
                 "SlotsBetSpinBigWinSignal", 0},
        NextCase{"bonus_and_big_win",
                 [](SlotsBetResponse& r) {
                     // The line win alone is large enough to be counted. The bonus still decides
                     // the route, which runs through the paylines and so dispatches the ordinary
                     // win signal.
                     r.outcomes = {SlotsTemplateMediatorAwardTest::lineOutcome(1500)};
                     r.payout = 1500;
                     SlotsTemplateMediatorAwardTest::addBonus(r, 100);
                 },
                 // On to the bonus game within the same frame.
                 0, "waiting_for_bonus_game", "SlotsBetSpinWinSignal", 1},
        NextCase{"loss", [](SlotsBetResponse&) {}, 0, "idle", "SlotsBetSpinLossSignal", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotsTemplateMediatorAwardTest, a_loss_books_the_ending_chips_only_in_a_tournament) {
    toIdle();
    auto r = answer(0);
    r->endingChips = 4321;
    // 9999 differs from the answer's 4321, so an overwrite by the award check would show.
    slotsPlayer->setChips(9999);
    checkAward(r);
    frame();
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(slotsPlayer->tableBalance(), 9999) << "booked when the answer came";
    // The same bed and answer are used again with the tournament switched on, which works because
    // the machine's setting is read at the check and not kept from the opening of the flow.
    spec->tournament = true;
    bank->tournamentEndTime = Date{4e12};
    slotsPlayer->setTournamentChips(1'000'000);
    checkAward(r);
    EXPECT_EQ(slotsPlayer->tableBalance(), 4321);
}

TEST_F(SlotsTemplateMediatorAwardTest, the_celebration_delay_is_waited_in_check_award_and_dies_with_it) {
    toIdle();
    // Half a second is five frames. The fourth ends at 0.4 s and must not move the flow; the fifth
    // reaches the delay exactly and does.
    checkAward(answer(300), 0.5);
    frame(4);
    EXPECT_EQ(state(), "check_award") << "0.4 s";
    frame();
    EXPECT_EQ(state(), "show_paylines") << "0.5 s";
}

TEST_F(SlotsTemplateMediatorAwardTest, an_award_check_without_a_payload_moves_on_the_next_frame) {
    toIdle();
    // No delay object at all is read as no delay, just like an explicit 0.
    checkAward(answer(300), std::nullopt);
    frame();
    EXPECT_EQ(state(), "show_paylines");
}

// --- Tests of amounts ---

TEST_F(SlotsTemplateMediatorAwardTest, big_win_threshold_horn_and_frame_type_follow_the_machine_settings) {
    toIdle();
    auto& m = *mediator;
    struct Threshold {
        double totalBet, amount;
        int32_t threshold;
        bool big;
    };
    // This is the fallback base for the rows whose total bet is 0. It equals the normal bet, so
    // those rows share the limit of 500.
    bar().currentLineBet = 100;
    // The limit is bet x threshold and is itself big: 100 x 10 = 1000 passes and 999 doesn't. A
    // threshold of 0 means the default of 5, so 500 passes and 499 doesn't.
    for (const Threshold& t : {Threshold{100, 500, 0, true}, Threshold{100, 499, 0, false}, Threshold{100, 1000, 10, true},
                               Threshold{100, 999, 10, false},
                               // A total bet of 0 takes the bar's line bet.
                               Threshold{0, 500, 0, true}, Threshold{0, 499, 0, false}}) {
        EXPECT_EQ(m.bigWinThresholdExceeded(t.totalBet, t.amount, t.threshold), t.big)
            << t.totalBet << " " << t.amount << " " << t.threshold;
    }
    // The summaries' tests: the free spins' wager and total, the wager and the bonus payout.
    auto summary = answer(0);
    // The free spins' total of 500 is exactly 5 x their own wager, so it is big. The bonus of 499
    // falls one short of 5 x the spin's wager of 100.
    summary->freeSpinWager = 100;
    summary->totalFreeSpinWinnings = 500;
    addBonus(*summary, 499);
    EXPECT_TRUE(m.hasBigWinFreeSpins(summary));
    EXPECT_FALSE(m.hasBigWinBonusGame(summary));
    EXPECT_TRUE(m.hasBigWinBonusSkillGame(summary, Value())) << "no amount: big";
    EXPECT_FALSE(m.hasBigWinBonusSkillGame(summary, Value(499.0)));
    // With both bases at 0 the limit would be 0 x 5 = 0 and any amount would reach it, so a
    // missing bet has to be refused as a case of its own.
    bar().currentLineBet = 0;
    EXPECT_FALSE(m.bigWinThresholdExceeded(0, 500, 0)) << "no bet at all is no big win";

    // The horn depends on how far the win exceeds the threshold. At 1.5 times the threshold it
    // becomes medium and at twice large: with 5 these are 7.5 and 10 bets, and with 10 the large
    // horn comes at 20.
    struct Horn {
        double ratio;
        int32_t threshold;
        const char* sound;
    };
    for (const Horn& h : {Horn{9, 5, "bigWinHornSoundMedium"}, Horn{10, 5, "bigWinHornSoundLarge"},
                          Horn{7.4, 5, "bigWinHornSound"}, Horn{7.5, 5, "bigWinHornSoundMedium"},
                          Horn{9, 0, "bigWinHornSoundMedium"}, Horn{20, 10, "bigWinHornSoundLarge"}}) {
        EXPECT_EQ(m.getBigWinSound(100, h.ratio * 100, h.threshold), h.sound) << h.ratio << " at " << h.threshold;
    }

    // Huge and Super begin at the threshold times their factor: 10 x 2 = 20 bets and 10 x 3 = 30
    // bets, both limits included. At 30 bets both match and Super wins. Factors of 0 or 1 leave a
    // tier off, so 50 bets with factors of 1 stay Big.
    struct FrameType {
        int32_t threshold;
        double hugeX, superX;
        bool respins;
        double times;
        const char* winType;
        const char* type;
    };
    // The frame type takes its base from the current answer, so one with a wager of 100 must be
    // set before the rows run.
    m.setSpinResponse(answer(0));
    for (const FrameType& f : {
             FrameType{0, 0, 0, false, 15, "singleSpin", "Big"},
             FrameType{10, 2, 0, false, 20, "singleSpin", "Huge"},
             FrameType{10, 2, 0, false, 19.9, "singleSpin", "Big"},
             FrameType{10, 2, 3, false, 30, "singleSpin", "Super"},
             FrameType{10, 1, 1, false, 50, "singleSpin", "Big"},
             FrameType{0, 0, 0, false, 15, "freeSpins", "Bonus"},
             FrameType{0, 0, 0, true, 15, "freeSpins", "Big"},
             FrameType{0, 0, 0, true, 9, "freeSpins", "Bonus"},
             FrameType{0, 0, 0, false, 50, "bonus", "Bonus"},
         }) {
        spec->bigWinThreshold = f.threshold;
        spec->bigWinThresholdHugeX = f.hugeX;
        spec->bigWinThresholdSuperX = f.superX;
        // Free spins and bonus wins get the Bonus frame whatever their size. Free spins that are
        // respins can be Big as a single spin is: 15 bets are enough, 9 are not.
        spec->freeSpinsAreRespins = f.respins;
        EXPECT_EQ(m.bigWinFrameType(f.times * 100, f.winType), f.type) << f.times << " x, " << f.winType;
    }
    // Without a wager the answer's line bet is the base.
    auto noWager = answer(0);
    // The line bet of 50 makes 1000 a win of 20 bets, which is the Huge limit of 10 x 2. Measured
    // against the usual 100 it would be 10 bets and stay below it.
    noWager->wager = 0;
    noWager->lineBet = 50;
    m.setSpinResponse(noWager);
    spec->bigWinThreshold = 10;
    spec->bigWinThresholdHugeX = 2;
    spec->freeSpinsAreRespins = false;
    EXPECT_EQ(m.bigWinFrameType(1000, "singleSpin"), "Huge");
}

// --- Big win ---

TEST_F(SlotsTemplateMediatorAwardTest, a_big_win_shows_the_frame_after_0_75_s_and_returns_when_it_has_finished) {
    toIdle();
    // The text is emptied first, so finding the spin text later proves that the big win state has
    // written it.
    bar().spinText = "";
    checkAward(answer(1500));
    frame();
    ASSERT_EQ(state(), "big_win");
    EXPECT_FALSE(bar().spinControlsEnabled);
    EXPECT_EQ(bar().spinText, SlotsTemplateMediator::SPIN_TEXT);
    // Six frames are 0.6 s and the next two reach 0.8 s, so the checks stand on either side of
    // 0.75 s, which is not a whole number of frames.
    frame(6);
    EXPECT_EQ(frameView()->winAmount(), 0) << "not before 0.75 s";
    frame(2);
    EXPECT_EQ(frameView()->winAmount(), 1500);
    EXPECT_EQ(frameView()->bigWinSkin(), "Big");
    EXPECT_FALSE(frameView()->autoSpin());
    EXPECT_TRUE(popups->isInQueue("ShowBigWin"));
    EXPECT_EQ(state(), "big_win") << "until the frame has finished";
    // The test plays the frame's part and reports its end. The flow goes on within the dispatch,
    // so no frame is needed before the state is checked.
    signal("SlotsPayoutFrameFinishedSignal")->dispatch();
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(slotsPlayer->bigWins, 1);
}

TEST_F(SlotsTemplateMediatorAwardTest, a_huge_win_asks_for_the_huge_frame) {
    // The Huge limit is 10 x 2 x 100 = 2000, which the win meets exactly.
    spec->bigWinThreshold = 10;
    spec->bigWinThresholdHugeX = 2;
    toIdle();
    checkAward(answer(2000));
    // One frame leaves the award check and eight more make 0.8 s, just past the 0.75 s before the
    // payout frame is asked for.
    frame(9);
    ASSERT_EQ(frameView()->winAmount(), 2000);
    EXPECT_EQ(frameView()->bigWinSkin(), "Huge");
}

TEST_F(SlotsTemplateMediatorAwardTest, without_the_payout_frame_the_big_win_goes_on_a_frame_after_the_presentation) {
    spec->usePayoutFrame = false;
    toIdle();
    checkAward(answer(1500));
    // No finished signal is dispatched in this test. The flow has to leave the state by its own
    // timing, or a machine without the frame would be stuck here.
    frame(8);
    EXPECT_EQ(state(), "big_win");
    frame();
    EXPECT_EQ(state(), "idle");
    EXPECT_FALSE(popups->isInQueue("ShowBigWin"));
}

TEST_F(SlotsTemplateMediatorAwardTest, under_auto_play_one_big_win_counts_once_and_the_flow_waits_for_the_count) {
    toIdle();
    checkAward(answer(1500), 0.0, [&] {
        // Auto play and the running count are set once the spin has begun. The flow then has two
        // things to wait for, the payout frame's end and the count's end.
        bar().autoPlay = true;
        bar().bangingUp = true;
    });
    frame();
    ASSERT_EQ(state(), "big_win");
    EXPECT_EQ(slotsPlayer->bigWins, 1) << "the highlight's second test counts nothing more";
    frame(8);
    EXPECT_TRUE(frameView()->autoSpin());
    // The payout frame is done first, which alone must not release the flow while the bar is still
    // counting.
    signal("SlotsPayoutFrameFinishedSignal")->dispatch();
    EXPECT_EQ(state(), "big_win") << "the count still runs";
    // The flag is cleared before the signal, so a listener that looks at the bar finds the count
    // finished.
    bar().bangingUp = false;
    bar().targetReachedSignal().dispatch();
    // Under auto play the next step follows 0.5 s after the count's end: four frames are too
    // early, the fifth goes on.
    frame(4);
    EXPECT_EQ(state(), "big_win") << "0.4 s after the count's end";
    frame();
    EXPECT_NE(state(), "big_win") << "0.5 s after";
    EXPECT_EQ(slotsPlayer->bigWins, 1);
}

TEST_F(SlotsTemplateMediatorAwardTest, the_auto_play_stop_during_the_count_stops_auto_play_and_goes_on_once) {
    toIdle();
    checkAward(answer(1500), 0.0, [&] {
        bar().autoPlay = true;
        bar().bangingUp = true;
    });
    frame(9);
    signal("SlotsPayoutFrameFinishedSignal")->dispatch();
    // The count is still running when the stop comes. Stopping replaces the wait for it, so the
    // flow is idle at once, without the 0.5 s that follow a finished count.
    bar().autoplayStopSignal().dispatch();
    EXPECT_FALSE(bar().autoPlay);
    EXPECT_EQ(state(), "idle");
}

TEST_F(SlotsTemplateMediatorAwardTest, a_jackpot_that_also_awards_free_spins_goes_on_to_the_free_spins) {
    toIdle();
    auto r = answer(300);
    // The jackpot takes the flow to "big_win" first, although free spins are pending as well. They
    // are looked at again when the celebration ends.
    addJackpot(*r, 5000, 2);
    r->freeSpinsAwarded = 4;
    bank->getFreeSpins(SPEC_ID)->spins = 4;
    checkAward(r);
    frame();
    ASSERT_EQ(state(), "big_win");
    frame(8);
    // The answer pays 5300 in all, but the win shown is the line win. The jackpot's 5000 is kept
    // out of this amount.
    EXPECT_EQ(frameView()->winAmount(), 300);
    signal("SlotsPayoutFrameFinishedSignal")->dispatch();
    frame();
    EXPECT_EQ(state(), "free_spins_intro");
}

// --- Show paylines ---

TEST_F(SlotsTemplateMediatorAwardTest, after_a_manual_win_the_flow_rests_in_show_paylines_and_ends_the_spin_a_second_later) {
    // The state does two things at different times: the spin button is free immediately, while the
    // end-of-spin duties wait for a second or for the next test's running count.
    toIdle();
    checkAward(answer(300));
    frame();
    ASSERT_EQ(state(), "show_paylines");
    EXPECT_TRUE(bar().spinEnabled);
    EXPECT_EQ(count("CheckChallengeProgressSignal"), 0);
    frame(9);
    EXPECT_EQ(count("CheckChallengeProgressSignal"), 0) << "0.9 s";
    frame();
    EXPECT_EQ(count("CheckChallengeProgressSignal"), 1) << "1 s";
    // Two more seconds pass to show that the duties run once: the promotion list still holds a
    // single entry and the state doesn't move by itself.
    frame(20);
    EXPECT_EQ(state(), "show_paylines") << "until the next press";
    EXPECT_EQ(promotions->shown, std::vector<std::string>{"game_over bust"});
    bar().spinButtonSignal().dispatch();
    EXPECT_EQ(state(), "bet_spin");
}

TEST_F(SlotsTemplateMediatorAwardTest, a_running_count_ends_the_spin_when_it_reaches_its_target) {
    toIdle();
    checkAward(answer(300), 0.0, [&] { bar().bangingUp = true; });
    // Two seconds is twice the usual wait, so the timer plainly doesn't apply while the bar
    // counts. The target signal then runs the duties directly, without another frame.
    frame(20);
    EXPECT_EQ(count("CheckChallengeProgressSignal"), 0);
    bar().bangingUp = false;
    bar().targetReachedSignal().dispatch();
    EXPECT_EQ(count("CheckChallengeProgressSignal"), 1);
}

TEST_F(SlotsTemplateMediatorAwardTest, a_jackpot_flag_left_by_a_big_win_is_consumed_by_the_next_celebration) {
    toIdle();
    auto r = answer(0);
    // The mystery outcome is what raises the flag. It has to survive the return to idle for the
    // second half of the test.
    addMystery(*r, 200);
    checkAward(r);
    frame(9);
    signal("SlotsPayoutFrameFinishedSignal")->dispatch();
    ASSERT_EQ(state(), "idle");
    EXPECT_TRUE(mediator->mysteryJackpotFlag());
    // A celebration without an award check of its own (which would set the flags anew) takes
    // the flag and skips its end-of-spin duties.
    heard.clear();
    mediator->changeState("show_paylines", "test");
    ASSERT_EQ(state(), "show_paylines");
    EXPECT_FALSE(mediator->mysteryJackpotFlag());
    // 1.5 s is beyond the second after which an ordinary celebration would check the challenges,
    // so the count of 0 means skipped and not merely late.
    frame(15);
    EXPECT_EQ(count("CheckChallengeProgressSignal"), 0);
}

TEST_F(SlotsTemplateMediatorAwardTest, a_bonus_outcome_goes_to_the_bonus_game_and_bad_answers_find_no_bonus) {
    toIdle();
    auto r = answer(300);
    addBonus(*r, 100);
    checkAward(r);
    // Index 0 is the first state entered after the award check, so index 1 is where the paylines
    // lead.
    recordEntries();
    frame(2);
    ASSERT_GE(entered.size(), 2u);
    EXPECT_EQ(entered[1], "waiting_for_bonus_game") << "after the paylines";
    EXPECT_TRUE(mediator->bonusOutcome());
    auto broken = answer(300);
    // The search goes through the outcomes in order and gives up at a null one, so the valid bonus
    // behind it isn't found. Had the null come last, the bonus would have been met first.
    broken->outcomes.insert(broken->outcomes.begin(), nullptr);
    addBonus(*broken, 100);
    EXPECT_FALSE(mediator->hasBonusGameOutcome(broken)) << "a missing outcome met first";
    EXPECT_FALSE(mediator->hasBonusGameOutcome(nullptr));
}

}  // namespace
}  // namespace lumi::testing

namespace lumi::testing {
namespace {

TEST_F(SlotsTemplateMediatorAwardTest, a_progressive_jackpot_marks_its_tier_won_keeps_the_state_and_plays_the_banner) {
    auto progressives = std::make_shared<StoredProgressives>();
    // Mapped before the flow opens, so the mediator is given this store when it is made.
    injector->mapInstance<ISlotsProgressiveService>(progressives);
    toIdle();
    auto banner = std::make_shared<SlotsSubViewStandIn>("SlotsProgressiveView", "Progressive", "Progressive_layout");
    bar().banner = banner;
    auto r = answer(0);
    addJackpot(*r, 5000, 2);
    // A tier the state lacks is left out.
    addJackpot(*r, 1, 7);
    r->progressiveState = std::make_shared<ProgressiveState>();
    // Three tiers give the indexes 0 to 2. The jackpot of tier 7 therefore has nothing to mark and
    // must not reach the banner either.
    for (int i = 0; i < 3; ++i) r->progressiveState->tiers.push_back(std::make_shared<ProgressiveTier>());
    // The running count keeps the winner on the banner. Without it the reset could come before the
    // first check of the calls.
    checkAward(r, 0.0, [&] { bar().bangingUp = true; });
    frame(9);
    ASSERT_EQ(progressives->held.count(SPEC_ID), 1u);
    EXPECT_EQ(progressives->held[SPEC_ID], r->progressiveState) << "the state outlives the answer";
    EXPECT_EQ(r->progressiveState->tiers[2]->won, 5000);
    EXPECT_EQ(banner->calls(), std::vector<std::string>{"playWinner 2"});
    EXPECT_EQ(frameView()->progressiveTier(), 2);
    bar().bangingUp = false;
    // The end of the count resets the same tier that was played, and it happens within the
    // dispatch.
    bar().targetReachedSignal().dispatch();
    EXPECT_EQ(banner->calls(), (std::vector<std::string>{"playWinner 2", "resetWinner 2"}));
}

}  // namespace
}  // namespace lumi::testing
