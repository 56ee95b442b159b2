// The slot screen's construction, post-construction, schedulers, layout-complete set-up and
// its bad themes.
#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "platform/display/MeshBatch.h"
#include "slots/dataModel/scriptEngine/SEKeepReelsSpinningAction.h"
#include "slots/dataModel/scriptEngine/SELetReelsStopAction.h"
#include "slots/dataModel/scriptEngine/SEPaylineOverlayAction.h"
#include "slots/dataModel/scriptEngine/SEPlayAnimationAction.h"
#include "slots/dataModel/scriptEngine/SEPlayScriptingAnimationAction.h"
#include "slots/dataModel/scriptEngine/SEStickyWildAction.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slotscreen/view/slots/SlotsTemplateBonusGameView.h"
#include "src/slotscreen/support/SlotScreenBed.h"

namespace lumi::testing {
namespace {

class SlotsTemplateViewTest : public SlotScreenBed {};

// Only make() runs here, so the screen is constructed but not on the stage and has loaded nothing.
// Everything checked must therefore come from the constructor alone.
TEST_F(SlotsTemplateViewTest, construction_names_the_screen_after_the_theme_and_declares_the_bar_and_the_payout_frame) {
    make();
    EXPECT_EQ(view->name(), "Lucky Reels") << "blanks kept: the bundle's name";
    EXPECT_EQ(view->layoutName(), "Game_layout");
    EXPECT_FALSE(view->showActivity());
    // The sub views are an ordered list of host name and view. The bar comes first and the payout
    // frame second, and the payout frame is handed that same bar.
    ASSERT_EQ(view->subViews().size(), 2u);
    EXPECT_EQ(view->subViews()[0].first, "Controls");
    EXPECT_EQ(view->subViews()[0].second, view->controlsView());
    EXPECT_EQ(bar().specId(), 7);
    EXPECT_EQ(bar().paytableDependencies, std::vector<std::string>{"Lucky Reels"});
    EXPECT_EQ(view->subViews()[1].first, "Payout");
    EXPECT_EQ(view->subViews()[1].second, view->payoutView());
    EXPECT_EQ(view->payoutView()->specId(), 7);
    EXPECT_EQ(view->payoutView()->controls(), view->controlsView());
    EXPECT_EQ(view->reelState(), "stopped") << "no engine yet";
    view->pauseView();  // not on the stage: nothing to pause
    view->resumeView();
}

// The theme name has its blank removed, "LuckyReels", while the screen's own name keeps it, "Lucky
// Reels". The two are not interchangeable as lookup keys.
TEST_F(SlotsTemplateViewTest, post_construction_seeds_the_context_with_the_spec_the_theme_and_the_client_version) {
    open();
    ASSERT_TRUE(view->isLoaded());
    EXPECT_EQ(view->themeName(), "LuckyReels");
    EXPECT_EQ(view->getContextValue("theme").asString().value_or(""), "LuckyReels");
    EXPECT_EQ(view->getContextValue("newCollectionsTray").asBool(), true);
    EXPECT_EQ(view->getContextValue("controlsName").asString().value_or(""), "phoneControls");
    EXPECT_EQ(view->getContextValue("clientVersion").asString().value_or(""), "200507");
    // This context entry is 3, whereas the reel engine's windowHeight() gives 1000 for the same
    // base window. Despite the shared name they are different measures.
    EXPECT_EQ(view->getContextValue("windowHeight").asNumber(), 3);
    EXPECT_EQ(view->getContextValue("betMultiplier").asNumber(), 1);
    EXPECT_EQ(view->getContextValue("drawBoxes").asBool(), true);
    EXPECT_EQ(view->getContextValue("product").asString().value_or(""), "lumivane") << "the framework's own ran after";
}

TEST_F(SlotsTemplateViewTest, a_differing_store_label_still_gives_the_versions_number) {
    // Both values are mapped before open(), since the context is seeded during post-construction
    // and would not pick up a later mapping. The label "beta" holds no number, so the result has
    // to come from "2.5".
    injector->mapValue("appVersion", Value("2.5"));
    injector->mapValue("appStoreVersion", Value("beta"));
    open();
    EXPECT_EQ(view->getContextValue("clientVersion").asString().value_or(""), "200500");
}

TEST_F(SlotsTemplateViewTest, its_three_schedulers_exist_before_its_bundles_load_replacing_older_ones_of_those_names) {
    // Registering a manager under the screen's scheduler name first makes the name clash. The
    // screen must end up with its own manager, not share the older one, and the clash is logged as
    // an error.
    auto older = bed.scheduler->createMiniProcessManager("SlotsWindow");
    make();
    add(view);
    // The screen is on the stage but its bundles are not in yet, which pins the schedulers to the
    // time before loading. Code that runs during the load can rely on them.
    ASSERT_FALSE(view->isLoaded());
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("SlotsWindow"), view->localProcessManager());
    EXPECT_NE(view->localProcessManager(), older);
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("SlotsWindow_Particles"), view->particleSystemProcessManager());
    EXPECT_EQ(bed.scheduler->getMiniProcessManager("SlotsWindow_SpinLocal"), view->spinLocalProcessManager());
    EXPECT_TRUE(loggedError("Duplicate mini process manager: SlotsWindow"));
}

