/*
 * Tests the promotion pop-up with its real mediator, from being shown or skipped to the answer it
 * gives. Each test scripts the player, ads, settings or products first, then shows a promotion and
 * drives it with presses and steps. An answer comes after closing, and a purchase can hold it back
 * further, so an empty list of answers is often the expected result. Tests with several cases
 * build a new view for each, under a new bundle name where the template differs.
 */
#include "store/view/PromotionPopupView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/ui/TextInput.h"
#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/PromotionPendingReward.h"
#include "server/dataModel/spec/GameSettings.h"
#include "server/model/ExperimentModel.h"
#include "src/store/support/PromotionPopupBed.h"

namespace lumi {
namespace {

using testing::Lines;
using testing::PopupParts;

class PromotionPopupViewTest : public testing::PromotionPopupBed {};

TEST_F(PromotionPopupViewTest, a_promotion_shows_only_where_its_action_can_run) {
    struct Case {
        const char* action;  // the promotion's "action" member, or none
        // Runs after the defaults are restored; null keeps them.
        std::function<void()> arrange;
        bool shows;
    };
    // The promotion shown below has id 5, so a gift for 5 can be claimed and one for 6 cannot.
    auto gift = [](int32_t promotionId) {
        auto reward = std::make_shared<PromotionPendingReward>();
        reward->promotionID = promotionId;
        return reward;
    };
    // Where an action needs something, it is tried with and without it. The last two show_ad cases
    // name no placement, one by leaving out "data" and one by a wrong key, and are skipped
    // although the ads have an entry.
    const std::vector<Case> cases{
        {nullptr, nullptr, true},
        {R"({"type": "purchase"})", nullptr, true},
        {R"({"type": "enable_push_notifications"})", nullptr, true},
        {R"({"type": "enable_push_notifications"})", [this] { push->allowed = true; }, false},
        {R"({"type": "enable_push_notifications"})", [this] { push->settings = false; }, false},
        {R"({"type": "facebook_connect"})", nullptr, true},
        {R"({"type": "facebook_connect"})", [this] { slotsPlayer->migratedTo = 77; }, false},
        {R"({"type": "show_ad", "data": {"placement": "Promo"}})", [this] { ads->rewards["Promo"] = 50; }, true},
        {R"({"type": "show_ad", "data": {"placement": "Promo"}})", [this] { ads->rewards["Other"] = 50; }, false},
        {R"({"type": "show_ad"})", [this] { ads->rewards[""] = 50; }, false},
        {R"({"type": "show_ad", "data": {"place": "Promo"}})", [this] { ads->rewards[""] = 50; }, false},
        {R"({"type": "claim_reward"})", [this, gift] { inInbox(gift(5)); }, true},
        {R"({"type": "claim_reward"})", [this, gift] { inInbox(gift(6)); }, false},
        {R"({"type": "open_gifting"})", nullptr, true},
    };
    for (const Case& c : cases) {
        log.clear();
        // Everything that an `arrange` can change is put back here, so the cases don't depend on
        // their order.
        push->allowed = false;
        push->settings = true;
        // NaN stands for a player who has not migrated; a real number such as 77 makes the connect
        // promotion pointless and it is skipped.
        slotsPlayer->migratedTo = NAN;
        ads->rewards.clear();
        slotsPlayer->pendingRewards->clear();
        if (c.arrange) c.arrange();
        openPopup();
        // Gives {"id": 5} without an action, or for example {"id": 5, "action": {"type":
        // "purchase"}}.
        const std::string action = c.action ? std::string(R"(, "action": )") + c.action : std::string();
        show(promotion(R"({"id": 5)" + action + "}"));
        const std::string what = c.action ? c.action : "no action";
        // A pop-up that stays up has not answered yet, so an empty list here means it is showing.
        EXPECT_EQ(answers(), c.shows ? Lines{} : Lines{"skipped"}) << what;
        EXPECT_EQ(popup->visible(), c.shows) << what;
        popup->removeFromParent();
        popup.reset();
    }
}

TEST_F(PromotionPopupViewTest, the_rows_offer_the_promotions_products_in_their_order_only_when_all_fit) {
    PopupParts three;
    three.rows = 3;
    shownWith(R"({"id": 5, "showConditions": {"productSpecs": [33, 31, 32]}})", three);
    ASSERT_EQ(popup->rows().size(), 3u);
    std::vector<double> prices;
    // Ids 33, 31 and 32 cost 3.99, 1.99 and 2.99, so the price labels reveal the order of the
    // products.
    for (const auto& row : popup->rows()) prices.push_back(row->buyButtonLabel->value());
    EXPECT_EQ(prices, (std::vector<double>{3.99, 1.99, 2.99})) << "unsorted, in the ids' order";
    EXPECT_EQ(popup->actionButton(), popup->rows()[0]->buyButton);
    EXPECT_EQ(popup->secondaryActionButton(), popup->rows()[0]->secondaryButton);
    EXPECT_EQ(popup->rewardCounter(), popup->rows()[0]->chipAfterLabel);
    // The second row holds 31, the second id listed. With a product in the row, the secondary
    // button buys it just as the main button does.
    press(popup->rows()[1]->secondaryButton);
    EXPECT_EQ(only("makePurchase"), Lines{"makePurchase 31 x1"});

    // Three products don't fit two rows, and then no row gets one, rather than the first two being
    // filled.
    PopupParts two;
    two.rows = 2;
    popup->removeFromParent();
    // Drops the purchase made above, so the check for no purchases covers the second pop-up alone.
    log.clear();
    shownWith(R"({"id": 6, "action": {"type": "open_store", "text": "BIG SALE"},
                  "showConditions": {"productSpecs": [33, 31, 32]}})", two, "PromoTwoRows");
    ASSERT_EQ(popup->rows().size(), 2u);
    for (const auto& row : popup->rows()) {
        EXPECT_FALSE(row->productInfo);
        press(row->buyButton);
    }
    EXPECT_TRUE(only("makePurchase").empty()) << "rows without products buy nothing";
    EXPECT_EQ(label("Message")->text(), "BIG SALE") << "the message still shows";
}

TEST_F(PromotionPopupViewTest, the_reward_counter_shows_what_the_action_pays_at_once) {
    // The spec needs its id before it is added to the specs.
    settings->setId(1);
    settings->migrationChipsBonus = json::parse(R"({"default": 25000, "exp.migration_chips_bonus.v2": 0})").value;
    specs->addSpec(settings);
    auto gift = std::make_shared<PromotionPendingReward>();
    gift->promotionID = 5;
    // Just the chip grants count towards the reward: 300 + 200 = 500, while the 999 XP are left
    // out.
    for (const auto& [type, amount] : {std::pair{"com.vantrelgames.slots.ChipsGrant", 300},
                                       std::pair{"com.vantrelgames.slots.XpGrant", 999},
                                       std::pair{"com.vantrelgames.slots.ChipsGrant", 200}}) {
        auto grant = std::make_shared<GrantableGeneric>();
        grant->_type = type;
        grant->amount = amount;
        gift->rewards.push_back(grant);
    }
    struct Case {
        const char* action;
        std::vector<std::string> tags;
        bool visible;
        double value;
    };
    // The order matters: all cases share one experiment model, and a tag once set stays. The
    // connect case expecting the default 25000 must therefore come before the one that sets the
    // tag for a bonus of 0.
    const std::vector<Case> cases{
        {R"({"type": "facebook_connect"})", {}, true, 25000},
        {R"({"type": "facebook_connect"})", {"exp.migration_chips_bonus.v2"}, false, 0},
        {R"({"type": "claim_reward"})", {}, true, 500},
        {R"({"type": "show_ad", "data": {"placement": "Paid"}})", {}, true, 750},
        {R"({"type": "show_ad", "data": {"placement": "Free"}})", {}, false, 0},
        {R"({"type": "show_ad", "data": {"placement": "One"}})", {}, true, 1},
        {R"({"type": "open_store"})", {}, false, 0},
        {R"({"type": "purchase"})", {}, true, 0},
    };
    // "Free" has an entry paying 0, so its promotion shows while the counter hides. "One" is the
    // smallest whole reward that makes the counter appear.
    ads->rewards = {{"Paid", 750}, {"Free", 0}, {"One", 1}};
    inInbox(gift);
    int n = 0;
    for (const Case& c : cases) {
        experiments->setTags(c.tags);
        shownWith(std::string(R"({"id": 5, "action": )") + c.action + "}", {}, "Reward" + std::to_string(n++));
        ASSERT_TRUE(popup->visible()) << c.action;
        EXPECT_EQ(popup->rewardCounter()->visible(), c.visible) << c.action;
        // The purchase case has no products, so its counter is checked for being visible and not
        // for a value.
        if (c.value > 0) {
            EXPECT_EQ(popup->rewardCounter()->value(), c.value) << c.action;
            // A duration of 0 means the number is set outright instead of rolling up to it.
            EXPECT_EQ(popup->rewardCounter()->duration(), 0) << c.action;
        }
        popup->removeFromParent();
    }
}

TEST_F(PromotionPopupViewTest, an_open_store_promotion_during_a_sale_heads_the_pop_up_with_the_multiplier) {
    settings->setId(1);
    // A multiplier of 2 is written as "2X ". The default of 1.5 is written as the extra part in
    // per cent, (1.5 - 1) * 100 = 50, giving "50% ".
    settings->saleMultiplier = json::parse(R"({"default": 1.5, "exp.sale_multiplier.v1": 2})").value;
    specs->addSpec(settings);
    slotsPlayer->saleActive = true;
    PopupParts sale;
    sale.sale = true;
    struct Case {
        std::vector<std::string> tags;
        const char* text;
        const char* desc;
    };
    int n = 0;
    for (const Case& c : std::vector<Case>{{{"exp.sale_multiplier.v1", "exp.sale_text.v1"}, "2X ", "CHIPS!"},
                                           {{}, "50% ", "BONUS CHIPS!"}}) {
        // A new model for each case, since the tags of the first would otherwise still hold in the
        // second. It is mapped before the pop-up is placed, so that the mediator gets this one.
        auto fresh = std::make_shared<ExperimentModel>();
        fresh->setTags(c.tags);
        injector->mapInstance(fresh);
        shownWith(R"({"id": 5, "action": {"type": "open_store"}})", sale, "Sale" + std::to_string(n++));
        EXPECT_EQ(label("SaleText")->text(), c.text);
        EXPECT_EQ(label("SaleDesc")->text(), c.desc);
        popup->removeFromParent();
    }
    // Not without a sale, nor for another action.
    slotsPlayer->saleActive = false;
    // The template still has both labels, so an empty text shows that the heading depends on the
    // sale and not just on the controls being there.
    shownWith(R"({"id": 5, "action": {"type": "open_store"}})", sale, "Sale" + std::to_string(n++));
    EXPECT_EQ(label("SaleText")->text(), "");
}

TEST_F(PromotionPopupViewTest, the_e_mail_input_takes_the_visuals_label_as_its_default_text) {
    PopupParts input;
    input.textInput = true;
    // Opened and shown separately, because the field must be given its skin and alpha in between.
    openPopup(input);
    auto field = popup->getTextInput("TextInput", true);
    auto visual = popup->getButton("TextVisual", true);
    ASSERT_TRUE(field && visual);
    auto skin = std::make_shared<Sprite>();
    // The skin is set before showing to check that the same object stays in place and merely turns
    // transparent, while the field itself goes from alpha 0.5 to 1.
    field->setBackgroundSkin(skin);
    field->setAlpha(0.5);
    show(promotion(R"({"id": 5, "action": {"type": "enter_sweepstakes"}})"));
    step(5);
    // The label moves from the button to the field, leaving the button blank so the text is not
    // drawn twice.
    EXPECT_EQ(field->text(), "ENTER E-MAIL");
    EXPECT_EQ(visual->label(), "");
    EXPECT_EQ(field->alpha(), 1);
    EXPECT_EQ(field->backgroundSkin(), skin);
    EXPECT_EQ(skin->alpha(), 0);
    field->setFocus(true);
    EXPECT_EQ(field->text(), "") << "focus clears the default text";
    field->setText("a@b");
    // Focus is lost and taken again because clearing happens on gaining focus, and it must apply
    // to the default text alone.
    field->setFocus(false);
    field->setFocus(true);
    EXPECT_EQ(field->text(), "a@b") << "the player's own text stays";
    EXPECT_EQ(popup->emailAddress(), "a@b");
}

TEST_F(PromotionPopupViewTest, the_timer_counts_down_to_an_end_kept_on_the_promotion) {
    PopupParts timed;
    timed.timer = true;
    // The loading bed's clock supplies the wall time that the end date is measured against, so
    // advancing it shortens the time left.
    auto& clock = *bed.bed.loading.clock;
    // The same record is shown in three pop-ups below, which is what lets the end date carry over
    // from one to the next.
    auto record = promotion(R"({"id": 5, "action": {"type": "open_store"}, "showConditions": {"showDuration": 10}})");
    openPopup(timed);
    const double start = static_cast<double>(clock.wallClockMs());
    show(record);
    ASSERT_TRUE(record->endDate);
    EXPECT_TRUE(record->endDateSet);
    // The duration counts in minutes: 10 * 60 * 1000 = 600000 ms after the showing. The tolerance
    // of 100 ms allows for time passing between reading the clock and showing.
    EXPECT_NEAR(record->endDate->ms, start + 10 * 60 * 1000, 100);
    EXPECT_EQ(label("Timer")->text(), "10:00");
    EXPECT_TRUE(popup->getControl("TimerContainer", true)->visible());
    // One second less than 10:00 gives 09:59. The tick is called by hand here, so this checks the
    // label and not the ticking.
    clock.advance(1000);
    popup->onTick();
    EXPECT_EQ(label("Timer")->text(), "09:59");
    // No direct tick this time: the label has to change through the pop-up's own schedule.
    step(12);
    EXPECT_NE(label("Timer")->text(), "09:59") << "a tick every second";

    // A later showing counts on from what is left.
    popup->removeFromParent();
    openPopup(timed, "PromoAgain");
    const double end = record->endDate->ms;
    // Moves the clock to exactly 65 s before the end, which the label writes as 01:05.
    clock.advance(static_cast<int64_t>(end - 65 * 1000) - clock.wallClockMs());
    show(record);
    // An end date already set is kept; starting another 10 minutes would bring the label back to
    // 10:00.
    EXPECT_EQ(record->endDate->ms, end);
    EXPECT_EQ(label("Timer")->text(), "01:05");
    EXPECT_EQ(answers(), Lines{});

    // At its end the pop-up closes as by its close button; not while an action is under way.
    popup->setActing(true);
    // 70 s goes 5 s past the end. The label stops at "00" instead of going negative, and the close
    // is held back while the action runs.
    clock.advance(70 * 1000);
    step(12);
    EXPECT_EQ(label("Timer")->text(), "00");
    EXPECT_TRUE(popup->visible()) << "an action is under way";
    popup->setActing(false);
    // Taken away without closing, so this pop-up gives no answer.
    popup->removeFromParent();
    openPopup(timed, "PromoEnded");
    // The end has already passed when this one is shown, so it closes by itself with no press.
    show(record);
    step(5);
    // The log was not cleared in this test, so a single line also proves that the two earlier
    // pop-ups reported nothing.
    EXPECT_EQ(answers(), Lines{"shown false true null"});

    // A template without a timer sets no end.
    auto untimed = promotion(R"({"id": 6, "showConditions": {"showDuration": 10}})");
    popup->removeFromParent();
    openPopup({}, "PromoNoTimer");
    show(untimed);
    EXPECT_FALSE(untimed->endDate);
    EXPECT_FALSE(untimed->endDateSet);
    // Without an end the frame of the timer hides.
    popup->removeFromParent();
    openPopup(timed, "PromoEndless");
    // The reverse case: the template has a timer, but the promotion gives no duration and so has
    // no end.
    show(promotion(R"({"id": 7})"));
    EXPECT_FALSE(popup->getControl("TimerContainer", true)->visible());
}

TEST_F(PromotionPopupViewTest, closing_reports_whether_the_player_acted_and_whether_the_rest_must_wait) {
    struct Case {
        const char* promotion;
        bool pressAction;
        const char* answer;
    };
    // The second value in the answer depends on the action. Open_store makes the rest wait whether
    // or not the player pressed it, while open_lobby, coming_soon and a promotion without an
    // action don't.
    const std::vector<Case> cases{
        {R"({"id": 5})", false, "shown false false null"},
        {R"({"id": 5, "action": {"type": "open_store"}})", false, "shown false true null"},
        {R"({"id": 5, "action": {"type": "open_store"}})", true, "shown true true null"},
        {R"({"id": 5, "action": {"type": "open_lobby", "data": {"showSpecific": "tournaments"}}})", true,
         "shown true false null"},
        {R"({"id": 5, "action": {"type": "coming_soon"}})", true, "shown true false null"},
    };
    int n = 0;
    for (const Case& c : cases) {
        log.clear();
        openPopup({}, "Close" + std::to_string(n++));
        show(promotion(c.promotion));
        // Pressed while "OnShow" is still running, where it must have no effect, not even a
        // delayed one after the animation.
        press(popup->getButton("CloseButton", true));
        step(1);
        EXPECT_FALSE(popup->closing()) << "the close button waits for the end of OnShow";
        step(5);
        if (c.pressAction) press(popup->actionButton());
        else press(popup->getButton("CloseButton", true));
        EXPECT_TRUE(popup->closing());
        EXPECT_EQ(answers(), Lines{}) << "not before OnHide ends";
        // A second press during "OnHide" must not produce a second answer; the list checked below
        // has exactly one.
        press(popup->getButton("CloseButton", true));
        step(5);
        EXPECT_EQ(answers(), Lines{c.answer}) << c.promotion;
        EXPECT_FALSE(popup->visible());
        popup->removeFromParent();
    }
}

TEST_F(PromotionPopupViewTest, a_template_without_its_animations_still_opens_closes_and_reports) {
    PopupParts bare;
    bare.animations = false;
    // With no "OnShow" or "OnHide" to wait for, the pop-up must go on by itself, or the close
    // button would stay off and the answer would not come.
    shownWith(R"({"id": 5})", bare, "PromoBare");
    press(popup->getButton("CloseButton", true));
    step(3);
    EXPECT_EQ(answers(), Lines{"shown false false null"});
}

TEST_F(PromotionPopupViewTest, a_product_bought_from_a_row_is_reported_after_the_collect) {
    PopupParts two;
    two.rows = 2;
    shownWith(R"({"id": 5, "showConditions": {"productSpecs": [31, 32]}})", two);
    // The rows hold 31 and 32, so the second row buys 32.
    press(popup->rows()[1]->buyButton);
    EXPECT_EQ(only("makePurchase"), Lines{"makePurchase 32 x1"});
    // The action button is the first row's buy button, so this would buy 31 if the first purchase
    // did not block it.
    press(popup->actionButton());
    EXPECT_EQ(only("makePurchase"), Lines{"makePurchase 32 x1"}) << "one purchase at a time";
    step(5);
    EXPECT_TRUE(popup->visible()) << "open until the purchase completes";
    // Completing brings up the thank-you box and closes the pop-up. The answer still waits for the
    // box to be collected.
    store->complete();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->title, "THANK YOU!");
    EXPECT_TRUE(popup->purchased());
    step(5);
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(answers(), Lines{}) << "not before the collect";
    // No real box is on screen, so its collect callback is called directly.
    boxes[0]->callbackAction3.asHost<FunctionValue>()->call({});
    EXPECT_EQ(answers(), Lines{"shown true false 32"});
    // A second collect must not report again, since the answer is given once per showing.
    boxes[0]->callbackAction3.asHost<FunctionValue>()->call({});
    EXPECT_EQ(answers().size(), 1u) << "once";
}

