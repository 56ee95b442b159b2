// The side bar's live leaderboard on a tournament machine: its rows' places and prizes, the
// players of the slot game every second until the end, the countdown sound, the tab and the
// prize toggle, and the pictures shared by rows.
#include "extras/view/slots/SideBarInGameView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "extras/view/slots/PlayerProfilePicLoadedEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToggleButton.h"
#include "screen/util/IOdometer.h"
#include "src/extras/support/SideBarContentBed.h"

namespace lumi::testing {
namespace {

// The leaderboard, noting its countdown sounds.
class CountingLeaderboard : public SideBarInGameView {
public:
    using SideBarInGameView::SideBarInGameView;
    // Counts from construction on, so the tick that comes at set-up is already in it when a test
    // first reads it.
    int countdowns = 0;

protected:
    // Replaces the sound altogether: the base is not called, so the count is the number of times
    // the board asked for a countdown.
    void playCountdown() override { ++countdowns; }
};

// The bar makes its own content, so the counting board has to come in through makeContent; nothing
// can be swapped in after set-up without missing the first tick.
class CountingBar : public SlotsSideBarView {
public:
    using SlotsSideBarView::SlotsSideBarView;
    // The cast is unchecked and holds only while the content is of the InGame kind, as at machine
    // 8.
    CountingLeaderboard& board() { return static_cast<CountingLeaderboard&>(*content()); }

protected:
    // Replaces the InGame kind alone; other kinds still get the base's content.
    std::shared_ptr<SideBarSubView> makeContent(ContentKind kind) override {
        if (kind == ContentKind::InGame) return std::make_shared<CountingLeaderboard>(*this);
        return SlotsSideBarView::makeContent(kind);
    }
};

class SideBarInGameViewTest : public SideBarContentBed {
protected:
    // Unchecked cast: valid only after opening at a tournament machine, where the content is the
    // leaderboard.
    SideBarInGameView& board() { return static_cast<SideBarInGameView&>(*bar->content()); }
    // Index 0 is the top row. at() throws for an index past the rows, and a negative one wraps to
    // a huge size and throws too.
    std::shared_ptr<SlotsTournamentPlayer> row(int i) { return board().players().at(static_cast<std::size_t>(i)); }
    // Gives "player/rank/value", with "-" for a row nobody has taken. The casts drop fractions, so
    // player a at place 1 with 900.0 reads "a/1/900".
    std::string rowText(int i) {
        auto r = row(i);
        return (r->lastPlayer() ? r->lastPlayer()->playerId : std::string("-")) + "/" +
               std::to_string(static_cast<int>(r->rank()->value())) + "/" +
               std::to_string(static_cast<int>(r->value()->value()));
    }
};

TEST_F(SideBarInGameViewTest, a_tournament_machine_gets_the_leaderboard_and_the_others_the_carousel) {
    // The leaderboard is told by type: dynamic_cast gives null for the carousel, which both the
    // ordinary machine 7 and the id -1 must get.
    for (auto [id, inGame] : {std::pair{8, true}, {7, false}, {-1, false}}) {
        SCOPED_TRACE(id);
        open(id);
        ASSERT_TRUE(bar->isLoaded());
        EXPECT_EQ(dynamic_cast<SideBarInGameView*>(bar->content().get()) != nullptr, inGame);
        close();
    }
}

TEST_F(SideBarInGameViewTest, rows_within_the_prize_pool_show_icon_and_prize_and_the_seats_bound_the_rows) {
    // Machine 8: prizes 500, 300, 100 and four seats, on five rows.
    open(8);
    ASSERT_EQ(board().players().size(), 5u);
    // With the toggle on, whether a prize and its chip show depends on the amount: 500, 300 and
    // 100 show, 0 does not.
    bar->prizeToggle()->setIsSelected(true);
    struct Row {
        const char* icon;  // none: hidden
        double prize;
        bool prizeShown;
        bool visible;
    };
    // The fourth place has a seat but no prize, so its row stays visible without an icon; the
    // fifth has neither, so the whole row hides.
    const Row rows[] = {{"HUD_Tournament_1stIcon", 500, true, true},
                        {"HUD_Tournament_2ndIcon", 300, true, true},
                        {"HUD_Tournament_3rdIcon", 100, true, true},
                        {nullptr, 0, false, true},
                        {nullptr, 0, false, false}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto r = row(i);
        EXPECT_TRUE(r->inGame());
        EXPECT_EQ(r->rank()->value(), i + 1);
        EXPECT_EQ(r->rankBkg()->visible(), rows[i].icon != nullptr);
        if (rows[i].icon) {
            EXPECT_EQ(r->rankBkg()->source(), bar->getTexture(rows[i].icon));
        }
        EXPECT_EQ(r->prize()->value(), rows[i].prize);
        if (!rows[i].icon) {
            EXPECT_EQ(r->prize()->text(), "N/A");
        }
        EXPECT_EQ(r->prize()->visible(), rows[i].prizeShown);
        EXPECT_EQ(r->chip()->visible(), rows[i].prizeShown);
        EXPECT_EQ(r->visible(), rows[i].visible);
    }
}

TEST_F(SideBarInGameViewTest, each_tick_shows_the_slot_games_players_until_the_tournament_has_ended) {
    // The own id and payout are set before opening because the first tick, at set-up, already
    // fills the rows from them.
    slotsPlayer->setPlayerId(std::string("me"));
    slotsPlayer->setTournamentPayout(777);
    bank->tournamentEndTime = Date{static_cast<double>(clock->wallClockMs()) + 600'000};
    std::map<std::string, std::shared_ptr<SlotMachinePlayer>> seated;
    // Six players for five rows: "me" at place 6 takes the last row from "e" at place 5. The seat
    // says 5.0 and the client 777, so the row shows which of the two payouts is used.
    for (auto [id, place, payout] : {std::tuple{"a", 1, 900.0}, {"b", 2, 800.0}, {"c", 3, 700.0}, {"d", 4, 600.0},
                                     {"e", 5, 500.0}, {"me", 6, 5.0}}) {
        seated[id] = player(id, place, payout);
    }
    bank->syncPlayers(seated);
    open(8);
    EXPECT_EQ(rowText(0), "a/1/900") << "the first tick comes at set-up";
    EXPECT_EQ(rowText(4), "me/6/777") << "the own row with the payout the client holds";
    EXPECT_TRUE(row(4)->highlight()->visible());

    seated["a"] = player("a", 1, 950);
    bank->syncPlayers(seated);
    step(11);
    // The target is checked, not the value, because the odometer may still be counting from 900
    // towards 950.
    EXPECT_EQ(row(0)->value()->target(), 950) << "the same player counts up";
    // No step runs between these two calls, so the next tick meets the ended state and the empty
    // seats together. Without the ended state the empty list would be the one to show.
    bank->setState(std::string("TOURNAMENT_ENDED"));
    bank->syncPlayers({});
    step(11);
    EXPECT_EQ(rowText(1), "b/2/800") << "after the end the rows stay";
    EXPECT_EQ(rowText(4), "me/6/777");
    // The end time was set ten minutes ahead and is not moved here, so the zeros go with the ended
    // state and not with that date.
    EXPECT_EQ(bar->timerLabel()->text(), "00:00:00");
}

TEST_F(SideBarInGameViewTest, the_countdown_sounds_once_a_tick_in_the_last_six_seconds_and_never_at_zero) {
    struct Row {
        double remainingMs;
        int sounds;
    };
    // The window is open at both ends: 6000 ms is still silent, 5999 and 1 sound, and 0 or less is
    // silent again.
    for (const auto& r : {Row{6000, 0}, Row{5999, 1}, Row{1, 1}, Row{0, 0}, Row{-3000, 0}}) {
        SCOPED_TRACE(r.remainingMs);
        bank->tournamentEndTime = Date{static_cast<double>(clock->wallClockMs()) + r.remainingMs};
        // A new bar for each case starts the count at zero, and without a step it holds the set-up
        // tick alone. The end time must therefore be set before opening.
        auto counting = open<CountingBar>(8);
        EXPECT_EQ(counting->board().countdowns, r.sounds);
        close();
    }
    // A whole ending, a tick a second: one sound per tick inside the window.
    bank->tournamentEndTime = Date{static_cast<double>(clock->wallClockMs()) + 9'500};
    auto counting = open<CountingBar>(8);
    // Set-up ticks at 9.5 s, then the loop at 8.5, 7.5 and 6.5 s, all silent. The ticks at 5.5,
    // 4.5, 3.5, 2.5, 1.5 and 0.5 s sound, and the last three fall after the end.
    for (int second = 0; second < 12; ++second) {
        clock->advance(1000);
        counting->board().onTick();
    }
    EXPECT_EQ(counting->board().countdowns, 6);
}

TEST_F(SideBarInGameViewTest, the_tab_slides_the_board_in_and_out_stopping_the_other_slide) {
    open(8);
    auto scheduler = bar->viewProcessManager();
    EXPECT_TRUE(board().out());
    // OnHideInGame is the animation that runs while the board comes in: out() turns false as it
    // starts.
    bar->tabButton()->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_FALSE(board().out());
    EXPECT_TRUE(scheduler->hasAnimation("OnHideInGame"));
    // No step runs before the checks, so out() must change when the slide starts and not when it
    // completes.
    slideOut->dispatch();
    EXPECT_TRUE(board().out());
    EXPECT_FALSE(scheduler->hasAnimation("OnHideInGame")) << "stopped at once";
    EXPECT_TRUE(scheduler->hasAnimation("OnShowInGame"));
    EXPECT_TRUE(only("Tween name already exists").empty());
}

TEST_F(SideBarInGameViewTest, the_toggle_switches_prize_rows_at_once_and_the_others_at_the_next_tick) {
    slotsPlayer->setPlayerId(std::string("me"));
    std::map<std::string, std::shared_ptr<SlotMachinePlayer>> seated;
    for (auto [id, place] : {std::pair{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}) seated[id] = player(id, place, 10);
    bank->syncPlayers(seated);
    open(8);
    bar->prizeToggle()->setIsSelected(true);
    // Read without a step in between: the three prize rows have to follow the toggle within the
    // call itself.
    EXPECT_TRUE(row(0)->showPrizes());
    EXPECT_TRUE(row(2)->showPrizes());
    EXPECT_FALSE(row(3)->showPrizes()) << "not a prize place: at the next tick";
    EXPECT_TRUE(row(3)->value()->visible());
    step(11);
    EXPECT_TRUE(row(3)->showPrizes());
    EXPECT_FALSE(row(3)->value()->visible());
    // In prize mode a row without an amount shows neither number: the value is hidden and there is
    // no prize to put in its place.
    EXPECT_FALSE(row(3)->prize()->visible()) << "no prize amount";
}

TEST_F(SideBarInGameViewTest, a_loaded_picture_goes_to_every_row_showing_that_player) {
    std::map<std::string, std::shared_ptr<SlotMachinePlayer>> seated;
    for (auto [id, place] : {std::pair{"a", 1}, {"b", 2}}) seated[id] = player(id, place);
    bank->syncPlayers(seated);
    slotsPlayer->setPlayerId(std::string("b"));
    open(8);
    const auto picture = bar->getTexture("TC_Theme8");
    // The event carries a player made apart from the seated one, so a row has to match on the
    // player's data and not on the object.
    PlayerProfilePicLoadedEvent loaded(player("b", 2), picture);
    bar->dispatchEvent(loaded);
    EXPECT_EQ(row(1)->profilePic()->source(), picture);
    EXPECT_NE(row(0)->profilePic()->source(), picture);
    EXPECT_NE(row(4)->profilePic()->source(), picture) << "the own row is empty: b stands above it";
}

}  // namespace
}  // namespace lumi::testing
