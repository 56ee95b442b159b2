/*
 * Checks the life of the splash: show() puts a black cover on the overlay at once, the image
 * follows when the decoder is polled, and the loading text with its dot timer comes with the image
 * or after a failed load. The fixture owns the folder, clock, timers, decoder and overlay and
 * passes them to each Splash through environment(). Tests write Splash.png before show(), then
 * step the splash with decoder->poll() and wait(). After remove(), a late decode must change
 * nothing.
 */
#include "core/app/Splash.h"

#include <gtest/gtest.h>

#include "platform/trace/DebugTraceCapture.h"
#include "platform/devicefont/DeviceFonts.h"
#include "platform/devicefont/NativeTextField.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/files/MemoryFolder.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageDecoder.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/time/FakeClock.h"

namespace lumi {
namespace {

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override { graphics->created("native"); }

    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    void writeImage(int width, int height) {
        auto png = ImageCodec::encodePng(PixelBuffer(width, height, 0xFF336699));
        ASSERT_FALSE(png.empty());
        ASSERT_TRUE(folder.write("Splash.png", png).ok());
    }
    // The folder and the timers go in as raw pointers to fixture members. Each Splash is a local
    // of a test body, so it is gone before them. The 1280 x 720 given here is the screen behind
    // all positions expected below.
    Splash::Environment environment() {
        return {overlay, graphics, decoder, fonts, &folder, &timers, 1280, 720};
    }
    // The clock moves first, so that timers falling due within the given time fire in this poll.
    void wait(int64_t ms) {
        clock.advance(ms);
        timers.poll();
    }