TEST_F(PromotionPopupViewTest, a_purchase_action_closes_at_once_and_the_purchase_runs_on_to_its_box) {
    // Both ends of the purchase are run: completed, it answers with product 31 after the box is
    // collected; cancelled, it answers with no product and without waiting for a box.
    for (const bool completes : {true, false}) {
        log.clear();
        // Emptied so that the single box expected below is from this pass.
        boxes.clear();
        shownWith(R"({"id": 5, "action": {"type": "purchase"}, "showConditions": {"productSpecs": [31]}})", {},
                  completes ? "BuyDone" : "BuyCancel");
        // Unlike a plain row purchase, which keeps the pop-up open until it completes, a purchase
        // action starts closing while the store is still at work.
        press(popup->actionButton());
        EXPECT_TRUE(popup->closing()) << "the action closes first";
        EXPECT_EQ(only("makePurchase"), Lines{"makePurchase 31 x1"});
        step(5);
        EXPECT_FALSE(popup->visible());
        EXPECT_EQ(answers(), Lines{}) << "the answer waits for the purchase";
        if (completes) {
            store->complete();
            ASSERT_EQ(boxes.size(), 1u);
            boxes[0]->callbackAction3.asHost<FunctionValue>()->call({});
            EXPECT_EQ(answers(), Lines{"shown true false 31"});
        } else {
            store->cancel();
            // Still "true" for interacted, because the player did press the button, even though
            // nothing was bought.
            EXPECT_EQ(answers(), Lines{"shown true false null"});
        }
        popup->removeFromParent();
    }
}

