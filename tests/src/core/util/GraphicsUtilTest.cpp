/*
 * Tests the bitmap scaling and the low-memory reaction of GraphicsUtil. The downsample switch and
 * the device string are shared by all callers, so a test that changes them must restore the
 * defaults that the first test expects. An error passed to lowMemoryCheck leads to a console line,
 * a stats event and a rethrow only if its id is 3691 and downsampling is still off.
 */
#include "core/util/GraphicsUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"

namespace lumi {
namespace {

TEST(GraphicsUtilTest, downsampling_is_off_at_0_65_and_the_device_is_web_until_set) {
    EXPECT_EQ(GraphicsUtil::downsample(), 0.65);
    EXPECT_FALSE(GraphicsUtil::useDownsample());
    EXPECT_EQ(GraphicsUtil::deviceString(), "web");
}

TEST(GraphicsUtilTest, resampling_makes_a_new_scaled_bitmap_and_leaves_the_source) {
    PixelBuffer source(101, 51, 0xFF336699);
    source.fillRect(0, 0, 50, 51, 0x00000000);  // the left half clear
    const PixelBuffer before = source;
    const PixelBuffer out = GraphicsUtil::resampleBitmapData(source, 0.65);
    // Sizes are cut to whole pixels: 101 * 0.65 = 65.65 gives 65, and 51 * 0.65 = 33.15 gives 33.
    EXPECT_EQ(out.width(), 65);
    EXPECT_EQ(out.height(), 33);
    EXPECT_EQ(source.bytes(), before.bytes());
    // The edge between clear and filled moves from 50 to about 32, so columns 5 and 60 lie well
    // away from any blended pixels.
    EXPECT_EQ(out.pixel(5, 10), 0x00000000u) << "transparent black where the source is clear";
    EXPECT_EQ(out.pixel(60, 10), 0xFF336699u);
}

TEST(GraphicsUtilTest, a_factor_that_cannot_scale_gives_an_empty_bitmap) {
    const PixelBuffer source(10, 10, 0xFFFFFFFF);
    // Zero, negative, non-finite and far too large factors must all end in an empty bitmap rather
    // than an exception or a huge allocation.
    for (double factor : {0.0, -1.0, std::nan(""), double(INFINITY), 1e9}) {
        EXPECT_TRUE(GraphicsUtil::resampleBitmapData(source, factor).empty()) << factor;
    }
    // 10 * 0.05 is 0.5, which is cut to 0.
    EXPECT_EQ(GraphicsUtil::resampleBitmapData(source, 0.05).width(), 0) << "less than a pixel";
}

// Keeps the counter and value of each event and ignores the other arguments. The test never hands
// this object to GraphicsUtil: constructing it is enough for events to arrive, so it must exist
// before the check runs.
class RecordingStats : public IStatsController {
public:
    void event(const Counter& counter, double value, double, bool, double) override { samples.push_back({counter, value}); }
    double elapsedSinceLaunch() const override { return 0; }
    void setStartTime(double) override {}
    double latency() const override { return 0; }
    std::vector<std::pair<Counter, double>> samples;
};

class RecordingConsole : public ConsoleModel {
public:
    void log(std::string_view level, std::string_view message) override { lines.push_back(std::string(level) + " " + std::string(message)); }
    std::vector<std::string> lines;
};

TEST(GraphicsUtilTest, low_memory_is_logged_counted_and_raised_again_only_for_the_resource_limit_error) {
    RecordingStats stats;
    RecordingConsole console;
    GraphicsUtil::setDeviceString("acme_x1");
    const Error exhausted("Texture memory exhausted", 3691);
    // The catch below proves that the same id and text come out again, and the failure line is
    // reached only if nothing was thrown.
    try {
        GraphicsUtil::lowMemoryCheck(exhausted);
        ADD_FAILURE() << "the resource-limit error is raised again";
    } catch (const Error& e) {
        EXPECT_EQ(e.errorId(), 3691);
        EXPECT_STREQ(e.what(), "Texture memory exhausted");
    }
    EXPECT_EQ(console.lines, std::vector<std::string>{"ERROR Low memory occured, downsampling device : acme_x1"});
    ASSERT_EQ(stats.samples.size(), 1u);
    EXPECT_EQ(stats.samples[0].first, Counter("LowMemory", "UseDownsample", "device", "acme_x1"));
    EXPECT_EQ(stats.samples[0].second, 1);

    // Neither another error id nor the right id with downsampling on may throw, log or count, so
    // both lists still hold one entry at the end.
    EXPECT_NO_THROW(GraphicsUtil::lowMemoryCheck(Error("Invalid bitmap", 2015)));
    GraphicsUtil::setUseDownsample(true);
    EXPECT_NO_THROW(GraphicsUtil::lowMemoryCheck(exhausted)) << "downsampling already on";
    GraphicsUtil::setUseDownsample(false);
    GraphicsUtil::setDeviceString("web");
    EXPECT_EQ(stats.samples.size(), 1u);
    EXPECT_EQ(console.lines.size(), 1u);
}

}  // namespace
}  // namespace lumi
