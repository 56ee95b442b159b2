// The seats' deals, reveals, splits and discards on a table host, with time moved by hand.
#include "tables/layout/extensions/BlackjackSeat.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/reflect/ReflectRegistry.h"
#include "src/tables/support/TableHostBed.h"
#include "tables/layout/extensions/BlackjackCard.h"
#include "tables/layout/extensions/BlackjackHand.h"
#include "tables/util/TablesCardClasses.h"

namespace lumi {
namespace {

using testing::TableHostBed;
using Sounds = std::vector<std::string>;

// Turns degrees into radians, the unit of rotation: 45 degrees become about 0.785.
constexpr double DEG = std::numbers::pi / 180;

// A report without a message becomes an empty string, so the list keeps one entry per report and
// can be compared whole.
std::vector<std::string> reportMessages(const TableHostBed& bed) {
    std::vector<std::string> messages;
    for (const auto& r : bed.errors->reports) messages.push_back(r.message.value_or(""));
    return messages;
}

TEST(BlackjackSeatTest, the_layout_creates_the_elements_and_each_finds_its_parts_on_the_stage) {
    ReflectRegistry registry;
    registerTablesElements(registry);
    for (const char* name : {"layout.extensions.BlackjackSeat", "layout.extensions.BlackjackHand",
                             "layout.extensions.BlackjackMeter", "layout.extensions.BlackjackResultPopup"})
        EXPECT_TRUE(registry.hasClass(kLayoutElements, name)) << name;

    TableHostBed bed;
    // The sizes are asserted first because the hands are fetched by index below: 0 to 2 for the
    // player, only 0 for the dealer.
    ASSERT_EQ(bed.player->hands().size(), 3u);
    ASSERT_EQ(bed.dealer->hands().size(), 1u);
    EXPECT_EQ(bed.hand(bed.player, 1)->name(), "PlayerSeat.Hand[1]");
    EXPECT_EQ(bed.hand(bed.dealer, 0)->name(), "DealerSeat.Hand[0]");
    auto hand = bed.hand(bed.player, 0);
    EXPECT_EQ(hand->tableView(), bed.host);
    EXPECT_FALSE(hand->meter()->visible());
    EXPECT_FALSE(hand->win()->visible());
    EXPECT_FALSE(hand->getChildByName("Result_Push")->visible());
    EXPECT_EQ(std::dynamic_pointer_cast<Image>(hand->meter()->highlight())->color(), 0xFF3366u);
    EXPECT_TRUE(bed.hand(bed.dealer, 0)->isDealer());
    EXPECT_FALSE(hand->isDealer());

    // The dealer's flag reaches the cards a hand holds and those it is given.
    bed.player->dealCard(0, "9h", false);
    // The card is already in the hand when the flag changes, so the seat has to pass it down
    // through the hand to the card, in both directions.
    bed.player->setIsDealer(true);
    EXPECT_TRUE(hand->getCard(0)->isDealer());
    bed.player->setIsDealer(false);
    EXPECT_FALSE(hand->getCard(0)->isDealer());
    // Here the flag was set before the deal, and the new card has to take it over on arrival.
    bed.dealer->dealCard(0, "5c", false);
    EXPECT_TRUE(bed.hand(bed.dealer, 0)->getCard(0)->isDealer());
}

TEST(BlackjackSeatTest, deals_take_their_times_places_and_sounds_by_seat_and_card_count) {
    // The x and y values are the slots where the cards rest once all three are dealt, in the
    // hand's own coordinates. The ends are seconds from each deal to its completion, not from the
    // start of the test.
    const struct {
        bool dealer;
        bool split;
        double x[3], y[3];
        double ends[3];
        Sounds sounds;
    } rows[] = {
        {false, false, {0, 56, 112}, {0, -30, -60}, {0.225, 0.225, 0.45}, {"Card_Deal", "Card_Deal"}},
        {false, true, {0, 56, 112}, {0, -30, -60}, {0.225, 0.225, 0.45}, {"Card_Deal", "Card_Deal", "Card_Deal"}},
        // The dealer's third card spreads the hand: the first two glide, the new one is dealt
        // straight to its slot.
        {true, false, {-84, -28, 28}, {0, 0, 0}, {0.225, 0.225, 0.675}, {"Card_Deal", "Card_Deal"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dealer ? "dealer" : row.split ? "split hand" : "player");
        TableHostBed bed;
        auto seat = row.dealer ? bed.dealer : bed.player;
        auto hand = bed.hand(seat, 0);
        // Reading the sounds also empties the record, so this call throws away whatever the set-up
        // played.
        bed.sounds();
        double start = 0;
        const char* codes[] = {"Ts", "Xx", "4d"};
        for (int i = 0; i < 3; ++i) {
            seat->dealCard(0, codes[i], row.split, bed.done());
            if (row.dealer && i == 2) {
                // The dealer's first card is on its way to -84. Just 0.02 s after the deal it must
                // not have passed -80, which a jump straight to the slot would.
                bed.at(bed.now() + 0.02);
                EXPECT_GT(hand->getCard(0)->x(), -80) << "the earlier cards glide";
            }
            auto card = hand->getCard(i);
            ASSERT_TRUE(card);
            EXPECT_EQ(card->name(), codes[i]);
            if (i == 1) {
                // The shoe's place less the hand's: 700 - 400 = 300 across, and 40 - 450 = -410
                // down for the player or 40 - 100 = -60 for the dealer. Checked before time moves,
                // as the card leaves the shoe with the first step.
                EXPECT_EQ(card->x(), 700 - 400);  // put at the shoe
                EXPECT_EQ(card->y(), row.dealer ? 40 - 100 : 40 - 450);
            }
            // Brackets the completion within 0.01 s on either side. The dealer's third card must
            // not have completed at 0.665 s and must have by 0.685 s.
            bed.at(start + row.ends[i] - 0.01);
            EXPECT_EQ(bed.completions.size(), static_cast<size_t>(i)) << i;
            bed.at(start + row.ends[i] + 0.01);
            EXPECT_EQ(bed.completions.size(), static_cast<size_t>(i + 1)) << i;
            // Waits half a second more before the next deal, so that one deal's movement cannot
            // run into the next and the new start is known exactly.
            start = bed.now() + 0.5;
            bed.at(start);
        }
        // The exponential ease stops a hair short of its end.
        for (int i = 0; i < 3; ++i) {
            // Half a unit is allowed because the ease only comes near its target.
            EXPECT_NEAR(hand->getCard(i)->x(), row.x[i], 0.5) << i;
            EXPECT_NEAR(hand->getCard(i)->y(), row.y[i], 0.5) << i;
            EXPECT_NEAR(hand->getCard(i)->rotation(), 0, 1e-3) << i;
        }
        EXPECT_FALSE(hand->getCard(1)->isFaceUp()) << "Xx arrives face down";
        EXPECT_TRUE(hand->getCard(2)->isFaceUp());
        EXPECT_EQ(bed.sounds(), row.sounds);
    }
}

TEST(BlackjackSeatTest, a_dealer_reveal_spreads_then_lifts_the_card_and_ends_after_both) {
    // Runs with the hidden card on top and then at the bottom; the timing and the resting places
    // are the same for both.
    for (int replaced : {1, 0}) {
        SCOPED_TRACE(replaced);
        TableHostBed bed;
        auto hand = bed.hand(bed.dealer, 0);
        bed.dealer->dealCard(0, replaced == 1 ? "As" : "Xx", false);
        bed.dealer->dealCard(0, replaced == 1 ? "Xx" : "As", false);
        bed.at(0.5);
        bed.sounds();
        EXPECT_NEAR(hand->getCard(1)->x(), 56, 0.5);
        EXPECT_NEAR(hand->getCard(1)->y(), 30, 0.5);
        const double start = bed.now();
        // Both cards are held by pointer before the reveal, because it changes their order among
        // the children and an index could then mean the other card.
        auto bottom = hand->getCard(0);
        auto top = hand->getCard(1);
        bed.dealer->replaceCard(0, replaced, false, "Kd", bed.done());
        // Just before the spread ends the bottom card is at 0 and the top one at 179, clear of
        // each other. No sound has played yet, since it belongs to the lift that follows at 0.5 s.
        bed.at(start + 0.5 - 0.01);
        EXPECT_NEAR(bottom->x(), 0, 0.5);
        EXPECT_NEAR(top->x(), 179, 0.5);
        EXPECT_NEAR(top->y(), 0, 0.5);
        EXPECT_TRUE(bed.sounds().empty());
        bed.at(start + 0.5 + 0.01);
        EXPECT_EQ(bed.sounds(), Sounds{"Card_DealerShow"});
        if (replaced == 0) {
            bed.at(start + 0.8);
            // A higher child index is drawn later and so on top. For the bottom card this means
            // the order is changed during the lift.
            EXPECT_GT(hand->cards()->getChildIndex(bottom.get()), hand->cards()->getChildIndex(top.get()))
                << "the hole card is drawn above its neighbour while it is lifted";
        }
        // 1.25 s in all, to the frame: the reveal starts within the frame its delay ends.
        bed.at(start + 1.22);
        // 0.5 s of spreading and 0.75 s of turning make 1.25 s. The window from 1.22 to 1.27 s
        // leaves room for the frame in which the second part starts.
        EXPECT_TRUE(bed.completions.empty());
        bed.at(start + 1.27);
        ASSERT_EQ(bed.completions.size(), 1u);
        // Looked up by its new name, which holds whatever order the lift has left the children in.
        auto card = bed.hand(bed.dealer, 0)->cards()->getChildByName("Kd");
        ASSERT_TRUE(card);
        EXPECT_TRUE(std::dynamic_pointer_cast<BlackjackCard>(card)->isFaceUp());
    }
}

TEST(BlackjackSeatTest, a_player_reveal_is_at_once_with_now_and_otherwise_a_silent_flip) {
    for (bool now : {true, false}) {
        TableHostBed bed;
        bed.player->dealCard(0, "Xx", false);
        bed.at(0.5);
        bed.sounds();
        bed.player->replaceCard(0, 0, now, "7h", bed.done());
        // The card is fetched after the call in both cases; its new code can be checked however
        // long the turn takes.
        auto card = bed.hand(bed.player, 0)->getCard(0);
        if (now) {
            // Each completion records the clock at which it ran, so 0.5 means it came within the
            // call, before time moved on.
            EXPECT_EQ(bed.completions, std::vector<double>{0.5});
            EXPECT_TRUE(card->isFaceUp());
        } else {
            // The flip takes 0.75 s from the start at 0.5, the same as the dealer's turn but
            // without the spread before it, so it ends at 1.25.
            bed.at(1.24);
            EXPECT_TRUE(bed.completions.empty());
            bed.at(1.26);
            EXPECT_EQ(bed.completions.size(), 1u);
            EXPECT_TRUE(card->isFaceUp());
        }
        EXPECT_EQ(card->name(), "7h");
        EXPECT_TRUE(bed.sounds().empty());
    }
}

TEST(BlackjackSeatTest, a_split_moves_the_top_card_onto_the_new_hand_and_returns_the_old_one) {
    TableHostBed bed;
    bed.player->dealCard(0, "8s", false);
    bed.player->dealCard(0, "8d", false);
    bed.at(0.5);
    bed.sounds();
    // Kept by pointer because the split puts a different card on the new hand and gives this one
    // back.
    auto old = bed.hand(bed.player, 0)->getCard(1);
    // The two hands have their own coordinates, so the places are compared on the stage. The pivot
    // is used as it is the point the card is positioned by.
    const Point drawnAt = old->localToGlobal(Point{old->pivotX(), old->pivotY()});
    bed.player->splitHand(0, 1, "8d", bed.done());
    auto moved = bed.hand(bed.player, 1)->getCard(0);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->name(), "8d");
    EXPECT_TRUE(moved->isFaceUp());
    // Taken before time moves: the replacement has to start where the old card was drawn, or the
    // split would show a jump.
    const Point startsAt = moved->localToGlobal(Point{moved->pivotX(), moved->pivotY()});
    // The animation places the card in whole units.
    EXPECT_NEAR(startsAt.x, drawnAt.x, 1);
    EXPECT_NEAR(startsAt.y, drawnAt.y, 1);
    EXPECT_EQ(bed.hand(bed.player, 0)->numCards(), 1);
    EXPECT_EQ(bed.player->numActiveHands(), 2);
    EXPECT_EQ(bed.sounds(), Sounds{"Card_Split"});
    // The move lasts 0.25 s, from 0.5 to 0.75, and ends in the new hand's first slot at 0, 0.
    bed.at(0.74);
    EXPECT_TRUE(bed.completions.empty());
    bed.at(0.76);
    EXPECT_EQ(bed.completions.size(), 1u);
    EXPECT_NEAR(moved->x(), 0, 1e-6);
    EXPECT_NEAR(moved->y(), 0, 1e-6);
    // The old card went back to the pool: 30 less the three held.
    int pooled = 0;
    while (bed.host->pool.get()) ++pooled;
    // Getting cards until none is left empties the pool and counts it. One card lies on each of
    // the two hands, so 28 of the 30 are there; without the return it would be 27.
    EXPECT_EQ(pooled, 28);
}

TEST(BlackjackSeatTest, the_dealer_peek_takes_one_and_a_half_seconds_silently) {
    TableHostBed bed;
    bed.dealer->dealCard(0, "Xx", false);
    bed.at(0.5);
    bed.sounds();
    bed.dealer->dealerCheckCard(bed.done());
    // The peek starts at 0.5, so its end falls at 2.0.
    bed.at(1.99);
    EXPECT_TRUE(bed.completions.empty());
    bed.at(2.01);
    EXPECT_EQ(bed.completions.size(), 1u);
    EXPECT_TRUE(bed.sounds().empty());
}

TEST(BlackjackSeatTest, clearing_discards_top_first_ends_with_the_bottom_card_and_leaves_the_cards_held) {
    TableHostBed bed;
    for (const char* code : {"Xx", "9c", "Qh"}) bed.player->dealCard(0, code, false);
    bed.at(1);
    // The value and the win are set so that clearing has something to hide. The win is also what
    // adds the second sound, as the later clear without one shows.
    bed.player->setMeter(0, 19);
    bed.player->displayWin(0, 250);
    bed.sounds();
    auto hand = bed.hand(bed.player, 0);
    auto bottom = hand->getCard(0);
    auto top = hand->getCard(2);
    bed.player->clear(bed.done());
    // Both sounds play within the call itself, and the win is hidden at once, before the cards
    // have moved.
    EXPECT_EQ(bed.sounds(), (Sounds{"Card_Discard", "Card_Clear"}));
    EXPECT_FALSE(hand->win()->visible());
    bed.at(1.1);
    EXPECT_NE(top->x(), 112) << "the top card leaves at once";
    EXPECT_EQ(bottom->x(), 0) << "the bottom card waits 0.3 s";
    // The bottom card is last: its 0.3 s wait and its 0.5 s of movement bring the end to 0.8 s
    // after the start at 1.0.
    bed.at(1.79);
    EXPECT_TRUE(bed.completions.empty());
    bed.at(1.81);
    EXPECT_EQ(bed.completions.size(), 1u);
    // The pile is given in stage coordinates, while the card's x is relative to its parent, so the
    // point is converted before comparing.
    const Point pile = bottom->parent()->globalToLocal(Point{40, 40});
    EXPECT_NEAR(bottom->x(), pile.x, 1e-6);
    EXPECT_NEAR(bottom->rotation(), 45 * DEG, 1e-6);
    EXPECT_EQ(bottom->alpha(), 1) << "the pile stays visible";
    EXPECT_FALSE(top->isFaceUp());
    EXPECT_EQ(bottom->name(), "Xx");
    EXPECT_FALSE(bottom->isFaceUp()) << "Xx is discarded without turning";
    // The discard only animates. The owner must call clearCards afterwards, or the hand still
    // counts as active and holds its cards.
    EXPECT_EQ(hand->numCards(), 3) << "the cards stay until clearCards";
    bed.at(2.2);
    EXPECT_FALSE(hand->meter()->visible());
    bed.player->clearCards();
    EXPECT_EQ(bed.player->numActiveHands(), 0);

    // Without a win shown, only the discard sounds.
    bed.player->dealCard(0, "2c", false);
    bed.sounds();
    // No completion is passed here, which must be allowed; it also keeps the count below at two.
    bed.player->clear();
    EXPECT_EQ(bed.sounds(), Sounds{"Card_Discard"});
    bed.player->clearCards();

    // A seat without cards: the completion at once, no sound.
    bed.player->clear(bed.done());
    // One from the first clear and one from this call. With nothing to animate it has to run
    // without time moving, or a caller waiting for it would never go on.
    EXPECT_EQ(bed.completions.size(), 2u);
    EXPECT_TRUE(bed.sounds().empty());
}

TEST(BlackjackSeatTest, the_meter_pops_fades_and_follows_the_top_card) {
    TableHostBed bed;
    auto hand = bed.hand(bed.player, 0);
    auto meter = hand->meter();
    bed.player->dealCard(0, "Ts", false);
    bed.player->dealCard(0, "7s", false);
    bed.at(0.5);
    bed.player->setMeter(0, 17);
    EXPECT_TRUE(meter->visible());
    // A hidden meter grows from nothing to full size, and is there by 0.26 s after the value was
    // set. The text is already right during the growth.
    EXPECT_EQ(meter->group()->scaleX(), 0);
    EXPECT_EQ(meter->odometer()->text(), "17");
    bed.at(0.76);
    EXPECT_NEAR(meter->group()->scaleX(), 1, 1e-9);
    bed.player->setMeter(0, 18);
    // A meter already showing only dips to 0.9 for a new value and does not start again from 0.
    EXPECT_NEAR(meter->group()->scaleX(), 0.9, 1e-9);

    // The meter glides to a third card in 0.1 s.
    bed.player->dealCard(0, "2h", false);
    // The call alone does not move the meter: it is still beside the second card, at 56, and sets
    // off when time does.
    EXPECT_NEAR(meter->x(), 56, 1e-6);
    bed.at(0.87);
    EXPECT_NEAR(meter->x(), 112, 1e-6);
    EXPECT_NEAR(meter->y(), -60, 1e-6);

    bed.player->colorMeter(0, 0x00CC00);
    EXPECT_EQ(meter->odometer()->color(), 0x00CC00u);
    // Zero stands for no value: the meter starts to fade instead of showing a 0.
    bed.player->setMeter(0, 0);
    bed.at(1.0);
    EXPECT_TRUE(meter->visible());
    EXPECT_LT(meter->alpha(), 1);
    // A value during the fade keeps the meter.
    bed.player->setMeter(0, 20);
    bed.at(1.5);
    EXPECT_TRUE(meter->visible());
    EXPECT_EQ(meter->alpha(), 1);
    bed.player->clearMeter(0);
    bed.at(1.76);
    EXPECT_FALSE(meter->visible());
    // The colours go back to their starting values with the fade, so the next round does not open
    // with the green set above.
    EXPECT_EQ(meter->odometer()->color(), 0xFFFFFFu);
    EXPECT_EQ(std::dynamic_pointer_cast<Image>(meter->highlight())->color(), 0xFF3366u);
    bed.player->clearMeter(0);  // hidden: nothing
    // The animation is found under the hand's name plus a suffix. None may be started for a meter
    // that is already hidden.
    EXPECT_FALSE(bed.host->scheduler->hasAnimation(hand->name() + ".Meter.playMeterFade"));
}

TEST(BlackjackSeatTest, results_show_their_pop_up_text_colour_and_sound) {
    // A null popup means that none shows, a null text or a zero background that the row does not
    // check it. The meter is the number's colour after the result. The card count matters for
    // "Blackjack": two cards play UI_BlackJack, three play UI_21.
    const struct {
        const char* message;
        int cards;
        const char* popup;
        const char* text;
        uint32_t background;
        Sounds sounds;
        uint32_t meter;
    } rows[] = {
        {"Blackjack", 2, "Result_BlackJack", nullptr, 0, {"UI_BlackJack"}, 0x00CC00},
        {"Blackjack", 3, "Result_BlackJack", nullptr, 0, {"UI_21"}, 0x00CC00},
        {"Win", 2, "Result_WIN", "WIN", 0, {"UI_Win"}, 0x00CC00},
        {"Push", 2, "Result_Push", "PUSH", 0x3399FF, {"UI_Push"}, 0xFFFFFF},
        {"Bust", 3, "Result_Push", "BUST", 0xFF0000, {}, 0xFF0000},
        {"Lose", 2, "Result_Push", "LOSE", 0xFF0000, {}, 0xFF0000},
        {"InsurancePayOut", 2, "Result_Push", "INSURANCE", 0x00CC00, {}, 0x00CC00},
        {"Surrender", 2, nullptr, nullptr, 0, {}, 0xFF3366},
    };
    for (bool dealer : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.message) + (dealer ? " dealer" : ""));
            TableHostBed bed;
            auto seat = dealer ? bed.dealer : bed.player;
            auto hand = bed.hand(seat, 0);
            for (int i = 0; i < row.cards; ++i) seat->dealCard(0, "5h", true);
            // Throws away the sounds of the deals, so that only the result's own are compared.
            bed.sounds();
            // A colour no result uses, so the check further down proves that the result set one
            // itself, even for "Surrender", which shows no pop-up.
            seat->colorMeter(0, 0x123456);
            seat->displayResult(0, row.message);
            // The dealer's seat shows the same pop-ups and colours but stays silent, so a result
            // for both seats is heard once.
            EXPECT_EQ(bed.sounds(), dealer ? Sounds{} : row.sounds);
            for (const char* name : {"Result_BlackJack", "Result_Push", "Result_WIN"})
                EXPECT_EQ(hand->getChildByName(name)->visible(), row.popup && std::string(row.popup) == name) << name;
            if (row.text) {
                auto holder = hand->getChildByName(row.popup);
                auto popup = std::dynamic_pointer_cast<BlackjackResultPopup>(holder);
                // The pop-up is either the named child itself or sits inside a container of the
                // same name, so the second lookup goes one level down.
                if (!popup) popup = std::dynamic_pointer_cast<BlackjackResultPopup>(
                                std::dynamic_pointer_cast<DisplayObjectContainer>(holder)->getChildByName(row.popup));
                ASSERT_TRUE(popup);
                EXPECT_TRUE(popup->visible());
                EXPECT_EQ(popup->label()->text(), row.text);
                if (row.background) {
                    EXPECT_EQ(std::dynamic_pointer_cast<Image>(popup->background())->color(), row.background);
                }
            }
            EXPECT_EQ(hand->meter()->odometer()->color(), row.meter);
            // Must hide whichever pop-up was shown, and must do no harm after "Surrender", which
            // showed none.
            seat->clearResult(0);
            for (const char* name : {"Result_BlackJack", "Result_Push", "Result_WIN"})
                EXPECT_FALSE(hand->getChildByName(name)->visible()) << name;
            seat->displayWin(0, 250);
            EXPECT_TRUE(hand->win()->visible());
            EXPECT_EQ(hand->winOdometer()->text(), "250");
            EXPECT_EQ(bed.sounds(), dealer ? Sounds{} : Sounds{"Chips_Win"});
        }
    }
}

