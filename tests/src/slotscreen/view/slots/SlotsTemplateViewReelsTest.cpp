// The slot screen during play: spin and stop, spin answers, landed bonus symbols, bet and
// balance, transitions, reel matching and the operations a theme's animations may call.
#include <gtest/gtest.h>

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/error/Error.h"
#include "platform/reflect/ReflectClass.h"
#include "platform/value/Array.h"
#include "slots/dataModel/scriptEngine/SEKeepReelsSpinningAction.h"
#include "slots/dataModel/scriptEngine/SELetReelsStopAction.h"
#include "slots/dataModel/bonus/BonusOutcome.h"
#include "slots/dataModel/slots/ReelMatchInfo.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/util/AnticipationInfo.h"
#include "slots/util/DrumReel.h"
#include "slots/util/SlotsAnticipationSignal.h"
#include "slots/util/SlotsFakeAnticipationSignal.h"
#include "slotscreen/view/slots/SlotsTemplateViewClass.h"
#include "src/slotscreen/support/SlotScreenAnimatedBed.h"

namespace lumi::testing {
namespace {

// The screen with its highlight clearing noted (that belongs to the win highlighting).
class NotingView : public SlotsTemplateView {
public:
    using SlotsTemplateView::SlotsTemplateView;
    using SlotsTemplateView::scriptKeepReelsSpinning;
    using SlotsTemplateView::scriptLetReelsStop;
    // Replaces the real clearing with a journal line and does not call the base. The first digit
    // is suppressEvents and the second keepWinAmount, so (true, false) is written as "10".
    void killHighlightLines(bool suppressEvents, bool keepWinAmount) override {
        journal().push_back(std::string("killHighlightLines ") + (suppressEvents ? "1" : "0") + (keepWinAmount ? "1" : "0"));
    }
};

class SlotsTemplateViewReelsTest : public SlotScreenAnimatedBed {
protected:
    // Both signals are mapped before any test opens the screen, so the view listens to the same
    // instances the tests dispatch on.
    SlotsTemplateViewReelsTest() {
        injector->mapInstance(anticipation, "SlotsAnticipation");
        injector->mapInstance(fakeAnticipation, "SlotsFakeAnticipation");
    }
    // bonusResult stays null unless asked for, and its presence is what marks a bonus. For
    // example, outcome(0, 5) is five free spins without a payout, and outcome(0, 0, true) is a
    // bonus alone.
    static std::shared_ptr<SlotsOutcome> outcome(double payout, int32_t freeSpins = 0, bool bonus = false,
                                                 const std::string& kind = "win") {
        auto o = std::make_shared<SlotsOutcome>();
        o->payout = payout;
        o->freeSpins = freeSpins;
        o->outcome = kind;
        if (bonus) o->bonusResult = std::make_shared<BonusOutcome>();
        return o;
    }
    // Builds the map that goes with a fake anticipation: one entry per number under "bonus" and an
    // empty "freeSpin" list. A reel may repeat, so landed({0, 0}) means two symbols on reel 0.
    static Value landed(std::vector<int32_t> bonusReels) {
        auto bonus = Array::make();
        for (int32_t reel : bonusReels) bonus->push(Value(std::make_shared<AnticipationInfo>("S9", 1, reel)));
        auto map = Object::make();
        map->set("bonus", Value(bonus));
        map->set("freeSpin", Value(Array::make()));
        return Value(map);
    }
    // Gives the value as text, so numbers and flags compare as "1" or "0". A missing value reads
    // "none", which keeps it apart from an empty string.
    std::string context(const std::string& name) const {
        const Value v = view->getContextValue(name);
        return v.isNullish() ? "none" : Coercion::toText(v);
    }
    void stopWith(bool quick = false) {
        view->stopWindow("Base", window, Value(), {}, {0, 0, 0, 0, 0}, quick);
    }

