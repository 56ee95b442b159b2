// The bonus game frame through the pick game: context values, the intro with the bar's pick
// controls, the continue screen, the outro with its payload, the operations the animation data
// may call, the keep-alive and the removal.
#include <gtest/gtest.h>

#include <algorithm>

#include "src/extras/support/PickGameBed.h"

namespace lumi::testing {
namespace {

// Opens the pick game on the bed and reads back what it wrote: the context values, the log of
// animations and bar calls, and the summary value.
class SlotsTemplateBonusGameMediatorTest : public PickGameBed {
protected:
    // One stage of two picks; no stage change.
    std::shared_ptr<PickBonusGameOutcome> twoPicks() {
        // The first list holds the picked prizes and the second the unpicked one, which makes
        // three items, Stage0_Pick0 to Stage0_Pick2, of which two can be picked.
        auto result = outcome({makeStage({prize("CHIPS", 100), prize("CHIPS", 200)}, {prize("CHIPS", 5)})});
        result->initialContextValues = {{"Feature", Value("gold")}, {"Level", Value(3)}};
        return result;
    }
    // The first item's enabling marks the point where the intro, and the continue screen if there
    // is one, are over.
    bool started() const { return !logged("Stage0_Pick0 Enable").empty(); }
};

TEST_F(SlotsTemplateBonusGameMediatorTest, the_context_gets_the_theme_the_initial_values_the_balance_and_the_bet) {
    struct Row {
        bool spec;
        const char* theme;
    };
    for (const Row row : {Row{true, "LuckyStar"}, Row{false, nullptr}}) {
        SCOPED_TRACE(row.spec);
        board.withSpec = row.spec;
        ASSERT_TRUE(open(twoPicks()));
        if (row.theme) {
            EXPECT_EQ(context("theme").asString().value_or(""), row.theme) << "blanks removed";
            EXPECT_EQ(context("Feature").asString().value_or(""), "gold");
            EXPECT_EQ(number("Level"), 3);
        } else {
            EXPECT_TRUE(context("theme").isNullish());
            EXPECT_TRUE(context("Feature").isNullish()) << "no spec: no initial values either";
        }
        EXPECT_EQ(number("totalCredits"), 123456);
        EXPECT_EQ(number("betAmount"), 4000);
        settle();
        EXPECT_EQ(number("PreviousStage"), 0) << "at the start";
        EXPECT_EQ(number("CurrentStage"), 0);
        // The screen is taken down and a frame run before the next row, so that each row opens a
        // game of its own.
        game->removeFromParent();
        game->dispose();
        game.reset();
        frame();
    }
}

TEST_F(SlotsTemplateBonusGameMediatorTest, a_result_that_is_not_a_pick_outcome_bets_0_and_ends_at_once_with_no_jackpots) {
    // The base outcome type carries no stages or picks. The game still has to open, report the
    // problem once and run through to its summary.
    auto plain = std::make_shared<BonusOutcome>();
    plain->name = "Pick";
    ASSERT_TRUE(open(plain));
    settle();
    EXPECT_EQ(reported(), (Lines{"SlotsTemplatePickGameMediator: The bonus result is not a pick outcome"}));
    EXPECT_EQ(number("betAmount"), 0);
    EXPECT_EQ(logged("summary").size(), 1u);
    auto payload = summary.asHost<StatePayload>();
    ASSERT_TRUE(payload);
    // The body must be an empty array and not a missing one, so that a reader can go through it
    // without a special case.
    ASSERT_TRUE(payload->body().asArray());
    EXPECT_TRUE(payload->body().asArray()->dense.empty());
}

TEST_F(SlotsTemplateBonusGameMediatorTest, the_intro_and_outro_drive_the_bar_and_the_summary_carries_the_jackpots) {
    auto result = twoPicks();
    auto jackpot = std::make_shared<SlotsProgressiveJackpot>();
    jackpot->tierIndex = 1;
    result->jackpotsWon = {jackpot};
    ASSERT_TRUE(open(result));
    settle();
    ASSERT_TRUE(started());
    EXPECT_EQ(logged("bar"), (Lines{"bar showPickControls", "bar win 0"}));
    EXPECT_EQ(logged("play BonusInternalIntroStart").size(), 1u);
    // Two touches use up the picked list, which ends the game and starts the outro. Their order is
    // of no account.
    touch("Stage0_Pick1");
    settle();
    touch("Stage0_Pick0");
    settle();
    // The outro hides the pick controls and then sets the win to 0 a second time, mirroring the
    // order of the intro.
    EXPECT_EQ(logged("bar"), (Lines{"bar showPickControls", "bar win 0", "bar hidePickControls", "bar win 0"}));
    const Lines& all = pickLog();
    const auto outro = std::find(all.begin(), all.end(), "play ShowBonusInternalOutro");
    ASSERT_NE(outro, all.end());
    // A distance of 1 means that the summary is the very next entry in the log after the outro
    // animation.
    EXPECT_EQ(std::find(outro, all.end(), "summary") - outro, 1) << "the summary follows the outro's end";
    EXPECT_EQ(logged("summary").size(), 1u);
    auto payload = summary.asHost<StatePayload>();
    ASSERT_TRUE(payload && payload->body().asArray());
    ASSERT_EQ(payload->body().asArray()->dense.size(), 1u);
    // Compares pointers: the payload carries the outcome's own jackpot object and not a copy.
    EXPECT_EQ(payload->body().asArray()->dense[0].asHost<SlotsProgressiveJackpot>(), jackpot);
}

TEST_F(SlotsTemplateBonusGameMediatorTest, the_animation_data_reaches_the_four_bar_operations_and_nothing_else) {
    struct Row {
        bool bar;
        Lines expected;
    };
    // Without a bar the same four calls must still succeed; they just leave nothing in the log.
    for (const Row& row : {Row{true, {"bar win 500", "bar used 2", "bar total 7", "bar quickbang"}}, Row{false, {}}}) {
        SCOPED_TRACE(row.bar);
        board.withBar = row.bar;
        ASSERT_TRUE(open(twoPicks()));
        settle();
        // Drops the intro's own bar entries, so the comparison below sees just the four calls made
        // by name.
        pickLog().clear();
        const Value self = registry->wrap(game).value();
        EXPECT_TRUE(registry->callOperation(self, "setCurrentWin", {Value(500)}).ok());
        EXPECT_TRUE(registry->callOperation(self, "setPicksUsed", {Value(2)}).ok());
        EXPECT_TRUE(registry->callOperation(self, "setTotalPicks", {Value(7)}).ok());
        EXPECT_TRUE(registry->callOperation(self, "quickbang").ok());
        EXPECT_TRUE(registry->hasOperation(self, "callOnStage"));
        // These names stay out of reach of the animation data, although the C++ code here calls
        // two of them on the game directly.
        for (const char* hidden : {"dispose", "dispatchSummary", "showContinueScreen", "removeFromParent"})
            EXPECT_FALSE(registry->hasOperation(self, hidden)) << hidden;
        EXPECT_EQ(logged("bar"), row.expected);
        game->removeFromParent();
        game->dispose();
        game.reset();
        frame();
    }
}

TEST_F(SlotsTemplateBonusGameMediatorTest, the_continue_screen_waits_for_a_touch_that_ends_or_8_seconds) {
    struct Row {
        const char* name;
        std::optional<TouchPhase> phase;  // a stage touch 3 s after the show completed
        int startFrame;                   // frames after the show completed until the items enable
    };
    // The show and hide animations take 0.5 s each.
    for (const Row& row : {Row{"ended", TouchPhase::Ended, 30 + 5}, Row{"began", TouchPhase::Began, 80 + 5},
                           Row{"moved", TouchPhase::Moved, 80 + 5}, Row{"none", std::nullopt, 80 + 5}}) {
        SCOPED_TRACE(row.name);
        board.continuePage = true;
        ASSERT_TRUE(open(twoPicks()));
        ASSERT_TRUE(stepUntil([&] { return !logged("play ShowContinueScreen").empty(); }, 30));
        step(5);  // to the show's end
        int frames = 0;
        // The limit of 120 lies well past the latest expected start at 85, so a game that never
        // starts fails the check instead of looping for ever.
        while (!started() && frames < 120) {
            if (frames == 30 && row.phase) touchStage(*row.phase);
            step();
            ++frames;
        }
        EXPECT_NEAR(frames, row.startFrame, 1);
        // Another 10 s takes the touched row past its 8 s wait. Were that wait still pending after
        // the touch, the hide animation would play twice.
        step(100);
        EXPECT_EQ(logged("play HideContinueScreen").size(), 1u) << "the other way in is cancelled";
        EXPECT_EQ(logged("Stage0_Pick0 Enable").size(), 1u);
        game->removeFromParent();
        game->dispose();
        game.reset();
        pickLog().clear();
        frame();
    }
}

TEST_F(SlotsTemplateBonusGameMediatorTest, a_layout_without_a_continue_page_starts_right_after_the_intro) {
    ASSERT_TRUE(open(twoPicks()));
    // Four steps make 0.4 s, short of the intro's end, and three more make 0.7 s, past it.
    step(4);
    EXPECT_FALSE(started()) << "the intro takes 0.5 s";
    step(3);
    EXPECT_TRUE(started());
    EXPECT_TRUE(logged("play ShowContinueScreen").empty());
}

TEST_F(SlotsTemplateBonusGameMediatorTest, the_screen_holds_the_keep_alive_and_goes_on_the_first_removal_signal) {
    for (const char* signal : {"RemoveBonusGameSignal", "SlotsPayoutFrameFinishedSignal"}) {
        SCOPED_TRACE(signal);
        ASSERT_TRUE(open(twoPicks()));
        EXPECT_EQ(slots->holds, 1);
        // Keeps a pointer to the screen itself for the checks that follow its removal.
        auto screen = game;
        named[signal]->dispatch();
        EXPECT_FALSE(screen->parent());
        EXPECT_EQ(slots->holds, 0);
        // Both signals are sent again after the removal. The hold must be given back once, or the
        // count would fall below 0.
        named[signal]->dispatch();
        named["RemoveBonusGameSignal"]->dispatch();
        EXPECT_EQ(slots->holds, 0) << "a second removal does nothing";
        frame();
        EXPECT_TRUE(screen->tornDown() || screen->removed()) << "disposed";
        game.reset();
    }
}

TEST_F(SlotsTemplateBonusGameMediatorTest, leaving_mid_game_ends_everything_with_no_summary) {
    board.continuePage = true;
    ASSERT_TRUE(open(twoPicks()));
    ASSERT_TRUE(stepUntil([&] { return !logged("play ShowContinueScreen").empty(); }, 30));
    // Five steps finish the show animation and three more go into the wait, so the removal falls
    // in the middle of it.
    step(8);  // the continue screen waits, its 8 s call pending
    named["RemoveBonusGameSignal"]->dispatch();
    // Counted after the removal, so entries made by the removal itself are allowed. The 120 steps
    // that follow cover 12 s, past the end of the 8 s wait, and the touch then tries the other way
    // on.
    const auto before = pickLog().size();
    step(120);
    touchStage();
    step(5);
    EXPECT_EQ(pickLog().size(), before) << "nothing acts on the removed screen";
    EXPECT_TRUE(logged("summary").empty());
    EXPECT_EQ(slots->holds, 0);
    game.reset();
}

}  // namespace
}  // namespace lumi::testing
