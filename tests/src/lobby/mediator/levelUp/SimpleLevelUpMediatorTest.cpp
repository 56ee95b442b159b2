#include "lobby/mediator/levelUp/SimpleLevelUpMediator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/lobby/support/LevelUpBed.h"

namespace lumi {
namespace {

using testing::LevelUpBed;
using testing::Lines;

class SimpleLevelUpMediatorTest : public LevelUpBed {};

TEST_F(SimpleLevelUpMediatorTest, a_batch_shows_its_whole_chips_and_is_claimed_in_one_request) {
    struct Row {
        const char* what;
        bool succeeds;
        double balance;
    };
    for (const Row& row : {Row{"claim answered", true, 36000}, Row{"claim refused", false, 1000}}) {
        SCOPED_TRACE(row.what);
        openSlideIn();
        const auto awards = std::vector{award(1, {10000}), award(2, {20000}), award(3, {5000})};
        inInbox(awards);
        log.clear();
        showBatch(awards);
        // The pop-up queue has its turn back at once; the chips are on the banner at once.
        EXPECT_EQ(log, (Lines{"sound LevelUp", "disablePlayerUpdate on", "claim 1 2 3 with callbacks", "done"}));
        EXPECT_TRUE(slideIn->visible());
        EXPECT_EQ(reward(), 35000);
        EXPECT_TRUE(slotsPlayer->pendingRewards->empty());
        EXPECT_EQ(slot->remaining(), 1);
        EXPECT_EQ(slotsPlayer->chips(), 1000);
        (row.succeeds ? viral->success : viral->failure)({});
        EXPECT_EQ(slotsPlayer->chips(), row.balance);
        EXPECT_FALSE(players->disabled);
        slideIn->removeFromParent();
        frame();
        slideIn.reset();
        slot->clear();
        slotsPlayer->setChips(1000);
    }
}

TEST_F(SimpleLevelUpMediatorTest, it_slides_out_after_five_seconds_and_then_shows_what_waited_without_repeats) {
    openSlideIn();
    const auto first = award(1, {100});
    showOne(first);
    // While it shows: the shown award and a repeat within the waiting are dropped, an emptied
    // batch is not kept.
    showBatch({award(1, {100}), award(2, {200}), award(3, {300})});
    showBatch({award(3, {300})});
    showOne(award(2, {200}));
    ASSERT_EQ(slideInMediator()->waiting().size(), 1u);
    EXPECT_EQ(slideInMediator()->waiting().front().size(), 2u);
    EXPECT_EQ(count("done"), 4);
    step(49);
    EXPECT_EQ(count("slot released"), 0);
    EXPECT_EQ(count("claim 1 with callbacks"), 1);
    // 5 s, then "OnHide" of 0.3 s: released, and the waiting batch slides in with one claim.
    step(5);
    EXPECT_EQ(count("slot released"), 1);
    EXPECT_EQ(count("claim 2 3 with callbacks"), 1);
    EXPECT_EQ(reward(), 500);
    EXPECT_TRUE(slideIn->visible());
    EXPECT_EQ(slot->remaining(), 1);
    step(60);
    EXPECT_EQ(count("slot released"), 2);
    EXPECT_FALSE(slideIn->visible());
    EXPECT_EQ(slot->remaining(), 0);
}

TEST_F(SimpleLevelUpMediatorTest, a_held_slot_makes_batches_wait_and_they_show_one_per_slide_in_after_its_release) {
    openSlideIn();
    // Another slide-in (the challenge's) holds the slot.
    slot->setThreshold(1);
    showOne(award(1, {100}));
    showOne(award(2, {200}));
    EXPECT_FALSE(slideIn->visible());
    EXPECT_EQ(count("done"), 2);
    EXPECT_EQ(slideInMediator()->waiting().size(), 2u);
    slot->dispatch();
    // Not inside the release, whose end clears the threshold: the claim comes a frame later
    // and holds.
    EXPECT_FALSE(slideIn->visible());
    step();
    EXPECT_TRUE(slideIn->visible());
    EXPECT_EQ(slot->remaining(), 1);
    EXPECT_EQ(reward(), 100);
    step(55);
    EXPECT_EQ(reward(), 200);
    EXPECT_EQ(slot->remaining(), 1);
    EXPECT_EQ(only("claim"), (Lines{"claim 1 with callbacks", "claim 2 with callbacks"}));
}

TEST_F(SimpleLevelUpMediatorTest, a_woken_slide_in_waits_again_when_another_took_the_slot_first) {
    openSlideIn();
    slot->setThreshold(1);
    showOne(award(1, {100}));
    slot->dispatch();
    // A slide-in of the same frame claims before this one's turn.
    slot->setThreshold(1);
    step();
    EXPECT_FALSE(slideIn->visible());
    slot->dispatch();
    step();
    EXPECT_TRUE(slideIn->visible());
}

TEST_F(SimpleLevelUpMediatorTest, leaving_while_it_shows_frees_the_slot_and_drops_the_waiting_batches) {
    struct Row {
        const char* what;
        int frames;
    };
    for (const Row& row : {Row{"sliding in", 3}, Row{"sliding out", 51}}) {
        SCOPED_TRACE(row.what);
        openSlideIn();
        const auto shown = award(1, {100});
        const auto later = award(2, {200});
        inInbox({shown, later});
        log.clear();
        showOne(shown);
        showOne(later);
        step(row.frames);
        slideIn->removeFromParent();
        frame();
        EXPECT_EQ(slot->remaining(), 0);
        EXPECT_EQ(slot->dispatchCount(), 0);
        EXPECT_EQ(slot->threshold(), 0);
        // The waiting award stays in the inbox for the next screen's check; nothing more claimed.
        step(60);
        EXPECT_EQ(only("claim"), (Lines{"claim 1 with callbacks"}));
        ASSERT_EQ(slotsPlayer->pendingRewards->size(), 1u);
        EXPECT_EQ(slotsPlayer->pendingRewards->front(), later);
        slideIn.reset();
        slotsPlayer->pendingRewards->clear();
    }
}

TEST_F(SimpleLevelUpMediatorTest, after_sliding_out_the_next_request_shows_at_once) {
    openSlideIn();
    showOne(award(1, {100}));
    step(60);
    showOne(award(2, {700}));
    EXPECT_TRUE(slideIn->visible());
    EXPECT_EQ(reward(), 700);
    EXPECT_EQ(only("claim"), (Lines{"claim 1 with callbacks", "claim 2 with callbacks"}));
}

}  // namespace
}  // namespace lumi