    std::shared_ptr<SlotsAnticipationSignal> anticipation = std::make_shared<SlotsAnticipationSignal>();
    std::shared_ptr<SlotsFakeAnticipationSignal> fakeAnticipation = std::make_shared<SlotsFakeAnticipationSignal>();
    // The three rows differ from one another, so comparing the whole window also notices swapped
    // rows.
    SlotsTemplateView::Window window{{"S0", "S1", "S2", "S3", "S4"}, {"S1", "S2", "S3", "S4", "S5"}, {"S2", "S3", "S4", "S5", "S6"}};
    SEKeepReelsSpinningAction keep;
    SELetReelsStopAction let;
};

TEST_F(SlotsTemplateViewReelsTest, the_payout_type_is_decided_by_the_last_paying_outcome_unless_a_bonus_or_jackpot_ends_the_walk) {
    open();
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<SlotsOutcome>> outcomes;
        const char* expected;
    };
    // Line wins and free spins each overwrite the type and let the walk go on, while a bonus or
    // jackpot ends it. So a win of 10 followed by free spins gives FreeSpinsPayout, but a bonus
    // followed by a win of 10 stays BonusPayout. The two rows with ones on both sides show that
    // order decides and not the larger number.
    const std::vector<Case> cases{
        {"free spins then line win", {outcome(0, 5), outcome(10)}, "SpinPayout"},
        {"line win then free spins", {outcome(10), outcome(0, 5)}, "FreeSpinsPayout"},
        {"line win then bonus", {outcome(10), outcome(0, 0, true)}, "BonusPayout"},
        {"bonus then line win", {outcome(0, 0, true), outcome(10)}, "BonusPayout"},
        {"jackpot then free spins", {outcome(50, 0, false, "Jackpot"), outcome(0, 5)}, "ProgressivePayout"},
        {"one free spin then a win of 1", {outcome(0, 1), outcome(1)}, "SpinPayout"},
        {"a win of 1 then one free spin", {outcome(1), outcome(0, 1)}, "FreeSpinsPayout"},
        {"nothing paying", {outcome(0)}, "NoPayout"},
        {"no outcomes", {}, "NoPayout"},
    };
    for (const auto& c : cases) {
        // The answer is new for each case but the view is not, so the type of the previous case is
        // still in the context. "nothing paying" follows a FreeSpinsPayout and so proves that
        // NoPayout is really written.
        SlotsBetResponse answer;
        answer.outcomes = c.outcomes;
        view->setContextPayoutType(answer);
        EXPECT_EQ(context("PayoutType"), c.expected) << c.name;
    }
}

TEST_F(SlotsTemplateViewReelsTest, the_balance_counts_for_a_time_that_depends_on_the_change_and_an_unchanged_value_writes_nothing) {
    open();
    // The line bet is the threshold between a short and a long count: 100 to 110 rises by 10,
    // which is not above it, and takes 1 second, while 100 to 111 rises by 11 and takes 3.
    bar().currentLineBet = 10;
    struct Case {
        double from;
        double to;
        bool force;
        double seconds;
    };
    const std::vector<Case> cases{
        {100, 110, false, 1},    // a rise of exactly the line bet
        {100, 111, false, 3},    // a rise above it
        {100, 105, false, 1},
        {100, 90, false, 0.1},   // any drop
        {100, 200, true, 0.1},   // forced
    };
    for (const auto& c : cases) {
        // Sets the starting balance, so that the next call alone produces the change being
        // measured.
        view->setTotalChips(c.from, true);
        view->setTotalChips(c.to, c.force);
        EXPECT_EQ(view->getContextValue("totalCreditsTime").asNumber(), c.seconds) << c.from << " -> " << c.to;
        EXPECT_EQ(view->getContextValue("totalCreditsDigitSpeed").asNumber(), 0.1);
        EXPECT_EQ(view->getContextValue("totalCredits").asNumber(), c.to);
        EXPECT_EQ(view->shownBalance(), c.to);
    }
    for (bool force : {false, true}) {
        // A marker that any write would replace. It survives even the forced call, so an equal
        // balance returns before force matters.
        view->setContextValue("totalCreditsTime", Value("untouched"));
        view->setTotalChips(view->shownBalance(), force);
        EXPECT_EQ(context("totalCreditsTime"), "untouched") << "forced " << force;
    }
}

TEST_F(SlotsTemplateViewReelsTest, a_spin_clears_counts_and_quick_stop_then_highlights_then_the_bar_count_up_then_starts_the_reels) {
    auto noting = openAs<NotingView>();
    // Opening the screen may already have left entries, so both records start empty for the spin.
    journal().clear();
    bar().calls.clear();
    // Registered under the name of the stop retry, because spin cancels that call by name.
    view->spinLocalProcessManager()->delayCallNamed([] { journal().push_back("retry ran"); }, 1, "delayStopWindow");
    view->spin();
    // "10" means the events are suppressed and the win amount is not kept.
    EXPECT_EQ(only("killHighlightLines"), Lines{"killHighlightLines 10"});
    EXPECT_EQ(bar().calls, std::vector<std::string>{"quickBangBangupOdometer"});
    EXPECT_EQ(view->reelState(), "spinning");
    EXPECT_FALSE(view->allowQuickStop());
    EXPECT_TRUE(view->keepReelsSpinning()) << "no answer yet";
    // Twenty frames of 0.1 s make 2 s, well past the 1 s delay, so a retry that was still waiting
    // would have run.
    frame(20);
    EXPECT_TRUE(only("retry ran").empty()) << "the pending stop retry was cancelled";
}

TEST_F(SlotsTemplateViewReelsTest, a_held_stop_is_retried_every_two_seconds_until_released_and_a_new_spin_cancels_the_retry) {
    auto noting = openAs<NotingView>();
    view->spin();
    // The keep flag must be up before the stop arrives, otherwise the stop would go straight
    // through to the reels.
    noting->scriptKeepReelsSpinning(keep, "Base", "", 0, 0);
    stopWith(true);  // a quick stop is held like any other
    EXPECT_TRUE(view->window().empty()) << "the held stop reached nothing";
    frame(25);  // 2.5 s: retried once, still held
    EXPECT_TRUE(view->window().empty());
    // Releasing does not stop the reels by itself, it only lets the next retry pass. The retry at
    // 2 s was held, and the one at 4 s falls within the next 20 frames, which run from 2.5 s to
    // 4.5 s.
    noting->scriptLetReelsStop(let, "Base", "", 0, 0);
    frame(20);  // the next retry stops the reels
    EXPECT_EQ(view->window(), window);
    EXPECT_EQ(view->reelEngine()->window(), window);

    // A spin while a retry waits cancels it; the keep flag outlives the spin.
    noting->scriptKeepReelsSpinning(keep, "Base", "", 0, 0);
    view->spin();
    stopWith();
    // This second spin is the one that cancels, since the stop above was held and left a retry
    // waiting.
    view->spin();
    EXPECT_TRUE(view->keepFlag());
    // The flag has to come down before the wait. With it still up, a surviving retry would be held
    // as well and the check below would pass for the wrong reason.
    noting->scriptLetReelsStop(let, "Base", "", 0, 0);
    frame(30);
    EXPECT_EQ(view->reelState(), "spinning") << "the cancelled retry never stopped the reels";
}

TEST_F(SlotsTemplateViewReelsTest, an_answer_writes_reel_sets_win_and_reel_matches_and_on_reel_match_follows_match_to) {
    open();
    view->spin();
    auto answer = std::make_shared<SlotsBetResponse>();
    answer->reelSetName = "FreeReels";
    answer->payout = 42;
    answer->window = window;
    answer->symbolSubstitutions = std::vector<std::map<std::string, std::string>>{{{"S1", "S9"}}};
    auto matches = std::make_shared<ReelMatchInfo>();
    // An entry is the reel to follow, or -1 for none: here reel 1 follows reel 0 and reel 3
    // follows reel 2.
    matches->matchTo = {-1, 0, -1, 2, -1};
    matches->areMatched = {false, true, false, true, false};
    answer->machineExtraInfo = matches;
    // Read before the dispatch, because the answer replaces the current name and moves this one to
    // previousReelSetName.
    const std::string before = view->reelEngine()->reelSetName();
    betResponse->dispatch(Value(answer));

    EXPECT_EQ(context("currentReelSetName"), "FreeReels");
    EXPECT_EQ(context("previousReelSetName"), before.empty() ? "" : before);
    EXPECT_EQ(view->getContextValue("totalWinAmount").asNumber(), 42);
    EXPECT_TRUE(view->allowQuickStop());
    EXPECT_EQ(view->reelMatchInfo(), matches);
    // The answer only gives the engine a list of five empty entries. The matches are filled in one
    // by one as onReelMatch is called.
    EXPECT_EQ(view->reelEngine()->reelMatches, (std::vector<int32_t>{-1, -1, -1, -1, -1}));
    // Copies matchTo[1], which is 0, into entry 1. The call for reel 3 does the same with 2, and
    // the entries of the other reels stay at -1.
    view->onReelMatch(1);
    view->onReelMatch(3);
    EXPECT_EQ(view->reelEngine()->reelMatches, (std::vector<int32_t>{-1, 0, -1, 2, -1}));
    EXPECT_EQ(context("ReelMatched_1"), "1");
    EXPECT_EQ(context("ReelMatched_3"), "1");

    // Out of range, from the theme's data: nothing, one report for the answer.
    view->onReelMatch(5);
    // Valid reels run from 0 to 4, so 5 and -1 miss on either side. The second miss adds no
    // report, because the answer has already had its one.
    view->onReelMatch(-1);
    EXPECT_EQ(reports->reports.size(), 1u);

    // The next answer without matches puts the flags back and leaves the engine without a list.
    betResponse->dispatch(Value(std::make_shared<SlotsBetResponse>()));
    // The flag is written back to "0" and not removed, so a theme still finds a value under this
    // name.
    EXPECT_EQ(context("ReelMatched_1"), "0");
    EXPECT_TRUE(view->reelEngine()->reelMatches.empty());
    EXPECT_FALSE(view->reelMatchInfo());
    EXPECT_FALSE(view->mysterySymbolPositions());
}

TEST_F(SlotsTemplateViewReelsTest, landed_bonus_symbols_light_their_reels_until_the_trigger_cannot_be_reached) {
    // The spec must be filled in before open(). Three reels can carry the symbol and the trigger
    // needs three of them, so a single miss rules it out.
    spec->bonusSymbolReels = {0, 2, 4};
    open();
    view->spin();
    auto emitter = std::dynamic_pointer_cast<ParticleEmitterSprite>(view->getControl("AntiBonusPart_2"));
    // The cast gives null if the control is missing or of another type, and the emitter is
    // dereferenced further down.
    ASSERT_TRUE(emitter);

    // The first value is the reel that stopped, and the map holds all symbols landed so far, not
    // just the new ones. Reel 0 counts once, and reels 2 and 4 are still to come, so 1 + 2 reaches
    // 3.
    fakeAnticipation->dispatch(ValueList{Value(0), landed({0, 0})});  // two on one reel count once
    EXPECT_EQ(context("anticipationType"), "bonus");
    EXPECT_EQ(view->bonusReelsOn(), std::vector<int32_t>{0});
    // Reel 1 cannot carry the symbol, so its stop changes neither the count nor the reels still to
    // come.
    fakeAnticipation->dispatch(ValueList{Value(1), landed({0})});
    EXPECT_EQ(view->bonusReelsOn(), std::vector<int32_t>{0}) << "1 + later 2 reaches 3";
    fakeAnticipation->dispatch(ValueList{Value(2), landed({0, 2})});
    EXPECT_EQ(view->bonusReelsOn(), (std::vector<int32_t>{0, 2}));
    EXPECT_TRUE(emitter->visible());
    fakeAnticipation->dispatch(ValueList{Value(3), landed({0, 2})});
    EXPECT_EQ(view->bonusReelsOn().size(), 2u) << "2 + later 1 still reaches 3";
    // The last reel stopped without the symbol. All lit reels go out together, and so does the
    // emitter of reel 2.
    fakeAnticipation->dispatch(ValueList{Value(4), landed({0, 2})});
    EXPECT_TRUE(view->bonusReelsOn().empty()) << "2 + later 0 is below 3";
    EXPECT_FALSE(emitter->visible());
}

TEST_F(SlotsTemplateViewReelsTest, nothing_of_a_kind_shows_or_hides_before_its_first_symbol_landed) {
    // With a single possible reel the trigger is out of reach from the first stop. Even so, the
    // switching off must not run, because no symbol has landed that could have lit anything.
    spec->bonusSymbolReels = {4};
    open();
    view->spin();
    // A marker, since an empty list of lit reels alone would not show whether the view had written
    // the type.
    view->setContextValue("anticipationType", Value("unset"));
    for (int32_t reel = 0; reel < 4; ++reel) fakeAnticipation->dispatch(ValueList{Value(reel), landed({})});
    EXPECT_EQ(context("anticipationType"), "unset");
    EXPECT_TRUE(view->bonusReelsOn().empty());
}

// The spec is left as the bed sets it, without naming bonus reels. A symbol reported on reel 0 is
// then ignored, although the same report lights that reel once the spec lists it.
TEST_F(SlotsTemplateViewReelsTest, a_machine_without_bonus_symbol_reels_lights_nothing) {
    open();
    view->spin();
    view->setContextValue("anticipationType", Value("unset"));
    fakeAnticipation->dispatch(ValueList{Value(0), landed({0})});
    EXPECT_EQ(context("anticipationType"), "unset");
    EXPECT_TRUE(view->bonusReelsOn().empty());
}

TEST_F(SlotsTemplateViewReelsTest, the_bar_listeners_clear_highlights_and_end_the_count_up) {
    openAs<NotingView>();
    journal().clear();
    bar().calls.clear();
    bar().betAmountSetSignal().dispatch(ValueList{Value(5)});
    bar().skipButtonSignal().dispatch(ValueList{});
    EXPECT_EQ(bar().calls, std::vector<std::string>{"quickBangBangupOdometer"});
    // The lines follow the order of the dispatches. Setting the bet clears with "11", silently and
    // keeping the win amount, while the skip button clears with "00", with events and without
    // keeping it.
    EXPECT_EQ(only("killHighlightLines"), (Lines{"killHighlightLines 11", "killHighlightLines 00"}));
}

TEST_F(SlotsTemplateViewReelsTest, missing_transition_and_bonus_animations_complete_at_once_and_switch_the_reel_set) {
    open();
    std::vector<std::string> signals;
    // The name is captured by value because it is a parameter of note, which has returned by the
    // time a signal fires. The list is captured by reference, so all listeners add to one shared
    // order.
    auto note = [&](BaseSignal& s, const char* name) { s.add([&signals, name](const ValueList&) { signals.push_back(name); }); };
    note(view->freeSpinTransitionInCompleteSignal(), "in");
    note(view->freeSpinTransitionOutCompleteSignal(), "out");
    note(bar().hideFreeSpinPromptCompleteSignal(), "prompt hidden");
    note(view->showBonusGameIntroComplete(), "bonus intro shown");
    note(view->hideBonusGameIntroComplete(), "bonus intro hidden");
    note(view->showBonusGameOutroComplete(), "bonus outro shown");

    // The theme defines none of these animations and no frame runs in this test, so each
    // completion has to arrive inside the call that starts it.
    view->playFreeSpinTransitionInAnimation();
    EXPECT_EQ(view->activeReelSetIndex(), 1);
    EXPECT_EQ(view->reelEngine()->symbolSetIndex(), 1);
    view->hideFreeSpinTransition();
    view->playFreeSpinTransitionOutAnimation();
    EXPECT_EQ(view->activeReelSetIndex(), 0);
    EXPECT_EQ(view->reelEngine()->symbolSetIndex(), 0);
    view->hideFreeSpinOutro();
    view->showBonusGameIntro();
    view->hideBonusGameIntro();
    view->showBonusGameOutro();
    view->hideBonusGameOutro();
    // Eight calls give six signals: hideFreeSpinOutro and hideBonusGameOutro complete without one
    // of those noted here. "prompt hidden" comes from the bar, in answer to
    // hideFreeSpinTransition.
    EXPECT_EQ(signals, (std::vector<std::string>{"in", "prompt hidden", "out", "bonus intro shown", "bonus intro hidden",
                                                 "bonus outro shown"}));
    EXPECT_EQ(bar().calls, (std::vector<std::string>{"showFreeSpinPrompt", "hideFreeSpinPrompt"}));

    bar().calls.clear();
    view->showReelBlocker(true);
    view->showReelBlocker(false);
    EXPECT_EQ(bar().calls, (std::vector<std::string>{"hideControls", "showControls"}));
}

TEST_F(SlotsTemplateViewReelsTest, with_base_reels_in_free_spins_the_reel_set_and_images_stay) {
    // Set before open(). With it the transitions still play, but neither the reel set nor the
    // symbol images move from index 0.
    spec->useBaseReelsInFreeSpin = true;
    open();
    view->playFreeSpinTransitionInAnimation();
    EXPECT_EQ(view->activeReelSetIndex(), 0);
    EXPECT_EQ(view->reelEngine()->symbolSetIndex(), 0);
    view->playFreeSpinTransitionOutAnimation();
    EXPECT_EQ(view->activeReelSetIndex(), 0);
}

TEST_F(SlotsTemplateViewReelsTest, a_tracked_transition_completes_at_its_end_and_a_resume_skips_the_intro) {
    // Both animations last 1 second and have an existing target, so they can be tracked, unlike
    // the missing ones that finish at once.
    animations = R"json({
        "ShowFreeSpinIntro": {"tweenType": "motion.Tween", "target": "FreeSpin_Intro", "duration": 1, "to": {"alpha": 0.5}},
        "ResumeFreeSpin": {"tweenType": "motion.Tween", "target": "FreeSpin_Intro", "duration": 1, "to": {"alpha": 0.2}}
    })json";
    open();
    int completions = 0;
    view->freeSpinTransitionInCompleteSignal().add([&](const ValueList&) { ++completions; });
    // True asks for a resume. Its own animation also lasts a second, yet the completion does not
    // wait for it.
    view->playFreeSpinTransitionInAnimation(true);
    EXPECT_EQ(completions, 1) << "a resume completes at once";
    EXPECT_FALSE(view->localProcessManager()->hasAnimation("ShowFreeSpinIntro"));

    view->playFreeSpinTransitionInAnimation();
    EXPECT_TRUE(view->localProcessManager()->hasAnimation("ShowFreeSpinIntro"));
    EXPECT_EQ(completions, 1);
    // Fifteen steps make 1.5 s, enough for the 1 second intro to end by itself. The count of 2 is
    // the resume plus this one.
    run(15);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(view->localProcessManager()->hasAnimation("ShowFreeSpinIntro"));
}

