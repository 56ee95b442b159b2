/*
 * Checks what the first startup step of the controls library leaves in the shared services:
 * element classes for layouts, animation classes for data, the fonts, the number formatters and
 * the animation manager. A test builds a context, adds the screen bindings and then the controls
 * bindings, starts it, lets two frames pass and looks at the static registries. These outlive the
 * context, so they are reset around each test. Two tests rely on that lifetime instead, and start
 * a second context over the same registry to show that nothing is registered or reported twice.
 */
#include "controls/context/ControlsStartupBindings.h"

#include "controls/animations/ControlsAnimationManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/ui/controls/AnimatedLabel.h"
#include "controls/ui/controls/LocLabel.h"
#include "controls/ui/controls/OdometerLabel.h"
#include "core/record/ClassRegistry.h"
#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectRegistry.h"
#include "screen/context/ScreenStartupBindings.h"
#include "screen/util/INumericalFormatter.h"
#include "screen/view/BaseLayoutView.h"
#include "screen/view/BaseLayoutViewLinkers.h"
#include "screen/view/LayoutSubView.h"
#include "screen/view/ScreenServices.h"
#include "platform/texture/BitmapFont.h"
#include "src/core/context/SceneGameContextFixture.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "support/FontFixture.h"

namespace lumi {
namespace {

class ControlsStartupBindingsTest : public SceneGameContextTest {
protected:
    void SetUp() override {
        SceneGameContextTest::SetUp();
        // A registry an earlier test left behind would keep the screens' classes out.
        ScreenServices::reset();
    }
    // The context is taken down before the statics it filled are reset. The labels keep timers and
    // services of their own, which ScreenServices::reset() is not relied on to clear.
    void TearDown() override {
        SceneGameContextTest::TearDown();
        ScreenServices::reset();
        BaseLayoutView::resetSharedState();
        LocLabel::resetTimers();
        OdometerLabel::resetTimers();
        AnimatedLabel::resetServices();
    }
    // May be called again after context.reset(): it builds a new context but leaves the static
    // registries as they are, which the tests for a second root depend on.
    void start() {
        auto& c = make();
        addScreenStartupBindings(c);
        addControlsStartupBindings(c);
        c.startup();
        frame();
        frame();
    }
};

TEST_F(ControlsStartupBindingsTest, the_first_step_gives_layouts_the_animated_label_and_the_group_and_them_the_fonts) {
    auto& c = make();
    auto fonts = lumi::testing::pixelFontRegistry();
    // The fonts are mapped before startup so that the first step finds them, which is why this
    // test does not use start().
    c.injector()->mapInstance(fonts);
    addScreenStartupBindings(c);
    addControlsStartupBindings(c);
    c.startup();
    frame();
    frame();
    const auto registry = ScreenServices::registry();
    const auto missing = BaseLayoutViewLinkers::missing(*registry);
    for (const char* name : {"ui.controls.AnimatedLabel", "layout.extensions.LayoutGroup"}) {
        // Two views of the same fact: the class is in the registry, and its name is gone from the
        // list of element classes that still lack one.
        EXPECT_TRUE(registry->hasClass(kLayoutElements, name)) << name;
        EXPECT_EQ(std::find(missing.begin(), missing.end(), name), missing.end()) << name << " is no longer missing";
    }
    // The label is handed no registry, so the font it finds by name shows that the step passed the
    // fonts on to all labels.
    auto label = std::make_shared<AnimatedLabel>();
    label->setFontName("PixelFont");
    EXPECT_EQ(label->font(), fonts->find("PixelFont")) << "the loaded fonts, by name";
}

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
    // The buttons and the image skin.
    for (const char* name : {"layout.extensions.Button", "layout.extensions.ToggleButton", "layout.extensions.SimpleButton",
                             "layout.extensions.SimpleToggleButton", "layout.extensions.ImageSkin"})
        EXPECT_EQ(std::find(missing.begin(), missing.end(), name), missing.end()) << name << " is no longer missing";
    // Classes named in data are looked up in a different registry from the layout elements, so
    // they are checked separately.
    EXPECT_TRUE(ClassRegistry::shared().find("animation.BaseAnimation"));
    EXPECT_TRUE(ClassRegistry::shared().find("animation.AnimationTween"));
    // Screens and sub-views made from now on play through the engine.
    EXPECT_TRUE(dynamic_cast<ControlsAnimationManager*>(ScreenServices::makeAnimationManager().get()));
    // The temporary view lives until the end of the full expression, so the cast looks at its
    // animation manager while it still exists.
    EXPECT_TRUE(dynamic_cast<ControlsAnimationManager*>(&std::make_shared<BaseLayoutView>()->animation()));
    EXPECT_TRUE(std::dynamic_pointer_cast<ControlsAnimationManager>(std::make_shared<LayoutSubView>()->animationManager()));

