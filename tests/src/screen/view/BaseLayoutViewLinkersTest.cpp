/*
 * Checks that the element classes a screen's layout may name are compared with a reflection
 * registry by their registered names, and that each absent class gives one error report.
 */
#include "screen/view/BaseLayoutViewLinkers.h"

#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "src/core/support/RecordingErrorReporter.h"

namespace lumi {
namespace {

// A bare Sprite is enough to stand for the label, because the check goes by the name given to the
// builder and not by the C++ type.
class FakeLabel : public Sprite {};

TEST(BaseLayoutViewLinkersTest, the_screens_element_classes_are_reported_until_registered) {
    EXPECT_EQ(BaseLayoutViewLinkers::classNames().size(), 18u);
    ErrorReportingReset reset;
    auto reporter = RecordingErrorReporter::install();

    ReflectRegistry registry;
    EXPECT_EQ(BaseLayoutViewLinkers::missing(registry).size(), 18u);
    registry.add(ReflectClassBuilder<FakeLabel>("layout.extensions.Label").group(kLayoutElements).constructor<>());
    const auto missing = BaseLayoutViewLinkers::missing(registry);
    // One of the 18 names is now registered, so 17 remain. Checking the first and the last also
    // pins the order of the list.
    ASSERT_EQ(missing.size(), 17u);
    EXPECT_EQ(missing.front(), "layout.extensions.Button");
    EXPECT_EQ(missing.back(), "layout.extensions.SimpleToggleButton");

    // The result is false as soon as something is missing, and the reports follow the order of
    // missing(), so the first one names the Button class.
    EXPECT_FALSE(BaseLayoutViewLinkers::reportMissing(registry));
    ASSERT_EQ(reporter->reports.size(), 17u);
    EXPECT_EQ(reporter->reports[0].name, "Layout element class missing");
    EXPECT_EQ(reporter->reports[0].details, R"({"className":"layout.extensions.Button"})");
}

}  // namespace
}  // namespace lumi