TEST_F(SlotsTemplateViewReelsTest, pausing_the_view_freezes_the_transitions_but_not_a_held_stop) {
    animations = R"json({
        "ShowFreeSpinOutro": {"tweenType": "motion.Tween", "target": "FreeSpin_Intro", "duration": 1, "to": {"alpha": 0.5}}
    })json";
    auto noting = openAs<NotingView>();
    view->spin();
    noting->scriptKeepReelsSpinning(keep, "Base", "", 0, 0);
    stopWith();
    // Released before the pause, so from here only the wait for the next retry delays the stop.
    noting->scriptLetReelsStop(let, "Base", "", 0, 0);
    int completions = 0;
    view->freeSpinTransitionOutCompleteSignal().add([&](const ValueList&) { ++completions; });
    view->playFreeSpinTransitionOutAnimation();
    view->pauseView();
    // These 2.5 s cover both the 2 s retry and the 1 s outro. The retry runs and the outro does
    // not, so the two must not share a manager that pauseView stops.
    run(25);
    EXPECT_EQ(view->window(), window) << "the retry ran while paused";
    EXPECT_EQ(completions, 0) << "the outro is frozen";
    view->resumeView();
    // The outro was frozen at its start, so it needs its full second after resuming, and 1.5 s
    // covers that.
    run(15);
    EXPECT_EQ(completions, 1);
}

