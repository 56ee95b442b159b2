// The card table's records as the data brings them: the table spec from static data and the
// table snapshot with its seats, hands and players from answers; and what hands and seats
// compute and change themselves.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "server/serialization/Serialization.h"
#include "src/server/support/SpecStoreFixture.h"
#include "tables/dataModel/Blackjack.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/SeatData.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/TournamentClass.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/util/TablesClasses.h"

using namespace lumi;
using lumi::testing::SpecStoreFixture;

namespace {

// Maps JSON to the tables' own records with a registry that holds nothing from the slot engine,
// which these tests do not need.
struct Records {
    Records() {
        registerTablesClasses(fixture.registry);
        mapper.addDefaultPackage("dataModel");
    }
    // The caller names the type it expects and gets a pointer to it, so the cast is in one place.
    template <typename T>
    std::shared_ptr<T> map(std::string_view json) {
        return mapper.fromObjectAs<T>(SpecStoreFixture::json(json));
    }
    // Comes before the mapper, which takes its context when it is built.
    SpecStoreFixture fixture;
    Serialization mapper{fixture.context, false, true, false};
};

// Makes a hand from card codes alone. Values, bet and buttons keep what a new hand starts with, so
// a test sets just what it is about.
std::shared_ptr<HandData> handOf(std::vector<std::string> cards) {
    auto hand = std::make_shared<HandData>();
    hand->cards = std::move(cards);
    return hand;
}

}  // namespace

TEST(TableRecordsTest, a_table_spec_has_its_defaults_and_keeps_its_theme_with_and_without_blanks) {
    Records r;
    // The specs go through the store, as static data does, and are then fetched by class name and
    // id. The first sets several fields, the second little more than its id, so that one shows the
    // defaults.
    r.fixture.specs.initialize(SpecStoreFixture::json(R"([
        {"_type": "com.x.TableSpec", "id": 3, "theme": "High Roller", "minBet": 50,
         "betsByLevel": {"1": [5, 10], "10": [50, "100"]}},
        {"_type": "com.x.TableSpec", "id": 4, "theme": "Classic"}
    ])"));
    const auto high = r.fixture.specs.getSpecAs<TableSpec>("TableSpec", 3);
    ASSERT_TRUE(high);
    // The same text is kept in two forms: theme() without the blank and themeName() as written.
    // With "Classic" there is no blank, so both give the same.
    EXPECT_EQ(high->theme(), "HighRoller");
    EXPECT_EQ(high->themeName(), "High Roller");
    EXPECT_EQ(high->minBet, 50);
    // The list mixes a number with the text "100", and both arrive as doubles. The level stays a
    // text key, so it is looked up as "10" and not as 10.
    EXPECT_EQ(high->betsByLevel.at("10"), (std::vector<double>{50, 100})) << "each list mapped as numbers";

    const auto classic = r.fixture.specs.getSpecAs<TableSpec>("TableSpec", 4);
    ASSERT_TRUE(classic);
    EXPECT_EQ(classic->theme(), "Classic");
    EXPECT_EQ(classic->themeName(), "Classic");
    EXPECT_EQ(classic->themeId, 0u);
    EXPECT_EQ(classic->minLevel, 0);
    EXPECT_EQ(classic->speed, "NORMAL");
    EXPECT_EQ(classic->numSeats, 5);
    EXPECT_FALSE(classic->highLimit);
    EXPECT_FALSE(classic->tournament);
    EXPECT_EQ(classic->currency, "CHIPS");
    EXPECT_EQ(classic->minBet, 5);
    EXPECT_EQ(classic->maxBet, 500);
    EXPECT_EQ(classic->numberOfDecks, 6);
    EXPECT_EQ(classic->reshufflePercent, 66);
    EXPECT_TRUE(classic->dealerDeltHoleCard);
    EXPECT_TRUE(classic->dealerHitsSoft);
    EXPECT_EQ(classic->dealerHitBelow, 17);
    EXPECT_EQ(classic->maxHandValue, 21);
    EXPECT_TRUE(classic->doubleAfterSplit);
    EXPECT_EQ(classic->playerDoubleDown, "ANY_TWO_CARDS");
    EXPECT_EQ(classic->maxSplits, 3);
    EXPECT_TRUE(classic->allowSplitAces);
    EXPECT_TRUE(classic->allowHitSplitAces);
    EXPECT_EQ(classic->blackjackPayout, 1.5);
    EXPECT_EQ(classic->splitBlackjackPayout, 1);
    EXPECT_EQ(classic->surrender, "NONE");
    // A spec without bets by level has an empty map, so at() on it would throw. Look the level up
    // first.
    EXPECT_TRUE(classic->betsByLevel.empty());
}

