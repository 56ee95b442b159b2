// The discard to the pile, alone and three cards of a hand side by side.
#include <gtest/gtest.h>

#include <numbers>

#include "tables/animations/BasicDiscardAnimation.h"
#include "src/tables/support/TimedChecks.h"

namespace lumi {
namespace {

using testing::CardBed;
using testing::TimedChecks;

// Checks that a discard waits out its delay, then moves, turns, scales and fades its card within
// one duration, and reports completion at delay plus duration. The tests share one set of settings
// and change single entries before constructing the animation. Time moves only through the bed, by
// way of the registered checks. The last test overlaps three discards on one scheduler, told apart
// by their delays alone.
constexpr double DEG = std::numbers::pi / 180;

Value discardSettings(CardBed& bed, const std::shared_ptr<BlackjackCard>& card, double delay, bool skipFlip) {
    return CardBed::settings({{"card", Value(card)},
                              {"delay", Value(delay)},
                              {"duration", Value(0.5)},
                              {"x", Value(700)},
                              {"y", Value(40)},
                              {"endScaleX", Value(0.5)},
                              {"endScaleY", Value(0.4)},
                              {"startRotation", Value(10 * DEG)},
                              {"endRotation", Value(45 * DEG)},
                              {"endAlpha", Value(0.5)},
                              {"skipFlip", Value(skipFlip)},
                              // Discards complete without arguments.
                              {"onCompleteParams", CardBed::list({Value(1)})},
                              {"onComplete", bed.completionWithArgs()}});
}

TEST(CardDiscardAnimationTest, after_its_delay_a_card_turns_face_down_on_its_way_to_the_pile) {
    CardBed bed;
    auto card = bed.card(100, 200);
    card->setIsFaceUp(true);
    BasicDiscardAnimation discard(discardSettings(bed, card, 0.3, false), bed.scheduler);
    // The start rotation is applied by the constructor, before the delay begins, whereas position,
    // scale and opacity stay untouched until the delay of 0.3 s is over.
    EXPECT_NEAR(card->rotation(), 10 * DEG, 1e-9);
    discard.play();
    TimedChecks checks;
    checks.before(0.3, "waiting", [&] {
        EXPECT_EQ(card->x(), 100);
        EXPECT_EQ(card->scaleX(), 1);
        EXPECT_EQ(card->alpha(), 1);
    });
    // The turn takes the first 0.1 s after the delay: the card is thinnest at 0.35 s, where the
    // face changes, and reaches its end scale at 0.4 s. It unfolds to 0.5 and not back to 1, so
    // there is no second scaling step.
    checks.before(0.35, "folded", [&] {
        EXPECT_LT(card->scaleX(), 0.01);
        EXPECT_TRUE(card->isFaceUp());
    });
    checks.after(0.35, "face down", [&] { EXPECT_FALSE(card->isFaceUp()); });
    checks.after(0.4, "at the end scale", [&] {
        EXPECT_EQ(card->scaleX(), 0.5);
        EXPECT_EQ(card->scaleY(), 0.4);
        EXPECT_LT(card->x(), 700) << "still moving";
    });
    checks.before(0.8, "moving", [&] { EXPECT_TRUE(bed.completions.empty()); });
    checks.after(0.8, "on the pile", [&] {
        ASSERT_EQ(bed.completions.size(), 1u);
        // The settings do hold a parameter list, but a discard must not pass it on.
        EXPECT_TRUE(bed.completionArgs.empty());
        EXPECT_EQ(card->x(), 700);
        EXPECT_EQ(card->y(), 40);
        EXPECT_EQ(card->alpha(), 0.5);
        EXPECT_NEAR(card->rotation(), 45 * DEG, 1e-9);
    });
    checks.run(bed);
}

TEST(CardDiscardAnimationTest, a_face_down_card_keeps_its_face_and_scales_over_the_whole_duration) {
    CardBed bed;
    auto card = bed.card(100, 200);
    auto s = discardSettings(bed, card, 0.3, true);
    // A linear ease makes half way the plain mean of start and end: at 0.3 + 0.25 = 0.55 s scaleX
    // is (1 + 0.5) / 2 = 0.75 and scaleY is (1 + 0.4) / 2 = 0.7.
    s.asObject()->set("noFlipEase", Value("Linear.easeNone"));
    BasicDiscardAnimation discard(s, bed.scheduler);
    discard.play();
    TimedChecks checks;
    checks.after(0.55, "half way", [&] {
        EXPECT_NEAR(card->scaleX(), 0.75, 1e-3);
        EXPECT_NEAR(card->scaleY(), 0.7, 1e-3);
        EXPECT_FALSE(card->isFaceUp());
    });
    checks.after(0.8, "on the pile", [&] {
        EXPECT_EQ(bed.completions.size(), 1u);
        EXPECT_EQ(card->scaleX(), 0.5);
        EXPECT_EQ(card->scaleY(), 0.4);
        EXPECT_FALSE(card->isFaceUp());
    });
    checks.run(bed);
}

TEST(CardDiscardAnimationTest, three_cards_of_a_hand_leave_top_first_and_the_bottom_one_ends_last) {
    CardBed bed;
    std::vector<std::shared_ptr<BlackjackCard>> cards = {bed.card(0, 0), bed.card(56, 0), bed.card(112, 0)};
    std::vector<std::unique_ptr<BasicDiscardAnimation>> discards;
    // A value of -1 means not completed yet; completion replaces it with the bed's time, which is
    // never negative here.
    std::vector<double> ends(3, -1);
    for (int i = 0; i < 3; ++i) {
        // The last card lies on top and gets no delay, the ones below 0.15 and 0.3 s. With a
        // duration of 0.5 s they end at 0.5, 0.65 and 0.8 s, the values in endsAt read from the
        // back.
        auto s = discardSettings(bed, cards[i], (3 - i - 1) * 0.15, false);
        s.asObject()->set("onComplete", FunctionValue::ofAction([&ends, &bed, i] { ends[i] = bed.now(); }));
        // The animations are kept here so that all three outlive the loop and are still there when
        // the checks run.
        discards.push_back(std::make_unique<BasicDiscardAnimation>(s, bed.scheduler));
        discards.back()->play();
    }
    TimedChecks checks;
    checks.after(0.01, "the top card off", [&] {
        EXPECT_GT(cards[2]->x(), 112);
        EXPECT_EQ(cards[1]->x(), 56);
        EXPECT_EQ(cards[0]->x(), 0);
    });
    checks.after(0.16, "the middle card off", [&] {
        EXPECT_GT(cards[1]->x(), 56);
        EXPECT_EQ(cards[0]->x(), 0);
    });
    checks.after(0.31, "the bottom card off", [&] { EXPECT_GT(cards[0]->x(), 0); });
    const double endsAt[] = {0.8, 0.65, 0.5};
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the check runs after this loop has ended.
        checks.before(endsAt[i], "card " + std::to_string(i) + " moving", [&ends, i] { EXPECT_EQ(ends[i], -1); });
        checks.after(endsAt[i], "card " + std::to_string(i) + " on the pile", [&ends, i] { EXPECT_NE(ends[i], -1); });
    }
    checks.run(bed);
}

}  // namespace
}  // namespace lumi