TEST_F(SlotsTemplateViewReelsTest, a_reel_match_sequence_releases_the_reels_after_intro_and_each_reel) {
    auto noting = openAs<NotingView>();
    auto answer = std::make_shared<SlotsBetResponse>();
    auto matches = std::make_shared<ReelMatchInfo>();
    matches->areMatched = {false, true, true, false, false};
    matches->matchTo = {-1, 0, 0, -1, -1};
    answer->machineExtraInfo = matches;
    betResponse->dispatch(Value(answer));
    // The sequence ends by letting the reels go, so the flag has to be up first for that release
    // to be visible.
    noting->scriptKeepReelsSpinning(keep, "Base", "", 0, 0);
    view->buildReelMatchSequence("Intro", "Outro", "Match_", 2, 1);
    EXPECT_TRUE(view->localProcessManager()->hasAnimation("reelMatchAnims"));
    // At 5.8 s the sequence is still running. The four steps after the check bring it to 6.2 s,
    // just past its end.
    run(58);
    EXPECT_TRUE(view->keepFlag()) << "before 2 + 1 x 4 = 6 s";
    run(4);
    EXPECT_FALSE(view->keepFlag());

    // Started again while tracked: the old one completes, the duplicate is reported.
    noting->scriptKeepReelsSpinning(keep, "Base", "", 0, 0);
    view->buildFSReelMatchSequence("FSMatch_");
    view->buildFSReelMatchSequence("FSMatch_");
    EXPECT_FALSE(view->keepFlag()) << "the first one completed";
    // The size is asserted because the next line indexes the list.
    ASSERT_EQ(reports->reports.size(), 1u);
    EXPECT_EQ(reports->reports[0].name, "Tween name already exists.");
}

