/*
 * Runs the loading screen with its real mediator and drives it through the named signals the
 * mediator listens to. The test bed maps those signals, the version values, the progress tracker
 * and a shared flags object, then adds the screen to the overlay layer and runs frames until its
 * layout is built. From there a test dispatches requests and reads the screen's labels, chips,
 * spinner and flags. Two clocks are involved: frames build the layout, while the dots follow
 * wall-clock time that the test advances separately.
 */
#include "screen/mediator/LoadingViewMediator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/tween/DisplayTweenProperties.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Label.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/LoadingView.h"
#include "server/model/ProgressTrackerModel.h"
#include "src/screen/view/LoadingScreenBed.h"

namespace lumi {
namespace {

using testing::LoadingBundle;

// The loading screen with its mediator, its named signals and values, the progress tracker
// and the shared interactivity flags.
struct LoadingBed : testing::LoadingScreenBed {
    // All mappings are made before a screen exists, because the mediator is created and injected
    // as soon as the screen joins its layer.
    LoadingBed() {
        mediators->map<LoadingView, LoadingViewMediator>();
        for (const char* name : {"ShowLoadingViewSignal", "HideLoadingViewSignal", "ShowSpinnerSignal",
                                 "HideSpinnerSignal", "ServiceRetrySignal"}) {
            auto signal = std::make_shared<BaseSignal>(std::string(name));
            // The same signal object is given to everyone who asks for this name, which lets
            // dispatch() below reach the mediator.
            in->mapInstance<BaseSignal>(signal, name);
        }
        in->mapInstance<ProgressTrackerModel>(tracker);
        in->mapValue("appVersion", Value("1.4.2"));
        in->mapValue("staticDataVersion", Value(57));
        // The mapped value refers to the same object the test holds, so what the mediator writes
        // can be read back from flags.
        in->mapValue("isInteractive", Value(flags));
    }

    void dispatch(const char* signal) { in->get<BaseSignal>(signal)->dispatch(); }
    // Adds the screen and runs frames until its layout is complete.
    void start(LoadingBundle bundle = {}) {
        // The bundle must be on offer before the screen starts to load.
        serve(bundle);
        screen = std::make_shared<LoadingView>();
        layers->layerAddChild("overlay", screen);
        mediator = std::dynamic_pointer_cast<LoadingViewMediator>(mediators->mediatorOf(screen));
        // A fatal assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(mediator);
        ASSERT_TRUE(frameUntil([&] { return screen->isLoaded(); })) << consoleText();
    }
    // Lets wall-clock time pass for the dots, the frame clocks standing still.
    void wallClock(int64_t ms) {
        // The poll is what runs the timers that have become due.
        bed.loading.clock->advance(ms);
        timers->poll();
    }
    std::string label() const { return screen->loadingLabel()->text(); }
    // A bundle may come without a spinner, so its absence counts as not showing.
    bool spinnerShows() const { return screen->spinner() && screen->spinner()->visible(); }
    // Empty until the mediator first writes the flag, which keeps "never written" apart from
    // false.
    std::optional<bool> loadingFlag() const { return flags->get("loading").asBool(); }
    // "x" for a lit chip, "." for a dark one.
    std::string chips() const {
        std::string out;
        for (const auto& chip : screen->chips()) out += chip->visible() ? 'x' : '.';
        return out;
    }

