// The wheel bonus game: the slice labels, the touch or the 5 s call that starts each spin, the
// slice each spin stops on, the peg ticks, the moves between wheels and the outcomes that would
// leave the screen up for good.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "extras/mediator/slots/SlotsTemplateWheelBonusGameMediator.h"
#include "extras/view/slots/SlotsTemplateWheelBonusGameView.h"
#include "src/controls/support/FakeOdometer.h"
#include "src/extras/support/PickGameBed.h"

namespace lumi::testing {
namespace {

using Prizes = std::vector<std::shared_ptr<PickGamePrize>>;
// A full turn is 2 * kPi, so slice k of n rests at k * 2 * kPi / n. Slice 3 of 8 rests at 3 * kPi
// / 4, the angle several tests below expect.
constexpr double kPi = std::numbers::pi;

// The wheel screen with its peg sound written to the log.
class TickingWheelView : public SlotsTemplateWheelBonusGameView {
public:
    using SlotsTemplateWheelBonusGameView::SlotsTemplateWheelBonusGameView;
    // Each call leaves one line, so a test can count ticks with logged("sound OnPegTick") and
    // clear them with pickLog().clear().
    void playPegTick() override { pickLog().push_back("sound OnPegTick"); }
};

class SlotsTemplateWheelBonusGameMediatorTest : public PickGameBed {
protected:
    SlotsTemplateWheelBonusGameMediatorTest() {
        // Registered under the name that layoutWheels writes as "cls", so the slice labels in the
        // test layout can be built, and a test can read their value through IOdometer.
        registry->add(ReflectClassBuilder<FakeOdometer>("test.WheelOdometer").group(kLayoutElements).extends<Sprite>().constructor<>());
        // The factory goes under the shipped view's CLASS_NAME but makes the ticking subclass from
        // the same arguments, so a game opened by that name logs its ticks.
        factories->add(SlotsTemplateWheelBonusGameView::CLASS_NAME, [](Injector&, const Value& arguments) -> std::shared_ptr<DisplayObject> {
            auto args = arguments.asHost<SlotsBonusGameArguments>();
            return std::make_shared<TickingWheelView>(args->specId, args->bonusOutcome, args->controls, args->themeBundle);
        });
        // The class that is really created is the one mapped. Without a mediator for it
        // wheelMediator() would be null and play() would stop at its second assertion.
        mediatorMap.map<TickingWheelView, SlotsTemplateWheelBonusGameMediator>();
        board.viewClass = SlotsTemplateWheelBonusGameView::CLASS_NAME;
        board.withBar = false;
    }
    // The global tween clock outlives the fixture. A tween left running by a test that ends in the
    // middle of a spin would otherwise be advanced by the frames of the next test.
    ~SlotsTemplateWheelBonusGameMediatorTest() override { TweenClock::global().killAll(); }

