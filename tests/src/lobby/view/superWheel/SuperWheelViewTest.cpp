/*
 * Follows a super wheel spin from its showing to the landed payout, stepping frames and giving the
 * store's and server's answers by hand. A purchase makes the wheel ask for fresh player data, and
 * players->refreshed() is the answer in which it looks for a reward placed with inInbox().
 * spinToTheEnd() steps the wheel to its stop, and chipSpin->land() ends the flight of the chips,
 * after which the buttons come back. Tests that loop over rows reuse one fixture, so they remove
 * the old wheel and clear whatever state their checks would otherwise carry over.
 */
#include "lobby/view/superWheel/SuperWheelView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "server/dataModel/GameReference.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "server/model/ExperimentModel.h"
#include "src/lobby/support/SuperWheelBed.h"

namespace lumi {
namespace {

using testing::Lines;
using testing::SuperWheelBed;
constexpr double pi = std::numbers::pi;

class SuperWheelViewTest : public SuperWheelBed {
protected:
    // Frames until the spin's end; gives the angle the wheel travelled from its reading now,
    // and counts in `borders` the frames whose reading lies in another slice than the last.
    double spinToTheEnd() {
        double travelled = 0, last = wheel->wheelControl()->rotation();
        EXPECT_EQ(last, 0) << "at rest at 0";
        // The slice of a reading: the slice starts strictly below it, the reading in [0, 2 pi).
        auto slice = [this](double reading) {
            if (reading < 0) reading += 2 * pi;
            int below = 0;
            for (double start : wheel->sliceStarts()) below += start < reading;
            return below;
        };
        borders = 0;
        // The limit of 120 steps keeps a wheel that never stops from hanging the test; the
        // caller's checks then fail.
        for (int i = 0; i < 120 && !count("sound OnWheelStop"); ++i) {
            step();
            const double now = wheel->wheelControl()->rotation();
            double moved = now - last;
            // The reading wraps round, so a drop means a turn was completed: from 3.0 to -3.0 is
            // -6.0, which becomes about 0.283. The small tolerance keeps rounding noise from
            // counting as a whole turn. This relies on the wheel moving forward by less than one
            // turn per step.
            if (moved < -1e-12) moved += 2 * pi;
            travelled += moved;
            // The step in which the wheel stops is left out, so a crossing in it needs no tick to
            // match.
            if (!count("sound OnWheelStop") && slice(now) != slice(last)) ++borders;
            last = now;
        }
        return travelled;
    }
    int borders = 0;
    // Gives the lines behind the first match, without the match itself but with later repeats of
    // it. The result is empty when the line never came.
    Lines after(const std::string& line) const {
        Lines out;
        bool seen = false;
        for (const auto& l : log) {
            if (seen) out.push_back(l);
            seen = seen || l == line;
        }
        return out;
    }
};

TEST_F(SuperWheelViewTest, the_wedges_and_product_come_from_the_server_else_from_the_static_data_by_experiment) {
    struct Row {
        const char* name;
        bool server;
        std::vector<std::string> tags;
        double firstWedge;
        int32_t product;
    };
    // The row with server settings has to be last, because the loop never takes them off the
    // player again.
    const Row rows[] = {
        {"no tag: default", false, {}, 100, 7},
        // The player's tags only grow: v3 first.
        {"tag v3 absent: default", false, {"exp.super_wheel_values.v3", "exp.super_wheel_product.v3"}, 100, 7},
        {"tag v2 present", false, {"exp.super_wheel_values.v2", "exp.super_wheel_product.v2"}, 1000, 8},
        {"the server's settings win", true, {"exp.super_wheel_values.v2"}, 5, 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (wheel) wheel->removeFromParent();
        frame();
        experiments->setTags(row.tags);
        if (row.server) {
            auto settings = std::make_shared<SuperWheelSettings>();
            settings->slices = {5, 6, 7, 8, 9, 10, 11, 12};
            settings->productID = 11;
            slotsPlayer->setSuperWheelSettings(settings);
        }
        openWheel();
        ASSERT_EQ(wheel->slices().size(), 8u);
        EXPECT_EQ(wheel->slices()[0], row.firstWedge);
        EXPECT_EQ(wheel->productId(), row.product);
        EXPECT_FALSE(wheel->visible()) << "the controller hides it";
        ASSERT_TRUE(wheel->wheelLayout()) << "8slices_layout built into Wheel_Container";
        EXPECT_EQ(wheel->wheelControl()->name(), "Wheel");
    }
}

TEST_F(SuperWheelViewTest, wedge_labels_have_two_fraction_digits_grouping_and_the_abbreviation_of_the_variables) {
    // The bundle's "Variables" name an abbreviation for eight wedges only.
    struct Row {
        std::vector<double> slices;
        std::vector<std::string> labels;
    };
    // In the first row 1500 reads "1.5K" and 1234567.891 reads "1.23M"; 0.5 loses its leading
    // zero. With four wedges no abbreviation applies, so the same figures keep their digits, as in
    // "250,000".
    const Row rows[] = {
        {{999, 1500, 250000, 1234567.891, 0.5, 2000, 10, 100}, {"999", "1.5K", "250K", "1.23M", ".5", "2K", "10", "100"}},
        {{999, 250000, 1234567.891, 0.5}, {"999", "250,000", "1,234,567.89", ".5"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.slices.size()) + " wedges");
        if (wheel) wheel->removeFromParent();
        frame();
        // Has to be set before openWheel(), so that the layout has as many wedges as the settings.
        parts.wheelWedges = static_cast<int>(row.slices.size());
        auto settings = std::make_shared<SuperWheelSettings>();
        settings->slices = row.slices;
        slotsPlayer->setSuperWheelSettings(settings);
        openWheel();
        Lines labels;
        for (std::size_t i = 0; i < row.slices.size(); ++i) labels.push_back(labelText(static_cast<int>(i)));
        EXPECT_EQ(labels, row.labels);
        // With four wedges, label 7 has no value of its own, so its empty text must stay.
        EXPECT_EQ(labelText(7), row.slices.size() == 8 ? "100" : "") << "a label without a wedge is left as it is";
    }
}

TEST_F(SuperWheelViewTest, a_bought_spin_waits_for_the_reward_spins_to_its_wedge_and_flies_the_payout_from_the_wheel) {
    shown();
    ASSERT_TRUE(wheel->visible());
    EXPECT_TRUE(wheel->closeButton()->isEnabled()) << "after OnShow";
    EXPECT_EQ(wheel->rows().size(), 1u);
    ASSERT_TRUE(wheel->rows()[0]->productInfo);
    EXPECT_EQ(wheel->rows()[0]->productInfo->specId, 7) << "the settings' product, of type SUPER_WHEEL";
    EXPECT_DOUBLE_EQ(wheel->getOdometer("PriceLabel")->value(), 4.99);

    buy();
    EXPECT_EQ(only("makePurchase"), (Lines{"makePurchase 7 x1"}));
    EXPECT_EQ(count("ShowSpinnerSignal"), 1);
    EXPECT_TRUE(buttonsDisabled());
    buy();
    EXPECT_EQ(only("makePurchase").size(), 1u) << "nothing while the store purchases";

    store->complete();
    // The pause is lifted before the request goes out, and both come after the spinner is hidden.
    EXPECT_EQ(after("HideSpinnerSignal"), (Lines{"disablePlayerUpdate off", "updatePlayerData without offset"}));
    // Two answers without the reward: one more request a second after each.
    for (int retry = 1; retry <= 2; ++retry) {
        players->refreshed();
        EXPECT_EQ(wheel->retries(), retry);
        // Nine steps stay short of the second and the two further down pass it.
        step(9);
        EXPECT_EQ(count("updatePlayerData without offset"), retry) << "not before the second has passed";
        step(2);
        // One more than the retries, since the completed purchase made the first request itself.
        EXPECT_EQ(count("updatePlayerData without offset"), retry + 1);
    }
    // A daily-wheel result never counts; the super-wheel one arrives with the third answer.
    inInbox(std::make_shared<PrizeWheelPendingReward>());
    // Kept so that the check below can compare identity and not just the kind of reward. The inbox
    // now holds two entries, of which the daily-wheel one has to stay.
    const auto won = reward();
    inInbox(won);
    players->refreshed();
    EXPECT_EQ(wheel->reward(), won);
    EXPECT_GE(count("CheckChallengeProgressSignal"), 3);
    EXPECT_TRUE(buttonsDisabled());

    // "GrowWheel", then the spin.
    const double travelled = spinToTheEnd();
    // Four full turns make 8 pi, and wedge 5 adds five slices of 2 pi / 8, which is 5 pi / 4:
    // about 29.06 in all.
    EXPECT_NEAR(travelled, 8 * pi + 5 * pi / 4, 1e-6) << "8 wedges, wedge 5, from rest at 0";
    EXPECT_GE(count("sound OnPegTick"), 30);
    EXPECT_EQ(count("sound OnPegTick"), borders) << "a tick for each frame that crossed into another slice";
    EXPECT_EQ(after("sound OnWheelStop").at(0), "sound Applause");
    EXPECT_EQ(count("claim 1700000000000 without callbacks"), 1);
    // The figure is the new balance, 10000 plus a payout of 600, not the payout alone.
    EXPECT_EQ(only("fly"), (Lines{"fly 10600 from 500,350"})) << "the origin of WheelBackground, not its centre";
    EXPECT_EQ(slotsPlayer->pendingRewards->size(), 1u) << "the super-wheel reward left the inbox";
    EXPECT_FALSE(wheel->reward());

    chipSpin->land();
    EXPECT_EQ(slotsPlayer->chips(), 10600);
    EXPECT_EQ(count("PlayerDataCommandSignal"), 1);
    EXPECT_EQ(count("GetTableCommandSignal"), 0) << "not at a blackjack table";
    // Four steps fall short of the half second and two more go past it.
    step(4);
    EXPECT_TRUE(buttonsDisabled());
    step(2);
    EXPECT_TRUE(buttonsEnabled()) << "0.5 s after the landing";

    // A second purchase in the same showing gets its five retries again.
    bought();
    // The count stood at 2 after the first purchase, so 1 here shows that it was set back. The
    // inbox holds only the daily-wheel result, which makes this answer a miss.
    players->refreshed();
    EXPECT_EQ(wheel->retries(), 1);
}

TEST_F(SuperWheelViewTest, at_a_blackjack_table_the_landing_fetches_the_table_again_quietly) {
    // This reference is what sets the test apart from the plain spin, where no table is fetched.
    slotsPlayer->inGame = std::make_shared<GameReference>(GameReference::TABLE_SPEC, 3, 1);
    shown();
    inInbox(reward());
    bought();
    players->refreshed();
    spinToTheEnd();
    chipSpin->land();
    EXPECT_EQ(count("GetTableCommandSignal"), 1);
    EXPECT_TRUE(named["GetTableCommandSignal"]->supressLog());
}

TEST_F(SuperWheelViewTest, a_cancelled_purchase_brings_the_buttons_back_and_a_later_purchase_elsewhere_reaches_nothing) {
    shown();
    buy();
    store->cancel();
    EXPECT_EQ(count("HideSpinnerSignal"), 1);
    EXPECT_TRUE(buttonsEnabled());
    // The store or the bank completes a purchase of its own later.
    store->complete();
    // The cancel has already let go of the store, so the later purchase causes no request and no
    // second hiding of the spinner.
    EXPECT_EQ(count("updatePlayerData without offset"), 0);
    EXPECT_EQ(count("HideSpinnerSignal"), 1);
    // Runs long enough for a delayed request, report or error box to come out if one had been set
    // off.
    step(80);
    EXPECT_TRUE(reports->reports.empty());
    EXPECT_EQ(count("box ERROR!"), 0);
}

TEST_F(SuperWheelViewTest, after_five_retries_the_error_box_closes_the_wheel_and_the_buttons_stay_off) {
    shown();
    bought();
    // Each answer lacks the reward and is followed by enough steps for the next request: one from
    // the purchase plus five retries make 6.
    for (int i = 0; i < 5; ++i) {
        players->refreshed();
        step(11);
    }
    EXPECT_EQ(count("updatePlayerData without offset"), 6);
    EXPECT_EQ(count("box ERROR!"), 0);
    // The sixth answer finds no retry left, so it opens the box and asks for nothing more.
    players->refreshed();
    ASSERT_EQ(count("box ERROR!"), 1);
    const auto& box = boxes.back();
    EXPECT_EQ(box->messageBoxType, "SCROLL_TEXT");
    EXPECT_EQ(box->message, "SOMETHING WENT WRONG. REFRESH APP TO RECEIVE SUPER WHEEL PRIZE.");
    EXPECT_EQ(box->button1Text, "OK");
    EXPECT_TRUE(buttonsDisabled());
    step(20);
    EXPECT_EQ(count("updatePlayerData without offset"), 6) << "no more requests";
    // Calling the box's OK action is what closes the wheel and finishes its turn in the queue.
    box->callbackAction1.asHost<FunctionValue>()->call({});
    step(5);
    EXPECT_FALSE(wheel->visible());
    EXPECT_EQ(count("wheel done"), 1);
}

TEST_F(SuperWheelViewTest, showing_again_while_visible_completes_at_once_and_hooks_the_buttons_only_once) {
    shown();
    // This request's callback runs at once, while the first one's stays pending until the wheel is
    // closed.
    showSignal->dispatch(ValueList{FunctionValue::ofAction([this] { log.push_back("second done"); })});
    EXPECT_EQ(count("second done"), 1) << "the second request, at once";
    EXPECT_EQ(count("wheel done"), 0);
    EXPECT_TRUE(wheel->visible());
    press(wheel->closeButton());
    step(5);
    EXPECT_FALSE(wheel->visible());
    EXPECT_EQ(count("wheel done"), 1);
    queueWheel();
    step(5);
    // The wheel has been asked to show three times by now; handlers added with each showing would
    // react more than once.
    press(wheel->secondaryButton());
    EXPECT_EQ(only("makePurchase"), (Lines{"makePurchase 7 x1"})) << "one purchase for one press";
}

TEST_F(SuperWheelViewTest, without_a_super_wheel_product_of_the_id_only_closing_is_possible) {
    store->products.erase(7);
    // The id matches but the type is CHIPS, so the wheel has to check both before it offers a
    // product.
    store->offer("CHIPS", 7, 1.99);
    shown();
    EXPECT_FALSE(wheel->buyButton()->visible());
    EXPECT_FALSE(wheel->secondaryButton()->visible());
    EXPECT_FALSE(wheel->getOdometer("PriceLabel")->visible());
    buy();
    EXPECT_TRUE(only("makePurchase").empty());
    press(wheel->closeButton());
    step(5);
    EXPECT_EQ(count("wheel done"), 1);
}

TEST_F(SuperWheelViewTest, a_reward_without_a_usable_wedge_is_reported_turns_to_zero_and_is_granted) {
    struct Row {
        int wedges;
        int32_t index;
    };
    // The rows cover an index one past the last wedge, one below the first, and a reward with no
    // wedges at all.
    for (const Row row : {Row{8, 8}, Row{8, -1}, Row{0, 0}}) {
        SCOPED_TRACE(std::to_string(row.wedges) + " wedges, index " + std::to_string(row.index));
        if (wheel) wheel->removeFromParent();
        frame();
        log.clear();
        reports->reports.clear();
        slotsPlayer->pendingRewards->clear();
        shown();
        inInbox(reward(row.wedges, row.index));
        bought();
        players->refreshed();
        const double travelled = spinToTheEnd();
        // std::remainder gives the signed distance to the nearest whole turn, so a result a hair
        // under a turn also reads close to 0.
        EXPECT_NEAR(std::remainder(travelled, 2 * pi), 0, 1e-6);
        EXPECT_GE(travelled, 2 * pi - 1e-6) << "at least one turn";
        ASSERT_EQ(reports->reports.size(), 1u);
        EXPECT_EQ(reports->reports[0].name, SuperWheelView::BAD_REWARD_ERROR);
        EXPECT_EQ(only("fly"), (Lines{"fly 10600 from 500,350"}));
        chipSpin->land();
        // The landing raised the balance to 10600; putting it back to 10000 lets the next row
        // expect the same flight.
        slotsPlayer->setChips(10000);
    }
}

TEST_F(SuperWheelViewTest, a_reward_of_another_wedge_count_sets_the_angles_while_the_labels_follow_the_settings) {
    struct Row {
        int wedges;
        int32_t index;
        double travelled;
    };
    // Wedge 1 of 4 adds one quarter turn, pi/2, to the four full turns. Index 0 adds nothing,
    // whatever the number of wedges.
    for (const Row row : {Row{4, 1, 8 * pi + pi / 2}, Row{1, 0, 8 * pi}, Row{8, 0, 8 * pi}}) {
        SCOPED_TRACE("wedge " + std::to_string(row.index) + " of " + std::to_string(row.wedges));
        if (wheel) wheel->removeFromParent();
        frame();
        log.clear();
        slotsPlayer->pendingRewards->clear();
        shown();
        inInbox(reward(row.wedges, row.index));
        bought();
        players->refreshed();
        EXPECT_NEAR(spinToTheEnd(), row.travelled, 1e-6);
        // The angles come from the reward's wedge count, while the labels below still show the
        // eight values of the settings.
        EXPECT_EQ(wheel->sliceStarts().size(), static_cast<std::size_t>(row.wedges));
        EXPECT_EQ(labelText(7), "800") << "the static data's eight wedges";
        EXPECT_TRUE(reports->reports.empty());
        chipSpin->land();
    }
}

TEST_F(SuperWheelViewTest, without_animations_every_step_goes_on) {
    // Has to be set before shown(), as the wheel is built there. Steps that normally wait for an
    // animation's end must then go on by themselves.
    parts.animations = false;
    shown();
    EXPECT_TRUE(wheel->closeButton()->isEnabled());
    inInbox(reward());
    bought();
    players->refreshed();
    spinToTheEnd();
    EXPECT_EQ(count("claim 1700000000000 without callbacks"), 1);
    press(wheel->closeButton());
    step(3);
    EXPECT_EQ(count("wheel done"), 1);
}

TEST_F(SuperWheelViewTest, leaving_with_the_hud_while_shown_hands_the_queue_on) {
    shown();
    buy();
    // The wheel leaves with its purchase still open. Its callback has to run all the same, or the
    // queue would go on waiting for it.
    wheel->removeFromParent();
    frame();
    EXPECT_EQ(count("wheel done"), 1);
    // The store's late answer must find no listener, so no player data is asked for.
    store->complete();
    EXPECT_EQ(count("updatePlayerData without offset"), 0);
}

}  // namespace
}  // namespace lumi
