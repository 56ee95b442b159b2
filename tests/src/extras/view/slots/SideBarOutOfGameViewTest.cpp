// The side bar's carousel of the player's tournaments: when it asks for them, the pages it
// builds and prunes, the selected page's icon, countdown and game, the paging poll, the
// slides and the level lock, and the pages' rows.
#include "extras/view/slots/SideBarOutOfGameView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "extras/view/slots/Column.h"
#include "extras/view/slots/ColumnData.h"
#include "extras/view/slots/ColumnRenderer.h"
#include "extras/view/slots/MyTournamentsView.h"
#include "platform/event/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/ToggleButton.h"
#include "platform/ui/ValidationQueue.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "src/extras/support/SideBarContentBed.h"

namespace lumi::testing {
namespace {

// The lobby's pop-up of results, noting the refreshes it is asked for.
class RefreshCounter : public MyTournamentsView {
public:
    // Only notes the flag; the base is not called, so no results are fetched or shown by the
    // pop-up here.
    void onRefresh(bool sync) override { refreshes.push_back(sync); }
    // One entry per call, in call order, holding the sync flag it came with.
    std::vector<bool> refreshes;
};

// Adds to the shared bed the ways to reach the carousel's pages: their data through the list's
// provider, their rows through its renderers.
class SideBarOutOfGameViewTest : public SideBarContentBed {
protected:
    // Unchecked cast: valid only where the bar holds the carousel, so not after opening at machine
    // 8.
    SideBarOutOfGameView& carousel() { return static_cast<SideBarOutOfGameView&>(*bar->content()); }
    // Opens at an ordinary machine and answers the first request with the games.
    void openWith(std::vector<std::shared_ptr<SlotGameSummary>> games) {
        open(7);
        ASSERT_TRUE(bar->isLoaded());
        // Set-up has to come first, since its request is the one answered here. The steps after it
        // let the pages be built before a test reads them.
        listing->answerCurrent(gameList(std::move(games)));
        step(2);
    }
    // The game ids in page order. A list without a data provider gives an empty vector, just as
    // one with no pages does.
    std::vector<int32_t> pageGames() {
        std::vector<int32_t> out;
        const auto& data = carousel().list()->dataProvider();
        for (int i = 0; data && i < data->length(); ++i) out.push_back(data->getItemAt(i)->asHost<ColumnData>()->summary->gameId);
        return out;
    }
    // Null when no renderer stands at that index, or when the renderer has no column. Renderers
    // come with the list's validation, so settle() goes first.
    std::shared_ptr<Column> shownColumn(int index) {
        for (const auto& renderer : carousel().list()->itemRenderers()) {
            if (renderer->index() == index) return static_cast<ColumnRenderer&>(renderer->control()).column();
        }
        return nullptr;
    }
    std::shared_ptr<DisplayObject> control(const char* name) { return bar->getControl(name, true); }
    // Validation and steps take turns, so that work one of them leaves behind is picked up in the
    // next round.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            ui::ValidationQueue::forStage(*stage)->validate();
            step();
        }
    }
};