// The listener takes a snapshot of the screen at the moment the signal fires. Checks made after
// open() could not tell whether a part was set up before or after the signal, so the order is
// proved by the recorded lines.
TEST_F(SlotsTemplateViewTest, layout_complete_sets_everything_up_before_the_sound_bundle_signal) {
    spec->hasMysteryJackpot = true;
    // The bonus game is handed over before the screen has a layout, so its host does not exist
    // yet. The screen has to keep it and attach it once the layout is complete.
    auto bonus = std::make_shared<SlotsTemplateBonusGameView>(7, Value(), std::weak_ptr<BaseLayoutView>(), nullptr);
    make()->setBonusGameView(bonus);
    Lines atSignal;
    view->soundBundleLoadedSignal().add([&](const ValueList&) {
        auto engine = view->reelEngine();
        atSignal.push_back(engine && engine->screen() == view ? "engine set up" : "no engine");
        // At the signal the engine is set up but not yet in the local process manager; the last
        // expectation of this test finds it there. A listener must not count on the engine having
        // ticked.
        atSignal.push_back(view->localProcessManager()->contains(engine.get()) ? "engine ticking" : "engine waits a frame");
        atSignal.push_back(view->boxLayer() ? "box layer" : "no box layer");
        // The recorded text begins with the qualified class name and a blank. Cutting up to the
        // first blank leaves "7 engine", the spec id and the mark that the reel engine was already
        // given.
        atSignal.push_back(streak() ? streak()->startedWith.substr(streak()->startedWith.find(' ') + 1) : "no streak");
        atSignal.push_back(view->anticipation().backgrounds[0].size() == 5 ? "anticipation" : "no anticipation");
        // The chest shows because the spec was given a mystery jackpot before the screen opened;
        // with the default spec the jackpot is Disabled.
        atSignal.push_back(view->payoutView()->mysteryJackpot() == SlotsTemplatePayoutFrameView::MysteryJackpot::ChestShown
                               ? "chest"
                               : "no chest");
    });
    open();
    ASSERT_TRUE(view->isLoaded());
    EXPECT_EQ(atSignal, (Lines{"engine set up", "engine waits a frame", "box layer", "7 engine", "anticipation", "chest"}));
    EXPECT_TRUE(view->soundBundleLoaded());
    EXPECT_EQ(bonus->parent(), view->getControl("BonusGame")) << "the game set before joins its host";
    EXPECT_EQ(bar().bangupSoundManager, view->localSoundManager());
    EXPECT_EQ(bar().bangups.asArray()->dense.size(), 1u);
    EXPECT_EQ(view->variables()["Speed"].asNumber(), 2);
    EXPECT_EQ(view->payoutView()->mysteryJackpotHelpPage(), 3);
    // The payout frame is started by hand, and then the bar's target signal is fired. The small
    // spray sound is recorded only if the screen has connected that signal to the payout frame.
    view->payoutView()->setLayoutComplete();
    view->payoutView()->initPayoutFrameAndPlay(100);
    bar().targetReachedSignal().dispatch();
    frame(40);
    EXPECT_EQ(view->payoutView()->coinSpraySounds(), std::vector<std::string>{"coinSpraySmall"})
        << "the bar's counter ends the frame's coin spray";
    EXPECT_TRUE(view->localProcessManager()->contains(view->reelEngine().get())) << "from the next frame on";
}