    // Eight slices of 100 to 800 chips.
    static Prizes eightSlices() {
        Prizes slices;
        for (int k = 0; k < 8; ++k) slices.push_back(prize("CHIPS", 100.0 * (k + 1)));
        return slices;
    }
    // The board gives the slices in wheel order and picked gives the prizes of the spins in the
    // order they are made. Tests normally take the picks from the board itself, as the same shared
    // pointers, and a pick that matches no slice is one of the error cases at the end.
    static std::shared_ptr<PickStageOutcome> wheelStage(Prizes board, Prizes picked) {
        auto s = makeStage(std::move(picked));
        s->board = std::move(board);
        return s;
    }
    // The layout's wheels ("Wheel" + s for each listed stage, or the single "Wheel") and the
    // slice labels of the stages and slices listed.
    void layoutWheels(std::vector<std::string> wheels, int labelStages = 0, int labelsPerStage = 0) {
        // Wheels are joined with commas and each label brings its own leading comma, so at least
        // one wheel must be named when labels are asked for. {"Wheel0"} with 1 and 4 gives the
        // wheel and the labels of stage 0, slices 0 to 3.
        std::string children;
        for (const auto& name : wheels) children += (children.empty() ? "" : ",") + quad(name);
        for (int s = 0; s < labelStages; ++s)
            for (int k = 0; k < labelsPerStage; ++k)
                children += R"(, {"cls": "test.WheelOdometer", "customParams": {}, "params": {"name": ")" +
                            SlotsTemplateWheelBonusGameView::sliceLabelName(s, k) + R"("}})";
        // This replaces the earlier layout rather than adding to it, so a test may call it again
        // before it opens another game. It has to run before play(), which opens the screen.
        board.extraChildren = children;
    }
    // Opens the game and runs the intro until the first stage is entered (or the game ends).
    void play(const std::shared_ptr<PickBonusGameOutcome>& result) {
        // A failed assertion here returns from play() only, and the calling test goes on. Tests
        // that use the mediator afterwards rely on both assertions having held.
        ASSERT_TRUE(open(result));
        ASSERT_TRUE(wheelMediator());
        // At most 30 frames, or 3 s, and the loop stops on the frame the wait begins. The callers'
        // frame counts therefore measure the 5 s wait from its start.
        for (int i = 0; i < 30 && !wheelMediator()->waitingForSpin() && logged("summary").empty(); ++i) spinFrames(1);
    }
    std::shared_ptr<SlotsTemplateWheelBonusGameView> wheelGame() const {
        return std::dynamic_pointer_cast<SlotsTemplateWheelBonusGameView>(game);
    }
    std::shared_ptr<SlotsTemplateWheelBonusGameMediator> wheelMediator() const {
        return std::dynamic_pointer_cast<SlotsTemplateWheelBonusGameMediator>(mediatorMap.mediatorOf(game));
    }
    // Frames of 0.1 s on the scheduler, the display's frame events and both tween clocks.
    void spinFrames(int count) {
        // Everything moves by the same 0.1 s per pass, so a frame count divided by ten is seconds
        // on each clock. The wheel's tween runs on the global clock, which the startSpin test
        // shows by advancing that one alone.
        for (int i = 0; i < count; ++i) {
            if (autoComplete) completeItems();
            frame();
            ScreenTest::stage->broadcastEnterFrame(0.1);
            tweens.advance(0.1);
            TweenClock::global().advance(0.1);
        }
    }
    // From the stage's entry: the 5 s wait, the 7.5 s spin, the award and the transition.
    void wholeSpin() { spinFrames(50 + 76 + 12); }
    // Folds an angle into -kPi to kPi, so whole turns drop out. 5 * kPi / 4 becomes -3 * kPi / 4,
    // which is why expected angles beyond half a turn are folded as well before they are compared.
    static double rest(double angle) { return std::remainder(angle, 2 * kPi); }
    std::shared_ptr<DisplayObject> wheelControl(const std::string& name) const { return game->getControl(name, true); }
};

// As the slot flow makes it from a machine's bonus game class: the shipped factory and pairing.
class WheelGameByNameTest : public PickGameBed {};

// Uses PickGameBed directly, without the ticking factory and mapping of the fixture above, so the
// pairing found here is the one that comes with the bed's setup.
TEST_F(WheelGameByNameTest, the_class_name_makes_the_wheel_screen_with_its_own_controller) {
    board.viewClass = SlotsTemplateWheelBonusGameView::CLASS_NAME;
    board.extraChildren = quad("Wheel");
    auto slices = Prizes{prize("CHIPS", 1), prize("CHIPS", 2)};
    auto stage = makeStage({slices[1]});
    stage->board = slices;
    ASSERT_TRUE(open(outcome({stage})));
    EXPECT_TRUE(std::dynamic_pointer_cast<SlotsTemplateWheelBonusGameView>(game));
    EXPECT_TRUE(std::dynamic_pointer_cast<SlotsTemplateWheelBonusGameMediator>(mediatorMap.mediatorOf(game)));
}

TEST_F(SlotsTemplateWheelBonusGameMediatorTest, slice_labels_show_their_chips_or_the_chips_of_their_first_additional_prize) {
    // One slice for each labelling case: plain chips, a multiplier whose first additional prize is
    // chips (500 counts, 900 does not), a prize with no chips at all, and a multiplier whose first
    // additional prize is not chips. The last slice exists only to have no label.
    Prizes slices = {prize("CHIPS", 250),
                     prize("MULTIPLIER", 3, {prize("CHIPS", 500), prize("CHIPS", 900)}),
                     prize("STAGE", 1),
                     prize("MULTIPLIER", 2, {prize("PICKS", 1)}),
                     prize("CHIPS", 75)};
    layoutWheels({"Wheel0"}, 1, 4);  // no label for slice 4
    play(outcome({wheelStage(slices, {slices[0]})}));
    struct Row {
        int slice;
        bool shown;
        double value;
    };
    for (const Row& row : {Row{0, true, 250}, Row{1, true, 500}, Row{2, false, 0}, Row{3, false, 0}}) {
        // All four labels exist in the layout, so a slice without chips must hide its label.
        // Finding it invisible is a different result from not finding it.
        auto label = game->getControl(SlotsTemplateWheelBonusGameView::sliceLabelName(0, row.slice), true);
        ASSERT_TRUE(label) << row.slice;
        EXPECT_EQ(label->visible(), row.shown) << row.slice;
        if (row.shown) {
            EXPECT_EQ(std::dynamic_pointer_cast<IOdometer>(label)->value(), row.value) << row.slice;
        }
    }
    EXPECT_TRUE(reported().empty()) << "a missing label is passed over";
}

