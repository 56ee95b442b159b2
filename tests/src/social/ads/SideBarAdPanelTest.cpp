/*
 * Checks that the slot side bar gets its ad panel through the shared display factories, by class
 * name and placement, rather than building it itself. The fixture prepares the bundles and maps an
 * empty factory table; each test decides whether to register the social views before it opens the
 * bar or asks for a panel.
 */
#include <gtest/gtest.h>

#include "core/view/DisplayFactories.h"
#include "slotscreen/view/slots/DeluxeSideBarStandIn.h"
#include "social/context/SocialStartupBindings.h"
#include "src/social/support/AdPanelBed.h"

namespace lumi {
namespace {

// The slot side bar's stand-in carries the panel of its placement, made by name.
class SideBarAdPanelTest : public testing::AdPanelBed {
protected:
    SideBarAdPanelTest() {
        // The factories member is declared further down but already initialised here, since member
        // initialisers run before the constructor's body.
        injector->mapInstance(factories);
        readyBundle("SideBar", {{"SideBar_layout", layout(sprite("IronSource"))}});
        readyBundle(IronSourceAdView::NAME, panelLayouts);
    }
    std::shared_ptr<DeluxeSideBarStandIn> openSideBar() {
        auto bar = std::make_shared<DeluxeSideBarStandIn>();
        layers->layerAddChild("game", bar);
        // Stops on teardown too, or after 20 frames, so a returned bar may not have loaded;
        // callers check isLoaded() themselves.
        frameUntil([&] { return bar->isLoaded() || bar->tornDown(); }, 20);
        return bar;
    }
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
};

TEST_F(SideBarAdPanelTest, the_side_bar_puts_the_slot_side_bar_panel_into_its_container) {
    registerSocialViews(*factories);
    startAds();
    auto bar = openSideBar();
    ASSERT_TRUE(bar->isLoaded()) << ::testing::PrintToString(errors());
    auto panel = std::dynamic_pointer_cast<IronSourceAdView>(bar->adPanel());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->placement(), "SlotSideBar");
    EXPECT_EQ(panel->parentPointer(), bar->getControl("IronSource").get());
    EXPECT_TRUE(panel->isLoaded());
    EXPECT_TRUE(panel->visible());
}

// Nothing registers the social views here, so the lookup by name finds no maker.
TEST_F(SideBarAdPanelTest, without_the_panel_class_the_side_bar_says_so_and_loads_without_it) {
    auto bar = openSideBar();
    EXPECT_TRUE(bar->isLoaded());
    EXPECT_FALSE(bar->adPanel());
    const auto warnings = bed.consoleLines("WARNING");
    // Asserted rather than expected, because the next line indexes the first warning.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("IronSourceAdView"), std::string::npos);
}

TEST_F(SideBarAdPanelTest, a_panel_is_made_only_with_a_placement) {
    registerSocialViews(*factories);
    // Without arguments there is no placement, and the factory gives null even though the class is
    // registered.
    EXPECT_FALSE(factories->make("IronSourceAdView", *injector));
    auto args = Object::make();
    args->set("placement", Value("Store"));
    auto panel = std::dynamic_pointer_cast<IronSourceAdView>(factories->make("IronSourceAdView", *injector, Value(args)));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->placement(), "Store");
}

}  // namespace
}  // namespace lumi
