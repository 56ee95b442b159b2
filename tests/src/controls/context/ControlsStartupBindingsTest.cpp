#include "controls/context/ControlsStartupBindings.h"

#include "controls/animations/ControlsAnimationManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/ui/controls/LocLabel.h"
#include "core/record/ClassRegistry.h"
#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectRegistry.h"
#include "screen/context/ScreenStartupBindings.h"
#include "screen/util/INumericalFormatter.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/BaseLayoutViewLinkers.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/ScreenServices.h"
#include "src/core/context/SceneGameContextFixture.h"

namespace lumi {
namespace {

class ControlsStartupBindingsTest : public SceneGameContextTest {
protected:
    void SetUp() override {
        SceneGameContextTest::SetUp();
        // A registry an earlier test left behind would keep the screens' classes out.
        ScreenServices::reset();
    }
    void TearDown() override {
        SceneGameContextTest::TearDown();
        ScreenServices::reset();
        BaseLayoutView::resetSharedState();
        LocLabel::resetTimers();
    }
    void start() {
        auto& c = make();
        addScreenStartupBindings(c);
        addControlsStartupBindings(c);
        c.startup();
        frame();
        frame();
    }
};

TEST_F(ControlsStartupBindingsTest, the_first_step_gives_layouts_the_effect_elements_and_data_the_animation_base) {
    start();
    const auto registry = ScreenServices::registry();
    const auto missing = BaseLayoutViewLinkers::missing(*registry);
    for (const char* name : {"layout.extensions.ParticleEmitterSprite", "layout.extensions.SkeletonAnimationElement",
                             "ui.controls.text.VTGTextFieldTextRenderer", "ui.controls.support.Gradient",
                             "scene.graphics.GlowFilter", "scene.graphics.DropShadowFilter"}) {
        EXPECT_TRUE(registry->hasClass(kLayoutElements, name)) << name;
        EXPECT_EQ(std::find(missing.begin(), missing.end(), name), missing.end()) << name << " is no longer missing";
    }
    EXPECT_NE(std::find(missing.begin(), missing.end(), "layout.extensions.Button"), missing.end())
        << "the other elements are still listed";
    EXPECT_TRUE(ClassRegistry::shared().find("animation.BaseAnimation"));
    EXPECT_TRUE(ClassRegistry::shared().find("animation.AnimationTween"));
    // Screens and sub-views made from now on play through the engine.
    EXPECT_TRUE(dynamic_cast<ControlsAnimationManager*>(ScreenServices::makeAnimationManager().get()));
    EXPECT_TRUE(dynamic_cast<ControlsAnimationManager*>(&std::make_shared<BaseLayoutView>()->animation()));
    EXPECT_TRUE(std::dynamic_pointer_cast<ControlsAnimationManager>(std::make_shared<LayoutSubView>()->animationManager()));

    // The labels, the renderer factories and the formatters.
    for (const char* name :
         {"layout.extensions.Label", "layout.extensions.BitmapFontTextRendererFactory",
          "layout.extensions.TextBlockTextRendererFactory", "layout.extensions.TextFieldTextRendererFactory",
          "layout.extensions.NumberFormatter", "layout.extensions.CurrencyFormatter",
          "layout.extensions.DefaultNumberFormatter", "layout.extensions.DefaultCurrencyFormatter",
          "layout.extensions.OrdinalFormatter", "ui.controls.LocLabel"}) {
        EXPECT_TRUE(registry->hasClass(kLayoutElements, name)) << name;
        EXPECT_EQ(std::find(missing.begin(), missing.end(), name), missing.end()) << name << " is no longer missing";
    }
    // Their registrations are complete: every class they name is registered.
    for (const std::string& problem : registry->problems()) {
        for (const char* part : {"Label", "Formatter", "Factory", "TextFilter"})
            EXPECT_EQ(problem.find(part), std::string::npos) << problem;
    }
    // Screens write amounts with the full formatter now.
    EXPECT_EQ(ScreenServices::makeNumberFormatter("")->format(1234567.9), "1,234,567");
    EXPECT_EQ(ScreenServices::makeNumberFormatter("Thousand")->format(1234567.9), "1M");

    // A second composition root over the same registry registers nothing twice.
    context.reset();
    EXPECT_NO_THROW(start());
}

}  // namespace
}  // namespace lumi
