// The blackjack control bar's controller: the bet ladder by level, the panels by the player's
// enabled buttons, the presses and their requests, a failed deal, leaving, the total bet by
// the table's changes and the chips' number format.

#include "tables/mediator/BlackjackControlsMediator.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "controls/layout/extensions/NumberFormatter.h"
#include "core/util/DeviceProfile.h"
#include "core/util/DeviceProfileValue.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/tables/support/BlackjackBarBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Names = std::vector<std::string>;
using Bets = std::vector<double>;
using Ladders = std::map<std::string, std::vector<double>>;

// rfind from position 0 can match only at the very start, so this is a prefix test. Whatever
// follows the prefix is left unchecked.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

TEST(BlackjackControlsMediatorTest, the_ladder_is_the_list_of_the_highest_level_reached_within_the_limits) {
    struct Row {
        // Levels are text keys, and the map sorts them as text with "10" before "5", so the
        // highest level reached has to be found by number and not by map order.
        Ladders byLevel;
        double level;
        Bets ladder;
        double selected;
        bool reported;
    };
    // Level 7 reaches 1 and 5 but not 10, so it takes the list of 5. Level 3 reaches no key and
    // gets {100, 1000} without a report, while 9 counts as reached at exactly 9. In the fourth row
    // 50 and 2000 are cut off by the limits. In the last nothing is left after the cut, which
    // gives {100, 1000} again but this time with a report.
    const std::vector<Row> rows = {
        {{{"1", {100, 200}}, {"5", {300, 400}}, {"10", {900}}}, 7, {300, 400}, 300, false},
        {{{"5", {300}}, {"10", {900}}}, 3, {100, 1000}, 100, false},
        {{{"9", {200}}, {"10", {900}}}, 9, {200}, 200, false},
        {{{"1", {50, 100, 250, 2000}}}, 1, {100, 250}, 100, false},
        {{{"1", {2000, 5000}}}, 1, {100, 1000}, 100, true},
    };
    for (const Row& row : rows) {
        BlackjackBarBed t;
        // Set before the bar opens, as opening already builds a ladder from the spec.
        t.spec->betsByLevel = row.byLevel;
        t.open();
        ErrorReportingReset restore;
        // Installed after open(), so only reports raised by the level change below are counted.
        auto reporter = lumi::RecordingErrorReporter::install();
        t.barMediator()->onLevelChanged(row.level);
        EXPECT_EQ(t.barMediator()->ladder(), row.ladder) << row.level;
        EXPECT_DOUBLE_EQ(t.bar->selectedBetAmount(), row.selected) << row.level;
        EXPECT_DOUBLE_EQ(t.shownBet(), row.selected) << "shown at once";
        EXPECT_EQ(!reporter->reports.empty(), row.reported) << row.level;
    }
}

TEST(BlackjackControlsMediatorTest, a_new_ladder_keeps_the_bet_or_the_nearest_lower_one) {
    struct Row {
        Bets next;
        double selected;
    };
    // From a bet of 500, the first ladder lacks it and falls to 250, the second still holds it,
    // and the third has nothing as low, so its lowest entry, 600, is taken even though that raises
    // the bet.
    for (const Row& row : std::vector<Row>{{{100, 250, 1000}, 250}, {{100, 500, 1000}, 500}, {{600, 700}, 600}}) {
        BlackjackBarBed t;
        t.spec->betsByLevel = {{"1", {100, 500, 1000}}, {"2", row.next}};
        t.open();
        t.pressButton("RaiseBetButton");
        // The rest means nothing unless the bet really stands at 500, so the test stops here
        // otherwise.
        ASSERT_DOUBLE_EQ(t.bar->selectedBetAmount(), 500);
        t.barMediator()->onLevelChanged(2);
        EXPECT_DOUBLE_EQ(t.bar->selectedBetAmount(), row.selected);
    }
}

