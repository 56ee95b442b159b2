/*
 * Checks that a reel's render data logs anticipation only when it changes, and that disposing it
 * empties the symbol map and disposes the symbols, with or without a parent.
 */
#include "slots/util/ReelRenderData.h"

#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "slots/util/BaseSymbol.h"
#include "support/RecordingConsole.h"

namespace lumi {
namespace {

TEST(ReelRenderDataTest, a_change_of_anticipation_writes_its_debug_line_and_dispose_releases_the_shown_symbols) {
    testing::RecordingConsole console;
    ReelRenderData reel(2);
    EXPECT_EQ(reel.state, "STOPPED");
    EXPECT_TRUE(reel.restored);
    EXPECT_FALSE(reel.anticipating());
    // Four calls give two lines: the first matches the starting value and the third repeats the
    // second.
    reel.setAnticipating(false);
    reel.setAnticipating(true);
    reel.setAnticipating(true);
    reel.setAnticipating(false);
    EXPECT_EQ(console.lines, (std::vector<std::string>{"DEBUG Reel 2 anticipation start", "DEBUG Reel 2 anticipation stop"}));

    Sprite clip;
    auto shown = std::make_shared<BaseSymbol>(), loose = std::make_shared<BaseSymbol>();
    clip.addChild(shown);
    reel.displayObjects[4] = shown;
    // Has no parent, so dispose can't rely on one.
    reel.displayObjects[5] = loose;
    reel.dispose();
    EXPECT_TRUE(reel.displayObjects.empty());
    EXPECT_EQ(clip.numChildren(), 0);
    EXPECT_TRUE(shown->isDisposed());
    EXPECT_TRUE(loose->isDisposed());
}

}  // namespace
}  // namespace lumi
