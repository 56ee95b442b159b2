// The lobby's tournament card: its terms and prize sum, the game it offers, its one-second
// tick (label, time bar, countdown, asking for the list), the touch, and its end.
#include "lobby/mediator/lobby/SlotsTournamentMediator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/PopupSignal.h"
#include "lobby/mediator/lobby/LobbyCardTypes.h"
#include "platform/time/FakeClock.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "slots/dataModel/GameList.h"
#include "slots/dataModel/SlotGameSummary.h"
#include "slots/dataModel/SlotMachinePlayer.h"
#include "src/lobby/support/LobbyPageBed.h"

namespace lumi::testing {
namespace {

// The open games, answered by hand: every ask is counted; while busy, asks are refused.
class OpenGames : public ISlotsTournamentsService {
public:
    bool alreadyAsking() const override { return busy; }
    std::shared_ptr<GameList> availableTournaments() const override { return available; }
    std::shared_ptr<GameList> currentTournaments() const override { return current; }
    // Does nothing, so a list stays in place until the test replaces it.
    void expireAvailableTournaments() override {}
    // Counts the ask whatever busy says, and never calls back: an answer comes only when the test
    // puts a list into available. Asks that bring a callback are counted apart, so a test can
    // check that the card's tick passes none.
    void getAvailableTournaments(ServiceCallback success, ServiceCallback failure) override {
        ++asks;
        if (success || failure) ++withCallbacks;
    }
    bool busy = false;
    int asks = 0;
    int withCallbacks = 0;
    std::shared_ptr<GameList> available;
    std::shared_ptr<GameList> current;
};

class JoinCounting : public lobby::SlotsTournamentMediator {
public:
    using SlotsTournamentMediator::SlotsTournamentMediator;
    int joins = 0;

protected:
    // Does not call the base, so a join leaves nothing but the count.
    void playJoin() override { ++joins; }
};

class SlotsTournamentMediatorTest : public LobbyPageBed {
protected:
    void SetUp() override {
        // Set before the pages open, since the slots are built with these parts.
        slotParts.tournament = true;
        readyTexture("TournamentCards", "TC_Theme201");
        readyTexture("SlotsTallCards", "LC_ComingSoon_Lg");
        openWithPages();
        // After the lobby's own cards are made: only the card under test asks this listing.
        injector->mapInstance<ISlotsTournamentsService>(games);
        // The card's time comes from the fake clock, so countdowns move only when a test advances
        // it and can be compared exactly.
        injector->mapInstance<IClock>(clock);
        injector->mapInstance<PopupSignal>(showStore, "ShowStoreSignal");
        connections.push_back(showStore->add([this](const ValueList&) { sent.push_back("ShowStoreSignal"); }));
        page = lobby->takePageView("Tournament");
        layers->getLayer("game")->addChild(page);
        // Logs the spec id, then the game id: "game 201 7" is game 7 of machine 201.
        connections.push_back(page->gameSelectedSignal()->add([this](const ValueList& v) {
            sent.push_back("game " + std::to_string(static_cast<int>(*v[0].asNumber())) + " " +
                           std::to_string(static_cast<int>(*v[1].asNumber())));
        }));
        connections.push_back(page->specSelectedSignal()->add([this](const ValueList& v) {
            sent.push_back("spec " + std::to_string(static_cast<int>(*v[0].asNumber())));
        }));
        step(2);
        // Holds the popup queue back, so a request for the store stays queued until a test lifts
        // the pause.
        popups->setPaused(true);
    }
    void TearDown() override {
        // The controller goes before its page leaves the stage, so none is left working on a page
        // that is being taken down.
        controllerHeld.reset();
        page->removeFromParent();
        step();
    }
    // duration and close are in seconds: 600 reads 00:10:00 on the timer, and a close of 60 shuts
    // a game once less than 60,000 ms remain. The buy-in of 1000 is the limit that the touch cases
    // test from both sides.
    static std::shared_ptr<LobbyCardData> machine(std::vector<double> prizes = {500, 300, 200, 100}, int32_t duration = 600,
                                                  int32_t close = 60) {
        auto spec = card("SlotsTournament", 201, "Theme201");
        spec->tournament = std::make_shared<LobbyTournamentData>();
        spec->tournament->buyIn = 1000;
        spec->tournament->duration = duration;
        spec->tournament->close = close;
        spec->tournament->prizePool = std::move(prizes);
        spec->tournament->maxPlayers = 6;
        spec->tournament->minPlayers = 2;
        spec->tournament->numberOfSpins = 50;
        return spec;
    }
    // Each call replaces the held controller and destroys the one before, so a reference from an
    // earlier call must not be used afterwards.
    JoinCounting& setUp(std::shared_ptr<LobbyCardData> spec = machine()) {
        controllerHeld = std::make_unique<JoinCounting>(page, 0, std::move(spec));
        controllerHeld->supply(*injector);
        controllerHeld->onSetup();
        return *controllerHeld;
    }
    // The end is counted from the fake clock at the moment of the call; without endInMs the game
    // has no end time. humans is taken as given and not derived from seated, so a game can report
    // three humans and list no player.
    std::shared_ptr<SlotGameSummary> game(int32_t gameId, int humans, std::optional<double> endInMs,
                                          std::vector<std::string> seated = {}, int32_t specId = 201) {
        auto g = std::make_shared<SlotGameSummary>();
        g->gameSpecId = specId;
        g->gameId = gameId;
        g->humanPlayerCount = humans;
        if (endInMs) g->tournamentEnd = Date{static_cast<double>(clock->wallClockMs()) + *endInMs};
        for (const auto& id : seated) {
            auto p = std::make_shared<SlotMachinePlayer>();
            p->playerId = id;
            g->players.push_back(p);
        }
        return g;
    }
    // ageMs dates the list back from the fake clock's present, so 300,001 makes it just over five
    // minutes old.
    std::shared_ptr<GameList> listOf(std::vector<std::shared_ptr<SlotGameSummary>> list, double ageMs = 0) {
        auto made = std::make_shared<GameList>();
        made->age = Date{static_cast<double>(clock->wallClockMs()) - ageMs};
        made->games = std::move(list);
        return made;
    }
    // One second on the clock, and the scheduler's frames until the card's next tick.
    void second() {
        // The clock moves before the frames run, so the tick that fires in them already sees the
        // later time.
        clock->advance(1000);
        // Covers one tick and not two, which the tests that count asks rely on.
        step(11);
    }
    std::string labelText(const char* group) { return page->getLabelFromGroup(group, 0)->text(); }
    double barWidth() { return page->getControlFromGroup("TimerBarFill", 0)->width(); }

