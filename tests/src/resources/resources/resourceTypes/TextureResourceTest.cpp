/*
 * Checks how a TextureResource turns picture bytes into a texture, and what it does when that
 * fails. The format decides the timing: PNG goes through a decoder that delivers on a later frame,
 * while WebP and the GPU layer's own data are converted inside setContent, where a failure can
 * surface as an exception. Downloads that fail are retried and end in a placeholder or a default
 * texture, and the resource still completes. The remaining tests cover dump, restore, disposal and
 * a lost graphics context, in which the texture object stays the same and only its pixels go and
 * come back.
 */
#include "resources/resources/resourceTypes/TextureResource.h"

#include <gtest/gtest.h>

#include "core/signals/CountedSignal.h"
#include "platform/value/Object.h"
#include "resources/util/DataBundle.h"
#include "src/resources/support/ResourceTestBed.h"
#include "src/resources/support/TextureFixtures.h"

namespace lumi {
namespace {

using testing::answer;
using testing::bytesValue;
using testing::compressedBytes;
using testing::pngBytes;
using testing::ResourceTestBed;
using testing::TextureSettings;
using testing::webpBytes;
using Lines = std::vector<std::string>;

// The query shows up in the requests and cache offers as it stands, and in the statistic's label
// as "_v_2".
constexpr const char* kUrl = "http://cdn.vantrelgames.com/images2/Spin.png?v=2";

// An empty bundle is enough to mark content as coming from a bundle, which keeps it away from the
// cache.
std::shared_ptr<DataBundle> someBundle() { return std::make_shared<DataBundle>(Object::make("DataBundle")); }

TEST(TextureResource, decoded_pictures_complete_after_the_decoder_and_gpu_data_during_the_conversion) {
    TextureSettings settings(2);
    settings.installWebP();
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
        // Whether the resource is loaded when setContent returns, before a frame has run.
        bool atOnce;
        uint32_t width;
    };
    const Row rows[] = {
        {"PNG", pngBytes(), false, 4},
        {"WebP, through the installed decoder", webpBytes(), true, 4},
        {"the GPU layer's own data", compressedBytes(), true, 3},
    };
    for (const Row& row : rows) {
        ResourceTestBed bed;
        auto resource = bed.make<TextureResource>({"images2/Spin.png"});
        resource->setFromBundle(someBundle());
        resource->setContent({bytesValue(row.bytes)});
        EXPECT_EQ(resource->isLoaded(), row.atOnce) << row.what;
        // The PNG arrives in this frame. For the other rows it has to change nothing, and the log
        // still holds a single completion.
        bed.frame();
        EXPECT_TRUE(resource->isLoaded()) << row.what;
        EXPECT_EQ(bed.log.lines, (Lines{"complete"})) << row.what;
        ASSERT_TRUE(resource->texture()) << row.what;
        EXPECT_EQ(resource->width(), row.width) << row.what;
        EXPECT_EQ(resource->height(), 2u) << row.what;
        EXPECT_EQ(resource->scale(), 2) << row.what;
        EXPECT_EQ(resource->format(), "bgra") << row.what;
        // Four bytes for each pixel: 4 x 2 gives 32 bytes, 3 x 2 gives 24.
        EXPECT_EQ(resource->debugMemUsage(), row.width * 2 * 4) << row.what;
        EXPECT_EQ(resource->usage(), 0) << row.what;
        EXPECT_TRUE(bed.cache->offered.empty()) << row.what;
    }
    // One decode in total: the WebP row alone goes through the installed function.
    EXPECT_EQ(settings.webpDecodes, 1);
}

TEST(TextureResource, a_download_takes_one_binary_loader_of_its_url_and_its_bytes_go_to_the_cache) {
    TextureSettings settings;
    ResourceTestBed bed;
    bed.loading.fake->script(answer(200, testing::text(pngBytes())));
    auto resource = bed.make<TextureResource>({kUrl});
    // Properties without a "mipmaps" entry leave mipmaps off, as checked at the end.
    resource->setProperties(Value(Object::make()));
    bed.start(*resource);
    bed.runUntil("complete");
    EXPECT_EQ(bed.requests(), (Lines{kUrl}));
    EXPECT_EQ(bed.cache->offered, (Lines{std::string(kUrl) + " byte array"}));
    ASSERT_TRUE(resource->texture());
    EXPECT_FALSE(resource->texture()->root()->mipmaps());
    // The loader stayed until the decoder delivered, and went then.
    EXPECT_EQ(bed.loading.fake->sent().size(), 1u);
}

TEST(TextureResource, webp_without_a_decoder_and_undecodable_bytes_fail_their_attempt_and_end_in_the_transparent_placeholder) {
    struct Row {
        const char* what;
        std::string body;
    };
    // The last body needs its explicit length of 12, because the literal contains zero bytes and
    // would otherwise end at the first of them. It carries both marks of a WebP header but nothing
    // after them.
    const Row rows[] = {
        {"WebP and no decoder installed", testing::text(webpBytes())},
        {"bytes the image decoder refuses", "not a picture at all"},
        {"exactly 12 bytes starting RIFF: not WebP, and no picture", std::string("RIFF\x04\0\0\0WEBP", 12)},
    };
    for (const Row& row : rows) {
        TextureSettings settings;
        ResourceTestBed bed;
        // These answers arrive as successful downloads; it is the conversion that fails, and it
        // uses up attempts just like a failed transfer.
        for (int i = 0; i < 3; ++i) bed.loading.fake->script(answer(200, row.body));
        auto resource = bed.make<TextureResource>({kUrl});
        bed.start(*resource);
        bed.runUntil("complete");
        EXPECT_EQ(bed.loading.fake->sent().size(), 3u) << row.what;
        // The space at the end keeps longer names such as retry_success and retry_fail out of the
        // count.
        EXPECT_EQ(bed.log.only("stat Load/retry ").size(), 2u) << row.what;
        EXPECT_EQ(bed.log.only("failed").size(), 1u) << row.what;
        // Undecodable pictures are logged but not sent to the error reporter.
        EXPECT_TRUE(bed.errors->reports.empty()) << row.what;
        EXPECT_TRUE(resource->didFail()) << row.what;
        EXPECT_TRUE(resource->isLoaded()) << row.what;
        ASSERT_TRUE(resource->texture()) << row.what;
        EXPECT_EQ(resource->width(), 64u) << row.what;
        EXPECT_EQ(resource->height(), 64u) << row.what;
        EXPECT_TRUE(testing::allAlpha(*resource->texture(), 0)) << row.what;
        EXPECT_EQ(bed.log.lines.back(), "complete") << row.what;
        // The failure is announced directly before the completion, so a listener can still react
        // to it before the resource counts as done.
        EXPECT_EQ(*(bed.log.lines.end() - 2), "failed") << row.what;
    }
}

TEST(TextureResource, a_profile_picture_that_fails_takes_the_default_texture_without_retry_statistic_or_restart) {
    TextureSettings settings;
    ResourceTestBed bed;
    // One answer is enough, because with errors ignored the first failure is final.
    bed.loading.fake->script(answer(200, "garbage"));
    auto defaultTexture = bed.graphics->createFilled(8, 8, 0xFF00FF00);
    auto resource = bed.make<TextureResource>({"https://graph.example.org/me/picture"});
    bed.loading.context->policy().trustUrl("https://graph.example.org/");
    resource->setIgnoreErrors(true);
    resource->setDefaultTexture(defaultTexture);
    bed.start(*resource);
    bed.runUntil("complete");
    // The whole log: no stat line, no critical line and no second attempt.
    EXPECT_EQ(bed.log.lines, (Lines{"failed", "complete"}));
    EXPECT_EQ(resource->texture(), defaultTexture);
    EXPECT_TRUE(resource->didFail());
    EXPECT_TRUE(resource->isLoaded());
    resource->dispose();
    // The default texture belongs to the caller. The resource lets go of it without freeing its
    // pixels, unlike a texture it made itself.
    EXPECT_TRUE(defaultTexture->root()->hasData()) << "the requester's texture is not disposed";
}

TEST(TextureResource, an_image_decoder_that_cannot_start_makes_the_first_failure_final) {
    TextureSettings settings;
    ResourceTestBed bed;
    // Without the image service no attempt could decode the picture, so fetching it again would be
    // pointless.
    bed.services->images = nullptr;
    bed.loading.fake->script(answer(200, testing::text(pngBytes())));
    auto resource = bed.make<TextureResource>({kUrl});
    bed.start(*resource);
    bed.runUntil("complete");
    EXPECT_EQ(bed.loading.fake->sent().size(), 1u);
    // The failure ends the load without being counted as a failed attempt.
    EXPECT_EQ(resource->failureCount(), 0u);
    EXPECT_EQ(bed.log.lines, (Lines{"stat Load/error http___cdn_vantrelgames_com_images2_Spin_png_v_2 vtg 100",
                                    "critical", "failed", "complete"}));
    EXPECT_TRUE(resource->texture());
}

TEST(TextureResource, the_placeholder_waits_for_the_application_while_the_completion_does_not) {
    TextureSettings settings;
    ResourceTestBed bed;
    // Making the placeholder needs an active application, and the gate is closed before the load
    // starts.
    bed.gate->active = false;
    for (int i = 0; i < 3; ++i) bed.loading.fake->script(testing::transportFailure());
    auto resource = bed.make<TextureResource>({kUrl});
    bed.start(*resource);
    bed.runUntil("complete");
    EXPECT_TRUE(resource->isLoaded());
    // Loaded, yet without a texture: code that reacts to the completion has to allow for null here
    // until the application is active again.
    EXPECT_FALSE(resource->texture());
    bed.gate->activate();
    // Activation makes the delayed placeholder at once, without a frame in between.
    ASSERT_TRUE(resource->texture());
    EXPECT_EQ(resource->width(), 64u);
}

TEST(TextureResource, a_picture_from_a_bundle_that_does_not_decode_fails_at_once_with_nothing_to_fetch) {
    TextureSettings settings;
    ResourceTestBed bed;
    bed.gate->active = false;
    auto resource = bed.make<TextureResource>({"images2/Broken.png"});
    resource->setFromBundle(someBundle());
    // Starts like a PNG and then breaks off, so the bytes go to the image decoder and setContent
    // itself does not throw.
    resource->setContent({bytesValue({0x89, 'P', 'N', 'G', 1, 2, 3})});
    bed.frame(2);
    // No retry and no statistic: content that was handed over has no download to repeat, so the
    // first failure is final.
    EXPECT_EQ(bed.log.lines, (Lines{"failed", "complete"}));
    EXPECT_EQ(resource->failureCount(), 0u);
    EXPECT_TRUE(resource->didFail());
    EXPECT_TRUE(resource->isLoaded());
    EXPECT_FALSE(resource->texture()) << "the placeholder waits for the application";
    bed.gate->activate();
    ASSERT_TRUE(resource->texture());
    EXPECT_TRUE(testing::allAlpha(*resource->texture(), 0));
}

TEST(TextureResource, a_texture_that_cannot_be_made_is_reported_and_exhausted_memory_fails_the_conversion) {
    TextureSettings settings;
    ResourceTestBed bed;
    settings.installWebP();
    // No pixels from the WebP decoder: reported, and the load confirmed without a texture.
    WebPDecoder::setDecodeFunction([](std::span<const uint8_t>) { return std::shared_ptr<PixelBuffer>(); });
    // Two urls, so that the report can be seen to list both.
    auto empty = bed.make<TextureResource>({"images2/A.webp", "second"});
    empty->setContent({bytesValue(webpBytes())});
    // An empty decoder result does not stop the load: the resource completes, and only the report
    // and the missing texture show that something went wrong.
    EXPECT_TRUE(empty->isLoaded());
    EXPECT_FALSE(empty->texture());
    ASSERT_EQ(bed.errors->reports.size(), 1u);
    const auto& noPixels = bed.errors->reports[0];
    EXPECT_EQ(noPixels.name, "TextureAtlasResource.createTextureFromBitmapData WebP error (No Pixels)");
    EXPECT_FALSE(noPixels.message);
    EXPECT_EQ(noPixels.stackTrace, "");
    EXPECT_EQ(noPixels.consoleTrace, "");
    EXPECT_EQ(json::write(noPixels.details),
              R"({"error_message":"There are no pixels to make a texture from","url0":"images2/A.webp","url1":"second","bytes_loaded":72})");

    // The texture memory is exhausted: reported, counted, and the conversion fails.
    settings.installWebP();
    // A 4 x 2 picture needs 4 x 2 x 4 = 32 bytes, twice this limit.
    bed.graphics->setTextureMemoryLimit(16);
    auto full = bed.make<TextureResource>({"images2/B.webp"});
    EXPECT_THROW(full->setContent({bytesValue(webpBytes())}), Error);
    // The first report is still in the list, so the new one is at index 1.
    ASSERT_EQ(bed.errors->reports.size(), 2u);
    const auto& exhausted = bed.errors->reports[1];
    EXPECT_EQ(exhausted.name, "TextureAtlasResource.createTextureFromBitmapData WebP error");
    EXPECT_EQ(exhausted.details["width"].asInteger(), 4);
    EXPECT_EQ(exhausted.details["height"].asInteger(), 2);
    EXPECT_EQ(exhausted.details["url0"].asString(), "images2/B.webp");
    // With a single url the second entry is null.
    EXPECT_TRUE(exhausted.details["url1"].isNull());
    EXPECT_EQ(bed.log.only("stat LowMemory/UseDownsample").size(), 1u);
    // Unlike the empty decoder result above, exhausted memory leaves the resource unloaded.
    EXPECT_FALSE(full->isLoaded());
}

TEST(TextureResource, after_a_lost_context_each_texture_raises_the_restore_threshold_and_reports_back_once_its_pixels_are) {
    TextureSettings settings;
    settings.installWebP();
    ResourceTestBed bed;
    std::vector<std::shared_ptr<TextureResource>> textures;
    // The order matters below: index 0 is the PNG, which needs the decoder's frame, while 1 and 2
    // are converted at once.
    for (const auto& bytes : {pngBytes(), webpBytes(), compressedBytes()}) {
        auto resource = bed.make<TextureResource>({"images2/T" + std::to_string(textures.size()) + ".png"});
        resource->setFromBundle(someBundle());
        resource->setContent({bytesValue(bytes)});
        textures.push_back(resource);
    }
    // Lets the PNG finish, so that all three have a texture before the context is lost.
    bed.frame();
    // Addresses only, to compare identity after the restore; the resources keep the textures
    // alive.
    std::vector<const Texture*> before;
    for (const auto& t : textures) before.push_back(t->texture().get());
    int passed = 0;
    // Counts how often the signal reaches its threshold, which can happen more than once in a
    // single recovery.
    bed.restoreComplete->add([&](const ValueList&) { ++passed; });

    bed.graphics->lose();
    for (const auto& t : textures) EXPECT_FALSE(t->texture()->root()->hasData());
    bed.graphics->created("again");
    // WebP and the GPU layer's data are back at once, each restore passing as it ends; the PNG
    // (its texture made last, so restored last) raised the threshold and waits for the decoder.
    EXPECT_EQ(passed, 2);
    EXPECT_EQ(bed.restoreComplete->threshold(), 1);
    EXPECT_EQ(bed.restoreComplete->remaining(), 1);
    EXPECT_FALSE(textures[0]->texture()->root()->hasData());
    bed.frame();
    EXPECT_EQ(passed, 3);
    // Back at zero, so this recovery leaves nothing behind for the next one to wait on.
    EXPECT_EQ(bed.restoreComplete->threshold(), 0);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        EXPECT_EQ(textures[i]->texture().get(), before[i]);
        EXPECT_TRUE(textures[i]->texture()->root()->hasData());
    }
    EXPECT_EQ(bed.log.only("complete").size(), 3u) << "a restore is not a load";
    // One decode for the load and one for the restore: the pixels are decoded again, not kept.
    EXPECT_EQ(settings.webpDecodes, 2);
}

