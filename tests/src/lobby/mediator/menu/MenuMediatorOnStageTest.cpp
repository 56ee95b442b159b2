/*
 * Runs the menu and its mediator on a stage where animations take frames, and checks when a
 * request's done callback runs. A test calls open() to load the bundle and wait until the menu is
 * built and hidden, then show() to send a request and close() to trigger the close button. Time
 * moves only through step(), so assertions placed between steps see the menu in the middle of an
 * animation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/PopupSignal.h"
#include "lobby/mediator/menu/MenuMediator.h"
#include "lobby/view/menu/MenuView.h"
#include "platform/ui/Button.h"
#include "support/LobbyBed.h"

namespace lumi::testing {
namespace {

// The menu built from its bundle on the pop-up layer, its animations run by the screen's
// scheduler frame by frame.
class MenuMediatorOnStageTest : public LobbyBed {
protected:
    MenuMediatorOnStageTest() {
        mediatorMap.map<MenuView, MenuMediator>();
        injector->mapInstance<PopupSignal>(showMenu, MenuMediator::SHOW_SIGNAL);
    }
    void open(bool withHide) {
        // The JSON object stays unclosed here so that OnHide can be appended; the closing brace is
        // added where the bundle is readied.
        std::string animations = R"({"OnShow": {"duration": 0.5, "target": "CloseButton", "to": {"alpha": 0.5}})";
        if (withHide) animations += R"(, "OnHide": {"duration": 0.3, "target": "CloseButton", "to": {"alpha": 1}})";
        readyBundle("Menu", {{"Menu_layout", layout(R"({"cls": "control.controls.Button", "customParams": {},)"
                                                    R"( "params": {"name": "CloseButton"}})")},
                             {"Animation", animations + "}"}});
        add(menu, "popup");
        // The controller hides the menu once the layout is complete.
        ASSERT_TRUE(stepUntil([this] { return menu->hasControl("CloseButton") && !menu->visible(); }));
    }
    void show() {
        showMenu->dispatch(ValueList{Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>(
            [this](std::span<const Value>) {
                // The counter runs over all requests of a test, so a done called twice for one
                // request shows up as 2.
                ++done;
                return Value();
            })))});
    }
    void close() {
        auto button = std::dynamic_pointer_cast<ui::Button>(menu->getControl("CloseButton"));
        ASSERT_TRUE(button);
        button->dispatchEventWith(ui::Button::TRIGGERED);
    }
    template <typename F>
    bool stepUntil(F&& met, int limit = 20) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step.
        for (int i = 0; i < limit && !met(); ++i) step();
        return met();
    }
    bool tracked(const char* name) const { return menu->viewProcessManager()->hasAnimation(name); }

    std::shared_ptr<PopupSignal> showMenu = std::make_shared<PopupSignal>(MenuMediator::SHOW_SIGNAL);
    std::shared_ptr<MenuView> menu = std::make_shared<MenuView>();
    int done = 0;
};

TEST_F(MenuMediatorOnStageTest, a_close_during_the_show_stops_it_and_the_entry_ends_when_the_hide_has_played) {
    open(true);
    show();
    EXPECT_TRUE(menu->visible());
    EXPECT_TRUE(tracked("OnShow"));
    step();
    close();
    EXPECT_FALSE(tracked("OnShow")) << "the show is stopped";
    EXPECT_TRUE(tracked("OnHide"));
    EXPECT_TRUE(menu->visible()) << "visible while it hides";
    EXPECT_EQ(done, 0);
    ASSERT_TRUE(stepUntil([this] { return done > 0; }));
    EXPECT_FALSE(menu->visible());
    // Further frames give a late completion of the stopped show the chance to call done a second
    // time.
    step(10);
    EXPECT_EQ(done, 1);
}

TEST_F(MenuMediatorOnStageTest, a_bundle_without_a_hide_still_closes_and_ends_the_entry) {
    open(false);
    show();
    close();
    ASSERT_TRUE(stepUntil([this] { return done > 0; }, 5)) << "the missing animation completes on a next frame";
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(done, 1);
    // A second request opens the menu only if the close without an animation has left no request
    // pending.
    show();
    EXPECT_TRUE(menu->visible()) << "and it opens again";
}

}  // namespace
}  // namespace lumi::testing