    std::shared_ptr<OpenGames> games = std::make_shared<OpenGames>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(1'700'000'000'000);
    std::shared_ptr<PopupSignal> showStore = std::make_shared<PopupSignal>();
    std::shared_ptr<LobbyPageView> page;
    std::unique_ptr<JoinCounting> controllerHeld;
    Lines sent;
};

TEST_F(SlotsTournamentMediatorTest, the_card_type_table_builds_this_card_for_tournament_machines) {
    // The card is built but not supplied or set up, since only its type matters here.
    auto made = lobby::LobbyCardTypes::shared().make("SlotsTournament", page, 0, machine());
    EXPECT_TRUE(dynamic_cast<lobby::SlotsTournamentMediator*>(made.get()));
}

TEST_F(SlotsTournamentMediatorTest, set_up_shows_the_terms_the_first_four_prizes_and_the_face) {
    struct Case {
        const char* what;
        std::vector<double> prizes;
        std::vector<bool> rows;
        std::vector<double> shown;
        const char* number;
        const char* word;
    };
    // The number is scaled by size: 600 + 399 = 999 stays plain without a word, 500 + 300 + 150 +
    // 50 = 1000 becomes "1" THOUSAND, and 2,000,000 + 500,000 becomes "2.5" MILLION. A place
    // without a prize has its row hidden and its odometer at 0; fifth and sixth places have no row
    // at all.
    const Case cases[] = {
        {"two places", {600, 399}, {true, true, false, false}, {600, 399, 0, 0}, "999", ""},
        {"four places", {500, 300, 150, 50}, {true, true, true, true}, {500, 300, 150, 50}, "1", "THOUSAND"},
        {"six places", {1000, 300, 150, 50, 40, 30}, {true, true, true, true}, {1000, 300, 150, 50}, "1.5", "THOUSAND"},
        {"a quarter million", {250'000}, {true, false, false, false}, {250'000, 0, 0, 0}, "250", "THOUSAND"},
        {"millions", {2'000'000, 500'000}, {true, true, false, false}, {2'000'000, 500'000, 0, 0}, "2.5", "MILLION"},
    };
    const char* rows[] = {"FirstPrizeRow", "SecondPrizeRow", "ThirdPrizeRow", "FourthPrizeRow"};
    const char* labels[] = {"FirstPrizeLabel", "SecondPrizeLabel", "ThirdPrizeLabel", "FourthPrizeLabel"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& controller = setUp(machine(c.prizes));
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(page->getControlFromGroup(rows[p], 0)->visible(), c.rows[static_cast<std::size_t>(p)]) << p;
            EXPECT_EQ(page->getOdometerFromGroup(labels[p], 0)->value(), c.shown[static_cast<std::size_t>(p)]) << p;
        }
        EXPECT_EQ(labelText("MaxPrizeLabel"), c.number);
        EXPECT_EQ(labelText("PrizeDenomLabel"), c.word);
        EXPECT_EQ(labelText("PrizeDenomShadow"), c.word);
        EXPECT_EQ(controller.buyInAmount()->value(), 1000);
        EXPECT_EQ(controller.maxPlayers()->value(), 6);
        EXPECT_EQ(controller.minPlayers()->value(), 2);
        EXPECT_EQ(controller.numberOfSpins()->value(), 50);
        const auto icon = page->getTexture("TC_Theme201");
        // Both faces carry the machine's picture, so a flip does not change the icon.
        for (const char* group : {"FrontGameIcon", "BackGameIcon"})
            EXPECT_EQ(std::static_pointer_cast<ui::ImageLoader>(page->getControlFromGroup(group, 0))->source(), icon);
        EXPECT_TRUE(controller.front()->visible());
        EXPECT_FALSE(controller.back()->visible());
        EXPECT_TRUE(controller.buyIn()->visible());
        // Clears the slot before the next case sets up a new controller on it.
        controller.onTearDown();
    }
}

TEST_F(SlotsTournamentMediatorTest, the_open_game_with_the_most_humans_is_offered_and_the_current_list_wins) {
    slotsPlayer->setPlayerId(std::string("me"));
    // Closing at 60 s before the end; a fresh game has its full ten minutes.
    games->available = listOf({game(1, 3, 300'000), game(2, 5, 300'000), game(3, 9, 59'999) /* closed */,
                               game(4, 8, 300'000, {}, 202) /* another machine */, game(5, 4, std::nullopt)});
    auto& controller = setUp();
    ASSERT_TRUE(controller.selection());
    // Game 2 wins with 5 humans over 3 in game 1 and 4 in game 5. Game 3 has 9 but is one
    // millisecond past the close, and game 4 has 8 but belongs to machine 202.
    EXPECT_EQ(controller.selection()->gameId, 2);
    EXPECT_EQ(labelText("JoinLabel"), "JOIN");

    // The player's own game in the current list, with more humans by now and a seat.
    games->current = listOf({game(1, 7, 300'000, {"me"})});
    // Game 1 is now in both lists, with 3 humans in the available one and 7 in the current one.
    // The current summary replaces the other, and with it game 1 overtakes game 2.
    controller.updateTournamentSelection();
    EXPECT_EQ(controller.selection()->gameId, 1);
    EXPECT_EQ(controller.selection()->humanPlayerCount, 7) << "the current list's summary";
    // The join label is written by the tick, so the new seat is read from it only after a second
    // has passed.
    second();
    EXPECT_EQ(labelText("JoinLabel"), "REJOIN");

    games->available = listOf({game(6, 1, 61'000)});  // exactly at the close at the tick: still open
    // Without this, game 1 in the current list would still beat game 6 with its 7 humans to 1.
    games->current.reset();
    // Takes a second off the 61,000 ms, leaving exactly the 60 s of the close. A game shuts only
    // below that, so game 6 can still be offered.
    second();
    EXPECT_EQ(controller.selection()->gameId, 6) << "a new list is taken at the tick";
}

TEST_F(SlotsTournamentMediatorTest, the_tick_sets_bar_and_timers_and_asks_when_needed) {
    struct Case {
        const char* what;
        int32_t duration;
        std::optional<double> endInMs;  // none: no open game
        double ageMs;
        bool hasList;
        double width;
        const char* timer;
        bool asks;
    };
    // The bar runs from 53.72 to 252.72, so a game with 300 of its 600 seconds left gets 53.72 +
    // 199 × 0.5 = 153.22. More time than the length keeps the bar at full width while the timer
    // shows the real 00:15:00. A length of zero or less also gives a full bar, with the timer at
    // zero.
    const Case cases[] = {
        {"no list yet: a fresh tournament", 600, std::nullopt, 0, false, 252.72, "00:10:00", true},
        {"no open game", 600, std::nullopt, 0, true, 252.72, "00:10:00", false},
        {"half way", 600, 300'000, 0, true, 53.72 + 99.5, "00:05:00", false},
        {"list five minutes old", 600, 300'000, 300'000, true, 53.72 + 99.5, "00:05:00", false},
        {"list older than five minutes", 600, 300'000, 300'001, true, 53.72 + 99.5, "00:05:00", true},
        {"longer than the length", 600, 900'000, 0, true, 252.72, "00:15:00", false},
        {"no length", 0, std::nullopt, 0, true, 252.72, "00:00:00", false},
        {"a negative length", -5, std::nullopt, 0, true, 252.72, "00:00:00", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        games->available.reset();
        // No list and an empty list are different cases: without a list the card asks for one,
        // while an empty list is an answer and brings no ask.
        if (c.hasList) games->available = listOf(c.endInMs ? std::vector{game(1, 2, *c.endInMs)} : std::vector<std::shared_ptr<SlotGameSummary>>{}, c.ageMs);
        games->asks = 0;
        // A close of 0 keeps the closing rule out of this test, so an ask can come only from a
        // list that is absent or too old.
        auto& controller = setUp(machine({100}, c.duration, 0));
        // No second has passed yet: set-up itself already fills in the bar and timers and decides
        // whether to ask.
        EXPECT_NEAR(barWidth(), c.width, 1e-9);
        EXPECT_TRUE(std::isfinite(barWidth()));
        EXPECT_EQ(labelText("FrontTimerLabel"), c.timer);
        EXPECT_EQ(labelText("BackTimerLabel"), c.timer);
        // The age limit is exclusive: a list of exactly 300,000 ms is kept, one of 300,001 ms
        // brings an ask.
        EXPECT_EQ(games->asks, c.asks ? 1 : 0);
        EXPECT_EQ(games->withCallbacks, 0);
        controller.onTearDown();
    }
}

TEST_F(SlotsTournamentMediatorTest, while_the_offered_game_is_closing_the_card_asks_every_second_until_the_list_changes) {
    // Half a second above the 60 s close, so set-up finds the game still open and the first tick
    // finds it closing.
    games->available = listOf({game(1, 2, 60'500)});
    auto& controller = setUp(machine({100}, 600, 60));
    EXPECT_EQ(controller.selection()->gameId, 1);
    EXPECT_EQ(games->asks, 0);
    second();
    EXPECT_EQ(games->asks, 1) << "59.5 s left: below the close";
    games->busy = true;  // refused silently; the next tick asks again
    second();
    // The fake counts the call even while busy, so the 2 shows that the card kept asking and did
    // not give up after the refusal.
    EXPECT_EQ(games->asks, 2);
    games->busy = false;
    games->available = listOf({game(2, 1, 500'000)});
    second();
    EXPECT_EQ(controller.selection()->gameId, 2);
    // Read here and not fixed to a number, which leaves open whether the tick that took the new
    // list still asked once. From then on the count must stand still.
    const int asked = games->asks;
    second();
    EXPECT_EQ(games->asks, asked);
}

TEST_F(SlotsTournamentMediatorTest, a_touch_joins_the_offered_game_a_new_tournament_or_opens_the_store) {
    struct Case {
        const char* what;
        double chips;
        bool openGame;
        bool seated;
        Lines sent;
        int joins;
        bool store;
    };
    // A buy-in of 1000 makes 1000 chips enough and 999 one too few. A player already seated gets
    // back in with 10 chips. With no open game the page announces the spec, not a game id, and
    // that still counts as a join.
    const Case cases[] = {
        {"enough chips", 1000, true, false, {"game 201 7"}, 1, false},
        {"seated with too few chips", 10, true, true, {"game 201 7"}, 1, false},
        {"no open game", 5000, false, false, {"spec 201"}, 1, false},
        {"too few chips", 999, true, false, {}, 0, true},
    };
    slotsPlayer->setPlayerId(std::string("me"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        slotsPlayer->setChips(c.chips);
        games->available = c.openGame ? listOf({game(7, 1, 300'000, c.seated ? std::vector<std::string>{"me"} : std::vector<std::string>{})})
                                      : listOf({});
        auto& controller = setUp();
        // Drops whatever set-up may have sent, so only the touch is compared.
        sent.clear();
        controller.onSelection();
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(controller.joins, c.joins);
        // The store request waits in the popup queue: the check above finds nothing sent, and
        // lifting the pause sends the signal. In the joining cases nothing is queued, so the list
        // stays as it was.
        popups->setPaused(false);
        EXPECT_EQ(sent, c.store ? Lines{"ShowStoreSignal"} : c.sent);
        // Empties the queue before pausing again, so a popup from this case cannot hold up or add
        // to the next.
        popups->clear();
        popups->setPaused(true);
        controller.onTearDown();
    }
}

TEST_F(SlotsTournamentMediatorTest, the_switch_buttons_flip_the_card_through_the_page) {
    auto& controller = setUp();
    controller.onFrontSwitch();
    // The flip takes a few frames, so the faces are read only after them.
    step(3);
    EXPECT_FALSE(controller.front()->visible());
    EXPECT_TRUE(controller.back()->visible());
    controller.onBackSwitch();
    step(3);
    EXPECT_TRUE(controller.front()->visible());
    EXPECT_FALSE(controller.back()->visible());
}

TEST_F(SlotsTournamentMediatorTest, tear_down_and_a_page_change_stop_the_tick_for_good) {
    auto& controller = setUp();
    second();
    EXPECT_EQ(games->asks, 2) << "no list: it asks at set-up and at every tick";
    // A page change ends the tick for good: there is still no list, so a running tick would ask
    // again in each of the two seconds below.
    controller.onPageChanged();
    second();
    second();
    EXPECT_EQ(games->asks, 2);

    auto& next = setUp();
    // The new card's set-up adds the third ask; the replaced one adds none.
    EXPECT_EQ(games->asks, 3);
    // Emptied here so that the check below sees only the tear-down's picture.
    missingTextures();
    next.onTearDown();
    // Prize places are counted from 1, not from 0.
    for (int place = 1; place <= 4; ++place) EXPECT_EQ(next.prizeAmount(place)->value(), 0) << place;
    EXPECT_EQ(next.buyInAmount()->value(), 0);
    EXPECT_FALSE(next.front()->visible());
    EXPECT_FALSE(next.back()->visible());
    EXPECT_FALSE(next.buyIn()->visible());
    EXPECT_EQ(missingTextures(), Lines{"TC_ComingSoon"}) << "the base's tear-down picture";
    controllerHeld.reset();  // dropped with a tick pending
    // With no list to be found, a tick that outlived the controller would run here and raise the
    // count to 4.
    second();
    EXPECT_EQ(games->asks, 3);
}

}  // namespace
}  // namespace lumi::testing
