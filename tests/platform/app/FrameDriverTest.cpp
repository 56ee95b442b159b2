/*
 * Drives a whole application from test code through FrameDriver, which advances time by exact
 * amounts, sends taps and text, and reads back the finished picture. Tests that look at pixels or
 * viewport mapping ask for a renderer with a window size, and the others run without one. Stage
 * coordinates go in, while snapshots are in window pixels.
 */
#include "platform/app/FrameDriver.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/clock/FrameClock.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/display/TextInputEvent.h"
#include "platform/display/TouchEvent.h"
#include "platform/app/ScriptedInput.h"
#include "platform/app/TextInputSystem.h"
#include "platform/image/ImageCodec.h"
#include "support/TempFolder.h"

using namespace lumi;

namespace {
ApplicationConfig small() {
    ApplicationConfig c;
    c.stageWidth = 64;
    c.stageHeight = 32;
    return c;
}
}  // namespace

TEST(FrameDriverTest, advances_exact_time_and_taps_at_stage_points_through_the_viewport) {
    // A 64 by 32 stage in a 128 by 96 window is scaled by 2 to 128 by 64, and the remaining 32
    // rows are shared by the two bars.
    FrameDriver driver(small(), true, 128, 96);  // stage doubled, 16-pixel bars
    auto button = std::make_shared<Quad>(10, 10);
    button->setPosition(40, 10);
    driver.stage().addChild(button);
    std::vector<std::string> phases;
    button->addEventListener<TouchEvent>(TouchEvent::TOUCH, [&](TouchEvent& e) {
        for (const auto& t : e.getTouches(button.get())) phases.push_back(std::string(touchPhaseName(t.phase())));
    });
    driver.tap(45, 15);
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
    driver.advance(0.2, 4);
    // The tap used two fixed steps, in line with its two phases, and advance() added four steps of
    // 0.2 seconds.
    EXPECT_DOUBLE_EQ(driver.app().clock().elapsedTime(), 2 * driver.app().config().fixedStep + 0.8);
}

TEST(FrameDriverTest, snapshots_the_frame_as_pixels_and_png) {
    FrameDriver driver(small(), true, 128, 96);
    auto q = std::make_shared<Quad>(64, 32, 0x00FF00);
    driver.stage().addChild(q);
    driver.advance(1.0 / 60);
    PixelBuffer p = driver.snapshot();
    ASSERT_EQ(p.width(), 128);
    // Row 15 is the last one of the top bar and is opaque black. Row 16 is the first one of the
    // stage, so the pair pins the exact edge.
    EXPECT_EQ(p.pixel(0, 15), 0xFF000000u);
    EXPECT_EQ(p.pixel(0, 16), 0xFF00FF00u);

    lumi::testing::TempFolder folder;
    std::string path = (folder / "frame.png").string();
    std::string error;
    ASSERT_TRUE(driver.snapshotPng(path, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto decoded = ImageCodec::decode(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error;
    // The centre of the window is stage point (32, 16), inside the green quad whichever way
    // rounding goes. This reads the file back through the decoder to check the PNG route as well.
    EXPECT_EQ(decoded.value->pixel(64, 48), 0xFF00FF00u);
}

TEST(FrameDriverTest, without_a_renderer_there_is_nothing_to_snapshot) {
    FrameDriver driver(small());
    EXPECT_TRUE(driver.snapshot().empty());
    std::string error;
    EXPECT_FALSE(driver.snapshotPng("/nonexistent/x.png", &error));
    // A failed snapshot must explain itself in the error string as well as return false.
    EXPECT_FALSE(error.empty());
}

TEST(FrameDriverTest, typed_text_reaches_the_stage_and_the_stage_has_a_scripted_text_input_and_clipboard) {
    FrameDriver driver(small());
    std::vector<std::string> typed;
    driver.stage().addEventListener<TextInputEvent>(TextInputEvent::TEXT_INPUT,
                                                     [&](TextInputEvent& e) { typed.push_back(e.text()); });
    driver.type("h\xC3\xA9");
    driver.advance(1.0 / 60);
    // The text arrives as one event, with its two-byte UTF-8 character kept whole.
    EXPECT_EQ(typed, (std::vector<std::string>{"h\xC3\xA9"}));
    auto system = TextInputSystem::forStage(driver.stage());
    ASSERT_TRUE(system);
    // The stage lookup and the driver must give the same object, otherwise changes made through
    // one would not show in the other below.
    EXPECT_EQ(system.get(), &driver.input().scriptedTextInput());
    system->startTextInput();
    system->setClipboardText("copied");
    EXPECT_TRUE(driver.input().scriptedTextInput().isTextInputActive());
    EXPECT_EQ(system->clipboardText(), "copied");
}