TEST(BlackjackControlsMediatorTest, raising_and_lowering_stop_at_the_ends_of_the_ladder) {
    BlackjackBarBed t;
    t.spec->betsByLevel = {{"1", {100, 500, 1000}}};
    t.open();
    t.bar->showBetPanel(true);
    struct Row {
        const char* press;
        double selected;
    };
    // The bet starts at 100, so the first press already tries to go below the ladder. The second
    // raise at 1000 does the same at the top, and the presses after it show that no extra step was
    // counted.
    for (const Row& row : std::vector<Row>{{"LowerBetButton", 100},
                                           {"RaiseBetButton", 500},
                                           {"RaiseBetButton", 1000},
                                           {"RaiseBetButton", 1000},
                                           {"LowerBetButton", 500},
                                           {"LowerBetButton", 100}}) {
        t.pressButton(row.press);
        EXPECT_DOUBLE_EQ(t.bar->selectedBetAmount(), row.selected) << row.press;
        EXPECT_DOUBLE_EQ(t.shownBet(), row.selected);
        // Both buttons stay enabled even at an end: the ladder stops the bet, not a disabled
        // button.
        EXPECT_TRUE(t.bar->raiseBetButton()->isEnabled());
        EXPECT_TRUE(t.bar->lowerBetButton()->isEnabled());
    }
}

TEST(BlackjackControlsMediatorTest, the_players_enabled_buttons_bring_in_their_panels) {
    struct Row {
        Names list;
        int32_t seat;
        bool deal, bet, insurance, play, hit;
        std::vector<int32_t> markers;
    };
    const int32_t mine = BlackjackBarBed::SEAT;
    // "STAND" is what brings the play panel in; "HIT" alone enables its button and no panel.
    // Insurance also puts a marker at the player's seat. The last row names another seat, so even
    // a list with "BET" and "STAND" changes nothing on this bar.
    const std::vector<Row> rows = {
        {{"BET"}, mine, true, true, false, false, false, {}},
        {{"INSURE"}, mine, false, false, true, false, false, {mine}},
        {{"STAND", "HIT", "DOUBLE_DOWN"}, mine, false, false, false, true, true, {}},
        {{"HIT"}, mine, false, false, false, false, true, {}},
        {{"SURRENDER", "TIP_DEALER"}, mine, false, false, false, false, false, {}},
        {{"BET", "STAND", "HIT"}, 5, false, false, false, false, false, {}},
    };
    for (const Row& row : rows) {
        BlackjackBarBed t;
        t.open();
        t.enable(row.list, row.seat);
        // Gives the panels time to move in, since their buttons are enabled only once the panel
        // has arrived.
        t.run(0.5);
        const auto& bar = *t.bar;
        const std::string at = row.list[0] + " at seat " + std::to_string(row.seat);
        EXPECT_EQ(bar.dealButton()->visible(), row.deal) << at;
        // Both halves matter, because a panel can be visible while it is still moving and its
        // buttons are off.
        EXPECT_EQ(bar.betPanel()->visible() && bar.raiseBetButton()->isEnabled(), row.bet) << at;
        EXPECT_EQ(bar.insurancePanel()->visible() && bar.declineButton()->isEnabled(), row.insurance) << at;
        EXPECT_EQ(bar.playPanel()->visible() && bar.standButton()->isEnabled(), row.play) << at;
        EXPECT_EQ(bar.hitButton()->isEnabled(), row.hit) << at;
        EXPECT_EQ(t.host.insuranceShown, row.markers) << at;
        // The bar keeps a list only when it is meant for the player's own seat; otherwise it stays
        // null.
        EXPECT_EQ(bar.enabledButtons() != nullptr, row.seat == mine) << at;
    }
}

TEST(BlackjackControlsMediatorTest, each_list_takes_away_what_it_no_longer_holds) {
    BlackjackBarBed t;
    t.open();
    auto& bar = *t.bar;
    t.enable({"BET"});
    t.run(0.5);
    t.enable({"STAND", "HIT"});
    // Checked before any time passes: the deal button and the raise button must go at once, while
    // the bet panel itself needs the half second below to leave.
    EXPECT_FALSE(bar.dealButton()->visible());
    EXPECT_FALSE(bar.raiseBetButton()->isEnabled()) << "disabled as it leaves";
    t.run(0.5);
    EXPECT_FALSE(bar.betPanel()->visible());
    // 160 is the panel's place when it is in. The same value after the next list shows that it has
    // not started to leave.
    EXPECT_DOUBLE_EQ(bar.playPanel()->x(), 160);
    t.enable({"HIT"});
    EXPECT_FALSE(bar.standButton()->isEnabled());
    EXPECT_TRUE(bar.playPanel()->visible()) << "without STAND the play panel only stops";
    EXPECT_DOUBLE_EQ(bar.playPanel()->x(), 160);
    // "BET" sends the play panel away, whereas a list that merely lacks "STAND" left it standing.
    t.enable({"BET"});
    t.run(0.5);
    EXPECT_FALSE(bar.playPanel()->visible()) << "a bet takes the play panel out";
    EXPECT_FALSE(bar.hitButton()->isEnabled());
}