    DebugTraceCapture log;
    FakeClock clock;
    WallClockTimers timers{clock};
    MemoryFolder folder;
    std::shared_ptr<Sprite> overlay = std::make_shared<Sprite>();
    std::shared_ptr<GraphicsContext> graphics = std::make_shared<GraphicsContext>();
    std::shared_ptr<ImageDecoder> decoder = std::make_shared<ImageDecoder>();
    std::shared_ptr<DeviceFonts> fonts = std::make_shared<DeviceFonts>();
};

TEST_F(SplashTest, shows_a_black_cover_of_the_landscape_size_at_once) {
    writeImage(640, 360);
    Splash splash(environment());
    splash.show();
    ASSERT_TRUE(splash.isShown());
    auto cover = overlay->getChildByName("splashScreen");
    ASSERT_TRUE(cover);
    EXPECT_DOUBLE_EQ(cover->width(), 1280);
    EXPECT_DOUBLE_EQ(cover->height(), 720);
    EXPECT_EQ(splash.image(), nullptr) << "the image decodes on a later frame";
    EXPECT_EQ(splash.loadingText(), nullptr);
}

TEST_F(SplashTest, the_decoded_image_is_scaled_to_the_screen_width_and_centred) {
    // The scale is the screen width over the image width: 1280 / 640 = 2 and 1280 / 2560 = 0.5.
    // Height plays no part, so 640 x 480 becomes 960 high and its y is (720 - 960) / 2 = -120.
    // Smoothing is off for the image that keeps its own size.
    struct Case {
        int width, height;
        double scale;
        bool smoothing;
    } cases[] = {{640, 480, 2.0, true}, {1280, 720, 1.0, false}, {2560, 1000, 0.5, true}};
    for (const auto& c : cases) {
        writeImage(c.width, c.height);
        Splash splash(environment());
        splash.show();
        decoder->poll();
        auto image = splash.image();
        ASSERT_TRUE(image) << c.width;
        EXPECT_DOUBLE_EQ(image->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(image->scaleY(), c.scale);
        EXPECT_EQ(image->smoothing(), c.smoothing);
        EXPECT_DOUBLE_EQ(image->x(), (1280 - c.width * c.scale) / 2);
        EXPECT_DOUBLE_EQ(image->y(), (720 - c.height * c.scale) / 2);
    }
}

TEST_F(SplashTest, the_loading_text_is_bold_white_30_below_the_centre) {
    writeImage(640, 360);
    Splash splash(environment());
    splash.show();
    decoder->poll();
    auto text = splash.loadingText();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->name(), "loadingText");
    EXPECT_TRUE(text->defaultTextFormat().bold);
    EXPECT_EQ(text->defaultTextFormat().size, 30);
    EXPECT_EQ(text->defaultTextFormat().color, 0xFFFFFFu);
    EXPECT_EQ(text->autoSize(), NativeTextField::AutoSize::Left) << "sized to its text from the left";
    // The left edge is a fixed 565 and not derived from the text's width, so the word stays put
    // while dots come and go.
    EXPECT_EQ(text->x(), 1280 / 2 - 75);
    EXPECT_EQ(text->y(), 720 - 65);
}

TEST_F(SplashTest, the_dots_change_every_quarter_second_in_a_cycle_of_one_second) {
    writeImage(64, 36);
    Splash splash(environment());
    splash.show();
    decoder->poll();
    // The text has its first dot before any tick. Four ticks of 250 ms then lead back to
    // "Loading.", which makes the cycle 1000 ms long.
    std::vector<std::string> seen{splash.loadingText()->text()};
    for (int i = 0; i < 4; ++i) {
        wait(249);
        EXPECT_EQ(splash.loadingText()->text(), seen.back()) << "not before 250 ms";
        wait(1);
        seen.push_back(splash.loadingText()->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
}

TEST_F(SplashTest, removal_stops_the_dots_and_frees_the_splash) {
    writeImage(64, 36);
    Splash splash(environment());
    splash.show();
    decoder->poll();
    // This handle keeps the text field alive, so that its text can still be read after the splash
    // has let it go.
    auto text = splash.loadingText();
    splash.remove();
    EXPECT_FALSE(splash.isShown());
    EXPECT_EQ(overlay->numChildren(), 0);
    EXPECT_EQ(timers.size(), 0u);
    const std::string last = text->text();
    wait(1000);
    EXPECT_EQ(text->text(), last);
    splash.remove();  // nothing shown: nothing happens
}

TEST_F(SplashTest, an_image_decoded_after_removal_shows_nothing_and_makes_no_text) {
    writeImage(64, 36);
    Splash splash(environment());
    splash.show();
    splash.remove();
    // The decode was asked for by show(), before the removal. Its outcome must not bring back the
    // image, the text or the timer.
    decoder->poll();
    EXPECT_EQ(overlay->numChildren(), 0);
    EXPECT_EQ(splash.loadingText(), nullptr);
    EXPECT_EQ(timers.size(), 0u);
}

TEST_F(SplashTest, a_second_show_while_shown_does_nothing_and_a_show_after_removal_shows_again) {
    writeImage(64, 36);
    Splash splash(environment());
    splash.show();
    auto first = splash.cover();
    splash.show();
    EXPECT_EQ(splash.cover(), first);
    EXPECT_EQ(overlay->numChildren(), 1);
    decoder->poll();
    // Both show() calls came before this decode. A second dot timer here would mean that the
    // repeated call had started its own load.
    EXPECT_EQ(timers.size(), 1u) << "one dot timer";
    splash.remove();
    splash.show();
    decoder->poll();
    EXPECT_TRUE(splash.image());
    EXPECT_EQ(timers.size(), 1u);
}

TEST_F(SplashTest, an_unreadable_or_undecodable_image_leaves_the_cover_with_the_loading_text) {
    {
        // Nothing has been written to the folder yet, so the read fails inside show(). That is why
        // the loading text is there without a decoder poll.
        Splash missing(environment());
        missing.show();
        EXPECT_TRUE(missing.isShown());
        EXPECT_EQ(missing.image(), nullptr);
        ASSERT_TRUE(missing.loadingText());
        EXPECT_EQ(missing.loadingText()->text(), "Loading.");
        EXPECT_TRUE(log.contains("Splash image Splash.png cannot be read"));
    }
    // These four bytes can be read but are no image, so this time the failure comes from the
    // decoder and needs a poll to show up.
    ASSERT_TRUE(folder.write("Splash.png", {1, 2, 3, 4}).ok());
    Splash broken(environment());
    broken.show();
    decoder->poll();
    EXPECT_EQ(broken.image(), nullptr);
    EXPECT_TRUE(broken.loadingText());
    EXPECT_TRUE(log.contains("does not decode"));
}

// The next text depends only on the current one, so no dot counter is kept: "Loading" counts as
// zero dots, and three dots wrap round to zero.
TEST_F(SplashTest, next_loading_text_cycles_through_three_dots) {
    EXPECT_EQ(Splash::nextLoadingText("Loading"), "Loading.");
    EXPECT_EQ(Splash::nextLoadingText("Loading.."), "Loading...");
    EXPECT_EQ(Splash::nextLoadingText("Loading..."), "Loading");
}

}  // namespace
}  // namespace lumi
