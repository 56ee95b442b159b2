/*
 * Tests the chip bank pop-up with its real controller through whole queue turns: opening, buying
 * or closing, and handing the turn back. The controller picks the product from the player's chip
 * bank as a turn starts, so a test sets the bank first. Purchases are completed or cancelled by
 * hand and the chip flight is landed by hand, which lets the states in between be checked. Most
 * checks read the shared log, so tests that run several cases on one bed clear it before each.
 */
#include "store/view/BankView.h"

#include <gtest/gtest.h>

#include <string>

#include "server/dataModel/BankData.h"
#include "src/store/support/StoreBed.h"

namespace lumi {
namespace {

using testing::Lines;

class BankViewTest : public testing::StoreBed {
protected:
    // The two bank products have different prices, so the price label shows which was chosen.
    // Product 11 belongs to the chip store and is there as a product of another currency.
    BankViewTest() {
        lateStore->offer("BANK", 30, 2.99);
        lateStore->offer("BANK", 31, 4.99);
        lateStore->offer("CHIPS", 11, 9.99);
    }
    // Takes effect at the next opening, so call it before queueBank(). It can follow openBank(),
    // which just loads the view.
    void useBank(double chips, uint32_t productID) {
        auto data = std::make_shared<BankData>();
        data->chips = chips;
        data->productID = productID;
        slotsPlayer->setChipBank(data);
    }
    // Opened through the queue and through "OnShow".
    void shownBank() {
        // The view must exist before the turn is queued: while `bankView` is null the bed's own
        // listener ends the turn at once.
        openBank();
        queueBank();
        step(5);
    }
    const StoreRow& row() const { return *bankView->rows().at(0); }
    void buy() { press(bankView->rows().at(0)->buyButton); }
    void pressClose() { press(bankView->closeButton()); }
};

TEST_F(BankViewTest, the_bank_is_named_after_its_bundle_and_hidden_until_its_turn) {
    openBank();
    ASSERT_TRUE(bankView->isLoaded()) << ::testing::PrintToString(errors());
    EXPECT_EQ(bankView->name(), "PiggyBank");
    EXPECT_EQ(bankView->layoutName(), "Default_layout");
    EXPECT_FALSE(bankView->visible()) << "its controller hides it";
    ASSERT_EQ(bankView->rows().size(), 1u);
    EXPECT_EQ(row().buyButton, bankView->getButton("BuyButton", true));
    EXPECT_EQ(row().secondaryButton, bankView->getButton("SecondaryButton", true));
    EXPECT_EQ(row().buyButtonLabel, bankView->getOdometer("PriceLabel", true));
    EXPECT_EQ(row().chipAfterLabel, bankView->getOdometer("ChipLabel", true));
}

TEST_F(BankViewTest, each_opening_offers_the_bank_product_of_that_moment_or_none) {
    struct Row {
        const char* name;
        bool hasBank;
        double chips;
        uint32_t productID;
        bool offered;
        double price;
        double chipLabel;
    };
    const Row rows[] = {
        {"the bank's product", true, 5000, 31, true, 4.99, 5000},
        {"another product id", true, 8000, 30, true, 2.99, 8000},
        {"no bank product of the id", true, 5000, 77, false, 0, 0},
        {"no chip bank", false, 0, 0, false, 0, 0},
    };
    // One loaded bank serves all four openings, so anything left over from the opening before
    // would show.
    openBank();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        log.clear();
        if (r.hasBank) useBank(r.chips, r.productID);
        else slotsPlayer->setChipBank(nullptr);
        queueBank();
        step(5);
        EXPECT_TRUE(bankView->visible());
        EXPECT_EQ(row().buyButton->visible(), r.offered);
        EXPECT_EQ(row().buyButtonLabel->visible(), r.offered);
        // The third case follows one priced 2.99 with 8000 chips and still expects 0 for both, so
        // the labels must be reset and not just hidden.
        EXPECT_DOUBLE_EQ(row().buyButtonLabel->value(), r.price);
        EXPECT_EQ(row().chipAfterLabel->value(), r.chipLabel);
        buy();
        EXPECT_EQ(only("makePurchase"), r.offered ? Lines{"makePurchase " + std::to_string(r.productID) + " x1"} : Lines{})
            << "one press, one purchase, of this opening's product";
        // An unfinished purchase keeps the close button off, so without this cancel the press
        // below would do nothing.
        if (r.offered) lateStore->cancel();
        pressClose();
        step(5);
        EXPECT_FALSE(bankView->visible());
        EXPECT_EQ(count("bank done"), 1);
        EXPECT_EQ(count("BankPurchasedSignal"), 0) << "closed without buying";
    }
}

TEST_F(BankViewTest, an_opening_while_the_bank_shows_ends_that_turn_at_once_and_changes_nothing) {
    useBank(5000, 31);
    shownBank();
    int early = 0;
    // Dispatched directly rather than queued, so that it arrives while the first turn is still
    // held.
    showBank->dispatch(ValueList{PopupSignal::doneValue([&] { ++early; })});
    EXPECT_EQ(early, 1);
    EXPECT_TRUE(bankView->holdsTurn());
    EXPECT_EQ(count("bank done"), 0);
}

TEST_F(BankViewTest, the_close_button_waits_for_the_first_show_and_is_off_while_buying) {
    useBank(5000, 31);
    openBank();
    queueBank();
    // One step is too short for "OnShow" to end.
    step(1);
    pressClose();
    step(5);
    EXPECT_TRUE(bankView->visible()) << "a close during OnShow does nothing";
    buy();
    pressClose();
    step(5);
    EXPECT_TRUE(bankView->visible()) << "nor while buying";
    buy();
    press(row().secondaryButton);
    EXPECT_EQ(only("makePurchase").size(), 1u) << "the row is off while buying";
    lateStore->cancel();
    EXPECT_EQ(count("HideSpinnerSignal"), 1);
    EXPECT_TRUE(bankView->closeListening());
    // The secondary button buys as well, so a second purchase in the log shows that the cancel put
    // the row back in use.
    press(row().secondaryButton);
    EXPECT_EQ(only("makePurchase").size(), 2u) << "a cancel gives the row back, once";
    // This second purchase must end too before the close button works again.
    lateStore->cancel();
    pressClose();
    step(5);
    EXPECT_FALSE(bankView->visible());
    EXPECT_EQ(count("bank done"), 1);
}

TEST_F(BankViewTest, a_purchase_flies_exactly_the_banks_chips_then_refreshes_and_closes_once) {
    struct Row {
        double tableId;
        Lines steps;
    };
    // Sitting at table 12 adds one step, the restarted poll, right after the landing and before
    // player updates resume. Id 0 means no table.
    const Row rows[] = {
        {0, {"landed", "disablePlayerUpdate off", "PlayerDataCommandSignal", "BankPurchasedSignal", "bank done"}},
        {12,
         {"landed", "startTableUpdate", "disablePlayerUpdate off", "PlayerDataCommandSignal", "BankPurchasedSignal",
          "bank done"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tableId);
        // Each pass opens a new view; the one from the pass before leaves first. On the first pass
        // there is none.
        if (bankView) bankView->removeFromParent();
        frame();
        log.clear();
        table->id = r.tableId;
        slotsPlayer->setChips(10000);
        // 3000000000 exceeds 2147483647, the largest signed 32-bit value, so narrowing the amount
        // to an int would spoil the total of 3000010000.
        useBank(3000000000, 31);
        players->disabled = false;
        shownBank();
        buy();
        EXPECT_EQ(count("ShowSpinnerSignal"), 1);
        lateStore->complete();
        EXPECT_EQ(count("HideSpinnerSignal"), 1);
        EXPECT_TRUE(players->disabled) << "paused until the chips are booked";
        EXPECT_TRUE(boxes.empty()) << "no confirmation box";
        EXPECT_EQ(only("fly"), Lines{}) << "the success animation first";
        // The flight's number is the balance after booking, 10000 + 3000000000. Its start is 100 +
        // 80 / 2 = 140 and 200 + 40 / 2 = 220.
        step(5);
        // "ChipLabel" at (100, 200), 80 by 40: the flight starts at its centre.
        EXPECT_EQ(only("fly"), Lines{"fly 3000010000 from 140,220"});
        EXPECT_EQ(slotsPlayer->chips(), 10000) << "booked when the flight lands";
        // Cleared here so that the steps gathered below start with the landing.
        log.clear();
        chipSpin->land();
        EXPECT_EQ(slotsPlayer->chips(), 3000010000.0) << "the whole bank, past 32 bits";
        EXPECT_FALSE(players->disabled);
        step(5);
        EXPECT_FALSE(bankView->visible());
        Lines steps;
        // Unrelated lines are passed over, but a repeat of an expected step is kept and fails the
        // comparison. That is how "closes once" is checked.
        for (const auto& line : log) {
            for (const auto& want : r.steps) {
                if (line == want) steps.push_back(line);
            }
        }
        EXPECT_EQ(steps, r.steps);
    }
}

TEST_F(BankViewTest, a_bank_without_its_animations_still_opens_buys_and_closes) {
    // Set before the bank opens, because the bundle's animations are written at that point.
    parts.animations = false;
    useBank(2500, 31);
    shownBank();
    EXPECT_TRUE(bankView->closeListening());
    buy();
    lateStore->complete();
    // These steps let the flight start; it has to be under way before it can land.
    step(2);
    chipSpin->land();
    step(2);
    EXPECT_FALSE(bankView->visible());
    EXPECT_EQ(count("BankPurchasedSignal"), 1);
    EXPECT_EQ(count("bank done"), 1);
}

TEST_F(BankViewTest, the_store_closed_in_a_game_opens_the_bank_in_its_queue_turn) {
    useBank(5000, 31);
    // Opened ahead of the store, since without a bank view the bed would end the bank's turn at
    // once and nothing would stay visible.
    openBank();
    slotsPlayer->inGame = std::make_shared<GameReference>();
    openStore();
    queueStore();
    step(5);
    press(storeView->closeButton());
    // Long enough for the store to hide and for the bank to finish "OnShow", which its close
    // button waits for.
    step(10);
    EXPECT_TRUE(bankView->visible()) << "the store's close chain reached the real bank";
    EXPECT_TRUE(popups->isInQueue("ShowBankOnStoreClosed"));
    pressClose();
    step(5);
    EXPECT_FALSE(popups->isInQueue("ShowBankOnStoreClosed"));
}

}  // namespace
}  // namespace lumi