TEST(TableRecordsTest, a_snapshot_maps_its_seats_hands_and_players) {
    Records r;
    const auto table = r.map<TableData>(R"({"_type": "x.TableData", "id": 55, "revision": 7, "specId": 4, "round": 3,
        "state": "BET", "dealerCards": ["Xx", "7h"], "shoeCardsRemaining": 300, "activeSeatNumber": 1,
        "activeHandNumber": 0, "tournamentRoundsRemaining": 2,
        "seats": [{"_type": "x.SeatData", "seatNumber": 1, "chips": 1000, "xp": 20, "place": 2,
                   "player": {"_type": "x.TablePlayer", "userId": "42", "firstName": "Ann", "tournamentClass": "TOKEN"},
                   "hands": [{"_type": "x.HandData", "cards": ["8s", "8d"], "handValues": [16], "bet": 10,
                              "enabledButtons": ["HIT", "STAND"]}]}]})");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->id, 55);
    EXPECT_EQ(table->revision, 7);
    EXPECT_EQ(table->specId, 4);
    EXPECT_EQ(table->dealerCards, (std::vector<std::string>{"Xx", "7h"}));
    EXPECT_EQ(table->tournamentRoundsRemaining, 2);
    // The seat is found through the userId of the player sitting in it, not through its number. An
    // id that nobody has gives null, as 7 does below.
    const auto seat = table->getSeatFromPlayerId("42");
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->seatNumber, 1);
    EXPECT_EQ(seat->player->firstName, "Ann");
    EXPECT_EQ(seat->player->tournamentClass, std::string(TournamentClass::TOKEN));
    EXPECT_TRUE(seat->player->botsAllowed) << "the default";
    const auto hand = seat->getHand(0);
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->bet, 10);
    // The hand has a bet but no doubledDown in its data, and the missing number stays NaN.
    EXPECT_TRUE(std::isnan(hand->doubledDown));
    EXPECT_EQ(hand->enabledButtons(), (std::vector<std::string>{"HIT", "STAND"}));
    // The seat already has a hand, so asking for another index does not create one.
    EXPECT_EQ(seat->getHand(1), nullptr) << "a hand the seat does not hold";
    EXPECT_EQ(table->getSeatFromPlayerId("7"), nullptr);
    EXPECT_EQ(TableData::WAIT_TOURNAMENT_START_STATE, "WAIT_TOURNAMENT_START");
    EXPECT_EQ(TableData::TOURNAMENT_ENDED_STATE, "TOURNAMENT_ENDED");
    EXPECT_EQ(Blackjack::TWENTY_ONE, "21");
    EXPECT_EQ(Blackjack::INSURANCE_PAY_OUT, "InsurancePayOut");
}

// A hand with an ace has two totals, and the better one counts. From 8 and 18 it is 18. From 12
// and 22 it is 12, because 22 is over. From 22 and 32 both are over, so the lower is given and the
// hand is busted. With no totals the value is 0 and the hand is not busted.
TEST(TableRecordsTest, a_hand_is_valued_by_its_best_total_not_above_21) {
    struct Row {
        std::vector<int32_t> values;
        int32_t best;
        bool busted;
    };
    for (const Row& row : std::vector<Row>{{{8, 18}, 18, false},
                                           {{12, 22}, 12, false},
                                           {{22, 32}, 22, true},
                                           {{}, 0, false},
                                           {{21}, 21, false},
                                           {{0, 5}, 5, false}}) {
        HandData hand;
        hand.handValues = row.values;
        EXPECT_EQ(hand.getBestValue(), row.best) << ::testing::PrintToString(row.values);
        EXPECT_EQ(hand.isBusted(), row.busted) << ::testing::PrintToString(row.values);
    }
    HandData hand;
    // has21() holds as soon as the best total is 21, here with 11 beside it.
    hand.handValues = {11, 21};
    EXPECT_TRUE(hand.has21());
    hand.handValues = {20};
    EXPECT_FALSE(hand.has21());
}