TEST(BlackjackControlsMediatorTest, each_press_disables_the_bar_and_sends_its_request) {
    struct Row {
        const char* button;
        std::string sent;
        Names sounds;
        std::optional<std::string> state;
    };
    // The deal and both insurance answers leave the table in "IDLE", the playing buttons in "BET".
    // This matters because a deal is sent only from "BET". An empty sound list means the press is
    // silent.
    const std::vector<Row> rows = {
        {"DealButton", "bj/bet amount=100", {"Chips_Bet"}, "IDLE"},
        {"HitButton", "bj/hit", {"UI_BetHit"}, "BET"},
        {"SplitButton", "bj/split", {}, "BET"},
        {"DoubleDownButton", "bj/doubledown", {"Chips_DoubleDown"}, "BET"},
        {"StandButton", "bj/stand", {}, "BET"},
        {"AcceptButton", "bj/insurance accept=true", {"Chips_Insurance"}, "IDLE"},
        {"DeclineButton", "bj/insurance accept=false", {}, "IDLE"},
    };
    for (const Row& row : rows) {
        BlackjackBarBed t;
        t.open();
        // One list enables buttons from several panels, so the checks at the end can show that a
        // press on one of them turns off the others too.
        t.enable({"BET", "HIT", "STAND", "DOUBLE_DOWN", "SPLIT"});
        t.run(0.5);
        t.pressButton(row.button);
        // Asserted, because back() on an empty list is undefined.
        ASSERT_FALSE(t.table.sent().empty()) << row.button;
        EXPECT_TRUE(startsWith(t.table.sent().back(), row.sent)) << t.table.sent().back();
        EXPECT_EQ(t.sounds(), row.sounds) << row.button;
        EXPECT_EQ(t.table.model->state(), row.state) << row.button;
        // The list is dropped with the press, so the bar holds none until another one comes.
        EXPECT_FALSE(t.bar->enabledButtons());
        EXPECT_FALSE(t.bar->dealButton()->visible()) << row.button;
        for (const char* name : {"HitButton", "StandButton", "DoubleDownButton", "SplitButton", "RaiseBetButton"})
            EXPECT_FALSE(t.button(name)->isEnabled()) << row.button << " leaves " << name;
    }
}

TEST(BlackjackControlsMediatorTest, a_failed_deal_brings_back_the_deal_button_and_the_bet_panel) {
    struct Row {
        double balance;
        std::optional<std::string> state;
        bool store;
    };
    // Three ways to fail: 50 chips do not cover the bet of 100, "IDLE" refuses the deal before it
    // is sent, and the last is sent but answered with "FAIL".
    for (const Row& row : std::vector<Row>{{50, "BET", true}, {5000, "IDLE", false}, {5000, "BET", false}}) {
        BlackjackBarBed t;
        t.open();
        t.enable({"BET"});
        t.run(0.5);
        t.player->setChips(row.balance);
        t.table.model->setState(row.state);
        // Repeats the conditions for a request to go out: enough chips for the selected 100 and
        // the state "BET". Only then is there an answer to wait for.
        const bool sent = row.balance >= 100 && row.state == "BET";
        // Queued before the press, so the reply is ready when the request goes out.
        if (sent) t.table.net.answerJson(R"({"status": "FAIL"})");
        t.pressButton("DealButton");
        // The sound comes even when the deal is refused on the spot, so it does not depend on the
        // request.
        EXPECT_EQ(t.sounds(), Names{"Chips_Bet"}) << "on every press";
        if (sent) {
            EXPECT_FALSE(t.bar->dealButton()->visible()) << "not before the answer";
            // The answer arrives through these frames, and the button must stay hidden until then.
            t.table.netFrame();
            t.table.netFrame();
        }
        EXPECT_TRUE(t.bar->dealButton()->visible()) << row.balance;
        EXPECT_TRUE(t.bar->betPanel()->visible());
        // The panel is visible as soon as it starts to come back, but its buttons wait until it is
        // in place, which the half second below allows for.
        EXPECT_FALSE(t.bar->raiseBetButton()->isEnabled()) << "until the panel is in";
        t.run(0.5);
        EXPECT_TRUE(t.bar->raiseBetButton()->isEnabled());
        // Only the lack of chips opens the store; a wrong state or a failed answer leaves the log
        // empty.
        EXPECT_EQ(t.log, row.store ? Names{"ShowStoreSignal"} : Names{}) << row.balance;
    }
}