TEST(BlackjackSeatTest, the_turn_indicator_scales_hands_only_with_two_active) {
    TableHostBed bed;
    auto h0 = bed.hand(bed.player, 0);
    auto h1 = bed.hand(bed.player, 1);
    bed.player->dealCard(0, "8s", false);
    // With a single active hand there is nothing to tell apart, so the scale stays at exactly 1,
    // and hiding the indicator must not shrink the hand either.
    bed.player->showTurnIndicator(0);
    bed.at(0.2);
    EXPECT_EQ(h0->scaleX(), 1) << "one active hand: nothing";
    bed.player->hideTurnIndicator(0);
    bed.at(0.4);
    EXPECT_EQ(h0->scaleX(), 1);

    bed.player->dealCard(1, "8d", true);
    // The second hand has cards now, so the indicator works: the hand whose turn it is goes to 0.9
    // and the other one to 0.8, although only hand 1 is named.
    bed.player->showTurnIndicator(1);
    // Caught partway, between 1 and 0.9, to show that the change is animated and not set at once.
    bed.at(0.45);
    EXPECT_GT(h1->scaleX(), 0.9);
    EXPECT_LT(h1->scaleX(), 1);
    bed.at(0.6);
    EXPECT_NEAR(h1->scaleX(), 0.9, 1e-9);
    EXPECT_NEAR(h0->scaleX(), 0.8, 1e-9);
    // Hiding ends the turn but keeps the hand small, at 0.8. Only clearTurnIndicator brings it
    // back to full size.
    bed.player->hideTurnIndicator(1);
    bed.at(0.8);
    EXPECT_NEAR(h1->scaleX(), 0.8, 1e-9);
    bed.player->clearTurnIndicator(1);
    bed.at(1.0);
    EXPECT_NEAR(h1->scaleX(), 1, 1e-9);
}