TEST_F(SlotsTemplateWheelBonusGameMediatorTest, a_spin_starts_5_seconds_after_entering_or_at_once_on_a_touch_that_ends) {
    layoutWheels({"Wheel0"});
    auto slices = eightSlices();
    board.animations = {"FromWheel0ToWheel0", "OnWheel0_PreSpin"};
    // Two picks on one wheel, 300 chips and then 700. With an allowance of 2 the first spin must
    // leave 1, and the move after it goes from the wheel to itself.
    auto stage = wheelStage(slices, {slices[2], slices[6]});
    stage->initialPicks = 2;
    play(outcome({stage}));
    auto m = wheelMediator();
    ASSERT_TRUE(m->waitingForSpin());
    // 48 frames and then 3 more make 5.1 s, which brackets the 5 s call without depending on the
    // exact frame it falls on.
    spinFrames(48);
    EXPECT_TRUE(m->waitingForSpin()) << "4.8 s";
    spinFrames(3);
    EXPECT_FALSE(m->waitingForSpin()) << "the 5 s call";
    EXPECT_EQ(m->winningSlice(), 2);
    EXPECT_EQ(number("CurrentPick"), 1);
    EXPECT_EQ(context("PrimaryPrizeType").asString().value_or(""), "CHIPS");
    EXPECT_EQ(number("PrizeTotal"), 300);
    EXPECT_EQ(number("PicksRemaining"), 1);
    EXPECT_EQ(logged("play OnWheel0_PreSpin").size(), 1u);
    // 76 frames cover the 7.5 s spin with one frame to spare, and 12 more cover the award and the
    // start of the move.
    spinFrames(76 + 12);
    EXPECT_EQ(logged("play FromWheel0ToWheel0").size(), 1u) << "two spins on one wheel";
    // The frame on which the second wait begins is not pinned down, so the loop allows up to 2 s
    // more and stops as soon as the wait starts. The 2 s counted next are then exact.
    for (int i = 0; i < 20 && !m->waitingForSpin(); ++i) spinFrames(1);
    ASSERT_TRUE(m->waitingForSpin());

    spinFrames(20);
    touchStage(TouchPhase::Began);
    EXPECT_TRUE(m->waitingForSpin()) << "only a touch that ends starts the spin";
    touchStage();
    EXPECT_FALSE(m->waitingForSpin()) << "2 s in";
    EXPECT_EQ(m->winningSlice(), 6);
    // The touch came 2 s into the wait, so a 5 s call that was still pending would fall 3 s into
    // these 4 s. The pick number staying at 2 shows that it was dropped.
    spinFrames(40);
    touchStage();
    EXPECT_EQ(number("CurrentPick"), 2) << "neither the 5 s call nor a touch during the spin starts another";
    wholeSpin();
    EXPECT_EQ(logged("summary").size(), 1u);
    EXPECT_TRUE(reported().empty()) << reported()[0];
}

