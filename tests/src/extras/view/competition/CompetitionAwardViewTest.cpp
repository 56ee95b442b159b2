// The lobby's competition slide-in: one batch claimed and shown at a time, sharing the
// slide-in slot with the other slide-ins.
#include "extras/view/competition/CompetitionAwardView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/signals/CountedSignal.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/CompetitionPendingReward.h"
#include "src/extras/support/TournamentPopupBed.h"
#include "src/lobby/support/RewardClaimFakes.h"

namespace lumi::testing {
namespace {

// These tests drive the slide-in through its public onShow and read back one log. The viral
// service's claim lines, the "done" of the show callback and the "slot free" of the counted signal
// go into the same list, so comparing that list also checks the order in which they happened.
class CompetitionAwardViewTest : public TournamentPopupBed {
protected:
    CompetitionAwardViewTest() {
        registerControlsElements(*registry);
        injector->mapInstance<IViralService>(held);
        injector->mapInstance<CountedSignal>(slot, "SlideInAvailableSignal");
        // The listener records when the slot is given up. Its connection is kept so that the
        // destructor can cut it before the bed removes the view.
        connections.push_back(slot->add([this](const ValueList&) { claims.push_back("slot free"); }));
    }
    ~CompetitionAwardViewTest() override {
        // The slide-in frees the slot as the bed takes it away; nothing here hears it then.
        for (auto& connection : connections) connection.disconnect();
    }
    // The bundle with the layout and the animations has to be ready before the factory makes the
    // view. The frames then run until the view has either loaded or been torn down, so a failed
    // load ends the wait too.
    std::shared_ptr<CompetitionAwardView> openSlideIn() {
        const std::string odometer =
            R"({"cls": "layout.extensions.LabelOdometer", "customParams": {"tag": "Reward"}, "params": {"name": "Reward"}})";
        readyBundle(CompetitionAwardView::NAME, {{CompetitionAwardView::LAYOUT, layout(quad("Panel") + "," + odometer)},
                                                 {"Animation", popupAnimations()}});
        view = std::dynamic_pointer_cast<CompetitionAwardView>(
            factories->make(CompetitionAwardView::CLASS_NAME, *injector, Value()));
        popup = view;
        add(view, "popup");
        frameUntil([&] { return view->isLoaded() || view->tornDown(); }, 30);
        return view;
    }
    // The reward goes into the player's inbox as well as to the caller, so a test can see the
    // claim take it out. The creation time doubles as its identity in the log: rewards created at
    // 1 and 2 give "claim 1 2".
    std::shared_ptr<CompetitionPendingReward> inbox(double payout, double created) {
        auto made = std::make_shared<CompetitionPendingReward>();
        made->payout = payout;
        made->created = Date{created};
        slotsPlayer->pendingRewards->push_back(made);
        return made;
    }
    void show(CompetitionAwardView::Rewards rewards) {
        view->onShow(std::move(rewards), [this] { claims.push_back("done"); });
    }