    // The labels, the renderer factories and the formatters.
    for (const char* name :
         {"layout.extensions.Label", "layout.extensions.BitmapFontTextRendererFactory",
          "layout.extensions.TextBlockTextRendererFactory", "layout.extensions.TextFieldTextRendererFactory",
          "layout.extensions.NumberFormatter", "layout.extensions.CurrencyFormatter",
          "layout.extensions.DefaultNumberFormatter", "layout.extensions.DefaultCurrencyFormatter",
          "layout.extensions.OrdinalFormatter", "ui.controls.LocLabel", "layout.extensions.Odometer",
          "layout.extensions.LabelOdometer", "ui.controls.OdometerLabel", "ui.controls.BangupOdometerLabel",
          "ui.controls.AnimatedDisplayObjectContainer"}) {
        EXPECT_TRUE(registry->hasClass(kLayoutElements, name)) << name;
        EXPECT_EQ(std::find(missing.begin(), missing.end(), name), missing.end()) << name << " is no longer missing";
    }
    // Covers the names above as well; the single checks remain useful because a failure there
    // tells which class is absent.
    EXPECT_TRUE(missing.empty()) << "every element class the layouts may name is registered";
    // Their registrations are complete: every class they name is registered.
    for (const std::string& problem : registry->problems()) {
        // Only problems that mention one of these parts count here; a problem with some other
        // class does not fail this test.
        for (const char* part : {"Label", "Formatter", "Factory", "TextFilter", "Odometer"})
            EXPECT_EQ(problem.find(part), std::string::npos) << problem;
    }
    // Screens write amounts with the full formatter now.
    EXPECT_EQ(ScreenServices::makeNumberFormatter("")->format(1234567.9), "1,234,567");
    EXPECT_EQ(ScreenServices::makeNumberFormatter("Thousand")->format(1234567.9), "1M");

    // A second composition root over the same registry registers nothing twice.
    context.reset();
    EXPECT_NO_THROW(start());
}

TEST_F(ControlsStartupBindingsTest, the_classes_still_missing_are_reported_once_per_registry) {
    ErrorReportingReset reset;
    // Installed before start(), because the reports are made during startup.
    auto reporter = RecordingErrorReporter::install();
    start();
    std::vector<std::string> reported;
    for (const auto& report : reporter->reports) {
        // Any other error raised during startup fails here too, as the reporter receives it in the
        // same list.
        EXPECT_EQ(report.name, "Layout element class missing");
        reported.push_back(report.details);
    }
    // Built from the registry's own list instead of fixed names, so the test still holds when
    // classes are added. The order counts as well, and with nothing missing both lists are empty.
    std::vector<std::string> expected;
    for (const std::string& name : BaseLayoutViewLinkers::missing(*ScreenServices::registry()))
        expected.push_back("{\"className\":\"" + name + "\"}");
    EXPECT_EQ(reported, expected);

    const std::size_t before = reporter->reports.size();
    // The registry is kept while the context is replaced; a report made per context instead of per
    // registry would raise the count whenever a class is missing.
    context.reset();
    start();
    EXPECT_EQ(reporter->reports.size(), before) << "a second root over the same registry reports nothing again";
}

}  // namespace
}  // namespace lumi