TEST_F(SlotsTemplateWheelBonusGameMediatorTest, each_spin_rests_on_its_slice_and_ticks_once_in_each_frame_that_passes_a_border) {
    layoutWheels({"Wheel0"});
    auto slices = eightSlices();
    auto sliced = prize("CHIPS", 600);
    // Slice 5 is named by the attribute while the prize is put at place 2, so the two ways of
    // finding a slice give different angles: 5 * kPi / 4 against kPi / 2.
    sliced->attributes["slice"] = Value(5);
    slices[2] = sliced;  // the record stands at 2, its attribute says 5
    play(outcome({wheelStage(slices, {slices[3], sliced})}));
    auto wheel = wheelControl("Wheel0");
    ASSERT_EQ(wheel->rotation(), 0);
    auto m = wheelMediator();
    // 60 frames reach past the 5 s call, and the loop ends on the frame the spin begins. The log
    // is cleared there, so the ticks counted below belong to this spin alone.
    for (int i = 0; i < 60 && m->waitingForSpin(); ++i) spinFrames(1);
    ASSERT_TRUE(wheelGame()->spinning());
    pickLog().clear();
    spinFrames(1);
    EXPECT_EQ(logged("sound OnPegTick").size(), 1u) << "leaving rotation 0 crosses the border of slice 0";
    // With the frame before, 8.1 s have passed, so the 7.5 s spin is over and the wheel has come
    // to rest.
    spinFrames(80);
    EXPECT_NEAR(rest(wheel->rotation()), 3 * kPi / 4, 1e-9) << "slice 3 of 8";
    EXPECT_LE(logged("sound OnPegTick").size(), 76u) << "never twice in a frame";
    EXPECT_GE(logged("sound OnPegTick").size(), 20u);
    const auto ticks = logged("sound OnPegTick").size();
    // These frames end 10.1 s after the spin began. The next spin cannot start before 12.5 s, the
    // end of this one plus the 5 s wait, so a new tick here could only come from a wheel at rest.
    spinFrames(20);
    EXPECT_EQ(logged("sound OnPegTick").size(), ticks) << "no ticks once the wheel rests";
    wholeSpin();
    EXPECT_EQ(wheelMediator()->winningSlice(), 5);
    EXPECT_NEAR(rest(wheel->rotation()), rest(5 * kPi / 4), 1e-9) << "the attribute, not the record's place";
}

// The view is driven directly here. Only a few scheduler frames pass after play(), so the
// mediator's own 5 s call does not start a spin in between.
TEST_F(SlotsTemplateWheelBonusGameMediatorTest, start_spin_turns_four_whole_turns_and_more_and_ignores_a_second_call) {
    layoutWheels({"Wheel"});
    auto slices = eightSlices();
    play(outcome({wheelStage(slices, {slices[0]})}));
    auto view = wheelGame();
    auto wheel = wheelControl("Wheel");
    struct Row {
        double from;
        double turned;  // radians the tween covers
    };
    // From 0 the wheel covers four turns and 3 * kPi / 4. From kPi / 2 it ends at 10 * kPi + 3 *
    // kPi / 4 and so covers 10 * kPi + kPi / 4, a turn more than four turns and the remaining
    // quarter of kPi. The end angle is the same either way, and only the check at half time can
    // tell the two distances apart.
    for (const Row& row : {Row{0, 8 * kPi + 3 * kPi / 4}, Row{kPi / 2, 10 * kPi + 3 * kPi / 4 - kPi / 2}}) {
        wheel->setRotation(row.from);
        int done = 0;
        // The first call adds 1 and the second would add 10, so the count shows which callback ran
        // as well as how often.
        view->startSpin(wheel, 3 * kPi / 4, 4, 7.5, false, [&] { ++done; });
        view->startSpin(wheel, kPi, 4, 7.5, false, [&] { done += 10; });
        ASSERT_TRUE(view->spinning());
        // The quadratic ease-out covers 1 - (1 - t)^2 of the way by time t.
        TweenClock::global().advance(7.5 / 2);
        // At half time the ease-out has covered 1 - 0.5 * 0.5 = 0.75 of the way. One turn more in
        // the distance shifts this point by 1.5 * kPi, which folding does not hide.
        const double covered = 0.75 * row.turned;
        EXPECT_NEAR(rest(wheel->rotation()), rest(row.from + covered), 1e-6) << row.from;
        TweenClock::global().advance(7.5 / 2 + 0.1);
        frame();
        EXPECT_EQ(done, 1) << "the second call was ignored";
        EXPECT_FALSE(view->spinning());
        EXPECT_NEAR(rest(wheel->rotation()), 3 * kPi / 4, 1e-9);
    }
}

