/*
 * Starts a game context with the controls bindings added and checks what they leave behind: a
 * mediator mapping for ControlsView and display factories for it and its sub-screens. The order of
 * calls matters, as bindings are added first, casinoWiring makes the mapping, and startup with two
 * frames comes before the factories are queried. One sprite, registered both before and after the
 * bindings, shows which registration wins.
 */
#include "controls/context/ControlsHudBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "controls/mediator/ControlsMediator.h"
#include "controls/view/ControlsView.h"
#include "controls/view/StandInScreen.h"
#include "core/context/GameContextTables.h"
#include "core/view/DisplayFactories.h"
#include "platform/display/Sprite.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/ScreenServices.h"
#include "src/core/context/SceneGameContextFixture.h"

namespace lumi {
namespace {

class ControlsHudBindingsTest : public SceneGameContextTest {
protected:
    // The context goes first, while the root and runtime it was built on still exist. The two
    // static resets keep state from reaching the next test.
    void TearDown() override {
        wired.reset();
        SceneGameContextTest::TearDown();
        ScreenServices::reset();
        BaseLayoutView::resetSharedState();
    }
    std::shared_ptr<WiredContext> wired;
};

TEST_F(ControlsHudBindingsTest, the_casino_wiring_pairs_the_bar_and_step_0_registers_it_with_stand_ins_for_its_sub_screens) {
    wired = std::make_shared<WiredContext>(root, runtime(), false);
    // A library that registers its screen first keeps it.
    auto own = std::make_shared<Sprite>();
    wired->addStepBinder("startup0", [own](SceneGameContext& c) {
        c.injector()->get<DisplayFactories>()->add(
            "SuperWheelView", [own](Injector&, const Value&) -> std::shared_ptr<DisplayObject> { return own; });
    });
    ControlsHudBindings::add(*wired);
    // Adding the bindings maps nothing yet; the mapping appears only once casinoWiring runs.
    EXPECT_FALSE(wired->mediatorMap().hasMapping<ControlsView>());
    wired->casinoWiring();
    EXPECT_TRUE(wired->mediatorMap().hasMapping<ControlsView>());
    wired->startup();
    frame();
    frame();
    auto factories = wired->injector()->get<DisplayFactories>();
    ASSERT_TRUE(factories);

    EXPECT_NE(std::find(GameContextTables::casinoViews().begin(), GameContextTables::casinoViews().end(), "ControlsView"),
              GameContextTables::casinoViews().end());
    EXPECT_TRUE(std::dynamic_pointer_cast<ControlsView>(factories->make("ControlsView", *wired->injector())));
    struct Row {
        const char* className;
        const char* screenName;
        const char* popupSignal;
    };
    for (const Row& row : {Row{"MenuView", "Menu", "ShowControlsMenuSignal"}, Row{"StoreView", "Store", "ShowStoreSignal"},
                           Row{"BankView", "Bank", "ShowBankSignal"},
                           Row{"ChallengeMenuView", "ChallengeMenu", "ShowChallengesSignal"},
                           Row{"ChallengeSlideInView", "ChallengeSlideIn", ""}}) {
        // The cast is itself a check: a factory that makes another type gives null, and the
        // assertion stops the test before standIn is used.
        auto standIn = std::dynamic_pointer_cast<StandInScreen>(factories->make(row.className, *wired->injector()));
        ASSERT_TRUE(standIn) << row.className;
        EXPECT_EQ(standIn->name(), row.screenName);
        EXPECT_EQ(standIn->layoutName(), "Default_layout");
        EXPECT_EQ(standIn->popupSignal(), row.popupSignal);
    }
    EXPECT_EQ(factories->make("SuperWheelView", *wired->injector()), own);
    // A library registering a name later replaces the stand-in.
    factories->add("MenuView", [own](Injector&, const Value&) -> std::shared_ptr<DisplayObject> { return own; });
    EXPECT_EQ(factories->make("MenuView", *wired->injector()), own);
}

}  // namespace
}  // namespace lumi