TEST_F(SlotsTemplateViewTest, the_reel_engine_gets_the_window_the_stop_and_the_spec_and_the_script_the_screens_handlers) {
    open();
    auto engine = view->reelEngine();
    ASSERT_TRUE(engine);
    // The index of a clip container is the reel set index: 0 for the base game and 1 for free
    // spins. The engine and the screen must hold the same list in the same order.
    ASSERT_EQ(engine->clipContainers().size(), 2u);
    EXPECT_EQ(engine->clipContainers()[0], view->getControl("Base.Window.Clip"));
    EXPECT_EQ(engine->clipContainers()[1], view->getControl("Free.Window.Clip"));
    EXPECT_EQ(engine->clipContainers(), view->clipContainers());
    EXPECT_EQ(engine->windowHeight(), 1000);
    EXPECT_EQ(engine->initialStops(), (std::vector<int32_t>{3, 1, 4, 1, 5}));
    EXPECT_EQ(engine->spec(), spec);
    EXPECT_EQ(engine->getReelSetIndex(), 0);
    EXPECT_EQ(engine->soundManager(), view->localSoundManager());
    EXPECT_TRUE(engine->reelProcessManager()) << "initialised on the application's scheduler";
    auto script = view->scriptEngine();
    ASSERT_TRUE(script);
    EXPECT_EQ(engine->scriptEngine(), script);
    // Each action type needs its own handler registered with the script engine. A new action the
    // screen is to carry out belongs in this list too, and the short name tells which one failed.
    for (const ClassInfo* action : {&SEPlayAnimationAction::classInfo(), &SEPlayScriptingAnimationAction::classInfo(),
                                    &SEKeepReelsSpinningAction::classInfo(), &SELetReelsStopAction::classInfo(),
                                    &SEStickyWildAction::classInfo(), &SEPaylineOverlayAction::classInfo()}) {
        EXPECT_TRUE(script->hasActionFunction(*action)) << action->shortName();
    }
    // Exactly one listener matters: a second registration would make the screen handle every spin
    // answer twice.
    EXPECT_EQ(betResponse->numListeners(), 1u) << "the screen hears the spin answers";
    EXPECT_EQ(view->reelState(), "stopped");
}

TEST_F(SlotsTemplateViewTest, optional_parts_left_out_switch_their_features_off) {
    // The parts are switched off before open(), because the theme is built from them. None of
    // these is required, so the screen still loads and each feature merely stays off.
    parts.freeClip = false;
    parts.scriptEngine = false;
    parts.streakPlayer = false;
    parts.bangups = false;
    parts.variables = false;
    open();
    ASSERT_TRUE(view->isLoaded());
    // Without the free clip the list shrinks to the base container instead of holding an empty
    // second entry.
    EXPECT_EQ(view->clipContainers().size(), 1u);
    EXPECT_FALSE(view->scriptEngine());
    EXPECT_FALSE(view->reelEngine()->scriptEngine());
    EXPECT_FALSE(view->streakPlayer());
    EXPECT_TRUE(bar().bangups.isUndefined()) << "the bar's steps unchanged";
    // Missing variables become an empty object, not an undefined value, so looking up a name works
    // the same with or without them.
    ASSERT_TRUE(view->variables().asObject());
    EXPECT_TRUE(view->variables().asObject()->empty());
    EXPECT_EQ(view->payoutView()->mysteryJackpotHelpPage(), 0);
    EXPECT_EQ(view->payoutView()->mysteryJackpot(), SlotsTemplatePayoutFrameView::MysteryJackpot::Disabled);
}