TEST_F(PromotionPopupViewTest, the_secondary_action_button_opens_the_actions_web_address) {
    struct Case {
        const char* action;
        bool acting;
        const char* opened;  // none: nothing opened
    };
    // The address opens for open_store, and for enter_sweepstakes even while an action is under
    // way. Nothing opens for an open_url action, for an action without an address, or for an
    // address with the file scheme.
    const std::vector<Case> cases{
        {R"({"type": "open_store", "data": {"url": "https://lumivane.test/terms"}})", false, "https://lumivane.test/terms"},
        {R"({"type": "enter_sweepstakes", "data": {"url": "https://lumivane.test/rules"}})", true,
         "https://lumivane.test/rules"},
        {R"({"type": "open_url", "data": {"url": "https://lumivane.test/terms"}})", false, nullptr},
        {R"({"type": "open_store"})", false, nullptr},
        {R"({"type": "open_store", "data": {"url": "file:///etc/passwd"}})", false, nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        log.clear();
        shownWith(std::string(R"({"id": 5, "action": )") + c.action + "}", {}, "Url" + std::to_string(n++));
        // Set after the showing, so it is the press alone that meets an action under way.
        popup->setActing(c.acting);
        // These promotions offer no products, so the secondary button is free for the address; in
        // a row with a product it buys.
        press(popup->secondaryActionButton());
        EXPECT_EQ(only("open "), c.opened ? Lines{std::string("open ") + c.opened} : Lines{}) << c.action;
        popup->removeFromParent();
    }
}

}  // namespace
}  // namespace lumi
