/*
 * Drives the lobby side bar by its buttons and signals and compares what comes out with one
 * ordered text log. The fixture maps the factories, the pop-up queue and the signals into the
 * injector first, because open() makes the bar by class name from that injector. Signal listeners
 * and the recording animations append to the same log, so a comparison covers order as well as
 * content. open() empties the log as its last step, so a test sees just what its own presses
 * cause.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/DisplayFactories.h"
#include "lobby/context/SideBarBindings.h"
#include "lobby/view/sideBar/DeluxeSideBarView.h"
#include "platform/error/Error.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "src/extras/support/RecordingAnimations.h"

namespace lumi {
namespace {

using testing::pickLog;

// The side bar on "hud", made by its registered name, with the pop-up signals, the tournament
// side bar's two signals and the animations written to the log.
class DeluxeSideBarViewTest : public testing::ScreenTest {
protected:
    DeluxeSideBarViewTest() {
        // The log is reached through a function and is no member of the fixture, so lines of an
        // earlier test would still be in it.
        pickLog().clear();
        ScreenServices::setAnimationManagerFactory(
            [this] { return std::make_unique<testing::RecordingAnimations>(tweens, pickLog()); });
        SideBarBindings::registerScreen(*factories);
        injector->mapInstance(factories);
        injector->mapInstance(queue);
        for (const char* name : {"ShowSuperWheelSignal", "ShowBankSignal", "ShowChallengesSignal"}) {
            auto signal = std::make_shared<PopupSignal>(name);
            // The pointer is captured by value and refers to a string literal, so it still holds
            // when the signal fires long after the loop.
            signal->add([name](const ValueList&) { pickLog().push_back(name); });
            // The three signals share one type, so the name is what tells their mappings apart.
            injector->mapInstance<PopupSignal>(signal, name);
        }
        injector->mapInstance<BaseSignal>(slideOut, DeluxeSideBarView::SLIDE_OUT_SIGNAL);
        injector->mapInstance<BaseSignal>(slideIn, DeluxeSideBarView::SLIDE_IN_SIGNAL);
    }
    ~DeluxeSideBarViewTest() override {
        // Disposing frees the single-instance slot, without which the next test could not make its
        // bar. The pointer is null when a test never opened a bar or has already reset it.
        if (bar) {
            bar->removeFromParent();
            bar->dispose();
        }
        frame();
    }
    // Gives null when the factory makes no bar, which is why callers assert on the result. With
    // false, the layout has no tournament button.
    std::shared_ptr<DeluxeSideBarView> open(bool withTournament = true) {
        // The quad comes first so that each button can be appended with a leading comma. It is
        // also the target both animations name.
        std::string children = quad("Bar");
        for (const char* name : {"SuperWheel_Btn", "Tournament_Btn", "Bank_Btn", "Missions_Btn"}) {
            // The std::string makes this a comparison of text; two char pointers would be compared
            // by address.
            if (!withTournament && std::string(name) == "Tournament_Btn") continue;
            children += R"(, {"cls": "control.controls.Button", "customParams": {}, "params": {"name": ")" +
                        std::string(name) + R"(", "width": 100, "height": 40}})";
        }
        std::string animations;
        for (const char* name : {"OnShow", "OnHide"}) {
            // The separator is written from the second entry on, giving "OnShow": {...}, "OnHide":
            // {...} once the braces are put around it.
            animations += (animations.empty() ? "" : ", ") + std::string("\"") + name + R"(": {"name": ")" + name +
                          R"(", "duration": 0.5, "target": "Bar", "to": {"alpha": 0.5}})";
        }
        readyBundle(DeluxeSideBarView::NAME,
                    {{DeluxeSideBarView::LAYOUT, layout(children)}, {"Animation", "{" + animations + "}"}});
        bar = std::dynamic_pointer_cast<DeluxeSideBarView>(factories->make(DeluxeSideBarView::CLASS_NAME, *injector, Value()));
        if (!bar) return nullptr;
        add(bar, "hud");
        // A bar torn down while loading also ends the wait, so it does not have to run to the
        // limit.
        frameUntil([&] { return bar->isLoaded() || bar->tornDown(); }, 30);
        pickLog().clear();
        return bar;
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. A null button
    // therefore ends the press but not the calling test.
    static void press(const std::shared_ptr<ui::Button>& button) {
        ASSERT_TRUE(button);
        button->dispatchEventWith(ui::Button::TRIGGERED);
    }
    // The tournament side bar on the screen: it listens to the slide-out.
    void withTournamentSideBar() {
        slideOut->add([](const ValueList&) { pickLog().push_back("slide out"); });
    }

    TweenClock tweens;
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    std::shared_ptr<PopupQueue> queue = std::make_shared<PopupQueue>();
    // Both slide signals are held here so that a test can play the part of the tournament side bar
    // by dispatching them itself.
    std::shared_ptr<BaseSignal> slideOut = std::make_shared<BaseSignal>(DeluxeSideBarView::SLIDE_OUT_SIGNAL);
    std::shared_ptr<BaseSignal> slideIn = std::make_shared<BaseSignal>(DeluxeSideBarView::SLIDE_IN_SIGNAL);
    std::shared_ptr<DeluxeSideBarView> bar;
};

TEST_F(DeluxeSideBarViewTest, the_buttons_queue_their_pop_ups_once_each_and_the_bank_whatever_it_holds) {
    ASSERT_TRUE(open());
    EXPECT_EQ(bar->name(), "SidebarHUD");
    struct Row {
        std::shared_ptr<ui::Button> button;
        const char* entry;
        const char* signal;
    };
    // The rows copy the button pointers, so they can be built only after open() has loaded the
    // bar.
    for (const Row& row : {Row{bar->wheelButton(), "ShowSuperWheel", "ShowSuperWheelSignal"},
                           Row{bar->bankButton(), "ShowBank", "ShowBankSignal"},
                           Row{bar->missionsButton(), "ShowChallenges", "ShowChallengesSignal"}}) {
        SCOPED_TRACE(row.entry);
        pickLog().clear();
        press(row.button);
        press(row.button);
        EXPECT_EQ(pickLog(), testing::Lines{row.signal}) << "two presses before it opens queue it once";
        EXPECT_TRUE(queue->isInQueue(row.entry));
        // The entry stays queued because no pop-up opens here; clearing it gives the next row an
        // empty queue.
        queue->clear();
    }
}

TEST_F(DeluxeSideBarViewTest, the_tournament_button_hides_the_bar_until_the_tournament_side_bar_slid_back_in) {
    withTournamentSideBar();
    ASSERT_TRUE(open());
    press(bar->tournamentButton());
    // The order matters: the tournament side bar is told to go out before the bar starts to hide.
    EXPECT_EQ(pickLog(), (testing::Lines{"slide out", "play OnHide"}));
    pickLog().clear();
    slideIn->dispatch();
    EXPECT_EQ(pickLog(), testing::Lines{"play OnShow"});
    pickLog().clear();
    // The bar begins to listen for the slide-in with the press and stops after the first one, so
    // this second dispatch must leave the log empty.
    slideIn->dispatch();
    EXPECT_TRUE(pickLog().empty()) << "it listened once";
}

TEST_F(DeluxeSideBarViewTest, without_a_tournament_side_bar_on_the_screen_the_tournament_press_does_nothing) {
    ASSERT_TRUE(open());
    press(bar->tournamentButton());
    EXPECT_TRUE(pickLog().empty()) << "nothing would slide back in to bring the bar back";
    // A slide-in after the ignored press shows that the press left no listener behind.
    slideIn->dispatch();
    EXPECT_TRUE(pickLog().empty());
}

TEST_F(DeluxeSideBarViewTest, disabled_buttons_do_nothing_and_enabling_restores_every_one) {
    withTournamentSideBar();
    ASSERT_TRUE(open());
    const std::vector<std::shared_ptr<ui::Button>> all{bar->wheelButton(), bar->tournamentButton(), bar->bankButton(),
                                                       bar->missionsButton()};
    bar->disableButtons();
    for (const auto& button : all) {
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->isEnabled()) << button->name();
        press(button);
    }
    EXPECT_TRUE(pickLog().empty());
    bar->enableButtons();
    for (const auto& button : all) EXPECT_TRUE(button->isEnabled()) << button->name();
    // One press after enabling shows that the handler survived the round trip, not just the flag.
    press(bar->bankButton());
    EXPECT_EQ(pickLog(), testing::Lines{"ShowBankSignal"});
}

TEST_F(DeluxeSideBarViewTest, a_layout_without_the_tournament_button_leaves_it_out) {
    withTournamentSideBar();
    ASSERT_TRUE(open(false));
    EXPECT_FALSE(bar->tournamentButton());
    // Both calls must pass over the null tournament button and still reach the other three.
    bar->disableButtons();
    EXPECT_FALSE(bar->bankButton()->isEnabled());
    EXPECT_FALSE(bar->missionsButton()->isEnabled());
    EXPECT_FALSE(bar->wheelButton()->isEnabled());
    bar->enableButtons();
    EXPECT_TRUE(bar->wheelButton()->isEnabled());
    EXPECT_TRUE(pickLog().empty());
}

TEST_F(DeluxeSideBarViewTest, the_first_time_content_calls_play_show_and_hide_each_stopping_the_other) {
    ASSERT_TRUE(open());
    bar->hideNonFtueContent();
    bar->showNonFtueContent();
    bar->showNonFtueContent();
    EXPECT_EQ(pickLog(), (testing::Lines{"play OnHide", "play OnShow", "play OnShow"}));
    // Show was called last, so only its animation may still be held; OnHide was stopped when
    // OnShow began.
    EXPECT_TRUE(bar->viewProcessManager()->hasAnimation("OnShow"));
    EXPECT_FALSE(bar->viewProcessManager()->hasAnimation("OnHide"));
}

TEST_F(DeluxeSideBarViewTest, one_bar_lives_at_a_time_and_a_disposed_one_makes_room) {
    ASSERT_TRUE(open());
    EXPECT_EQ(DeluxeSideBarView::instance(), bar.get());
    try {
        DeluxeSideBarView second;
        ADD_FAILURE() << "a second bar was made";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "Creating multiple DeluxeSideBarView. This is a singleton.");
    }
    // The constructor throws for a second bar, but the factory turns that into a null result.
    EXPECT_FALSE(factories->make(DeluxeSideBarView::CLASS_NAME, *injector, Value())) << "the factory reports, places none";
    // Dispose alone clears the instance, even while the bar is still on the layer and `bar` still
    // owns it.
    bar->dispose();
    EXPECT_EQ(DeluxeSideBarView::instance(), nullptr);
    bar->removeFromParent();
    // Resetting the pointer keeps the fixture's destructor from disposing the same bar again.
    bar.reset();
    frame();
    EXPECT_TRUE(std::make_shared<DeluxeSideBarView>());
}

}  // namespace
}  // namespace lumi