    // This must stay declared before the viral fake, whose initializer is handed the list; members
    // are initialised in declaration order.
    Lines claims;
    std::shared_ptr<HeldViral> held = std::make_shared<HeldViral>(claims);
    std::shared_ptr<CountedSignal> slot = std::make_shared<CountedSignal>();
    std::vector<Connection> connections;
    std::shared_ptr<CompetitionAwardView> view;
};

// The batch adds up to 300 + 200 = 500, and the chips go from 1000 to 1500 only on the service's
// answer. Player updates stay disabled between the claim and that answer.
TEST_F(CompetitionAwardViewTest, ABatchIsClaimedAtOnceShownForSixSecondsAndBookedOnTheAnswer) {
    openSlideIn();
    EXPECT_FALSE(view->visible());
    slotsPlayer->setChips(1000);
    show({inbox(300, 1), inbox(200, 2)});
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->rewardText()->value(), 500);
    EXPECT_EQ(slot->remaining(), 1) << "the slot is held";
    EXPECT_EQ(claims, (Lines{"claim 1 2 with callbacks", "done"})) << "one claim for the batch, done at once";
    EXPECT_TRUE(slotsPlayer->pendingRewards->empty());
    EXPECT_TRUE(players->disablePlayerUpdate());
    held->success({});
    EXPECT_EQ(slotsPlayer->chips(), 1500);
    EXPECT_FALSE(players->disablePlayerUpdate());
    // At 0.1 s a step this is 5.9 s, just short of the six seconds; the next seven steps reach 6.6
    // s and cross the limit.
    step(59);
    EXPECT_TRUE(view->visible());
    step(7);
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(claims.back(), "slot free");
    EXPECT_EQ(slot->remaining(), 0);
}

// Without an answer to book, the chips stay at 1000, but player updates must still be enabled
// again.
TEST_F(CompetitionAwardViewTest, AFailedClaimBooksNothing) {
    openSlideIn();
    slotsPlayer->setChips(1000);
    show({inbox(300, 1)});
    held->failure({});
    EXPECT_EQ(slotsPlayer->chips(), 1000);
    EXPECT_FALSE(players->disablePlayerUpdate());
    EXPECT_TRUE(slotsPlayer->pendingRewards->empty()) << "the rewards were already taken out";
}

TEST_F(CompetitionAwardViewTest, ABatchArrivingWhileItShowsWaitsWithoutRewardsAlreadyWaiting) {
    openSlideIn();
    show({inbox(300, 1)});
    auto second = inbox(100, 2);
    show({second});
    // The reward created at 2 already waits in the earlier batch, so this batch is left with only
    // the one created at 3. Two batches therefore wait, and no reward waits twice.
    show({second, inbox(50, 3)});
    EXPECT_EQ(view->queuedBatches(), 2u);
    claims.clear();
    // Seven seconds end the first showing and start the next. No further "done" is expected,
    // because a batch's callback does not wait for its turn on screen.
    step(70);
    EXPECT_EQ(claims, (Lines{"slot free", "claim 2 with callbacks"})) << "the first waiting batch, on its own";
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(view->rewardText()->value(), 100);
}

// A payout of 0 still has to be claimed to leave the inbox, but there is nothing to show. The
// threshold stays at 0, so other slide-ins are not held up.
TEST_F(CompetitionAwardViewTest, RewardsOfNoChipsAreClaimedWithoutShowingOrHoldingTheSlot) {
    openSlideIn();
    show({inbox(0, 1)});
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(slot->threshold(), 0);
    EXPECT_EQ(claims, (Lines{"claim 1 with callbacks", "done"}));
}

TEST_F(CompetitionAwardViewTest, ABatchWaitsForAnotherSlideInToFreeTheSlot) {
    openSlideIn();
    // A threshold of 1 plays the part of another slide-in that holds the slot; the dispatch below
    // counts it down to free.
    slot->setThreshold(1);
    show({inbox(300, 1)});
    EXPECT_FALSE(view->visible());
    EXPECT_EQ(claims, (Lines{"done"}));
    slot->dispatch();
    step();
    EXPECT_TRUE(view->visible()) << "woken by the slot, shown on the next frame";
    EXPECT_EQ(slot->remaining(), 1);
}

// The first batch left the inbox when it was claimed at its show. The second only waited and is
// dropped unclaimed, so its reward is the one still there.
TEST_F(CompetitionAwardViewTest, LeavingTheStageWhileShowingFreesTheSlot) {
    openSlideIn();
    show({inbox(300, 1)});
    show({inbox(100, 2)});
    ASSERT_EQ(slot->remaining(), 1);
    view->removeFromParent();
    frame();
    EXPECT_EQ(slot->remaining(), 0);
    EXPECT_EQ(view->queuedBatches(), 0u);
    EXPECT_EQ(slotsPlayer->pendingRewards->size(), 1u) << "the waiting batch's reward stays in the inbox";
}

}  // namespace
}  // namespace lumi::testing
