/*
 * Checks what a payout frame does with a win request: which popup it puts up, with which skin,
 * sounds, context values and statistics line, and what it gives back when it ends or is removed.
 * Most tests open the frame first and then call request; one sends the request earlier and finds
 * it kept until the layout is there. Results are read from the frame itself, the slots object and
 * the recorded lists heard and played. Those lists grow through a test, so a later comparison
 * needs them cleared or has to count the earlier entries too. Timed behaviour is moved on with
 * frame(n), in steps of 0.1 s.
 */
#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "src/slotscreen/support/PayoutFrameBed.h"

namespace lumi::testing {
namespace {

using Names = std::vector<std::string>;

class SlotsTemplatePayoutFrameViewTest : public PayoutFrameBed {};

TEST_F(SlotsTemplatePayoutFrameViewTest, a_big_win_shows_the_popup_over_the_whole_stage_with_its_skin_coins_and_sound) {
    openFrame();
    EXPECT_FALSE(popupShown());
    EXPECT_FALSE(payout->touchArea()->visible());
    // The touch area can be the last stage child below only if showing the popup lifts it above
    // children that were added later.
    stage->addChild(std::make_shared<Quad>(4, 4));  // something added after the frame
    payout->setBigWinTypeHuge();
    // Stands for a scale left over from before; the request has to put it back to 1.
    payout->getControl("BigWins")->setScale(0.5);
    request(1234);

    EXPECT_TRUE(popupShown());
    EXPECT_TRUE(payout->touchArea()->visible());
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), payout->touchArea()) << "above every stage child";
    EXPECT_EQ(payout->touchArea()->width(), 800);
    // The shown popup takes one hold on the slots object, and removing the frame has to give this
    // one back.
    EXPECT_EQ(slots->holds, 1);
    EXPECT_EQ(payout->getContextValue("payoutFrameBGName").asString(), "bigWinBackground");
    EXPECT_EQ(stats(), Names{"stat Viral/Feed big_win_displayed 7 1234"});
    EXPECT_EQ(payout->playedSounds(), (Names{"coinSpraySmall", "BigWin"}));
    EXPECT_EQ(emitterProbe().starts, 1);
    EXPECT_EQ(skeleton("BigWins").skin, "Huge");
    EXPECT_EQ(skeleton("BigWins").resets, 1);
    EXPECT_EQ(payout->getControl("BigWins")->scaleX(), 1);
    EXPECT_EQ(played, Names{"ShowBigWin"});
    EXPECT_TRUE(payout->getControl("openGraphButtonGroup")->visible());
    EXPECT_FALSE(payout->getControl("okFeedCloseButton")->visible());
    EXPECT_FALSE(payout->getControl("sendFeedTextGroup")->visible());
    EXPECT_FALSE(payout->getControl("popup.dismiss")->visible()) << "not on a device profile of the web";
}

TEST_F(SlotsTemplatePayoutFrameViewTest, each_win_type_names_its_background_and_statistics_label) {
    struct Row {
        const char* winType;
        bool bigWin;
        const char* background;
        const char* stat;
    };
    // With bigWin false the background is still chosen but no statistics line is written. A win
    // type without a background of its own, pickGame, leaves the context value as it was and
    // writes no line even for a big win.
    const Row rows[] = {
        {"singleSpin", true, "bigWinBackground", "stat Viral/Feed big_win_displayed 7 500"},
        {"bonus", true, "bigWinBonusBackground", "stat Viral/Feed big_win_displayed_bonus_game 7 500"},
        {"freeSpins", true, "bigWinFreeSpinBackground", "stat Viral/Feed big_win_displayed_free_spins_total 7 500"},
        {"bjWin", true, "bigWinFreeSpinBackground", "stat Viral/Feed big_win_displayed_blackjack_win 7 500"},
        {"freeSpins", false, "bigWinFreeSpinBackground", nullptr},
        {"pickGame", true, "before", nullptr},
    };
    openFrame();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.winType);
        bed.bed.log.lines.clear();
        // A marker value, which tells a background that was written from one that was left alone.
        payout->setContextValue("payoutFrameBGName", Value("before"));
        // The fraction is cut and not rounded: 500.7 appears as 500 in the statistics line.
        request(500.7, row.bigWin, false, 0, 1, false, row.winType);
        EXPECT_EQ(payout->getContextValue("payoutFrameBGName").asString(), row.background);
        EXPECT_EQ(stats(), row.stat ? Names{row.stat} : Names{});
    }
}

TEST_F(SlotsTemplatePayoutFrameViewTest, jackpots_show_their_amount_and_skin_whatever_the_big_win_skin) {
    openFrame();
    auto& amount = dynamic_cast<FakeOdometer&>(*payout->getControl("WinAmount"));

    // No win, but a jackpot of 1 on tier 2: the odometer takes the jackpot's figure and the tier
    // number picks the skin.
    request(0, true, false, 1, 2);
    EXPECT_TRUE(popupShown()) << "a jackpot alone still shows";
    EXPECT_EQ(amount.value(), 1);
    EXPECT_EQ(skeleton("Jackpot").skin, "Tier2");
    EXPECT_EQ(skeleton("BigWins").skin, "");
    EXPECT_EQ(played, Names{"ShowProgressiveJackpot"});
    EXPECT_EQ(payout->playedSounds().back(), "ProgressivePop");

    played.clear();
    // The same call with the third argument true is a mystery jackpot: the odometer takes the win
    // of 700, and the chest's target point is left in the context.
    request(700, true, true, 0, 1);
    EXPECT_EQ(amount.value(), 700);
    EXPECT_EQ(payout->getContextValue("MysteryJackpotChestTargetX").asNumber(), 120);
    EXPECT_EQ(payout->getContextValue("MysteryJackpotChestTargetY").asNumber(), 45);
    EXPECT_EQ(played, Names{"ShowMysteryJackpot"});
    EXPECT_EQ(payout->playedSounds().back(), "ProgressivePop");
}

