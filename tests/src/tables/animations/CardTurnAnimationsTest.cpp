// The dealer's peek, the dealer's reveal with the spatula card and the player's flip: the
// pivot moves while they run without the card jumping, and comes back to the centre.
#include <gtest/gtest.h>

#include <numbers>

#include "tables/animations/BasicDealerCheckCardAnimation.h"
#include "tables/animations/DealerSpatulaCardFlipAnimation.h"
#include "tables/animations/PlayerCardFlipAnimation.h"
#include "tables/layout/extensions/ICardHand.h"
#include "src/tables/support/TimedChecks.h"

namespace lumi {
namespace {

using testing::CardBed;
using testing::TimedChecks;
using testing::makeCard;

// Traces three turning animations that move a card's pivot to an edge and shift its position by
// the same amount, so that the picture stays put while the fold or tilt happens about that edge.
// The cards measure 100 by 140 with the pivot normally at 50, 70, and a finished animation must
// restore both pivot and place. Since x and y alone cannot show a jump, the tests also compare the
// centre as drawn. The reveal additionally exchanges the drawing order of two cards and has to
// undo that before it ends.
constexpr double DEG = std::numbers::pi / 180;

// Where the card's centre is drawn in its layer.
Point centre(const BlackjackCard& card) {
    // Bounds taken in the parent's coordinates already include pivot, scale and rotation, so their
    // middle stays the same when pivot and position move together.
    const Rectangle r = card.bounds(card.parentPointer());
    return {r.x + r.width / 2, r.y + r.height / 2};
}

TEST(CardTurnAnimationsTest, a_peek_tilts_the_card_about_its_bottom_edge_in_four_steps_and_puts_it_back) {
    CardBed bed;
    auto card = bed.card(200, 300);
    BasicDealerCheckCardAnimation peek(
        CardBed::settings({{"card", Value(card)}, {"duration", Value(1.5)}, {"onComplete", bed.completion()}}), bed.scheduler);
    // Construction moves the pivot from the middle to the bottom edge, 70 further down, and y from
    // 300 to 370 to match. Either change alone would shift the card by half its height.
    EXPECT_EQ(card->pivotX(), 50);
    EXPECT_EQ(card->pivotY(), 140);
    EXPECT_EQ(card->y(), 370) << "y and pivot moved together";
    EXPECT_NEAR(centre(*card).y, 300, 1e-9);
    peek.play();
    TimedChecks checks;
    // Each of the four steps takes a quarter of 1.5 s: lift and tilt until 0.375, squeeze until
    // 0.75, stretch until 1.125 and lay down until 1.5.
    checks.after(0.375, "lifted", [&] {
        EXPECT_EQ(card->x(), 160);
        EXPECT_EQ(card->y(), 325);
        EXPECT_NEAR(card->rotation(), 15 * DEG, 1e-9);
    });
    // Half way through a step, quadratic ease-out has done three quarters of it.
    checks.after(0.5625, "squeezing", [&] { EXPECT_NEAR(card->scaleY(), 1 - 0.75 * 0.15, 1e-3); });
    // The next step has just begun to stretch the card again at this moment, so the scale is
    // compared with a small tolerance.
    checks.after(0.75, "squeezed", [&] { EXPECT_NEAR(card->scaleY(), 0.85, 1e-5); });
    checks.after(1.125, "back to its height", [&] { EXPECT_EQ(card->scaleY(), 1); });
    checks.before(1.5, "laid down", [&] { EXPECT_TRUE(bed.completions.empty()); });
    checks.after(1.5, "at rest", [&] {
        EXPECT_EQ(bed.completions.size(), 1u);
        EXPECT_EQ(card->x(), 200);
        EXPECT_EQ(card->y(), 300);
        EXPECT_EQ(card->rotation(), 0);
        // The pivot goes back to the middle together with y, from 370 to 300. A card left with its
        // pivot at the edge would be misplaced by whatever positions it next.
        EXPECT_EQ(card->pivotX(), 50);
        EXPECT_EQ(card->pivotY(), 70);
    });
    checks.run(bed);
}

TEST(CardTurnAnimationsTest, a_reveal_turns_the_hole_card_under_its_neighbour_and_returns_both) {
    CardBed bed;
    auto hole = bed.card(100, 100);
    auto spatula = bed.card(279, 100);
    hole->setCardFace("Ah");
    // The reveal starts from the hole card lying below its neighbour; without this the exchanges
    // checked further down would prove nothing.
    ASSERT_LT(bed.layer->getChildIndex(hole.get()), bed.layer->getChildIndex(spatula.get()));
    DealerSpatulaCardFlipAnimation reveal(CardBed::settings({{"card", Value(hole)},
                                                             {"card2", Value(spatula)},
                                                             {"duration", Value(0.75)},
                                                             // No parameter of a reveal: ignored.
                                                             {"delay", Value(5)},
                                                             {"onComplete", bed.completionWithArgs()},
                                                             {"onCompleteParams", CardBed::list({Value(7)})}}),
                                          bed.scheduler);
    // A higher child index is drawn later and so on top.
    auto holeAbove = [&] { return bed.layer->getChildIndex(hole.get()) > bed.layer->getChildIndex(spatula.get()); };
    EXPECT_TRUE(holeAbove()) << "the drawing order exchanged at once";
    reveal.play();
    TimedChecks checks;
    // The steps fall on eighths of the 0.75 s. After two of them the neighbour has moved 20 to the
    // left and tilted, and the hole card's pivot sits on its left edge, with x lowered from 100 to
    // 50 to keep the centre at 100.
    checks.after(0.1875, "the spatula pushed under", [&] {
        EXPECT_EQ(spatula->x(), 259);
        EXPECT_NEAR(spatula->rotation(), 2 * DEG, 1e-9);
        EXPECT_EQ(hole->pivotX(), 0) << "the hole card folds about its left edge";
        EXPECT_EQ(hole->x(), 50);
        EXPECT_NEAR(centre(*hole).x, 100, 0.1);
    });
    checks.after(0.28125, "the spatula swollen", [&] {
        EXPECT_NEAR(spatula->scaleX(), 1.05, 1e-9);
        EXPECT_NEAR(spatula->scaleY(), 1.05, 1e-9);
    });
    checks.before(0.375, "folded", [&] {
        EXPECT_LT(hole->scaleX(), 0.01);
        EXPECT_FALSE(hole->isFaceUp());
        EXPECT_NEAR(spatula->scaleX(), 1.05, 1e-9) << "held swollen";
    });
    // At the thinnest moment the pivot changes from the left to the right edge while x stays at
    // 50. The face therefore grows from 50 towards -50, which puts its centre at 0 once unfolded.
    checks.after(0.375, "turned", [&] {
        EXPECT_TRUE(hole->isFaceUp());
        EXPECT_EQ(hole->pivotX(), 100) << "the face unfolds to the left of the fold";
        EXPECT_EQ(hole->x(), 50);
    });
    checks.after(0.46875, "the spatula shrunk", [&] { EXPECT_EQ(spatula->scaleX(), 1); });
    checks.after(0.5625, "unfolded", [&] {
        EXPECT_EQ(hole->scaleX(), 1);
        EXPECT_NEAR(centre(*hole).x, 0, 0.1);
    });
    checks.before(0.65625, "the spatula returning", [&] { EXPECT_TRUE(holeAbove()); });
    // The order is exchanged back once the neighbour is in its old place, while the hole card
    // still has an eighth of the time left to slide from centre 0 to 100.
    checks.after(0.65625, "the spatula back", [&] {
        EXPECT_EQ(spatula->x(), 279);
        EXPECT_EQ(spatula->rotation(), 0);
        EXPECT_FALSE(holeAbove()) << "the drawing order exchanged back";
    });
    checks.before(0.75, "sliding back", [&] { EXPECT_TRUE(bed.completions.empty()); });
    checks.after(0.75, "revealed", [&] {
        ASSERT_EQ(bed.completions.size(), 1u);
        EXPECT_EQ(bed.completionArgs.at(0).asNumber(), 7);
        EXPECT_EQ(hole->x(), 100);
        EXPECT_EQ(hole->y(), 100);
        EXPECT_EQ(hole->pivotX(), 50);
        EXPECT_EQ(hole->pivotY(), 70);
        EXPECT_EQ(spatula->x(), 279);
    });
    checks.run(bed);
    EXPECT_TRUE(bed.errors->reports.empty());
}

// A hand of the table: the reveal exchanges its cards' order through it.
class RecordingHand : public ICardHand {
public:
    // Notes the names in the order given and leaves the layer alone, so the test sees which calls
    // the reveal makes.
    void swapCards(const std::shared_ptr<BlackjackCard>& lhs, const std::shared_ptr<BlackjackCard>& rhs) override {
        swaps.push_back(lhs->name() + "/" + rhs->name());
    }
    std::vector<std::string> swaps;
};

TEST(CardTurnAnimationsTest, a_reveal_given_a_hand_exchanges_the_order_through_it) {
    CardBed bed;
    auto hole = bed.card(0, 0);
    auto spatula = bed.card(179, 0);
    hole->setName("hole");
    spatula->setName("spatula");
    auto hand = std::make_shared<RecordingHand>();
    DealerSpatulaCardFlipAnimation reveal(
        CardBed::settings({{"card", Value(hole)}, {"card2", Value(spatula)}, {"hand", Value(hand)}, {"duration", Value(0.75)}}),
        bed.scheduler);
    reveal.play();
    bed.at(1);
    // There is one exchange at the start and one to undo it, both naming the hole card first.
    EXPECT_EQ(hand->swaps, (std::vector<std::string>{"hole/spatula", "hole/spatula"}));
    EXPECT_LT(bed.layer->getChildIndex(hole.get()), bed.layer->getChildIndex(spatula.get())) << "only the hand orders them";
}

TEST(CardTurnAnimationsTest, a_reveal_without_a_hand_leaves_cards_of_different_parents_in_their_order) {
    CardBed bed;
    auto other = std::make_shared<Sprite>();
    bed.layer->addChild(other);
    auto hole = bed.card(0, 0);
    // This card is made without the bed's helper, which would put it in the same layer as the hole
    // card. Child indices of different parents cannot be exchanged, so the reveal has to do
    // without.
    auto spatula = makeCard(bed.assets);
    other->addChild(spatula);
    const int holeAt = bed.layer->getChildIndex(hole.get());
    DealerSpatulaCardFlipAnimation reveal(
        CardBed::settings({{"card", Value(hole)}, {"card2", Value(spatula)}, {"duration", Value(0.75)}}), bed.scheduler);
    reveal.play();
    bed.at(1);
    EXPECT_EQ(bed.layer->getChildIndex(hole.get()), holeAt);
    // Only the exchange is left out; the turn itself still runs to its end.
    EXPECT_TRUE(hole->isFaceUp());
    EXPECT_TRUE(bed.errors->uncaught.empty());
}

TEST(CardTurnAnimationsTest, a_player_flip_folds_about_the_right_edge_unfolds_beyond_it_and_slides_back) {
    CardBed bed;
    auto card = bed.card(100, 100);
    card->setCardFace("9c");
    PlayerCardFlipAnimation flip(
        CardBed::settings({{"card", Value(card)}, {"duration", Value(0.75)}, {"onComplete", bed.completion()}}), bed.scheduler);
    // The pivot moves to the right edge, 50 from the middle, and x goes from 100 to 150 with it.
    EXPECT_EQ(card->pivotX(), 100);
    EXPECT_EQ(card->x(), 150);
    EXPECT_NEAR(centre(*card).x, 100, 1e-9) << "no jump";
    flip.play();
    TimedChecks checks;
    // The first quarter of the duration passes without folding; folding, unfolding and sliding
    // back take one quarter each.
    checks.before(0.1875, "waiting", [&] { EXPECT_EQ(card->scaleX(), 1); });
    checks.before(0.375, "folded", [&] {
        EXPECT_LT(card->scaleX(), 0.01);
        EXPECT_FALSE(card->isFaceUp());
    });
    // The pivot jumps from the right edge to the left while x stays at 150, the mirror image of
    // the dealer's reveal. The face then covers 150 to 250, so its centre is at 200 before the
    // card slides back to 100.
    checks.after(0.375, "turned", [&] {
        EXPECT_TRUE(card->isFaceUp());
        EXPECT_EQ(card->pivotX(), 0);
        EXPECT_EQ(card->x(), 150);
    });
    checks.after(0.5625, "unfolded to the right", [&] {
        EXPECT_EQ(card->scaleX(), 1);
        EXPECT_NEAR(centre(*card).x, 200, 0.1);
    });
    checks.before(0.75, "sliding", [&] { EXPECT_TRUE(bed.completions.empty()); });
    checks.after(0.75, "turned in place", [&] {
        EXPECT_EQ(bed.completions.size(), 1u);
        EXPECT_EQ(card->x(), 100);
        EXPECT_EQ(card->pivotX(), 50);
        EXPECT_EQ(card->pivotY(), 70);
    });
    checks.run(bed);
}

}  // namespace
}  // namespace lumi
