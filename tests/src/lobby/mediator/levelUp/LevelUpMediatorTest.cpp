/*
 * Runs the level-up pop-up inside a pop-up queue and checks the order of its effects: the optional
 * share, the claim, the chip flight and the handing on of the queue. A test opens the pop-up, lets
 * queued() put an award in the inbox and in the queue, then collects and steps frames. The
 * mediator's effects and the queue's callbacks write to one shared log, so comparing log lines
 * checks order as well as occurrence. The share link is checked apart from this, through a static
 * call that needs no pop-up.
 */
#include "lobby/mediator/levelUp/LevelUpMediator.h"

#include <gtest/gtest.h>

#include <string>

#include "src/lobby/support/LevelUpBed.h"

namespace lumi {
namespace {

using testing::LevelUpBed;
using testing::Lines;

class LevelUpMediatorTest : public LevelUpBed {
protected:
    // The award of level 3 with 3,000 chips, shown through the pop-up queue as the blackjack
    // table queues it; a pop-up "Later" waits behind it.
    std::shared_ptr<LevelUpPendingAward> queued(std::optional<std::string> ticket = std::nullopt) {
        // The first argument is also what a claim names in the log, as in "claim 1700000000000
        // without callbacks".
        auto a = award(1700000000000, {3000}, 3);
        a->rewardTicketId = std::move(ticket);
        inInbox({a});
        popups->enqueue("LevelUp", [this, a](PopupQueue::Done done) {
            // The queue's done is wrapped so that the log shows when the mediator gives the queue
            // back, before the next entry can run.
            showLevelUp->dispatch(ValueList{Value(std::shared_ptr<HostObject>(a)), FunctionValue::ofAction([this, done] {
                                                log.push_back("done");
                                                done();
                                            })});
        });
        // This entry finishes itself at once, so "Later" in the log proves that the level-up entry
        // has released the queue.
        popups->enqueue("Later", [this](PopupQueue::Done done) {
            log.push_back("Later");
            done();
        });
        step();
        return a;
    }
};

TEST_F(LevelUpMediatorTest, the_share_link_names_the_ticket_and_the_player_with_each_value_encoded) {
    struct Row {
        std::optional<std::string> ticket;
        std::string player;
        std::string link;
    };
    // Without a ticket both the path and the query change, while kxSrc keeps its "clicker" form.
    // In the last row &, # and ? become %26, %23 and %3F, and the space in the player becomes a
    // plus.
    const Row rows[] = {
        {"T1", "42", "C/feeds/level_up_clicker?ticketId=T1&kxSrc=level_up_clicker_42"},
        {std::nullopt, "42", "C/feeds/level_up?kxSrc=level_up_clicker_42"},
        {"a&b#c?d", "4 2", "C/feeds/level_up_clicker?ticketId=a%26b%23c%3Fd&kxSrc=level_up_clicker_4+2"},
    };
    for (const Row& row : rows) {
        LevelUpPendingAward a;
        a.rewardTicketId = row.ticket;
        EXPECT_EQ(LevelUpMediator::shareLink("C/", a, row.player), row.link);
    }
}

TEST_F(LevelUpMediatorTest, without_the_social_network_collect_flies_the_chips_claims_and_hands_the_queue_on_after_hiding) {
    openPopup();
    const auto a = queued();
    ASSERT_TRUE(popup->visible());
    EXPECT_FALSE(popup->shareContainer()->visible());
    EXPECT_EQ(popup->levelText()->value(), 3);
    EXPECT_EQ(popup->rewardText()->value(), 3000);
    EXPECT_EQ(popup->vipRewardText()->value(), 0);
    EXPECT_EQ(count("sound LevelUp"), 1);
    log.clear();
    collect();
    // A second tap must change nothing: the log below still holds one claim and one flight.
    collect();
    // The flight carries the balance to reach, not the award: 1000 held plus 3000 won gives 4000.
    EXPECT_EQ(log, (Lines{"disablePlayerUpdate on", "disablePlayerUpdate on", "claim 1700000000000 without callbacks", "fly 4000 from 400,430",
                          "onLevelUp 3"}));
    EXPECT_TRUE(slotsPlayer->pendingRewards->empty());
    step(2);
    EXPECT_EQ(count("done"), 0) << "the queue waits for the end of \"OnHide\"";
    step(2);
    EXPECT_FALSE(popup->visible());
    EXPECT_EQ(only("done"), Lines{"done"});
    step(2);
    EXPECT_EQ(count("Later"), 1);
    EXPECT_EQ(count("promotions level_up without bust"), 1);
    // Until the flight lands, player updates stay disabled; landing brings the balance to 4000 and
    // enables them again.
    chipSpin->land();
    EXPECT_EQ(slotsPlayer->chips(), 4000);
    EXPECT_FALSE(players->disabled);
}

TEST_F(LevelUpMediatorTest, a_share_waits_for_the_network_answer_before_the_chips_fly) {
    struct Row {
        const char* what;
        const char* platform;
        int answer;  // 0 posted, 1 canceled, 2 back in the foreground
    };
    for (const Row& row : {Row{"posted", "ANDROID", 0}, Row{"canceled", "ANDROID", 1}, Row{"foreground", "IOS", 2}}) {
        SCOPED_TRACE(row.what);
        facebook->loggedIn = true;
        openPopup(row.platform);
        queued("T1");
        EXPECT_TRUE(popup->shareContainer()->visible());
        ASSERT_TRUE(popup->shareToggle());
        ASSERT_TRUE(popup->shareToggle()->isSelected());
        log.clear();
        collect();
        // At this point the feed request is out but nothing is claimed or flown, so the chips
        // depend on the answer.
        EXPECT_EQ(log, (Lines{"disablePlayerUpdate on",
                              R"(feed {"link":"https://apps.example/canvas/feeds/level_up_clicker?ticketId=T1&kxSrc=level_up_clicker_42"})"}));
        step(5);
        EXPECT_TRUE(popup->visible()) << "no answer, no time-out";
        if (row.answer == 0) feedPosted->dispatch(Value());
        if (row.answer == 1) feedCanceled->dispatch(Value());
        if (row.answer == 2) activation->activate();
        EXPECT_EQ(count("onLevelUp 3"), 1);
        // The other answer coming later does nothing more.
        feedPosted->dispatch(Value());
        feedCanceled->dispatch(Value());
        activation->activate();
        EXPECT_EQ(only("fly"), Lines{"fly 4000 from 400,430"});
        step(5);
        EXPECT_EQ(count("done"), 1);
        // The rows share one bed, so the pop-up and whatever is still queued must go before the
        // next row opens its own.
        popup->removeFromParent();
        frame();
        popup.reset();
        popups->clear();
    }
}

TEST_F(LevelUpMediatorTest, an_unselected_toggle_goes_straight_to_the_chips) {
    facebook->loggedIn = true;
    openPopup();
    queued();
    popup->shareToggle()->setIsSelected(false);
    collect();
    EXPECT_EQ(only("feed"), Lines{});
    EXPECT_EQ(only("fly"), Lines{"fly 4000 from 400,430"});
}

}  // namespace
}  // namespace lumi
