/*
 * Checks what choosing a promotion does, by pressing its pop-up or selecting its card and
 * comparing the steps that the fakes record. A test makes a holder for one action type and its
 * JSON data, triggers it, then calls take(), which hands over the steps recorded since the last
 * call. So the order of the calls matters: a take() left out would mix the steps of two stages.
 * Actions that open another pop-up go through the shared queue, which is why the table tests run
 * inside a queue entry and look at the steps before and after its end.
 */
#include "store/action/PromotionActions.h"

#include <gtest/gtest.h>

#include "src/store/action/PromotionActionsBed.h"

namespace lumi {
namespace {

using testing::Steps;
using Kind = IPromotionActionHolder::Kind;

class PromotionActionsTest : public testing::PromotionActionsBed {
protected:
    // Runs the action from inside the pop-up queue's running entry, as a promotion showing
    // does, and gives the steps up to and after the end of that entry.
    std::pair<Steps, Steps> runInQueue(Kind kind, const std::string& type, const std::optional<std::string>& data) {
        auto holder = hold(kind, type, data);
        // The entry keeps its done function here instead of calling it, so the queue stays busy
        // while the action runs. Whatever the action enqueues has to wait, and shows up in the
        // second list of steps.
        PopupQueue::Done showingDone;
        queue->enqueue("PromotionsLogin", [&](PopupQueue::Done done) { showingDone = std::move(done); });
        if (kind == Kind::Popup) actions->press();
        else actions->select();
        Steps during = take();
        // Empty if the queue never started the entry; calling it then would fail instead of giving
        // a readable step mismatch.
        if (showingDone) showingDone();
        return {during, take()};
    }
};

// One action type with its raw JSON data and the steps expected on either side of the queue
// entry's end. For example, open_store on the pop-up gives "close interacted" during the entry and
// "ShowStoreSignal done" after it.
struct TableRow {
    const char* type;
    std::optional<std::string> data;
    Steps during;
    Steps after;  // once the running queue entry is done
    // The expected answer of skipsRest, which is asked with the type alone. Hence play_slots with
    // "{}" starts no game and still expects true.
    bool skip;
};

TEST_F(PromotionActionsTest, the_popup_runs_each_type_then_closes_and_knows_whether_the_trigger_is_done) {
    // Types that open another pop-up close first and wait for the queue; types that go to a place
    // signal at once and then close. Absent data shows as null or -1, as in "GoToLobbySignal null
    // -1". Unknown types, and "Open_Store" with its capitals, just close, so the type is matched
    // by exact case.
    const TableRow rows[] = {
        {"open_store", std::nullopt, {"close interacted"}, {"ShowStoreSignal done"}, true},
        {"open_challenges", std::nullopt, {"close interacted"}, {"ShowChallengesSignal done"}, true},
        {"open_super_wheel", std::nullopt, {"close interacted"}, {"ShowSuperWheelSignal done"}, true},
        {"open_bank", std::nullopt, {"close interacted"}, {"ShowBankSignal done"}, true},
        {"open_tournaments", std::nullopt, {"GoToTournamentsSignal", "close interacted"}, {}, true},
        {"open_lobby", R"({"showSpecific": "tournaments"})", {"GoToLobbySignal TOURNAMENTS -1", "close interacted"}, {}, false},
        {"open_lobby_game", R"({"showSpecId": 7})", {"GoToLobbySignal null 7", "close interacted"}, {}, false},
        {"open_lobby", std::nullopt, {"GoToLobbySignal null -1", "close interacted"}, {}, false},
        {"play_slots", R"({"specId": 7})", {"GoToGameSignal 7 -1", "close interacted"}, {}, true},
        {"play_slots", "{}", {"close interacted"}, {}, true},
        {"play_videopoker", R"({"specId": 12})", {"PlayVideoPokerSignal 12", "close interacted"}, {}, true},
        {"play_blackjack", R"({"theme": "Classic"})", {"PlayBlackjackSignal Classic", "close interacted"}, {}, true},
        {"play_blackjack", std::nullopt, {"close interacted"}, {}, true},
        {"open_promotion", R"({"trigger": "deals"})", {"close interacted"}, {"showPromotions deals"}, true},
        {"open_promotion", "{}", {"close interacted"}, {}, true},
        {"accept_ticket", R"({"ticketId": "t1"})", {"claimRewardTicket t1", "close interacted"}, {}, false},
        {"accept_ticket", "{}", {"close interacted"}, {}, false},
        {"open_url", R"({"url": "https://promo.example.com"})", {"close interacted"}, {}, false},
        {"enable_push_notifications", std::nullopt, {"openSettings", "close interacted"}, {}, false},
        {"purchase", std::nullopt, {"close interacted"}, {}, false},
        {"coming_soon", std::nullopt, {"close interacted"}, {}, false},
        {"open_gifting", std::nullopt, {"close interacted"}, {}, false},
        {"Open_Store", std::nullopt, {"close interacted"}, {}, false},
    };
    for (const TableRow& row : rows) {
        SCOPED_TRACE(std::string(row.type) + " " + row.data.value_or("(no data)"));
        const auto [during, after] = runInQueue(Kind::Popup, row.type, row.data);
        EXPECT_EQ(during, row.during);
        EXPECT_EQ(after, row.after);
        EXPECT_EQ(PromotionActions::skipsRest(row.type), row.skip);
        // The rows share one queue and the entry name "PromotionsLogin", so nothing of this row
        // may remain when the next one enqueues.
        queue->clear();
    }
}

TEST_F(PromotionActionsTest, the_card_runs_its_own_handlers_and_never_closes) {
    // No row expects "close interacted", since a card stays on the page. "purchase" has a step
    // here, while on the pop-up it just closes; claim_reward and enter_sweepstakes do nothing on a
    // card. "Tournaments" with a capital still gives TOURNAMENTS, so the case of showSpecific does
    // not matter.
    const TableRow rows[] = {
        {"open_store", std::nullopt, {}, {"ShowStoreSignal done"}, true},
        {"open_bank", std::nullopt, {}, {"ShowBankSignal done"}, true},
        {"open_tournaments", std::nullopt, {"GoToTournamentsSignal"}, {}, true},
        {"open_lobby", R"({"showSpecific": "Tournaments", "showSpecId": 3})", {"GoToLobbySignal TOURNAMENTS 3"}, {}, false},
        {"play_videopoker", R"({"specId": 12})", {"PlayVideoPokerSignal 12"}, {}, true},
        {"accept_ticket", R"({"ticketId": "t1"})", {"claimRewardTicket t1"}, {}, false},
        {"purchase", std::nullopt, {"purchase"}, {}, false},
        {"enable_push_notifications", std::nullopt, {}, {}, false},
        {"claim_reward", std::nullopt, {}, {}, false},
        {"enter_sweepstakes", std::nullopt, {}, {}, false},
        {"coming_soon", std::nullopt, {}, {}, false},
        {"open_gifting", std::nullopt, {}, {}, false},
    };
    for (const TableRow& row : rows) {
        SCOPED_TRACE(row.type);
        const auto [during, after] = runInQueue(Kind::Card, row.type, row.data);
        EXPECT_EQ(during, row.during);
        EXPECT_EQ(after, row.after);
        queue->clear();
    }
}

TEST_F(PromotionActionsTest, a_press_while_acting_or_without_an_action_does_nothing) {
    auto holder = popup("open_tournaments");
    // The flag stands for an action still running; the press must not even close the pop-up.
    holder->setActing(true);
    actions->press();
    EXPECT_TRUE(take().empty()) << "while acting";

    holder->setActing(false);
    // With no action to run, the press must also leave the acting flag off, or the holder would
    // stay locked.
    holder->spec->action.reset();
    actions->press();
    EXPECT_TRUE(take().empty()) << "without an action";
    EXPECT_FALSE(holder->acting());

    popup("open_tournaments");
    // The pointer returned by popup() was not kept, and the bed's own is dropped here before the
    // press. The press must then record nothing, not even a close.
    current.reset();
    actions->press();
    EXPECT_TRUE(take().empty()) << "without its holder";
}

TEST_F(PromotionActionsTest, a_promotion_trigger_already_queued_is_not_queued_twice) {
    // Pausing keeps the first "deals" entry waiting, so the action meets it when it wants to queue
    // the same trigger. Unpaused, that entry could finish before the press and there would be no
    // duplicate to test.
    queue->setPaused(true);
    queue->enqueue("deals", [this](PopupQueue::Done done) {
        steps.push_back("the deals already queued");
        // Ending the entry lets the queue move on, so a second "deals" entry would add
        // "showPromotions deals" to the steps.
        done();
    });
    popup("open_promotion", R"({"trigger": "deals"})");
    actions->press();
    queue->setPaused(false);
    EXPECT_EQ(take(), (Steps{"close interacted", "the deals already queued"}));
}

TEST_F(PromotionActionsTest, a_promotion_address_opens_only_as_a_web_address_and_a_refusal_is_reported) {
    struct Row {
        const char* url;
        bool opened;
    };
    // Both http and https pass, with query signs such as ? and & allowed. Another scheme is
    // refused, and so is an address with a space in it, even under https.
    const Row rows[] = {
        {"https://promo.example.com/winter?code=a&b=1", true},
        {"http://promo.example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://promo.example.com/a b", false},
        {"https://promo.example.com/;rm -rf ~", false},
    };
    for (Kind kind : {Kind::Popup, Kind::Card}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.url);
            // The launcher and the error list keep their records from row to row; without
            // clearing, the exact counts below would include earlier rows.
            launcher.launches.clear();
            errors->reports.clear();
            // The address is pasted into the JSON unescaped, so a row must not contain a quote or
            // a backslash.
            hold(kind, "open_url", std::string(R"({"url": ")") + row.url + R"("})");
            kind == Kind::Popup ? actions->press() : actions->select();
            if (row.opened) {
                // The address must arrive whole as a single argument after the program name.
                EXPECT_EQ(launcher.launches, (std::vector<std::vector<std::string>>{{"xdg-open", row.url}}));
                EXPECT_TRUE(errors->reports.empty());
            } else {
                EXPECT_TRUE(launcher.launches.empty());
                // ASSERT stops the test here, because the next line reads the first report and
                // would go out of range on an empty list.
                ASSERT_EQ(errors->reports.size(), 1u);
                EXPECT_NE(errors->reports[0].message->find(row.url), std::string::npos);
            }
            // The outcome for the address makes no difference to the pop-up: it closes after a
            // refusal too.
            EXPECT_EQ(take(), kind == Kind::Popup ? Steps{"close interacted"} : Steps{});
        }
    }
}

TEST_F(PromotionActionsTest, without_a_push_service_the_popup_only_closes) {
    // With the service present, the same action records "openSettings" before the close, as the
    // pop-up's table shows.
    c.push = nullptr;
    popup("enable_push_notifications");
    actions->press();
    EXPECT_EQ(take(), (Steps{"close interacted"}));
}

TEST_F(PromotionActionsTest, a_sweepstakes_entry_closes_on_ok_and_asks_again_after_a_refusal) {
    auto holder = popup("enter_sweepstakes");
    holder->email = "ann@example.com";
    actions->press();
    EXPECT_EQ(take(), (Steps{"enterSweepstakes ann@example.com winter-draw"}));
    // The holder stays acting while the request is open, so a second press cannot send a second
    // entry.
    EXPECT_TRUE(holder->acting());

    players->sweepstakes.fail();
    EXPECT_EQ(take(), (Steps{"box NOTICE! / INVALID EMAIL"}));
    EXPECT_EQ(boxes.back()->button1Text, "OK");
    EXPECT_TRUE(holder->acting()) << "until the player has read the box";
    // The box is still up and the flag still set, so this press must send nothing.
    actions->press();
    EXPECT_TRUE(take().empty());
    // Answering the box frees the holder but leaves the pop-up open, so that the player can
    // correct the address and press again.
    pressBox();
    EXPECT_FALSE(holder->acting());
    EXPECT_TRUE(holder->open);

    holder->email = "ann@example.org";
    actions->press();
    players->sweepstakes.succeed();
    EXPECT_EQ(take(), (Steps{"enterSweepstakes ann@example.org winter-draw", "close interacted"}));
}

TEST_F(PromotionActionsTest, a_claimed_promotion_reward_flies_from_the_button_and_is_booked_when_it_lands) {
    auto other = promotionReward(45, 900);
    auto gift = promotionReward(44, 2500);
    // The other promotion's reward goes in first, so a claim that simply took the front of the
    // list would fail.
    player->pendingRewards->push_back(other);
    player->pendingRewards->push_back(gift);
    popup("claim_reward");
    actions->press();
    // Player updates go off before the chips fly. The flight shows the balance to be reached, 5000
    // + 2500 = 7500, and the reward is accepted and the pop-up closed without waiting for the
    // landing.
    EXPECT_EQ(take(), (Steps{"updates off", "fly 7500 from 120,340", "acceptPendingReward", "close interacted"}));
    EXPECT_EQ(player->pendingRewards->size(), 1u);
    EXPECT_EQ(player->pendingRewards->front(), other);
    EXPECT_EQ(player->chips(), 5000) << "not before the chips land";
    // Landing books the chips and turns the updates back on.
    flight->land();
    EXPECT_EQ(take(), (Steps{"updates on"}));
    EXPECT_EQ(player->chips(), 7500);
}

TEST_F(PromotionActionsTest, without_a_chip_flight_the_reward_is_booked_at_once) {
    // Clears the chip view, so nothing will ever land. The booking must then happen inside the
    // press, which is why "updates on" follows "updates off" directly, before the reward is
    // accepted.
    IChipSpinView::setInstance({});
    player->pendingRewards->push_back(promotionReward(44, 2500));
    popup("claim_reward");
    actions->press();
    EXPECT_EQ(take(), (Steps{"updates off", "updates on", "acceptPendingReward", "close interacted"}));
    EXPECT_EQ(player->chips(), 7500);
}

}  // namespace
}  // namespace lumi
