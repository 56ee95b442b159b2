/*
 * Opens a lobby in the shared bed and checks how its mediator arrives, scrolls to a card, switches
 * between the main and the tournament list, pages, and launches a game. Settings, overrides,
 * missing parts and the device profile are set before open(), because the arrival reads them.
 * After that a test dispatches a signal or presses a button, moves time on with step(), and
 * compares the recorded log lines, the launched steps and the state of the list. Two parameterized
 * fixtures run the same body over tables of sections and of routes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "lobby/mediator/lobby/LobbyMediator.h"
#include "server/dataModel/LobbyData.h"
#include "support/LobbyBed.h"

namespace lumi::testing {
namespace {

// Adds a page-change counter to the bed. The counter belongs to one test, as the framework builds
// a new fixture for each.
class LobbyMediatorTest : public LobbyBed {
protected:
    std::shared_ptr<DisplayObject> control(const std::string& name) { return lobby->getControl(name); }
    // Subscribes on the first call, so changes during open() are not counted unless it was called
    // earlier. Tests therefore take a first reading as "before" and compare later readings with
    // it; without that first call a later change would be missed.
    int pageChanges() {
        if (!counting_) {
            counting_ = true;
            connections.push_back(lobby->pageChangedSignal()->add([this](const ValueList&) { ++pageChanges_; }));
        }
        return pageChanges_;
    }
    bool counting_ = false;
    int pageChanges_ = 0;
};

TEST_F(LobbyMediatorTest, arrival_runs_in_order_and_ends_with_the_loading_screen_hidden) {
    open();
    ASSERT_TRUE(lobby->isLoaded());
    // The whole log is compared, so both the order of the lines and the absence of others count.
    // Hiding the loading screen must stay last.
    EXPECT_EQ(log, (Lines{"Lobby/load/elapsed/-/timer=1100", "hud hideBackButton", "hud showMoreSlots",
                          "getAvailableTournaments", "getCurrentStates", "hud onFirstStart", "GameInteractiveSignal",
                          "HideLoadingViewSignal"}));
    auto m = mediator();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->showingMain());
    // "Featured" and the "Talls" pages of two: 101 102, 103 104, 105.
    ASSERT_EQ(m->mainList().size(), 4u);
    EXPECT_EQ(m->mainList()[0]->_type, "Featured");
    EXPECT_EQ(m->mainList()[3]->specs.size(), 1u);
    // The indicator and the list's data provider are filled separately, and both must agree with
    // the four pages of the main list.
    EXPECT_EQ(lobby->pageIndicator()->pageCount(), 4);
    EXPECT_EQ(lobby->list()->dataProvider()->length(), 4);
    // The main list rests at 370, its lowest position, and not at 0; the tournament list uses 0
    // for both.
    EXPECT_DOUBLE_EQ(lobby->list()->horizontalScrollPosition(), 370);
    EXPECT_TRUE(lobby->viewProcessManager()->hasAnimation("OnShow"));
}

// The override asks for a page type the bundle lacks. Its two ids still fill one "Talls" page of
// two, which with the featured page makes two pages. The error must not stop the arrival, or the
// loading screen would stay up.
TEST_F(LobbyMediatorTest, a_missing_page_type_is_reported_and_the_arrival_still_ends) {
    settings->slotsLobbySpecIds = mainIds;
    auto override = std::make_shared<LobbyData>();
    override->style = std::string("Wide");
    override->slotIDs = {102, 103};
    slotsPlayer->setLobbyData(override);
    open();
    EXPECT_EQ(only("HideLoadingViewSignal").size(), 1u);
    EXPECT_EQ(lobbyErrors(), (Lines{"Type \"Wide\" not defined in \"Pages.json\"."}));
    ASSERT_EQ(mediator()->mainList().size(), 2u) << "the override's ids on \"Talls\"";
    EXPECT_EQ(mediator()->mainList()[1]->_type, "Talls");
}

// One arrival: the section and card passed to open(), and what must show afterwards. A specId of
// -1 means no card, an absent section means none was given, and an empty box list means no message
// box may appear.
struct SectionCase {
    const char* name;
    std::optional<std::string> section;
    int32_t specId;
    bool tournaments;
    Lines box;
    double position;
    // The click block after the scroll to a card: played in and out (0.25), or never (1).
    double clickBlock;
};

class LobbySectionTest : public LobbyMediatorTest, public ::testing::WithParamInterface<SectionCase> {};

// The same body serves rows with and without a card. An unknown card such as 999 must behave like
// no card: the list stays at 370 and the click block is never played.
TEST_P(LobbySectionTest, the_section_and_the_card_given_at_construction) {
    const SectionCase& c = GetParam();
    open(c.section, c.specId);
    // Gives the scroll and the click block's animation time to end before the position and the
    // alpha are read.
    step(8);
    EXPECT_EQ(mediator()->showingTournaments(), c.tournaments);
    EXPECT_EQ(only("box"), c.box);
    EXPECT_DOUBLE_EQ(lobby->list()->horizontalScrollPosition(), c.position);
    EXPECT_NEAR(lobby->getControl("ClickBlock")->alpha(), c.clickBlock, 1e-9);
    // Only the SIT_FAILED rows get here; for them the line compared above has already shown that a
    // box was recorded, so the first entry exists.
    if (!c.box.empty()) {
        const auto& box = *boxes[0];
        EXPECT_EQ(box.messageBoxType, "SCROLL_TEXT");
        EXPECT_EQ(box.message, "COULD NOT JOIN GAME! PLEASE TRY AGAIN.");
        EXPECT_EQ(box.button1Text, "OK");
        EXPECT_TRUE(box.callbackAction1.isNullish());
        EXPECT_FALSE(popups->waitingForModalPopup()) << "not through the pop-up queue";
    }
}

// Card 104 is the second of two on page 2: 2·1200 + 600 − 600 + 300; card 103 the first of
// them: 2·1200 + 0 − 600 + 300. The featured card (page 0, the first of three) lies below the
// main list's lowest position, and the tournament card is the only one of its page.
INSTANTIATE_TEST_SUITE_P(
    Sections, LobbySectionTest,
    ::testing::Values(SectionCase{"none", std::nullopt, -1, false, {}, 370, 1},
                      SectionCase{"front", "FRONT", -1, false, {}, 370, 1},
                      SectionCase{"front_card", "FRONT", 104, false, {}, 2700, 0.25},
                      SectionCase{"front_first_card_of_a_page", "FRONT", 103, false, {}, 2100, 0.25},
                      SectionCase{"featured_card", "FRONT", 101, false, {}, 370, 0.25},
                      SectionCase{"more_games", "MORE_GAMES", -1, false, {}, 370, 1},
                      SectionCase{"tournaments", "TOURNAMENTS", -1, true, {}, 0, 1},
                      SectionCase{"tournaments_card", "TOURNAMENTS", 106, true, {}, 0, 0.25},
                      SectionCase{"sit_failed", "SIT_FAILED", -1, false, {"box SORRY!"}, 370, 1},
                      SectionCase{"sit_failed_card", "SIT_FAILED", 104, false, {"box SORRY!"}, 2700, 0.25},
                      SectionCase{"unknown_card", "FRONT", 999, false, {}, 370, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Asking for the section already shown must not rebuild the list. The first dispatch, without a
// card, has no effect on the page; the second only scrolls to card 104, from 370 to 2700.
TEST_F(LobbyMediatorTest, front_while_the_main_list_shows_changes_nothing_but_the_card) {
    open();
    const int before = pageChanges();
    goToLobby->dispatch(Value("FRONT"), Value(-1));
    EXPECT_EQ(pageChanges(), before);
    goToLobby->dispatch(Value("FRONT"), Value(104));
    EXPECT_EQ(pageChanges(), before) << "no page-changed signal, no scroll reset";
    // Dispatching does not change the block at once; its alpha moves only with the steps that
    // follow.
    EXPECT_EQ(lobby->getControl("ClickBlock")->alpha(), 1);
    step(3);
    EXPECT_NEAR(lobby->getControl("ClickBlock")->alpha(), 0.75, 1e-9) << "the click block while it scrolls";
    // Page starts are 1200 apart, so 2700 lies between 2400 and 3600. Snapping is off while the
    // list travels to such a position and comes back on once it has arrived.
    EXPECT_FALSE(lobby->list()->snapToPages());
    step(4);
    EXPECT_DOUBLE_EQ(lobby->list()->horizontalScrollPosition(), 2700);
    EXPECT_TRUE(lobby->list()->snapToPages()) << "snapping on again 0.5 s later";
    step(3);
    EXPECT_NEAR(lobby->getControl("ClickBlock")->alpha(), 0.25, 1e-9);
}

// One way to choose a game: the signal to dispatch on the bed, and the play steps it must start.
// In a step line the first number is the machine and the second the game, with -1 for no
// particular game. An empty list means nothing may launch.
struct RouteCase {
    const char* name;
    std::function<void(LobbyBed&)> choose;
    Lines steps;
};

class LobbyRouteTest : public LobbyMediatorTest, public ::testing::WithParamInterface<RouteCase> {};

// The launch body runs in the frame after the choice, so one step() is needed before the steps are
// compared.
TEST_P(LobbyRouteTest, a_choice_starts_the_play_step_of_the_first_map_holding_the_id) {
    open();
    GetParam().choose(*this);
    step();
    EXPECT_EQ(steps, GetParam().steps);
}

// The id decides the route, not the signal that carried it. The video poker signal with slot id
// 103 starts PlaySlots, and a game number is kept for tournament machine 106 ("106 9") but dropped
// for plain machine 102 ("102 -1"). Blackjack is the exception here: its signal carries a theme
// and no id.
INSTANTIATE_TEST_SUITE_P(
    Routes, LobbyRouteTest,
    ::testing::Values(
        RouteCase{
            "card", [](LobbyBed& b) { b.lobby->specSelectedSignal()->dispatch(Value(102)); }, {"PlaySlots 102 -1"}},
        RouteCase{"machine_ignores_game",
                  [](LobbyBed& b) { b.lobby->gameSelectedSignal()->dispatch(Value(102), Value(9)); },
                  {"PlaySlots 102 -1"}},
        RouteCase{"tournament_game",
                  [](LobbyBed& b) { b.lobby->gameSelectedSignal()->dispatch(Value(106), Value(9)); },
                  {"PlaySlots 106 9"}},
        RouteCase{"go_to_game", [](LobbyBed& b) { b.goToGame->dispatch(Value(106), Value(-1)); }, {"PlaySlots 106 -1"}},
        RouteCase{"video_poker_signal_on_a_slot_id",
                  [](LobbyBed& b) { b.named["PlayVideoPokerSignal"]->dispatch(Value(103)); },
                  {"PlaySlots 103 -1"}},
        RouteCase{"blackjack_theme",
                  [](LobbyBed& b) { b.named["PlayBlackjackSignal"]->dispatch(Value("Vegas")); },
                  {"PlayBlackjack Vegas"}},
        RouteCase{"later_client_machine", [](LobbyBed& b) { b.goToGame->dispatch(Value(107), Value(-1)); }, {}},
        RouteCase{"twice_in_one_frame",
                  [](LobbyBed& b) {
                      // The first choice already marks the mediator as leaving, so the second one
                      // in the same frame is ignored and only 101 starts.
                      b.goToGame->dispatch(Value(101), Value(-1));
                      b.lobby->specSelectedSignal()->dispatch(Value(102));
                  },
                  {"PlaySlots 101 -1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An id found in no card map must leave the mediator usable: it reports the error, does not enter
// the exiting state, and so accepts the next choice.
TEST_F(LobbyMediatorTest, an_unknown_id_is_logged_and_a_later_choice_still_launches) {
    slotsPlayer->ftue = true;
    open();
    log.clear();
    lobby->specSelectedSignal()->dispatch(Value(999));
    step();
    EXPECT_EQ(lobbyErrors(), (Lines{"Could not figure out class for specId \"999\"."}));
    // The click is still counted in the first-time funnel, as ftue was set before open(). No
    // spinner line follows, which shows that the launch never began.
    EXPECT_EQ(log, (Lines{"Funnel/ftue/card_clicked/999/counter=1"}));
    EXPECT_FALSE(mediator()->exiting());
    lobby->specSelectedSignal()->dispatch(Value(101));
    step();
    EXPECT_EQ(steps, (Lines{"PlaySlots 101 -1"}));
}

// A launch has two halves. Inside the dispatch the pop-up queue is emptied, the spinner shown and
// the mediator marked as exiting; in the next frame the loading view comes up, the play step
// starts and the lobby leaves the stage.
TEST_F(LobbyMediatorTest, launch_clears_the_queue_shows_the_spinner_and_leaves_next_frame) {
    open();
    popups->enqueue("ShowStore", [](const std::function<void()>&) {});
    popups->enqueue("ShowBank", [](const std::function<void()>&) {});
    log.clear();
    std::weak_ptr<LobbyView> weak = lobby;
    lobby->specSelectedSignal()->dispatch(Value(101));
    EXPECT_FALSE(popups->isInQueue("ShowStore"));
    EXPECT_FALSE(popups->isInQueue("ShowBank"));
    EXPECT_EQ(log, (Lines{"ShowSpinnerSignal"}));
    EXPECT_TRUE(mediator()->exiting());
    // Drops the test's own reference, so that only the program's owners can keep the view alive.
    // The weak pointer then accepts either outcome: a view already destroyed, or one that is
    // merely off the stage.
    lobby.reset();
    step();
    EXPECT_EQ(log, (Lines{"ShowSpinnerSignal", "ShowLoadingViewSignal", "step PlaySlots 101 -1"}));
    EXPECT_FALSE(weak.lock() && weak.lock()->stage()) << "the lobby left the stage";
    EXPECT_EQ(LobbyView::instance(), nullptr);
    EXPECT_TRUE(sounds->getMiniSoundManager("Music")) << "only the music player stays";
}

// The lobby is torn down between the two halves of a launch. The body left waiting for the next
// frame must notice this and start neither the loading view nor a play step.
TEST_F(LobbyMediatorTest, a_restart_before_the_launch_body_leaves_it_nothing_to_do) {
    open();
    lobby->specSelectedSignal()->dispatch(Value(101));
    layers->layerRemoveChildren("game", 0, -1, Dispose::Yes);
    lobby.reset();
    step(2);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(only("ShowLoadingViewSignal").empty());
}

// Goes to the tournaments, asks for them again, then returns with the back button. Each real
// switch must undo what the other did: the HUD buttons, the lowest scroll position (370 or 0), and
// the backdrop and drapes, whose alpha goes from 1 back to 0.
TEST_F(LobbyMediatorTest, switching_to_the_tournaments_and_back) {
    open();
    const int before = pageChanges();
    log.clear();
    named["GoToTournamentsSignal"]->dispatch();
    step(3);
    EXPECT_EQ(pageChanges(), before + 1);
    EXPECT_EQ(only("hud"), (Lines{"hud showBackButton", "hud hideMoreSlots", "hud showTournament"}));
    EXPECT_EQ(lobby->pageIndicator()->pageCount(), 1);
    EXPECT_DOUBLE_EQ(lobby->list()->horizontalScrollPosition(), 0);
    EXPECT_DOUBLE_EQ(lobby->list()->minHorizontalScrollPosition(), 0);
    EXPECT_DOUBLE_EQ(control("BKG_SlotsTournament")->alpha(), 1);
    EXPECT_DOUBLE_EQ(control("Drapes_SlotsTournament")->alpha(), 1);
    log.clear();
    named["GoToTournamentsSignal"]->dispatch();
    EXPECT_TRUE(only("hud").empty()) << "the list shown: nothing";
    press(hud->backButton());
    step(3);
    EXPECT_EQ(only("hud"), (Lines{"hud hideBackButton", "hud showMoreSlots", "hud hideTournament"}));
    EXPECT_DOUBLE_EQ(lobby->list()->minHorizontalScrollPosition(), 370);
    EXPECT_DOUBLE_EQ(lobby->list()->horizontalScrollPosition(), 370);
    EXPECT_EQ(lobby->pageIndicator()->selectedIndex(), 0);
    EXPECT_DOUBLE_EQ(control("BKG_SlotsTournament")->alpha(), 0);
    EXPECT_DOUBLE_EQ(control("Drapes_SlotsTournament")->alpha(), 0);
}

// The layout may lack the tournament backdrop, and the HUD its buttons. The switch has to pass
// over the missing controls and still show the list with card 106.
TEST_F(LobbyMediatorTest, without_backdrop_or_hud_buttons_the_switch_still_runs) {
    parts.backdrop = false;
    parts.hudButtons = false;
    open();
    goToLobby->dispatch(Value("TOURNAMENTS"), Value(106));
    step(8);
    EXPECT_TRUE(mediator()->showingTournaments());
    EXPECT_DOUBLE_EQ(lobby->list()->horizontalScrollPosition(), 0) << "the only card is centred at 0";
}

// Follows the page index through three ways of paging: arrows, the HUD's button and the indicator
// itself. With four pages the index runs from 0 to 3, and the arrow that would lead past an end is
// hidden.
TEST_F(LobbyMediatorTest, paging_with_the_arrows_and_the_more_slots_button) {
    useWebProfile();
    open();
    step();
    auto& list = *lobby->list();
    auto& indicator = *lobby->pageIndicator();
    EXPECT_EQ(list.horizontalPageIndex(), 0);
    press(lobby->rightButton());
    step();
    EXPECT_EQ(list.horizontalPageIndex(), 1);
    EXPECT_EQ(indicator.selectedIndex(), 1);
    EXPECT_TRUE(lobby->leftButton()->visible());
    EXPECT_TRUE(lobby->rightButton()->visible());
    // Three presses without a frame between them must add up: from page 1 they go to 2 and 3, and
    // the third has no page left. If each press started from the page still on screen, the list
    // would end on 2.
    press(hud->moreSlotsButton());
    press(hud->moreSlotsButton());
    press(hud->moreSlotsButton());
    step();
    EXPECT_EQ(list.horizontalPageIndex(), 3) << "the last page stays";
    EXPECT_EQ(indicator.selectedIndex(), 3);
    EXPECT_FALSE(lobby->rightButton()->visible());
    press(lobby->leftButton());
    step();
    EXPECT_EQ(indicator.selectedIndex(), 2);
    // Paging also works the other way round: setting the indicator moves the list.
    indicator.setSelectedIndex(0);
    step();
    EXPECT_EQ(list.horizontalPageIndex(), 0);
    EXPECT_FALSE(lobby->leftButton()->visible());
}

// The position 2400 is the start of page 2, at 1200 a page. The steps cover the one-second scroll
// and a little more, so the last page check has run when the indicator is read.
TEST_F(LobbyMediatorTest, one_page_check_at_a_time_while_the_list_scrolls) {
    open();
    lobby->list()->scrollToPosition(2400, 0, 1.0);
    int checks = 0;
    auto& scheduler = *lobby->viewProcessManager();
    // Every frame of the motion raises "scroll"; at most one check waits at a time.
    for (int i = 0; i < 12; ++i) {
        step();
        // The scheduler's profile is text, so waiting checks are counted by how often their name
        // occurs in it.
        const std::string scheduled = scheduler.profile();
        int waiting = 0;
        for (std::size_t at = scheduled.find("pageCheck"); at != std::string::npos;
             at = scheduled.find("pageCheck", at + 1))
            ++waiting;
        checks = std::max(checks, waiting);
    }
    // The peak must be exactly 1: 2 would mean that checks pile up, and 0 that no check was ever
    // seen waiting.
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(lobby->pageIndicator()->selectedIndex(), 2);
}

}  // namespace
}  // namespace lumi::testing