TEST_F(SlotsTemplateWheelBonusGameMediatorTest, a_stage_prize_moves_to_its_wheel_and_the_last_spin_ends_in_the_summary) {
    layoutWheels({"Wheel0", "Wheel1"});
    board.animations = {"OnAward", "FromWheel0ToWheel1"};
    auto first = eightSlices();
    auto second = eightSlices();
    // The stage prize sits among the additional prizes of a multiplier, so the move must be found
    // there and not only in the main prize.
    first[4] = prize("MULTIPLIER", 2, {prize("STAGE", 1)});
    // Stands on the board but is never picked. Only the picked prize may move the game, so this
    // one must have no effect.
    first[1] = prize("STAGE", 0);
    auto o = outcome({wheelStage(first, {first[4]}), wheelStage(second, {second[7]})});
    play(o);
    auto m = wheelMediator();
    wholeSpin();
    EXPECT_EQ(m->currentStage(), 1) << "the additional STAGE prize";
    EXPECT_EQ(logged("play FromWheel0ToWheel1").size(), 1u);
    EXPECT_NEAR(rest(wheelControl("Wheel0")->rotation()), rest(4 * kPi / 4), 1e-9);
    wholeSpin();
    EXPECT_NEAR(rest(wheelControl("Wheel1")->rotation()), rest(7 * kPi / 4), 1e-9) << "the second wheel turns";
    EXPECT_EQ(logged("summary").size(), 1u);
    // This is slice 7 of the second wheel, 100 * 8 chips. The multiplier of 2 won on the first
    // wheel does not change it.
    EXPECT_EQ(number("PrizeTotal"), 800);
    EXPECT_TRUE(reported().empty());
}

TEST_F(SlotsTemplateWheelBonusGameMediatorTest, a_reset_stage_counts_its_own_allowance_from_its_first_spin) {
    layoutWheels({"Wheel0", "Wheel1"});
    auto first = eightSlices();
    first[1] = prize("STAGE", 1);
    auto o = outcome({wheelStage(first, {first[1]}), wheelStage(eightSlices(), {first[0]})});
    o->stages[0]->initialPicks = 3;
    o->stages[1]->initialPicks = 5;
    o->resetPicksOnStageTransition = true;
    // The second board is made inside the call above, so its prizes cannot be named there. The
    // first[0] passed as its pick only fills the place and is replaced by a prize from the stage's
    // own board.
    o->stages[1]->picked = {o->stages[1]->board[2]};
    play(o);
    wholeSpin();
    ASSERT_EQ(wheelMediator()->currentStage(), 1);
    EXPECT_EQ(number("PicksRemaining"), 2) << "stage 0: 3 less its spin";
    wholeSpin();
    // The count starts again from the 5 of stage 1, not from the 2 left over from stage 0.
    EXPECT_EQ(number("PicksRemaining"), 4) << "stage 1: 5 less its spin";
}

TEST_F(SlotsTemplateWheelBonusGameMediatorTest, a_two_slice_wheel_ticks_as_it_leaves_rotation_0) {
    layoutWheels({"Wheel0"});
    // With two slices the borders lie half a turn apart, at 0 and kPi. As long as the rotation is
    // below kPi, the only border that can have given a tick is the one the wheel started on.
    Prizes slices = {prize("CHIPS", 1), prize("CHIPS", 2)};
    play(outcome({wheelStage(slices, {slices[1]})}));
    auto m = wheelMediator();
    for (int i = 0; i < 60 && m->waitingForSpin(); ++i) spinFrames(1);
    pickLog().clear();
    spinFrames(1);
    ASSERT_LT(wheelControl("Wheel0")->rotation(), kPi) << "not yet at the second slice's border";
    EXPECT_EQ(logged("sound OnPegTick").size(), 1u) << "the border of slice 0";
}

TEST_F(SlotsTemplateWheelBonusGameMediatorTest, a_stage_without_its_own_wheel_turns_the_single_one) {
    // There is no "Wheel0" in this layout, so stage 0 has to fall back to "Wheel". The outcome has
    // only that one stage, and for index 1 the view gives null.
    layoutWheels({"Wheel"});
    auto slices = eightSlices();
    play(outcome({wheelStage(slices, {slices[6], slices[0]})}));
    EXPECT_EQ(wheelGame()->getPrizeWheel(0), wheelControl("Wheel"));
    EXPECT_FALSE(wheelGame()->getPrizeWheel(1));
    wholeSpin();
    EXPECT_NEAR(rest(wheelControl("Wheel")->rotation()), rest(6 * kPi / 4), 1e-9);
    // The second spin starts from 6 * kPi / 4 and has to come round to exactly 0, an angle that
    // must not be taken for having no slice.
    wholeSpin();
    EXPECT_NEAR(rest(wheelControl("Wheel")->rotation()), 0, 1e-9) << "slice 0 is a slice";
    EXPECT_EQ(logged("summary").size(), 1u);
    EXPECT_TRUE(reported().empty());
}