TEST_F(SlotsTemplatePayoutFrameViewTest, nothing_to_show_completes_at_once_or_at_the_layout_and_fires_no_finished_signal) {
    openFrame();
    // Neither a win nor a jackpot: the completion is heard inside the call, before a frame has
    // passed.
    request(0, true, false, 0);
    EXPECT_EQ(heard, Names{"complete"});
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(slots->holds, 0);
    // Gives a late finished signal three frames in which to turn up.
    frame(3);
    EXPECT_EQ(heard, Names{"complete"}) << "no finished signal";
    request(1);
    EXPECT_TRUE(popupShown()) << "any amount above 0 shows";
}

TEST_F(SlotsTemplatePayoutFrameViewTest, a_request_before_the_layout_shows_when_the_layout_completes) {
    makeFrame();
    // The frame is not on the stage yet, so it has to keep the request until its layout is
    // complete.
    request(300);
    add(payout);
    frameUntil([&] { return payout->isLoaded(); }, 20);
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(played, Names{"ShowBigWin"});
}

TEST_F(SlotsTemplatePayoutFrameViewTest, the_coin_sounds_rise_every_three_and_a_half_seconds_with_at_most_two_playing) {
    openFrame();
    request(1000);
    EXPECT_EQ(payout->coinSpraySounds(), Names{"coinSpraySmall"});
    // The rises fall at 3.5, 7 and 10.5 s, so each check sits half a second behind one. From the
    // second rise on the oldest sound is dropped, and after the large one the round starts again
    // with the small one.
    frame(40);  // 4 s
    EXPECT_EQ(payout->coinSpraySounds(), (Names{"coinSpraySmall", "coinSprayMedium"}));
    frame(35);  // 7.5 s
    EXPECT_EQ(payout->coinSpraySounds(), (Names{"coinSprayMedium", "coinSprayLarge"}));
    frame(35);  // 11 s
    EXPECT_EQ(payout->coinSpraySounds(), (Names{"coinSprayLarge", "coinSpraySmall"}));

    payout->onBangupComplete();
    EXPECT_EQ(emitterProbe().stops, 1);
    // The next rise would be due at 14 s; these frames run to 15 s.
    frame(40);
    EXPECT_EQ(payout->coinSpraySounds(), (Names{"coinSprayLarge", "coinSpraySmall"})) << "the escalation stopped";
}

TEST_F(SlotsTemplatePayoutFrameViewTest, the_emitters_end_stops_the_escalation) {
    openFrame();
    request(1000);
    // The emitter's own end is sent by hand at 0 s, ahead of the first rise at 3.5 s, which the 4
    // s below would otherwise reach.
    payout->getControl("spray.coins")->dispatchEventWith("complete");
    frame(40);
    EXPECT_EQ(payout->coinSpraySounds(), Names{"coinSpraySmall"});
}

TEST_F(SlotsTemplatePayoutFrameViewTest, the_chest_button_opens_the_help_page_and_the_chest_animations_are_tracked) {
    openFrame();
    payout->setMysteryJackpotHelpPage(Value(4));
    dispatchOn("MysteryJackpotButton", "triggered");
    EXPECT_EQ(heard, Names{"paytable 4"});

    const auto& scheduler = payout->payoutScheduler();
    ASSERT_TRUE(scheduler);
    payout->showMysteryJackpotChest();
    EXPECT_TRUE(scheduler->hasAnimation("ShowMysteryJackpotChest"));
    payout->hideMysteryJackpotChest();
    payout->disableMysteryJackpot();
    EXPECT_TRUE(scheduler->hasAnimation("HideMysteryJackpotChest"));
    EXPECT_TRUE(scheduler->hasAnimation("DisableJackpot"));
    EXPECT_EQ(played, (Names{"ShowMysteryJackpotChest", "HideMysteryJackpotChest", "DisableJackpot"}));
}

TEST_F(SlotsTemplatePayoutFrameViewTest, removal_while_shown_gives_the_hold_back_kills_its_schedulers_and_takes_the_catcher_away) {
    openFrame();
    request(1000);
    ASSERT_EQ(slots->holds, 1);
    payout->showMysteryJackpotChest();
    // The touch area hangs on the stage and not below the frame, so it does not leave with the
    // frame by itself. The pointer is taken now to look at it after the removal.
    const auto catcher = payout->touchArea();
    payout->removeFromParent();
    endOfFrame();
    EXPECT_EQ(slots->holds, 0);
    EXPECT_EQ(catcher->parentPointer(), nullptr);
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("PayoutFrame"), nullptr);
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("PayoutFrame_Particles"), nullptr);
}

}  // namespace
}  // namespace lumi::testing
