// The video poker control bar's controller: the coin buttons and their sounds, the machine's
// buttons, the rollover sounds, the experience bar and the device profile.
#include "tables/mediator/VideoPokerControlsMediator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/DeviceProfile.h"
#include "core/util/DeviceProfileValue.h"
#include "platform/display/TouchEvent.h"
#include "src/tables/support/VideoPokerBarBed.h"

namespace lumi::testing {
namespace {

using Names = std::vector<std::string>;
using Totals = std::vector<double>;

// The bar's effects land in journals that outlive a single press: played() for sounds, totals for
// the bets sent on, and log for signals. The tests empty these before the step they check.
class VideoPokerControlsMediatorTest : public VideoPokerBarBed {
protected:
    // Opening can itself play sounds and send a total, so both journals are emptied last. played()
    // hands over what it has gathered and starts afresh, which is why its result may be ignored
    // here.
    void open() {
        openBar();
        ASSERT_TRUE(barView->isLoaded()) << ::testing::PrintToString(bed.console->lines) << ::testing::PrintToString(journal());
        ASSERT_TRUE(mediator());
        played();
        totals.clear();
    }
    // The event goes straight to the named button, so the coordinates take no part in choosing the
    // target. They can therefore lie outside the button, which is how a touch that slides off is
    // made.
    void touch(const std::string& button, double x, double y) {
        TouchEvent event({Touch(1, TouchPhase::Began, Point{x, y})});
        control(button)->dispatchEvent(event);
    }
};

TEST_F(VideoPokerControlsMediatorTest, raise_and_lower_step_the_coins_with_their_sounds_and_stop_silently_at_the_ends) {
    open();
    struct Row {
        int32_t from;
        const char* button;
        int32_t to;
        Names sounds;
    };
    // The line bet is 10 at level 1.
    for (const Row& row : std::vector<Row>{{1, "RaiseBetButton", 2, {"Bet", "IncrBet2"}},
                                           {3, "RaiseBetButton", 4, {"Bet", "IncrBet4"}},
                                           {4, "RaiseBetButton", 5, {"MaxBet", "IncrBet5"}},
                                           {5, "LowerBetButton", 4, {"Bet", "IncrBet4"}},
                                           {2, "LowerBetButton", 1, {"Bet", "IncrBet1"}},
                                           {5, "RaiseBetButton", 5, {}},
                                           {1, "LowerBetButton", 1, {}}}) {
        SCOPED_TRACE(std::to_string(row.from) + " " + row.button);
        barView->setActiveLine(row.from);
        // A line bet of 3 is wrong for level 1 on purpose. Raising from 4 to 5 coins must send 5 x
        // 10 = 50; a total built on the planted value would be 15.
        barView->setLineBet(3);
        // Setting the coins and the line bet may leave entries of its own, so only what follows
        // the press is compared.
        played();
        totals.clear();
        press(row.button);
        EXPECT_EQ(barView->activeLine(), row.to);
        EXPECT_EQ(played(), row.sounds);
        EXPECT_EQ(totals, Totals{10.0 * row.to}) << "sent in every case, the line bet read again";
    }
}

TEST_F(VideoPokerControlsMediatorTest, the_machine_buttons_reach_the_screen_the_menu_and_the_lobby) {
    open();
    int deals = 0, draws = 0;
    connections.push_back(barView->dealButtonSignal().add([&](const ValueList&) { ++deals; }));
    connections.push_back(barView->drawButtonSignal().add([&](const ValueList&) { ++draws; }));
    press("DealButton");
    press("DrawButton");
    press("DrawButton");
    EXPECT_EQ(deals, 1);
    EXPECT_EQ(draws, 2);
    EXPECT_TRUE(log.empty());

    press("HelpButton");
    EXPECT_EQ(log, Lines{"ShowControlsMenuSignal"});
    press("HelpButton");
    EXPECT_EQ(log.size(), 1u) << "the queue holds one pop-up of a name";
    // The entry stays queued until its done callback runs, so the button can bring up the menu
    // again only after this call.
    ASSERT_TRUE(dones.back());
    dones.back()->call({});
    EXPECT_FALSE(popups->isInQueue("ShowControls"));

    press("HomeButton");
    EXPECT_EQ(log.back(), "LeaveSignal");
    EXPECT_EQ(deals + draws, 3) << "home sends nothing to the screen";
}

TEST_F(VideoPokerControlsMediatorTest, a_rollover_sound_plays_once_per_arrival_of_a_touch_on_a_button) {
    open();
    // The buttons stand 100 apart at y 500, 50 square: Draw at x 0, Deal at 100, lower at
    // 200, raise at 300, help at 400. Only a button shown is touched.
    barView->hideDealButton();
    touch("DrawButton", 10, 510);
    touch("DrawButton", 12, 512);
    EXPECT_EQ(played(), Names{"drawButtonRollover"}) << "the same button again plays nothing";
    touch("RaiseBetButton", 310, 510);
    touch("DrawButton", 10, 510);
    touch("LowerBetButton", 210, 510);
    touch("HelpButton", 410, 510);
    barView->showDealButton();
    touch("DealButton", 110, 510);
    // The first of these is the raise button. Draw sounds a second time because raise came
    // between, and only the last button touched is remembered.
    EXPECT_EQ(played(), (Names{"buttonRollover", "drawButtonRollover", "buttonRollover", "buttonRollover",
                               "buttonRollover"}));
    // The point (10, 300) lies above the row of buttons at y 500. Deal was the last button to
    // sound, so without this touch the next one on it would be silent.
    touch("DealButton", 10, 300);
    touch("DealButton", 110, 510);
    EXPECT_EQ(played(), Names{"buttonRollover"}) << "a touch off the button forgets it";
}

TEST_F(VideoPokerControlsMediatorTest, the_experience_bar_fills_from_20_to_the_width_less_364) {
    struct Row {
        double xp;
        double width;
    };
    // Level 2 spans 100 to 300 xp; the bar is 600 wide: 20 + f * (600 - 364 - 20).
    for (const Row& row : std::vector<Row>{{100, 20}, {150, 74}, {200, 128}, {299, 234.92}}) {
        // At 150 xp, f is (150 - 100) / 200 = 0.25, and 20 + 0.25 x 216 = 74. At 299 it is 0.995,
        // which gives 234.92, just short of the full 236.
        SCOPED_TRACE(row.xp);
        slotsPlayer->setXp(row.xp);
        open();
        step(8);
        EXPECT_NEAR(control("LevelXpBarFill")->width(), row.width, 1e-9);
        // Every row opens its own bar, so the old one and its connections go first.
        closeBar();
        connections.clear();
    }
}

TEST_F(VideoPokerControlsMediatorTest, a_device_profile_change_shows_the_balance_again_and_keeps_its_format) {
    open();
    auto chips = control<FakeOdometer>("PlayerChips");
    EXPECT_DOUBLE_EQ(chips->value(), 5000);
    const auto formatter = chips->formatter();
    // A wrong figure is planted so that the return to 5000 can only come from the profile change.
    chips->setValue(1);
    deviceProfileChanged->dispatch(ValueList{Value(std::shared_ptr<HostObject>(
        std::make_shared<DeviceProfileValue>(&DeviceProfile::DEVICE_PROFILE_TABLET)))});
    EXPECT_DOUBLE_EQ(chips->value(), 5000);
    EXPECT_EQ(chips->formatter(), formatter);
}

TEST_F(VideoPokerControlsMediatorTest, a_press_after_the_bar_is_gone_does_nothing) {
    open();
    // The button is fetched while the bar is open and held across the closing, so the press still
    // has a target.
    auto raise = control<ui::Button>("RaiseBetButton");
    closeBar();
    raise->dispatchEventWith(ui::Button::TRIGGERED);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace lumi::testing