TEST(BlackjackSeatTest, the_insurance_marker_fades_over_the_screen_time_or_at_once) {
    TableHostBed bed;
    auto marker = bed.player->insurance();
    EXPECT_FALSE(marker->visible());
    bed.player->showInsurance();
    EXPECT_TRUE(marker->visible());
    // Visible at once but fully transparent: the fade in starts from 0 and takes 0.4 s, so it is
    // about half done at 0.2.
    EXPECT_EQ(marker->alpha(), 0);
    bed.at(0.2);
    EXPECT_NEAR(marker->alpha(), 0.5, 0.05);
    bed.at(0.41);
    EXPECT_EQ(marker->alpha(), 1);
    bed.player->hideInsurance();
    bed.at(0.6);
    // The fade out began at 0.41 and is still running, so the marker may not be hidden yet.
    EXPECT_TRUE(marker->visible());
    // Shown again before the fade ends: the fade out is stopped and does not hide it.
    bed.player->showInsurance(true);
    // Well past the time when the stopped fade out would have ended, so a leftover hide would show
    // up here.
    bed.at(1.2);
    EXPECT_TRUE(marker->visible());
    EXPECT_EQ(marker->alpha(), 1);
    bed.player->hideInsurance();
    bed.at(1.7);
    EXPECT_FALSE(marker->visible());
    bed.player->showInsurance(true);
    // With true the marker is gone before the call returns; no time passes between these lines.
    bed.player->hideInsurance(true);
    EXPECT_FALSE(marker->visible());
}

