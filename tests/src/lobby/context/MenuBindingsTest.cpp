#include "lobby/context/MenuBindings.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/context/ControlsHudBindings.h"
#include "core/view/DisplayFactories.h"
#include "lobby/view/menu/MenuView.h"
#include "platform/inject/Injector.h"

namespace lumi {
namespace {

TEST(MenuBindingsTest, the_hud_bars_menu_is_the_settings_menu_whichever_library_registers_first) {
    for (const bool controlsFirst : {true, false}) {
        SCOPED_TRACE(controlsFirst ? "the HUD's stand-ins first" : "the menu first");
        // New factories for each round keep one order's registrations out of the other.
        DisplayFactories factories;
        if (controlsFirst) ControlsHudBindings::registerScreens(factories);
        MenuBindings::registerScreen(factories);
        if (!controlsFirst) ControlsHudBindings::registerScreens(factories);
        auto in = Injector::create();
        auto menu = std::dynamic_pointer_cast<MenuView>(factories.make("MenuView", *in));
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->name(), "Menu");
        EXPECT_EQ(menu->layoutName(), "Menu_layout");
    }
}

}  // namespace
}  // namespace lumi