TEST(TextureResource, gpu_data_that_cannot_make_a_texture_fail_the_conversion_without_the_upload_report) {
    TextureSettings settings;
    ResourceTestBed bed;
    auto truncated = compressedBytes();
    // One byte short is enough for the data to be refused.
    truncated.pop_back();
    auto bad = bed.make<TextureResource>({"images2/Bad.png"});
    EXPECT_THROW(bad->setContent({bytesValue(truncated)}), Error);
    // The 3 x 2 texture needs 24 bytes, more than the limit allows.
    bed.graphics->setTextureMemoryLimit(16);
    auto full = bed.make<TextureResource>({"images2/Full.png"});
    EXPECT_THROW(full->setContent({bytesValue(compressedBytes())}), Error);
    // Here the exception is the only sign of failure, while the WebP path also files a report when
    // memory runs out.
    EXPECT_TRUE(bed.errors->reports.empty());
    EXPECT_FALSE(bad->isLoaded());
    EXPECT_FALSE(full->isLoaded());
}

TEST(TextureResource, dump_frees_the_pixels_restore_brings_them_back_and_disposal_lets_the_texture_go) {
    TextureSettings settings;
    ResourceTestBed bed;
    auto resource = bed.make<TextureResource>({"images2/T.png"});
    auto properties = Object::make();
    properties->set("mipmaps", Value(true));
    resource->setProperties(Value(properties));
    resource->setContent({bytesValue(compressedBytes())});
    // This handle outlives the resource's own, so the pixels can be checked after dump and after
    // disposal.
    auto texture = resource->texture();
    EXPECT_TRUE(texture->root()->mipmaps());
    resource->dump();
    // dump makes the resource count as not loaded but keeps the texture object, so holders of it
    // stay valid and see the pixels return after restore().
    EXPECT_FALSE(resource->isLoaded());
    EXPECT_FALSE(texture->root()->hasData());
    EXPECT_EQ(resource->texture(), texture);
    resource->restore();
    EXPECT_TRUE(resource->isLoaded());
    EXPECT_TRUE(texture->root()->hasData());
    resource->dispose();
    EXPECT_FALSE(resource->texture());
    // Disposal frees the pixels even though the test still holds the texture; it does more than
    // drop a reference.
    EXPECT_FALSE(texture->root()->hasData());
    EXPECT_EQ(resource->debugMemUsage(), 0u);
    // A second loss and recovery shows that disposal also ended the texture's part in restoring.
    bed.graphics->lose();
    bed.graphics->created("again");
    EXPECT_FALSE(texture->root()->hasData()) << "a disposed texture is not restored";
}

}  // namespace
}  // namespace lumi