// Outcomes that would leave the screen up for good end the game with the summary instead.
TEST_F(SlotsTemplateWheelBonusGameMediatorTest, outcomes_without_a_way_on_end_the_game_with_the_summary) {
    struct Row {
        const char* name;
        // A function rather than a ready outcome, so each case builds its own prizes just before
        // it is played and can change them freely.
        std::function<std::shared_ptr<PickBonusGameOutcome>()> make;
        int spins;  // whole spins before the end
        const char* report;
    };
    const Row rows[] = {
        {"a prize neither on the board nor with a slice",
         [] { return outcome({wheelStage(eightSlices(), {prize("CHIPS", 5)})}); }, 0,
         "SlotsTemplateWheelBonusGameMediator: Could not determine wheel slice to stop at"},
        {"a slice attribute that is no number",
         [] {
             auto s = eightSlices();
             // The prize does stand at place 3 of the board, so the expected report shows that an
             // unreadable attribute is not replaced by the record's place.
             s[3]->attributes["slice"] = Value("third");
             return outcome({wheelStage(s, {s[3]})});
         },
         0, "SlotsTemplateWheelBonusGameMediator: Could not determine wheel slice to stop at"},
        {"an empty board",
         [] { return outcome({wheelStage({}, {prize("CHIPS", 5)})}); }, 0,
         "SlotsTemplateWheelBonusGameMediator: Could not determine wheel slice to stop at"},
        {"a stage prize to a stage the outcome lacks",
         [] {
             auto s = eightSlices();
             s[2] = prize("STAGE", 4);
             return outcome({wheelStage(s, {s[2]})});
         },
         1, "SlotsTemplateWheelBonusGameMediator: A STAGE prize leads to stage 4.000000 of 1; the game stays on stage 0"},
        {"a stage prize into a stage without spins",
         [] {
             auto s = eightSlices();
             s[2] = prize("STAGE", 1);
             // The target stage exists, so nothing is reported, but it has no picks to spin for
             // and the game must end on entering it.
             return outcome({wheelStage(s, {s[2]}), wheelStage(eightSlices(), {})});
         },
         1, nullptr},
        {"a first stage without spins", [] { return outcome({wheelStage(eightSlices(), {})}); }, 0, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        layoutWheels({"Wheel0", "Wheel1"});
        // The reports and the log are shared by all cases, so both are emptied before each one.
        // Otherwise the single summary and the single report would add up from case to case.
        reports->reports.clear();
        pickLog().clear();
        play(row.make());
        for (int i = 0; i < row.spins; ++i) wholeSpin();
        // Cases without a whole spin need 6 s, because the slice is looked for only when the 5 s
        // call comes. After a whole spin 2 s are enough to reach the summary.
        spinFrames(row.spins ? 20 : 60);
        EXPECT_EQ(logged("summary").size(), 1u);
        EXPECT_EQ(reported(), row.report ? Lines{row.report} : Lines{});
        EXPECT_FALSE(wheelMediator()->waitingForSpin());
        // The fixture holds one game at a time, so the old screen is taken off, disposed and
        // released before the next play() opens another.
        game->removeFromParent();
        game->dispose();
        game.reset();
        frame();
    }
}

TEST_F(SlotsTemplateWheelBonusGameMediatorTest, leaving_during_a_spin_drops_the_tween_and_the_frame_work) {
    layoutWheels({"Wheel0"});
    auto slices = eightSlices();
    play(outcome({wheelStage(slices, {slices[3], slices[5]})}));
    auto wheel = wheelControl("Wheel0");
    // The 5 s wait and about half a second of the 7.5 s spin, so the wheel is turning when the
    // screen is taken off.
    spinFrames(55);
    ASSERT_TRUE(wheelGame()->spinning());
    game->removeFromParent();
    frame();
    pickLog().clear();
    // The wheel is held by its own shared pointer, so its rotation can still be read once the
    // screen has gone. The next 10 s are longer than the rest of the spin would have taken.
    const double at = wheel->rotation();
    spinFrames(100);
    touchStage();
    EXPECT_EQ(wheel->rotation(), at) << "the tween went with the screen";
    EXPECT_TRUE(logged("sound").empty());
    EXPECT_TRUE(logged("summary").empty());
}

}  // namespace
}  // namespace lumi::testing