TEST_F(SlotsTemplateViewReelsTest, theme_functions_add_styles_fade_children_and_report_what_is_missing) {
    open();
    view->instantiateStyleAsChild("cell", "this");
    // The style is added as the last child, on top of those already there.
    EXPECT_EQ(view->getChildAt(view->numChildren() - 1)->name(), "cell");
    // An unknown style throws, whereas the unknown child further down only leaves a warning.
    EXPECT_THROW(view->instantiateStyleAsChild("nope", "this"), Error);

    // Kept by the test, because the child can no longer be looked up through the view once it is
    // disposed.
    auto dust = view->getControl("LuckyDust");
    view->fadeOutAndDisposeChild("LuckyDust", 1);
    // The fade takes 1 second and this runs 1.2 s. Afterwards the child is detached and its alpha
    // is back at 1, so the faded value does not stay on the object.
    run(12);
    EXPECT_FALSE(dust->parent());
    EXPECT_EQ(dust->alpha(), 1);
    view->fadeOutAndDisposeChild("Nobody", 1);
    bool warned = false;
    // Searches within each line, so text the console puts around the message does not matter.
    for (const auto& line : bed.consoleLines("WARNING"))
        warned = warned || line.find("fadeOutAndDisposeChild - child is NULL. ChildName: Nobody") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(SlotsTemplateViewReelsTest, the_registry_class_admits_exactly_the_theme_functions_with_their_arities) {
    const ReflectClass cls = slotsTemplateViewClass("view.slots.SlotsTemplateView");
    // The class is built directly, so this test needs no opened screen.
    std::map<std::string, std::size_t> arities;
    // Only the class's own operations are collected, each with the largest number of arguments it
    // accepts.
    for (const auto& op : cls.ownOperations()) arities[op.name] = op.signature.maximumArguments();
    const std::map<std::string, std::size_t> expected{
        {"instantiateStyleAsChild", 2}, {"setVolume", 2},         {"fadeOutAndDisposeChild", 2},
        {"buildReelMatchSequence", 5},  {"buildFSReelMatchSequence", 1}, {"onReelMatch", 1},
        {"reelMatchSequenceComplete", 0}, {"buildAndPlayMysterySequence", 5}, {"instantiateStyleAtReelPosition", 6},
    };
    // Comparing whole maps fails on an extra operation as well as on a missing one or a changed
    // arity. Whoever exposes another function to themes must add it to the table above.
    EXPECT_EQ(arities, expected);
}

}  // namespace
}  // namespace lumi::testing
