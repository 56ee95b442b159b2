/*
 * Checks how BitmapDataResource turns image bytes into a bitmap held in memory, and how it fails
 * when they do not decode. Content reaches the resource in two ways: handed straight to
 * setContent(), or fetched through scripted HTTP answers after start(). The outcome is then read
 * from the log, the error reports and the graphics layer of a ResourceTestBed, which moves on as
 * frames are run.
 */
#include "resources/resources/resourceTypes/BitmapDataResource.h"

#include <gtest/gtest.h>

#include "platform/graphics/BitmapData.h"
#include "platform/json/JsonWriter.h"
#include "platform/value/Object.h"
#include "resources/util/DataBundle.h"
#include "src/resources/support/ResourceTestBed.h"
#include "src/resources/support/TextureFixtures.h"

namespace lumi {
namespace {

using testing::answer;
using testing::bytesValue;
using testing::ResourceTestBed;
using testing::TextureSettings;
using Lines = std::vector<std::string>;

TEST(BitmapDataResource, keeps_decoded_pixels_without_a_texture_until_dumped) {
    TextureSettings settings;
    settings.installWebP();
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
        // True when isLoaded() must already hold on return from setContent(), before a frame has
        // run. PNG is the row that still needs the frame.
        bool atOnce;
        bool pixels;
    };
    const Row rows[] = {
        {"PNG", testing::pngBytes(), false, true},
        {"WebP", testing::webpBytes(), true, true},
        {"the GPU layer's own data", testing::compressedBytes(), true, false},
    };
    for (const Row& row : rows) {
        // A new bed for each row, so the exact log comparison and the texture count see nothing
        // from the row before.
        ResourceTestBed bed;
        auto resource = bed.make<BitmapDataResource>({"http://cdn.vantrelgames.com/a.png"});
        resource->setContent({bytesValue(row.bytes)});
        EXPECT_EQ(resource->isLoaded(), row.atOnce) << row.what;
        bed.frame();
        EXPECT_EQ(bed.log.lines, (Lines{"complete"})) << row.what;
        ASSERT_EQ(resource->bitmapData() != nullptr, row.pixels) << row.what;
        // 4 * 2 * 4 gives 32 for the decoded rows. The row without a bitmap must report 0,
        // although it completes like the others.
        EXPECT_EQ(resource->debugMemUsage(), row.pixels ? 4u * 2 * 4 : 0u) << row.what;
        EXPECT_EQ(bed.graphics->liveTextureCount(), 0u) << row.what;
        resource->dump();
        EXPECT_FALSE(resource->bitmapData()) << row.what;
        EXPECT_FALSE(resource->isLoaded()) << row.what;
    }
}

TEST(BitmapDataResource, a_picture_that_does_not_decode_is_reported_and_raised_after_its_retries_or_at_once_from_a_bundle) {
    TextureSettings settings;
    ResourceTestBed bed;
    // Status 200 makes the download itself succeed, so the failure comes from decoding. One first
    // attempt and two retries use up the three answers.
    for (int i = 0; i < 3; ++i) bed.loading.fake->script(answer(200, "no picture"));
    auto downloaded = bed.make<BitmapDataResource>({"http://cdn.vantrelgames.com/a.png"});
    bed.start(*downloaded);
    bed.runUntil("uncaught");
    EXPECT_EQ(bed.loading.fake->sent().size(), 3u);
    EXPECT_EQ(bed.log.only("stat Load/retry ").size(), 2u);
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    EXPECT_EQ(bed.errors->reports[0].name, "Base Resource Init Failed");
    EXPECT_EQ(bed.errors->reports[0].details["resource"].asString(), "BitmapDataResource");
    EXPECT_EQ(bed.errors->reports[0].details["url"].asString(), "http://cdn.vantrelgames.com/a.png");

    // From a bundle there is nothing to fetch again: final at once, with no retry signal.
    ResourceTestBed bundled;
    auto fromBundle = bundled.make<BitmapDataResource>({"images2/a.png"});
    fromBundle->setFromBundle(std::make_shared<DataBundle>(Object::make("DataBundle")));
    // Starts with the first four bytes of the PNG signature, then breaks off. setContent() itself
    // does not throw here; the error appears once the frame runs.
    fromBundle->setContent({bytesValue({0x89, 'P', 'N', 'G', 0})});
    bundled.frame();
    EXPECT_EQ(bundled.log.lines[0], "failed");
    EXPECT_EQ(bundled.log.lines[1], "report Base Resource Init Failed");
    EXPECT_EQ(bundled.log.lines.size(), 3u);
    // rfind() with position 0 is a prefix test, so the error text after "uncaught " is left open.
    EXPECT_EQ(bundled.log.lines[2].rfind("uncaught ", 0), 0u);
    EXPECT_EQ(fromBundle->failureCount(), 0u);
    EXPECT_TRUE(fromBundle->didFail());
    ASSERT_EQ(bundled.errors->reports.size(), 1u);
    const Value& details = bundled.errors->reports[0].details;
    EXPECT_EQ(details["httpStatus"].asInteger(), 0) << "no attempt received a status";
    EXPECT_EQ(details["content"].asString(), json::write(bytesValue({0x89, 'P', 'N', 'G', 0})))
        << "the one part it was given, as it was given";
}

}  // namespace
}  // namespace lumi