TEST(BlackjackControlsMediatorTest, home_leaves_the_table_and_then_the_screen_on_a_later_frame) {
    BlackjackBarBed t;
    t.open();
    t.table.net.answerJson(R"({"status": "OK"})");
    t.pressButton("HomeButton");
    ASSERT_FALSE(t.table.sent().empty());
    EXPECT_TRUE(startsWith(t.table.sent().back(), "bj/leave"));
    t.table.netFrame();
    t.table.netFrame();
    int frames = 0;
    // The first look happens before any frame has run, so a signal sent while the answer was
    // handled would end the loop with frames at 0 and fail the first check. If none comes, the
    // loop gives up at 5 and the second check fails.
    while (frames < 5 && t.table.take().empty()) {
        t.frame();
        t.table.frame();
        ++frames;
    }
    EXPECT_GT(frames, 0) << "not inside the answer";
    EXPECT_LT(frames, 5) << "\"LeaveSignal\" never came";
}

TEST(BlackjackControlsMediatorTest, the_total_bet_follows_bets_insurance_and_the_clearing_of_the_table) {
    BlackjackBarBed t;
    t.open();
    auto& model = *t.table.model;
    EXPECT_DOUBLE_EQ(t.shownBet(), 100) << "the selected bet";
    t.enable({});
    model.setBet(BlackjackBarBed::SEAT, 0, 100);
    EXPECT_DOUBLE_EQ(t.shownBet(), 100);
    // Seat 5 is not the player's, yet its insurance is added: 100 + 50 = 150.
    model.insurance(5, 50, false);
    EXPECT_DOUBLE_EQ(t.bar->lastInsurance(), 50) << "any seat's";
    EXPECT_DOUBLE_EQ(t.shownBet(), 150);
    // The total falls back to the selected bet, which here equals the bet just cleared, so the
    // insurance going to 0 is checked separately.
    model.clearTable();
    EXPECT_DOUBLE_EQ(t.bar->lastInsurance(), 0);
    EXPECT_DOUBLE_EQ(t.shownBet(), 100) << "an empty table shows the selected bet";
}

TEST(BlackjackControlsMediatorTest, the_chips_are_abbreviated_by_the_profile_and_fit_their_meter) {
    BlackjackBarBed t;
    t.open();
    EXPECT_DOUBLE_EQ(t.barMediator()->xpQueue().minimumWidth, 80);
    // Set before any profile arrives, so the same number is shown under both formats and the texts
    // can be compared.
    t.player->setChips(5'000'000);
    // Sends the profile as the device would and returns the abbreviation and the chip text as one
    // string. A formatter of another type, or none, gives "none" in place of the abbreviation.
    auto profile = [&](const DeviceProfile& p) {
        t.deviceProfileChanged->dispatch(
            ValueList{Value(std::shared_ptr<HostObject>(std::make_shared<DeviceProfileValue>(&p)))});
        const auto chips = t.part<FakeOdometer>("PlayerChips");
        const auto format = std::dynamic_pointer_cast<NumberFormatter>(chips->formatter());
        return (format ? format->abbreviation() : "none") + " " + chips->text();
    };
    // The wide profile shortens only from trillions up, so 5,000,000 stays in full; the narrow one
    // writes it as 5,000K.
    EXPECT_EQ(profile(DeviceProfile::DEVICE_PROFILE_TABLET), "Trillion 5,000,000") << "wide";
    EXPECT_EQ(profile(DeviceProfile::DEVICE_PROFILE_TABLET_43), "Million 5,000K") << "narrow";
    // Measured after the narrow profile, the last one sent: 300 - 155 = 145.
    EXPECT_DOUBLE_EQ(t.part("PlayerChips")->width(), 300 - 155);
}

}  // namespace
