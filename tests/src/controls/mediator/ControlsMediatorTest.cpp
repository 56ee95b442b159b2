/*
 * Tests the in-game bar that shows chips, level and experience and opens the menu and the store. A
 * test sets up the player and a layout bundle in the shared bed, starts it, then presses buttons
 * or changes the player and steps frames. Signals and pop-ups are read from the bed's log and
 * queue, numbers from the odometers, and experience from the width of a fill that is 200 wide when
 * full. Experience changes pass through an animation queue, so width checks usually wait some
 * frames. Several tests leave parts out of the layout to show that the rest keeps working.
 */
#include "controls/mediator/ControlsMediator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/record/Coercion.h"
#include "core/util/DeviceProfileValue.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "server/dataModel/spec/LevelSpec.h"
#include "src/controls/support/HudBed.h"

namespace lumi {
namespace {

using testing::HudBed;
using testing::HudBundle;

TEST(ControlsMediatorTest, the_completed_bar_shows_chips_level_and_experience_and_wires_its_buttons) {
    HudBed t;
    // Level 2 runs from 100 to 300 experience in this bed, so 150 is 50 of 200, a quarter, and the
    // fill settles at 50.
    t.player->setXp(150);
    t.start();
    EXPECT_DOUBLE_EQ(t.odometer("PlayerChips")->value(), 1234567);
    EXPECT_DOUBLE_EQ(t.odometer("Level")->value(), 2);
    ASSERT_TRUE(t.odometer("PlayerChips")->formatter()) << "the device-profile formatting ran";
    t.step(6);
    EXPECT_DOUBLE_EQ(t.fillWidth(), 50) << "a quarter of the level span fills a quarter of 200";
    // The spark sat 40 right of the fill's end at x 20 + 50 - ... : offset 50 - 60 + 20.
    EXPECT_DOUBLE_EQ(t.control("LevelXPParticle")->x(), 60);

    t.press("MenuButton");
    t.press("SmBuyButton");
    EXPECT_EQ(t.log, (testing::Log{"ShowControlsMenuSignal"})) << "the store waits behind the menu";
    EXPECT_TRUE(t.popups->isInQueue("ShowStore"));
    // Calling the latest done callback ends the pop-up on show, and only then is the waiting
    // store's signal sent. The second call ends the store and takes it off the queue.
    t.dones.back()->call({});
    EXPECT_EQ(t.log.back(), "ShowStoreSignal");
    t.dones.back()->call({});
    EXPECT_FALSE(t.popups->isInQueue("ShowStore"));
    t.press("HomeButton");
    EXPECT_EQ(t.log.size(), 2u) << "the base's home button does nothing";
    for (const char* name : {"SmBuyButton", "MenuButton", "Buy0", "Buy1", "FacebookConnectButton"}) {
        EXPECT_TRUE(t.control<ui::Button>(name)->isEnabled()) << name;
    }
}

TEST(ControlsMediatorTest, a_missing_button_is_reported_by_name_and_the_others_still_work) {
    HudBed t;
    HudBundle bundle;
    // Just this button is built. The others named below are absent from the layout, and each one
    // has to be reported on its own.
    bundle.buttons = {"MenuButton"};
    t.start(bundle);
    for (const char* name : {"SmBuyButton", "HomeButton", "FacebookConnectButton"}) {
        EXPECT_TRUE(t.consoleHas(std::string(name) + " is not a Button or cannot be found on Controls")) << name;
    }
    t.press("MenuButton");
    EXPECT_EQ(t.log, (testing::Log{"ShowControlsMenuSignal"}));
}

TEST(ControlsMediatorTest, a_pop_up_without_its_signal_is_done_at_once_so_the_queue_goes_on) {
    HudBed t;
    // Maps the signal's name to null before start, so the bar finds nothing to dispatch when the
    // menu is asked for.
    t.in->mapInstance<PopupSignal>(nullptr, "ShowControlsMenuSignal");
    t.start();
    t.press("MenuButton");
    EXPECT_FALSE(t.popups->isInQueue("ShowMenu"));
    // The store's signal goes out at once only because the menu is no longer in the queue; a menu
    // still pending would hold it back.
    t.press("Buy1");
    EXPECT_EQ(t.log, (testing::Log{"ShowStoreSignal"}));
}

TEST(ControlsMediatorTest, a_sale_shows_the_sale_labels_else_writes_sale_on_the_buy_labels_else_on_the_buttons) {
    struct Row {
        bool sale, buyLabels, saleLabels;
        // What the first buy button shows: its sale label, its buy label, the label's text,
        // the button's own label.
        bool saleShown, buyShown;
        std::string buyText, buttonLabel;
    };
    // The rows walk down the fallbacks: separate sale labels swap with the buy labels, lone buy
    // labels have their text replaced, and with neither the button's own label changes. The last
    // row has no sale and leaves everything as it was.
    for (const Row& row : std::vector<Row>{{true, true, true, true, false, "BUY", "BUY"},
                                           {true, true, false, false, true, "SALE", "BUY"},
                                           {true, false, false, false, false, "", "SALE"},
                                           {false, true, true, true, true, "BUY", "BUY"}}) {
        SCOPED_TRACE(std::to_string(row.sale) + std::to_string(row.buyLabels) + std::to_string(row.saleLabels));
        HudBed t;
        t.player->saleActive = row.sale;
        HudBundle bundle;
        bundle.buyLabels = row.buyLabels;
        bundle.saleLabels = row.saleLabels;
        t.start(bundle);
        // Some bundles lack these labels and the lookup then gives null, so the checks apply only
        // where a label exists.
        if (auto sale = t.control<ui::Label>("SaleText1")) {
            EXPECT_EQ(sale->visible(), row.saleShown);
        }
        if (auto buy = t.control<ui::Label>("BuyText1")) {
            EXPECT_EQ(buy->visible(), row.buyShown);
            EXPECT_EQ(buy->text(), row.buyText);
        }
        EXPECT_EQ(t.control<ui::Button>("Buy1")->label(), row.buttonLabel);
        EXPECT_EQ(t.view->buyButtons().size(), 2u);
    }
}

TEST(ControlsMediatorTest, the_buy_tease_plays_as_a_tween_of_its_name) {
    HudBed t;
    t.start();
    t.step(3);
    // After 3 frames the fade is under way, and by 13 it has reached its final 0.5.
    EXPECT_LT(t.control("Buy0")->alpha(), 1) << "the tease runs on the first buy button";
    t.step(10);
    EXPECT_DOUBLE_EQ(t.control("Buy0")->alpha(), 0.5);
}

// The fill's width after each frame, until the queue has drained.
std::vector<double> fillWidths(HudBed& t, int frames = 40) {
    std::vector<double> widths;
    // Runs a fixed number of frames and does not look at the queue; callers that need it drained
    // check the last width or animating().
    for (int i = 0; i < frames; ++i) {
        t.step();
        widths.push_back(t.fillWidth());
    }
    return widths;
}

// True when the widths meet the marks in the given order, with any other widths between them. Each
// search goes on from the last hit, so {170, 0, 25} fails if 0 comes before 170, while two equal
// marks could be met by one width.
bool passes(const std::vector<double>& widths, std::vector<double> marks) {
    auto at = widths.begin();
    for (double mark : marks) {
        at = std::find_if(at, widths.end(), [mark](double w) { return std::abs(w - mark) < 1e-9; });
        if (at == widths.end()) return false;
    }
    return true;
}

TEST(ControlsMediatorTest, gaining_a_level_fills_the_bar_resets_it_with_the_star_bounce_then_shows_the_new_fraction) {
    // From a quarter of level 2 to an eighth of level 3, and to a quarter of it: a level gained
    // with a fraction no lower than the one shown still fills and resets the bar.
    for (double xp : {350, 400}) {
        SCOPED_TRACE(xp);
        // Level 3 runs from 300 to 700: 350 is an eighth, so 25 of 200, and 400 is a quarter, so
        // 50. That 50 equals the width before the gain, so comparing fractions alone would show no
        // change.
        const double last = xp == 350 ? 25 : 50;
        HudBed t;
        t.player->setXp(150);
        t.start();
        t.step(8);
        ASSERT_DOUBLE_EQ(t.fillWidth(), 50);
        t.player->setXp(xp);
        EXPECT_DOUBLE_EQ(t.odometer("Level")->value(), 3);
        // Read before any frame has passed: setXp itself sets the targets of the first animation,
        // the spark's lying 10 past the end of the fill.
        EXPECT_DOUBLE_EQ(Coercion::toNumber(t.view->getContextValue("XpBarWidth")), 200) << "first the full bar";
        EXPECT_DOUBLE_EQ(Coercion::toNumber(t.view->getContextValue("XpParticleX")), 210);
        // 170 lies between the old width of 50 and the full 200, so meeting it before 0 shows that
        // the bar grew toward full before the reset.
        const auto widths = fillWidths(t);
        // The full bar's last frame is also the frame of the reset, which the frame ends with.
        EXPECT_TRUE(passes(widths, {170, 0, last})) << ::testing::PrintToString(widths);
        EXPECT_DOUBLE_EQ(widths.back(), last);
        EXPECT_DOUBLE_EQ(t.control("Level_Star")->y(), 5) << "the reset played the star bounce";
        EXPECT_DOUBLE_EQ(t.control("LevelXPParticle")->x(), last + 10);
        EXPECT_FALSE(t.mediator()->xpQueue().animating());
    }
}

TEST(ControlsMediatorTest, two_changes_during_an_animation_are_both_played_in_order) {
    HudBed t;
    t.start();
    t.step(8);
    t.player->setXp(50);
    // One frame puts the first change in mid-animation, so the next two have to wait in the queue.
    t.step();
    t.player->setXp(75);
    t.player->setXp(90);
    const auto widths = fillWidths(t);
    // Out of the 100 experience of the first level, 50, 75 and 90 give 100, 150 and 180 of 200.
    // Meeting 150 shows that the later change did not replace the waiting one.
    EXPECT_TRUE(passes(widths, {100, 150, 180})) << ::testing::PrintToString(widths);
    EXPECT_DOUBLE_EQ(widths.back(), 180);
}

TEST(ControlsMediatorTest, a_layout_without_the_bar_or_its_fill_still_shows_the_level_and_runs_no_bar_step) {
    // Pass 0 leaves out the bar and pass 1 only its fill; the conditional below yields the flag
    // itself, so the assignment clears just that one.
    for (int missing = 0; missing < 2; ++missing) {
        SCOPED_TRACE(missing ? "no fill" : "no bar");
        HudBed t;
        HudBundle bundle;
        (missing ? bundle.fill : bundle.bar) = false;
        t.start(bundle);
        t.player->setXp(350);
        t.step(10);
        EXPECT_DOUBLE_EQ(t.odometer("Level")->value(), 3);
        // The queue has to be idle as well as empty, since a step begun without a bar would have
        // nothing to animate.
        EXPECT_FALSE(t.mediator()->xpQueue().animating());
        EXPECT_TRUE(t.mediator()->xpQueue().queued().empty());
    }
}

TEST(ControlsMediatorTest, a_bundle_without_the_bar_animation_sets_the_fill_at_once_and_the_queue_drains) {
    HudBed t;
    HudBundle bundle;
    bundle.moveXpBar = false;
    t.player->setXp(150);
    t.start(bundle);
    // No frame is stepped before this check: without the animation the width is set directly
    // during start.
    EXPECT_DOUBLE_EQ(t.fillWidth(), 50);
    t.player->setXp(350);
    // The level gain still goes through its steps, reset and star bounce included, and ends at an
    // eighth of 200.
    t.step(5);
    EXPECT_DOUBLE_EQ(t.fillWidth(), 25);
    EXPECT_DOUBLE_EQ(t.control("Level_Star")->y(), 5);
    EXPECT_FALSE(t.mediator()->xpQueue().animating());
}

TEST(ControlsMediatorTest, the_chips_show_the_table_balance_abbreviated_by_the_device_profile) {
    HudBed t;
    t.start();
    // Sends a profile the way the app's signal does, wrapped as a host object, and returns the
    // chips text right after. Only the profile's address is passed on, so it must outlive the
    // dispatch; the shared profiles used here do.
    auto profile = [&](const DeviceProfile& p) {
        t.deviceProfileChanged->dispatch(
            ValueList{Value(std::shared_ptr<HostObject>(std::make_shared<DeviceProfileValue>(&p)))});
        return t.odometer("PlayerChips")->text();
    };
    EXPECT_EQ(profile(DeviceProfile::DEVICE_PROFILE_TABLET), "1,234,567") << "wide: from billions on";
    EXPECT_EQ(profile(DeviceProfile::DEVICE_PROFILE_TABLET_43), "1M") << "narrow: from thousands on";
    // The narrow profile from the line above is still in force, so the new balance is abbreviated
    // too, while the odometer's value stays the full 2000.
    t.player->setChips(2000);
    EXPECT_DOUBLE_EQ(t.odometer("PlayerChips")->value(), 2000);
    EXPECT_EQ(t.odometer("PlayerChips")->text(), "2K");
}

}  // namespace
}  // namespace lumi
