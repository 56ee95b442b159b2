// The deal from the shoe, the spinning deal and the fan, with frame time moved by hand.
#include <gtest/gtest.h>

#include <numbers>

#include "tables/animations/BasicCardDealAnimation.h"
#include "tables/animations/BasicCardFanAnimation.h"
#include "tables/animations/SpinCardDealAnimation.h"
#include "src/tables/support/TimedChecks.h"

namespace lumi {
namespace {

using testing::CardBed;
using testing::TimedChecks;

// Follows cards through three animations and checks where they are, how they are turned and
// scaled, which face shows and when completion is reported. A CardBed supplies the cards, the
// scheduler and the record of completions; a test constructs an animation on it, calls play() and
// then moves the bed's clock. Start values are checked before play(), since the constructors
// already write them to the card. Longer timelines are collected in TimedChecks as moments just
// before or after a time, and run(bed) plays them once the last one is registered.
constexpr double DEG = std::numbers::pi / 180;

// The completion reports to the bed passed in, so a test must read the completions of that same
// bed. No ease is set here, which leaves the animations on their defaults.
Value dealSettings(CardBed& bed, const std::shared_ptr<BlackjackCard>& card, double d, bool skipFlip = false) {
    return CardBed::settings({{"card", Value(card)},
                              {"duration", Value(d)},
                              {"x", Value(120)},
                              {"y", Value(300)},
                              {"startRotation", Value(-45 * DEG)},
                              {"endRotation", Value(0)},
                              {"skipFlip", Value(skipFlip)},
                              {"onComplete", bed.completionWithArgs()},
                              {"onCompleteParams", CardBed::list({Value("dealt"), Value(2)})}});
}

TEST(CardDealAnimationsTest, a_deal_holds_at_the_shoe_flies_for_one_duration_and_turns_face_up_from_the_duration_on) {
    const struct {
        // All columns follow from the duration d: the card leaves at d/2 and arrives at 1.5d,
        // while the turn starts at d, is thinnest at d + 0.05 and is over at d + 0.1. The turn has
        // a fixed length, so with d = 0.15 it ends at 0.25, after the arrival at 0.225, but with d
        // = 0.3 it ends at 0.4, before the arrival at 0.45.
        double d, holdUntil, arrive, foldFrom, foldTo, back;
    } rows[] = {
        {0.15, 0.075, 0.225, 0.15, 0.2, 0.25},
        {0.3, 0.15, 0.45, 0.3, 0.35, 0.4},
        {0.45, 0.225, 0.675, 0.45, 0.5, 0.55},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.d);
        CardBed bed;
        auto card = bed.card(400, 100);
        BasicCardDealAnimation deal(dealSettings(bed, card, row.d), bed.scheduler);
        // The card must already lie at the shoe's angle before play(), or it would be seen
        // straight for a moment and then jump.
        EXPECT_NEAR(card->rotation(), -45 * DEG, 1e-9);
        EXPECT_EQ(card->alpha(), 1);
        deal.play();

        TimedChecks checks;
        checks.before(row.holdUntil, "held at the shoe", [&] {
            EXPECT_EQ(card->x(), 400);
            EXPECT_EQ(card->y(), 100);
            EXPECT_NEAR(card->rotation(), -45 * DEG, 1e-9);
        });
        checks.after(row.holdUntil + 0.02, "in flight", [&] { EXPECT_LT(card->x(), 400); });
        checks.before(row.foldFrom, "flat before the turn", [&] { EXPECT_EQ(card->scaleX(), 1); });
        // The face may change only while the card is too thin to be seen. Just before that moment
        // the scale is nearly but not exactly 0, hence the bound, and the back is still showing.
        checks.before(row.foldTo, "folded", [&] {
            EXPECT_LT(card->scaleX(), 0.01);
            EXPECT_FALSE(card->isFaceUp());
        });
        checks.after(row.foldTo, "face up", [&] { EXPECT_TRUE(card->isFaceUp()); });
        checks.before(row.arrive, "not yet arrived", [&] { EXPECT_TRUE(bed.completions.empty()); });
        checks.after(row.arrive, "arrived", [&] {
            ASSERT_EQ(bed.completions.size(), 1u);
            EXPECT_EQ(bed.completionArgs.size(), 2u);
            EXPECT_EQ(bed.completionArgs.at(0).asString(), "dealt");
            EXPECT_EQ(card->x(), 120);
            EXPECT_EQ(card->y(), 300);
            EXPECT_NEAR(card->rotation(), 0, 1e-9);
        });
        checks.after(row.back, "unfolded", [&] { EXPECT_EQ(card->scaleX(), 1); });
        // Looks again well after the last step, at 0.675 s for the longest row, to show that
        // completion is reported once and not repeated when the turn ends.
        checks.after(1.0, "nothing more", [&] { EXPECT_EQ(bed.completions.size(), 1u); });
        checks.run(bed);
    }
}

TEST(CardDealAnimationsTest, a_face_down_deal_keeps_its_scale_and_face_and_ends_at_one_and_a_half_durations) {
    CardBed bed;
    auto card = bed.card(400, 100);
    BasicCardDealAnimation deal(dealSettings(bed, card, 0.3, true), bed.scheduler);
    deal.play();
    TimedChecks checks;
    // These moments span 0.3 to 0.4 s, the time in which a deal of this duration would turn its
    // card if the flip were not skipped.
    for (double t : {0.3, 0.33, 0.36, 0.4}) {
        checks.after(t, "no turn", [&] {
            EXPECT_EQ(card->scaleX(), 1);
            EXPECT_FALSE(card->isFaceUp());
        });
    }
    checks.before(0.45, "flying", [&] { EXPECT_TRUE(bed.completions.empty()); });
    checks.after(0.45, "arrived", [&] { EXPECT_EQ(bed.completions.size(), 1u); });
    checks.run(bed);
}

TEST(CardDealAnimationsTest, the_eases_come_from_the_settings_and_default_to_quadratic_ease_out) {
    // Half way through the flight of a deal of 1 s (from 0.5 to 1.5 s), 0 to 100 in x.
    const struct {
        const char* ease;  // none: unset
        double x;
    } rows[] = {{nullptr, 75}, {"Linear.easeNone", 50}, {"Quad.easeOut", 75}, {"Quad.easeIn", 25}, {"NoSuchEase", 75}};
    for (const auto& row : rows) {
        CardBed bed;
        auto card = bed.card(0, 0);
        // Leaving out the duration gives a deal of 1 s. Leaving out both rotations must keep the
        // card's own angle, which is checked below.
        auto s = CardBed::settings({{"card", Value(card)}, {"x", Value(100)}, {"skipFlip", Value(true)}});
        // For the first row the key stays absent altogether. An unknown ease name must give the
        // same 75 as an absent one: quadratic ease-out at half time is 1 - 0.5 x 0.5 = 0.75 of the
        // way.
        if (row.ease) s.asObject()->set("moveEase", Value(row.ease));
        BasicCardDealAnimation deal(s, bed.scheduler);
        deal.play();
        bed.at(1.0);
        EXPECT_NEAR(card->x(), row.x, 0.01) << (row.ease ? row.ease : "unset");
        EXPECT_EQ(card->rotation(), 0) << "rotations left out stay as they are";
    }
}

TEST(CardDealAnimationsTest, a_spinning_deal_fades_in_flies_with_a_full_turn_and_turns_face_up_after_landing) {
    CardBed bed;
    auto card = bed.card(400, 100);
    auto s = dealSettings(bed, card, 0.4);
    // An end angle other than 0 shows that the full turn is added to it: the card travels from -45
    // to 10 + 360 = 370 degrees, which is 415 in all.
    s.asObject()->set("endRotation", Value(10 * DEG));
    SpinCardDealAnimation spin(s, bed.scheduler);
    EXPECT_EQ(card->alpha(), 0);
    EXPECT_NEAR(card->rotation(), -45 * DEG, 1e-9);
    spin.play();
    TimedChecks checks;
    checks.before(0.2, "fading in at the shoe", [&] {
        EXPECT_GT(card->alpha(), 0.9);
        EXPECT_EQ(card->x(), 400);
    });
    checks.after(0.2, "faded in", [&] { EXPECT_EQ(card->alpha(), 1); });
    // A quarter into the flight the quadratic ease-out has done 7/16 of the way: the card
    // has turned through -45 + 7/16 x 415 degrees.
    checks.after(0.3, "spinning", [&] {
        // The sum is about 136.6 degrees. The remainder brings an angle into the half turn either
        // side of 0, the form in which the card's rotation is compared; the landing at 370 degrees
        // is likewise read as 10.
        EXPECT_NEAR(card->rotation(), std::remainder((-45 + 7.0 / 16 * 415) * DEG, 2 * std::numbers::pi), 1e-3);
    });
    checks.after(0.6, "landed", [&] {
        EXPECT_EQ(card->x(), 120);
        EXPECT_EQ(card->y(), 300);
        EXPECT_NEAR(card->rotation(), 10 * DEG, 1e-9);
    });
    checks.before(0.6, "not yet turning", [&] { EXPECT_EQ(card->scaleX(), 1); });
    checks.before(0.75, "folded", [&] {
        EXPECT_LT(card->scaleX(), 0.01);
        EXPECT_FALSE(card->isFaceUp());
    });
    checks.after(0.75, "face up", [&] { EXPECT_TRUE(card->isFaceUp()); });
    checks.before(0.8, "unfolding", [&] { EXPECT_TRUE(bed.completions.empty()); });
    // Unlike the plain deal, which reports on arrival, a spinning deal reports only when the card
    // has unfolded, 0.2 s after landing at 0.6 s.
    checks.after(0.8, "done", [&] {
        EXPECT_EQ(bed.completions.size(), 1u);
        EXPECT_EQ(card->scaleX(), 1);
    });
    checks.run(bed);

    CardBed plain;
    auto other = plain.card(400, 100);
    SpinCardDealAnimation face(dealSettings(plain, other, 0.4, true), plain.scheduler);
    face.play();
    // With the flip skipped nothing follows the landing, so completion moves forward from 0.8 to
    // 0.6 s: half a duration of fading in plus one of flight.
    plain.at(0.6 - TimedChecks::EPS);
    EXPECT_TRUE(plain.completions.empty());
    plain.at(0.6 + TimedChecks::EPS);
    EXPECT_EQ(plain.completions.size(), 1u);
    EXPECT_FALSE(other->isFaceUp());
}

TEST(CardDealAnimationsTest, a_fan_jumps_to_the_start_values_at_once_and_glides_to_the_new_place) {
    CardBed bed;
    auto card = bed.card(300, 50);
    BasicCardFanAnimation fan(CardBed::settings({{"card", Value(card)},
                                                 {"duration", Value(0.5)},
                                                 {"x", Value(10.9)},
                                                 {"y", Value(20)},
                                                 {"startScaleX", Value(0.5)},
                                                 {"startScaleY", Value(0.6)},
                                                 {"startRotation", Value(0.4)},
                                                 {"onComplete", bed.completion()}}),
                              bed.scheduler);
    // The x and y of a fan are where the glide starts; its goal is the place the card had before
    // construction. The fraction is dropped and not rounded, so 10.9 gives 10 and not 11.
    EXPECT_EQ(card->x(), 10) << "positions are whole numbers";
    EXPECT_EQ(card->y(), 20);
    EXPECT_EQ(card->scaleX(), 0.5);
    EXPECT_EQ(card->scaleY(), 0.6);
    EXPECT_NEAR(card->rotation(), 0.4, 1e-12);
    fan.play();
    TimedChecks checks;
    checks.after(0.25, "gliding", [&] {
        // Half time is three quarters of the way from 10 to 300, which is 227.5. Whole numbers
        // therefore apply to the start position and not to the places passed on the way.
        EXPECT_NEAR(card->x(), 10 + 0.75 * 290, 0.01);
        EXPECT_TRUE(bed.completions.empty());
    });
    checks.after(0.5, "in place", [&] {
        EXPECT_EQ(bed.completions.size(), 1u);
        EXPECT_EQ(card->x(), 300);
        EXPECT_EQ(card->y(), 50);
        EXPECT_EQ(card->scaleX(), 1);
        EXPECT_EQ(card->scaleY(), 1);
        EXPECT_EQ(card->rotation(), 0);
    });
    checks.run(bed);

    // Without a duration it takes the base's second.
    CardBed other;
    auto c = other.card(0, 0);
    BasicCardFanAnimation slow(CardBed::settings({{"card", Value(c)}, {"x", Value(100)}, {"onComplete", other.completion()}}),
                               other.scheduler);
    slow.play();
    // A fan has no hold before it moves, so it ends after exactly one duration, where a deal of 1
    // s would need 1.5 s.
    other.at(1 - TimedChecks::EPS);
    EXPECT_TRUE(other.completions.empty());
    other.at(1 + TimedChecks::EPS);
    EXPECT_EQ(other.completions.size(), 1u);
}

}  // namespace
}  // namespace lumi
