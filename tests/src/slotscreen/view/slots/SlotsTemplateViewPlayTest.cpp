// The slot screen's intro, hiding and pausing, bonus game host, flags and removal.
#include <gtest/gtest.h>

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/tween/Animation.h"
#include "platform/tween/TweenCallback.h"
#include "screen/util/MissingAnimation.h"
#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"
#include "src/slotscreen/support/SlotScreenBed.h"

namespace lumi::testing {
namespace {

// Opens a slot screen on the shared bed and drives its intro, hide and show, bonus game host,
// progressive flag and removal, reading the results from the view, the bar and the scheduler.
// Animations come from noted(), whose Complete callback writes a line to the journal, and only()
// picks those lines out again, so an empty answer means the animation ended without its event.
// Every test calls open() first, because both helpers and the checks work on the opened view.
class SlotsTemplateViewPlayTest : public SlotScreenBed {
protected:
    // An animation that completes on the next frame, noting its completion.
    std::shared_ptr<Animation> noted(const std::string& label) {
        auto vars = Object::make();
        auto animation = MissingAnimation::play(Value(vars), view);
        // The label is captured by value, since the callback can fire after the caller's string is
        // gone.
        animation->setCallback(TweenEvent::Complete,
                               [label](Animation&, const ValueList&) { journal().push_back(label + " completed"); });
        return animation;
    }
    // Each call builds a separate object, so a test can tell the replaced game from its successor.
    // It reads the view's controls, so it must follow open().
    std::shared_ptr<SlotsTemplateBonusGameView> bonusGame() {
        return std::make_shared<SlotsTemplateBonusGameView>(7, Value(), view->controlsView(), nullptr);
    }
};

TEST_F(SlotsTemplateViewPlayTest, the_intro_shows_base_hides_the_rest_tracks_its_animation_and_completes_inside_the_call) {
    open();
    // Hidden beforehand, so the later visibility check passes only if doIntro shows Base itself.
    view->getControl("Base")->setVisible(false);
    bool trackedAtSignal = false;
    int completions = 0;
    // The tracking is read inside the listener because only there can it be seen at the moment of
    // the signal.
    view->introCompleteSignal().add([&](const ValueList&) {
        ++completions;
        trackedAtSignal = view->localProcessManager()->hasAnimation("OnSlotEntered");
    });
    // No frame runs between this call and the count, so the completion cannot have come from a
    // later tick.
    view->doIntro();
    EXPECT_EQ(completions, 1) << "before doIntro returns";
    EXPECT_TRUE(trackedAtSignal) << "while OnSlotEntered still plays";
    EXPECT_EQ(bar().intros, 1);
    EXPECT_TRUE(view->getControl("Base")->visible());
    for (const char* hidden : {"Free", "FreeSpin_Intro", "Bonus_Intro"}) EXPECT_FALSE(view->getControl(hidden)->visible()) << hidden;

    // The tween goes in under the name that finishIntro ends, next to OnSlotEntered, so one call
    // shows which of the two it touches.
    view->localProcessManager()->addTween("intro", noted("intro"));
    view->finishIntro();
    EXPECT_FALSE(view->localProcessManager()->hasAnimation("intro"));
    EXPECT_TRUE(view->localProcessManager()->hasAnimation("OnSlotEntered")) << "finishIntro leaves it";
    EXPECT_TRUE(only("intro completed").empty()) << "completed without its events";
}

TEST_F(SlotsTemplateViewPlayTest, hiding_acts_on_base_alone_and_pauses_the_window_and_the_reels) {
    open();
    view->hideView();
    EXPECT_FALSE(view->getControl("Base")->visible());
    EXPECT_TRUE(view->getControl("Free")->visible()) << "keeps its visibility";
    EXPECT_TRUE(view->localProcessManager()->paused());
    EXPECT_TRUE(view->reelEngine()->reelProcessManager()->paused());
    view->showView();
    EXPECT_TRUE(view->getControl("Base")->visible());
    EXPECT_FALSE(view->localProcessManager()->paused());
    EXPECT_FALSE(view->reelEngine()->reelProcessManager()->paused());
}

TEST_F(SlotsTemplateViewPlayTest, the_particle_touch_is_none_and_lucky_dust_untouchable) {
    open();
    EXPECT_FALSE(view->createParticleTouch());
    EXPECT_FALSE(view->getControl("LuckyDust")->touchable());
    EXPECT_FALSE(view->particleTouch());
    EXPECT_FALSE(view->themeAssetBundle());
}

TEST_F(SlotsTemplateViewPlayTest, a_new_bonus_game_disposes_the_one_before_and_joins_the_host) {
    open();
    // The test keeps its own pointer, so the first game can still be inspected after the view has
    // let go of it.
    auto first = bonusGame();
    view->setBonusGameView(first);
    EXPECT_EQ(first->parent(), view->getControl("BonusGame"));
    auto second = bonusGame();
    view->setBonusGameView(second);
    EXPECT_FALSE(first->parent());
    EXPECT_TRUE(first->tornDown() || first->removed()) << "disposed";
    EXPECT_EQ(second->parent(), view->getControl("BonusGame"));
    // Null empties the host: the current game is detached and nothing takes its place.
    view->setBonusGameView(nullptr);
    EXPECT_FALSE(second->parent());
    EXPECT_FALSE(view->bonusGameView());
}

TEST_F(SlotsTemplateViewPlayTest, the_progressive_flag_is_the_bars_too) {
    open();
    EXPECT_FALSE(view->progressiveEnabled());
    view->setProgressiveEnabled(true);
    EXPECT_TRUE(view->progressiveEnabled());
    EXPECT_TRUE(bar().progressiveEnabled());
}

TEST_F(SlotsTemplateViewPlayTest, removal_ends_the_spin_window_and_reels_and_drops_every_spin_answer_listener) {
    open();
    frame();
    // Holding the engine here keeps it alive past the removal, so its reel manager can only vanish
    // because the engine was destroyed explicitly, not because the last reference went.
    auto engine = view->reelEngine();
    view->spinLocalProcessManager()->addTween("stopRequest", noted("spin tween"));
    view->localProcessManager()->addTween("flash", noted("window tween"));
    bool delayedRan = false;
    view->localProcessManager()->delayCall([&] { delayedRan = true; }, 1);
    betResponse->add([](const ValueList&) {});  // another component's
    auto reelScheduler = engine->reelProcessManager();
    view->removeFromParent();
    // Frames go on after the removal, giving a surviving tween or delayed call the chance to show
    // itself.
    frame(70);
    EXPECT_TRUE(only("spin tween").empty());
    EXPECT_TRUE(only("window tween").empty()) << "completed without their events";
    EXPECT_FALSE(delayedRan) << "purged";
    EXPECT_TRUE(view->initialStop().empty());
    EXPECT_FALSE(view->reelEngine());
    EXPECT_FALSE(bed.scheduler->getMiniProcessManager("ReelEngine_Reels")) << "the engine destroyed";
    // Zero includes the listener added above, which the view does not own: removal clears the
    // whole signal, not just the view's part.
    EXPECT_EQ(betResponse->numListeners(), 0u);
    for (const char* name : {"SlotsWindow", "SlotsWindow_Particles", "SlotsWindow_SpinLocal"})
        EXPECT_FALSE(bed.scheduler->getMiniProcessManager(name)) << name;
    ASSERT_TRUE(streak());
    EXPECT_EQ(streak()->removals, 1);
}

TEST_F(SlotsTemplateViewPlayTest, removal_leaves_a_scheduler_a_newer_screen_took_over) {
    open();
    // The newer manager takes over the name "SlotsWindow". Removal therefore has to compare the
    // manager itself and not just the name, or it would tear down the newer screen's one.
    auto newer = bed.scheduler->createMiniProcessManager("SlotsWindow");
    view->removeFromParent();
    frame();
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("SlotsWindow"), newer);
    EXPECT_FALSE(bed.scheduler->getMiniProcessManager("SlotsWindow_SpinLocal"));
}

}  // namespace
}  // namespace lumi::testing