TEST_F(SideBarOutOfGameViewTest, set_up_always_asks_and_a_new_answer_gives_a_page_per_running_seat_in_list_order) {
    listing->current = gameList({game(7, 1, 60'000)});  // fresh, yet set-up asks
    open(-1);
    EXPECT_EQ(listing->currentAsks, 1);
    // The listing already holds game 1, yet it makes no page: only the answer to the carousel's
    // own request does.
    EXPECT_EQ(carousel().pageCount(), 0) << "the pages wait for the answer";
    EXPECT_TRUE(control("NoTourneys")->visible());
    // A page needs a known machine and strictly more than zero time left: 24 at 0 ms goes just
    // like 25 at -1000 ms, which leaves 21 and 26.
    listing->answerCurrent(gameList({game(8, 21, 60'000), game(8, 22, std::nullopt) /* not started */,
                                     game(99, 23, 60'000) /* unknown machine */, game(7, 24, 0) /* ended now */,
                                     game(7, 25, -1'000), game(7, 26, 3'600'000)}));
    step(2);
    EXPECT_EQ(pageGames(), (std::vector<int32_t>{21, 26}));
    EXPECT_FALSE(control("NoTourneys")->visible());
    EXPECT_TRUE(control("YesTourneys")->visible());
    EXPECT_EQ(carousel().currentTournaments(), listing->current);
}

TEST_F(SideBarOutOfGameViewTest, it_asks_again_at_an_idle_tick_once_the_list_is_a_minute_old_or_missing) {
    // An hour to run, so this page cannot drop out by time while the clock moves about a minute.
    openWith({game(7, 1, 3'600'000)});
    const int asked = listing->currentAsks;
    step(11);
    EXPECT_EQ(listing->currentAsks, asked) << "fresh";
    // The two advances put the list's age at 59 s and then 61 s, on either side of the minute.
    clock->advance(59'000);
    step(11);
    EXPECT_EQ(listing->currentAsks, asked) << "59 s old";
    clock->advance(2'000);
    // The list is already too old here, so the busy flag alone holds the request back; once it
    // clears, the next tick asks.
    listing->asking = true;
    step(11);
    EXPECT_EQ(listing->currentAsks, asked) << "busy: no ask at this tick";
    listing->asking = false;
    step(11);
    EXPECT_EQ(listing->currentAsks, asked + 1);
    listing->answerCurrent(nullptr);  // failed: the pages stay, the next idle tick asks again
    EXPECT_EQ(pageGames(), std::vector<int32_t>{1});
    step(11);
    // A failed answer does not count as a fresh list: the clock has not moved another minute, and
    // still the next tick asks.
    EXPECT_EQ(listing->currentAsks, asked + 2);
}

TEST_F(SideBarOutOfGameViewTest, a_tournament_that_ends_while_shown_goes_at_the_next_tick_and_the_lobby_popup_refreshes) {
    auto popup = std::make_shared<RefreshCounter>();
    popup->setVisible(false);
    // Time left after one second: 0.5 s and 1.5 s, so both short games stay. After two seconds
    // game 1 is at -0.5 s and goes; after three, game 2 is.
    openWith({game(7, 1, 1'500), game(8, 2, 2'500), game(8, 3, 3'600'000)});
    EXPECT_EQ(pageGames(), (std::vector<int32_t>{1, 2, 3}));
    clock->advance(1'000);
    step(11);
    EXPECT_EQ(pageGames(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_TRUE(popup->refreshes.empty());
    clock->advance(1'000);
    step(11);
    EXPECT_EQ(pageGames(), (std::vector<int32_t>{2, 3}));
    // A single refresh, with sync true, although several ticks have passed: it goes with a page
    // being dropped and not with the tick.
    EXPECT_EQ(popup->refreshes, std::vector<bool>{true});
    popup->setVisible(true);  // a pop-up on screen is left alone
    clock->advance(1'000);
    step(11);
    EXPECT_EQ(pageGames(), std::vector<int32_t>{3});
    EXPECT_EQ(popup->refreshes.size(), 1u);
    // A minute on, the list is old: the carousel asks, and the answer's running games make
    // the pages.
    const int asked = listing->currentAsks;
    clock->advance(60'000);
    step(11);
    EXPECT_EQ(listing->currentAsks, asked + 1);
    // The page held until now had most of an hour left. The answer puts game 3 at 0 ms, and the
    // answer wins, so the last page goes.
    listing->answerCurrent(gameList({game(8, 3, 0)}));
    step(2);
    EXPECT_EQ(carousel().pageCount(), 0);
    EXPECT_TRUE(control("NoTourneys")->visible());
    popup->dispose();
}

TEST_F(SideBarOutOfGameViewTest, the_selected_page_gives_icon_countdown_and_game_and_paging_changes_them_at_once) {
    // 3,724,000 ms is 1 h 2 min 4 s, which one second later reads 01:02:03; 61,000 ms becomes
    // 00:01:00 in the same way.
    openWith({game(8, 31, 3'724'000), game(7, 32, 61'000)});
    settle();
    clock->advance(1'000);
    step(10);  // the tick shows the selected page
    auto icon = std::static_pointer_cast<ui::ImageLoader>(control("GameIcon"));
    EXPECT_TRUE(icon->visible());
    EXPECT_EQ(icon->source(), bar->getTexture("TC_Theme8"));
    EXPECT_EQ(bar->timerLabel()->text(), "01:02:03");
    // Empties what has been sent so far, such as the message of the slide-in at set-up, so that
    // the click's message stands alone.
    takeSent();
    bar->getButton("GoToGameButton", true)->dispatchEventWith(ui::Button::TRIGGERED);
    // The machine id comes first, then the game id of the selected page.
    EXPECT_EQ(takeSent(), Lines{"GoToGame 8 31"});

    carousel().list()->scrollToPageIndex(1, 0, 0);
    // The jump has no duration and no step follows, so icon, countdown and button must all change
    // within the handling of this event.
    carousel().list()->dispatchEventWith(ui::Scroller::SCROLL);
    EXPECT_EQ(icon->source(), bar->getTexture("TC_Theme7"));
    EXPECT_EQ(bar->timerLabel()->text(), "00:01:00");
    bar->getButton("GoToGameButton", true)->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_EQ(takeSent(), Lines{"GoToGame 7 32"});
}

TEST_F(SideBarOutOfGameViewTest, without_pages_the_icon_hides_the_game_button_does_nothing_and_the_countdown_is_the_base_one) {
    // An answer with no games, as opposed to a failed one: the list is there but empty.
    openWith({});
    EXPECT_FALSE(control("GameIcon")->visible());
    takeSent();
    bar->getButton("GoToGameButton", true)->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(bar->timerLabel()->text(), "00:00:00");
}

TEST_F(SideBarOutOfGameViewTest, a_drag_keeps_one_scroll_poll_at_a_time_and_the_tick_chain_stays_one) {
    openWith({game(7, 1, 60'000), game(8, 2, 60'000), game(7, 3, 60'000)});
    settle();
    auto scheduler = bar->viewProcessManager();
    // Counts how often a name occurs in the scheduler's profile text, which shows whether a second
    // process of the same name has been started.
    auto count = [&](std::string_view name) {
        const std::string profile = scheduler->profile();
        int n = 0;
        for (std::size_t at = profile.find(name); at != std::string::npos; at = profile.find(name, at + 1)) ++n;
        return n;
    };
    // A scroll that takes time keeps isScrolling() true over several steps, which the poll needs
    // in order to live on.
    carousel().list()->scrollToPageIndex(2, 0, 1.0);
    step();
    // Fifty events with no step in between: each one finds the poll already waiting and must not
    // add another.
    for (int i = 0; i < 50; ++i) carousel().list()->dispatchEventWith(ui::Scroller::SCROLL);
    EXPECT_TRUE(carousel().list()->isScrolling());
    EXPECT_EQ(count(SideBarOutOfGameView::SCROLL_POLL_NAME), 1);
    for (int i = 0; i < 15; ++i) {
        step();
        // At most one, not exactly one, because the scrolling ends at some step within this loop
        // and the poll ends with it.
        EXPECT_LE(count(SideBarOutOfGameView::SCROLL_POLL_NAME), 1);
        EXPECT_EQ(count(SideBarSubView::TICK_NAME), 1);
    }
    EXPECT_FALSE(carousel().list()->isScrolling());
    step(2);
    EXPECT_EQ(count(SideBarOutOfGameView::SCROLL_POLL_NAME), 0) << "the poll ends with the scrolling";
    // The first and the third page are both of machine 7, so the icon alone could not tell them
    // apart; the page index does.
    EXPECT_EQ(carousel().list()->horizontalPageIndex(), 2);
    EXPECT_EQ(std::static_pointer_cast<ui::ImageLoader>(control("GameIcon"))->source(), bar->getTexture("TC_Theme7"));
}

TEST_F(SideBarOutOfGameViewTest, it_slides_in_at_set_up_and_tells_the_in_game_bar_when_a_slide_in_completes) {
    open(-1);
    auto scheduler = bar->viewProcessManager();
    // out() is false from the start of the slide, while the message waits for its end: nothing has
    // been sent until the steps below have run.
    EXPECT_FALSE(carousel().out());
    EXPECT_TRUE(scheduler->hasAnimation("OnHideOutOfGame"));
    EXPECT_TRUE(takeSent().empty());
    step(5);
    EXPECT_EQ(takeSent(), Lines{"SlideIn"});

    slideOut->dispatch();  // slides out
    EXPECT_TRUE(carousel().out());
    EXPECT_TRUE(scheduler->hasAnimation("OnShowOutOfGame"));
    step(5);
    EXPECT_TRUE(takeSent().empty()) << "sliding out tells nobody";
    slideOut->dispatch();  // already out: slides in
    // No step runs between the two calls, so the slide-in is stopped before it has moved at all.
    slideOut->dispatch();  // and out again before it ends: the slide-in is stopped
    EXPECT_FALSE(scheduler->hasAnimation("OnHideOutOfGame"));
    step(5);
    EXPECT_TRUE(takeSent().empty()) << "a stopped slide-in completes nothing";

    bar->getButton("GoToTournamentsButton", true)->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_FALSE(carousel().out());
    step(5);
    // The button sends its own message at the click; SlideIn follows only when the slide it
    // started has completed.
    EXPECT_EQ(takeSent(), (Lines{"GoToTournaments", "SlideIn"}));
    bar->getButton("GoToTournamentsButton", true)->dispatchEventWith(ui::Button::TRIGGERED);
    step(5);
    EXPECT_EQ(takeSent(), Lines{"GoToTournaments"}) << "already in";
    EXPECT_TRUE(only("Tween name already exists").empty());
}

TEST_F(SideBarOutOfGameViewTest, the_level_lock_switches_the_text_and_the_tournaments_button_at_once) {
    open(-1);
    auto info = bar->getLabel("InfoLabel", true);
    auto button = bar->getButton("GoToTournamentsButton", true);
    struct Row {
        int level;
        const char* text;
        bool button;
    };
    // Without game settings the lock opens at level 5 itself. Level 1 comes last to show that the
    // lock also closes again.
    for (const auto& r : {Row{4, "UNLOCK TOURNAMENTS TO WIN BIG PRIZES!", false},
                          Row{5, "JOIN TOURNAMENTS TO WIN BIG PRIZES!", true},
                          Row{1, "UNLOCK TOURNAMENTS TO WIN BIG PRIZES!", false}}) {
        SCOPED_TRACE(r.level);
        // The level travels with the signal, and the checks follow without a step, so the view
        // must use the value it is handed at once.
        slotsPlayer->onLevelChanged().dispatch(Value(r.level));
        EXPECT_EQ(info->text(), r.text);
        EXPECT_EQ(button->visible(), r.button);
        // The lock covers the way to the tournaments only; the button to a running game stays at
        // each level.
        EXPECT_TRUE(bar->getButton("GoToGameButton", true)->visible());
    }
    // The level comes from the game settings when the static data has them.
    close();
    auto settings = std::make_shared<GameSettings>();
    settings->setId(1);
    settings->tournamentLockedLevel = 8;
    specs->addSpec(settings);
    open(-1);
    // Level 7 would be open under the limit of 5 used above, so the locked text here shows that
    // the limit of 8 from the settings is in force.
    for (const auto& r : {Row{7, "UNLOCK TOURNAMENTS TO WIN BIG PRIZES!", false}, Row{8, "JOIN TOURNAMENTS TO WIN BIG PRIZES!", true}}) {
        SCOPED_TRACE(r.level);
        slotsPlayer->onLevelChanged().dispatch(Value(r.level));
        EXPECT_EQ(bar->getLabel("InfoLabel", true)->text(), r.text);
        EXPECT_EQ(bar->getButton("GoToTournamentsButton", true)->visible(), r.button);
    }
}

TEST_F(SideBarOutOfGameViewTest, a_page_shows_its_places_prizes_seats_and_players_and_follows_the_toggle) {
    slotsPlayer->setPlayerId(std::string("me"));
    // Machine 7: five prize places, five seats; machine 8: three places, four seats.
    openWith({game(7, 1, 60'000, {player("a", 1, 70, "al"), player("me", 2, 40)}), game(8, 2, 60'000)});
    settle();
    auto column = shownColumn(0);
    ASSERT_TRUE(column);
    ASSERT_EQ(column->rows().size(), 5u);
    // A reference into the column, which the shared pointer above keeps alive, so the rows can
    // still be read after the list has moved to the other page.
    const auto& rows = column->rows();
    EXPECT_FALSE(rows[0]->inGame());
    EXPECT_EQ(rows[0]->lastPlayer()->playerId, "a");
    // The name is given as "al" and shown in capitals.
    EXPECT_EQ(rows[0]->nameLabel()->text(), "AL");
    EXPECT_TRUE(rows[1]->highlight()->visible());
    EXPECT_EQ(rows[1]->value()->value(), 40);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[i]->rankBkg()->source(), bar->getTexture(SideBarSubView::RANKS[i]));
    // The fifth place has a prize but no icon: the icons stop at the fourth.
    EXPECT_FALSE(rows[4]->rankBkg()->visible());
    EXPECT_EQ(rows[4]->prize()->value(), 50);
    EXPECT_TRUE(rows[4]->visible());

    bar->prizeToggle()->setIsSelected(true);
    // Checked without a step: the carousel's rows follow the toggle at once, including the fifth,
    // which has a prize but no icon.
    EXPECT_TRUE(rows[4]->prize()->visible());
    EXPECT_FALSE(rows[0]->nameLabel()->visible()) << "prize mode: rank and prize only";

    carousel().list()->scrollToPageIndex(1, 0, 0);
    // The second page's renderer is only sure to be there once the list has been validated after
    // the jump.
    settle();
    auto second = shownColumn(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->rows()[2]->prize()->value(), 100);
    // A place without a prize has an empty text here, where the leaderboard's rows say "N/A".
    EXPECT_EQ(second->rows()[3]->prize()->text(), "");
    EXPECT_FALSE(second->rows()[3]->prize()->visible());
    EXPECT_FALSE(second->rows()[3]->rankBkg()->visible());
    EXPECT_FALSE(second->rows()[4]->visible()) << "four seats";
    EXPECT_FALSE(second->rows()[0]->lastPlayer()) << "nobody seated";

    // Committing no data takes the players off the rows but leaves the places standing, so the
    // last row still says 5.
    column->commitData(nullptr);
    for (const auto& row : rows) EXPECT_FALSE(row->lastPlayer());
    EXPECT_EQ(rows[4]->rank()->value(), 5);
}

TEST_F(SideBarOutOfGameViewTest, a_bundle_without_the_page_layout_gives_no_pages_and_says_why) {
    open(7, false);
    listing->answerCurrent(gameList({game(7, 1, 60'000)}));
    step(3);
    settle();
    // The page count comes from the data and not from what could be drawn: the page is counted
    // although it has no column.
    EXPECT_EQ(carousel().pageCount(), 1);
    EXPECT_FALSE(shownColumn(0));
    bool said = false;
    // One line naming the layout is enough; other errors may stand beside it.
    for (const auto& line : errors()) said = said || line.find("List_layout") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
}  // namespace lumi::testing
