/*
 * Checks what a screen gives back when it leaves the stage, whether it was shown, still loading,
 * disposed directly or failed on the way. Most cases put a JournalScreen on the "game" layer, step
 * frames by hand and read the order of hook calls from the shared journal. A ready bundle answers
 * in the first frame and the build runs in the second, so the number of frames before a removal
 * picks the stage of loading it interrupts. The last cases cover bundles that are not ready, where
 * the error goes to the uncaught error hook and the screen stays hidden.
 */
#include <gtest/gtest.h>

#include "core/schedule/MiniProcessManager.h"
#include "platform/error/UncaughtErrors.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/TweenClock.h"
#include "platform/tween/TweenVars.h"
#include "screen/view/BaseLayoutView.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {
namespace {

class BaseLayoutViewRemovalTest : public ScreenTest {
protected:
    // Shown on "game" from a ready bundle with one child.
    std::shared_ptr<JournalScreen> shown(const std::string& name = "Lobby") {
        layoutBundle(name, quad("bg"));
        auto screen = std::make_shared<JournalScreen>(name);
        add(screen);
        // One frame for the bundle's answer and one for the build.
        frame(2);
        EXPECT_TRUE(screen->isLoaded());
        // Clears the lines of the load, so that a test sees just what the removal adds.
        journal().clear();
        return screen;
    }
    // Whatever the screen took is given back.
    void expectReleased(const JournalScreen& screen, const std::string& schedulerName) {
        EXPECT_TRUE(screen.removed());
        EXPECT_TRUE(screen.resourceBundles().empty());
        EXPECT_FALSE(bed.manager->findResourceBundle(screen.name()));
        EXPECT_FALSE(bed.scheduler->getMiniProcessManager(schedulerName));
        EXPECT_FALSE(screen.viewProcessManager());
        EXPECT_EQ(screen.listenerManager().eventRecordCount() + screen.listenerManager().signalRecordCount(), 0u);
        // Sound managers are looked up by class name, and all JournalScreens share one. Another
        // screen's manager may therefore rightly be found here, so the check is that it isn't this
        // screen's, not that there is none.
        EXPECT_NE(sounds->getMiniSoundManager(screen.qualifiedClassName()), screen.localSoundManager());
    }
};

TEST_F(BaseLayoutViewRemovalTest, removal_gives_everything_back_in_order) {
    auto screen = shown();
    const std::string scheduler = screen->viewProcessManagerName();
    auto child = screen->getChildAt(0);
    screen->removeFromParent();
    // The mediator hears of the removal first, while the screen has not yet run its own disposal;
    // removeFromStage comes last.
    EXPECT_EQ(journal(), (Lines{"LobbyMediator.onRemoveFromStage", "Lobby.onDispose", "Lobby.removeFromStage"}));
    EXPECT_TRUE(child->isDisposed());
    EXPECT_EQ(screen->numChildren(), 0);
    expectReleased(*screen, scheduler);
    // The mediator map is looked at a frame later, not straight after the removal.
    frame();
    EXPECT_EQ(mediatorMap.size(), 0u);
    layers->layerAddChild("game", screen);  // a screen is used once
    // shown() had cleared the journal, so an "addedToStage" line could come only from this second
    // adding.
    frame(2);
    EXPECT_TRUE(only("Lobby.addedToStage").empty());
}

TEST_F(BaseLayoutViewRemovalTest, pooled_and_handed_out_template_instances_go_with_the_screen) {
    // A child of an element named "Assets" serves as a template, here under the name "Chip".
    layoutBundle("Lobby", sprite("Assets", quad("Chip")));
    auto screen = std::make_shared<JournalScreen>("Lobby");
    add(screen);
    frame(2);
    auto& templates = screen->styleTemplates();
    auto given = templates.instantiateStyle(*screen->layoutBuilder(), "Chip", screen);
    auto out = templates.instantiateStyle(*screen->layoutBuilder(), "Chip", screen);
    // Puts one instance back in the pool while the other stays handed out, so the removal has to
    // dispose of both kinds: one free and one used before, none of either after.
    templates.returnStyleInstance(given);
    ASSERT_EQ(templates.freeCount("Chip"), 1u);
    screen->removeFromParent();
    EXPECT_TRUE(given->isDisposed());
    EXPECT_TRUE(out->isDisposed());
    EXPECT_EQ(templates.freeCount("Chip") + templates.usedCount("Chip"), 0u);
}

// A tween tracked by the screen's process manager is moved to its end and killed at removal. Its
// target gets the final values, but the Complete callback stays silent, so code that must run at
// removal can't rely on it.
TEST_F(BaseLayoutViewRemovalTest, the_schedulers_tracked_tweens_jump_to_their_end_without_their_callbacks) {
    auto screen = shown();
    TweenClock tweens;
    auto fade = tweens.interval(1.0);
    int completions = 0;
    fade->setCallback(TweenEvent::Complete, [&](Animation&, const ValueList&) { ++completions; });
    screen->viewProcessManager()->addTween("fade", fade);
    // One that moves the screen itself: it is left where the tween ends, not where it stopped.
    screen->setAlpha(1);
    // Known starting values: alpha goes from 1 to 0 and x from 0 to 300.
    screen->setX(0);
    auto slide = tweens.to(screen, 1.0, TweenVars().set("alpha", 0).set("x", 300));
    screen->viewProcessManager()->addTween("slide", slide);
    // Stops a quarter of the way into the one-second tweens. The assertion after it makes sure
    // that the slide is still unfinished, since otherwise the end values below would prove
    // nothing.
    tweens.advance(0.25);
    ASSERT_GT(screen->alpha(), 0);
    screen->removeFromParent();
    EXPECT_TRUE(fade->killed());
    EXPECT_DOUBLE_EQ(fade->progress(), 1.0);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(slide->killed());
    EXPECT_DOUBLE_EQ(screen->alpha(), 0);
    EXPECT_DOUBLE_EQ(screen->x(), 300);
}

TEST_F(BaseLayoutViewRemovalTest, a_screen_removed_while_loading_is_released_at_once_and_never_shows) {
    struct Row {
        const char* what;
        int framesBeforeRemoval;
    };
    // With no frame the bundle has not answered yet; with one it has answered, but the build is
    // still waiting for its turn.
    for (const Row& row : {Row{"before the bundles answer", 0}, Row{"before the build runs", 1}}) {
        SCOPED_TRACE(row.what);
        journal().clear();
        // The removal releases the bundle, so each round needs a new one.
        layoutBundle("Lobby", quad("bg"));
        auto screen = std::make_shared<JournalScreen>("Lobby");
        add(screen);
        const std::string scheduler = screen->viewProcessManagerName();
        frame(row.framesBeforeRemoval);
        screen->removeFromParent();
        // Checked before another frame runs, as the release must not wait for the pending answer
        // or build.
        expectReleased(*screen, scheduler);
        frame(3);  // the late answer and the pending build find a removed screen
        EXPECT_FALSE(screen->isLoaded());
        EXPECT_FALSE(screen->visible());
        EXPECT_EQ(screen->numChildren(), 0);
        EXPECT_TRUE(only("Lobby.viewLoaded").empty());
        EXPECT_TRUE(only("LobbyMediator.layoutComplete").empty());
        EXPECT_EQ(only("activity off").size(), 1u) << "the abandoned load leaves no indicator on";
        EXPECT_EQ(only("LobbyMediator.onRemoveFromStage").size(), 1u);
    }
}

TEST_F(BaseLayoutViewRemovalTest, dispose_on_the_stage_runs_the_removal_once_and_again_only_the_disposal) {
    auto screen = shown();
    const std::string scheduler = screen->viewProcessManagerName();
    screen->dispose();
    // Disposing of a screen on the stage first runs the whole removal, which includes onDispose,
    // and then the disposal itself calls onDispose again. An override of that hook therefore has
    // to bear repeated calls.
    EXPECT_EQ(journal(), (Lines{"LobbyMediator.onRemoveFromStage", "Lobby.onDispose", "Lobby.removeFromStage",
                                "Lobby.onDispose"}));
    expectReleased(*screen, scheduler);
    journal().clear();
    // The screen is already off the stage, so a second dispose brings no removal lines, just the
    // hook once more.
    screen->dispose();
    EXPECT_EQ(journal(), (Lines{"Lobby.onDispose"}));
}

TEST_F(BaseLayoutViewRemovalTest, the_screen_kills_its_own_sound_manager_when_another_of_its_class_came_later) {
    auto first = shown("First");
    auto second = shown("Second");
    ASSERT_EQ(first->qualifiedClassName(), second->qualifiedClassName());
    // Both screens have the same class name, so the second one's manager has taken the place of
    // the first under that key. Removing the first by key alone would stop the sounds of the
    // second.
    EXPECT_EQ(sounds->getMiniSoundManager(first->qualifiedClassName()), second->localSoundManager());
    first->removeFromParent();
    EXPECT_EQ(sounds->getMiniSoundManager(first->qualifiedClassName()), second->localSoundManager())
        << "the later screen's manager stays";
}

TEST_F(BaseLayoutViewRemovalTest, a_failed_load_reports_and_releases_the_screen) {
    struct Row {
        const char* failIn;
        bool mediatorHeardAdded;
    };
    // registerResources runs before the mediator's onAddedToStage, so a failure there means the
    // mediator does not hear of the adding. The other three hooks run after it.
    const Row rows[] = {{"registerResources", false}, {"processLoadedResources", true}, {"viewLoaded", true},
                        {"layoutComplete", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.failIn);
        journal().clear();
        // The checks below count from the end of the log, so lines of earlier rounds are dropped.
        bed.console->lines.clear();
        layoutBundle("Lobby", quad("bg"));
        auto screen = std::make_shared<JournalScreen>("Lobby", row.failIn);
        add(screen);
        const std::string scheduler = screen->viewProcessManagerName();
        frame(2);
        const Lines lines = errors();
        ASSERT_GE(lines.size(), 2u);
        // The last two error lines belong to the failed load: first the screen's quoted name, a
        // line break and the reason, then the class name with the fixed message. Earlier lines may
        // exist, as the layoutComplete row logs one more.
        EXPECT_EQ(lines[lines.size() - 2].rfind("\"Lobby\"\n", 0), 0u) << lines[lines.size() - 2];
        EXPECT_NE(lines[lines.size() - 2].find("Lobby fails in " + std::string(row.failIn)), std::string::npos);
        EXPECT_EQ(lines.back(), screen->qualifiedClassName() + "::Failed to load resources");
        EXPECT_EQ(only("Lobby.onViewLoadFailed").size(), 1u);
        EXPECT_EQ(only("LobbyMediator.onAddedToStage").size(), row.mediatorHeardAdded ? 1u : 0u);
        EXPECT_TRUE(only("LobbyMediator.layoutComplete").empty());
        EXPECT_FALSE(screen->isLoaded());
        EXPECT_FALSE(screen->parent());
        EXPECT_TRUE(screen->isDisposed());
        expectReleased(*screen, scheduler);
        // Lets work put off by the removal run before the next round adds a screen of the same
        // name.
        frame();
    }
}

TEST_F(BaseLayoutViewRemovalTest, a_layout_hook_error_is_logged_with_its_stack_before_the_load_fails) {
    layoutBundle("Lobby");
    auto screen = std::make_shared<JournalScreen>("Lobby", "layoutComplete");
    add(screen);
    frame(2);
    const Lines lines = errors();
    // The hook's own error comes first, followed by the two lines that a failed load writes, which
    // makes three.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("Lobby fails in layoutComplete\n", 0), 0u) << lines[0];
}

TEST_F(BaseLayoutViewRemovalTest, a_layout_missing_from_the_own_bundle_fails_the_build) {
    // The bundle is ready but holds no layout, so the name set below can't be found when the build
    // looks for it.
    readyBundle("Lobby");
    auto screen = std::make_shared<JournalScreen>("Lobby");
    screen->setLayoutName("Lobby_layout");
    add(screen);
    frame(2);
    EXPECT_EQ(only("Lobby.onViewLoadFailed").size(), 1u);
    EXPECT_TRUE(screen->tornDown());
}

TEST_F(BaseLayoutViewRemovalTest, an_own_bundle_that_failed_is_raised_to_the_answer_and_the_screen_waits) {
    std::vector<std::string> raised;
    // The hook is global and writes into a local vector, so the previous one is put back before
    // the test ends.
    auto previous = UncaughtErrors::setHook([&](const UncaughtError& e) { raised.push_back(e.message); });
    scriptFailure();
    auto screen = std::make_shared<JournalScreen>("Lobby");
    add(screen);
    // The scripted failure takes some frames to arrive, so the wait is for the error itself and
    // not for a fixed count.
    frameUntil([&] { return !raised.empty(); });
    UncaughtErrors::setHook(previous);
    EXPECT_EQ(raised, (Lines{"Dependency \"Lobby\" is not ready."}));
    EXPECT_FALSE(screen->visible());
    EXPECT_FALSE(screen->tornDown()) << "it keeps its state until the restart removes it";
    screen->removeFromParent();
    EXPECT_TRUE(screen->tornDown());
}

TEST_F(BaseLayoutViewRemovalTest, a_workspace_bundle_that_is_not_ready_raises_its_own_name) {
    std::vector<std::string> raised;
    auto previous = UncaughtErrors::setHook([&](const UncaughtError& e) { raised.push_back(e.message); });
    auto own = layoutBundle("Lobby");
    // The dependency is created but not loaded. The screen's own bundle is ready, so the error has
    // to name "Shared" and not "Lobby".
    own->addDependency(bed.manager->createResourceBundle("Shared"));
    auto screen = std::make_shared<JournalScreen>("Lobby");
    add(screen);
    frame(2);
    UncaughtErrors::setHook(previous);
    EXPECT_EQ(raised, (Lines{"Dependency \"Shared\" is not ready."}));
    EXPECT_FALSE(screen->visible());
}

}  // namespace
}  // namespace lumi::testing