TEST(BlackjackSeatTest, out_of_range_numbers_and_an_empty_pool_are_reported_and_still_complete) {
    TableHostBed bed;
    bed.player->dealCard(0, "8s", false);
    // Lets the deal finish, so the hand holds one resting card at index 0 and index 1 is the first
    // one out of range.
    bed.at(0.5);
    bed.errors->reports.clear();
    const struct {
        const char* message;
        // Each operation takes the completion as its argument, so one loop can check the same
        // promise for all: one report, and the completion still run exactly once.
        std::function<void(BlackjackSeat::Completion)> op;
    } rows[] = {
        {"handNumber is out of bounds.", [&](auto c) { bed.player->dealCard(3, "2s", false, c); }},
        {"handNumber is out of bounds.", [&](auto c) { bed.dealer->dealCard(-1, "2s", false, c); }},
        {"cardIndex is out of bounds.", [&](auto c) { bed.player->replaceCard(0, 1, true, "2s", c); }},
        {"newHandNumber is out of bounds.", [&](auto c) { bed.player->splitHand(0, 3, "8s", c); }},
        {"cardIndex is out of bounds.", [&](auto c) { bed.player->splitHand(2, 1, "8s", c); }},
        {"cardIndex is out of bounds.", [&](auto c) { bed.dealer->dealerCheckCard(c); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        bed.errors->reports.clear();
        bed.completions.clear();
        // No time is moved after the call, so the completion has to come from within it. A caller
        // that waits for the end of an animation would otherwise hang on a bad number.
        row.op(bed.done());
        EXPECT_EQ(reportMessages(bed), std::vector<std::string>{row.message});
        EXPECT_EQ(bed.completions.size(), 1u);
    }
    // None of the refused calls has touched the hand: the first card is still its only one.
    EXPECT_EQ(bed.hand(bed.player, 0)->numCards(), 1);

    // Takes cards until the pool gives null, which leaves none for the calls below.
    while (bed.host->pool.get()) {
    }
    bed.errors->reports.clear();
    bed.completions.clear();
    bed.player->dealCard(0, "2s", false, bed.done());
    // A split needs a new card for the target hand. When there is none the old card must stay
    // where it is, so hand 0 keeps its card and hand 1 stays empty.
    bed.player->splitHand(0, 1, "8s", bed.done());
    EXPECT_EQ(reportMessages(bed), (std::vector<std::string>{"Card pool is empty.", "Card pool is empty."}));
    EXPECT_EQ(bed.completions.size(), 2u);
    EXPECT_EQ(bed.hand(bed.player, 0)->numCards(), 1);
    EXPECT_EQ(bed.hand(bed.player, 1)->numCards(), 0);
}

TEST(BlackjackSeatTest, a_purge_of_the_screen_scheduler_stops_cards_and_tweens_without_completions) {
    TableHostBed bed;
    bed.player->dealCard(0, "8s", false, bed.done());
    bed.player->setMeter(0, 8);
    bed.player->showInsurance();
    // Purging drops the completions instead of running them, so code that waits for one must not
    // count on it after a purge.
    bed.host->scheduler->purge();
    bed.at(2);
    EXPECT_TRUE(bed.completions.empty());
    // The fade in takes 0.4 s when left alone; after 2 s it is still short of 1, so the purge has
    // stopped it where it was.
    EXPECT_LT(bed.player->insurance()->alpha(), 1);
}

TEST(BlackjackSeatTest, scattered_cards_fan_to_their_steps_with_drawn_heights_and_tilts) {
    TableHostBed bed;
    for (const char* code : {"2s", "3s", "4s"}) bed.player->dealCard(0, code, false);
    bed.at(1);
    bed.player->messUpCards(0);
    bed.at(1.3);
    // The x places are exact steps of 56: 0, 56 and 112. Heights and tilts are drawn anew for each
    // card, so only their ranges can be checked: from 0 up to but not including 20 units, and from
    // -0.5 up to but not including 0.5 radians.
    auto hand = bed.hand(bed.player, 0);
    for (int i = 0; i < 3; ++i) {
        auto card = hand->getCard(i);
        EXPECT_NEAR(card->x(), 56 * i, 1e-6);
        EXPECT_GE(card->y(), 0);
        EXPECT_LT(card->y(), 20);
        EXPECT_GE(card->rotation(), -0.5);
        EXPECT_LT(card->rotation(), 0.5);
    }
}

}  // namespace
}  // namespace lumi