TEST_F(SlotsTemplateViewTest, the_box_layer_tops_the_base_paylines_with_one_counter_per_line_and_two_more) {
    open();
    auto paylines = std::dynamic_pointer_cast<DisplayObjectContainer>(view->getControl("Base.Paylines"));
    ASSERT_TRUE(paylines);
    // The box layer is the second of two children, and later children draw over earlier ones, so
    // the boxes appear above the lines.
    ASSERT_EQ(paylines->numChildren(), 2);
    EXPECT_EQ(paylines->getChildAt(1), view->boxLayer());
    EXPECT_EQ(view->paylinesContainer(), paylines);
    // Five counters stand for three lines and the two extra ones, and all start at zero. Code that
    // indexes by line must keep the two extra places in mind.
    EXPECT_EQ(view->lineHighlightCounts(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(view->highlightOrigin().x, 20);
    EXPECT_EQ(view->highlightOrigin().y, 30);
}

TEST_F(SlotsTemplateViewTest, switching_reel_sets_moves_the_box_layer_origin_and_window_height_and_back) {
    open();
    // One call has to move several things together: the engine's reel set, the window control, the
    // box layer's parent, the highlight origin and the window height. If one lagged behind, boxes
    // would be drawn at the other window's place.
    view->setActiveReelSetIndex(1);
    EXPECT_EQ(view->activeReelSetIndex(), 1);
    EXPECT_EQ(view->reelEngine()->getReelSetIndex(), 1);
    EXPECT_EQ(view->boxLayer()->parent(), view->getControl("Free.Paylines"));
    EXPECT_EQ(view->windowControl(), view->getControl("Free.Window"));
    EXPECT_EQ(view->highlightOrigin().x, 40);
    EXPECT_EQ(view->highlightOrigin().y, 50);
    EXPECT_EQ(view->reelEngine()->windowHeight(), 900);
    view->setActiveReelSetIndex(0);
    EXPECT_EQ(view->reelEngine()->getReelSetIndex(), 0);
    auto paylines = std::dynamic_pointer_cast<DisplayObjectContainer>(view->getControl("Base.Paylines"));
    EXPECT_EQ(view->boxLayer()->parent(), paylines);
    // Coming back, the box layer must again be the last child of the base paylines. Being a child
    // is not enough, because at a lower index the lines would cover it.
    EXPECT_EQ(paylines->getChildAt(paylines->numChildren() - 1), view->boxLayer());
    EXPECT_EQ(view->highlightOrigin().x, 20);
    EXPECT_EQ(view->reelEngine()->windowHeight(), 1000);
}

TEST_F(SlotsTemplateViewTest, a_free_spin_set_without_its_window_keeps_the_base_window_reported_once) {
    parts.freeWindow = false;
    parts.freePaylines = false;
    open();
    ASSERT_TRUE(view->isLoaded());
    const auto base = view->windowControl();
    // Two rounds are needed to show that the missing window is reported once and not at each
    // switch. The engine still changes to set 1, while the window, origin and height stay those of
    // the base game.
    for (int i = 0; i < 2; ++i) {
        view->setActiveReelSetIndex(1);
        EXPECT_EQ(view->reelEngine()->getReelSetIndex(), 1);
        EXPECT_EQ(view->windowControl(), base);
        EXPECT_EQ(view->highlightOrigin().x, 20);
        EXPECT_EQ(view->reelEngine()->windowHeight(), 1000);
        EXPECT_EQ(view->boxLayer()->parent(), view->getControl("Base.Paylines")) << "no free paylines: it stays";
        view->setActiveReelSetIndex(0);
    }
    ASSERT_EQ(reports->reports.size(), 1u);
    EXPECT_NE(reports->reports[0].message.value_or("").find("Free.Window"), std::string::npos);
}

TEST_F(SlotsTemplateViewTest, the_streak_player_gets_its_settings_before_its_injection_starts_it) {
    open();
    ASSERT_TRUE(streak());
    // The player notes what it had at the moment injection started it. Spec id and engine both
    // appear in the note, so they were assigned before the injection; assigning them afterwards
    // would start it without them.
    EXPECT_EQ(streak()->startedWith, view->qualifiedClassName() + " 7 engine");
    EXPECT_EQ(streak()->soundManagerName, view->qualifiedClassName()) << "the id of the screen's sound manager";
    EXPECT_EQ(streak()->reelEngine.lock(), view->reelEngine());
}

TEST_F(SlotsTemplateViewTest, anticipation_tables_hold_each_reels_controls_per_reel_set_and_quiet_emitters) {
    open();
    const auto& a = view->anticipation();
    // Each table is indexed by reel set first and reel second. All of them have five places per
    // set, whatever the theme supplies, so a reel index fits every table.
    for (const auto* table : {&a.backgrounds, &a.foregrounds, &a.previews, &a.bonusPreviews, &a.bonusEffects,
                              &a.particles, &a.bonusParticles}) {
        EXPECT_EQ((*table)[0].size(), 5u);
        EXPECT_EQ((*table)[1].size(), 5u);
    }
    EXPECT_EQ(a.backgrounds[0][0], view->getControl("AntiBG_0"));
    // The empty entry keeps the later reels at their own index. Code that reads the tables has to
    // test an entry before using it.
    EXPECT_FALSE(a.backgrounds[1][0]) << "a missing control leaves an empty entry";
    EXPECT_EQ(a.foregrounds[1][1], view->getControl("FSAntiFG_1"));
    EXPECT_EQ(a.previews[0][4], view->getControl("AntiPreview_4"));
    auto emitter = std::dynamic_pointer_cast<ParticleEmitterSprite>(view->getControl("AntiPart_0"));
    ASSERT_TRUE(emitter);
    EXPECT_EQ(a.particles[0][0], emitter);
    // Both sets point to the same emitter, so starting or stopping it through one set affects the
    // other as well.
    EXPECT_EQ(a.particles[1][0], emitter) << "one emitter serves both sets";
    // The emitter is silenced during set-up so that it does not start emitting as soon as the
    // screen is on the stage; an anticipation has to show it.
    EXPECT_FALSE(emitter->autoPlay());
    EXPECT_FALSE(emitter->visible());
    auto bonusEmitter = std::dynamic_pointer_cast<ParticleEmitterSprite>(view->getControl("AntiBonusPart_2"));
    ASSERT_TRUE(bonusEmitter);
    EXPECT_EQ(a.bonusParticles[1][2], bonusEmitter);
    EXPECT_FALSE(bonusEmitter->autoPlay());
    EXPECT_FALSE(bonusEmitter->visible());
}

// A theme that lacks a required part, or a machine without a spec: the screen fails to load as
// any screen does, and nothing that is missing is touched.
struct BadTheme {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Each
    // one switches off a single part, so a failure can be traced to that part.
    void (*leaveOut)(ThemeParts&);
    const char* logged;  // besides "::Failed to load resources"
};

// GoogleTest uses this operator to print the parameter of a failing case; without it the raw bytes
// of the struct would be shown.
std::ostream& operator<<(std::ostream& out, const BadTheme& b) { return out << b.name; }

// Leaving out the whole base group gives the same message as leaving out its window, since the
// window cannot be found in either case. The names double as test names, so they must be unique
// and made of letters, digits and underscores.
const BadTheme kBadThemes[] = {
    {"no_base_window", [](ThemeParts& p) { p.window = false; }, "Window not set, Reels will not be initialized correctly"},
    {"no_base", [](ThemeParts& p) { p.base = false; }, "Window not set, Reels will not be initialized correctly"},
    {"no_clip", [](ThemeParts& p) { p.clip = false; }, "\"Base.Window.Clip\""},
    {"no_paylines", [](ThemeParts& p) { p.paylines = false; }, "\"Base.Paylines\""},
    {"no_reel_engine", [](ThemeParts& p) { p.reelEngine = false; }, "\"reelEngine\""},
    {"no_controls_host", [](ThemeParts& p) { p.controlsHost = false; }, "Could not find sub view parent \"Controls\""},
    {"no_payout_host", [](ThemeParts& p) { p.payoutHost = false; }, "Could not find sub view parent \"Payout\""},
};

// A fixture of its own is needed because GoogleTest does not allow one suite name to be shared by
// two fixture classes, and only this one carries a parameter.
class SlotsTemplateViewBadThemeTest : public SlotScreenBed, public ::testing::WithParamInterface<BadTheme> {};

TEST_P(SlotsTemplateViewBadThemeTest, fails_to_load_and_removes_itself) {
    // The change to the parts must come before open(), which builds the theme from them.
    GetParam().leaveOut(parts);
    open();
    EXPECT_TRUE(view->tornDown());
    EXPECT_FALSE(view->isLoaded());
    EXPECT_FALSE(view->parent());
    EXPECT_TRUE(loggedError(GetParam().logged));
    EXPECT_TRUE(loggedError("::Failed to load resources"));
    // After the failure the screen leaves nothing behind: no engine, no listener on the spin
    // answers and no named scheduler. A listener left over would let a torn-down screen react to
    // the next spin.
    EXPECT_FALSE(view->reelEngine());
    EXPECT_EQ(betResponse->numListeners(), 0u);
    EXPECT_FALSE(bed.scheduler->getMiniProcessManager("SlotsWindow")) << "its schedulers went with it";
}

INSTANTIATE_TEST_SUITE_P(Themes, SlotsTemplateViewBadThemeTest, ::testing::ValuesIn(kBadThemes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlotsTemplateViewTest, a_machine_without_a_spec_reports_a_client_error_and_cannot_be_built) {
    // The spec is removed before the screen is made, so the lookup for machine 7 fails during
    // post-construction. The report names the machine, and the load then fails like that of a
    // theme with a missing part.
    specs->removeSpec(spec);
    // Moving the clock off its starting value shows that the start time was really taken and is
    // not just a default.
    bed.bed.loading.clock->advance(1234);
    open();
    EXPECT_EQ(view->loadStartTime(), 1234) << "taken at post-construction, spec or not";
    EXPECT_TRUE(view->tornDown());
    EXPECT_FALSE(view->isLoaded());
    EXPECT_TRUE(view->themeName().empty());
    EXPECT_TRUE(view->getContextValue("theme").isUndefined()) << "its post-construction skipped";
    ASSERT_FALSE(reports->reports.empty());
    EXPECT_NE(reports->reports[0].message.value_or("").find("No slot machine spec 7"), std::string::npos);
    EXPECT_TRUE(loggedError("::Failed to load resources"));
}

}  // namespace
}  // namespace lumi::testing