    std::shared_ptr<ProgressTrackerModel> tracker = std::make_shared<ProgressTrackerModel>();
    Ref<Object> flags = Object::make();
    std::shared_ptr<LoadingView> screen;
    std::shared_ptr<LoadingViewMediator> mediator;
};

TEST(LoadingViewMediatorTest, the_built_screen_hides_without_a_request_and_shows_and_hides_on_request) {
    LoadingBed t;
    t.start();
    EXPECT_FALSE(t.screen->visible()) << "no request came: the hide steps ran";
    EXPECT_FALSE(t.screen->networkIssues()->visible());
    // Hiding a screen nobody asked for leaves the flag unwritten; only requests write it.
    EXPECT_EQ(t.loadingFlag(), std::nullopt);
    ASSERT_TRUE(t.screen->spinner());
    // The spinner hangs on the layer beside the screen, not inside it, so it can be seen while the
    // screen is hidden.
    EXPECT_EQ(t.screen->spinner()->parent(), t.layers->getLayer("overlay"));
    EXPECT_FALSE(t.spinnerShows());

    t.dispatch("ShowLoadingViewSignal");
    EXPECT_TRUE(t.screen->visible());
    // The two mapped values joined by a colon.
    EXPECT_EQ(t.screen->versionNumber()->text(), "1.4.2:57");
    EXPECT_EQ(t.label(), "LOADING.");
    EXPECT_EQ(t.loadingFlag(), true);
    EXPECT_TRUE(t.mediator->requestedVisible());

    t.dispatch("HideLoadingViewSignal");
    EXPECT_FALSE(t.screen->visible());
    EXPECT_EQ(t.loadingFlag(), false);
    t.dispatch("HideLoadingViewSignal");
    EXPECT_EQ(t.loadingFlag(), false) << "written on every request";
}

TEST(LoadingViewMediatorTest, the_dots_move_every_quarter_second_of_wall_clock_until_a_tick_finds_the_screen_hidden) {
    LoadingBed t;
    t.start();
    t.dispatch("ShowLoadingViewSignal");
    std::vector<std::string> seen{t.label()};
    for (int i = 0; i < 4; ++i) {
        t.wallClock(250);
        seen.push_back(t.label());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."}));
    t.dispatch("HideLoadingViewSignal");
    // The hide does not touch the dots. The first tick after it finds the screen hidden and ends
    // the ticker, so the text keeps its last value.
    t.wallClock(250);
    t.wallClock(250);
    EXPECT_EQ(t.label(), "LOADING.");
    EXPECT_EQ(t.timers->size(), 0u) << "the ticker ended";
}

// Progress, dots and version text are each moved away from their starting values, so a repeated
// set-up would be noticed in any of them.
TEST(LoadingViewMediatorTest, a_show_while_the_screen_shows_changes_nothing) {
    LoadingBed t;
    t.start();
    t.dispatch("ShowLoadingViewSignal");
    t.wallClock(250);
    // Four of the five chips, since 0.8 times 5 is 4.
    t.screen->setProgress(0.8);
    t.screen->versionNumber()->setText("kept");
    const std::size_t timers = t.timers->size();
    t.dispatch("ShowLoadingViewSignal");
    EXPECT_EQ(t.chips(), "xxxx.") << "no progress reset";
    EXPECT_EQ(t.label(), "LOADING..") << "no new ticker";
    EXPECT_EQ(t.timers->size(), timers);
    EXPECT_EQ(t.screen->versionNumber()->text(), "kept");
}

TEST(LoadingViewMediatorTest, the_trackers_progress_lights_the_chips_only_while_the_screen_shows) {
    LoadingBed t;
    t.start();
    t.tracker->setLoadSteps(5);
    // 3 of 5 steps is 0.6, and averaging that with a download of 0 gives 0.3.
    t.tracker->setLoadStep(3);  // the mean with no download: 0.3
    EXPECT_EQ(t.chips(), ".....") << "hidden: not written";
    t.dispatch("ShowLoadingViewSignal");
    EXPECT_EQ(t.chips(), ".....") << "the show resets";
    // Going to 2 and back to 3 makes the tracker's progress change again after the show reset the
    // chips.
    t.tracker->setLoadStep(2);
    t.tracker->setLoadStep(3);
    EXPECT_EQ(t.chips(), "xx...");
    EXPECT_DOUBLE_EQ(t.screen->progress(), 0.3);
}

TEST(LoadingViewMediatorTest, a_retry_shows_the_marker_whether_shown_or_not_until_the_next_hide_of_the_shown_screen) {
    LoadingBed t;
    t.start();
    // The marker is set on the hidden screen and waits there, as the next show does not clear it.
    t.dispatch("ServiceRetrySignal");
    EXPECT_TRUE(t.screen->networkIssues()->visible()) << "marked while hidden";
    t.dispatch("ShowLoadingViewSignal");
    EXPECT_TRUE(t.screen->networkIssues()->visible()) << "so it appears with the show";
    // A hide of a screen that is showing does clear it, and the following show starts without it.
    t.dispatch("HideLoadingViewSignal");
    EXPECT_FALSE(t.screen->networkIssues()->visible());
    t.dispatch("ShowLoadingViewSignal");
    EXPECT_FALSE(t.screen->networkIssues()->visible());
    t.dispatch("ServiceRetrySignal");
    EXPECT_TRUE(t.screen->networkIssues()->visible());
}

// Builds the screen by hand instead of through start(), because a request has to come in before
// the layout is finished.
TEST(LoadingViewMediatorTest, spinner_requests_count_from_the_layout_on_and_only_show_it_while_the_screen_is_hidden) {
    LoadingBed t;
    t.serve(LoadingBundle{});
    t.screen = std::make_shared<LoadingView>();
    t.layers->layerAddChild("overlay", t.screen);
    t.mediator = std::dynamic_pointer_cast<LoadingViewMediator>(t.mediators->mediatorOf(t.screen));
    t.dispatch("ShowSpinnerSignal");
    ASSERT_TRUE(t.frameUntil([&] { return t.screen->isLoaded(); }));
    EXPECT_EQ(t.mediator->spinnerCount(), 0) << "a raise before the layout is not counted";

    // show, raise, raise, hide, raise, lower
    std::string shown;
    for (const char* signal : {"ShowLoadingViewSignal", "ShowSpinnerSignal", "ShowSpinnerSignal",
                               "HideLoadingViewSignal", "ShowSpinnerSignal", "HideSpinnerSignal"}) {
        t.dispatch(signal);
        shown += t.spinnerShows() ? 'x' : '.';
    }
    // The two raises under the shown screen count to 2 without showing. The hide alone does not
    // bring the spinner up; the next raise makes 3 and does, and the lower leaves 2 with it still
    // visible.
    EXPECT_EQ(shown, "....xx");
    EXPECT_EQ(t.mediator->spinnerCount(), 2);
    ASSERT_TRUE(t.screen->viewProcessManager()->hasAnimation("Spin")) << "it turns";
    const auto control = t.screen->spinner()->getControl("Spinner");
    // The screen's spinner runs on the global clock, so that one is advanced: a quarter second for
    // a quarter turn.
    TweenClock::global().advance(0.25);
    EXPECT_NEAR(control->rotation(), M_PI / 2, 1e-9);

    // Showing the screen drops the outstanding requests along with the spinner, so a lower that
    // arrives late finds 0 and must stay there.
    t.dispatch("ShowLoadingViewSignal");
    EXPECT_FALSE(t.spinnerShows()) << "the show hides it";
    EXPECT_EQ(t.mediator->spinnerCount(), 0);
    EXPECT_FALSE(t.screen->viewProcessManager()->hasAnimation("Spin"));
    t.dispatch("HideSpinnerSignal");
    EXPECT_EQ(t.mediator->spinnerCount(), 0) << "never below 0";
}

TEST(LoadingViewMediatorTest, a_show_requested_before_the_layout_completes_runs_on_the_built_screen) {
    LoadingBed t;
    t.serve(LoadingBundle{});
    t.screen = std::make_shared<LoadingView>();
    t.layers->layerAddChild("overlay", t.screen);
    t.dispatch("ShowLoadingViewSignal");
    // The flag is written at once, while the visible part of the show waits for the layout.
    EXPECT_EQ(t.loadingFlag(), true);
    ASSERT_TRUE(t.frameUntil([&] { return t.screen->isLoaded(); }));
    EXPECT_TRUE(t.screen->visible());
    EXPECT_EQ(t.screen->versionNumber()->text(), "1.4.2:57");
    EXPECT_EQ(t.label(), "LOADING.");
    // The dots move on, so the delayed show also started the ticker.
    t.wallClock(250);
    EXPECT_EQ(t.label(), "LOADING..");
}

TEST(LoadingViewMediatorTest, showing_stops_the_hide_animation_and_hiding_the_show_animation) {
    LoadingBed t;
    t.start();
    const auto& scheduler = t.screen->viewProcessManager();
    const auto track = [&](const char* name) {
        TweenVars vars;
        vars.set("alpha", 0);
        scheduler->addTween(name, TweenClock::global().to(t.screen->loadingLabel(), 10, vars));
    };
    track("OnHide");
    t.dispatch("ShowLoadingViewSignal");
    EXPECT_FALSE(scheduler->hasAnimation("OnHide"));
    track("OnShow");
    t.dispatch("HideLoadingViewSignal");
    EXPECT_FALSE(scheduler->hasAnimation("OnShow"));
}

// A missing spinner or label must cost only that part of the screen. The remaining requests, the
// spinner count and the chips keep working.
TEST(LoadingViewMediatorTest, a_bundle_without_the_spinners_layout_or_the_screens_labels_still_gives_a_working_screen) {
    LoadingBed t;
    LoadingBundle bare;
    bare.controls = false;
    bare.withSpinner = false;
    t.start(bare);
    EXPECT_FALSE(t.screen->spinner());
    EXPECT_NE(t.consoleText().find("ERROR \"Loading\" has no spinner: "), std::string::npos) << t.consoleText();
    for (const char* signal : {"ShowLoadingViewSignal", "ShowSpinnerSignal", "ServiceRetrySignal",
                               "HideLoadingViewSignal", "ShowSpinnerSignal", "HideSpinnerSignal"}) {
        t.dispatch(signal);
    }
    t.wallClock(250);
    EXPECT_FALSE(t.screen->visible());
    // The first show sets the count to 0, two raises make 2 and the one lower leaves 1, all
    // without a spinner to display.
    EXPECT_EQ(t.mediator->spinnerCount(), 1);
    t.tracker->setLoadSteps(2);
    t.dispatch("ShowLoadingViewSignal");
    // Set after the show, which would otherwise have reset the chips.
    t.tracker->setLoadStep(2);  // all steps done, nothing downloading: 0.5
    EXPECT_EQ(t.chips(), "xx...");
}

}  // namespace
}  // namespace lumi