TEST(TableRecordsTest, a_hand_clears_and_handles_its_cards_by_index_and_code) {
    // Two equal pairs of codes, so the index or the order left over tells which occurrence was
    // picked.
    auto hand = handOf({"Xx", "7h", "Xx", "7h"});
    EXPECT_EQ(hand->getFaceDownCardIndex(), 2) << "the last face-down card";
    // Takes the card at index 3 and leaves three. That makes 2 the last valid index for the checks
    // below, and 3 the first one past the end. Out of range means false or null, with no change to
    // the hand.
    EXPECT_TRUE(hand->removeCardByCardId("7h"));
    EXPECT_EQ(hand->cards, (std::vector<std::string>{"Xx", "7h", "Xx"})) << "the last occurrence";
    EXPECT_FALSE(hand->removeCardByCardId("As"));
    EXPECT_FALSE(hand->replaceCard(3, "2c")) << "past the hand";
    EXPECT_FALSE(hand->removeCard(-1));
    EXPECT_FALSE(hand->removeCard(3));
    EXPECT_EQ(hand->getCard(3), nullptr);
    ASSERT_TRUE(hand->getCard(2));
    EXPECT_EQ(*hand->getCard(2), "Xx");
    auto three = handOf({"2c", "3c", "4c"});
    EXPECT_TRUE(three->removeCard(0));
    EXPECT_EQ(three->cards, (std::vector<std::string>{"3c", "4c"}));
    EXPECT_EQ(handOf({"7h"})->getFaceDownCardIndex(), -1);

    auto buttons = hand->enabledButtonsList();
    hand->setEnabledButtons({"HIT"});
    hand->handValues = {17};
    hand->bet = 20;
    hand->doubledDown = 1;
    hand->doubleBet = 10;
    hand->hasSplit = true;
    // Taken after the buttons are set, so it is the list the hand is using when it is cleared.
    // Whoever holds that list sees it become empty, so copy it if the buttons are needed later.
    const auto kept = hand->enabledButtonsList();
    hand->clear();
    EXPECT_TRUE(hand->cards.empty());
    EXPECT_TRUE(hand->handValues.empty());
    EXPECT_TRUE(hand->enabledButtons().empty());
    EXPECT_TRUE(kept->empty()) << "cleared in place";
    // Clearing does not give one common value: the bet and doubledDown return to NaN, while
    // doubleBet returns to 0.
    EXPECT_TRUE(std::isnan(hand->bet));
    EXPECT_TRUE(std::isnan(hand->doubledDown));
    EXPECT_EQ(hand->doubleBet, 0);
    EXPECT_FALSE(hand->hasSplit);
}

TEST(TableRecordsTest, a_seat_clears_to_four_entries_gets_a_first_hand_splits_two_cards_and_surrenders_half) {
    SeatData seat;
    // The hands are optional as a whole, so they are created here before use. Two filled hands
    // make it visible that clear() drops cards and also changes the number of entries.
    seat.hands.emplace(std::vector<std::shared_ptr<HandData>>{handOf({"8s"}), handOf({"9d"})});
    seat.clear();
    ASSERT_TRUE(seat.hands);
    ASSERT_EQ(seat.hands->size(), 4u);
    EXPECT_TRUE((*seat.hands)[0] && (*seat.hands)[0]->cards.empty());
    // The entries after the first are null, so code that walks the list has to test each one.
    EXPECT_FALSE((*seat.hands)[1] || (*seat.hands)[2] || (*seat.hands)[3]);

    SeatData fresh;
    // Asking for hand 0 of a seat without hands creates and keeps it, so this getter can change
    // the seat. Other indexes do not create anything.
    const auto first = fresh.getHand(0);
    ASSERT_TRUE(first) << "a seat without hands gets one";
    EXPECT_TRUE(std::isnan(first->bet));
    EXPECT_EQ(fresh.handSlots(), 1);
    EXPECT_EQ(fresh.getHand(1), nullptr);
    EXPECT_EQ(fresh.getHand(-1), nullptr);

    SeatData pair;
    pair.hands.emplace(std::vector<std::shared_ptr<HandData>>{handOf({"8s", "8d"})});
    // Moves the named card from hand 0 to hand 1, leaving one card in each, and marks both as
    // split.
    ASSERT_TRUE(pair.splitHand(0, 1, "8d"));
    EXPECT_EQ(pair.getHand(0)->cards, std::vector<std::string>{"8s"});
    EXPECT_EQ(pair.getHand(1)->cards, std::vector<std::string>{"8d"});
    EXPECT_TRUE(pair.getHand(0)->hasSplit);
    EXPECT_TRUE(pair.getHand(1)->hasSplit);

    SeatData three;
    three.hands.emplace(std::vector<std::shared_ptr<HandData>>{handOf({"8s", "8d", "2c"})});
    // A split needs exactly two cards. With three it is refused before anything changes: the cards
    // stay, no mark is set and no second hand appears.
    EXPECT_FALSE(three.splitHand(0, 1, "8d"));
    EXPECT_EQ(three.getHand(0)->cards.size(), 3u);
    EXPECT_FALSE(three.getHand(0)->hasSplit);
    EXPECT_EQ(three.getHand(1), nullptr);
    EXPECT_FALSE(pair.splitHand(0, 4, "8s")) << "past the fourth hand";

    SeatData surrendering;
    // The first getHand(0) creates the hand and the later one returns that same hand, so the bet
    // set here is the one surrender() halves: 50 becomes 25.
    surrendering.getHand(0)->bet = 50;
    surrendering.surrender();
    EXPECT_EQ(surrendering.getHand(0)->bet, 25);
}
